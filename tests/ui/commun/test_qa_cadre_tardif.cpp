// Placement when the window manager frames a window only some time after it shows (as
// openbox does): once framed, each window is inside the screen's available area, title bar
// included, and the two windows of the formula game keep their halves.
//
// It needs a real window system that frames windows: run under X11 with a window manager
// (xvfb-run with openbox started first, QT_QPA_PLATFORM=xcb). Elsewhere it is skipped.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/principale/application_zorvane.h"
#include "ui/recherche/fenetre_recherche.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <memory>

using namespace zorvane;
using tests::DialoguesFactices;
using tests::EnvironnementTest;

namespace {

template <typename W> W* fenetre_ouverte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f != nullptr && f->isVisible())
            return f;
    return nullptr;
}

QString decrire(const QWidget* w) {
    const QRect c = w->frameGeometry();
    return QStringLiteral("%1 : cadre %2,%3 %4x%5")
        .arg(w->objectName())
        .arg(c.x())
        .arg(c.y())
        .arg(c.width())
        .arg(c.height());
}

} // namespace

class TestQaCadreTardif : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<gui::ApplicationZorvane> application;
    QRect zone;

    /// Waits until the window manager has framed `w`; skips when nothing frames windows.
    bool attendre_cadre(QWidget* w) {
        return QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 3000);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs X11 and a window manager that frames the windows");
    }
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        tests::ecrire(tests::chemin(environnement->programme.path()) / "dictionaries" / "fr.txt",
                      "fer\ncarbone\nchat\nsel\n");
        tests::ecrire(tests::chemin(environnement->programme.path()) / "composes" /
                          "composes_fr.txt",
                      "eau|H2O\nsel|NaCl\n");
        // The real screen here, not the large one the other interface tests are given.
        gui::_definir_zone_ecran_test(std::nullopt);
        dialogues = std::make_shared<DialoguesFactices>();
        application = std::make_unique<gui::ApplicationZorvane>(dialogues);
        application->show();
        QVERIFY(QTest::qWaitForWindowExposed(application.get()));
        auto* statut = application->findChild<QLabel*>(QStringLiteral("barre_statut"));
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" sur ")));
        zone = application->screen()->availableGeometry();
    }
    void cleanup() {
        application.reset();
        environnement.reset();
    }

    void les_fenetres_encadrees_tiennent_dans_l_ecran() {
        application->ouvrir_recherche_mots();
        application->ouvrir_codage();
        for (QWidget* w : {static_cast<QWidget*>(fenetre_ouverte<gui::FenetreRecherche>()),
                           static_cast<QWidget*>(fenetre_ouverte<gui::FenetreCodage>())}) {
            QVERIFY(w != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (!attendre_cadre(w))
                QSKIP("no window manager frames the windows");
            QTRY_VERIFY2_WITH_TIMEOUT(zone.contains(w->frameGeometry()), qPrintable(decrire(w)),
                                      3000);
        }
    }

    void le_jeu_de_formules_et_les_composes_restent_cote_a_cote() {
        application->ouvrir_compounds();
        auto* composes = fenetre_ouverte<gui::FenetreComposes>();
        QVERIFY(composes != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(composes));
        composes->jouer();
        auto* jeu = fenetre_ouverte<gui::FenetreJeuComposes>();
        QVERIFY(jeu != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        if (!attendre_cadre(jeu) || !attendre_cadre(composes))
            QSKIP("no window manager frames the windows");
        QTest::qWait(500);
        for (QWidget* w : {static_cast<QWidget*>(composes), static_cast<QWidget*>(jeu)})
            QVERIFY2(zone.contains(w->frameGeometry()), qPrintable(decrire(w)));
        // The compounds on the left, the game on the right, against the screen's edges.
        QCOMPARE(composes->frameGeometry().left(), zone.left());
        QCOMPARE(jeu->frameGeometry().right(), zone.right());
        // Where the two overlap (a narrow screen), the game being played is the one seen.
        const QRect commun = composes->geometry().intersected(jeu->geometry());
        if (!commun.isEmpty())
            QTRY_COMPARE(QApplication::widgetAt(commun.center())->window(),
                         static_cast<QWidget*>(jeu));
    }
};

QTEST_MAIN(TestQaCadreTardif)
#include "test_qa_cadre_tardif.moc"
