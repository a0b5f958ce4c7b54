// The periodic table window as a keyboard user and a screen reader meet it, and at the
// screen widths of a classroom: the marked cell takes the focus and is read, its press
// action shows the element, the element shown is announced; the information pane keeps a
// readable width while the cells shrink first.

#include "tests/ui/accessibilite_test.h"
#include "tests/ui/environnement_test.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <memory>

using zorvane::gui::FenetreTableauPeriodique;
using zorvane::tests::action_accessible;
using zorvane::tests::EcouteAccessible;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::nom_lu;
using zorvane::tests::u8;
namespace gui = zorvane::gui;

namespace {

QWidget* focus() {
    return QApplication::focusWidget();
}

} // namespace

class TestAccessibiliteTableau : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;

    /// A window in French, shown at `taille` as on a screen of that size, its divider placed.
    std::unique_ptr<FenetreTableauPeriodique> ouvrir(QSize taille = {1366, 768}) {
        auto f = std::make_unique<FenetreTableauPeriodique>(solver_vide(), "fr", nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(taille);
        f->show();
        QApplication::setActiveWindow(f.get());
        if (!QTest::qWaitForWindowActive(f.get()))
            return nullptr;
        f->_positionner_separateur_tableau();
        QCoreApplication::processEvents();
        return f;
    }
    static const zorvane::solver::Resultats& solver_vide() {
        static const zorvane::solver::Resultats vide;
        return vide;
    }
    static QWidget* cellule(QWidget* f, int numero) {
        return f->findChild<QWidget*>(QStringLiteral("cellule_%1").arg(numero));
    }

private slots:
    void init() { env = std::make_unique<EnvironnementTest>(); }
    void cleanup() { env.reset(); }

    void la_cellule_marquee_prend_le_focus_et_se_lit() {
        auto f = ouvrir();
        QVERIFY(f);
        QTRY_COMPARE(focus(), cellule(f.get(), 1));
        QAccessibleInterface* h = QAccessible::queryAccessibleInterface(cellule(f.get(), 1));
        QCOMPARE(h->role(), QAccessible::Button);
        QCOMPARE(h->text(QAccessible::Name), u8("1 H Hydrogène 1,008"));
        QVERIFY(h->state().focused);

        EcouteAccessible ecoute;
        QVERIFY(EcouteAccessible::active());
        QTest::keyClick(focus(), Qt::Key_Right);
        QCOMPARE(focus(), cellule(f.get(), 2));
        QVERIFY(ecoute.recu(cellule(f.get(), 2), QAccessible::Focus));
        // Only the marked cell is a Tab stop: Tab leaves the grid, Shift+Tab comes back.
        QTest::keyClick(focus(), Qt::Key_Tab);
        QVERIFY(focus() != nullptr &&
                !focus()->objectName().startsWith(QStringLiteral("cellule_")));
        QTest::keyClick(focus(), Qt::Key_Backtab);
        QCOMPARE(focus(), cellule(f.get(), 2));

        // Return shows the element; what it shows is announced.
        ecoute.vider();
        QTest::keyClick(focus(), Qt::Key_Return);
        auto* titre = f->findChild<QLabel*>(QStringLiteral("label_titre_element"));
        QCOMPARE(ecoute.noms(titre, QAccessible::NameChanged), QStringList{u8("2 -- He (Hélium)")});
        // Typing a symbol then Return jumps there with the focus.
        QTest::keyClicks(focus(), QStringLiteral("Fe"));
        QTest::keyClick(focus(), Qt::Key_Return);
        QCOMPARE(focus(), cellule(f.get(), 26));
        QCOMPARE(nom_lu(focus()), u8("26 Fe Fer 55,845"));
    }

    void l_action_d_appui_montre_l_element() {
        auto f = ouvrir();
        QVERIFY(f);
        QVERIFY(action_accessible(cellule(f.get(), 79), QAccessibleActionInterface::pressAction()));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("label_titre_element"))->text(),
                 u8("79 -- Au (Or)"));
        QCOMPARE(f->numero_marque(), 79);
        QCOMPARE(focus(), cellule(f.get(), 79));
    }

    void volet_lisible_et_cellules_reduites_data() {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<int>("largeur_volet_min");
        QTest::addColumn<int>("cellule_min");
        QTest::addColumn<int>("cellule_max");
        QTest::addColumn<bool>("grille_defile");
        QTest::newRow("1024 × 700") << QSize(1024, 700) << gui::LARGEUR_MIN_PANNEAU_INFOS
                                    << gui::TAILLE_CELLULE_MIN << gui::TAILLE_CELLULE_MIN << true;
        QTest::newRow("1366 × 768") << QSize(1366, 768) << gui::LARGEUR_MIN_PANNEAU_INFOS
                                    << gui::TAILLE_CELLULE_MIN << 60 << false;
        QTest::newRow("1600 × 900")
            << QSize(1600, 900) << gui::LARGEUR_PANNEAU_INFOS - 10 << 56 << 66 << false;
        QTest::newRow("1920 × 1080") << QSize(1920, 1080) << gui::LARGEUR_PANNEAU_INFOS - 10
                                     << gui::TAILLE_CELLULE << gui::TAILLE_CELLULE << false;
    }
    void volet_lisible_et_cellules_reduites() {
        QFETCH(QSize, ecran);
        QFETCH(int, largeur_volet_min);
        QFETCH(int, cellule_min);
        QFETCH(int, cellule_max);
        QFETCH(bool, grille_defile);
        auto f = ouvrir(ecran);
        QVERIFY(f);
        auto* panneau = f->findChild<QSplitter*>(QStringLiteral("panneau_tableau"));
        auto* volet = f->findChild<QScrollArea*>(QStringLiteral("defilement_infos"));
        QTRY_VERIFY(volet->width() >= largeur_volet_min);
        QVERIFY2(f->taille_cellule() >= cellule_min && f->taille_cellule() <= cellule_max,
                 qPrintable(QString::number(f->taille_cellule())));
        QCOMPARE(cellule(f.get(), 1)->width(), f->taille_cellule() - 2);
        // The grid scrolls only where even the smallest cells do not fit.
        auto* grille = f->findChild<QScrollArea*>(QStringLiteral("defilement_grille"));
        QCOMPARE(grille->horizontalScrollBar()->maximum() > 0, grille_defile);

        // The description reads as text, not a word a line: 30 characters a line at least,
        // and its short lines whole.
        f->afficher_detail(104);
        auto* description = f->findChild<QPlainTextEdit*>(QStringLiteral("texte_description"));
        const QFontMetrics metriques(description->font());
        const int largeur_texte = description->viewport()->width() -
                                  2 * static_cast<int>(description->document()->documentMargin());
        QVERIFY2(largeur_texte >= 30 * metriques.averageCharWidth(),
                 qPrintable(QString::number(largeur_texte)));
        for (const char* ligne : {"Valeur suggérée (jeu) : 0 pts", "Masse atomique : [267] u"})
            QVERIFY2(metriques.horizontalAdvance(u8(ligne)) <= largeur_texte, ligne);
        QCOMPARE(description->horizontalScrollBar()->maximum(), 0);
        // Dragging the divider cannot take the pane below its readable width.
        panneau->setSizes({panneau->width(), 0});
        QVERIFY(volet->width() >= gui::LARGEUR_MIN_PANNEAU_INFOS);

        // On a scrolled grid the marked cell stays in view: helium, at the far right.
        if (grille_defile) {
            QCOMPARE(f->numero_marque(), 1);
            QTest::keyClick(focus(), Qt::Key_Right);
            QCOMPARE(f->numero_marque(), 2);
            QWidget* helium = cellule(f.get(), 2);
            const QPoint coin = helium->mapTo(grille->viewport(), QPoint(helium->width(), 0));
            QVERIFY(coin.x() <= grille->viewport()->width());
        }
    }
};

QTEST_MAIN(TestAccessibiliteTableau)
#include "test_accessibilite_tableau.moc"
