// Element tiles: the geometry of a row for the sizes every window uses, the painting of
// tiles (slots, colours, points, names in the language of the moment), and the main
// window's rows, wheel, code chains and copy button.

#include "core/elements.h"
#include "core/solver.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/geometrie_cases.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/panneau_decompositions.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace zorvane;
using gui::NiveauDetail;
using tests::EnvironnementTest;

// Makes the struct usable as a QtTest data column, which stores its cells in QVariant. The macro
// has to stand outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(zorvane::gui::ParametresCases)

namespace {

/// A word whose every "co" is Co or C-O: 2^9 ways, kept to the solver's 500.
constexpr char MOT_500[] = "cocococococococococo";

/// The main window with its tile operations reachable.
class ApplicationCases : public gui::ApplicationZorvane {
public:
    using ApplicationZorvane::_afficher_decompositions;
    using ApplicationZorvane::_canvases;
    using ApplicationZorvane::_decompositions_affichees;
    using ApplicationZorvane::_effacer_canvases;
    using ApplicationZorvane::ApplicationZorvane;
};

// The symbol must be one the index knows, because the lookup's result is dereferenced straight
// away. The colour is a string_view, so its length is passed along instead of relying on a
// terminating zero.
QColor couleur_element(std::string_view symbole) {
    const std::string_view c = elements::INDEX_PAR_SYMBOLE.trouver(symbole)->couleur;
    return QColor(QLatin1String(c.data(), static_cast<qsizetype>(c.size())));
}

/// A row painted on a white image of the given width, band height 124.
QImage peindre(const std::vector<std::string_view>& symboles, int largeur,
               const gui::OptionsCases& options = {}, std::string_view langue = "fr",
               int hauteur = gui::HAUTEUR_CASE_BASE) {
    // The height only sizes the image; the painting call below gets the width and the options. A
    // caller using another tile height, such as 122, must pass both a matching height and matching
    // options.
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the comparisons with white and between whole images
    // need a known background.
    image.fill(Qt::white);
    QPainter peintre(&image);
    gui::_peindre_cases(peintre, largeur, symboles, langue, options);
    return image;
}

/// Columns [gauche, droite] holding a pixel that is not white, in row y.
std::pair<int, int> etendue_non_blanche(const QImage& image, int y) {
    // -1 stands for "nothing found", so an entirely white row gives {-1, -1}. White gaps between
    // tiles don't matter: the first hit fixes the left end and each later hit moves the right one.
    int gauche = -1, droite = -1;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) {
            if (gauche < 0)
                gauche = x;
            droite = x;
        }
    // Both ends are inclusive: a tile 104 wide starting at 448 is expected to end at 551, not 552.
    return {gauche, droite};
}

