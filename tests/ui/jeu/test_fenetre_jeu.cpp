// The tiles game window and its players: opening, the hand, the built word, the results,
// the scores and the countdown.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace zorvane::gui;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

using zorvane::tests::ecrire;

namespace {

/// The main window with a scripted setup dialog.
class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;

    // Answers for the setup dialog, used from the front, one per request. An empty list acts like
    // a dialog closed without a result, so a test that wants a game must add its answer before
    // opening one.
    std::vector<std::optional<ConfigurationPartie>> reponses;
    // Counts every request, answered or not, which separates "never asked" from "asked, then
    // closed".
    int demandes = 0;
    // Takes the place of the real prompt, so no modal dialog waits for a user during the tests.
    std::optional<ConfigurationPartie> _demander_configuration_multijoueur() override {
        ++demandes;
        if (reponses.empty())
            return std::nullopt;
        // A copy, not a reference: the erase on the next line destroys the front element.
        auto r = reponses.front();
        reponses.erase(reponses.begin());
        return r;
    }
    QString statut() { return findChild<QLabel*>(QStringLiteral("barre_statut"))->text(); }
    // Looks at visible windows only, because a closed one can remain a child of the application
    // until its deletion is processed.
    std::vector<FenetreJeu*> jeux() {
        std::vector<FenetreJeu*> ouvertes;
        for (FenetreJeu* f : findChildren<FenetreJeu*>())
            if (f->isVisible())
                ouvertes.push_back(f);
        return ouvertes;
    }
};

// The defaults describe one player with rounds of 180 seconds, the same values the setup dialog
// gives when nothing is typed.
ConfigurationPartie configuration(QStringList noms = {QStringLiteral("Joueur 1")},
                                  int secondes = 180) {
    return {std::move(noms), secondes};
}

// The label must exist under that object name, since the pointer is used without a check.
QString texte(QWidget* fenetre, const char* nom) {
    return fenetre->findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

} // namespace

