// The compound building game: building a formula by clicks or typing, undo and clear,
// validation whatever the click order, the score, new challenges and the help box.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/composes/fenetre_jeu_composes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

using zorvane::composes::Compose;
using zorvane::composes::lire_ligne_compose;
using zorvane::gui::FenetreJeuComposes;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
using Clics = std::vector<std::string>;

// Lets a list of clicks travel in a QVariant, which addColumn and QFETCH need. The macro has to
// stand outside any namespace, hence its place before the anonymous one.
Q_DECLARE_METATYPE(Clics)

namespace {

// Builds a challenge from a line in the format of the compounds file. The result is dereferenced
// at once, so the line passed must be a valid one.
Compose compose(const char* ligne) {
    return *lire_ligne_compose(ligne);
}

QString texte_de(const QWidget& fenetre, const char* nom) {
    return fenetre.findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

QColor couleur_de(const QWidget& fenetre, const char* nom) {
    return fenetre.findChild<QLabel*>(QString::fromLatin1(nom))
        ->palette()
        .color(QPalette::WindowText);
}

// A missing button fails with its object name in the message, and the helper returns before the
// null pointer is clicked.
void cliquer(QWidget& fenetre, const QString& nom) {
    auto* bouton = fenetre.findChild<QPushButton*>(nom);
    QVERIFY2(bouton != nullptr, qPrintable(nom));
    QTest::mouseClick(bouton, Qt::LeftButton);
}

} // namespace

// Each test builds a game window from its own short list of compounds, clicks or types into it,
// then compares the internal state from etat_jeu() with the labels the player sees. No main window
// or compounds file takes part. Cells are found by object name, "case_" followed by the symbol.
class TestJeuComposes : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    std::shared_ptr<DialoguesFactices> dialogues;

