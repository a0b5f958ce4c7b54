// The main window as a class uses it: the mode buttons driven by mouse, keyboard and
// accessibility actions, a pasted two-line word, a removal refused by the file, the word
// list as a screen reader reads it, the tile area at the window's minimum size, and typed
// Chinese text.

#include "core/dictionary.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QTreeView>
#include <functional>
#include <memory>

using zorvane::gui::ApplicationZorvane;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::u8;

namespace {

/// Normalised: the three words; strict: "café" drops out (no symbol reads "é").
constexpr char DICTIONNAIRE[] = "fer\ncafé\nacier\n";

// The window under test, with two additions: it makes the inherited _canvases reachable, which the
// minimum-size test needs for the rectangle of a row, and it counts the runs of the overridden
// _reanalyser. The rest of its behaviour is the real window's, since the override calls the base.
class Fenetre : public ApplicationZorvane {
public:
    using ApplicationZorvane::_canvases;
    using ApplicationZorvane::ApplicationZorvane;

    // Raised once per entry into _reanalyser. Tests read it after ouvrir and compare differences,
    // so the runs made while the window starts do not matter.
    int analyses = 0;
    // Searches the whole widget tree by object name and type. A wrong name or type stops the
    // program through qFatal, so callers use the result without a null check.
    template <typename W> W* controle(const char* nom) {
        auto* widget = findChild<W*>(QString::fromLatin1(nom));
        if (widget == nullptr)
            qFatal("contrôle introuvable : %s", nom);
        return widget;
    }
    QString statut() { return controle<QLabel>("barre_statut")->text(); }

protected:
    void _reanalyser() override {
        ++analyses;
        ApplicationZorvane::_reanalyser();
    }
};

// Builds the expected text from the application's own text table, so a comparison checks which
// message is shown and with which values, and does not depend on its wording.
QString fr(const char* cle, std::initializer_list<zorvane::gui::Valeur> valeurs = {}) {
    return zorvane::gui::texte("fr", cle, valeurs);
}

} // namespace

using Geste = std::function<void(Fenetre&)>;
// Lets a std::function travel through the QVariant cells of the test's data table, from addColumn
// and newRow to QFETCH. The macro has to stand at global scope.
Q_DECLARE_METATYPE(Geste)