class TestFenetreJeu : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    // Shared with the application built in charger(). It is replaced by the next init() rather
    // than reset in cleanup().
    std::shared_ptr<DialoguesFactices> dialogues;
    // Declared last, so it is also destroyed first, before the environment whose folder it reads.
    std::unique_ptr<Application> application;

    /// The main window over a fixture dictionary, analysed.
    void charger(const std::string& mots) {
        // The file has to be in place before the application is built, because nothing here asks
        // it to load the dictionary afterwards.
        ecrire(zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "fr.txt", mots);
        application = std::make_unique<Application>(dialogues);
        // Loading ends some time after construction, so this runs the event loop until the status
        // bar shows the expected word. An empty dictionary gets there too.
        QTRY_VERIFY(application->statut().contains(QStringLiteral("sur")));
    }

    // Queues the answer, then opens the game through the same entry point as the user. Gives null
    // unless exactly one game window is visible, so tests that check the pointer also check that
    // no second window appeared.
    FenetreJeu* ouvrir(ConfigurationPartie c = configuration()) {
        application->reponses.push_back(std::move(c));
        application->ouvrir_mode_jeu();
        const auto jeux = application->jeux();
        return jeux.size() == 1 ? jeux.front() : nullptr;
    }

    // Types a hand and waits for the delayed recalculation, so callers can read the tiles and
    // labels straight away.
    void main_tapee(FenetreJeu* f, const QString& saisie) {
        auto* champ = f->findChild<QLineEdit*>(QStringLiteral("champ_tuiles"));
        // The new text replaces the previous hand instead of being added to it.
        champ->selectAll();
        QTest::keyClicks(champ, saisie);
        // Without this check, a timer that never started would make the wait below succeed at
        // once, with the old hand still shown.
        QVERIFY(f->minuterie_recalcul().isActive());
        QTRY_VERIFY(!f->minuterie_recalcul().isActive());
    }

    // Positions count from 0 as in selection(), while the object names count from 1: position 0 is
    // "tuile_main_1".
    void cliquer_tuile(FenetreJeu* f, int position) {
        auto* tuile = f->findChild<QWidget*>(QStringLiteral("tuile_main_%1").arg(position + 1));
        QVERIFY(tuile);
        QTest::mouseClick(tuile, Qt::LeftButton);
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :")));
    }
    // The application goes first because it was built over the folder that the environment owns.
    void cleanup() {
        application.reset();
        env.reset();
    }

    // With no words loaded, the request stops before the setup dialog: a status message appears
    // and the request count stays at 0.
    void sans_dictionnaire_ni_dialogue_ni_fenetre() {
        charger("");
        application->ouvrir_mode_jeu();
        QCOMPARE(application->statut(),
                 QStringLiteral("Chargez d'abord un dictionnaire pour pouvoir le parcourir."));
        QCOMPARE(application->demandes, 0);
        QVERIFY(application->jeux().empty());
    }

    // No answer is queued, so the dialog is asked for once and gives nothing.
    void dialogue_ferme_aucune_fenetre() {
        charger("co\n");
        application->ouvrir_mode_jeu();
        QCOMPARE(application->demandes, 1);
        QVERIFY(application->jeux().empty());
    }

    void ouverture() {
        charger("oc\nco\nfer\n");
        FenetreJeu* f = ouvrir();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Zorvane Tiles — Mode jeu : tuiles chimiques"));
        QCOMPARE(
            texte(f, "label_compteur"),
            QStringLiteral("Entrez des numéros de tuiles, ou cliquez sur « Nouvelle série »."));
        QCOMPARE(texte(f, "label_score"),
                 QStringLiteral("Cliquez sur des tuiles ci-dessus pour former un mot."));
        // The suggestion and the undo button exist from the start but stay hidden: there is no
        // unknown word yet, and undo belongs to the multiple mode.
        QVERIFY(!f->findChild<QLabel*>(QStringLiteral("label_suggestion"))->isVisible());
        QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("bouton_annuler_tuile"))->isVisible());
        QVERIFY(f->symboles().empty());
        // The first second is already counted at opening: 180 - 1 = 179 seconds, shown as 02:59.
        QCOMPARE(texte(f, "label_minuterie"), QStringLiteral("⏱ Prochaine série dans 02:59"));
    }

    // Tiles are typed as atomic numbers: 6 is carbon and 8 is oxygen.
    void main_tapee_et_mot_valide() {
        charger("oc\nco\nfer\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6, 8"));
        QCOMPARE(f->symboles(), (std::vector<std::string>{"C", "O"}));
        // Both "oc" and "co" can be built from C and O, while "fer" cannot, hence two words.
        QCOMPARE(texte(f, "label_compteur"),
                 QStringLiteral("2 mot(s) possible(s) avec ces tuiles."));
        cliquer_tuile(f, 0);
        cliquer_tuile(f, 1);
        // The word joins the symbols in click order and in lower case: C then O gives "co", where
        // the reverse would give "oc".
        QCOMPARE(f->_candidat(), std::string("co"));
        QVERIFY(texte(f, "label_score").startsWith(QStringLiteral("« co » -- mot valide ! ")));
        QVERIFY(f->findChild<QLabel*>(QStringLiteral("label_score"))
                    ->styleSheet()
                    .contains(QStringLiteral("#c8f0c8")));
    }

    // One bad piece does not spoil the entry. "foo" is not a number and 200 is above 118, so both
    // are listed in the order typed, while 6 and 8 still form the hand.
    void pieces_rejetees() {
        charger("co\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6 8 foo 200"));
        QCOMPARE(f->symboles(), (std::vector<std::string>{"C", "O"}));
        QCOMPARE(texte(f, "label_erreur_saisie"),
                 QStringLiteral("Ignoré (pas un numéro atomique valide, 1-118) : foo, 200"));
    }

    // In single mode a tile serves once and a second click removes it. In multiple mode each click
    // adds the tile again, so removal needs the undo button.
    void usage_unique_et_multiple() {
        charger("co\nfer\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6 8 27"));
        for (int i : {0, 1, 2})
            cliquer_tuile(f, i);
        // A chosen tile clicked again leaves the word, even from the middle.
        cliquer_tuile(f, 1);
        // The selection holds hand positions, not symbols. Removing position 1 from {0, 1, 2}
        // leaves C and Co (27 is cobalt), which reads "cco".
        QCOMPARE(f->selection(), (std::vector<std::size_t>{0, 2}));
        QCOMPARE(f->_candidat(), std::string("cco"));
        QVERIFY(texte(f, "label_score").contains(QStringLiteral("non reconnu")));

        // Switching the mode empties the word; in multiple mode clicks add, undo takes back.
        f->findChild<QRadioButton*>(QStringLiteral("usage_multiple"))->click();
        QVERIFY(f->selection().empty());
        auto* annuler = f->findChild<QPushButton*>(QStringLiteral("bouton_annuler_tuile"));
        QVERIFY(annuler->isVisible());
        // The same carbon tile is used three times, which single mode would turn into add, remove,
        // add.
        for (int i = 0; i < 3; ++i)
            cliquer_tuile(f, 0);
        QCOMPARE(f->_candidat(), std::string("ccc"));
        QTest::mouseClick(annuler, Qt::LeftButton);
        QCOMPARE(f->_candidat(), std::string("cc"));
        // Going back to single mode empties the word as well, since "cc" uses one tile twice and
        // could not stand there.
        f->findChild<QRadioButton*>(QStringLiteral("usage_unique"))->click();
        QVERIFY(f->selection().empty());
        QVERIFY(!annuler->isVisible());
    }

    // Digit keys name tiles from 1, so key 3 chooses position 2. Backspace takes back the latest
    // choice, and a digit beyond the hand is ignored.
    void clavier_sur_les_tuiles() {
        charger("co\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6 8 27"));
        auto* cadre = f->findChild<QWidget*>(QStringLiteral("cadre_tuiles_main"));
        cadre->setFocus();
        QTest::keyClick(cadre, Qt::Key_3);
        QTest::keyClick(cadre, Qt::Key_1);
        // The order of the key presses is kept, not sorted by position, because it decides the
        // spelling.
        QCOMPARE(f->selection(), (std::vector<std::size_t>{2, 0}));
        QTest::keyClick(cadre, Qt::Key_Backspace);
        QCOMPARE(f->selection(), (std::vector<std::size_t>{2}));
        QTest::keyClick(cadre, Qt::Key_0); // tile 10 is not in a 3-tile hand
        QCOMPARE(f->selection(), (std::vector<std::size_t>{2}));
    }

    void tabulation_jusqu_aux_joueurs_et_espace() {
        charger("co\n");
        FenetreJeu* f = ouvrir(configuration({QStringLiteral("Ada"), QStringLiteral("Bo")}));
        main_tapee(f, QStringLiteral("6 8"));
        // Qt reports a focus widget only for the active window, so the window must be active
        // before the Tab steps can be followed.
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        auto* cadre = f->findChild<QWidget*>(QStringLiteral("cadre_tuiles_main"));
        cadre->setFocus();
        QTest::keyClick(cadre, Qt::Key_1);
        QTest::keyClick(cadre, Qt::Key_2);
        QCOMPARE(f->_candidat(), std::string("co"));
        // Tab goes on from the tiles until the second player's button has the focus.
        auto* bo = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_2"));
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 20 turns a
        // focus chain that misses the button into a failed check instead of an endless loop.
        for (int i = 0; i < 20 && QApplication::focusWidget() != bo; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bo);
        // Space presses the focused button, which gives the points of "co" to the second player
        // and empties the word.
        QTest::keyClick(bo, Qt::Key_Space);
        QVERIFY(f->scores()[1] > 0);
        QCOMPARE(f->scores()[0], 0);
        QVERIFY(f->selection().empty());
    }

    // The word sharing the longest beginning with the candidate wins: "cao" shares two letters
    // with "cab" but one with "cure". On a tie the word that follows in order is taken, so "cbn",
    // which falls between the two, gives "cure". With no shared first letter there is no
    // suggestion.
    void mot_le_plus_proche_data() {
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("candidat");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("egalite, le suivant") << QStringList{"cab", "cure"} << "cbn"
                                             << "cure";
        QTest::newRow("aucune premiere lettre") << QStringList{"cab", "cure"} << "xyz"
                                                << "";
        QTest::newRow("prefixe le plus long") << QStringList{"cab", "cure"} << "cao"
                                              << "cab";
        QTest::newRow("apres la fin") << QStringList{"cab", "cure"} << "cuz"
                                      << "cure";
        QTest::newRow("liste vide") << QStringList{} << "co"
                                    << "";
        QTest::newRow("candidat vide") << QStringList{"co"} << ""
                                       << "";
    }
    void mot_le_plus_proche() {
        QFETCH(QStringList, mots);
        QFETCH(QString, candidat);
        QFETCH(QString, attendu);
        // The lists in the table are already in ascending order and are passed on as they stand.
        std::vector<std::string> tries;
        for (const QString& m : mots)
            tries.push_back(m.toStdString());
        const auto proche = _mot_le_plus_proche(tries, candidat.toStdString());
        // No result and an empty string become the same here, so an empty expected value means
        // that nothing is suggested.
        QCOMPARE(QString::fromStdString(proche.value_or("")), attendu);
    }

    // Tiles 6, 5 and 7 spell C, B, N. This is the tie from the table above, now followed through
    // to the label the player sees.
    void suggestion_affichee_pour_un_mot_inconnu() {
        charger("cab\ncure\nfer\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6 5 7"));
        for (int i : {0, 1, 2})
            cliquer_tuile(f, i);
        auto* suggestion = f->findChild<QLabel*>(QStringLiteral("label_suggestion"));
        QVERIFY(suggestion->isVisible());
        QCOMPARE(suggestion->text(), QStringLiteral("💡 Vouliez-vous dire « cure » ?"));
    }

    // "oc" and "co" use the same two tiles and earn the same points, so only the tie rule
    // separates them: the order of the dictionary file holds, not the alphabet.
    void resultats_tries_par_points_dans_l_ordre_du_dictionnaire() {
        charger("oc\nco\nfer\n");
        FenetreJeu* f = ouvrir();
        main_tapee(f, QStringLiteral("6 8"));
        f->findChild<QPushButton*>(QStringLiteral("bouton_voir_mots"))->click();
        auto* arbre = f->findChild<QTreeView*>(QStringLiteral("arbre_resultats"));
        QVERIFY(arbre->isVisible());
        const auto* modele = arbre->model();
        QCOMPARE(modele->rowCount(), 2);
        QCOMPARE(modele->index(0, 0).data().toString(), QStringLiteral("oc"));
        QCOMPARE(modele->index(0, 1).data().toString(), QStringLiteral("O-C"));
        QCOMPARE(modele->index(1, 0).data().toString(), QStringLiteral("co"));
        // Confirms that the points really are equal; otherwise the row order would prove nothing
        // about ties.
        QCOMPARE(modele->index(0, 2).data(), modele->index(1, 2).data());
        QCOMPARE(modele->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Tuiles utilisées"));
        QVERIFY(texte(f, "label_meilleur_mot")
                    .startsWith(QStringLiteral("Meilleur mot trouvé : « oc » (")));

        // Hint mode hides each word behind "?" and gives its number of tiles instead. The best
        // word label is emptied too, as it would give an answer away.
        f->findChild<QPushButton*>(QStringLiteral("bouton_indice"))->click();
        // The model pointer fetched before the click is read again, so the switch must change that
        // model in place rather than install another one.
        QCOMPARE(modele->index(0, 0).data().toString(), QStringLiteral("?"));
        QCOMPARE(modele->index(0, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(modele->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nb de tuiles"));
        QVERIFY(texte(f, "label_meilleur_mot").isEmpty());

        // A recalculation hides the list again.
        main_tapee(f, QStringLiteral("26"));
        QVERIFY(!arbre->isVisible());
    }

    // Asking for the words before any hand exists still opens the list, with no rows and no best
    // word.
    void voir_les_mots_sans_main() {
        charger("co\n");
        FenetreJeu* f = ouvrir();
        f->findChild<QPushButton*>(QStringLiteral("bouton_voir_mots"))->click();
        auto* arbre = f->findChild<QTreeView*>(QStringLiteral("arbre_resultats"));
        QVERIFY(arbre->isVisible());
        QCOMPARE(arbre->model()->rowCount(), 0);
        QVERIFY(texte(f, "label_meilleur_mot").isEmpty());
    }

    // Both players are called "Ada" on purpose: points must follow the clicked row, which a lookup
    // by name could not tell apart.
    void attribuer_les_points() {
        charger("oc\nco\nfer\n");
        FenetreJeu* f = ouvrir(configuration({QStringLiteral("Ada"), QStringLiteral("Ada")}));
        auto* premier = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_1"));
        auto* second = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_2"));
        QCOMPARE(second->text(), QStringLiteral("Ada\n0"));
        main_tapee(f, QStringLiteral("6 8 5"));
        // Nothing chosen, then a word the dictionary lacks: nothing changes.
        second->click();
        // C then B spells "cb", which the dictionary lacks. The refused word stays selected, so
        // the player can still correct it.
        cliquer_tuile(f, 0);
        cliquer_tuile(f, 2);
        second->click();
        QCOMPARE(f->scores(), (std::vector<int>{0, 0}));
        QCOMPARE(f->selection().size(), std::size_t{2});
        // A valid word goes to the clicked row only, even under a shared name.
        f->_effacer_mot();
        cliquer_tuile(f, 0);
        cliquer_tuile(f, 1);
        // Read before the click, because awarding the points empties the word and puts the opening
        // prompt back in this label.
        const QString score = texte(f, "label_score");
        second->click();
        QVERIFY(f->scores()[1] > 0);
        QCOMPARE(f->scores()[0], 0);
        QCOMPARE(second->text(), QStringLiteral("Ada\n%1").arg(f->scores()[1]));
        // Ties the points announced in the label to the points actually added to the score.
        QVERIFY(score.contains(QStringLiteral("%1 pts").arg(f->scores()[1])));
        QVERIFY(f->selection().empty());
        QCOMPARE(texte(f, "label_score"),
                 QStringLiteral("Cliquez sur des tuiles ci-dessus pour former un mot."));
        QCOMPARE(premier->text(), QStringLiteral("Ada\n0"));

        // Same players: every score back to 0 and a new hand at once.
        f->findChild<QMenu*>(QStringLiteral("menu_nouvelle_partie"))
            ->findChild<QAction*>(QStringLiteral("option_memes_joueurs"))
            ->trigger();
        QCOMPARE(f->scores(), (std::vector<int>{0, 0}));
        QCOMPARE(second->text(), QStringLiteral("Ada\n0"));
        // The new hand is drawn without waiting for the countdown and holds ten tiles, in place of
        // the three typed earlier.
        QCOMPARE(f->symboles().size(), std::size_t{10});
        // The countdown restarts from the full duration and keeps running.
        QCOMPARE(f->temps_restant(), 180);
        QVERIFY(f->minuterie().isActive());
    }

    // Ticks are called directly, so the test does not last a minute. The event loop does not run
    // in between, so the real timer cannot slip in a tick of its own.
    void minuterie_d_une_minute() {
        charger("co\n");
        FenetreJeu* f = ouvrir(configuration({QStringLiteral("Joueur 1")}, 60));
        QCOMPARE(texte(f, "label_minuterie"), QStringLiteral("⏱ Prochaine série dans 00:59"));
        QVERIFY(f->symboles().empty());
        // Opening shows 59, and 58 ticks bring it to 1. Up to that point no hand has been drawn.
        for (int i = 0; i < 58; ++i)
            f->_tic_minuterie();
        QCOMPARE(texte(f, "label_minuterie"), QStringLiteral("⏱ Prochaine série dans 00:01"));
        QVERIFY(f->symboles().empty());
        // The tick that would reach zero draws ten tiles and shows the full 01:00 again, so 00:00
        // is not displayed.
        f->_tic_minuterie();
        QCOMPARE(texte(f, "label_minuterie"), QStringLiteral("⏱ Prochaine série dans 01:00"));
        QCOMPARE(f->symboles().size(), std::size_t{10});
        QVERIFY(f->minuterie().isActive());
    }

    // QPointer becomes null when the window is destroyed, which lets the test see the deletion
    // without touching a dead object.
    void nouveaux_joueurs_puis_dialogue_ferme() {
        charger("co\n");
        QPointer<FenetreJeu> f = ouvrir();
        f->findChild<QMenu*>(QStringLiteral("menu_nouvelle_partie"))
            ->findChild<QAction*>(QStringLiteral("option_nouveaux_joueurs"))
            ->trigger();
        // The window goes away through the event loop, not inside the menu action, so the check
        // has to wait for it.
        QTRY_VERIFY(f.isNull());
        // One request came from opening the game and one from the menu. The second finds no answer
        // queued, so no window replaces the old one.
        QTRY_COMPARE(application->demandes, 2);
        QVERIFY(application->jeux().empty());
    }

    void nouveaux_joueurs_rouvre_une_partie() {
        charger("co\n");
        QPointer<FenetreJeu> f = ouvrir();
        // The answer is queued first, since the request for new players takes it once the event
        // loop runs.
        application->reponses.push_back(configuration({QStringLiteral("Bo")}));
        f->_nouveaux_joueurs();
        QTRY_VERIFY(f.isNull());
        // Exactly one visible game is expected: the old window is gone and the new one shows the
        // new player with a score of 0.
        QTRY_COMPARE(application->jeux().size(), std::size_t{1});
        QCOMPARE(application->jeux()
                     .front()
                     ->findChild<QPushButton*>(QStringLiteral("bouton_joueur_1"))
                     ->text(),
                 QStringLiteral("Bo\n0"));
    }

    void fermer_arrete_les_minuteries() {
        charger("co\n");
        QPointer<FenetreJeu> f = ouvrir();
        auto* champ = f->findChild<QLineEdit*>(QStringLiteral("champ_tuiles"));
        QTest::keyClicks(champ, QStringLiteral("6"));
        // Makes sure a recalculation is still pending, so the window is closed while one of its
        // timers is running.
        QVERIFY(f->minuterie_recalcul().isActive());
        QApplication::setActiveWindow(f);
        champ->setFocus();
        // Escape is sent from the input field, where the player would be typing, and still closes
        // the whole window.
        QTest::keyClick(champ, Qt::Key_Escape);
        QTRY_VERIFY(f.isNull());
    }
};

QTEST_MAIN(TestFenetreJeu)
#include "test_fenetre_jeu.moc"