    // The random engine is seeded explicitly, so the challenges drawn are the same on every run.
    // With a single compound in the list the target is known in advance, which most tests use.
    std::unique_ptr<FenetreJeuComposes> jeu(std::vector<Compose> defis, const char* langue = "fr",
                                            unsigned graine = 1) {
        auto fenetre = std::make_unique<FenetreJeuComposes>(std::move(defis), langue, dialogues,
                                                            std::mt19937(graine));
        // The unique_ptr owns the window. If the window also deleted itself on close, it would be
        // destroyed twice.
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        return fenetre;
    }

private slots:
    // The fake dialogs are new for each test, so the list of recorded calls starts empty and
    // aide() can expect exactly one.
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
    }
    void cleanup() { environnement.reset(); }

    void fenetre_et_grille() {
        auto fenetre = jeu({compose("eau|H2O")});
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("Zorvane Mixes — Composez la formule"));
        QCOMPARE(fenetre->size(), QSize(980, 760));
        QCOMPARE(fenetre->minimumSize(), QSize(760, 600));
        // One cell per chemical element, 118 in all, recognised by the prefix of their object
        // names.
        QCOMPARE(fenetre->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^case_")))
                     .size(),
                 118);
        // The table has 10 rows and 18 columns, and row 7 is kept empty as a gap. The fixed
        // minimum row height keeps that gap open, since a row without widgets would otherwise
        // shrink to nothing.
        auto* grille = qobject_cast<QGridLayout*>(
            fenetre->findChild<QWidget*>(QStringLiteral("grille_elements"))->layout());
        QCOMPARE(grille->rowCount(), 10);
        QCOMPARE(grille->columnCount(), 18);
        for (int r = 0; r < 10; ++r)
            QCOMPARE(grille->rowMinimumHeight(r), FenetreJeuComposes::TAILLE_CELLULE);
        for (int c = 0; c < 18; ++c) {
            QCOMPARE(grille->columnMinimumWidth(c), FenetreJeuComposes::TAILLE_CELLULE);
            QVERIFY(grille->itemAtPosition(7, c) == nullptr); // the empty band
        }
        // Hydrogen and helium sit at the two ends of the first row, which pins down the column
        // order.
        QCOMPARE(grille->itemAtPosition(0, 0)->widget()->objectName(), QStringLiteral("case_H"));
        QCOMPARE(grille->itemAtPosition(0, 17)->widget()->objectName(), QStringLiteral("case_He"));
        // A cell shows the atomic number above the symbol.
        QCOMPARE(fenetre->findChild<QPushButton*>(QStringLiteral("case_Fe"))->text(),
                 QStringLiteral("26\nFe"));

        QCOMPARE(texte_de(*fenetre, "label_consigne"),
                 QStringLiteral("Composez : eau, en cliquant sur les cases du tableau ci-dessus."));
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score : 0 / 0"));
        QCOMPARE(texte_de(*fenetre, "label_formule"),
                 QStringLiteral("Formule construite : (cliquez sur des éléments ci-dessus)"));
        QVERIFY(texte_de(*fenetre, "label_retour").isEmpty());
    }

    // At its smallest size the window must still show wrapped texts in full. The answer is
    // validated first because the feedback label, with its explanation, is empty until then.
    void a_la_taille_minimale_les_textes_du_bas_restent_entiers() {
        // A long name and a long explanation after a correct answer: three lines each.
        auto fenetre = jeu({compose("dioxyde de carbone|CO2|Gaz rejeté par la respiration et "
                                    "les combustions, et absorbé par les plantes pour la "
                                    "photosynthèse. C'est le principal gaz à effet de serre "
                                    "émis par les activités humaines.")});
        fenetre->resize(fenetre->minimumSize());
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        for (const char* symbole : {"C", "O", "O"})
            cliquer(*fenetre, QStringLiteral("case_") + QString::fromLatin1(symbole));
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        // The resize and the layout may be applied later by the event loop, so the size is polled
        // and pending events are processed before measuring.
        QTRY_COMPARE(fenetre->size(), QSize(760, 600));
        QCoreApplication::processEvents();
        // Top to bottom, each text keeps the height its wrapped lines need, above the next.
        QWidget* precedent = nullptr;
        // The names are listed from top to bottom as they appear in the window, because each one
        // is compared with the one before it.
        for (const char* nom : {"label_consigne", "label_score", "label_formule", "label_retour",
                                "bouton_valider_compose"}) {
            auto* w = fenetre->findChild<QWidget*>(QString::fromLatin1(nom));
            // A wrapped label needs the height that its text takes at its current width. A label
            // without wrapping is held to its size hint.
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->height() >= label->heightForWidth(label->width()) ||
                             (!label->wordWrap() && label->height() >= label->sizeHint().height()),
                         nom);
            // The point at y = height() is the first one below the widget, so equality means the
            // two touch without overlapping.
            if (precedent != nullptr)
                QVERIFY2(precedent->mapTo(fenetre.get(), QPoint(0, precedent->height())).y() <=
                             w->mapTo(fenetre.get(), QPoint(0, 0)).y(),
                         nom);
            precedent = w;
        }
        // The last widget, the validate button, must also end inside the window.
        QVERIFY(precedent->mapTo(fenetre.get(), QPoint(0, precedent->height())).y() <=
                fenetre->height());
    }

    // The displayed formula groups the clicks by element, in order of first click: H, O, H, H
    // shows "H3O". Correctness depends on the number of atoms of each element and not on the text,
    // so "OH2" is accepted for H2O.
    void validation_data() {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<Clics>("clics");
        QTest::addColumn<QString>("formule_affichee");
        QTest::addColumn<bool>("correct");
        QTest::newRow("O H H") << "eau|H2O" << Clics{"O", "H", "H"} << "OH2" << true;
        QTest::newRow("H H O") << "eau|H2O" << Clics{"H", "H", "O"} << "H2O" << true;
        QTest::newRow("H O") << "eau|H2O" << Clics{"H", "O"} << "HO" << false;
        QTest::newRow("H O H H") << "eau|H2O" << Clics{"H", "O", "H", "H"} << "H3O" << false;
        // The multiplier applies to the whole group. Ca(OH)2 needs one Ca, two O and two H, so the
        // five clicks are right and the three of the next row are not.
        QTest::newRow("groupe multiplié")
            << "chaux|Ca(OH)2" << Clics{"Ca", "O", "H", "O", "H"} << "CaO2H2" << true;
        QTest::newRow("groupe non multiplié")
            << "chaux|Ca(OH)2" << Clics{"Ca", "O", "H"} << "CaOH" << false;
        // Cobalt is one atom of Co, whereas these clicks give one C and one O. Comparing the text
        // without regard to case would wrongly accept them.
        QTest::newRow("Co n'est pas CO") << "cobalt|Co" << Clics{"C", "O"} << "CO" << false;
    }
    void validation() {
        QFETCH(QString, ligne);
        QFETCH(Clics, clics);
        QFETCH(QString, formule_affichee);
        QFETCH(bool, correct);
        auto fenetre = jeu({compose(ligne.toUtf8().constData())});
        for (const std::string& symbole : clics)
            cliquer(*fenetre, QStringLiteral("case_") + QString::fromStdString(symbole));
        // The state keeps the clicks one by one in their order; grouping exists in the label
        // alone. Undo depends on that order to take back the last click.
        QCOMPARE(fenetre->etat_jeu().clics, clics);
        QCOMPARE(texte_de(*fenetre, "label_formule"),
                 QStringLiteral("Formule construite : ") + formule_affichee);
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        // The score reads correct validations, then attempts, so a wrong answer raises the second
        // number alone.
        QCOMPARE(texte_de(*fenetre, "label_score"),
                 correct ? QStringLiteral("Score : 1 / 1") : QStringLiteral("Score : 0 / 1"));
        QCOMPARE(couleur_de(*fenetre, "label_retour"),
                 QColor(correct ? QStringLiteral("#2a7a2a") : QStringLiteral("#a03030")));
        // The text for a correct answer depends on the compound, and is checked in the next test.
        if (!correct)
            QCOMPARE(
                texte_de(*fenetre, "label_retour"),
                QStringLiteral("Pas tout à fait -- réessayez, ou cliquez sur \"Nouveau défi\"."));
        // The clicks and the challenge stay for a correction.
        QCOMPARE(fenetre->etat_jeu().clics, clics);
    }

    // In an English window the sentence is English, while the name and explanation stay as the
    // list gives them. The explanation adds a second line; without one, as with "chaux", the
    // message is a single line.
    void retour_nomme_le_compose_et_son_explication() {
        auto fenetre = jeu({compose("eau|H2O|Indispensable à toute vie connue.")}, "en");
        for (const char* s : {"H", "O", "H"})
            cliquer(*fenetre, QStringLiteral("case_") + QLatin1String(s));
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        QCOMPARE(texte_de(*fenetre, "label_retour"),
                 QStringLiteral("Correct! eau = H2O\n💡 Indispensable à toute vie connue."));
        // Validated again: one more correct validation.
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        // Nothing locks the game after a correct answer, so validating the same clicks again
        // scores a second point.
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score: 2 / 2"));

        auto sans = jeu({compose("chaux|Ca(OH)2")});
        for (const char* s : {"Ca", "O", "O", "H", "H"})
            cliquer(*sans, QStringLiteral("case_") + QLatin1String(s));
        cliquer(*sans, QStringLiteral("bouton_valider_compose"));
        QCOMPARE(texte_de(*sans, "label_retour"), QStringLiteral("Correct ! chaux = Ca(OH)2"));
    }

    void annuler_effacer_et_valider_sans_clic() {
        auto fenetre = jeu({compose("eau|H2O")});
        // Undo on an empty formula must be harmless.
        cliquer(*fenetre, QStringLiteral("bouton_annuler_compose")); // nothing to undo
        QVERIFY(fenetre->etat_jeu().clics.empty());
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        // Validating with no clicks counts as a wrong attempt and is not ignored.
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score : 0 / 1"));

        for (const char* s : {"H", "H", "O", "Na"})
            cliquer(*fenetre, QStringLiteral("case_") + QLatin1String(s));
        cliquer(*fenetre, QStringLiteral("bouton_annuler_compose"));
        // Undo takes back the last click, Na, and nothing else.
        QCOMPARE(fenetre->etat_jeu().clics, (Clics{"H", "H", "O"}));
        cliquer(*fenetre, QStringLiteral("bouton_effacer_compose"));
        QVERIFY(fenetre->etat_jeu().clics.empty());
        QCOMPARE(texte_de(*fenetre, "label_formule"),
                 QStringLiteral("Formule construite : (cliquez sur des éléments ci-dessus)"));
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        // Clearing empties the formula but not the score: the earlier attempt is still counted,
        // which makes two.
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score : 0 / 2"));
    }

    // A lower-case letter completes a symbol when it follows a typed capital, so "Co" gives cobalt
    // while "CO" gives carbon and oxygen. After another lower-case letter it stands alone: the end
    // of "hho" gives H then O, and not Ho.
    void saisie_au_clavier_data() {
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<Clics>("clics");
        QTest::newRow("majuscules") << "HHO" << Clics{"H", "H", "O"};
        QTest::newRow("minuscules seules") << "hho" << Clics{"H", "H", "O"};
        QTest::newRow("deux lettres") << "CaOHOH" << Clics{"Ca", "O", "H", "O", "H"};
        QTest::newRow("Co et CO") << "CoCO" << Clics{"Co", "C", "O"};
        // L is not an element by itself, so it has to wait for the next letter: "LiLr" gives Li
        // then Lr.
        QTest::newRow("première lettre seule sans élément") << "LiLr" << Clics{"Li", "Lr"};
        // Q and J match no element and are dropped, without blocking the H typed after them.
        QTest::newRow("lettres sans élément ignorées") << "QJjH" << Clics{"H"};
        // A digit does not repeat the previous element: "H2 O" gives one H and one O.
        QTest::newRow("chiffres et espaces ignorés") << "H2 O" << Clics{"H", "O"};
    }
    // The window is shown and exposed before typing, and the keys go to the window itself, not to
    // a cell.
    void saisie_au_clavier() {
        QFETCH(QString, frappe);
        QFETCH(Clics, clics);
        auto fenetre = jeu({compose("eau|H2O")});
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QTest::keyClicks(fenetre.get(), frappe);
        QCOMPARE(fenetre->etat_jeu().clics, clics);
    }

    void retour_arriere_annule_et_entree_valide() {
        auto fenetre = jeu({compose("eau|H2O")});
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // Four letters give H, H, O, O. Backspace removes the last O, leaving the clicks for H2O.
        QTest::keyClicks(fenetre.get(), QStringLiteral("HHOO"));
        QTest::keyClick(fenetre.get(), Qt::Key_Backspace);
        QCOMPARE(texte_de(*fenetre, "label_formule"), QStringLiteral("Formule construite : H2O"));
        // Keys reach the game from a button that has the focus.
        QTest::keyClick(fenetre->findChild<QPushButton*>(QStringLiteral("bouton_annuler_compose")),
                        Qt::Key_Return);
        // Return was sent to the undo button. A score of 1 / 1 shows that it validated and did not
        // press that button, since undoing first would have removed the O and changed the answer.
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score : 1 / 1"));
    }

    void nouveau_defi_tire_uniformement_sans_toucher_au_score() {
        const std::vector<Compose> defis{compose("eau|H2O"), compose("sel|NaCl"),
                                         compose("chaux|Ca(OH)2")};
        // Three compounds and a fixed seed, so the sequence can be replayed further down.
        auto fenetre = jeu(defis, "fr", 7);
        // Validating with no clicks sets the score to 0 / 1, and the click on H leaves something
        // in the formula. A new challenge must keep the first and clear the second.
        cliquer(*fenetre, QStringLiteral("bouton_valider_compose"));
        cliquer(*fenetre, QStringLiteral("case_H"));
        // The target drawn on opening counts too, which makes 61 names after the loop.
        std::vector<std::string> tires{fenetre->etat_jeu().cible->nom};
        for (int i = 0; i < 60; ++i) {
            cliquer(*fenetre, QStringLiteral("bouton_nouveau_defi"));
            tires.push_back(fenetre->etat_jeu().cible->nom);
        }
        // Each of the three compounds must come up at least once. The seed is fixed, so the
        // outcome does not vary between runs.
        QCOMPARE(std::set<std::string>(tires.begin(), tires.end()).size(), std::size_t{3});
        QVERIFY(fenetre->etat_jeu().clics.empty());
        QVERIFY(texte_de(*fenetre, "label_retour").isEmpty());
        QCOMPARE(texte_de(*fenetre, "label_score"), QStringLiteral("Score : 0 / 1"));
        // The instruction must name the latest target, not the one shown when the window opened.
        QCOMPARE(texte_de(*fenetre, "label_consigne"),
                 QStringLiteral("Composez : %1, en cliquant sur les cases du tableau ci-dessus.")
                     .arg(QString::fromStdString(tires.back())));

        // The same engine state gives the same challenges.
        auto meme = jeu(defis, "fr", 7);
        std::vector<std::string> encore{meme->etat_jeu().cible->nom};
        for (int i = 0; i < 60; ++i) {
            // Called directly here, where the first window used its button and was also validated
            // and clicked. Equal sequences show that nothing but drawing a challenge consumes
            // random numbers.
            meme->nouveau_defi();
            encore.push_back(meme->etat_jeu().cible->nom);
        }
        QCOMPARE(encore, tires);
    }

    // The help goes through the injected dialogs, so the test reads the recorded call and no modal
    // box waits for an answer.
    void aide() {
        auto fenetre = jeu({compose("eau|H2O")}, "en");
        cliquer(*fenetre, QStringLiteral("bouton_aide_jeu_compounds"));
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].genre, QStringLiteral("information"));
        QCOMPARE(dialogues->appels[0].titre, QStringLiteral("How to play"));
        QVERIFY(dialogues->appels[0].message.startsWith(
            QStringLiteral("Click elements in the periodic table above")));
        // Three blank lines separate the four paragraphs of the help text.
        QCOMPARE(dialogues->appels[0].message.count(QStringLiteral("\n\n")), 3);
    }
};

QTEST_MAIN(TestJeuComposes)
#include "test_jeu_composes.moc"
