// The main window at work: loading and background analysis of the dictionary, the status
// line and progress bar, stale results, and the word test with dictionary editing.

#include "core/dictionary.h"
#include "core/solver.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

using zorvane::gui::ApplicationZorvane;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
namespace fs = std::filesystem;
namespace solver = zorvane::solver;

using zorvane::tests::ecrire;
using zorvane::tests::lire;
using zorvane::tests::u8;

namespace {

/// An analysis that waits until the test releases it, run by run, so races are decided
/// by the test. Each run's results hold one word naming the run: "run1", "run2"…
class AnalyseRetenue {
public:
    // A worker blocked in the analysis can outlive the AnalyseRetenue that made it, so everything
    // it touches sits in this block, kept alive by shared ownership. Each field is read and
    // written only with verrou held.
    struct Etat {
        std::mutex verrou;
        std::condition_variable cv;
        int demarres = 0;
        std::set<int> liberes;
        bool tout_liberer = false;
        std::vector<std::string> modes;
        std::vector<std::string> langues;
    };
    std::shared_ptr<Etat> etat = std::make_shared<Etat>();

    // The returned callable captures the shared pointer by value, not this. It locks verrou,
    // numbers and records its run, then waits. The wait gives the mutex back while it sleeps, so
    // further runs can start and the test can still call liberer() and demarres().
    zorvane::gui::Analyseur analyseur() {
        return [e = etat](const std::vector<std::string>&, const std::string& langue,
                          const std::string& mode) {
            std::unique_lock verrou(e->verrou);
            // The count after the increment is the run's number, so the first run is 1. Because
            // demarres() reads the same counter, a test that has seen it reach 2 knows that run 2
            // is numbered and recorded.
            const int numero = ++e->demarres;
            e->modes.push_back(mode);
            e->langues.push_back(langue);
            // The condition is tested before sleeping as well as after each wake-up, so a release
            // given before the run gets here is not lost. Several runs may sleep on the same
            // variable and each looks for its own number, which is why the releases use
            // notify_all.
            e->cv.wait(verrou, [&] { return e->tout_liberer || e->liberes.count(numero) > 0; });
            // One word with one decomposition, whatever words were passed in. The status line then
            // counts 1 decomposable word, and the name tells the test which run's results the
            // window kept.
            return solver::Resultats{{"run" + std::to_string(numero), {{26}}}};
        };
    }
    /// Lets run `numero` (from 1) finish; runs are released in any order the test likes.
    void liberer(int numero) {
        std::lock_guard garde(etat->verrou);
        etat->liberes.insert(numero);
        etat->cv.notify_all();
    }
    int demarres() {
        std::lock_guard garde(etat->verrou);
        return etat->demarres;
    }
    // Lets every run go, numbered or still to come. A failed check returns from the test early,
    // and without this its workers would wait for ever. In the tests this object is declared
    // before the window, so the window is destroyed first and the workers are released afterwards.
    ~AnalyseRetenue() {
        std::lock_guard garde(etat->verrou);
        etat->tout_liberer = true;
        etat->cv.notify_all();
    }
};

// The window under test: the using-declarations open the base class members that the tests read or
// replace, and the status override records each text before passing it on, so the label behaves as
// usual.
class Fenetre : public ApplicationZorvane {
public:
    using ApplicationZorvane::_analyseur;
    using ApplicationZorvane::_changer_langue;
    using ApplicationZorvane::_clignotement_ajouter_actif;
    using ApplicationZorvane::_couleur_normale_bouton_ajouter;
    using ApplicationZorvane::_dernier_mot_teste;
    using ApplicationZorvane::ApplicationZorvane;

    // Texts in the order they were set. While the base constructor runs, virtual calls do not
    // reach this class, so nothing set during construction can appear here.
    std::vector<QString> statuts;
    void _mettre_a_jour_statut(const QString& texte) override {
        statuts.push_back(texte);
        ApplicationZorvane::_mettre_a_jour_statut(texte);
    }
    template <typename W> W* controle(const char* nom) {
        return zorvane::tests::enfant<W>(*this, nom);
    }
    // Reads the label itself, so a check sees what is displayed rather than what was recorded in
    // statuts.
    QString statut() { return controle<QLabel>("barre_statut")->text(); }
};

} // namespace

