// Language and mode switching of the main window: every widget's text in each language,
// the untranslated language list, and the steps each switch runs, in order, even when the
// choice is the current one.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::CODES_LANGUES;
using zorvane::gui::texte;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

namespace {

/// One call of a step that the switches run, with the window's state at that moment.
struct Etape {
    std::string nom;
    std::string langue;
    std::string mode;
    QString titre;
};

/// The main window with the loading, analysis and word-test steps replaced by a journal.
class ApplicationJournal : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;

    std::vector<Etape> journal;
    std::vector<std::string> noms() const {
        std::vector<std::string> resultat;
        for (const Etape& etape : journal)
            resultat.push_back(etape.nom);
        return resultat;
    }

protected:
    void _charger_et_analyser() override { noter("_charger_et_analyser"); }
    void _reanalyser() override { noter("_reanalyser"); }
    void _reinitialiser_zone_test() override { noter("_reinitialiser_zone_test"); }

private:
    void noter(const char* nom) { journal.push_back({nom, langue, mode, windowTitle()}); }
};

/// A widget of the refresh, its text key and, for a module button, its brand line.
struct Libelle {
    const char* widget;
    const char* cle;
    const char* marque = nullptr;
};

// Every widget the language refresh relabels, in the order it relabels them. "titre" is
// the window title, "colonne_nb" the heading of the word list's count column.
const Libelle LIBELLES[] = {
    {"titre", "titre"},
    {"label_langue", "langue"},
    {"label_titre_chaines", "titre_chaines"},
    {"bouton_copier_chaines", "bouton_copier"},
    {"label_mode", "mode"},
    {"radio_strict", "mode_strict"},
    {"radio_normalise", "mode_normalise"},
    {"bouton_exporter", "exporter"},
    {"bouton_plein_ecran_principal", "bouton_plein_ecran"},
    {"label_astuce_echap_principal", "astuce_echap"},
    {"bouton_recherche", "recherche", "Zorvane Seek"},
    {"bouton_statistiques", "statistiques", "Zorvane Tally"},
    {"bouton_codage", "codage", "Zorvane Quill"},
    {"bouton_jeu", "mode_jeu", "Zorvane Tiles"},
    {"bouton_tableau_periodique", "bouton_tableau_periodique", "Zorvane Atlas"},
    {"bouton_compounds", "compounds_titre", "Zorvane Mixes"},
    {"bouton_a_propos", "bouton_a_propos"},
    {"label_tester", "tester_label"},
    {"bouton_tester", "bouton_tester"},
    {"bouton_ajouter_dico", "bouton_ajouter_dico"},
    {"bouton_retirer_dico", "bouton_retirer_dico"},
    {"colonne_nb", "colonne_nb"},
    {"label_liste", "titre_liste"},
    {"label_filtre_mots", "label_filtre_mots"},
    {"label_decomposition", "titre_decomposition"},
    {"label_info", "aucune_selection"},
};

QStringList entetes(const QWidget& fenetre) {
    const QAbstractItemModel* modele =
        fenetre.findChild<QTreeView*>(QStringLiteral("arbre"))->model();
    QStringList resultat;
    for (int colonne = 0; colonne < modele->columnCount(); ++colonne)
        resultat << modele->headerData(colonne, Qt::Horizontal).toString();
    return resultat;
}

} // namespace