class TestRevuePrincipale : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<Fenetre> f;

    /// A shown, active main window over DICTIONNAIRE, once its first analysis is in.
    void ouvrir() {
        // The dictionary is written before the window is built, so the first load finds it. It
        // goes into the program folder; the paste test later reads its copy from the data folder.
        zorvane::tests::ecrire(zorvane::tests::chemin(env->programme.path()) / "dictionaries" /
                                   "fr.txt",
                               DICTIONNAIRE);
        f = std::make_unique<Fenetre>(dialogues);
        f->show();
        // Keyboard focus is given to a widget only in an active window, and several tests call
        // setFocus before sending keys. Hence the activation and the wait for it.
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        // The analysis comes in after the window is shown, so the status is polled. The values 3
        // and 3 mean that normalised mode keeps three words out of the three loaded.
        QTRY_COMPARE(f->statut(), fr("statut_analyse", {3, 3}));
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
    }
    void cleanup() {
        // The window goes before the environment, whose folders hold the dictionary files it works
        // on.
        f.reset();
        env.reset();
    }

    void choisir_strict_analyse_en_strict_quel_que_soit_le_geste_data() {
        QTest::addColumn<Geste>("geste");
        const auto action = [](const QString& nom) {
            // The name is captured by value: the gesture runs in the test function, after this
            // data function and its locals are gone.
            return Geste([nom](Fenetre& fenetre) {
                QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(
                    fenetre.controle<QRadioButton>("radio_strict"));
                QVERIFY(bouton != nullptr && bouton->actionInterface() != nullptr);
                bouton->actionInterface()->doAction(nom);
            });
        };
        QTest::newRow("action Toggle") << action(QAccessibleActionInterface::toggleAction());
        QTest::newRow("action Press") << action(QAccessibleActionInterface::pressAction());
        // Focus starts on the other button, so Left has to carry both the focus and the check over
        // to Strict. This path involves no click on the Strict button itself.
        QTest::newRow("flèche depuis Normalisé") << Geste([](Fenetre& fenetre) {
            auto* normalise = fenetre.controle<QRadioButton>("radio_normalise");
            normalise->setFocus(Qt::TabFocusReason);
            QTest::keyClick(normalise, Qt::Key_Left);
        });
        QTest::newRow("espace sur Strict") << Geste([](Fenetre& fenetre) {
            auto* strict = fenetre.controle<QRadioButton>("radio_strict");
            strict->setFocus(Qt::TabFocusReason);
            QTest::keyClick(strict, Qt::Key_Space);
        });
        QTest::newRow("souris") << Geste([](Fenetre& fenetre) {
            QTest::mouseClick(fenetre.controle<QRadioButton>("radio_strict"), Qt::LeftButton);
        });
    }
    void choisir_strict_analyse_en_strict_quel_que_soit_le_geste() {
        QFETCH(Geste, geste);
        ouvrir();
        // Read once the first analysis is in, so the differences below count only what the gesture
        // and the later click cause.
        const int avant = f->analyses;
        geste(*f);
        QTRY_VERIFY(f->controle<QRadioButton>("radio_strict")->isChecked());
        // What is shown is what is analysed: the mode, the list and the count.
        QTRY_COMPARE(f->statut(), fr("statut_analyse", {2, 3}));
        QCOMPARE(f->mode, std::string("strict"));
        // Strict mode drops "café", so its letter row C disappears and "acier" and "fer" leave two
        // rows.
        QCOMPARE(f->controle<QTreeView>("arbre")->model()->rowCount(), 2); // A and F
        // Gives the event loop time to run a second analysis, should one gesture have queued two.
        // Without the wait the count could be compared too early and a double run would pass.
        QTest::qWait(50);
        QCOMPARE(f->analyses, avant + 1);

        // A click on the button already checked analyses again, once.
        QTest::mouseClick(f->controle<QRadioButton>("radio_strict"), Qt::LeftButton);
        QTest::qWait(50);
        // The button was already checked, so its state does not change on this click; the analysis
        // must come from the click itself. One for the gesture and one for the click make two.
        QCOMPARE(f->analyses, avant + 2);
    }

    void un_mot_colle_sur_deux_lignes_est_refuse_pour_sa_vraie_raison() {
        ouvrir();
        auto* champ = f->controle<QLineEdit>("champ_test");
        QApplication::clipboard()->setText(QStringLiteral("hibou\ncocon"));
        champ->setFocus();
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
        // Checks the premise: the field must keep the line break when text is pasted. If it turned
        // it into a space, the refusal below would be tested on another word.
        QVERIFY2(champ->text().contains(u'\n'), qPrintable(champ->text()));
        QTest::keyClick(champ, Qt::Key_Return);
        auto* ajouter = f->controle<QPushButton>("bouton_ajouter_dico");
        QVERIFY(ajouter->isEnabled());

        ajouter->setFocus();
        QTest::keyClick(ajouter, Qt::Key_Space);
        // The reason given must be the line break. The next check rules out the "already present"
        // message, which would be false for a word that is in neither the file nor the list.
        QCOMPARE(f->statut(), fr("mot_sur_plusieurs_lignes", {"Français"}));
        QVERIFY(!f->statut().contains(u8("déjà présent")));
        QVERIFY(!ajouter->isEnabled());
        // The refusal must leave both copies of the words alone: the file is compared whole, and
        // the loaded list still has its three entries.
        QCOMPARE(zorvane::tests::lire(zorvane::tests::chemin(env->donnees.path()) / "dictionaries" /
                                      "fr.txt"),
                 std::string(DICTIONNAIRE));
        QCOMPARE(f->mots_charges.size(), std::size_t(3));
    }

    void un_retrait_refuse_par_le_fichier_accorde_la_ligne_de_resultat_et_le_statut() {
        ouvrir();
        auto* champ = f->controle<QLineEdit>("champ_test");
        champ->setText(QStringLiteral("fer"));
        QTest::keyClick(champ, Qt::Key_Return);
        auto* resultat = f->controle<QLabel>("label_resultat_test");
        QVERIFY(resultat->text().contains(fr("mot_deja_present_suffixe", {"Français"})));

        // Another window or program takes the word out of the file meanwhile.
        QVERIFY(zorvane::dictionary::retirer_mot("fr", "fer"));
        f->controle<QPushButton>("bouton_retirer_dico")->click();

        QCOMPARE(f->statut(), fr("mot_pas_dans_dico", {"fer", "Français"}));
        QVERIFY2(!resultat->text().contains(u8("Déjà présent")), qPrintable(resultat->text()));
        // The decomposition part of the result line survives the refusal; only the "already
        // present" part goes. The buttons swap to match, with adding possible and removing not.
        QVERIFY(resultat->text().startsWith(u8("« fer » : 1 décomposition(s)")));
        QVERIFY(f->controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        QVERIFY(!f->controle<QPushButton>("bouton_retirer_dico")->isEnabled());
        // The loaded list follows the file although the removal was refused: "fer" goes, and the
        // other two words keep their order.
        QCOMPARE(f->mots_charges, (std::vector<std::string>{"café", "acier"}));
    }

    void un_lecteur_d_ecran_lit_la_liste_dans_l_ordre_de_l_ecran() {
        ouvrir();
        auto* arbre = f->controle<QTreeView>("arbre");
        QAccessibleInterface* vue = QAccessible::queryAccessibleInterface(arbre);
        QVERIFY(vue != nullptr);
        QAccessibleTableInterface* table = vue->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->columnCount(), 2);
        // The headings first, in the screen's order: the word, then the count.
        QCOMPARE(vue->child(0)->text(QAccessible::Name), fr("colonne_mot"));
        QCOMPARE(vue->child(1)->text(QAccessible::Name), fr("colonne_nb"));

        // A letter row: the cell with its text is the one that opens.
        QAccessibleInterface* lettre = table->cellAt(0, 0);
        QCOMPARE(lettre->text(QAccessible::Name), u8("A  —  1 mot(s)"));
        QVERIFY(lettre->state().expandable);
        QVERIFY(!lettre->state().expanded);
        QVERIFY(!table->cellAt(0, 1)->state().expandable);

        arbre->expand(arbre->model()->index(0, 0));
        // Only rows on screen count. Collapsed, the table has the three letter rows A, C and F;
        // opening A inserts "acier" beneath it and makes four.
        QTRY_COMPARE(table->rowCount(), 4); // A, acier, C, F
        QCOMPARE(table->cellAt(0, 0)->state().expanded, true);
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("acier"));
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("1"));
        // The children of the tree, cell after cell, follow the same order.
        QCOMPARE(vue->child(2)->text(QAccessible::Name), u8("A  —  1 mot(s)"));
        // A child's position is the two headings, plus two cells per row above, plus the column.
        // For "acier", in row 1 and column 0, that is 2 + 1 * 2 + 0 = 4, and its count follows at
        // 5.
        QCOMPARE(vue->child(4)->text(QAccessible::Name), QStringLiteral("acier"));
        QCOMPARE(vue->child(5)->text(QAccessible::Name), QStringLiteral("1"));
    }

    void a_la_taille_minimale_la_zone_des_cases_tient_une_rangee_entiere() {
        ouvrir();
        // Leaves any maximised or full-screen state first, so that the resize applies to an
        // ordinary window.
        f->showNormal();
        f->resize(f->minimumSize());
        QTRY_COMPARE(f->size(), QSize(760, 480));
        auto* champ = f->controle<QLineEdit>("champ_test");
        champ->setText(QStringLiteral("fer"));
        QTest::keyClick(champ, Qt::Key_Return);
        QTRY_VERIFY(!f->_canvases().empty());
        auto* zone = f->controle<QScrollArea>("canevas_defilement_decomposition");
        const int visible = zone->viewport()->height();
        // Checks the premise: the row's rectangle is taller than the visible area, so part of it
        // is cut off. The test then asks whether the cut spares what is painted.
        QVERIFY2(visible < f->_canvases().front().height(), "the area is shorter than a row");
        // What the first row paints lies inside the visible area: whole tiles.
        auto* surface = f->controle<QWidget>("surface_decompositions");
        // Grabs the first row's rectangle from the drawing surface itself, so the image includes
        // the part that the scroll area hides.
        const QImage image = surface->grab(f->_canvases().front()).toImage();
        // The top right corner serves as background colour; a pixel that differs from it counts as
        // painted.
        const QRgb fond = image.pixel(image.width() - 1, 0);
        int haut = -1, bas = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != fond) {
                    haut = haut < 0 ? y : haut;
                    bas = y;
                    break;
                }
        QVERIFY2(haut >= 0, "une rangée peinte");
        // The comparison is strict because lines count from 0: in an area of 100 pixels the last
        // visible line is 99. The message adds 1 to bas to give a height.
        QVERIFY2(bas < visible,
                 qPrintable(
                     QStringLiteral("zone %1 px, cases jusqu'à %2 px").arg(visible).arg(bas + 1)));
        // And not a sliver: the tiles take most of the area's height.
        QVERIFY(bas - haut + 1 >= visible * 3 / 4);
        // The result line and the status bar stay inside the window.
        for (const char* nom : {"label_resultat_test", "barre_statut"}) {
            auto* widget = f->controle<QWidget>(nom);
            // Brings the widget's corner into window coordinates, as its own geometry is relative
            // to its parent and could not be compared with the window's rectangle.
            const QRect place(widget->mapTo(f.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(f->rect().contains(place), nom);
        }
    }

    void un_texte_chinois_tape_s_affiche_en_vrais_caracteres() {
        QVERIFY2(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty(),
                 "aucune police chinoise installée");
        ouvrir();
        auto* champ = f->controle<QLineEdit>("champ_test");
        // Mixes simplified and traditional forms, so a font that covers just one of them is not
        // enough without a fallback.
        const QString chinois = u8("汉字測試");
        // Typed through an input method, as Chinese is.
        champ->setFocus();
        QInputMethodEvent saisie;
        saisie.setCommitString(chinois);
        QApplication::sendEvent(champ, &saisie);
        QCOMPARE(champ->text(), chinois);
        // Every character has a glyph of its own, none the empty box.
        QTextLayout disposition(chinois, champ->font());
        disposition.beginLayout();
        disposition.createLine();
        disposition.endLayout();
        int glyphes = 0;
        // A run holds glyphs of a single font, so text drawn with fallback fonts can give several
        // runs. Glyph index 0 is the font's "missing character" box.
        for (const QGlyphRun& suite : disposition.glyphRuns()) {
            for (const quint32 glyphe : suite.glyphIndexes()) {
                QVERIFY2(glyphe != 0, qPrintable(suite.rawFont().familyName()));
                ++glyphes;
            }
        }
        // The four characters take one UTF-16 unit each, so size() is 4 and equals the number of
        // glyphs expected.
        QCOMPARE(glyphes, int(chinois.size()));
    }
};

QTEST_MAIN(TestRevuePrincipale)
#include "test_revue_principale.moc"
