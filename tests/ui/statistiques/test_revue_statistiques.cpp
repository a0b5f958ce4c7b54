// The statistics window as a class uses it: Tab leaves the table, the current cell's frame
// shows on the family colours, the headings show the last sort's arrow, and a window opened
// after choosing « Strict » by an accessibility action counts in strict mode.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "tests/ui/statistiques/principale_statistiques.h"
#include "ui/principale/application_zorvane.h"
#include "ui/statistiques/fenetre_statistiques.h"
#include "ui/statistiques/modele_statistiques.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <mutex>

using zorvane::gui::FenetreStatistiques;
using zorvane::gui::ModeleStatistiques;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::u8;

namespace {

using Fenetre = zorvane::tests::PrincipaleStatistiques;
using zorvane::tests::cliquer_entete;

} // namespace

class TestRevueStatistiques : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<Fenetre> principale;
    FenetreStatistiques* fenetre = nullptr;
    QTableView* tableau = nullptr;

    /// Opens the statistics window, shown and active.
    void ouvrir() {
        principale->ouvrir_statistiques();
        fenetre = principale->statistiques();
        QVERIFY(fenetre != nullptr);
        fenetre->resize(1000, 600);
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        tableau = fenetre->findChild<QTableView*>(QStringLiteral("tableau_statistiques"));
        QVERIFY(tableau != nullptr);
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        const auto dossier = zorvane::tests::chemin(env->programme.path()) / "dictionaries";
        zorvane::tests::ecrire(dossier / "fr.txt", "fer\ncafé\n");
        zorvane::tests::ecrire(dossier / "en.txt", "iron\n");
        zorvane::tests::ecrire(dossier / "es.txt", "hierro\n");
        principale = std::make_unique<Fenetre>(dialogues);
        QTRY_VERIFY(principale->statut().contains(u8(" sur ")));
    }
    void cleanup() {
        principale.reset();
        fenetre = nullptr;
        tableau = nullptr;
        env.reset();
    }

    void tab_et_maj_tab_sortent_du_tableau_data() {
        QTest::addColumn<Qt::Key>("touche");
        QTest::newRow("Tab") << Qt::Key_Tab;
        QTest::newRow("Maj+Tab") << Qt::Key_Backtab;
    }
    void tab_et_maj_tab_sortent_du_tableau() {
        QFETCH(Qt::Key, touche);
        ouvrir();
        tableau->setFocus(Qt::TabFocusReason);
        tableau->setCurrentIndex(tableau->model()->index(5, 1));
        // The arrows still move from cell to cell.
        QTest::keyClick(tableau, Qt::Key_Right);
        QCOMPARE(tableau->currentIndex().column(), 2);
        QTest::keyClick(tableau, touche);
        QCOMPARE(QApplication::focusWidget(),
                 fenetre->findChild<QWidget*>(QStringLiteral("bouton_export_stats")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tableau);
    }

    void le_cadre_de_la_case_courante_se_voit_sur_les_lignes_colorees() {
        ouvrir();
        tableau->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tableau->hasFocus());
        // Row 0 is hydrogen, on its family's colour.
        const QModelIndex courant = tableau->model()->index(0, 1);
        tableau->setCurrentIndex(courant);
        const QColor fond = courant.data(Qt::BackgroundRole).value<QBrush>().color();
        QVERIFY(fond.isValid() && fond != QColor(Qt::white));
        const QRect cellule = tableau->visualRect(courant);
        const QImage image = tableau->viewport()->grab().toImage();
        const int y = cellule.center().y();
        // Two dark pixels then a light one on every side: visible on any family colour.
        QCOMPARE(image.pixelColor(cellule.left(), y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(cellule.left() + 1, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(cellule.left() + 2, y), QColor(Qt::white));
        QCOMPARE(image.pixelColor(cellule.right(), y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(cellule.center().x(), cellule.bottom()), QColor(Qt::black));
        // A cell without the focus keeps its plain colour up to its edge.
        const QRect autre = tableau->visualRect(tableau->model()->index(0, 3));
        QCOMPARE(image.pixelColor(autre.left() + 1, autre.center().y()), fond);
    }

    void les_entetes_montrent_le_sens_du_dernier_tri() {
        ouvrir();
        auto* modele = qobject_cast<ModeleStatistiques*>(tableau->model());
        QHeaderView* entetes = tableau->horizontalHeader();
        QVERIFY(entetes->isSortIndicatorShown());
        QCOMPARE(entetes->sortIndicatorSection(), -1); // nothing sorted yet

        struct Tri {
            const char* cle;
            bool clavier;
            Qt::SortOrder sens;
        };
        // The one direction flag alternates, whatever the column and however it is sorted.
        for (const Tri& tri :
             {Tri{"symbole", false, Qt::AscendingOrder}, Tri{"valeur", false, Qt::DescendingOrder},
              Tri{"nom", true, Qt::AscendingOrder}}) {
            const int colonne = modele->colonne(tri.cle);
            if (tri.clavier) {
                tableau->setFocus(Qt::TabFocusReason);
                tableau->setCurrentIndex(modele->index(0, colonne));
                QTest::keyClick(tableau, Qt::Key_Return);
            } else {
                tableau->scrollTo(modele->index(0, colonne));
                cliquer_entete(tableau, colonne);
            }
            QCOMPARE(entetes->sortIndicatorSection(), colonne);
            QCOMPARE(entetes->sortIndicatorOrder(), tri.sens);
        }
    }

    void une_fenetre_ouverte_apres_strict_par_l_accessibilite_compte_en_strict() {
        auto etat = std::make_shared<std::pair<std::mutex, std::vector<std::string>>>();
        const zorvane::gui::Analyseur reel = principale->_analyseur;
        principale->_analyseur = [etat, reel](const std::vector<std::string>& mots,
                                              const std::string& langue, const std::string& mode) {
            {
                std::lock_guard garde(etat->first);
                etat->second.push_back(mode);
            }
            return reel(mots, langue, mode);
        };
        QAccessibleInterface* strict = QAccessible::queryAccessibleInterface(
            principale->findChild<QRadioButton*>(QStringLiteral("radio_strict")));
        strict->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(principale->mode, std::string("strict"));
        QTRY_VERIFY(principale->statut().contains(u8("1 mot(s) décomposable(s) sur 2")));

        ouvrir();
        std::lock_guard garde(etat->first);
        // The main window's analysis, then en and es: French is the main window's results.
        QCOMPARE(etat->second, (std::vector<std::string>(3, "strict")));
        // "café" counts in French only in normalised mode: Ca is unused in strict.
        auto* modele = qobject_cast<ModeleStatistiques*>(tableau->model());
        const int calcium = 19;
        QCOMPARE(modele->texte(calcium, modele->colonne("mots_fr")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestRevueStatistiques)
#include "test_revue_statistiques.moc"