// Qt Test runs each private slot as one test, between init() and cleanup(). Every test writes its
// dictionaries first, then builds a window as a local variable, so the window is gone before
// cleanup() drops the environment it worked in.
class TestAnalyse : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    // Shared with the window: the window calls it where it would open a dialog, and the test reads
    // the recorded calls in appels or sets the answer beforehand.
    std::shared_ptr<DialoguesFactices> dialogues;

    fs::path dico_livre(const char* langue) {
        return zorvane::tests::chemin(env->programme.path()) / "dictionaries" /
               (std::string(langue) + ".txt");
    }
    // The user's own copy, the one the window reads again on a reload and the one that adding or
    // removing a word changes. Overwriting the shipped file after the first load would therefore
    // not disturb the loaded dictionary; tests that spoil a file write here.
    fs::path dico_utilisateur(const char* langue) {
        return zorvane::tests::chemin(env->donnees.path()) / "dictionaries" /
               (std::string(langue) + ".txt");
    }
    // Gives back a window whose first French analysis is finished. The wait looks for "sur", found
    // in the final count ("3 mot(s) décomposable(s) sur 4.") but in neither "Prêt." nor the
    // loading and analysis texts.
    std::unique_ptr<Fenetre> fenetre_chargee(const std::string& mots) {
        ecrire(dico_livre("fr"), mots);
        auto f = std::make_unique<Fenetre>(dialogues);
        // QTRY_VERIFY leaves the enclosing function with a plain return, which does not compile in
        // one that returns a pointer; the lambda gives it a void function to leave. After a
        // timeout the failure is recorded, yet the caller still receives the window and goes on.
        [&] { QTRY_VERIFY(f->statut().contains(u8("sur"))); }();
        return f;
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
    }
    void cleanup() { env.reset(); }

    void statuts_au_demarrage() {
        ecrire(dico_livre("fr"), "fer\nsel\ncafé\nbonbon\n");
        Fenetre f(dialogues);
        // Holds only because no event has been processed since construction. The wait on the next
        // line runs the event loop, and with it the loading.
        QCOMPARE(f.statut(), u8("Prêt."));
        QTRY_COMPARE(f.statut(), u8("3 mot(s) décomposable(s) sur 4."));
        // The whole history is compared, so an extra, missing or swapped text fails. "Prêt." is
        // absent because it was in place before the override could record anything.
        const std::vector<QString> attendus{u8("Chargement du dictionnaire en cours…"),
                                            u8("Analyse du dictionnaire en cours..."),
                                            u8("3 mot(s) décomposable(s) sur 4.")};
        QCOMPARE(f.statuts, attendus);
        QVERIFY(f.controle<QProgressBar>("barre_progression")->isHidden());
        QCOMPARE(f.mots_charges.size(), std::size_t{4});
        // "sel" is the word that drops out: S leaves "el" and Se leaves "l", neither of which is a
        // symbol. The other three keep the order of the file, so "café" moves from index 2 in the
        // words to index 1 in the results.
        QCOMPARE(f.resultats.size(), std::size_t{3});
        QCOMPARE(f.resultats[1].mot, std::string("café"));
        // The shipped file was copied once into the user's folder.
        QCOMPARE(lire(dico_utilisateur("fr")), std::string("fer\nsel\ncafé\nbonbon\n"));
    }

    // An empty file is a successful load, not an error: the analysis still runs to its end and
    // reports 0 out of 0, which is also what lets fenetre_chargee() finish.
    void dictionnaire_vide() {
        auto f = fenetre_chargee("");
        QCOMPARE(f->statut(), u8("0 mot(s) décomposable(s) sur 0."));
        QVERIFY(f->resultats.empty());
    }

    // QProgressBar emits valueChanged only when the value differs, and a bar going through 0 to
    // 100 takes 101 values at most. With 100000 words, a signal per word would break the upper
    // bound, while the lower bound shows that the bar really advances.
    void progression_redessinee_au_plus_101_fois() {
        std::string gros;
        for (int i = 0; i < 100000; ++i)
            gros += "mot" + std::to_string(i) + "\n";
        ecrire(dico_livre("fr"), gros);
        Fenetre f(dialogues);
        int changements = 0;
        connect(f.controle<QProgressBar>("barre_progression"), &QProgressBar::valueChanged, this,
                [&](int) { ++changements; });
        QTRY_VERIFY(f.statut().contains(u8("sur 100000")));
        QVERIFY(changements > 50);
        QVERIFY(changements <= 101);
    }

    void changements_rapides_finissent_sur_le_dernier_choix() {
        ecrire(dico_livre("fr"), "fer\n");
        AnalyseRetenue retenue;
        Fenetre f(dialogues);
        // Replaced after construction but before the event loop runs, so the very first analysis
        // already uses it. Any processing of events between the two lines could let the real
        // analysis start.
        f._analyseur = retenue.analyseur();
        QTRY_COMPARE(retenue.demarres(), 1); // run1: fr, normalise
        // Each run is numbered when its worker reaches the analysis: wait for one to start
        // before starting the next, so that the numbers follow the clicks.
        f.controle<QRadioButton>("radio_strict")->click(); // run2: strict
        QTRY_COMPARE(retenue.demarres(), 2);
        f.controle<QRadioButton>("radio_normalise")->click(); // run3: normalise again
        QTRY_COMPARE(retenue.demarres(), 3);

        retenue.liberer(2); // the strict run comes back: its mode is no longer current
        // Nothing signals that a result was ignored, so the test leaves the event loop time to
        // deliver it and then checks that nothing changed.
        QTest::qWait(150);
        QVERIFY(f.resultats.empty());
        retenue.liberer(1); // same language and mode as now: applied
        QTRY_VERIFY(!f.resultats.empty());
        QCOMPARE(f.resultats[0].mot, std::string("run1"));
        retenue.liberer(3); // applied too, and it is the last one picked up
        QTRY_COMPARE(f.resultats[0].mot, std::string("run3"));
        // The two numbers have different sources: the first counts the results of the run (one
        // word, "run3"), the second the words loaded from the file (one word, "fer").
        QCOMPARE(f.statut(), u8("1 mot(s) décomposable(s) sur 1."));
        QVERIFY(f.controle<QProgressBar>("barre_progression")->isHidden());
    }

    void changement_de_langue_abandonne_l_ancienne_analyse() {
        ecrire(dico_livre("fr"), "fer\n");
        ecrire(dico_livre("en"), "iron\ncobalt\n");
        AnalyseRetenue retenue;
        Fenetre f(dialogues);
        f._analyseur = retenue.analyseur();
        QTRY_COMPARE(retenue.demarres(), 1);
        f._changer_langue(1); // English
        QTRY_COMPARE(retenue.demarres(), 2);
        QCOMPARE(f.langue, std::string("en"));
        // The words are already the English ones while run 2 is still held back, so loading does
        // not wait for the analysis. Its single result over these two words gives the "1 word(s)
        // decomposable out of 2." expected below.
        QCOMPARE(f.mots_charges.size(), std::size_t{2});
        retenue.liberer(2);
        QTRY_VERIFY(!f.resultats.empty());
        QCOMPARE(f.resultats[0].mot, std::string("run2"));
        QTRY_COMPARE(f.statut(), u8("1 word(s) decomposable out of 2."));
        retenue.liberer(1); // the French run comes back late: dropped
        QTest::qWait(150);
        QCOMPARE(f.resultats[0].mot, std::string("run2"));
    }

    void fermer_pendant_une_analyse() {
        ecrire(dico_livre("fr"), "fer\n");
        AnalyseRetenue retenue;
        auto f = std::make_unique<Fenetre>(dialogues);
        f->_analyseur = retenue.analyseur();
        QTRY_COMPARE(retenue.demarres(), 1);
        // A free function rather than a member of the window, so the count can still be read
        // below, once the window is destroyed. Its return to 0 shows that the abandoned worker
        // ended on its own.
        QCOMPARE(zorvane::gui::analyses_en_cours(), 1);
        f.reset(); // the window goes while its worker still runs
        retenue.liberer(1);
        QTRY_COMPARE(zorvane::gui::analyses_en_cours(), 0);
        QTest::qWait(120); // a poll of the dead window would fire here
    }

    void dictionnaire_illisible_garde_les_mots_precedents() {
        auto f = fenetre_chargee("fer\nbore\n");
        const QString statut = f->statut();
        ecrire(dico_utilisateur("fr"), "fer\nb\xFFre\n");
        f->_changer_langue(0);
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].genre, u8("erreur"));
        QCOMPARE(dialogues->appels[0].titre, u8("ZORVANE - Analyseur de mots chimiques"));
        QVERIFY(dialogues->appels[0].message.contains(u8("fr.txt")));
        QVERIFY(dialogues->appels[0].message.contains(u8("ligne 2")));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma in the list would split the macro's arguments.
        QCOMPARE(f->mots_charges, (std::vector<std::string>{"fer", "bore"}));
        QCOMPARE(f->resultats.size(), std::size_t{2});
        // The status line says the load failed and what stays loaded.
        QCOMPARE(f->statut(), dialogues->appels[0].message + u' ' + statut);
        QVERIFY(f->controle<QProgressBar>("barre_progression")->isHidden());
    }

    void une_langue_qui_ne_charge_pas_rend_la_langue_des_mots_charges() {
        auto f = fenetre_chargee("fer\nbore\n");
        ecrire(dico_utilisateur("en"), "iron\n\xFF\xFE\n");
        auto* combo = f->controle<QComboBox>("combo_langue");
        combo->setCurrentIndex(1);
        // setCurrentIndex() alone does not emit activated, which Qt keeps for a choice by the
        // user. The test sends it by hand, after the index has moved, as a real choice would.
        emit combo->activated(1);

        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QVERIFY(dialogues->appels[0].message.contains(u8("en.txt")));
        QCOMPARE(f->langue, std::string("fr"));
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(f->windowTitle(), u8("ZORVANE - Analyseur de mots chimiques"));
        QCOMPARE(f->controle<QLabel>("label_tester")->text(), u8("Tester un nouveau mot :"));
        QCOMPARE(f->statut(),
                 dialogues->appels[0].message + u8(" 2 mot(s) décomposable(s) sur 2."));
        QCOMPARE(f->mots_charges, (std::vector<std::string>{"fer", "bore"}));

        // The word test speaks of the dictionary actually loaded.
        f->controle<QLineEdit>("champ_test")->setText(u8("fer"));
        f->tester_mot();
        QVERIFY(f->controle<QLabel>("label_resultat_test")
                    ->text()
                    .endsWith(u8("(Déjà présent dans le dictionnaire Français.)")));
    }

    // The counterpart of the two failed loads above: with no earlier words to fall back on, the
    // status is the message alone, without a count after it. The language stays French.
    void sans_aucun_mot_charge_le_statut_dit_l_echec() {
        ecrire(dico_livre("fr"), "fer\n\xFF\n");
        Fenetre f(dialogues);
        QTRY_COMPARE(dialogues->appels.size(), std::size_t{1});
        QVERIFY(f.mots_charges.empty());
        QCOMPARE(f.statut(), dialogues->appels[0].message);
        QVERIFY(f.statut() != u8("Prêt."));
        QCOMPARE(f.langue, std::string("fr"));
    }

    void analyse_qui_echoue_arrete_la_barre() {
        ecrire(dico_livre("fr"), "fer\n");
        Fenetre f(dialogues);
        f._analyseur = [](const std::vector<std::string>&, const std::string&,
                          const std::string&) -> solver::Resultats {
            // Thrown on the worker's side, yet its text has to come out in an error dialog of the
            // window, and the progress bar must not be left showing.
            throw std::runtime_error("disque plein");
        };
        QTRY_COMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].message, u8("disque plein"));
        QVERIFY(f.controle<QProgressBar>("barre_progression")->isHidden());
    }

    // --- The word test -----------------------------------------------------------------

    void test_d_un_mot_present_et_d_un_mot_absent() {
        auto f = fenetre_chargee("fer\nsel\n");
        auto* champ = f->controle<QLineEdit>("champ_test");
        auto* resultat = f->controle<QLabel>("label_resultat_test");
        auto* ajouter = f->controle<QPushButton>("bouton_ajouter_dico");
        auto* retirer = f->controle<QPushButton>("bouton_retirer_dico");

        // The surrounding spaces are dropped before the test, as the quoted « fer » in the result
        // shows. Return in the field must do the same as a call to tester_mot().
        champ->setText(u8("  fer "));
        QTest::keyClick(champ, Qt::Key_Return);
        QCOMPARE(resultat->text(),
                 u8("« fer » : 1 décomposition(s) trouvée(s) : F-Er (aperçu en couleur à "
                    "droite). (Déjà présent dans le dictionnaire Français.)"));
        QCOMPARE(resultat->palette().color(QPalette::WindowText), QColor("#1a7a2a"));
        QVERIFY(!ajouter->isEnabled());
        QVERIFY(retirer->isEnabled());

        champ->setText(u8("xyz"));
        f->tester_mot();
        QCOMPARE(resultat->text(), u8("Impossible : « xyz » ne peut pas être décomposé en "
                                      "symboles chimiques (mode Normalisé)."));
        QCOMPARE(resultat->palette().color(QPalette::WindowText), QColor("#a03030"));
        QVERIFY(ajouter->isEnabled());
        QVERIFY(!retirer->isEnabled());
        // The add button is enabled for any absent word but blinks only when the word also has a
        // decomposition: "xyz" has none, while "Fer" further down has one and does blink.
        QVERIFY(!f->_clignotement_ajouter_actif());

        champ->setText(u8("   "));
        f->tester_mot();
        QCOMPARE(resultat->text(), u8("Saisissez un mot à tester."));
        QCOMPARE(resultat->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!ajouter->isEnabled());
        QVERIFY(!retirer->isEnabled());
    }

    void test_montre_six_decompositions_au_plus() {
        auto f = fenetre_chargee("fer\n");
        f->controle<QLineEdit>("champ_test")->setText(u8("scolioses"));
        f->tester_mot();
        const QString texte = f->controle<QLabel>("label_resultat_test")->text();
        QVERIFY(texte.startsWith(u8("« scolioses » : 9 décomposition(s) trouvée(s) : ")));
        QVERIFY(texte.contains(u8("; ... (aperçu")));
        // Six decompositions are joined by five separators, and a sixth comes before the "..."
        // that stands for the remaining three of the nine.
        QCOMPARE(texte.count(u8("; ")), 6);
    }

    // "café" gives Ca-Fe only if é is read as e. Finding it with the strict button chosen shows
    // that the word test does not follow the selected mode.
    void test_toujours_en_mode_normalise() {
        auto f = fenetre_chargee("fer\n");
        f->controle<QRadioButton>("radio_strict")->click();
        QTRY_VERIFY(f->statut().contains(u8("sur")));
        f->controle<QLineEdit>("champ_test")->setText(u8("café"));
        f->tester_mot();
        QVERIFY(f->controle<QLabel>("label_resultat_test")->text().contains(u8("Ca-Fe")));
    }

    // "Fer" differs from the loaded "fer" by its capital, so it counts as absent. It is then
    // stored exactly as typed, at the end of the file, the word list and the results, without a
    // new analysis.
    void ajout_tel_que_saisi_et_clignotement() {
        auto f = fenetre_chargee("fer\n");
        auto* ajouter = f->controle<QPushButton>("bouton_ajouter_dico");
        f->controle<QLineEdit>("champ_test")->setText(u8("Fer"));
        f->tester_mot();
        QVERIFY(ajouter->isEnabled());
        QVERIFY(f->_clignotement_ajouter_actif());
        QCOMPARE(ajouter->palette().color(QPalette::Button), QColor("#FFD35C"));
        // The colour alternates on a timer, so each phase is waited for: highlighted, normal, then
        // highlighted again, which proves a repeating blink rather than a single flash.
        QTRY_COMPARE(ajouter->palette().color(QPalette::Button),
                     f->_couleur_normale_bouton_ajouter());
        // Between two blinks the enabled button does not look disabled: the button was
        // disabled when its blinking was set up.
        QVERIFY(ajouter->palette().color(QPalette::Active, QPalette::ButtonText) !=
                ajouter->palette().color(QPalette::Disabled, QPalette::ButtonText));
        QTRY_COMPARE(ajouter->palette().color(QPalette::Button), QColor("#FFD35C"));

        ajouter->click();
        QCOMPARE(lire(dico_utilisateur("fr")), std::string("fer\nFer\n"));
        QCOMPARE(f->mots_charges.back(), std::string("Fer"));
        QCOMPARE(f->resultats.back().mot, std::string("Fer"));
        QCOMPARE(f->statut(),
                 u8("« Fer » a été ajouté au dictionnaire Français (de façon permanente)."));
        QVERIFY(!ajouter->isEnabled());
        QVERIFY(!f->_clignotement_ajouter_actif());
        QCOMPARE(ajouter->palette().color(QPalette::Button), f->_couleur_normale_bouton_ajouter());

        f->tester_mot(); // now present
        QVERIFY(f->controle<QLabel>("label_resultat_test")
                    ->text()
                    .endsWith(u8("(Déjà présent dans le dictionnaire Français.)")));
        QVERIFY(!ajouter->isEnabled());
        QVERIFY(f->controle<QPushButton>("bouton_retirer_dico")->isEnabled());
    }

    void ajout_refuse_quand_le_fichier_le_contient_deja() {
        auto f = fenetre_chargee("fer\n");
        f->controle<QLineEdit>("champ_test")->setText(u8("bore"));
        f->tester_mot();
        // Changes the file without telling the window, whose own list still lacks "bore"; that is
        // why the button is still enabled. The click has to consult the file and refuse, leaving
        // the list in memory alone.
        zorvane::dictionary::ajouter_mot("fr", "bore"); // added meanwhile from elsewhere
        f->controle<QPushButton>("bouton_ajouter_dico")->click();
        QCOMPARE(f->statut(), u8("« bore » est déjà présent dans le dictionnaire Français."));
        QCOMPARE(f->mots_charges, std::vector<std::string>{"fer"});
    }

    void ajout_impossible_a_ecrire_ne_change_rien() {
        auto f = fenetre_chargee("fer\n");
        f->controle<QLineEdit>("champ_test")->setText(u8("bore"));
        f->tester_mot();
        const QString statut = f->statut();
        // The dictionary file turns into a folder: it can be neither read nor appended to.
        fs::remove(dico_utilisateur("fr"));
        fs::create_directory(dico_utilisateur("fr"));
        f->controle<QPushButton>("bouton_ajouter_dico")->click();
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].genre, u8("erreur"));
        QCOMPARE(f->mots_charges, std::vector<std::string>{"fer"});
        QCOMPARE(f->resultats.size(), std::size_t{1});
        QCOMPARE(f->statut(), statut);
    }

    void retrait_de_toutes_les_copies_puis_nouveau_test() {
        // The word appears on both sides of "bore", so removing just the first or the last copy
        // would leave a "fer" in the file or in memory.
        auto f = fenetre_chargee("fer\nbore\nfer\n");
        f->controle<QLineEdit>("champ_test")->setText(u8("fer"));
        f->tester_mot();
        f->controle<QPushButton>("bouton_retirer_dico")->click();
        QCOMPARE(dialogues->appels.back().genre, u8("question"));
        QCOMPARE(dialogues->appels.back().message,
                 u8("Retirer « fer » du dictionnaire Français ? Cette action est permanente."));
        QCOMPARE(lire(dico_utilisateur("fr")), std::string("bore\n"));
        QCOMPARE(f->mots_charges, std::vector<std::string>{"bore"});
        QCOMPARE(f->resultats.size(), std::size_t{1});
        QCOMPARE(f->statut(),
                 u8("« fer » a été retiré du dictionnaire Français (de façon permanente)."));
        // The re-test shows it absent: add enabled (and blinking), remove disabled.
        QVERIFY(f->controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        QVERIFY(!f->controle<QPushButton>("bouton_retirer_dico")->isEnabled());
        QVERIFY(f->_clignotement_ajouter_actif());
    }

    void le_bouton_qui_se_desactive_rend_le_focus_au_champ_de_test() {
        auto f = fenetre_chargee("fer\n");
        f->show();
        QApplication::setActiveWindow(f.get());
        // Qt reports a focus widget only while one of the application's windows is active, so
        // without this wait the focus checks below would compare against null.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto* champ = f->controle<QLineEdit>("champ_test");
        auto* ajouter = f->controle<QPushButton>("bouton_ajouter_dico");
        auto* retirer = f->controle<QPushButton>("bouton_retirer_dico");

        champ->setText(u8("bore"));
        QTest::keyClick(champ, Qt::Key_Return);
        ajouter->setFocus();
        // Space presses the focused button, the keyboard way. The button disables itself as a
        // result, and the focus must then go to the entry instead of wherever Qt would move it.
        QTest::keyClick(ajouter, Qt::Key_Space);
        QCOMPARE(f->mots_charges, (std::vector<std::string>{"fer", "bore"}));
        QVERIFY(!ajouter->isEnabled());
        QCOMPARE(QApplication::focusWidget(), champ);

        QTest::keyClick(champ, Qt::Key_Return);
        retirer->setFocus();
        QTest::keyClick(retirer, Qt::Key_Space);
        QCOMPARE(f->mots_charges, std::vector<std::string>{"fer"});
        QVERIFY(!retirer->isEnabled());
        QCOMPARE(QApplication::focusWidget(), champ);
    }

    void un_test_ne_deplace_ni_la_liste_ni_les_cases() {
        auto f = fenetre_chargee("fer\ncarbone\n");
        f->showNormal();
        f->resize(1024, 700);
        QTRY_COMPARE(f->size(), QSize(1024, 700));
        QTest::qWait(200); // past the divider's placement
        // Measured in the window's coordinates, so a shift of any parent layout shows up too, not
        // only a move within the direct parent.
        const auto place = [&](const char* nom) {
            auto* widget = f->controle<QWidget>(nom);
            return QRect(widget->mapTo(f.get(), QPoint(0, 0)), widget->size());
        };
        const QRect cases = place("canevas_defilement_decomposition");
        const QRect liste = place("arbre");
        const QRect statut = place("cadre_statut");

        auto* champ = f->controle<QLineEdit>("champ_test");
        // A short result, one of six decompositions and more, and a long pasted word.
        for (const char* mot : {"fer", "cocococo", "xyz", "cocococococococococo"}) {
            champ->setText(u8(mot));
            f->tester_mot();
            QCoreApplication::processEvents();
            QCOMPARE(place("canevas_defilement_decomposition"), cases);
            QCOMPARE(place("arbre"), liste);
        }
        // 4000 characters, with 2000 symbols in the result. Only the first 100 characters of the
        // label are compared with the tooltip, because the shortened text no longer matches the
        // full one at its end.
        champ->setText(QStringLiteral("fe").repeated(2000));
        f->tester_mot();
        QCoreApplication::processEvents();
        QCOMPARE(place("canevas_defilement_decomposition"), cases);
        // The result is cut, whole in its tooltip.
        auto* resultat = f->controle<QLabel>("label_resultat_test");
        QVERIFY(resultat->toolTip().startsWith(resultat->text().left(100)));

        // Showing the progress bar leaves the status bar as high as it was.
        f->_afficher_progression(true, true);
        QCOMPARE(place("cadre_statut"), statut);
        QCOMPARE(place("canevas_defilement_decomposition"), cases);
        f->_afficher_progression(false);
        QCOMPARE(place("cadre_statut"), statut);
    }

    void repondre_non_ne_change_rien() {
        auto f = fenetre_chargee("fer\n");
        // Must be set before the click, since the window asks during it. The other removal tests
        // leave the fake's answer as it is, and there the removal goes ahead.
        dialogues->reponse_question = false;
        f->controle<QLineEdit>("champ_test")->setText(u8("fer"));
        f->tester_mot();
        f->controle<QPushButton>("bouton_retirer_dico")->click();
        QCOMPARE(lire(dico_utilisateur("fr")), std::string("fer\n"));
        QCOMPARE(f->mots_charges, std::vector<std::string>{"fer"});
        QVERIFY(f->controle<QPushButton>("bouton_retirer_dico")->isEnabled());
    }

    void changement_de_mode_reinitialise_le_test() {
        auto f = fenetre_chargee("fer\n");
        f->controle<QLineEdit>("champ_test")->setText(u8("fer"));
        f->tester_mot();
        f->controle<QRadioButton>("radio_strict")->click();
        // The reset takes place inside the click, so these checks need no wait for the new
        // analysis.
        QVERIFY(!f->_dernier_mot_teste);
        QVERIFY(f->controle<QLabel>("label_resultat_test")->text().isEmpty());
        QVERIFY(!f->controle<QPushButton>("bouton_retirer_dico")->isEnabled());
        QCOMPARE(f->controle<QLineEdit>("champ_test")->text(), u8("fer")); // entry kept
    }
};

// Creates the QApplication that widgets need and runs the slots. The .moc file is included after
// it because a class with Q_OBJECT defined in a .cpp needs its generated code in that same file.
QTEST_MAIN(TestAnalyse)
#include "test_analyse.moc"