class TestChangementLangue : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationJournal> fenetre;

    template <typename Widget> Widget* controle(const char* nom) {
        return zorvane::tests::enfant<Widget>(*fenetre, nom);
    }

    /// Chooses an entry of the language list as a click in its list does.
    void choisir_langue(int index) {
        auto* combo = controle<QComboBox>("combo_langue");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    /// Checks every widget of the refresh against the texts of a language.
    void verifier_libelles(std::string_view langue) {
        for (const Libelle& libelle : LIBELLES) {
            QString attendu = texte(langue, libelle.cle);
            if (libelle.marque != nullptr)
                attendu = QString::fromLatin1(libelle.marque) + u'\n' + attendu;
            const QString nom = QString::fromLatin1(libelle.widget);
            if (nom == QLatin1String("titre")) {
                QCOMPARE(fenetre->windowTitle(), attendu);
            } else if (nom == QLatin1String("colonne_nb")) {
                QVERIFY2(entetes(*fenetre).contains(attendu), qPrintable(attendu));
            } else {
                const QString affiche =
                    controle<QWidget>(libelle.widget)->property("text").toString();
                QVERIFY2(affiche == attendu, qPrintable(nom + ": " + affiche));
            }
        }
    }

private slots:
    void init() {
        // A text filled with the wrong number of values fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :")));
        environnement = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        fenetre = std::make_unique<ApplicationJournal>(dialogues);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // The start-up load, from its timer, comes first; the journal starts after it.
        QTRY_COMPARE(fenetre->noms(), std::vector<std::string>{"_charger_et_analyser"});
        fenetre->journal.clear();
    }
    void cleanup() {
        fenetre.reset();
        environnement.reset();
        QVERIFY(dialogues->appels.empty());
    }

    void chaque_langue_relabelle_chaque_widget() {
        verifier_libelles("fr");

        choisir_langue(1);
        QCOMPARE(fenetre->langue, std::string("en"));
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("ZORVANE - Chemical Word Analyzer"));
        verifier_libelles("en");

        choisir_langue(2);
        QCOMPARE(fenetre->langue, std::string("es"));
        QCOMPARE(fenetre->windowTitle(),
                 QString::fromUtf8("ZORVANE - Analizador de palabras químicas"));
        QCOMPARE(controle<QWidget>("bouton_compounds")->property("text").toString(),
                 QString::fromUtf8("Zorvane Mixes\nCompuestos químicos"));
        verifier_libelles("es");

        choisir_langue(0);
        QCOMPARE(fenetre->langue, std::string("fr"));
        verifier_libelles("fr");
    }

    void la_liste_des_langues_ne_se_traduit_pas() {
        const QStringList noms{QStringLiteral("Français"), QStringLiteral("English"),
                               QStringLiteral("Español")};
        auto* combo = controle<QComboBox>("combo_langue");
        for (int index : {1, 2, 0}) {
            choisir_langue(index);
            QStringList entrees;
            for (int i = 0; i < combo->count(); ++i)
                entrees << combo->itemText(i);
            QCOMPARE(entrees, noms);
            QCOMPARE(combo->currentText(), noms[index]);
        }
    }

    void changer_de_langue_rafraichit_reinitialise_puis_recharge() {
        const std::vector<std::string> etapes{"_reinitialiser_zone_test", "_charger_et_analyser"};
        choisir_langue(1);
        QCOMPARE(fenetre->noms(), etapes);
        // The texts are refreshed before the word test is reset, and the load reads the new
        // language.
        for (const Etape& etape : fenetre->journal) {
            QCOMPARE(etape.langue, std::string("en"));
            QCOMPARE(etape.titre, QStringLiteral("ZORVANE - Chemical Word Analyzer"));
        }

        // Choosing the current entry again runs the same steps.
        fenetre->journal.clear();
        choisir_langue(1);
        QCOMPARE(fenetre->noms(), etapes);
        QCOMPARE(fenetre->langue, std::string("en"));
        verifier_libelles("en");
        QCOMPARE(fenetre->mode, std::string("normalise"));
    }

    void changer_de_mode_reinitialise_puis_reanalyse() {
        const std::vector<std::string> etapes{"_reinitialiser_zone_test", "_reanalyser"};
        auto* strict = controle<QRadioButton>("radio_strict");
        QTest::mouseClick(strict, Qt::LeftButton);
        QCOMPARE(fenetre->noms(), etapes);
        for (const Etape& etape : fenetre->journal)
            QCOMPARE(etape.mode, std::string("strict"));

        // A click on the button already checked runs the same steps.
        fenetre->journal.clear();
        QTest::mouseClick(strict, Qt::LeftButton);
        QVERIFY(strict->isChecked());
        QCOMPARE(fenetre->noms(), etapes);
        QCOMPARE(fenetre->journal.back().mode, std::string("strict"));

        fenetre->journal.clear();
        QTest::mouseClick(controle<QRadioButton>("radio_normalise"), Qt::LeftButton);
        QCOMPARE(fenetre->noms(), etapes);
        QCOMPARE(fenetre->journal.back().mode, std::string("normalise"));

        // The mode changes neither the language nor the texts.
        QCOMPARE(fenetre->langue, std::string("fr"));
        verifier_libelles("fr");
    }
};

QTEST_MAIN(TestChangementLangue)
#include "test_changement_langue.moc"
