// Where tool windows first open and where their focus starts: the placement inside the
// screen's available area with the frame, the side-by-side rule when a minimum does not fit
// its half, and the first focus of the windows whose work starts in one control.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/a_propos/fenetre_a_propos.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"
#include "ui/recherche/fenetre_recherche.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace zorvane;
using gui::ApplicationZorvane;
using gui::GeometrieCoteACote;
using tests::DialoguesFactices;
using tests::EnvironnementTest;

namespace {

/// A window-manager frame: a title bar of 28 pixels and 4-pixel borders.
const QMargins CADRE(4, 28, 4, 4);

QRect avec_cadre(const QRect& client, const QMargins& cadre) {
    return client.marginsAdded(cadre);
}

/// The main window over a small French dictionary, with a scripted game setup.
class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;
    std::optional<gui::ConfigurationPartie> _demander_configuration_multijoueur() override {
        return gui::ConfigurationPartie{{QStringLiteral("Ada")}, 180};
    }
};

template <typename W> W* fenetre_ouverte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f != nullptr && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

class TestFenetreOutil : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<Application> application;

    void ouvrir_application() {
        tests::ecrire(tests::chemin(environnement->programme.path()) / "dictionaries" / "fr.txt",
                      "fer\ncarbone\nchat\nsel\n");
        tests::ecrire(tests::chemin(environnement->programme.path()) / "composes" /
                          "composes_fr.txt",
                      "eau|H2O\nsel|NaCl\n");
        dialogues = std::make_shared<DialoguesFactices>();
        application = std::make_unique<Application>(dialogues);
        auto* statut = application->findChild<QLabel*>(QStringLiteral("barre_statut"));
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" sur ")));
    }

