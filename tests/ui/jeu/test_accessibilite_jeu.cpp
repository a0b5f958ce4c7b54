// The tiles game and its set-up dialog as a keyboard user and a screen reader meet them:
// the dialog's Tab order, Return and Space; hand tiles that take the focus, carry their
// position, symbol, name, points and state, and can be chosen by typing their symbol; the
// built word's result announced; players told apart and long names cut.

#include "tests/ui/accessibilite_test.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/jeu/dialogue_configuration_partie.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace zorvane::gui;
using zorvane::tests::action_accessible;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EcouteAccessible;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::nom_lu;
using zorvane::tests::u8;

namespace {

/// The main window with a scripted setup dialog.
class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;

    // Returned unchanged by the override below, so it must be set before ouvrir_mode_jeu() is
    // called; ouvrir() does that.
    std::optional<ConfigurationPartie> reponse;
    // Takes the place of the step that asks for the players, so a test reaches the game window
    // without a dialog to fill in and dismiss. The real dialog is tested on its own, by the
    // configuration_ tests.
    std::optional<ConfigurationPartie> _demander_configuration_multijoueur() override {
        return reponse;
    }
    // Finds the label by object name on every call and reads it at once, so the label must exist
    // under that name.
    QString statut() { return findChild<QLabel*>(QStringLiteral("barre_statut"))->text(); }
};

// Keys are sent to whatever this returns, so a test follows the focus as a user would. The value
// is read anew at each call, and is null when no widget of the application has the focus.
QWidget* focus() {
    return QApplication::focusWidget();
}

} // namespace

