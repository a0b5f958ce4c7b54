// The periodic table window: opening from the main window, the cells in the three display
// modes, an element's description from the dictionary's usage, the divider, and the
// keyboard moves over the grid.

#include "core/elements.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/fenetres.h"
#include "ui/principale/application_zorvane.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreTableauPeriodique;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
namespace solver = zorvane::solver;

using zorvane::tests::u8;

namespace {

/// The main window with its analysis reachable, so a test can record its calls.
class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::_analyseur;
    using ApplicationZorvane::_reanalyser;
    using ApplicationZorvane::ApplicationZorvane;
};

// One recorded call of the replaced analyser. It holds copies, so a test can still compare the
// arguments after the call has returned and its references are gone.
struct Appel {
    std::vector<std::string> mots;
    std::string langue;
    std::string mode;
};

/// Results in which iron is used by ten distinct words (given out of order, one twice) and
/// oxygen by none.
solver::Resultats resultats_fer() {
    solver::Resultats r;
    // The accented word is written as two adjacent literals because a hexadecimal escape takes as
    // many hex digits as follow it: "\xA9fe" in one piece would swallow the "f" and the "e".
    for (const char* mot : {"ze", "fe",
                            "\xC3\xA9"
                            "fe",
                            "Fe", "ffe", "afe", "efe", "cfe", "bfe"})
        r.push_back({mot, {{26}}});
    // One word that uses iron twice: it adds one to the word count but two to the occurrences.
    r.push_back({"dfe", {{26, 26}}});
    // The repeated word adds an occurrence and no new word. The totals are 9 + 1 = 10 distinct
    // words, and 9 + 2 + 1 = 12 occurrences.
    r.push_back({"fe", {{26}}});
    return r;
}

} // namespace

