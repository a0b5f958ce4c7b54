// The word search window over a small French dictionary of known classes, opened from a
// real main window: its count tables, the category lists and their tiles, the copy, the
// look-up, the blinking add button, adding and removing with both windows kept in step,
// and closing. Then the two look-up examples on the shipped French dictionary.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/peintre_cases.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/modele_liste_mots.h"
#include "ui/recherche/fenetre_recherche.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreRecherche;
using zorvane::gui::ModeleListeMots;
using zorvane::gui::SurfaceCases;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
namespace fs = std::filesystem;

using zorvane::tests::ecrire;
using zorvane::tests::lire;

namespace {

// Decomposable: fer, carbone, chat, ambulance (nouns), accepte (present and participle),
// acceptera (future), une (article), on (pronoun), ni (conjunction), oui (interjection).
// Not decomposable: en, sur, sel.
constexpr char FIXTURE[] = "fer\ncarbone\nchat\naccepte\nacceptera\nen\nsur\nni\non\nune\n"
                           "ambulance\nsel\noui\n";
// Thirteen words in the fixture less the three that cannot be decomposed: 13 - 3 = 10. Tests that
// add a decomposable word compare with this plus one.
constexpr std::size_t DECOMPOSABLES_FIXTURE = 10;
const QColor CLIGNOTEMENT(QStringLiteral("#FFD35C"));

// Takes the window as a pointer and dereferences it at once, so the window must exist. Both the
// main window and a search window are read through it.
template <typename W> W* controle(const QWidget* fenetre, const char* nom) {
    return zorvane::tests::enfant<W>(*fenetre, nom);
}

// Asks the application for its top-level widgets and keeps the search windows. The list is a fresh
// copy in no promised order, and a closed window stays in it until it is really deleted.
std::vector<FenetreRecherche*> fenetres_recherche() {
    std::vector<FenetreRecherche*> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FenetreRecherche*>(w))
            fenetres.push_back(f);
    return fenetres;
}

/// Text and count of every row of a count table, children after their parent as
/// "<indented text>=<count>", and the identifiers in the same order.
struct Tableau {
    QStringList lignes;
    QStringList identifiants;
    // Sum of the top-level rows alone. Child rows are left out because a word can stand in several
    // of them and is already counted in the parent.
    std::size_t total_haut = 0;
};
// Walks the model, not the painted rows, so collapsed children are read too. It goes two levels
// deep, which is the depth of the verb row and its tenses.
Tableau lire_tableau(const QTreeView* vue) {
    Tableau t;
    const QAbstractItemModel* m = vue->model();
    const auto ajouter = [&](const QModelIndex& i) {
        // The count sits in column 1 of the same row, so a row reads like "Noms=4".
        t.lignes << i.data().toString() + u'=' + i.siblingAtColumn(1).data().toString();
        t.identifiants << i.data(Qt::UserRole).toString();
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex haut = m->index(r, 0);
        ajouter(haut);
        // The count is parsed from the displayed text; a text that is not a plain number would add
        // 0 and make the totals fail.
        t.total_haut += haut.siblingAtColumn(1).data().toString().toULongLong();
        for (int c = 0; c < m->rowCount(haut); ++c)
            ajouter(m->index(c, 0, haut));
    }
    return t;
}

QStringList mots_listes(const QListView* liste) {
    QStringList mots;
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        mots << liste->model()->index(r, 0).data().toString();
    return mots;
}

// An absent interface and an empty name both give an empty string, so a test that requires a
// non-empty name catches either.
QString nom_accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface != nullptr ? interface->text(QAccessible::Name) : QString();
}

} // namespace