// Builds a wheel event at the centre of the target, with the local and global positions naming the
// same point. The angle is in eighths of a degree, 120 being one notch of an ordinary mouse; a
// positive y means up. There is no scroll phase, as with a plain wheel.
QWheelEvent molette(QWidget* cible, QPoint angle, QPoint pixels = {}) {
    const QPointF centre = QRectF(cible->rect()).center();
    return QWheelEvent(centre, cible->mapToGlobal(centre), pixels, angle, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

} // namespace

// QtTest runs the private slots one by one, pairing a test with the slot of the same name ending
// in _data when there is one, and calls cleanup() after each run. The geometry and painting tests
// call the gui functions directly or use a loose widget. The window tests begin with
// ouvrir_fenetre(), then reach the child widgets by name through controle().
class TestCases : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // Declared after environnement, so that it is also destroyed first if the test object goes
    // away without cleanup(), members being destroyed in reverse order.
    std::unique_ptr<ApplicationCases> fenetre;

    // Dereferences fenetre, so it can be used only between ouvrir_fenetre() and cleanup().
    template <typename Widget> Widget* controle(const char* nom) {
        return tests::enfant<Widget>(*fenetre, nom);
    }
    // Its value is the pixel offset of the view within the rows, which lets the wheel tests
    // compare it with multiples of 146.
    QScrollBar* barre() {
        return controle<QScrollArea>("canevas_defilement_decomposition")->verticalScrollBar();
    }
    // The rows are laid out to this widget's width. It also receives the wheel events that are
    // meant to fall outside the rows.
    QWidget* viewport() {
        return controle<QScrollArea>("canevas_defilement_decomposition")->viewport();
    }
    /// A windowed main window, so that tests can resize it.
    void ouvrir_fenetre() {
        // The environment is set up before the window is built and stays until after the window is
        // destroyed.
        environnement = std::make_unique<EnvironnementTest>();
        fenetre = zorvane::tests::fenetre_sans_chargement<ApplicationCases>();
        fenetre->showNormal();
        fenetre->resize(1200, 700);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // The separator takes its first place shortly after opening, which changes the
        // panel's width: tests start once it has.
        QTRY_COMPARE(controle<QSplitter>("_cadre_corps")->sizes().value(0), 540);
        // The content frame must have followed the viewport as well. A width change arriving later
        // would rebuild the rows and put the scroll bar back at 0 in the middle of a test.
        QTRY_COMPARE(controle<QWidget>("cadre_canvas")->width(), viewport()->width());
    }

private slots:
    // Called by QtTest after each test function and each data row, even a failed one, so no window
    // carries over to the next run. The window goes before the environment it was created in.
    void cleanup() {
        fenetre.reset();
        environnement.reset();
    }

    // --- Geometry -------------------------------------------------------------------------

    void arrondi_des_demis_vers_le_pair_data() {
        // Column names and types must match the QFETCH lines of the test, since they are looked up
        // by name at run time.
        QTest::addColumn<double>("valeur");
        QTest::addColumn<int>("attendu");
        // The halves tell this rounding from the usual one: std::round would give 1 for 0.5, 3 for
        // 2.5 and -1 for -0.5, where 0, 2 and 0 are expected. The values 12.4 and 39.68 check that
        // everything else goes to the nearest integer.
        const std::pair<double, int> cas[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},  {3.5, 4},
                                              {12.4, 12}, {39.68, 40}, {-0.5, 0}, {-1.5, -2}};
        for (const auto& [valeur, attendu] : cas)
            QTest::newRow(qPrintable(QString::number(valeur))) << valeur << attendu;
    }
    void arrondi_des_demis_vers_le_pair() {
        QFETCH(double, valeur);
        QFETCH(int, attendu);
        QCOMPARE(gui::arrondi_pair(valeur), attendu);
    }

    // The expected numbers come from the row's natural width, n × w + (n - 1) × gap. The factor f
    // is the available width over that, at most 1 and at least 0.18, and it scales width, height
    // and gap together. The row is centred in the width when it fits and starts at 0 when it
    // doesn't; the tiles are centred in the base height.
    void geometrie_d_une_rangee_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("disponible");
        QTest::addColumn<QList<double>>("base"); // width, height, gap
        QTest::addColumn<int>("minimum");        // -1: none, else a level
        QTest::addColumn<bool>("valeurs");
        // The test reads these six values by index, so their order is part of the contract between
        // the two functions.
        QTest::addColumn<QList<double>>("attendu"); // f, w, h, first x, top, row width
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("contour");
        // One size for each text of a tile, in the same order as the centres below. The grand
        // level has three texts, four with values; moyen and petit have two.
        QTest::addColumn<QList<int>>("tailles");
        QTest::addColumn<QList<double>>("centres");
        // The main window's tile: 104 wide, 124 high, 8 between tiles.
        const QList<double> defaut{104, 124, 8};
        const int aucun = -1;
        const int grand = int(NiveauDetail::grand);

        // Natural width 3 × 104 + 2 × 8 = 328, which fits, so f = 1 and the first tile starts at
        // (800 - 328) / 2 = 236.
        QTest::newRow("3 cases dans 800")
            << 3 << 800.0 << defaut << aucun << false << QList<double>{1, 104, 124, 236, 0, 328}
            << grand << 2 << QList<int>{16, 40, 12} << QList<double>{22.32, 62, 105.4};
        // Natural width 8 × 104 + 7 × 8 = 888, so f = 600 / 888 and w = 70.27, too narrow for
        // grand. The top is (124 - 83.78) / 2 = 20.11, and the centres lie at 28% and 62% of the
        // tile's height.
        QTest::newRow("8 cases dans 600")
            << 8 << 600.0 << defaut << aucun << false
            << QList<double>{600.0 / 888, 70.27, 83.78, 0, 20.11, 600} << int(NiveauDetail::moyen)
            << 1 << QList<int>{12, 25} << QList<double>{20.11 + 83.78 * 0.28, 20.11 + 83.78 * 0.62};
        // Same scale as the row above, but the minimum level holds it at grand: three smaller
        // texts instead of two, at 18%, 50% and 85% of the height. The middle one stays at 62,
        // half of 124, whatever the scale.
        QTest::newRow("8 cases dans 600, minimum grand")
            << 8 << 600.0 << defaut << grand << false
            << QList<double>{600.0 / 888, 70.27, 83.78, 0, 20.11, 600} << grand << 1
            << QList<int>{11, 27, 8}
            << QList<double>{20.11 + 83.78 * 0.18, 62, 20.11 + 83.78 * 0.85};
        // Natural width 12 × 104 + 11 × 8 = 1336. The tile shrinks to 38.92 wide, which falls to
        // petit; its centres are at 24% and 64%.
        QTest::newRow("12 cases dans 500")
            << 12 << 500.0 << defaut << aucun << false
            << QList<double>{500.0 / 1336, 38.92, 46.41, 0, 38.80, 500} << int(NiveauDetail::petit)
            << 1 << QList<int>{8, 14} << QList<double>{38.80 + 46.41 * 0.24, 38.80 + 46.41 * 0.64};
        // 300 / 2232 would be about 0.13, so the floor of 0.18 applies and the row is 2232 × 0.18
        // = 401.76 wide, more than the space available; hence the first x of 0. The outline would
        // round to 0 at this scale (2 × 0.18 = 0.36) but is kept at 1.
        QTest::newRow("20 cases dans 300: plancher 0,18")
            << 20 << 300.0 << defaut << aucun << false
            << QList<double>{0.18, 18.72, 22.32, 0, 50.84, 401.76} << int(NiveauDetail::petit) << 1
            << QList<int>{6, 7} << QList<double>{50.84 + 22.32 * 0.24, 50.84 + 22.32 * 0.64};
        // Asking for values adds a fourth text and moves the other three up, to 14%, 42% and 68%
        // of the height, leaving 90% for the value.
        QTest::newRow("case de jeu avec valeurs")
            << 1 << 88.0 << QList<double>{88, 122, 4} << grand << true
            << QList<double>{1, 88, 122, 0, 0, 88} << grand << 2 << QList<int>{13, 33, 10, 12}
            << QList<double>{122 * 0.14, 122 * 0.42, 122 * 0.68, 122 * 0.9};
        // A lone tile isn't enlarged to fill the width: f stops at 1 and the space is split, (1000
        // - 104) / 2 = 448.
        QTest::newRow("un symbole dans 1000: centré")
            << 1 << 1000.0 << defaut << aucun << false << QList<double>{1, 104, 124, 448, 0, 104}
            << grand << 2 << QList<int>{16, 40, 12} << QList<double>{22.32, 62, 105.4};
        // f = 0.75 gives 2 × f = 1.5, which rounds to the even 2; w = 78 is still grand.
        QTest::newRow("f = 0,75") << 1 << 78.0 << defaut << aucun << false
                                  << QList<double>{0.75, 78, 93, 0, 15.5, 78} << grand << 2
                                  << QList<int>{12, 30, 9}
                                  << QList<double>{15.5 + 93 * 0.18, 62, 15.5 + 93 * 0.85};
        // One pixel less than the case above crosses two limits at once: the level drops to moyen,
        // and 2 × 0.74 = 1.48 rounds to an outline of 1.
        QTest::newRow("f juste sous 0,75")
            << 1 << 77.0 << defaut << aucun << false
            << QList<double>{77.0 / 104, 77, 91.81, 0, 16.10, 77} << int(NiveauDetail::moyen) << 1
            << QList<int>{13, 28} << QList<double>{16.10 + 91.81 * 0.28, 16.10 + 91.81 * 0.62};
        // 44 is still moyen whereas the 38.92 of the 12-tile case is petit, so this row pins the
        // lower limit from the inside.
        QTest::newRow("w = 44 reste moyen")
            << 1 << 44.0 << defaut << aucun << false
            << QList<double>{44.0 / 104, 44, 52.46, 0, 35.77, 44} << int(NiveauDetail::moyen) << 1
            << QList<int>{7, 16} << QList<double>{35.77 + 52.46 * 0.28, 35.77 + 52.46 * 0.62};
    }
    void geometrie_d_une_rangee() {
        QFETCH(int, n);
        QFETCH(double, disponible);
        QFETCH(QList<double>, base);
        QFETCH(int, minimum);
        QFETCH(bool, valeurs);
        QFETCH(QList<double>, attendu);
        QFETCH(int, niveau);
        QFETCH(int, contour);
        QFETCH(QList<int>, tailles);
        QFETCH(QList<double>, centres);

        // The three optional settings start empty. Only the minimum level is ever filled in, when
        // the data row gives one instead of -1.
        gui::ParametresCases p{base[0], base[1], base[2], std::nullopt, std::nullopt, std::nullopt};
        if (minimum >= 0)
            p.niveau_minimum = NiveauDetail(minimum);
        const gui::GeometrieRangee g =
            gui::calculer_geometrie(static_cast<std::size_t>(n), disponible, p, valeurs);
        // The expected values are written to two decimals, so they can be off by 0.005 and a
        // little more once multiplied by a height fraction; 0.01 covers that.
        const auto proche = [](double a, double b) { return std::abs(a - b) < 0.01; };
        // QVERIFY2 prints the value obtained, which a bare check through the tolerance would not
        // show.
        QVERIFY2(proche(g.facteur, attendu[0]), qPrintable(QString::number(g.facteur)));
        QVERIFY2(proche(g.largeur, attendu[1]), qPrintable(QString::number(g.largeur)));
        QVERIFY2(proche(g.hauteur, attendu[2]), qPrintable(QString::number(g.hauteur)));
        // front() needs at least one tile, and every data row has n of 1 or more. The empty row is
        // covered by textes_de_chaque_niveau.
        QVERIFY2(proche(g.x.front(), attendu[3]), qPrintable(QString::number(g.x.front())));
        QVERIFY2(proche(g.haut, attendu[4]), qPrintable(QString::number(g.haut)));
        QVERIFY2(proche(g.largeur_rangee, attendu[5]),
                 qPrintable(QString::number(g.largeur_rangee)));
        QCOMPARE(int(g.niveau), niveau);
        QCOMPARE(g.epaisseur_contour, contour);
        // The 6 pixels of margin don't shrink with the scale: at the floor, an 18.72 wide tile
        // leaves 12.72 for the name.
        QVERIFY(proche(g.largeur_nom, g.largeur - 6));

        QList<int> tailles_obtenues;
        for (const gui::TexteCase& t : g.textes)
            tailles_obtenues << t.taille;
        QCOMPARE(tailles_obtenues, tailles);
        // Checked before the loop, which uses the same index in both lists.
        QCOMPARE(g.textes.size(), std::size_t(centres.size()));
        for (std::size_t k = 0; k < g.textes.size(); ++k)
            QVERIFY2(proche(g.textes[k].centre_y, centres[qsizetype(k)]),
                     qPrintable(QString::number(g.textes[k].centre_y)));

        // Tiles follow each other at w + g, the last one ending the row.
        QCOMPARE(g.x.size(), std::size_t(n));
        for (std::size_t i = 1; i < g.x.size(); ++i)
            QVERIFY(proche(g.x[i] - g.x[i - 1], g.largeur + g.espacement));
        // For 3 tiles in 800, the last starts at 236 + 2 × 112 = 460, and 460 + 104 - 236 gives
        // back the row width of 328.
        QVERIFY(proche(g.x.back() + g.largeur - g.x.front(), g.largeur_rangee));
    }

    void textes_de_chaque_niveau() {
        // Symbol bold everywhere; the value line bold and dark grey; the others black.
        const gui::GeometrieRangee g = gui::calculer_geometrie(
            1, 88, {88, 122, 4, std::nullopt, std::nullopt, std::nullopt}, true);
        // A failed QCOMPARE leaves the test, which protects the fixed indexes up to 3 used below.
        // The order number, symbol, name, value is checked along with the styles.
        QCOMPARE(g.textes.size(), std::size_t(4));
        QCOMPARE(int(g.textes[0].genre), int(gui::GenreTexte::numero));
        QVERIFY(!g.textes[0].gras);
        QCOMPARE(int(g.textes[1].genre), int(gui::GenreTexte::symbole));
        QVERIFY(g.textes[1].gras);
        QCOMPARE(int(g.textes[2].genre), int(gui::GenreTexte::nom));
        QCOMPARE(int(g.textes[3].genre), int(gui::GenreTexte::valeur));
        QVERIFY(g.textes[3].gras);
        QCOMPARE(g.textes[3].couleur, std::string_view("#333333"));
        QCOMPARE(g.textes[0].couleur, std::string_view("#000000"));
        // Without any tile there is nothing to place.
        QVERIFY(gui::calculer_geometrie(0, 800).x.empty());
        // Leaving out the parameters uses the default tile; an empty row gives empty lists rather
        // than an error.
        QVERIFY(gui::calculer_geometrie(0, 800).textes.empty());
    }

    // --- Painting -------------------------------------------------------------------------

    void un_symbole_seul_est_centre() {
        const QImage image = peindre({"Fe"}, 1000);
        // The 104 × 124 tile from x = 448, its outline straddling the edges.
        const auto [gauche, droite] = etendue_non_blanche(image, 3);
        // The outline is 2 pixels wide and centred on the edge at 448, so its outer pixel may be
        // 447. The right end has the same margin of one pixel.
        QVERIFY2(std::abs(gauche - 448) <= 1, qPrintable(QString::number(gauche)));
        QVERIFY2(std::abs(droite - 551) <= 1, qPrintable(QString::number(droite)));
        // Seven pixels in and three down is past the outline and above the number, so the plain
        // fill colour shows there.
        QCOMPARE(image.pixelColor(455, 3), couleur_element("Fe"));
        QCOMPARE(image.pixelColor(448, 60), QColor(QStringLiteral("#333333")));
        QCOMPARE(image.pixelColor(440, 60), QColor(Qt::white));
    }

    void un_symbole_inconnu_garde_sa_place() {
        const QImage image = peindre({"Fe", "Xx", "O"}, 800);
        // Slots at 236, 348 and 460, each 104 wide.
        QCOMPARE(image.pixelColor(240, 3), couleur_element("Fe"));
        // The first tile ends at 340 and the third starts at 460. Sampling from 342 to 454 skips
        // their outlines and covers the unknown symbol's slot (348 to 452) with the gaps on both
        // sides.
        for (int x = 342; x <= 454; x += 4)
            QCOMPARE(image.pixelColor(x, 60), QColor(Qt::white));
        QCOMPARE(image.pixelColor(465, 3), couleur_element("O"));
        // Two different unknown symbols give identical images, so nothing of the symbol itself is
        // painted.
        QCOMPARE(peindre({"Fe", "Xx", "O"}, 800), peindre({"Fe", "Qq", "O"}, 800));
        // A decomposition given by numbers paints the same tiles.
        QImage numeros(800, 124, QImage::Format_ARGB32);
        // Must start from the same white as peindre(), since the two images are compared pixel by
        // pixel.
        numeros.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter peintre(&numeros);
            // 26 and 8 are iron and oxygen. No element has the number 0, so it takes an empty slot
            // just as "Xx" does.
            gui::_peindre_cases(peintre, 800, solver::Decomposition{26, 0, 8}, "fr");
        }
        QCOMPARE(numeros, image);
    }

    void une_rangee_trop_longue_part_du_bord_gauche() {
        // The natural width is 30 × 104 + 29 × 8 = 3352, and even at the floor of 0.18 the row
        // needs about 603 pixels, twice the image.
        std::vector<std::string_view> symboles(30, "H");
        const QImage image = peindre(symboles, 300);
        // Row 62 is the middle of the 124 band. The shrunken tiles are centred there, from about
        // 51 to 73, so a row near the top would find only white.
        const auto [gauche, droite] = etendue_non_blanche(image, 62);
        // A blank row would pass here with -1, but it then fails the next check.
        QVERIFY(gauche <= 1);
        QCOMPARE(droite, 299); // cut at the right edge
    }

    void texte_de_chaque_case() {
        const elements::Element& fer = *elements::INDEX_PAR_SYMBOLE.trouver("Fe");
        const gui::TableValeurs table{{"Fe", 3}, {"O", 1}};
        // A table that lacks iron, to show that a missing symbol counts as 0 points and is still
        // written.
        const gui::TableValeurs sans_fer{{"O", 1}};
        QCOMPARE(gui::texte_case(gui::GenreTexte::numero, fer, "fr", nullptr),
                 QStringLiteral("26"));
        QCOMPARE(gui::texte_case(gui::GenreTexte::symbole, fer, "fr", nullptr),
                 QStringLiteral("Fe"));
        QCOMPARE(gui::texte_case(gui::GenreTexte::nom, fer, "fr", nullptr), QStringLiteral("Fer"));
        QCOMPARE(gui::texte_case(gui::GenreTexte::nom, fer, "en", nullptr), QStringLiteral("Iron"));
        QCOMPARE(gui::texte_case(gui::GenreTexte::valeur, fer, "fr", &table),
                 QStringLiteral("3pts"));
        QCOMPARE(gui::texte_case(gui::GenreTexte::valeur, fer, "fr", &sans_fer),
                 QStringLiteral("0pts"));

        // The value line is painted only with a table: it changes the grand level's layout.
        gui::OptionsCases jeu;
        // The image height passed below is 122 to match this tile; peindre() would otherwise use
        // the main window's 124.
        jeu.cases = {88, 122, 4, std::nullopt, NiveauDetail::grand, std::nullopt};
        const QImage sans_table = peindre({"Fe"}, 88, jeu, "fr", 122);
        // The options hold a pointer to the table, so the table has to live until the painting is
        // done. Setting it is what switches the value line on, even for a value of 0.
        jeu.table_valeurs = &sans_fer;
        const QImage zero = peindre({"Fe"}, 88, jeu, "fr", 122);
        jeu.table_valeurs = &table;
        QVERIFY(zero != sans_table);
        // Same layout as the image for 0 points, so the difference can only come from the value
        // written.
        QVERIFY(peindre({"Fe"}, 88, jeu, "fr", 122) != zero);
    }

    void noms_coupes_aux_espaces() {
        // The widths are derived from the application's font rather than fixed, so the test does
        // not depend on which font the machine provides.
        const QFontMetricsF m(QApplication::font());
        const QString deux_mots = QStringLiteral("Acide sulfurique");
        // The wider of the two words: this width plus 1 holds either word alone but not both with
        // their space.
        const double un_mot = m.horizontalAdvance(QStringLiteral("sulfurique"));
        QCOMPARE(gui::envelopper_nom(deux_mots, m, 1000), QStringList{deux_mots});
        QCOMPARE(gui::envelopper_nom(deux_mots, m, un_mot + 1),
                 (QStringList{QStringLiteral("Acide"), QStringLiteral("sulfurique")}));
        QCOMPARE(gui::envelopper_nom_entier(deux_mots, m, un_mot + 1),
                 (QStringList{QStringLiteral("Acide"), QStringLiteral("sulfurique")}));
        // A word wider than the line is cut inside, each piece within the width.
        const QString long_mot = QStringLiteral("Rutherfordium");
        // With a third of the word's width, at least three pieces are needed.
        const double largeur = m.horizontalAdvance(long_mot) / 3;
        const QStringList lignes = gui::envelopper_nom(long_mot, m, largeur);
        QVERIFY(lignes.size() >= 3);
        // Joined with nothing between them, the pieces give back the word: no letter is lost and
        // no hyphen added.
        QCOMPARE(lignes.join(QString()), long_mot);
        for (const QString& ligne : lignes)
            QVERIFY(ligne.size() == 1 || m.horizontalAdvance(ligne) <= largeur);
        // Even a line narrower than one letter takes one letter at a time.
        QCOMPARE(gui::envelopper_nom(QStringLiteral("Fer"), m, 0.5),
                 (QStringList{QStringLiteral("F"), QStringLiteral("e"), QStringLiteral("r")}));
        // For a tile a word is never cut inside: such a name does not fit.
        QVERIFY(gui::envelopper_nom_entier(long_mot, m, largeur).isEmpty());
        // One pixel short for "sulfurique" rejects the whole name. The result is an empty list,
        // not the lone "Acide" that would have fitted.
        QVERIFY(gui::envelopper_nom_entier(deux_mots, m, un_mot - 1).isEmpty());
    }

    void chaque_nom_tient_dans_sa_case_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<gui::ParametresCases>("cases");
        QTest::addColumn<bool>("valeurs");
        QTest::addColumn<bool>("tous_les_noms");
        // The minimum level asks for grand even in crowded rows, so names are tried at widths
        // where the scale alone would leave them out.
        const gui::ParametresCases principale{
            104, 124, 8, std::nullopt, NiveauDetail::grand, std::nullopt};
        QTest::newRow("3 cases en 800") << 3 << 800.0 << principale << false << true;
        QTest::newRow("8 cases en 600") << 8 << 600.0 << principale << false << true;
        // From here to the 20-tile case the last column is false: rows may lose their names. A
        // tile is 38.92 wide here, which leaves under 33 pixels for a name.
        QTest::newRow("12 cases en 500") << 12 << 500.0 << principale << false << false;
        QTest::newRow("14 cases en 900") << 14 << 900.0 << principale << false << false;
        QTest::newRow("20 cases en 300") << 20 << 300.0 << principale << false << false;
        // A single tile whose available width equals its own width, so it is laid out at full
        // size. The value line takes height away from the name.
        QTest::newRow("jeu 88 × 122 avec valeurs")
            << 1 << 88.0
            << gui::ParametresCases{88, 122, 4, std::nullopt, NiveauDetail::grand, std::nullopt}
            << true << true;
        QTest::newRow("paragraphe 88 × 106")
            << 1 << 88.0
            << gui::ParametresCases{88, 106, 3, std::nullopt, NiveauDetail::grand, std::nullopt}
            << false << true;
        QTest::newRow("tableau périodique 170 × 170")
            << 1 << 600.0
            << gui::ParametresCases{170, 170, 8, std::nullopt, NiveauDetail::grand, std::nullopt}
            << false << true;
    }
    void chaque_nom_tient_dans_sa_case() {
        QFETCH(int, n);
        QFETCH(double, largeur);
        QFETCH(gui::ParametresCases, cases);
        QFETCH(bool, valeurs);
        QFETCH(bool, tous_les_noms);
        // Only the presence of the table matters here, because it changes the layout. Elements
        // other than H simply count 0 points.
        const gui::TableValeurs table{{"H", 10}};
        gui::OptionsCases options{cases, valeurs ? &table : nullptr};
        // A tiny image is enough: the row width is passed separately and no pixel is read.
        QImage surface(10, 10, QImage::Format_ARGB32);
        const std::vector<elements::Element>& tous = elements::ELEMENTS();
        int rangees_sans_noms = 0;
        for (const char* langue : {"fr", "en", "es", "de", "it", "pt"}) {
            // The 118 elements, n to a row, each row as painted.
            for (std::size_t debut = 0; debut < tous.size(); debut += std::size_t(n)) {
                std::vector<const elements::Element*> rangee;
                // The last row may be shorter: with 8 to a row, the 118 elements make 14 full rows
                // and one of 6.
                for (std::size_t i = debut; i < std::min(tous.size(), debut + n); ++i)
                    rangee.push_back(&tous[i]);
                const gui::RangeePeinte peinte =
                    gui::disposer_rangee(rangee, largeur, langue, options, &surface);
                const gui::GeometrieRangee& g = peinte.geometrie;
                if (!peinte.noms) {
                    // Dropped names go with the level: nothing is left to spill.
                    ++rangees_sans_noms;
                    // Names are dropped for a whole row, not tile by tile, and the level then
                    // falls below the requested minimum of grand.
                    QCOMPARE(int(g.niveau), int(NiveauDetail::moyen));
                    continue;
                }
                // Names may shrink to fit, but not below this size; past it they are dropped
                // instead.
                QVERIFY(peinte.noms->taille >= gui::TAILLE_MIN_NOM);
                for (std::size_t i = 0; i < rangee.size(); ++i) {
                    const QString nom =
                        gui::texte_case(gui::GenreTexte::nom, *rangee[i], langue, nullptr);
                    const QString repere = QStringLiteral("%1 %2").arg(langue, nom);
                    // Inside the tile's borders, within w - 6, never broken inside a word.
                    const double bord = g.epaisseur_contour;
                    // The tile without its outline on all four sides. A name touching the outline
                    // would count as spilling.
                    const QRectF interieur(g.x[i] + bord, g.haut + bord, g.largeur - 2 * bord,
                                           g.hauteur - 2 * bord);
                    const QRectF place = peinte.noms->rectangles[i];
                    QVERIFY2(interieur.contains(place), qPrintable(repere));
                    QVERIFY2(place.width() <= g.largeur_nom, qPrintable(repere));
                    // The lines are joined with spaces, so a word cut in two would come back with
                    // an extra space and fail. The name is normalised the same way, repeated
                    // spaces counting as one.
                    QCOMPARE(peinte.noms->lignes[i].join(u' '),
                             nom.split(u' ', Qt::SkipEmptyParts).join(u' '));
                }
            }
        }
        // The count runs over all six languages, so a single dropped row in any of them fails the
        // cases that promise every name.
        if (tous_les_noms)
            QCOMPARE(rangees_sans_noms, 0);
    }

    void les_noms_suivent_la_langue_au_moment_de_peindre() {
        std::string langue = "fr";
        // The surface is given a function to ask for the language, not a copy of it. The lambda
        // refers to langue, which is therefore declared first and outlives the surface.
        gui::SurfaceCases surface([&langue] { return langue; });
        // Er is Erbium in both languages; the images differ through F, Fluor in French and
        // Fluorine in English.
        surface.definir_symboles({"F", "Er"});
        // Two tiles and one gap: 2 × 104 + 8 = 216.
        QCOMPARE(surface.sizeHint(), QSize(216, 124));
        surface.resize(400, 124);
        // grab() paints at once, so changing the variable is enough and no repaint has to be
        // requested.
        const QImage francais = surface.grab().toImage();
        langue = "en";
        const QImage anglais = surface.grab().toImage();
        QVERIFY(anglais != francais);
        // Painting twice in the same language gives the same pixels, which makes the inequality
        // above meaningful.
        QCOMPARE(anglais, surface.grab().toImage());
        langue = "fr";
        QCOMPARE(surface.grab().toImage(), francais);

        // The size hint follows the tile settings given at construction. It is asked for without
        // painting, so an empty language function will do.
        gui::SurfaceCases jeu(
            {}, {{88, 122, 4, std::nullopt, NiveauDetail::grand, std::nullopt}, nullptr});
        jeu.definir_symboles({"F", "Er", "O"});
        QCOMPARE(jeu.sizeHint(), QSize(3 * 88 + 2 * 4, 122));
    }

    // --- The main window's rows -----------------------------------------------------------

    void une_ligne_par_decomposition() {
        ouvrir_fenetre();
        fenetre->_afficher_decompositions(solver::decomposer("carbone"));
        QCOMPARE(fenetre->_decompositions_affichees().size(), std::size_t(2));
        const int largeur = viewport()->width();
        // Rows are 146 apart: 124 for the tile and 22 of gap. Each rectangle spans the full
        // viewport width, whatever the number of tiles.
        QCOMPARE(fenetre->_canvases(),
                 (std::vector<QRect>{QRect(0, 0, largeur, 124), QRect(0, 146, largeur, 124)}));
        auto* cadre = controle<QWidget>("cadre_canvas");
        auto* surface = controle<gui::PanneauDecompositions>("surface_decompositions");
        // 292 is 2 × 146, so the last row is followed by its gap too.
        QCOMPARE(cadre->size(), QSize(largeur, 292));
        QCOMPARE(surface->geometry(), cadre->rect());
        QVERIFY(controle<QLabel>("label_info")->text().isEmpty());

        // Ca-Rb-O-Ne on the first row, C-Ar-B-O-Ne on the second, centred, full size.
        const QImage image = surface->grab().toImage();
        // The width of four tiles is 440, and that of the five below 552. The two rows are centred
        // separately, so they start at different x.
        const int x_ca = (largeur - (4 * 104 + 3 * 8)) / 2;
        const int x_c = (largeur - (5 * 104 + 4 * 8)) / 2;
        QCOMPARE(image.pixelColor(x_ca + 6, 4), couleur_element("Ca"));
        // One tile and one gap further, 104 + 8 = 112.
        QCOMPARE(image.pixelColor(x_ca + 112 + 6, 4), couleur_element("Rb"));
        QCOMPARE(image.pixelColor(x_c + 6, 146 + 4), couleur_element("C"));
        // Compared with a corner of the panel rather than a fixed colour, so the check holds
        // whatever the background is.
        QCOMPARE(image.pixelColor(x_c + 6, 130), image.pixelColor(2, 2)); // gap between rows

        // Saves a picture of the window when the environment variable names a folder. The checks
        // don't depend on it.
        if (const QByteArray dossier = qgetenv("ZORVANE_CAPTURES"); !dossier.isEmpty())
            fenetre->grab().save(QString::fromLocal8Bit(dossier) + "/carbone.png");
    }

    void cinq_cents_decompositions_et_la_molette() {
        ouvrir_fenetre();
        fenetre->_afficher_decompositions(solver::decomposer(MOT_500));
        QCOMPARE(fenetre->_canvases().size(), std::size_t(500));
        // The last row starts at 72854; with its own 146 this makes the 73000 checked next.
        QCOMPARE(fenetre->_canvases().back().top(), 499 * 146);
        QCOMPARE(controle<QWidget>("cadre_canvas")->height(), 73000);
        // The scroll range may settle only after the event loop has run, hence the retry. Range
        // plus page step is the full content height.
        QTRY_COMPARE(barre()->maximum() + barre()->pageStep(), 73000);
        QCOMPARE(barre()->value(), 0);
        if (const QByteArray dossier = qgetenv("ZORVANE_CAPTURES"); !dossier.isEmpty())
            fenetre->grab().save(QString::fromLocal8Bit(dossier) + "/cinq_cents.png");

        // One row (146 pixels) a notch, down for a negative delta, on the rows and below
        // them alike.
        auto* surface = controle<gui::PanneauDecompositions>("surface_decompositions");
        // Positions accumulate from one entry to the next. From 292, a delta of -15 still moves a
        // whole row, to 438. A delta of -300 is two and a half notches and counts as two, to 730.
        // A purely horizontal turn leaves the position alone.
        const std::pair<QPoint, int> crans[] = {
            {QPoint(0, -120), 146}, {QPoint(0, -240), 438}, {QPoint(0, 120), 292},
            {QPoint(0, -15), 438},  {QPoint(0, -300), 730}, {QPoint(40, 0), 730},
        };
        for (const auto& [delta, attendu] : crans) {
            QWheelEvent evenement = molette(surface, delta);
            // sendEvent() returns after the event has been handled, so the bar can be read without
            // waiting.
            QApplication::sendEvent(surface, &evenement);
            QCOMPARE(barre()->value(), attendu);
        }
        // No angle, only pixels, as some touchpads report: the 7 pixels up count as one row, from
        // 730 to 584.
        QWheelEvent pixels = molette(viewport(), QPoint(), QPoint(0, 7));
        QApplication::sendEvent(viewport(), &pixels);
        QCOMPARE(barre()->value(), 584);
        // From between two rows, the wheel lands on a row's top.
        barre()->setValue(600);
        // 600 lies between the tops at 584 and 730; one notch down goes to 730 and not to 746.
        QWheelEvent sous_les_lignes = molette(viewport(), QPoint(0, -120));
        QApplication::sendEvent(viewport(), &sous_les_lignes);
        QCOMPARE(barre()->value(), 730);
        // A hundred notches up would pass the start by far; the position stops at 0.
        QWheelEvent en_haut = molette(surface, QPoint(0, 12000));
        QApplication::sendEvent(surface, &en_haut);
        QCOMPARE(barre()->value(), 0);
    }

    // The sign is turned round: a positive wheel delta means up, which is a negative number of
    // rows. One and a half notches are cut to one, but a delta of 1 still counts as a full notch.
    // Pixels alone give one notch whatever their size.
    void crans_de_molette_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("crans");
        QTest::newRow("un cran vers le haut") << 120 << 0 << -1;
        QTest::newRow("un cran vers le bas") << -120 << 0 << 1;
        QTest::newRow("trois crans") << -360 << 0 << 3;
        QTest::newRow("un cran et demi") << 180 << 0 << -1;
        QTest::newRow("petit delta") << -1 << 0 << 1;
        QTest::newRow("pixels seuls") << 0 << 40 << -1;
        QTest::newRow("rien") << 0 << 0 << 0;
    }
    void crans_de_molette() {
        QFETCH(int, angle);
        QFETCH(int, pixels);
        QFETCH(int, crans);
        QCOMPARE(gui::crans_molette(angle, pixels), crans);
    }

    // Moving down from 200 goes to the next top, 292; moving up goes to the top of the row already
    // in view, 146, and not to the one before it. With no notch the position stays at 200 instead
    // of being aligned.
    void la_molette_arrive_en_haut_d_une_rangee_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("crans");
        QTest::addColumn<int>("attendue");
        QTest::newRow("d'une rangée à la suivante") << 146 << 1 << 292;
        QTest::newRow("d'entre deux rangées vers le bas") << 200 << 1 << 292;
        QTest::newRow("d'entre deux rangées vers le haut") << 200 << -1 << 146;
        QTest::newRow("trois rangées vers le haut") << 438 << -3 << 0;
        QTest::newRow("jamais au-dessus de la première") << 100 << -4 << 0;
        QTest::newRow("aucun cran") << 200 << 0 << 200;
    }
    void la_molette_arrive_en_haut_d_une_rangee() {
        QFETCH(int, position);
        QFETCH(int, crans);
        QFETCH(int, attendue);
        QCOMPARE(gui::position_apres_molette(position, crans, 146), attendue);
    }

    void seul_un_changement_de_largeur_reconstruit_les_lignes() {
        ouvrir_fenetre();
        fenetre->_afficher_decompositions(solver::decomposer(MOT_500));
        // 3000 is neither 0 nor a row's top, so a rebuild or any realignment would show as a
        // change.
        barre()->setValue(3000);
        const int largeur = viewport()->width();
        const int hauteur = viewport()->height();

        // Changes the height alone; the rows depend only on the width.
        fenetre->resize(1200, 600);
        QTRY_VERIFY(viewport()->height() != hauteur);
        // Gives any pending work a chance to run, so that an unwanted rebuild would have happened
        // before the check.
        QCoreApplication::processEvents();
        QCOMPARE(barre()->value(), 3000); // not rebuilt: still where it was
        QCOMPARE(fenetre->_canvases().front().width(), largeur);

        // A narrower window narrows the viewport too. The rows have to be centred again, and the
        // same 500 are laid out without being handed over a second time.
        fenetre->resize(1000, 600);
        QTRY_VERIFY(viewport()->width() != largeur);
        QCOMPARE(barre()->value(), 0); // rebuilt and back at the top
        QCOMPARE(fenetre->_canvases().size(), std::size_t(500));
        QCOMPARE(fenetre->_canvases().front().width(), viewport()->width());
        QCOMPARE(controle<QWidget>("surface_decompositions")->width(), viewport()->width());
    }

    void rien_a_afficher_puis_effacer() {
        ouvrir_fenetre();
        const QString indication =
            QStringLiteral("Sélectionnez un mot dans la liste pour afficher ses décompositions.");
        auto* cadre = controle<QWidget>("cadre_canvas");
        auto* info = controle<QLabel>("label_info");
        auto* chaines = controle<QPlainTextEdit>("zone_chaines");

        fenetre->_afficher_decompositions(solver::decomposer(MOT_500));
        // Erasing empties the rows, the list and the chains and brings the hint back, but leaves
        // the frame at its height. Showing an empty list, further down, shrinks it as well.
        fenetre->_effacer_canvases();
        QVERIFY(fenetre->_canvases().empty());
        QVERIFY(fenetre->_decompositions_affichees().empty());
        QCOMPARE(info->text(), indication);
        QVERIFY(chaines->toPlainText().isEmpty());
        QCOMPARE(cadre->height(), 73000); // kept until the next rebuild

        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        QVERIFY(info->text().isEmpty());
        // An empty list ends in the same state as erasing, except that the frame is rebuilt with a
        // height of 1, which leaves nothing to scroll.
        fenetre->_afficher_decompositions({});
        QVERIFY(fenetre->_canvases().empty());
        QCOMPARE(info->text(), indication);
        QCOMPARE(cadre->height(), 1);
        QTRY_COMPARE(barre()->maximum(), 0);
        QVERIFY(chaines->toPlainText().isEmpty());
    }

    // A chain is the atomic numbers joined by hyphens, two spaces, then the names in brackets in
    // the same order: F is 9 and Er is 68, hence "9-68  (Fluor-Erbium)".
    void chaines_de_codes() {
        ouvrir_fenetre();
        auto* chaines = controle<QPlainTextEdit>("zone_chaines");
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        QCOMPARE(chaines->toPlainText(), QStringLiteral("9-68  (Fluor-Erbium)"));
        QVERIFY(chaines->isReadOnly());
        // The text follows the language in force at the next display, so the word is shown again
        // after the change.
        fenetre->langue = "en";
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        QCOMPARE(chaines->toPlainText(), QStringLiteral("9-68  (Fluorine-Erbium)"));
        fenetre->langue = "fr";
        fenetre->_afficher_decompositions(solver::decomposer("carbone"));
        // One line for each decomposition, in the order of the rows, with no line break after the
        // last.
        QCOMPARE(chaines->toPlainText(),
                 QStringLiteral("20-37-8-10  (Calcium-Rubidium-Oxygène-Néon)\n"
                                "6-18-5-8-10  (Carbone-Argon-Bore-Oxygène-Néon)"));
    }

    void chaque_rangee_se_lit_au_lecteur_d_ecran() {
        ouvrir_fenetre();
        auto* surface = controle<gui::PanneauDecompositions>("surface_decompositions");
        // The same interface is kept through the whole test; its children must follow what the
        // panel shows at the time of asking.
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(surface);
        QVERIFY(liste != nullptr);
        QCOMPARE(liste->role(), QAccessible::List);
        QCOMPARE(liste->childCount(), 0);

        fenetre->_afficher_decompositions(solver::decomposer("carbone"));
        QCOMPARE(liste->childCount(), 2);
        QAccessibleInterface* premiere = liste->child(0);
        QVERIFY(premiere != nullptr);
        QCOMPARE(premiere->role(), QAccessible::ListItem);
        // The French name has a space before the colon, while the English one further down has
        // none.
        QCOMPARE(premiere->text(QAccessible::Name),
                 QStringLiteral("Ca-Rb-O-Ne : Calcium, Rubidium, Oxygène, Néon"));
        QCOMPARE(liste->child(1)->text(QAccessible::Name),
                 QStringLiteral("C-Ar-B-O-Ne : Carbone, Argon, Bore, Oxygène, Néon"));
        QCOMPARE(premiere->parent(), liste);
        QCOMPARE(liste->indexOfChild(liste->child(1)), 1);
        // Its place on screen is its row's.
        const QRect ligne = fenetre->_canvases().front();
        // Accessibility rectangles are in screen coordinates, whereas the row's are relative to
        // the panel.
        QCOMPARE(premiere->rect(), QRect(surface->mapToGlobal(ligne.topLeft()), ligne.size()));
        // Compares pointers: looking up by position has to return the very interface that child(0)
        // gave, not an equal one.
        QCOMPARE(liste->childAt(premiere->rect().center().x(), premiere->rect().center().y()),
                 premiere);

        // The rows follow what is shown, in the language shown.
        fenetre->langue = "en";
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        QCOMPARE(liste->childCount(), 1);
        QCOMPARE(liste->child(0)->text(QAccessible::Name),
                 QStringLiteral("F-Er: Fluorine, Erbium"));
        fenetre->_effacer_canvases();
        QCOMPARE(liste->childCount(), 0);
    }

    void une_chaine_tres_longue_est_coupee() {
        // Parentheses ask for that many copies of 26; braces would list two numbers.
        const solver::Decomposition mille(gui::LIMITE_SYMBOLES_CHAINE, 26);
        solver::Decomposition plus_long = mille;
        plus_long.push_back(8);
        const QStringList lignes = gui::texte_chaines({mille, plus_long}, "fr").split(u'\n');
        QCOMPARE(lignes.size(), 2);
        // Writing 1000 out pins the value of the limit as well as the format.
        const QString numeros = QStringList(1000, QStringLiteral("26")).join(u'-');
        const QString noms = QStringList(1000, QStringLiteral("Fer")).join(u'-');
        // Exactly at the limit nothing is cut; one symbol more, on the next line, ends both the
        // numbers and the names with an ellipsis.
        QCOMPARE(lignes[0], numeros + QStringLiteral("  (") + noms + u')');
        QCOMPARE(lignes[1], numeros + QStringLiteral("-…  (") + noms + QStringLiteral("-…)"));
    }

    void des_chaines_longues_arrivent_par_morceaux() {
        ouvrir_fenetre();
        auto* chaines = controle<QPlainTextEdit>("zone_chaines");
        auto* panneau = controle<gui::PanneauDecompositions>("surface_decompositions");
        // 500 lines of 1000 symbols, each line its own: several pieces.
        std::vector<solver::Decomposition> longues(500);
        // The remainder keeps each number between 1 and 118, the valid elements. The first line
        // begins 1, 14, 27 and the second starts at 8, so neighbouring lines can be told apart.
        for (std::size_t l = 0; l < longues.size(); ++l)
            for (std::size_t i = 0; i < gui::LIMITE_SYMBOLES_CHAINE; ++i)
                longues[l].push_back(static_cast<std::uint8_t>(1 + (l * 7 + i * 13) % 118));
        const QString entier = gui::texte_chaines(longues, "fr");
        // A range of lines carries no trailing break, so the pieces are joined with one. An end of
        // 9999 is past the 500 lines and simply stops at the last.
        QCOMPARE(gui::texte_chaines(longues, "fr", 0, 200) + u'\n' +
                     gui::texte_chaines(longues, "fr", 200, 9999),
                 entier);

        // The first piece at once, at the top of the box; the rest by later turns.
        fenetre->_afficher_decompositions(longues);
        // Right after the call, before the event loop has run, the first piece is there and the
        // rest is still pending.
        QVERIFY(panneau->chaines_en_cours());
        const QString debut = chaines->toPlainText();
        QVERIFY(!debut.isEmpty());
        // The added line break shows that the first piece ends with a whole line and that more
        // follows.
        QVERIFY(entier.startsWith(debut + u'\n'));
        QTRY_VERIFY(!panneau->chaines_en_cours());
        QCOMPARE(chaines->toPlainText(), entier);
        // Adding the later pieces must not move the reader's cursor or scroll position, nor leave
        // anything to undo.
        QCOMPARE(chaines->textCursor().position(), 0);
        QCOMPARE(chaines->verticalScrollBar()->value(), 0);
        QVERIFY(!chaines->document()->isUndoAvailable());

        // A copy before the last piece copies everything.
        fenetre->_afficher_decompositions(longues);
        QVERIFY(panneau->chaines_en_cours());
        // Copying finishes the pending pieces first, so the clipboard and the box both hold the
        // full text.
        controle<QPushButton>("bouton_copier_chaines")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), entier.trimmed());
        QCOMPARE(chaines->toPlainText(), entier);

        // Something else shown while pieces are pending: only its chains remain.
        fenetre->_afficher_decompositions(longues);
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        // Two turns of the event loop give leftover pieces of the previous list the occasion to
        // arrive; none may be added to the new chains.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(chaines->toPlainText(), QStringLiteral("9-68  (Fluor-Erbium)"));
        fenetre->_afficher_decompositions(longues);
        fenetre->_effacer_canvases();
        QCoreApplication::processEvents();
        QVERIFY(chaines->toPlainText().isEmpty());
    }

    // A tested word's decompositions are shown where the test keeps them, and a long word's
    // result line is made only as far as it can be read: the start of the whole text, cut.
    void le_test_d_un_long_mot_montre_ses_decompositions_et_coupe_sa_ligne() {
        ouvrir_fenetre();
        auto* panneau = controle<gui::PanneauDecompositions>("surface_decompositions");
        auto* champ = controle<QLineEdit>("champ_test");
        auto* resultat = controle<QLabel>("label_resultat_test");
        // Types the word, presses the button and lets the resulting events run, as a user would.
        const auto tester = [&](const std::string& mot) {
            champ->setText(QString::fromStdString(mot));
            controle<QPushButton>("bouton_tester")->click();
            QCoreApplication::processEvents();
        };
        // 12000 letters: the word alone is longer than the 10000 characters kept of the result
        // line.
        std::string long_mot;
        for (int i = 0; i < 6000; ++i)
            long_mot += "co";
        const auto attendues = solver::decomposer(long_mot);
        QCOMPARE(attendues.size(), std::size_t{500});
        // The result line quotes the first six decompositions, followed by an ellipsis when there
        // are more.
        QStringList apercu;
        for (std::size_t i = 0; i < 6; ++i)
            apercu << QString::fromStdString(solver::joindre(attendues[i]));
        const QString entier =
            gui::texte("fr", "test_possible",
                       {QString::fromStdString(long_mot), attendues.size(),
                        apercu.join(QStringLiteral("; ")) + QStringLiteral("; ...")});
        // The second round comes back to the long word after a short one, so anything left over
        // from the previous test of a word would show.
        for (int fois = 0; fois < 2; ++fois) {
            tester(long_mot);
            QCOMPARE(panneau->decompositions_affichees(), attendues);
            // The line is exactly the start of the full text plus one ellipsis, so cutting early
            // must not change what is read.
            QCOMPARE(resultat->text(), entier.left(10000) + QStringLiteral("…"));
            tester("fer");
            QCOMPARE(panneau->decompositions_affichees(), solver::decomposer("fer"));
            QCOMPARE(resultat->text().left(7), QStringLiteral("« fer »"));
            QVERIFY(!resultat->text().endsWith(QStringLiteral("…")));
        }
        // A reset of the test area (a change of mode) leaves the panel showing what it
        // showed, from its own copy.
        tester(long_mot);
        // Clears the test area while the panel is still showing its decompositions.
        controle<QRadioButton>("radio_strict")->click();
        QVERIFY(resultat->text().isEmpty());
        QCOMPARE(panneau->decompositions_affichees(), attendues);
        // Forces a real painting from the panel's own rows; the width itself hardly matters.
        QVERIFY(panneau->grab().width() > 0);
    }

    void le_panneau_lit_les_decompositions_tenues_puis_sa_copie() {
        ouvrir_fenetre();
        auto* chaines = controle<QPlainTextEdit>("zone_chaines");
        auto* panneau = controle<gui::PanneauDecompositions>("surface_decompositions");
        // Held by a pointer so that the test can destroy the list while the panel still shows it.
        auto tenues =
            std::make_unique<std::vector<solver::Decomposition>>(solver::decomposer("carbone"));
        panneau->_afficher_decompositions_tenues(*tenues);
        // Compares addresses: at this stage the panel reads the caller's list and has made no
        // copy, so the list must stay alive and unchanged until garder_copie().
        QCOMPARE(&panneau->decompositions_affichees(), tenues.get());
        QCOMPARE(chaines->toPlainText(), gui::texte_chaines(*tenues, "fr"));
        // Its owner is about to change them: the panel keeps what it shows.
        panneau->garder_copie();
        // Taken before the list is destroyed, to have something to compare with afterwards.
        const auto attendues = *tenues;
        tenues.reset();
        QCOMPARE(panneau->decompositions_affichees(), attendues);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(panneau);
        // The screen reader's rows must come from the copy as well.
        QCOMPARE(liste->child(1)->text(QAccessible::Name),
                 QStringLiteral("C-Ar-B-O-Ne : Carbone, Argon, Bore, Oxygène, Néon"));
        // Showing its own list again copies it first.
        panneau->_afficher_decompositions(panneau->decompositions_affichees());
        // The argument was the panel's own list, so clearing it before copying would have left
        // nothing to show.
        QCOMPARE(panneau->decompositions_affichees(), attendues);
        QVERIFY(panneau->grab().width() > 0); // paints from the copy
    }

    void une_rangee_tres_longue_peint_ce_qui_est_en_vue() {
        // At the smallest scale both rows start alike at the left edge: the part in view of
        // a row of 20,000 tiles is the part of a row of 60.
        const auto peindre = [](std::size_t n) {
            const solver::Decomposition symboles(n, 27);
            QImage image(800, 124, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter peintre(&image);
            gui::OptionsCases options;
            options.cases.niveau_minimum = NiveauDetail::grand;
            gui::_peindre_cases(peintre, image.width(), symboles, "fr", options);
            return image;
        };
        // 60 tiles at the 0.18 floor need (60 × 104 + 59 × 8) × 0.18, about 1208 pixels, so this
        // row already overflows the 800 of the image.
        const QImage court = peindre(60);
        // The row runs past the right edge.
        bool bord_droit_peint = false;
        // Tiles repeat every 20.16 pixels, so the fortieth runs from 786.24 to 804.96 and covers
        // the last column. Scanning the whole height finds it wherever the tile lies.
        for (int y = 0; y < court.height(); ++y)
            bord_droit_peint |= court.pixelColor(799, y) != QColor(Qt::white);
        QVERIFY(bord_droit_peint);
        QCOMPARE(peindre(20000), court);
    }

    void les_lignes_prennent_les_noms_de_la_langue_courante() {
        ouvrir_fenetre();
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        auto* surface = controle<QWidget>("surface_decompositions");
        const QRect ligne = fenetre->_canvases().front();
        // Grabs the rectangle of the first row alone, so nothing else in the panel can account for
        // a difference.
        const QImage francais = surface->grab(ligne).toImage();
        // The rows are not shown again: the names are looked up when painting, so the change is
        // visible at the next grab.
        fenetre->langue = "en";
        const QImage anglais = surface->grab(ligne).toImage();
        QVERIFY(anglais != francais);
        fenetre->langue = "fr";
        QCOMPARE(surface->grab(ligne).toImage(), francais);
    }

    void copier_une_boite_vide_ne_touche_pas_au_presse_papier() {
        ouvrir_fenetre();
        // A known text that must still be there after the click.
        QGuiApplication::clipboard()->setText(QStringLiteral("sentinelle"));
        auto* confirmation = controle<QLabel>("label_copie_chaines");
        controle<QPushButton>("bouton_copier_chaines")->click();
        QCOMPARE(confirmation->text(),
                 QStringLiteral("Rien à copier : convertissez d'abord un texte."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sentinelle"));
        QTest::qWait(1000); // a timer never fires early
        QVERIFY(!confirmation->text().isEmpty());
        // The message goes away by itself. The generous limit allows for a slow machine and is not
        // the expected delay.
        QTRY_VERIFY_WITH_TIMEOUT(confirmation->text().isEmpty(), 5000);
    }

    void copier_les_chaines() {
        ouvrir_fenetre();
        fenetre->langue = "en";
        fenetre->_afficher_decompositions(solver::decomposer("carbone"));
        auto* confirmation = controle<QLabel>("label_copie_chaines");
        auto* bouton = controle<QPushButton>("bouton_copier_chaines");
        bouton->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("20-37-8-10  (Calcium-Rubidium-Oxygen-Neon)\n"
                                "6-18-5-8-10  (Carbon-Argon-Boron-Oxygen-Neon)"));
        QCOMPARE(confirmation->text(), QStringLiteral("Copied to clipboard!"));

        // A second click 1 s later: the first click's timer still empties the label at 2 s.
        QTest::qWait(1000);
        bouton->click();
        // Measures from the second click, which is what tells the two timers apart.
        QElapsedTimer depuis_le_second;
        depuis_le_second.start();
        QCOMPARE(confirmation->text(), QStringLiteral("Copied to clipboard!"));
        // Polls in short steps and gives up after 5 s, so a label that stays can't hang the test.
        while (!confirmation->text().isEmpty() && depuis_le_second.elapsed() < 5000)
            QTest::qWait(20);
        QVERIFY(confirmation->text().isEmpty());
        // The first timer leaves about 1 s after the second click. Had that click restarted it,
        // the label would have lasted 2 s, beyond this limit.
        QVERIFY2(depuis_le_second.elapsed() < 1900,
                 qPrintable(QString::number(depuis_le_second.elapsed())));

        // Refilling the chains empties the label at once.
        bouton->click();
        fenetre->_afficher_decompositions(solver::decomposer("fer"));
        QVERIFY(confirmation->text().isEmpty());
    }

    // Run at a narrow and a wide window, because the room beside the title shrinks with the width.
    void la_confirmation_ne_deplace_pas_le_bouton_copier_data() {
        QTest::addColumn<int>("largeur");
        QTest::newRow("fenêtre minimale") << 760;
        QTest::newRow("1200 pixels") << 1200;
    }
    void la_confirmation_ne_deplace_pas_le_bouton_copier() {
        QFETCH(int, largeur);
        ouvrir_fenetre();
        fenetre->resize(largeur, 700);
        auto* bouton = controle<QPushButton>("bouton_copier_chaines");
        auto* confirmation = controle<QLabel>("label_copie_chaines");
        QTRY_COMPARE(fenetre->width(), largeur);
        QCoreApplication::processEvents();
        // Taken once the new width has been applied; an earlier reading would blame the click for
        // a move caused by the resize.
        const QRect avant = bouton->geometry();
        // Without a confirmation, nothing covers the title.
        QCOMPARE(confirmation->width(), 0);

        bouton->click(); // nothing to copy: the longer message
        QCOMPARE(confirmation->text(),
                 QStringLiteral("Rien à copier : convertissez d'abord un texte."));
        // Fills the chains so that the next click gives the other, shorter message: the button
        // must stay put through both.
        fenetre->_afficher_decompositions(solver::decomposer("carbone"));
        bouton->click();
        QCOMPARE(confirmation->text(), QStringLiteral("Copié dans le presse-papier !"));
        QCoreApplication::processEvents();
        QCOMPARE(bouton->geometry(), avant);
        // Shown whole, on the title's line, just left of the button.
        QVERIFY(confirmation->isVisible());
        const QRect place = confirmation->geometry();
        QVERIFY(place.right() < bouton->geometry().left());
        // At least the preferred width, so the message isn't cut short.
        QVERIFY(place.width() >= confirmation->sizeHint().width());
        const QRect titre = controle<QLabel>("label_titre_chaines")->geometry();
        // The message spans the title's full height, so none of the title shows above or below it.
        QVERIFY(place.top() <= titre.top() && place.bottom() >= titre.bottom());
    }
};

// Provides main() with the application object and runs the slots. The generated moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCases)
#include "test_cases.moc"
