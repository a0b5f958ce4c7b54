// The game setup dialog: counts, names and durations as typed, and closing without a result.

#include "tests/ui/environnement_test.h"
#include "ui/jeu/dialogue_configuration_partie.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <memory>
#include <optional>
#include <string>

using namespace zorvane::gui;
using zorvane::tests::EnvironnementTest;

namespace {

// Drives the game setup dialog with simulated keys and clicks, then reads back its live name rows,
// its box texts or the result left by _commencer(). Tests that need a dialog build their own,
// inside the environment that init() renews and cleanup() drops. The two typing helpers replace
// the whole content of a field, so a test can type over an earlier value whatever it was. A slot
// ending in _data fills a table, and the slot of the same name then runs once per row.
void taper(BoiteEntiereLibre* boite, const QString& texte) {
    boite->champ()->selectAll();
    // Typing an empty string sends no key at all and would leave the selected text in place;
    // Backspace deletes the selection instead.
    if (texte.isEmpty())
        QTest::keyClick(boite->champ(), Qt::Key_Backspace);
    else
        QTest::keyClicks(boite->champ(), texte);
}

void taper(QLineEdit* champ, const QString& texte) {
    champ->selectAll();
    if (texte.isEmpty())
        QTest::keyClick(champ, Qt::Key_Backspace);
    else
        QTest::keyClicks(champ, texte);
}

QStringList noms_affiches(const DialogueConfigurationPartie& d) {
    QStringList noms;
    for (QLineEdit* champ : d.champs_noms())
        noms << champ->text();
    return noms;
}

} // namespace

class TestDialogueConfigurationPartie : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;

    // The cast is unchecked: `nom` must be the object name of a box that really is a
    // BoiteEntiereLibre. An unknown name gives a null pointer.
    BoiteEntiereLibre* boite(DialogueConfigurationPartie& d, const char* nom) {
        return static_cast<BoiteEntiereLibre*>(d.findChild<QSpinBox*>(QString::fromLatin1(nom)));
    }