// Each test writes a dictionary, starts a real main window on it and opens search windows from
// there. The helpers then act through the same controls as a user, and the results are read in
// four places: the search window, the main window's data, its word list, and the user's file.
class TestFenetreRecherche : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationZorvane> principale;

    // The dictionary as delivered with the program, which a test writes before the main window is
    // built. Additions and removals are checked in the user's copy below, not here.
    fs::path dico_livre() const {
        return zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "fr.txt";
    }
    fs::path dico_utilisateur() const {
        return zorvane::tests::chemin(env->donnees.path()) / "dictionaries" / "fr.txt";
    }
    /// The main window with `mots` as its French dictionary, loaded and analysed.
    void charger(const std::string& mots) {
        // The file has to be in place before the constructor runs, as the main window loads it
        // from there.
        ecrire(dico_livre(), mots);
        principale = std::make_unique<ApplicationZorvane>(dialogues);
        auto* statut = controle<QLabel>(principale.get(), "barre_statut");
        // The French status line contains " sur " once the analysis has ended. Before that the
        // loaded words and results may still be missing, and a search window could not open.
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" sur ")));
    }
    /// Opens one more search window from the main window and returns it.
    FenetreRecherche* ouvrir() {
        // The windows open beforehand are noted, and the one not among them is the new one. This
        // still works when several windows are open, and gives null when none was opened.
        const auto avant = fenetres_recherche();
        principale->ouvrir_recherche_mots();
        for (FenetreRecherche* f : fenetres_recherche())
            if (std::find(avant.begin(), avant.end(), f) == avant.end())
                return f;
        return nullptr;
    }
    FenetreRecherche* charger_et_ouvrir(const std::string& mots = FIXTURE) {
        charger(mots);
        FenetreRecherche* f = ouvrir();
        // The checks are qFatal rather than QVERIFY because this function returns a pointer,
        // whereas QVERIFY leaves with a plain return. Callers can therefore use the window without
        // a null check.
        if (f == nullptr)
            qFatal("la fenêtre de recherche ne s'est pas ouverte");
        if (!QTest::qWaitForWindowExposed(f))
            qFatal("la fenêtre de recherche n'est pas affichée");
        return f;
    }
    /// Selects the row of a count table with this identifier (a top-level row or a child).
    static void choisir(QTreeView* tableau, const QString& identifiant) {
        // Looks for the identifier stored under UserRole, not for the label, so it works in either
        // language. The recursive flag lets "temps_present" be found beneath the verb row; the 1
        // stops at the first hit.
        const QModelIndexList trouves =
            tableau->model()->match(tableau->model()->index(0, 0), Qt::UserRole, identifiant, 1,
                                    Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(trouves.size(), 1);
        // Making the row current changes the selection as the arrow keys would, which fills the
        // word list. The table need not be in the tab that is showing.
        tableau->setCurrentIndex(trouves.front());
    }
    // The word list is flat, so no recursive search is needed, and the displayed text is itself
    // the key.
    static void choisir_mot(QListView* liste, const QString& mot) {
        const QModelIndexList trouves = liste->model()->match(
            liste->model()->index(0, 0), Qt::DisplayRole, mot, 1, Qt::MatchExactly);
        QCOMPARE(trouves.size(), 1);
        liste->setCurrentIndex(trouves.front());
    }
    // Goes through the entry and the button, so the trimming of the text and the refresh of the
    // buttons are part of what is tested.
    static void chercher(FenetreRecherche* f, const QString& texte) {
        controle<QLineEdit>(f, "champ_recherche")->setText(texte);
        controle<QPushButton>(f, "bouton_chercher")->click();
    }
    QStringList mots_liste_principale() const {
        // Reads the words from the model's own data, so those under a collapsed letter are
        // included.
        const auto* modele = qobject_cast<const ModeleListeMots*>(
            controle<QTreeView>(principale.get(), "arbre")->model());
        QStringList mots;
        for (const std::string& mot : modele->vue().mots)
            mots << QString::fromStdString(mot);
        return mots;
    }
    // Looks in the raw loaded words, which keep duplicates and words that cannot be decomposed.
    // Contrast with analyse, which looks in the results: for "xyz" once added, charge is true and
    // analyse is false.
    bool charge(const std::string& mot) const {
        return std::count(principale->mots_charges.begin(), principale->mots_charges.end(), mot) >
               0;
    }
    bool analyse(const std::string& mot) const {
        return std::any_of(principale->resultats.begin(), principale->resultats.end(),
                           [&](const auto& r) { return r.mot == mot; });
    }
    // The blinking is a change of the palette's button colour, so the test reads the palette and
    // needs no screenshot.
    static QColor couleur_ajouter(FenetreRecherche* f) {
        return controle<QPushButton>(f, "bouton_ajouter_dico")->palette().color(QPalette::Button);
    }
    static QString compte(FenetreRecherche* f, const char* tableau, const QString& identifiant) {
        const QTreeView* vue = controle<QTreeView>(f, tableau);
        const QModelIndexList trouves =
            vue->model()->match(vue->model()->index(0, 0), Qt::UserRole, identifiant, 1,
                                Qt::MatchExactly | Qt::MatchRecursive);
        // A missing row gives an empty string, so the comparison in the test fails with a readable
        // message instead of reading an invalid index.
        return trouves.isEmpty() ? QString() : trouves.front().siblingAtColumn(1).data().toString();
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
    }
    void cleanup() {
        // Search windows go first, then the main window that opened them, then the folders.
        // Deleting inside the loop is possible because it runs over a copied list.
        for (FenetreRecherche* f : fenetres_recherche())
            delete f;
        principale.reset();
        env.reset();
    }

    void sans_dictionnaire_rien_ne_s_ouvre() {
        // Before the first load has run, the main window holds no words.
        ecrire(dico_livre(), FIXTURE);
        // No event loop runs between the construction and the checks, so the load has not happened
        // yet. Waiting here, as charger does, would remove the very state under test.
        principale = std::make_unique<ApplicationZorvane>(dialogues);
        QVERIFY(principale->mots_charges.empty());
        principale->ouvrir_recherche_mots();
        QCOMPARE(controle<QLabel>(principale.get(), "barre_statut")->text(),
                 QStringLiteral("Chargez d'abord un dictionnaire pour pouvoir le parcourir."));
        QVERIFY(fenetres_recherche().empty());
    }

    void ouverture_et_tableaux_de_comptes() {
        FenetreRecherche* f = charger_et_ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Zorvane Seek — Recherche de mots"));
        QCOMPARE(controle<QLabel>(f, "nom_module_entete")->text(), QStringLiteral("Zorvane Seek"));
        QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(f->size(), QSize(880, 780));
        QCOMPARE(f->minimumSize(), QSize(680, 480));
        auto* carnet = controle<QTabWidget>(f, "carnet_categories");
        QCOMPARE(carnet->tabText(0), QStringLiteral("Catégorie grammaticale"));
        QCOMPARE(carnet->tabText(1), QStringLiteral("Thème"));
        QVERIFY(controle<QPushButton>(f, "bouton_ajouter_dico")->isHidden());
        QVERIFY(controle<QPushButton>(f, "bouton_retirer_dico")->isHidden());
        QCOMPARE(
            controle<QLabel>(f, "label_liste_categorie")->text(),
            QStringLiteral("Cliquez sur une catégorie ci-dessus pour voir la liste de ses mots."));

        auto* grammaire = controle<QTreeView>(f, "tableau_grammaire");
        QCOMPARE(grammaire->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Catégorie"));
        QCOMPARE(grammaire->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Nombre de mots"));
        const Tableau t = lire_tableau(grammaire);
        // The counts follow from the fixture: "fer", "carbone", "chat" and "ambulance" are the
        // nouns, "accepte" and "acceptera" the two verbs. The tense rows add up to 3 for these 2
        // verbs, because "accepte" stands in two of them.
        const QStringList attendu{"Noms=4",
                                  "Articles=1",
                                  "Pronoms=1",
                                  "Adjectifs=0",
                                  "Adverbes=0",
                                  "Prepositions=0",
                                  "Conjonctions=1",
                                  "Interjections=1",
                                  "Verbes (total)=2",
                                  "    Verbes - infinitif=0",
                                  "    Verbes - present=1",
                                  "    Verbes - passe=0",
                                  "    Verbes - futur=1",
                                  "    Verbes - participe=1"};
        QCOMPARE(t.lignes, attendu);
        // Skips the eight plain categories and leaves the verb row with its five tenses. These
        // identifiers are what choisir and compte search for.
        QCOMPARE(t.identifiants.mid(8),
                 (QStringList{"verbe", "temps_infinitif", "temps_present", "temps_passe",
                              "temps_futur", "temps_participe"}));
        // The nine top-level rows count every distinct decomposable word once; the tense
        // rows overlap ("accepte" is present and participle).
        QCOMPARE(t.total_haut, DECOMPOSABLES_FIXTURE);
        // The table's total and the number of results in the main window must agree: 4 + 1 + 1 + 1
        // + 1 + 2 = 10, the empty categories adding nothing.
        QCOMPARE(principale->resultats.size(), DECOMPOSABLES_FIXTURE);
        QVERIFY(grammaire->isExpanded(grammaire->model()->index(8, 0)));

        const Tableau themes = lire_tableau(controle<QTreeView>(f, "tableau_themes"));
        QCOMPARE(themes.lignes.size(), 14);
        // Theme rows overlap, unlike the main grammar rows: "ambulance" alone is counted both
        // under "Vie et societe" and under "Corps humain et sante". Their sum is therefore not
        // compared with the number of words.
        QCOMPARE(themes.lignes.mid(0, 5),
                 (QStringList{"Sciences pures=1", "Science Nature=1", "Vie et societe=1",
                              "Sport et divertissement=0", "Corps humain et sante=1"}));
        QCOMPARE(themes.lignes.last(), QStringLiteral("Environnement / ecologie=1"));

        // Each window has its own widgets and state.
        FenetreRecherche* autre = ouvrir();
        QVERIFY(autre != nullptr && autre != f);
        // Opening again makes a second window instead of raising the first one.
        QCOMPARE(fenetres_recherche().size(), std::size_t{2});
    }

    void categorie_puis_mot_puis_copie() {
        FenetreRecherche* f = charger_et_ouvrir();
        auto* liste = controle<QListView>(f, "liste_mots_categorie");
        auto* titre = controle<QLabel>(f, "label_liste_categorie");
        auto* label_mot = controle<QLabel>(f, "label_mot_liste");
        auto* canevas = controle<SurfaceCases>(f, "canevas_liste");
        auto* confirmation = controle<QLabel>(f, "label_copie");

        choisir(controle<QTreeView>(f, "tableau_grammaire"), QStringLiteral("nom"));
        QCOMPARE(titre->text(), QStringLiteral("Noms (4 mot(s)) :"));
        // The list is in alphabetical order, while the fixture has "fer" first and "ambulance"
        // near its end.
        QCOMPARE(mots_listes(liste), (QStringList{"ambulance", "carbone", "chat", "fer"}));
        QCOMPARE(label_mot->text(),
                 QStringLiteral("Cliquez sur un mot à gauche pour voir sa décomposition."));

        // Only the first decomposition is shown.
        choisir_mot(liste, QStringLiteral("carbone"));
        QCOMPARE(label_mot->text(), QStringLiteral("carbone"));
        QCOMPARE(canevas->symboles(), (std::vector<std::string>{"Ca", "Rb", "O", "Ne"}));
        // The tiles are painted, so a screen reader depends on this name: the symbols joined by
        // hyphens.
        QCOMPARE(nom_accessible(canevas), QStringLiteral("Ca-Rb-O-Ne"));

        choisir_mot(liste, QStringLiteral("fer"));
        QCOMPARE(canevas->symboles(), (std::vector<std::string>{"F", "Er"}));
        controle<QPushButton>(f, "bouton_copier")->click();
        // The copied line holds the word, its symbols and then the element names in the same
        // order.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fer : F-Er (Fluor-Erbium)"));
        QCOMPARE(confirmation->text(), QStringLiteral("Copié dans le presse-papier !"));
        QCOMPARE(confirmation->palette().color(QPalette::WindowText), QColor("#2a7a2a"));
        auto* minuteur = controle<QTimer>(f, "minuteur_confirmation");
        QVERIFY(minuteur->isActive());
        QCOMPARE(minuteur->interval(), 2000);
        // The message clears itself after its 2000 ms interval; the limit of 4000 leaves a slow
        // machine as much again.
        QTRY_VERIFY_WITH_TIMEOUT(confirmation->text().isEmpty(), 4000);

        // A tense row lists its forms; a theme row its words, under their labels.
        choisir(controle<QTreeView>(f, "tableau_grammaire"), QStringLiteral("temps_present"));
        QCOMPARE(titre->text(), QStringLiteral("Verbes - present (1 mot(s)) :"));
        QCOMPARE(mots_listes(liste), QStringList{"accepte"});
        // Choosing another category must also drop "fer", shown just before: no tiles are left and
        // no word remains to copy.
        QVERIFY(canevas->symboles().empty());
        QVERIFY(!f->mot_liste_affiche().has_value());
        choisir(controle<QTreeView>(f, "tableau_themes"), QStringLiteral("corps_sante"));
        QCOMPARE(titre->text(), QStringLiteral("Corps humain et sante (1 mot(s)) :"));
        QCOMPARE(mots_listes(liste), QStringList{"ambulance"});
    }

    void le_clavier_parcourt_la_liste() {
        FenetreRecherche* f = charger_et_ouvrir();
        auto* grammaire = controle<QTreeView>(f, "tableau_grammaire");
        grammaire->setFocus();
        // Starts from a known row, so that Down lands on the second one, "Articles".
        grammaire->setCurrentIndex(grammaire->model()->index(0, 0));
        // Down moves to the next category, which lists its words at once.
        QTest::keyClick(grammaire, Qt::Key_Down);
        QCOMPARE(controle<QLabel>(f, "label_liste_categorie")->text(),
                 QStringLiteral("Articles (1 mot(s)) :"));
        // Goes back to the nouns, whose four words the list part of this test needs; "Articles"
        // has a single one.
        QTest::keyClick(grammaire, Qt::Key_Up);

        auto* liste = controle<QListView>(f, "liste_mots_categorie");
        auto* canevas = controle<SurfaceCases>(f, "canevas_liste");
        liste->setFocus(); // the first word becomes the current row, not yet selected
        // The current row is the first, "ambulance", so Down reaches "carbone". The Up that
        // follows selects "ambulance", which getting the focus alone had not done.
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(controle<QLabel>(f, "label_mot_liste")->text(), QStringLiteral("carbone"));
        QCOMPARE(canevas->symboles().size(), std::size_t{4});
        QTest::keyClick(liste, Qt::Key_Up);
        QCOMPARE(controle<QLabel>(f, "label_mot_liste")->text(), QStringLiteral("ambulance"));
        QTest::keyClick(liste, Qt::Key_End);
        QCOMPARE(controle<QLabel>(f, "label_mot_liste")->text(), QStringLiteral("fer"));

        // The selection stays when the focus goes elsewhere.
        controle<QLineEdit>(f, "champ_recherche")->setFocus();
        // The selected word must survive the change of focus, as the user may go to the entry or a
        // button while its tiles are shown.
        QCOMPARE(liste->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(liste->selectionModel()->selectedRows().front().data().toString(),
                 QStringLiteral("fer"));
        // Return in the entry looks the word up.
        auto* champ = controle<QLineEdit>(f, "champ_recherche");
        champ->setText(QStringLiteral("chat"));
        QTest::keyClick(champ, Qt::Key_Return);
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("« chat » -> Noms | thèmes : Science Nature"));
    }

    void categorie_vide_et_rien_a_copier() {
        FenetreRecherche* f = charger_et_ouvrir();
        auto* confirmation = controle<QLabel>(f, "label_copie");
        auto* copier = controle<QPushButton>(f, "bouton_copier");
        const QString rien = QStringLiteral("Rien à copier : convertissez d'abord un texte.");

        copier->click(); // nothing listed yet
        // The same message serves two cases: here nothing has been listed yet, and further down a
        // category is chosen but empty.
        QCOMPARE(confirmation->text(), rien);

        choisir(controle<QTreeView>(f, "tableau_grammaire"), QStringLiteral("nom"));
        choisir_mot(controle<QListView>(f, "liste_mots_categorie"), QStringLiteral("fer"));
        // Moves from a category with a word on show to an empty one. If the window kept the old
        // word, the copy button would still copy "fer".
        choisir(controle<QTreeView>(f, "tableau_grammaire"), QStringLiteral("adjectif"));
        QCOMPARE(controle<QLabel>(f, "label_liste_categorie")->text(),
                 QStringLiteral("Adjectifs (0 mot(s)) :"));
        QCOMPARE(controle<QListView>(f, "liste_mots_categorie")->model()->rowCount(), 0);
        // A new list forgets the word shown before it.
        QVERIFY(!f->mot_liste_affiche().has_value());
        // A marker on the clipboard: finding it unchanged afterwards proves that the refused copy
        // wrote nothing, not even an empty text.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        copier->click();
        QCOMPARE(confirmation->text(), rien);
        QCOMPARE(confirmation->palette().color(QPalette::WindowText), QColor("#a03030"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
    }

    void recherche_data() {
        // One row per kind of look-up. The flags say whether the add button and the remove button
        // are visible and whether the add button blinks; the last column is the accessible name of
        // the tiles, empty when the word has no decomposition.
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<bool>("ajouter");
        QTest::addColumn<bool>("retirer");
        QTest::addColumn<bool>("clignote");
        QTest::addColumn<QString>("cases");
        QTest::newRow("espaces autour") << " fer "
                                        << "« fer » -> Noms" << false << true << false << "F-Er";
        // The dictionary search respects capitals, so "Fer" is absent although "fer" is present.
        // The decomposition ignores them and still finds F-Er, and being absent yet decomposable
        // is what makes the button blink.
        QTest::newRow("majuscule absente")
            << "Fer"
            << "« Fer » n'est pas dans le dictionnaire Français chargé." << true << false << true
            << "F-Er";
        QTest::newRow("absent et indecomposable")
            << "xyz"
            << "« xyz » n'est pas dans le dictionnaire Français chargé." << true << false << false
            << "";
        // Presence and decomposition are independent: "sel" is found and can be removed, has a
        // category and a theme, and yet shows no tiles.
        QTest::newRow("present et indecomposable")
            << "sel"
            << "« sel » -> Noms | thèmes : Alimentation et cuisine" << false << true << false << "";
        // A verb names its tenses in brackets after the total, instead of standing in one tense
        // only.
        QTest::newRow("verbe a deux temps")
            << "accepte"
            << "« accepte » -> Verbes (total) (Verbes - present, Verbes - participe)" << false
            << true << false << "Ac-Ce-P-Te";
        QTest::newRow("deux themes")
            << "ambulance"
            << "« ambulance » -> Noms | thèmes : Vie et societe, Corps humain et sante" << false
            << true << false << "Am-B-U-La-N-Ce";
        QTest::newRow("pronom") << "on"
                                << "« on » -> Pronoms" << false << true << false << "O-N";
    }
    void recherche() {
        QFETCH(QString, saisie);
        QFETCH(QString, resultat);
        QFETCH(bool, ajouter);
        QFETCH(bool, retirer);
        QFETCH(bool, clignote);
        QFETCH(QString, cases);
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, saisie);
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(), resultat);
        auto* bouton_ajouter = controle<QPushButton>(f, "bouton_ajouter_dico");
        QCOMPARE(bouton_ajouter->isVisible(), ajouter);
        QCOMPARE(controle<QPushButton>(f, "bouton_retirer_dico")->isVisible(), retirer);
        // Visible is not enough: the button could be shown but disabled. The check applies only to
        // rows where it should appear.
        if (ajouter)
            QVERIFY(bouton_ajouter->isEnabled());
        QCOMPARE(f->clignotement_actif(), clignote);
        auto* canevas = controle<SurfaceCases>(f, "canevas_recherche");
        QCOMPARE(nom_accessible(canevas), cases);
        // Compares the symbols held by the canvas with the accessible name, so one cannot be
        // cleared while the other still shows the previous word.
        QCOMPARE(canevas->symboles().empty(), cases.isEmpty());
    }

    void le_resultat_s_etend_jusqu_a_sa_largeur_de_retour_a_la_ligne() {
        FenetreRecherche* f = charger_et_ouvrir();
        f->resize(f->minimumSize());
        chercher(f, QStringLiteral("ambulance"));
        auto* resultat = controle<QLabel>(f, "label_resultat_recherche");
        // 680 pixels leave room for the whole wrap width: the text takes one line there.
        QTRY_COMPARE(f->width(), 680);
        // The label takes its full wrap width of 520 pixels in the narrowest window, and keeps it
        // in a window of 1600: it neither wraps early nor stretches. Both are polled because
        // layouts settle after the resize.
        QTRY_COMPARE(resultat->width(), 520);
        f->resize(1600, 900);
        QTRY_COMPARE(resultat->width(), 520);
    }

    void une_saisie_vide_ne_fait_rien() {
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, QStringLiteral("fer"));
        // Spaces are trimmed, so this counts as empty. The result of the look-up before it must
        // stay on screen.
        chercher(f, QStringLiteral("   "));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("« fer » -> Noms"));
        const std::string avant = lire(dico_utilisateur());
        controle<QPushButton>(f, "bouton_retirer_dico")->click();
        // With only spaces in the entry, the remove button must not even ask for confirmation,
        // although the result line still names "fer".
        QVERIFY(dialogues->appels.empty());
        QCOMPARE(lire(dico_utilisateur()), avant);
    }

    void clignotement_du_bouton_ajouter() {
        FenetreRecherche* f = charger_et_ouvrir();
        // Taken before any look-up, as the reference to which the button has to return. The next
        // check makes sure it can be told apart from the highlight.
        const QColor normale = couleur_ajouter(f);
        QVERIFY(normale != CLIGNOTEMENT);
        chercher(f, QStringLiteral("Fer"));
        QCOMPARE(couleur_ajouter(f), CLIGNOTEMENT); // highlighted at once
        QCOMPARE(controle<QTimer>(f, "minuteur_clignotement")->interval(), 500);
        // The order matters: the highlight was just seen, so waiting for the normal colour and
        // then for the highlight again proves a whole cycle of two 500 ms steps.
        QTRY_COMPARE(couleur_ajouter(f), normale);
        QTRY_COMPARE(couleur_ajouter(f), CLIGNOTEMENT);
        // Looking it up again does not start a second chain.
        chercher(f, QStringLiteral("Fer"));
        QVERIFY(f->clignotement_actif());

        // A word that cannot be decomposed shows the add button without blinking.
        chercher(f, QStringLiteral("xyz"));
        // Stopping has to do three things: clear the state, stop the timer and restore the normal
        // colour, whichever half of the cycle it was in.
        QVERIFY(!f->clignotement_actif());
        QCOMPARE(couleur_ajouter(f), normale);
        QVERIFY(!controle<QTimer>(f, "minuteur_clignotement")->isActive());
    }

    void fermer_pendant_clignotement_et_confirmation() {
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, QStringLiteral("Fer"));
        // Nothing is listed, so this copy is refused, but its message also starts the confirmation
        // timer. Both timers are then running when the window closes.
        controle<QPushButton>(f, "bouton_copier")->click();
        QVERIFY(controle<QTimer>(f, "minuteur_clignotement")->isActive());
        QVERIFY(controle<QTimer>(f, "minuteur_confirmation")->isActive());

        QPointer<FenetreRecherche> garde(f);
        controle<QPushButton>(f, "bouton_fermer_fenetre")->click();
        // The window closes with WA_DeleteOnClose, which deletes it later from the event loop, so
        // f can still be read here. The timers must already be stopped at this point, before the
        // deletion.
        const QList<QTimer*> minuteurs = f->findChildren<QTimer*>();
        QVERIFY(!minuteurs.isEmpty());
        for (QTimer* m : minuteurs)
            QVERIFY2(!m->isActive(), qPrintable(m->objectName()));
        QTRY_VERIFY(garde.isNull()); // deleted on close, with its timers
        // Longer than one 500 ms blinking step, so a step that outlived the window would run
        // during the wait.
        QTest::qWait(600);           // no step left to run
    }

    void fermer_la_fenetre_principale_ferme_la_recherche() {
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, QStringLiteral("Fer"));
        // The guard turns null when the window is deleted, which makes it possible to watch for
        // that without touching a pointer to a dead window.
        QPointer<FenetreRecherche> garde(f);
        principale.reset();
        QTRY_VERIFY(garde.isNull());
    }

    void ajouter_puis_retirer() {
        FenetreRecherche* f = charger_et_ouvrir();
        auto* bouton_ajouter = controle<QPushButton>(f, "bouton_ajouter_dico");
        auto* bouton_retirer = controle<QPushButton>(f, "bouton_retirer_dico");
        auto* resultat = controle<QLabel>(f, "label_resultat_recherche");
        QVERIFY(!mots_liste_principale().contains(QStringLiteral("bac")));

        chercher(f, QStringLiteral("bac"));
        QVERIFY(f->clignotement_actif());
        bouton_ajouter->click();
        // The word goes at the end of the file on a line of its own, and the rest of the content
        // stays as it was.
        QCOMPARE(lire(dico_utilisateur()), std::string(FIXTURE) + "bac\n");
        QVERIFY(charge("bac"));
        QVERIFY(analyse("bac"));
        QVERIFY(mots_liste_principale().contains(QStringLiteral("bac")));
        QVERIFY(!f->clignotement_actif());
        QVERIFY(bouton_ajouter->isHidden());
        QVERIFY(bouton_retirer->isVisible());
        QCOMPARE(resultat->text(), QStringLiteral("« bac » -> Noms"));
        // "bac" is a noun and can be decomposed, so the nouns go from 4 to 5 and the total from 10
        // to 11, without reopening the window.
        QCOMPARE(compte(f, "tableau_grammaire", "nom"), QStringLiteral("5"));
        QCOMPARE(lire_tableau(controle<QTreeView>(f, "tableau_grammaire")).total_haut,
                 DECOMPOSABLES_FIXTURE + 1);

        // "No" changes nothing.
        dialogues->reponse_question = false;
        bouton_retirer->click();
        // The list of calls is still empty before this, as adding shows no dialog. The question is
        // thus the first entry, and answering "no" is followed by no other.
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].genre, QStringLiteral("question"));
        QCOMPARE(dialogues->appels[0].titre,
                 QStringLiteral("ZORVANE - Analyseur de mots chimiques"));
        QCOMPARE(dialogues->appels[0].message,
                 QStringLiteral(
                     "Retirer « bac » du dictionnaire Français ? Cette action est permanente."));
        QVERIFY(charge("bac"));
        QVERIFY(bouton_retirer->isVisible());

        dialogues->reponse_question = true;
        bouton_retirer->click();
        // A plain text search is enough, because no other word of the fixture contains "bac".
        QCOMPARE(lire(dico_utilisateur()).find("bac"), std::string::npos);
        QVERIFY(!charge("bac"));
        QVERIFY(!analyse("bac"));
        QVERIFY(!mots_liste_principale().contains(QStringLiteral("bac")));
        QCOMPARE(compte(f, "tableau_grammaire", "nom"), QStringLiteral("4"));
        QVERIFY(bouton_retirer->isHidden());
        QVERIFY(bouton_ajouter->isVisible());
        QVERIFY(bouton_ajouter->isEnabled());
        // The removal brings back the state of an absent word that can be decomposed, so the add
        // button returns and blinks as it did after the first look-up.
        QVERIFY(f->clignotement_actif()); // still decomposable
        QCOMPARE(resultat->text(),
                 QStringLiteral("« bac » n'est pas dans le dictionnaire Français chargé."));
    }

    void une_ecriture_impossible_est_signalee_et_ne_change_rien() {
        FenetreRecherche* f = charger_et_ouvrir();
        // Copies taken before the failures, to compare the main window's words, results and list
        // with their exact earlier content and not just their size.
        const auto mots = principale->mots_charges;
        const auto resultats = principale->resultats;
        const QStringList liste = mots_liste_principale();
        // The dictionary file turns into a folder: it can be neither read nor rewritten.
        fs::remove(dico_utilisateur());
        fs::create_directory(dico_utilisateur());
        // "bac" is absent and takes the path of adding; "fer" is present and takes the path of
        // removing. Both must fail on the same folder.
        for (const char* mot : {"bac", "fer"}) {
            // Empties the record for each word, so the number of dialogs below belongs to one
            // attempt.
            dialogues->appels.clear();
            chercher(f, QString::fromLatin1(mot));
            controle<QPushButton>(f, mot == std::string("bac") ? "bouton_ajouter_dico"
                                                               : "bouton_retirer_dico")
                ->click();
            // Adding shows just the error. Removing first asks for confirmation and then shows the
            // error, which makes two calls, the error being the last.
            const std::size_t attendus = mot == std::string("bac") ? 1 : 2; // question first
            QCOMPARE(dialogues->appels.size(), attendus);
            QCOMPARE(dialogues->appels.back().genre, QStringLiteral("erreur"));
            QCOMPARE(dialogues->appels.back().titre,
                     QStringLiteral("ZORVANE - Analyseur de mots chimiques"));
            QVERIFY(principale->mots_charges == mots);
            QVERIFY(principale->resultats == resultats);
            QCOMPARE(mots_liste_principale(), liste);
            // The search window's own counts must hold as well: had it updated its tables before
            // the write failed, the total would no longer be 10.
            QCOMPARE(lire_tableau(controle<QTreeView>(f, "tableau_grammaire")).total_haut,
                     DECOMPOSABLES_FIXTURE);
        }
    }

    void un_mot_indecomposable_ajoute_n_est_pas_liste() {
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, QStringLiteral("xyz"));
        controle<QPushButton>(f, "bouton_ajouter_dico")->click();
        // The word is loaded but gives no result, and the tables count only words that can be
        // decomposed, so the total stays at 10. The look-up still finds it and classes it as a
        // noun.
        QVERIFY(charge("xyz"));
        QVERIFY(!analyse("xyz"));
        QCOMPARE(lire_tableau(controle<QTreeView>(f, "tableau_grammaire")).total_haut,
                 DECOMPOSABLES_FIXTURE);
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("« xyz » -> Noms"));
        QVERIFY(controle<QPushButton>(f, "bouton_retirer_dico")->isVisible());
    }

    void retrait_d_un_mot_present_deux_fois() {
        // The file loses every copy, so the loaded words must too.
        FenetreRecherche* f = charger_et_ouvrir(std::string(FIXTURE) + "fer\n");
        // Checks the premise: loading keeps duplicates, so "fer" is there twice. Removing just the
        // first copy from memory would leave the word loaded while the file no longer has it.
        QCOMPARE(std::count(principale->mots_charges.begin(), principale->mots_charges.end(),
                            std::string("fer")),
                 2);
        chercher(f, QStringLiteral("fer"));
        controle<QPushButton>(f, "bouton_retirer_dico")->click();
        QVERIFY(!charge("fer"));
        QVERIFY(!analyse("fer"));
        // The search includes the line end, so it finds the word wherever it ends a line, at the
        // start of the file or in the added last line.
        QVERIFY(lire(dico_utilisateur()).find("fer\n") == std::string::npos);
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("« fer » n'est pas dans le dictionnaire Français chargé."));
    }

    void la_fenetre_principale_garde_son_ajout_et_son_retrait() {
        FenetreRecherche* f = charger_et_ouvrir();
        chercher(f, QStringLiteral("bac"));
        controle<QPushButton>(f, "bouton_ajouter_dico")->click();

        // The main window sees the word as present and removes it with its own button.
        controle<QLineEdit>(principale.get(), "champ_test")->setText(QStringLiteral("bac"));
        controle<QPushButton>(principale.get(), "bouton_tester")->click();
        auto* retirer_principal = controle<QPushButton>(principale.get(), "bouton_retirer_dico");
        // An enabled remove button shows that the main window knows the word as present, although
        // the other window added it.
        QVERIFY(retirer_principal->isEnabled());
        retirer_principal->click();
        QCOMPARE(controle<QLabel>(principale.get(), "barre_statut")->text(),
                 QStringLiteral("« bac » a été retiré du dictionnaire Français (de façon "
                                "permanente)."));
        QVERIFY(!mots_liste_principale().contains(QStringLiteral("bac")));
        // Looks the word up again after the main window's removal. Seeing the add button means
        // that the search window has the removal too, and does not rely on its own earlier
        // addition.
        chercher(f, QStringLiteral("bac"));
        QVERIFY(controle<QPushButton>(f, "bouton_ajouter_dico")->isVisible());

        // Its own add of a word this window added is refused as already present.
        chercher(f, QStringLiteral("cob"));
        controle<QPushButton>(f, "bouton_ajouter_dico")->click();
        controle<QLineEdit>(principale.get(), "champ_test")->setText(QStringLiteral("cob"));
        controle<QPushButton>(principale.get(), "bouton_tester")->click();
        // The main window offers no second addition, and the count of 1 shows that the word was
        // loaded once, not once by each window.
        QVERIFY(!controle<QPushButton>(principale.get(), "bouton_ajouter_dico")->isEnabled());
        QCOMPARE(std::count(principale->mots_charges.begin(), principale->mots_charges.end(),
                            std::string("cob")),
                 1);
    }

    void controles_nommes_et_accessibles() {
        FenetreRecherche* f = charger_et_ouvrir();
        // "Fer" is absent and can be decomposed, so the add button appears and the tiles have a
        // name. With nothing looked up, the canvas would have no symbols to read out.
        chercher(f, QStringLiteral("Fer"));
        for (const char* nom : {"bouton_fermer_fenetre", "tableau_grammaire", "tableau_themes",
                                "liste_mots_categorie", "bouton_copier", "champ_recherche",
                                "bouton_chercher", "bouton_ajouter_dico", "canevas_recherche"}) {
            QWidget* w = controle<QWidget>(f, nom);
            // The control's name is passed as the message, so a failure says which one in the loop
            // has no accessible name.
            QVERIFY2(!nom_accessible(w).isEmpty(), nom);
        }
        QCOMPARE(nom_accessible(controle<QWidget>(f, "champ_recherche")),
                 QStringLiteral("Chercher un mot :"));
        QCOMPARE(nom_accessible(controle<QWidget>(f, "canevas_recherche")), QStringLiteral("F-Er"));
    }

    void textes_en_anglais() {
        // Written before the main window starts, next to the French file that charger writes, so
        // that both languages are available to the combo box.
        ecrire(zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "en.txt",
               "iron\nburn\ncat\n");
        charger(FIXTURE);
        auto* combo = controle<QComboBox>(principale.get(), "combo_langue");
        combo->setCurrentIndex(1);
        // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
        // test emits it itself after changing the row.
        emit combo->activated(1);
        auto* statut = controle<QLabel>(principale.get(), "barre_statut");
        // The English status line contains " out of ", where the French one has " sur ". Waiting
        // for it keeps the search window from opening on the French words.
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" out of ")));
        FenetreRecherche* f = ouvrir();
        QVERIFY(f != nullptr);
        QCOMPARE(f->windowTitle(), QStringLiteral("Zorvane Seek — Word search"));
        // Starts at the verb row, after eight plain categories. "burn" is both infinitive and
        // present, so each tense shows 1 while the total also stays at 1.
        QCOMPARE(
            lire_tableau(controle<QTreeView>(f, "tableau_grammaire")).lignes.mid(8, 3),
            (QStringList{"Verbs (total)=1", "    Verbs - infinitive=1", "    Verbs - present=1"}));
        chercher(f, QStringLiteral("burn"));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("'burn' -> Verbs (total) (Verbs - present, Verbs - infinitive)"));
        chercher(f, QStringLiteral("Cat"));
        // "cat" is in the dictionary and "Cat" is not: capitals count in English as they do in
        // French.
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("'Cat' is not in the loaded English dictionary."));
    }

    void la_fenetre_garde_sa_langue_quand_la_principale_change() {
        // Opened in French; the main window then loads English: the window's texts, look-ups
        // and edits all stay French until it is reopened.
        ecrire(zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "en.txt",
               "iron\nburn\ncat\n");
        FenetreRecherche* f = charger_et_ouvrir();
        auto* combo = controle<QComboBox>(principale.get(), "combo_langue");
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        auto* statut = controle<QLabel>(principale.get(), "barre_statut");
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" out of ")));
        // Confirms that the main window has really changed its words, without which the French
        // answers below would prove nothing.
        QCOMPARE(principale->mots_charges, (std::vector<std::string>{"iron", "burn", "cat"}));

        // "fer" is no longer among the main window's words and "iron" now is. The window must
        // answer the other way round for both, so it cannot be reading the main window's current
        // list.
        chercher(f, QStringLiteral("fer"));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QString::fromUtf8("« fer » -> Noms"));
        chercher(f, QStringLiteral("iron"));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QString::fromUtf8("« iron » n'est pas dans le dictionnaire Français chargé."));
        QCOMPARE(lire_tableau(controle<QTreeView>(f, "tableau_grammaire")).total_haut,
                 DECOMPOSABLES_FIXTURE);

        // Adding goes to the French file and the window's French words, not the English ones.
        controle<QPushButton>(f, "bouton_ajouter_dico")->click();
        // Looks for the word in the user's French file. The main window's list is then compared
        // whole, so that a second "iron" added to the English words would be noticed.
        QVERIFY(lire(dico_utilisateur()).find("iron") != std::string::npos);
        QCOMPARE(principale->mots_charges, (std::vector<std::string>{"iron", "burn", "cat"}));
        // Visibility is taken relative to the search window, so the check depends on the button
        // itself and not on whether the window is on screen.
        QVERIFY(controle<QPushButton>(f, "bouton_retirer_dico")->isVisibleTo(f));

        // A window opened now is English.
        FenetreRecherche* g = ouvrir();
        QVERIFY(g != nullptr);
        QCOMPARE(g->windowTitle(), QStringLiteral("Zorvane Seek — Word search"));
    }

    void exemples_du_dictionnaire_francais_livre() {
        // The dictionary delivered with the program is looked for beside the test executable, and
        // the test stops with its path if it is absent.
        const fs::path livre = fs::path(QCoreApplication::applicationDirPath().toStdString()) /
                               "dictionaries" / "fr.txt";
        QVERIFY2(fs::exists(livre), livre.c_str());
        // Only the content is used: it is written into the test's own folders like the small
        // fixture, so the delivered file is read and not edited.
        FenetreRecherche* f = charger_et_ouvrir(lire(livre));
        chercher(f, QStringLiteral("accepte"));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral("« accepte » -> Verbes (total) (Verbes - present, Verbes - "
                                "participe)"));
        // The same answers as with the fixture are expected, which shows that the categories and
        // themes of these two words hold with the full dictionary loaded.
        chercher(f, QStringLiteral("ambulance"));
        QCOMPARE(controle<QLabel>(f, "label_resultat_recherche")->text(),
                 QStringLiteral(
                     "« ambulance » -> Noms | thèmes : Vie et societe, Corps humain et sante"));
    }
};

QTEST_MAIN(TestFenetreRecherche)
#include "test_fenetre_recherche.moc"