// Each test builds its own window, usually through `fenetre`, finds widgets by object name and
// drives them with simulated input or direct calls. Those object names tie the window to these
// tests: renaming a widget makes its lookup return null.
class TestTableauPeriodique : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    // Read through the callback given to each window, so a test can change the language under an
    // open window without telling it.
    std::string langue_courante;

    /// A window over `resultats`, opened in `langue`; the main window's language is
    /// `langue_courante` at each call.
    std::unique_ptr<FenetreTableauPeriodique> fenetre(const solver::Resultats& resultats = {},
                                                      const std::string& langue = "fr") {
        // Set before the window is built, so the callback already answers with this language if it
        // is called during construction.
        langue_courante = langue;
        auto f = std::make_unique<FenetreTableauPeriodique>(resultats, langue,
                                                            [this] { return langue_courante; });
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete
        // it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }

    static QString description(const QWidget& f) {
        return f.findChild<QPlainTextEdit*>(QStringLiteral("texte_description"))->toPlainText();
    }
    // Tests pick lines by index, blank lines included: 0 names, 2 family, 4 mass, 5 state, 7
    // suggested value, 9 dictionary heading, 10 counts, 13 example words. Adding or moving a line
    // of the description shifts these indices.
    static QStringList lignes_description(const QWidget& f) { return description(f).split(u'\n'); }
    static QString titre_element(const QWidget& f) {
        return f.findChild<QLabel*>(QStringLiteral("label_titre_element"))->text();
    }
    // The number in the object name is the atomic number, not a grid position, so `cellule_26` is
    // iron wherever it is drawn.
    static QString cellule(const QWidget& f, int numero) {
        return f.findChild<QLabel*>(QStringLiteral("cellule_%1").arg(numero))->text();
    }

private slots:
    // Runs before each test function and each data row. The warning pattern has to be set again
    // here because Qt Test drops it at the end of a test; with it, a warning that starts with
    // "formater :" fails the test instead of only being printed.
    void init() {
        env = std::make_unique<EnvironnementTest>();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :")));
    }
    // Runs after the test body has returned, so windows held in its local variables are already
    // destroyed when the environment goes.
    void cleanup() { env.reset(); }

    void ouverture_depuis_la_fenetre_principale() {
        auto dialogues = std::make_shared<DialoguesFactices>();
        const auto principale = zorvane::tests::fenetre_sans_chargement<Application>(dialogues);
        Application& app = *principale;
        std::vector<Appel> appels;
        app._analyseur = [&appels](const std::vector<std::string>& mots, const std::string& langue,
                                   const std::string& mode) {
            appels.push_back({mots, langue, mode});
            // "fer" is spelled here with fluorine (9) and erbium (68). Fluorine is thus used by
            // one word, once, which gives the "1 word(s), 1 occurrence(s)" read further down.
            return solver::Resultats{{"fer", {{9, 68}}}};
        };

        // No loaded words: no analysis, and an empty table.
        app.findChild<QPushButton*>(QStringLiteral("bouton_tableau_periodique"))->click();
        auto* vide = app.findChild<FenetreTableauPeriodique*>();
        QVERIFY(vide != nullptr);
        QVERIFY(appels.empty());
        QCOMPARE(vide->windowTitle(), u8("Zorvane Atlas — Tableau périodique complet"));
        QVERIFY(zorvane::gui::_est_plein_ecran(*vide));
        // Opened from the main window, the table belongs to no smart pointer in the test, so
        // closing must delete it; `fenetre` turns the same attribute off.
        QVERIFY(vide->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(vide->isWindow());
        QCOMPARE(titre_element(*vide),
                 u8("Cliquez sur un élément pour voir sa description complète."));
        // A QPointer becomes null when its object is destroyed. Deletion on close is deferred to
        // the event loop, hence the wait after the click rather than an immediate check.
        QPointer<FenetreTableauPeriodique> garde(vide);
        vide->findChild<QPushButton*>(QStringLiteral("bouton_retour_principal"))->click();
        QTRY_VERIFY(garde.isNull());

        // The words are set directly, without running the main window's own analysis, so there are
        // no results for them and opening the table has to call the analyser. The count is read
        // straight after the call, so that analysis must finish before `ouvrir_tableau_periodique`
        // returns.
        app.mots_charges = {"fer", "sel"};
        app.langue = "en";
        app.mode = "strict";
        app.ouvrir_tableau_periodique();
        QCOMPARE(appels.size(), 1u);
        QCOMPARE(appels[0].mots, app.mots_charges);
        QCOMPARE(appels[0].langue, std::string("en"));
        QCOMPARE(appels[0].mode, std::string("strict"));
        // The first window is known to be gone by now, so this lookup can only find the new one.
        auto* f = app.findChild<FenetreTableauPeriodique*>();
        QVERIFY(f != nullptr);
        QCOMPARE(f->windowTitle(), u8("Zorvane Atlas — Full periodic table"));
        f->afficher_detail(9);
        QVERIFY(lignes_description(*f).contains(u8("1 word(s), 1 occurrence(s)")));
        QVERIFY(lignes_description(*f).contains(u8("Suggested value (game): 1 pts")));

        // Escape closes it too.
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        garde = f;
        // The key goes to the grid, the widget that handles arrows and typed symbols, so Escape
        // has to close the window from there as well.
        QTest::keyClick(f->findChild<QWidget*>(QStringLiteral("grille_tableau")), Qt::Key_Escape);
        QTRY_VERIFY(garde.isNull());
    }

    void les_resultats_de_la_fenetre_principale_servent_pour_ses_mots_sa_langue_et_son_mode() {
        auto dialogues = std::make_shared<DialoguesFactices>();
        const auto principale = zorvane::tests::fenetre_sans_chargement<Application>(dialogues);
        Application& app = *principale;
        // Atomic because the analysis started by `_reanalyser` may run outside the GUI thread
        // while the test reads the counter.
        std::atomic<int> appels = 0;
        app._analyseur = [&appels](const std::vector<std::string>&, const std::string&,
                                   const std::string&) {
            ++appels;
            return solver::Resultats{{"fer", {{9, 68}}}};
        };
        app.mots_charges = {"fer", "sel"};
        app._reanalyser();
        // `_reanalyser` may return before its results are in. Opening the table earlier would find
        // none and trigger a second analysis, which would spoil the counts below.
        QTRY_VERIFY(!app.resultats.empty());
        QCOMPARE(appels.load(), 1);

        // The main window's results are those of its words: nothing is analysed again.
        app.ouvrir_tableau_periodique();
        QCOMPARE(appels.load(), 1);
        auto* f = app.findChildren<FenetreTableauPeriodique*>().back();
        f->afficher_detail(9);
        QVERIFY(description(*f).contains(u8("1 mot(s), 1 occurrence(s)")));
        // Deleted at once rather than closed, so this window does not linger among the children of
        // `app`.
        delete f;

        // Another mode, or words that changed since the analysis: asked again.
        app.mode = "strict";
        // The words are unchanged but the mode differs from the one analysed, which alone must
        // raise the count to 2.
        app.ouvrir_tableau_periodique();
        QCOMPARE(appels.load(), 2);
        // Back to the mode of the first analysis, so that the added word is the one difference
        // left and accounts for the third call.
        app.mode = "normalise";
        app.mots_charges.push_back("bore");
        app.ouvrir_tableau_periodique();
        QCOMPARE(appels.load(), 3);
        // Words and mode now match the first analysis again and the count stays at 3: the two
        // analyses made for the table did not displace the main window's own results.
        app.mots_charges.pop_back();
        app.ouvrir_tableau_periodique();
        QCOMPARE(appels.load(), 3);
        qDeleteAll(app.findChildren<FenetreTableauPeriodique*>());
    }

    void description_sans_dictionnaire() {
        auto f = fenetre();
        f->afficher_detail(26);
        QCOMPARE(titre_element(*f), u8("26 -- Fe (Fer)"));
        // The whole text is compared once here, blank lines included; other tests rely on this
        // layout when they read single lines by index.
        QCOMPARE(description(*f), u8("Noms : Fer (fr) / Iron (en) / Hierro (es)\n"
                                     "\n"
                                     "Famille : Métal de transition\n"
                                     "\n"
                                     "Masse atomique : 55,845 u\n"
                                     "État à température ambiante : solide\n"
                                     "\n"
                                     "Valeur suggérée (jeu) : 0 pts\n"
                                     "\n"
                                     "Utilisations dans le dictionnaire Français :\n"
                                     "0 mot(s), 0 occurrence(s)\n"
                                     "\n"
                                     "Exemples de mots :\n"
                                     "(aucun mot du dictionnaire chargé ne l'utilise)"));
        QVERIFY(f->findChild<QPlainTextEdit*>(QStringLiteral("texte_description"))->isReadOnly());
        // With no results at all, each element is worth 0 points. This differs from an element
        // left unused while others are used, which gets 10 in `description_avec_utilisation`.
        for (const auto& element : zorvane::elements::ELEMENTS()) {
            f->afficher_detail(element.numero);
            const QStringList lignes = lignes_description(*f);
            QCOMPARE(lignes.size(), 14);
            QCOMPARE(lignes[7], u8("Valeur suggérée (jeu) : 0 pts"));
            QCOMPARE(lignes[10], u8("0 mot(s), 0 occurrence(s)"));
            QCOMPARE(lignes[13], u8("(aucun mot du dictionnaire chargé ne l'utilise)"));
        }
        // A number that names no element changes nothing.
        f->afficher_detail(26);
        const QString avant = description(*f);
        // 0 and 119 lie just outside the range 1 to 118, and -1 covers a negative number, which
        // must not be used as an index.
        for (int numero : {0, 119, -1})
            f->afficher_detail(numero);
        QCOMPARE(description(*f), avant);
        QCOMPARE(titre_element(*f), u8("26 -- Fe (Fer)"));
    }

    void description_avec_utilisation() {
        auto f = fenetre(resultats_fer());
        f->afficher_detail(26);
        QStringList lignes = lignes_description(*f);
        // Iron is the most used element in these results, so it gets the bottom of the scale: the
        // more an element is used, the fewer points it is worth.
        QCOMPARE(lignes[7], u8("Valeur suggérée (jeu) : 1 pts"));
        QCOMPARE(lignes[10], u8("10 mot(s), 12 occurrence(s)"));
        // Eight of the ten words are listed, in byte order: the capital of "Fe" comes before the
        // lower-case letters, and "ze" and then "éfe", whose first byte is C3, fall beyond the
        // eighth place. The repeated "fe" appears once.
        QCOMPARE(lignes[13], u8("Fe, afe, bfe, cfe, dfe, efe, fe, ffe"));

        // Unused while others are used: the top of the scale.
        f->afficher_detail(8);
        lignes = lignes_description(*f);
        QCOMPARE(lignes[7], u8("Valeur suggérée (jeu) : 10 pts"));
        QCOMPARE(lignes[10], u8("0 mot(s), 0 occurrence(s)"));
    }

    void etats_physiques_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("ligne");
        const QString theorique = u8(" (état théorique, jamais observé en quantité macroscopique)");
        // A plain literal streamed into a data row is stored as a QString, which is the type the
        // "langue" column declares.
        QTest::newRow("hydrogene") << 1 << "fr" << u8("État à température ambiante : gaz");
        QTest::newRow("brome") << 35 << "fr" << u8("État à température ambiante : liquide");
        QTest::newRow("mercure") << 80 << "fr" << u8("État à température ambiante : liquide");
        // Lawrencium and rutherfordium sit on either side of the limit: 103 has a plain state, 104
        // carries the "theoretical" suffix.
        QTest::newRow("lawrencium") << 103 << "fr" << u8("État à température ambiante : solide");
        QTest::newRow("rutherfordium")
            << 104 << "fr" << u8("État à température ambiante : solide") + theorique;
        QTest::newRow("oganesson")
            << 118 << "fr" << u8("État à température ambiante : gaz") + theorique;
        QTest::newRow("mercury") << 80 << "en" << u8("State at room temperature: liquid");
        QTest::newRow("rutherfordium_en")
            << 104 << "en"
            << u8("State at room temperature: solid (theoretical state, never observed in "
                  "macroscopic quantity)");
    }
    void etats_physiques() {
        QFETCH(int, numero);
        QFETCH(QString, langue);
        QFETCH(QString, ligne);
        auto f = fenetre({}, langue.toStdString());
        f->afficher_detail(numero);
        // Index 5 is the state line, after the names, the family and the mass with the two blank
        // lines between them.
        QCOMPARE(lignes_description(*f)[5], ligne);
    }

    void textes_des_cellules_dans_les_trois_modes() {
        auto f = fenetre();
        QCOMPARE(cellule(*f, 26), u8("26\nFe\nFer\n55,845"));
        f->findChild<QRadioButton*>(QStringLiteral("mode_sans_noms"))->click();
        QCOMPARE(f->mode_affichage(), "sans_noms");
        QCOMPARE(cellule(*f, 26), u8("26\nFe\n55,845"));
        f->findChild<QRadioButton*>(QStringLiteral("mode_sans_symboles"))->click();
        QCOMPARE(f->mode_affichage(), "sans_symboles");
        QCOMPARE(cellule(*f, 26), u8("26\nFer\n55,845"));
        // Checked from code rather than clicked: the cells must follow the button's state, not
        // just a mouse press.
        f->findChild<QRadioButton*>(QStringLiteral("mode_sans_noms"))->setChecked(true);
        QCOMPARE(cellule(*f, 26), u8("26\nFe\n55,845"));
        // Puts the window in a mode without symbols, so each cell below must have exactly three
        // lines: number, name, mass. A name made of several words still counts as one line.
        f->findChild<QRadioButton*>(QStringLiteral("mode_sans_symboles"))->click();
        // The number and the mass are always there, "?" standing for a missing mass.
        for (const auto& element : zorvane::elements::ELEMENTS()) {
            const QStringList lignes = f->texte_cellule(element.numero, element).split(u'\n');
            QCOMPARE(lignes.size(), 3);
            QCOMPARE(lignes.first(), QString::number(element.numero));
            QVERIFY(!lignes.last().isEmpty());
        }

        // The names follow the main window's language at the moment of the change, the
        // window's own texts stay in the language of opening.
        langue_courante = "en";
        f->findChild<QRadioButton*>(QStringLiteral("mode_tout_afficher"))->click();
        QCOMPARE(f->mode_affichage(), "tout");
        QCOMPARE(cellule(*f, 26), u8("26\nFe\nIron\n55,845"));
        QCOMPARE(f->findChild<QRadioButton*>(QStringLiteral("mode_tout_afficher"))->text(),
                 u8("Tout afficher"));
        f->afficher_detail(26);
        QCOMPARE(titre_element(*f), u8("26 -- Fe (Iron)"));
        // One line mixes both languages: the label "Famille" belongs to the window and stays
        // French, while the family's name follows the current language.
        QCOMPARE(lignes_description(*f)[2], u8("Famille : Transition metal"));
        QCOMPARE(lignes_description(*f)[9], u8("Utilisations dans le dictionnaire English :"));
    }

    void noms_longs_en_mots_entiers_dans_la_cellule() {
        auto f = fenetre();
        // The cell's text keeps the name whole; only its painting fits it to the cell.
        auto* tc = f->findChild<QLabel*>(QStringLiteral("cellule_43"));
        QCOMPARE(tc->text(), u8("43\nTc\nTechnétium\n[98]"));
        // The long name must not widen the size the label asks for, or its column would grow
        // beyond the cell size.
        QVERIFY(tc->sizeHint().width() <= zorvane::gui::TAILLE_CELLULE);

        // The normal width for a line of the name: 72 - 6 = 66 pixels.
        const double largeur = zorvane::gui::TAILLE_CELLULE - 6;
        for (const char* langue : {"fr", "en", "es"}) {
            langue_courante = langue;
            // Rebuilds the cells, which reads the language set just above; one window thus serves
            // for all three languages.
            f->basculer_affichage_noms();
            for (const auto& element : zorvane::elements::ELEMENTS()) {
                // The name is first copied into a std::string so that `c_str()` gives a
                // zero-terminated text; `fromUtf8` makes its own copy before that temporary goes.
                const QString nom = QString::fromUtf8(std::string(element.nom(langue)).c_str());
                const auto& lignes = f->lignes_affichees(element.numero);
                QCOMPARE(lignes.front().texte, QString::number(element.numero));
                QCOMPARE(lignes.front().police.pointSizeF(), 9.0);
                QCOMPARE(lignes.back().police.pointSizeF(), 9.0);
                QStringList morceaux;
                for (std::size_t i = 2; i + 1 < lignes.size(); ++i) {
                    const auto& ligne = lignes[i];
                    QVERIFY(ligne.police.pointSizeF() >= zorvane::gui::TAILLE_POLICE_NOM_MIN);
                    QVERIFY(ligne.police.pointSizeF() <= 9.0);
                    // 66 pixels; at the smallest size, the 68 inside the border.
                    const double limite =
                        ligne.police.pointSizeF() > zorvane::gui::TAILLE_POLICE_NOM_MIN
                            ? largeur
                            : largeur + 2;
                    // A line of one character is accepted at any width, since it cannot be cut
                    // further.
                    QVERIFY2(QFontMetricsF(ligne.police).horizontalAdvance(ligne.texte) <= limite ||
                                 ligne.texte.size() == 1,
                             qPrintable(ligne.texte));
                    morceaux << ligne.texte;
                }
                // Whole words, unless a word is too wide even at the smallest size.
                QFont plancher = lignes.back().police;
                plancher.setPointSizeF(zorvane::gui::TAILLE_POLICE_NOM_MIN);
                bool trop_large = false;
                for (const QString& mot : nom.split(u' '))
                    trop_large |= QFontMetricsF(plancher).horizontalAdvance(mot) > largeur + 2;
                // If each word fits, the pieces joined with spaces must give the name back.
                // Otherwise a word is cut in the middle and the pieces no longer show where spaces
                // stood, so both sides are compared without any. The name is copied because
                // `remove` changes the string in place.
                if (!trop_large)
                    QCOMPARE(morceaux.join(u' '), nom);
                else
                    QCOMPARE(morceaux.join(QString()), QString(nom).remove(u' '));
            }
        }
    }

    void separateur() {
        struct Cas {
            // The width of the splitter itself, not of the window.
            int largeur;
            // The expected width of the grid side, which leaves 480 pixels for the pane: 1700 -
            // 1220, 1816 - 1336 and 2100 - 1620.
            int position;
        };
        // Below 1816 pixels the cells shrink and the pane keeps its 480 pixels while it can.
        for (const Cas cas : {Cas{1700, 1220}, Cas{1816, 1336}, Cas{2100, 1620}}) {
            auto f = fenetre();
            // The 16 extra pixels make up for what surrounds the splitter, so that it gets exactly
            // `largeur`. The comparison below checks this first, as the expected position depends
            // on it.
            f->resize(cas.largeur + 16, 900);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            auto* panneau = f->findChild<QSplitter*>(QStringLiteral("panneau_tableau"));
            QCOMPARE(panneau->width(), cas.largeur);
            // Placed by the window's own timer, 150 ms after opening.
            QTRY_COMPARE(panneau->sizes().at(0), cas.position);
        }
        // Narrower than the smallest cells: the pane keeps its readable width, the grid
        // scrolls.
        auto f = fenetre();
        f->resize(1000, 700);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* panneau = f->findChild<QSplitter*>(QStringLiteral("panneau_tableau"));
        QTRY_COMPARE(panneau->sizes().at(1), zorvane::gui::LARGEUR_MIN_PANNEAU_INFOS);
    }

    void un_panneau_etroit_garde_tout_en_vue() {
        QFETCH(QString, langue);
        // 1366 pixels wide: the smallest cells leave the pane less than 400 pixels.
        auto f = fenetre({}, langue.toStdString());
        f->resize(1366, 768);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* panneau = f->findChild<QSplitter*>(QStringLiteral("panneau_tableau"));
        QTRY_COMPARE(panneau->sizes().at(0), zorvane::gui::LARGEUR_MIN_GRILLE_REDUITE);
        // Rutherfordium gives the pane hard content: a long name in the title and the state line
        // with its "theoretical" suffix.
        f->afficher_detail(104);
        QCoreApplication::processEvents();
        auto* infos = f->findChild<QWidget*>(QStringLiteral("panneau_infos"));
        QTRY_VERIFY(infos->width() <= infos->parentWidget()->width());
        // The legend goes to one column; the title's words fit the pane.
        auto* legende = f->findChild<QWidget*>(QStringLiteral("legende_familles"));
        auto* alcalin = legende->findChild<QWidget*>(QStringLiteral("legende_alcalin"));
        auto* alcalino = legende->findChild<QWidget*>(QStringLiteral("legende_alcalino_terreux"));
        // These two entries share a row when the legend has two columns, so an equal x with a
        // greater y proves the single column.
        QTRY_COMPARE(alcalino->x(), alcalin->x());
        QVERIFY(alcalino->y() > alcalin->y());
        auto* titre = f->findChild<QLabel*>(QStringLiteral("label_titre_element"));
        for (const QString& mot : titre->text().split(u' '))
            QVERIFY2(QFontMetricsF(titre->font()).horizontalAdvance(mot) <= titre->width(),
                     qPrintable(mot));
        // Direct children only, because `geometry()` is relative to the parent and deeper widgets
        // would be measured from another origin. `right()` is the last pixel inside the widget,
        // hence the strict comparison.
        for (QWidget* w : infos->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(w->geometry().right() < infos->parentWidget()->width(),
                     qPrintable(w->objectName()));

        // At the minimum size the top bar's texts stay whole, the modes on a line of their own.
        f->resize(f->minimumSize());
        QTRY_COMPARE(f->size(), QSize(820, 560));
        QCoreApplication::processEvents();
        for (const char* nom :
             {"bouton_retour_principal", "astuce_echap_retour", "label_mode_affichage",
              "mode_tout_afficher", "mode_sans_noms", "mode_sans_symboles"}) {
            auto* w = f->findChild<QWidget*>(QString::fromLatin1(nom));
            // A width at least equal to the size hint means the text is not cut; the next check
            // maps the widget's last pixel into the window to make sure it does not run off the
            // right edge.
            QVERIFY2(w->width() >= w->sizeHint().width(), nom);
            QVERIFY2(w->mapTo(f.get(), QPoint(w->width() - 1, 0)).x() < f->width(), nom);
        }
    }
    // Qt Test pairs this function with its test by the `_data` suffix, so its place after the test
    // does not matter.
    void un_panneau_etroit_garde_tout_en_vue_data() {
        QTest::addColumn<QString>("langue");
        QTest::newRow("fr") << QStringLiteral("fr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void voisins_au_clavier_data() {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("arrivee");
        // The key is cast because the column is declared as int and a streamed value must have the
        // column's exact type.
        QTest::newRow("H droite He") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("He gauche H") << 2 << int(Qt::Key_Left) << 1;
        // Left and Right follow reading order: they go on from the end of one row to the start of
        // the next, and jump the empty cells inside a row, as from Be to B.
        QTest::newRow("He droite Li") << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("Li gauche He") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("Be droite B") << 4 << int(Qt::Key_Right) << 5;
        QTest::newRow("H gauche reste") << 1 << int(Qt::Key_Left) << 1;
        QTest::newRow("H haut reste") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("H bas Li") << 1 << int(Qt::Key_Down) << 3;
        QTest::newRow("Ba bas Ra") << 56 << int(Qt::Key_Down) << 88;
        QTest::newRow("Be bas Mg") << 4 << int(Qt::Key_Down) << 12;
        // Up and Down stay in the column. With no cell further that way, the mark does not move.
        QTest::newRow("B haut reste") << 5 << int(Qt::Key_Up) << 5;
        // The two detached rows continue the columns of the main grid: Ce lies under Ac, Pr under
        // Rf, and Th under Ce. Nothing lies under Fr.
        QTest::newRow("Ac bas Ce") << 89 << int(Qt::Key_Down) << 58;
        QTest::newRow("Rf bas Pr") << 104 << int(Qt::Key_Down) << 59;
        QTest::newRow("Ce bas Th") << 58 << int(Qt::Key_Down) << 90;
        QTest::newRow("Ce haut Ac") << 58 << int(Qt::Key_Up) << 89;
        QTest::newRow("Fr bas reste") << 87 << int(Qt::Key_Down) << 87;
        // In reading order the first detached row comes right after the last main cell, and Lr is
        // the end of the whole path.
        QTest::newRow("Og droite Ce") << 118 << int(Qt::Key_Right) << 58;
        QTest::newRow("Ce gauche Og") << 58 << int(Qt::Key_Left) << 118;
        QTest::newRow("Lr droite reste") << 103 << int(Qt::Key_Right) << 103;
        QTest::newRow("Th haut Ce") << 90 << int(Qt::Key_Up) << 58;
    }
    void voisins_au_clavier() {
        QFETCH(int, depart);
        QFETCH(int, touche);
        QFETCH(int, arrivee);
        // `voisin` is static and depends only on the number and the key, so the moves are checked
        // without opening a window.
        QCOMPARE(FenetreTableauPeriodique::voisin(depart, touche), arrivee);
    }

    void clavier_sur_la_grille() {
        auto f = fenetre();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* grille = f->findChild<QWidget*>(QStringLiteral("grille_tableau"));
        QTRY_VERIFY(grille->hasFocus());
        QCOMPARE(f->numero_marque(), 1);

        QTest::keyClick(grille, Qt::Key_Right);
        QCOMPARE(f->numero_marque(), 2);
        // Moving does not show: Return or Space does.
        QCOMPARE(titre_element(*f),
                 u8("Cliquez sur un élément pour voir sa description complète."));
        QTest::keyClick(grille, Qt::Key_Return);
        QCOMPARE(titre_element(*f), u8("2 -- He (Hélium)"));

        // Helium's column downwards: 10, 18, 36, 54, then 86.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(grille, Qt::Key_Down);
        QCOMPARE(f->numero_marque(), 86);
        QTest::keyClick(grille, Qt::Key_Space);
        QCOMPARE(titre_element(*f), u8("86 -- Rn (Radon)"));

        // A symbol, then Return, jumps there and shows it; so does an atomic number.
        QTest::keyClicks(grille, QStringLiteral("Fe"));
        // Typed characters are kept aside and the mark stays put until Return, which also empties
        // them.
        QCOMPARE(f->saisie_clavier(), QStringLiteral("Fe"));
        QCOMPARE(f->numero_marque(), 86);
        QTest::keyClick(grille, Qt::Key_Return);
        QCOMPARE(f->numero_marque(), 26);
        QCOMPARE(titre_element(*f), u8("26 -- Fe (Fer)"));
        QVERIFY(f->saisie_clavier().isEmpty());

        QTest::keyClicks(grille, QStringLiteral("56"));
        // The keypad's Enter is a different key code from Return and must act the same way.
        QTest::keyClick(grille, Qt::Key_Enter);
        QCOMPARE(titre_element(*f), u8("56 -- Ba (Baryum)"));
        // The jump moved the mark as well as the description, so Down starts from barium (56) and
        // reaches radium (88).
        QTest::keyClick(grille, Qt::Key_Down);
        QCOMPARE(f->numero_marque(), 88);

        // Lower case works; something that names no element changes nothing.
        QTest::keyClicks(grille, QStringLiteral("hg"));
        QTest::keyClick(grille, Qt::Key_Return);
        QCOMPARE(f->numero_marque(), 80);
        // A refused entry must be dropped too. If "Xy" stayed, it would run into "119", and what
        // was left would spoil the "Cx" typed afterwards.
        for (const char* saisie : {"Xy", "119", "0"}) {
            QTest::keyClicks(grille, QString::fromLatin1(saisie));
            QTest::keyClick(grille, Qt::Key_Return);
            QCOMPARE(f->numero_marque(), 80);
            QCOMPARE(titre_element(*f), u8("80 -- Hg (Mercure)"));
        }
        // Backspace mends a typing slip.
        QTest::keyClicks(grille, QStringLiteral("Cx"));
        QTest::keyClick(grille, Qt::Key_Backspace);
        QTest::keyClick(grille, Qt::Key_Return);
        QCOMPARE(titre_element(*f), u8("6 -- C (Carbone)"));

        // A click shows the element and moves the mark there.
        auto* or_ = f->findChild<QLabel*>(QStringLiteral("cellule_79"));
        QTest::mouseClick(or_, Qt::LeftButton);
        QCOMPARE(f->numero_marque(), 79);
        QCOMPARE(titre_element(*f), u8("79 -- Au (Or)"));
        // Another mouse button must leave the mark alone; the Left key then moves from 79 to 78,
        // which shows that the arrows carry on from the clicked cell.
        QTest::mouseClick(f->findChild<QLabel*>(QStringLiteral("cellule_26")), Qt::RightButton);
        QCOMPARE(f->numero_marque(), 79);
        QTest::keyClick(grille, Qt::Key_Left);
        QCOMPARE(f->numero_marque(), 78);
    }

    void legende_et_noms_accessibles() {
        auto f = fenetre({}, "en");
        auto* legende = f->findChild<QWidget*>(QStringLiteral("legende_familles"));
        const auto entrees = legende->findChildren<QLabel*>(QStringLiteral("nom_famille"));
        QCOMPARE(entrees.size(), 10);
        QCOMPARE(entrees.first()->text(), u8(" Alkali metal"));
        QCOMPARE(entrees.last()->text(), u8(" Noble gas"));
        // On a 1920-pixel screen (a 480-pixel pane), entry i sits in row i / 2, column i % 2.
        auto* alcalin = legende->findChild<QWidget*>(QStringLiteral("legende_alcalin"));
        auto* alcalino = legende->findChild<QWidget*>(QStringLiteral("legende_alcalino_terreux"));
        auto* lanthanide = legende->findChild<QWidget*>(QStringLiteral("legende_lanthanide"));
        f->resize(1920, 1080);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_COMPARE(alcalin->y(), alcalino->y());
        QVERIFY(alcalino->x() > alcalin->x());
        // Lanthanide has an even index, so it falls in the first column like alkali metals (index
        // 0), but on a lower row.
        QCOMPARE(lanthanide->x(), alcalin->x());
        QVERIFY(lanthanide->y() > alcalin->y());

        for (auto* bouton : f->findChildren<QAbstractButton*>())
            QVERIFY2(!bouton->text().isEmpty(), qPrintable(bouton->objectName()));
        for (const char* nom : {"texte_description", "grille_tableau", "canevas_element"})
            QVERIFY2(!f->findChild<QWidget*>(QString::fromLatin1(nom))->accessibleName().isEmpty(),
                     nom);
        // Every control a user can reach is named for assistive tools.
        for (QWidget* w : f->findChildren<QWidget*>()) {
            // Hidden widgets are skipped, so this loop depends on the window having been shown
            // above: before that no child is visible and nothing would be checked.
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(interface != nullptr && !interface->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->objectName()));
        }
        // The spoken name puts the cell's four lines on one line separated by spaces, and it
        // follows the current language.
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("cellule_26"))->accessibleName(),
                 u8("26 Fe Iron 55,845"));
    }
};

// Supplies `main`, creates the application object and runs the private slots as tests. The moc
// output is included after it because a class with Q_OBJECT defined in a .cpp file has no header
// through which to get it.
QTEST_MAIN(TestTableauPeriodique)
#include "test_tableau_periodique.moc"