private slots:
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        // Qt Test drops this filter when a test function ends, so it has to be set again before
        // each one.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :")));
    }
    // Qt Test calls this after a failed test too, so no environment outlives the test it was made
    // for.
    void cleanup() { environnement.reset(); }

    void commencer_aussitot_donne_un_joueur_et_trois_minutes() {
        DialogueConfigurationPartie d("fr");
        QCOMPARE(d.windowTitle(), QStringLiteral("Zorvane Tiles — Configurer la partie"));
        QCOMPARE(d.size(), QSize(440, 560));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("bouton_commencer_partie")),
                          Qt::LeftButton);
        // A failed check leaves the test here, so the lines below never read an empty optional.
        QVERIFY(d.resultat().has_value());
        QCOMPARE(d.resultat()->noms, QStringList{QStringLiteral("Joueur 1")});
        QCOMPARE(d.resultat()->duree_secondes, 180);
    }

    void changer_le_nombre_garde_les_noms_des_lignes_restantes() {
        DialogueConfigurationPartie d("fr");
        taper(boite(d, "spin_nb_joueurs"), QStringLiteral("3"));
        // The rows follow the typed count at once, without Return or a change of focus. The three
        // indexes used below depend on this size.
        QCOMPARE(d.champs_noms().size(), std::size_t{3});
        taper(d.champs_noms()[0], QStringLiteral("Ada"));
        taper(d.champs_noms()[1], QStringLiteral("Marie"));
        taper(d.champs_noms()[2], QStringLiteral("Linus"));
        // The rows are fetched anew after this change of count, so no pointer to an earlier row is
        // kept across it.
        taper(boite(d, "spin_nb_joueurs"), QStringLiteral("4"));
        QCOMPARE(noms_affiches(d),
                 (QStringList{QStringLiteral("Ada"), QStringLiteral("Marie"),
                              QStringLiteral("Linus"), QStringLiteral("Joueur 4")}));
        // Fewer rows drop the last ones only.
        boite(d, "spin_nb_joueurs")->stepDown();
        // Two steps take the count from 4 to 2, which drops "Joueur 4" and then "Linus".
        boite(d, "spin_nb_joueurs")->stepDown();
        QCOMPARE(noms_affiches(d), (QStringList{QStringLiteral("Ada"), QStringLiteral("Marie")}));
        d._commencer();
        QCOMPARE(d.resultat()->noms, (QStringList{QStringLiteral("Ada"), QStringLiteral("Marie")}));
    }

    // Counts are held between 1 and 8: "12" comes down to 8 and "0" goes up to 1. Text that cannot
    // be read gives 1, not the count typed before it.
    void nombre_lu_et_borne_data() {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<int>("lignes");
        QTest::newRow("vide") << QString() << 1;
        QTest::newRow("lettres") << QStringLiteral("abc") << 1;
        QTest::newRow("au-dela de 8") << QStringLiteral("12") << 8;
        QTest::newRow("zero") << QStringLiteral("0") << 1;
        QTest::newRow("decimal tronque") << QStringLiteral("2.9") << 2;
        QTest::newRow("hexadecimal") << QStringLiteral("0x2") << 1;
    }
    void nombre_lu_et_borne() {
        QFETCH(QString, saisi);
        QFETCH(int, lignes);
        DialogueConfigurationPartie d("fr");
        // Starting from five rows proves that the second entry takes effect; a new dialog already
        // has the single row that several cases expect.
        taper(boite(d, "spin_nb_joueurs"), QStringLiteral("5"));
        taper(boite(d, "spin_nb_joueurs"), saisi);
        QCOMPARE(static_cast<int>(d.champs_noms().size()), lignes);
        d._commencer();
        QCOMPARE(static_cast<int>(d.resultat()->noms.size()), lignes);
    }

    // The numeric locale belongs to the whole process, so it is changed only around the two
    // readings. Its old name is copied into a string because a later setlocale() may overwrite the
    // buffer it came from.
    void lecture_independante_de_la_locale() {
        // A user whose locale writes decimals with a comma still types "2.9".
        const std::string avant = std::setlocale(LC_NUMERIC, nullptr);
        const char* locale = nullptr;
        // Systems spell locale names differently. The first one accepted is already in force when
        // the loop stops, and a refused name changes nothing.
        for (const char* nom : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, nom) != nullptr) {
                locale = nom;
                break;
            }
        if (locale == nullptr)
            QSKIP("no locale with a decimal comma on this machine");
        const std::optional<long long> point = _lire_nombre(QStringLiteral("2.9"));
        const std::optional<long long> virgule = _lire_nombre(QStringLiteral("2,9"));
        // The locale is put back before the checks, since a failing QCOMPARE returns at once and
        // would leave it changed for the tests that follow.
        std::setlocale(LC_NUMERIC, avant.c_str());
        QCOMPARE(point, std::optional<long long>(2));
        // A comma is refused outright rather than cut to 2, even under a locale that writes
        // decimals that way.
        QCOMPARE(virgule, std::nullopt);
    }

    // Minutes are typed and seconds come out: "45" gives 45 x 60 = 2700. Zero and negative values
    // rise to one minute, while empty or unreadable text falls back to the default 180.
    void duree_lue_data() {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<bool>("entree");
        QTest::newRow("zero") << QStringLiteral("0") << 60 << false;
        QTest::newRow("negative") << QStringLiteral("-5") << 60 << false;
        QTest::newRow("au-dela des fleches") << QStringLiteral("45") << 2700 << false;
        QTest::newRow("au-dela des fleches, Entree") << QStringLiteral("45") << 2700 << true;
        QTest::newRow("lettres") << QStringLiteral("abc") << 180 << false;
        QTest::newRow("lettres, Entree") << QStringLiteral("abc") << 180 << true;
        QTest::newRow("vide") << QString() << 180 << false;
        QTest::newRow("vide, Entree") << QString() << 180 << true;
    }
    void duree_lue() {
        QFETCH(QString, saisi);
        QFETCH(int, secondes);
        QFETCH(bool, entree);
        DialogueConfigurationPartie d("fr");
        d.show();
        BoiteEntiereLibre* duree = boite(d, "spin_duree_ronde");
        // The box needs the focus first, so that giving it to the button further down counts as
        // leaving the box.
        duree->setFocus();
        taper(duree, saisi);
        // Neither Return nor leaving the box rewrites what was typed.
        if (entree)
            QTest::keyClick(duree->champ(), Qt::Key_Return);
        QCOMPARE(duree->champ()->text(), saisi);
        d.findChild<QPushButton*>(QStringLiteral("bouton_commencer_partie"))->setFocus();
        QCOMPARE(duree->champ()->text(), saisi);
        // The correction shows only in the result: the box may still read "0" while the duration
        // is 60.
        d._commencer();
        QCOMPARE(d.resultat()->duree_secondes, secondes);
    }

    // A blank name takes the default of its own row, so the second row gives "Player 2". Other
    // names lose their outer spaces, and the untouched first row keeps its default.
    void nom_blanc_devient_le_nom_par_defaut() {
        DialogueConfigurationPartie d("en");
        taper(boite(d, "spin_nb_joueurs"), QStringLiteral("3"));
        taper(d.champs_noms()[1], QStringLiteral("   "));
        taper(d.champs_noms()[2], QStringLiteral("  Grace "));
        d._commencer();
        QCOMPARE(d.resultat()->noms,
                 (QStringList{QStringLiteral("Player 1"), QStringLiteral("Player 2"),
                              QStringLiteral("Grace")}));
    }

    void fermer_ne_rend_rien() {
        DialogueConfigurationPartie d("fr");
        // The close is queued beforehand because demander() returns only once the dialog is
        // closed; the timer fires when its event loop starts.
        QTimer::singleShot(0, &d, [&d] { d.close(); });
        QVERIFY(!d.demander().has_value());
    }

    // The accessible name carries the row number, so a screen reader can tell the name fields
    // apart. The count is raised to 2 to have a second row to check.
    void noms_accessibles() {
        DialogueConfigurationPartie d("fr");
        taper(boite(d, "spin_nb_joueurs"), QStringLiteral("2"));
        QCOMPARE(d.champs_noms()[1]->accessibleName(), QStringLiteral("Joueur 2 :"));
        QCOMPARE(boite(d, "spin_duree_ronde")->accessibleName(),
                 QStringLiteral("Durée d'une série (minutes) :"));
    }
};

QTEST_MAIN(TestDialogueConfigurationPartie)
#include "test_dialogue_configuration_partie.moc"