// Qt Test runs init() and cleanup() around each private slot, and around each data row, so every
// case gets its own environment and main window. Most game tests follow one path: charger() writes
// the dictionary and builds the main window, ouvrir() opens the game, main_tapee() fills the hand,
// then keys or accessible actions are sent and the selection, focus and names are read. Tiles are
// numbered from 1 in object names and spoken names, but from 0 in selection().
class TestAccessibiliteJeu : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<Application> application;

    // Writes the word list, one word per line, then builds the main window. The file comes first
    // so that it is in place when the window looks for it, and the wait on the status text holds
    // the test until the window reports.
    void charger(const std::string& mots) {
        zorvane::tests::ecrire(
            zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "fr.txt", mots);
        application = std::make_unique<Application>(dialogues);
        QTRY_VERIFY(application->statut().contains(QStringLiteral("sur")));
    }

    // Returns null unless exactly one game window exists below the main window and it becomes
    // active. Callers check the pointer with QVERIFY, which cannot be used here because it returns
    // without a value. The wait matters: QApplication::focusWidget() only tells of the active
    // window.
    FenetreJeu* ouvrir(QStringList noms = {QStringLiteral("Joueur 1")}) {
        application->reponse = ConfigurationPartie{std::move(noms), 180};
        application->ouvrir_mode_jeu();
        const auto jeux = application->findChildren<FenetreJeu*>();
        if (jeux.size() != 1)
            return nullptr;
        FenetreJeu* f = jeux.front();
        QApplication::setActiveWindow(f);
        return QTest::qWaitForWindowActive(f) ? f : nullptr;
    }

    // The entry is a list of atomic numbers: "6 8 26" gives tiles C, O and Fe, in that order.
    // _recalculer() is called directly so that the tiles can be looked up as soon as this returns.
    static void main_tapee(FenetreJeu* f, const QString& saisie) {
        auto* champ = f->findChild<QLineEdit*>(QStringLiteral("champ_tuiles"));
        champ->setText(saisie);
        f->_recalculer();
    }
    // The number starts at 1, so tuile(f, 2) is the tile that selection() reports as 1. Gives null
    // when the hand has no such tile.
    static QWidget* tuile(FenetreJeu* f, int numero) {
        return f->findChild<QWidget*>(QStringLiteral("tuile_main_%1").arg(numero));
    }
    static QWidget* cadre(FenetreJeu* f) {
        return f->findChild<QWidget*>(QStringLiteral("cadre_tuiles_main"));
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        // A warning that starts with "formater :" fails the running test. Qt forgets this setting
        // when a test function ends, which is why it is set here and not once for the class.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :")));
    }
    void cleanup() {
        // The window goes before the environment whose folder it was started on.
        application.reset();
        env.reset();
    }

    // The set-up dialog.

    void configuration_tab_suit_l_ecran() {
        DialogueConfigurationPartie d("fr");
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* nombre = d.findChild<QSpinBox*>(QStringLiteral("spin_nb_joueurs"));
        nombre->setFocus();
        // The count starts at 1, so two steps up give the three name fields checked below.
        QTest::keyClick(focus(), Qt::Key_Up);
        QTest::keyClick(focus(), Qt::Key_Up);
        QCOMPARE(d.champs_noms().size(), std::size_t{3});
        QTRY_VERIFY(d.champs_noms()[2]->isVisible());
        // Top to bottom: the count, the three names, the duration, the start button.
        const QStringList attendus{"champ_joueur_1", "champ_joueur_2", "champ_joueur_3",
                                   "spin_duree_ronde", "bouton_commencer_partie"};
        for (const QString& nom : attendus) {
            QTest::keyClick(focus(), Qt::Key_Tab);
            QWidget* w = focus();
            // When the focused widget sits directly inside a spin box, the spin box is compared
            // instead, since it bears the expected object name.
            QWidget* porteur = qobject_cast<QSpinBox*>(w->parentWidget()) ? w->parentWidget() : w;
            QCOMPARE(porteur->objectName(), nom);
        }
        // Moving through the whole dialog with Tab must not have submitted it.
        QVERIFY(!d.resultat());
    }

    // Each row names the widget that has the focus when Return is pressed.
    void configuration_espace_tape_et_entree_commence_data() {
        QTest::addColumn<QString>("champ");
        QTest::newRow("nombre de joueurs") << "spin_nb_joueurs";
        QTest::newRow("nom") << "champ_joueur_1";
        QTest::newRow("durée") << "spin_duree_ronde";
        QTest::newRow("bouton") << "bouton_commencer_partie";
    }
    void configuration_espace_tape_et_entree_commence() {
        QFETCH(QString, champ);
        DialogueConfigurationPartie d("fr");
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Two Tabs from the count reach the first name, which takes a space as typed.
        d.findChild<QSpinBox*>(QStringLiteral("spin_nb_joueurs"))->setFocus();
        QTest::keyClick(focus(), Qt::Key_Up);
        QTRY_VERIFY(d.champs_noms()[1]->isVisible());
        QTest::keyClick(focus(), Qt::Key_Tab);
        auto* nom = d.findChild<QLineEdit*>(QStringLiteral("champ_joueur_1"));
        QCOMPARE(focus(), nom);
        // Selecting the prefilled name makes the typed text replace it rather than add to it.
        nom->selectAll();
        QTest::keyClicks(focus(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(nom->text(), QStringLiteral("Ada Lovelace"));
        QVERIFY(!d.resultat());

        // Return starts the game from any field: the start button is the default one.
        d.findChild<QWidget*>(champ)->setFocus();
        QTest::keyClick(focus(), Qt::Key_Return);
        QVERIFY(d.resultat().has_value());
        // The second name was never touched, so it keeps its prefilled value, "Joueur 2".
        QCOMPARE(d.resultat()->noms,
                 (QStringList{QStringLiteral("Ada Lovelace"), QStringLiteral("Joueur 2")}));
        QVERIFY(!d.isVisible());
    }

    // The game window.

    void tuiles_focalisables_nommees_et_activables() {
        charger("co\nfer\n");
        FenetreJeu* f = ouvrir();
        QVERIFY(f);
        main_tapee(f, QStringLiteral("6 8 26"));
        // From the hand entry, Tab reaches the hand as one stop: its first tile.
        f->findChild<QLineEdit*>(QStringLiteral("champ_tuiles"))->setFocus();
        // The limit of ten Tabs makes an unreachable hand end in the failed comparison below
        // instead of an endless loop.
        for (int i = 0; i < 10 && !qobject_cast<TuileMain*>(focus()); ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), tuile(f, 1));
        QAccessibleInterface* une = QAccessible::queryAccessibleInterface(tuile(f, 1));
        QCOMPARE(une->role(), QAccessible::Button);
        QVERIFY(une->state().focusable && une->state().focused && une->state().checkable);
        QVERIFY(!une->state().checked);
        // The points are matched as any number, so the test does not depend on the scoring.
        const QRegularExpression forme(u8("^Tuile 1 : C, Carbone, \\d+ pts$"));
        QVERIFY2(forme.match(nom_lu(tuile(f, 1))).hasMatch(), qPrintable(nom_lu(tuile(f, 1))));
        QVERIFY(nom_lu(tuile(f, 3)).startsWith(u8("Tuile 3 : Fe, Fer, ")));

        // Arrows move along the hand; Space chooses the tile under the focus.
        QTest::keyClick(focus(), Qt::Key_Right);
        QCOMPARE(focus(), tuile(f, 2));
        QTest::keyClick(focus(), Qt::Key_Space);
        // Tile 2 is reported as index 1.
        QCOMPARE(f->selection(), (std::vector<std::size_t>{1}));
        QVERIFY(nom_lu(tuile(f, 2)).endsWith(u8(" (choisie)")));
        QVERIFY(QAccessible::queryAccessibleInterface(tuile(f, 2))->state().checked);
        // The next Tab leaves the hand.
        QTest::keyClick(focus(), Qt::Key_Tab);
        QVERIFY(!qobject_cast<TuileMain*>(focus()));

        // The accessibility bus presses a tile as a click does.
        QVERIFY(action_accessible(tuile(f, 1), QAccessibleActionInterface::pressAction()));
        // The selection keeps the order of choice, not the order of the hand: O was chosen first
        // and C second, so the candidate is "oc" and not "co".
        QCOMPARE(f->selection(), (std::vector<std::size_t>{1, 0}));
        QCOMPARE(f->_candidat(), std::string("oc"));
        // A second press takes the tile out again and leaves the other one chosen.
        QVERIFY(action_accessible(tuile(f, 1), QAccessibleActionInterface::pressAction()));
        QCOMPARE(f->selection(), (std::vector<std::size_t>{1}));
    }

    void touches_1_a_5_annoncees() {
        charger("co\nfer\n");
        FenetreJeu* f = ouvrir();
        QVERIFY(f);
        main_tapee(f, QStringLiteral("6 8 26"));
        cadre(f)->setFocus();
        // The listener is created once the hand is filled and focused, so the count of two
        // announcements below covers the two digit keys alone.
        EcouteAccessible ecoute;
        QVERIFY(EcouteAccessible::active());
        QTest::keyClick(focus(), Qt::Key_1);
        QTest::keyClick(focus(), Qt::Key_2);
        QCOMPARE(f->_candidat(), std::string("co"));
        // The focus follows the key; the tile reads chosen; the result is announced on the
        // feedback label and carried by the focused tile.
        QCOMPARE(focus(), tuile(f, 2));
        QVERIFY(ecoute.recu(tuile(f, 2), QAccessible::Focus));
        QVERIFY(
            ecoute.noms(tuile(f, 2), QAccessible::NameChanged).last().endsWith(u8("(choisie)")));
        QVERIFY(ecoute.recu(tuile(f, 2), QAccessible::StateChanged));
        auto* score = f->findChild<QLabel*>(QStringLiteral("label_score"));
        const QStringList annonces = ecoute.noms(score, QAccessible::NameChanged);
        QCOMPARE(annonces.size(), 2);
        QVERIFY(annonces[0].startsWith(u8("« c » -- mot non reconnu")));
        QVERIFY(annonces[1].startsWith(u8("« co » -- mot valide ! ")));
        // The focused tile's description must be the very text announced on the label, so a reader
        // that only follows the focus gets the result too.
        QCOMPARE(QAccessible::queryAccessibleInterface(focus())->text(QAccessible::Description),
                 annonces[1]);
        // Backspace takes the last tile back, and says so.
        ecoute.vider();
        QTest::keyClick(focus(), Qt::Key_Backspace);
        QVERIFY(ecoute.noms(score, QAccessible::NameChanged).last().startsWith(u8("« c »")));
        QVERIFY(!nom_lu(tuile(f, 2)).contains(u8("choisie")));
    }

    // The expected tiles are numbered from 1, in order of choice. In "na", N (tile 7) matches
    // first, then the "a" completes Na, and tile 11 must replace tile 7 instead of joining it. In
    // "hhe", H is already taken when the second "h" comes, and the "e" then leads to He, giving 1
    // and 2. Only multiple use lets "hh" choose tile 1 twice.
    void main_de_13_tuiles_au_clavier_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QList<int>>("choisies");
        // H He Li Be B C N O F Ne Na Mg Al: tiles 11 to 13 have no number key.
        QTest::newRow("na complète n") << "na" << false << QList<int>{11};
        QTest::newRow("trois symboles doubles") << "namgal" << false << QList<int>{11, 12, 13};
        QTest::newRow("majuscules séparées") << "CO" << false << QList<int>{6, 8};
        QTest::newRow("co absent : C puis O") << "co" << false << QList<int>{6, 8};
        QTest::newRow("déjà choisie, puis He") << "hhe" << false << QList<int>{1, 2};
        QTest::newRow("usage multiple") << "hh" << true << QList<int>{1, 1};
        QTest::newRow("aucun symbole") << "xq" << false << QList<int>{};
    }
    void main_de_13_tuiles_au_clavier() {
        QFETCH(QString, saisie);
        QFETCH(bool, multiple);
        QFETCH(QList<int>, choisies);
        charger("co\n");
        FenetreJeu* f = ouvrir();
        QVERIFY(f);
        if (multiple)
            f->findChild<QRadioButton*>(QStringLiteral("usage_multiple"))->click();
        main_tapee(f, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13"));
        tuile(f, 1)->setFocus();
        // focus() is read once, before typing, so every letter is sent to tile 1 even if the focus
        // moves to a matching tile on the way.
        QTest::keyClicks(focus(), saisie);
        std::vector<std::size_t> attendues;
        // From tile numbers to indexes: 11, 12, 13 become 10, 11, 12.
        for (int n : choisies)
            attendues.push_back(static_cast<std::size_t>(n - 1));
        QCOMPARE(f->selection(), attendues);
        // When nothing matches, as with "xq", there is no last chosen tile to compare the focus
        // with.
        if (!choisies.isEmpty())
            QCOMPARE(focus(), tuile(f, choisies.last()));
        // The last tiles are reached by the keyboard's arrows and End too.
        QTest::keyClick(focus(), Qt::Key_End);
        QCOMPARE(focus(), tuile(f, 13));
    }

    // Two players share a name, so only the number in the accessible name tells them apart, and
    // the points must go to the one whose button was pressed.
    void joueurs_de_meme_nom_distincts() {
        charger("co\n");
        FenetreJeu* f = ouvrir({u8("Léa"), u8("Léa")});
        QVERIFY(f);
        auto* premier = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_1"));
        auto* second = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_2"));
        QCOMPARE(nom_lu(premier), u8("Joueur 1 : Léa, 0 pts"));
        QCOMPARE(nom_lu(second), u8("Joueur 2 : Léa, 0 pts"));
        main_tapee(f, QStringLiteral("6 8"));
        // Chooses C then O, which spells "co", the only word in the dictionary.
        f->_basculer_tuile(0);
        f->_basculer_tuile(1);
        EcouteAccessible ecoute;
        QVERIFY(action_accessible(second, QAccessibleActionInterface::pressAction()));
        // The score is waited for, and the expected name is then built from it, so no fixed number
        // of points is assumed.
        QTRY_VERIFY(f->scores()[1] > 0);
        QCOMPARE(nom_lu(second), u8("Joueur 2 : Léa, %1 pts").arg(f->scores()[1]));
        QVERIFY(ecoute.recu(second, QAccessible::NameChanged));
        QCOMPARE(nom_lu(premier), u8("Joueur 1 : Léa, 0 pts"));
    }

    void noms_longs_coupes_et_main_longue_a_1024() {
        charger("co\n");
        QStringList noms;
        for (int i = 1; i <= 8; ++i)
            noms << u8("Élève numéro %1 de la classe de 4e B").arg(i);
        FenetreJeu* f = ouvrir(noms);
        QVERIFY(f);
        // A maximised or full-screen window would not keep the size asked for next.
        f->showNormal();
        f->resize(1024, 700);
        QTRY_COMPARE(f->width(), 1024);
        // With a hand of 13 tiles too, the page fits the window: nothing to scroll sideways.
        main_tapee(f, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13"));
        auto* page = f->findChild<QScrollArea*>(QStringLiteral("defilement_jeu"));
        QTRY_VERIFY(page->widget()->width() <= page->viewport()->width());
        // Maps the right edge of the last tile into the page's coordinates, so the comparison
        // holds however deeply the tile is nested.
        QTRY_VERIFY(tuile(f, 13)->mapTo(page->widget(), QPoint(tuile(f, 13)->width(), 0)).x() <=
                    page->viewport()->width());
        for (int i = 1; i <= 8; ++i) {
            auto* bouton = f->findChild<QPushButton*>(QStringLiteral("bouton_joueur_%1").arg(i));
            // Only the first line of the button's text holds the name, and it must end in an
            // ellipsis. The full name has to survive in the tooltip and in the accessible name,
            // checked below.
            QVERIFY(bouton->text().section(u'\n', 0, 0).endsWith(u8("…")));
            QVERIFY(bouton->geometry().right() < page->viewport()->width());
            QCOMPARE(bouton->toolTip(), noms[i - 1]);
            QCOMPARE(nom_lu(bouton), u8("Joueur %1 : %2, 0 pts").arg(i).arg(noms[i - 1]));
        }
    }

    void chaque_arret_de_tab_a_un_nom() {
        charger("co\n");
        FenetreJeu* f = ouvrir({u8("Ada"), u8("Bo")});
        QVERIFY(f);
        main_tapee(f, QStringLiteral("6 8"));
        // Clicked before the walk, so that whatever it brings up is in place when the Tab stops
        // are visited.
        f->findChild<QPushButton*>(QStringLiteral("bouton_voir_mots"))->click();
        QWidget* depart = f->findChild<QPushButton*>(QStringLiteral("bouton_retour_principal"));
        depart->setFocus();
        QStringList vus;
        // Follows Tab from the return button until it comes round again, noting each stop. Forty
        // steps is the limit: a focus that gets stuck or never returns fails the comparison after
        // the loop.
        for (int i = 0; i < 40; ++i) {
            QWidget* w = focus();
            QVERIFY2(!qobject_cast<QScrollArea*>(w) || !nom_lu(w).isEmpty(),
                     qPrintable(w->objectName()));
            QVERIFY2(!nom_lu(w).isEmpty(), qPrintable(w->objectName()));
            vus << w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
            if (focus() == depart)
                break;
        }
        QCOMPARE(focus(), depart);
        // Shows that the walk really went through the hand, while the scroll area around the page
        // must not be a stop of its own.
        QVERIFY(vus.contains(QStringLiteral("tuile_main_1")));
        QVERIFY(!vus.contains(QStringLiteral("defilement_jeu")));
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestAccessibiliteJeu)
#include "test_accessibilite_jeu.moc"