private slots:
    void init() { environnement = std::make_unique<EnvironnementTest>(); }
    void cleanup() {
        application.reset();
        environnement.reset();
    }

    void premiere_geometrie_dans_la_zone_data() {
        QTest::addColumn<QRect>("zone");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("attendue");
        // Word search 880 × 780 (minimum 680 × 480): too high for the three small screens.
        QTest::newRow("1024x700") << QRect(0, 0, 1024, 700) << QSize(880, 780) << QSize(680, 480)
                                  << QRect(72, 28, 880, 668);
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QSize(880, 780) << QSize(680, 480)
                                  << QRect(243, 28, 880, 736);
        QTest::newRow("1600x900") << QRect(0, 0, 1600, 900) << QSize(880, 780) << QSize(680, 480)
                                  << QRect(360, 72, 880, 780);
        // A panel at the top: the title bar stays below it.
        QTest::newRow("panneau en haut") << QRect(0, 32, 1366, 736) << QSize(880, 780)
                                         << QSize(680, 480) << QRect(243, 60, 880, 704);
        // Wider than the screen: cut to its width, frame included.
        QTest::newRow("plus large") << QRect(0, 0, 1024, 700) << QSize(1450, 650) << QSize(400, 300)
                                    << QRect(4, 37, 1016, 650);
        // A minimum higher than the zone keeps the minimum, with the title bar inside.
        QTest::newRow("minimum trop haut") << QRect(0, 0, 800, 450) << QSize(880, 780)
                                           << QSize(680, 480) << QRect(4, 28, 792, 480);
    }
    void premiere_geometrie_dans_la_zone() {
        QFETCH(QRect, zone);
        QFETCH(QSize, taille);
        QFETCH(QSize, minimum);
        QFETCH(QRect, attendue);
        const QRect client = gui::_geometrie_centree(zone, taille, minimum, CADRE);
        QCOMPARE(client, attendue);
        const QRect cadre = avec_cadre(client, CADRE);
        QVERIFY(cadre.top() >= zone.top());
        QVERIFY(cadre.left() >= zone.left());
        if (minimum.width() + 8 <= zone.width())
            QVERIFY(cadre.right() <= zone.right());
    }

    void cote_a_cote_quand_un_minimum_ne_tient_pas_data() {
        QTest::addColumn<QRect>("zone");
        QTest::addColumn<QRect>("gauche");
        QTest::addColumn<QRect>("droite");
        // Compounds (minimum 520 × 480) on the left, the formula game (760 × 600) on the right.
        // 1024 × 700: the game gets its 760 pixels against the right edge, the list keeps its
        // minimum and is covered by the overlap only.
        QTest::newRow("1024x700") << QRect(0, 0, 1024, 700) << QRect(4, 28, 520, 668)
                                  << QRect(260, 28, 760, 668);
        // 1366 × 768: the game needs more than its half; the list keeps the rest, no overlap.
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QRect(4, 28, 590, 736)
                                  << QRect(602, 28, 760, 736);
        // 1600 × 900: both fit their halves.
        QTest::newRow("1600x900") << QRect(0, 0, 1600, 900) << QRect(4, 28, 792, 868)
                                  << QRect(804, 28, 792, 868);
    }
    void cote_a_cote_quand_un_minimum_ne_tient_pas() {
        QFETCH(QRect, zone);
        QFETCH(QRect, gauche);
        QFETCH(QRect, droite);
        const GeometrieCoteACote g =
            gui::_geometrie_cote_a_cote(zone, QSize(520, 480), QSize(760, 600), CADRE);
        QCOMPARE(g.gauche, gauche);
        QCOMPARE(g.droite, droite);
        for (const QRect& client : {g.gauche, g.droite}) {
            const QRect cadre = avec_cadre(client, CADRE);
            QVERIFY(zone.contains(cadre));
        }
        // The overlap is what the game's minimum takes from the list's: nothing more.
        const int recouvrement =
            avec_cadre(g.gauche, CADRE).right() - avec_cadre(g.droite, CADRE).left() + 1;
        QCOMPARE(std::max(recouvrement, 0), std::max(528 + 768 - zone.width(), 0));
    }

    void les_fenetres_s_ouvrent_dans_la_zone_disponible_data() {
        QTest::addColumn<QRect>("zone");
        QTest::newRow("1024x700") << QRect(0, 0, 1024, 700);
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768);
        QTest::newRow("1600x900") << QRect(0, 0, 1600, 900);
        // QT_SCALE_FACTOR=2 on a 1600 × 900 screen: 800 × 450 logical pixels, with a panel.
        QTest::newRow("1600x900 a l'echelle 2") << QRect(0, 0, 800, 426);
    }
    void les_fenetres_s_ouvrent_dans_la_zone_disponible() {
        QFETCH(QRect, zone);
        ouvrir_application();
        gui::_definir_zone_ecran_test(zone);
        const auto verifier = [&zone](QWidget* fenetre) {
            QVERIFY(fenetre != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(fenetre));
            // Framed once shown, the window is brought inside the zone right after.
            QTRY_VERIFY2(zone.contains(fenetre->geometry().marginsAdded(
                             gui::_marges_cadre(*fenetre, nullptr))),
                         qPrintable(fenetre->objectName() + QStringLiteral(" hors de la zone")));
            fenetre->close();
        };
        application->ouvrir_recherche_mots();
        verifier(fenetre_ouverte<gui::FenetreRecherche>());
        application->ouvrir_codage();
        verifier(fenetre_ouverte<gui::FenetreCodage>());
        application->ouvrir_a_propos();
        verifier(fenetre_ouverte<gui::FenetreAPropos>());
        QWidget* jeu = application->ouvrir_jeu_compounds();
        verifier(jeu);
    }

    void le_jeu_de_formules_a_sa_place_a_1024x700() {
        ouvrir_application();
        const QRect zone(0, 0, 1024, 700);
        gui::_definir_zone_ecran_test(zone);
        application->ouvrir_compounds();
        auto* composes = fenetre_ouverte<gui::FenetreComposes>();
        QVERIFY(composes != nullptr);
        composes->jouer();
        auto* jeu = fenetre_ouverte<gui::FenetreJeuComposes>();
        QVERIFY(jeu != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        QVERIFY(jeu->width() >= 760);
        const QMargins cadre = gui::_marges_cadre(*jeu, nullptr);
        QTRY_VERIFY(zone.contains(jeu->geometry().marginsAdded(cadre)));
        QTRY_VERIFY(zone.contains(composes->geometry().marginsAdded(cadre)));
        QVERIFY(composes->width() >= composes->minimumWidth());
    }

    void le_focus_commence_ou_commence_le_travail() {
        ouvrir_application();
        application->ouvrir_recherche_mots();
        auto* recherche = fenetre_ouverte<gui::FenetreRecherche>();
        QVERIFY(recherche != nullptr);
        QCOMPARE(recherche->focusWidget(),
                 recherche->findChild<QLineEdit*>(QStringLiteral("champ_recherche")));
        recherche->close();

        application->ouvrir_compounds();
        auto* composes = fenetre_ouverte<gui::FenetreComposes>();
        QVERIFY(composes != nullptr);
        QCOMPARE(composes->focusWidget(),
                 composes->findChild<QTreeView*>(QStringLiteral("table_composes")));
        composes->close();

        application->ouvrir_mode_jeu();
        auto* jeu = fenetre_ouverte<gui::FenetreJeu>();
        QVERIFY(jeu != nullptr);
        QCOMPARE(jeu->focusWidget(), jeu->findChild<QLineEdit*>(QStringLiteral("champ_tuiles")));
        jeu->_fermer();
    }
};

QTEST_MAIN(TestFenetreOutil)
#include "test_fenetre_outil.moc"
