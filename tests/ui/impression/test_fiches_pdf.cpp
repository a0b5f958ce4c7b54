// The PDF worksheets and poster, read back with poppler: the words, numbers and names of
// the sheet, the puzzle's numbers without its symbols, long texts over several pages with
// nothing drawn into the margins, the poster's one landscape page, the paper sizes; the
// layout of the words in lines; the atomic write; the windows' buttons.

#include "core/codage.h"
#include "core/elements.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "tests/ui/lecture_pdf.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/textes.h"
#include "ui/impression/fiches_pdf.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

using namespace zorvane;
using gui::DemandeAffiche;
using gui::DemandeFiche;
using gui::Papier;
using gui::VersionFiche;
using tests::DialoguesFactices;
using tests::EnvironnementTest;

namespace {

// Holds one plain word and three coded ones. Cette stays as text, fois becomes F-O-I-S (9-8-53-16)
// and précis becomes P-Re-C-I-S (15-75-6-53-16); the accent does not prevent coding. The comma and
// the full stop exercise punctuation.
const std::string EXEMPLE = "Cette fois, sois précis.";

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

/// Writes the bytes to a file of `dossier` and returns its path.
QString ecrire_pdf(const QTemporaryDir& dossier, const QString& nom, const QByteArray& octets) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    return chemin;
}

/// A French text of `n` words, most of them coded, with punctuation now and then.
std::string texte_long(std::size_t n) {
    // A fixed list with no random choice, so the page counts and line breaks are the same at each
    // run.
    static const std::array<const char*, 8> mots{"carbone", "fer",  "sel",    "précis",
                                                 "sois",    "fois", "CoNiCo", "neon"};
    std::string t;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            t += ' ';
        // 5 and 8 have no common factor, so a step of 5 visits all eight words before repeating:
        // indexes 0, 5, 2, 7, 4, 1, 6, 3.
        t += mots[(i * 5) % mots.size()];
        // The first comma follows the word at i = 10, here sel. As 11 and 8 share no factor, later
        // commas fall on other words.
        if (i % 11 == 10)
            t += ',';
    }
    return t;
}

/// Each text 10 units per character, a space 10, a line 30 high.
gui::MesuresFiche mesures_fixes() {
    gui::MesuresFiche m;
    // Fixed widths make the expected positions exact and independent of fonts: le is 20 wide, and
    // a single guillemet is 10.
    m.largeur = [](const QString& s) { return 10.0 * static_cast<double>(s.size()); };
    m.hauteur_ligne = 30;
    m.espace = 10;
    return m;
}

/// Whether every pixel of the image's outer band `bande` pixels wide is white.
bool bords_blancs(const QImage& image, int bande) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The band covers all four sides. With bande = 9, columns 0 to 8 and the last nine
            // belong to it, and likewise for rows.
            const bool bord =
                x < bande || y < bande || x >= image.width() - bande || y >= image.height() - bande;
            if (bord && image.pixelColor(x, y) != QColor(Qt::white))
                return false;
        }
    return true;
}

} // namespace

// Generates worksheets and posters, writes them to temporary folders and reads them back with the
// poppler tools as words with positions, page facts and images. Assertions therefore bear on what
// a reader of the PDF gets, not on drawing calls. The line layout is tested apart, directly on its
// function with fixed measures, and the last tests go from a window's button through scripted
// dialogs to the written file. initTestCase must succeed first, because nearly everything else
// needs those tools.
class TestFichesPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString erreur;
        // Runs once before all tests. pdfinfo prints its version on the error stream, so a
        // non-empty text is normal here; only the words "not found" count as a failure.
        tests::poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}, &erreur);
        QVERIFY2(erreur.isEmpty() || !erreur.contains(QStringLiteral("not found")),
                 "poppler-utils (pdfinfo, pdftotext, pdftoppm) is needed");
    }

    void la_fiche_tient_les_mots_les_numeros_et_les_noms_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("presents");
        // The expected entries are whole words as extracted, split at spaces. The full stop
        // therefore stays attached to the last number, symbol or name of its line.
        QTest::newRow("fr") << "fr" << gui::texte("fr", "titre_fiche_pdf")
                            << QStringList{"Cette",       "Re",
                                           "Fluor",       "Rhénium",
                                           "Soufre",      "15-75-6-53-16.",
                                           "P-Re-C-I-S.", "Phosphore-Rhénium-Carbone-Iode-Soufre."};
        QTest::newRow("en") << "en" << gui::texte("en", "titre_fiche_pdf")
                            << QStringList{"Cette",      "Re",     "Fluorine",
                                           "Rhenium",    "Sulfur", "15-75-6-53-16.",
                                           "P-Re-C-I-S."};
        // German names; the page's texts fall back to French.
        QTest::newRow("de") << "de" << gui::texte("fr", "titre_fiche_pdf")
                            << QStringList{"Fluor", "Rhenium", "Schwefel", "Iod"};
    }
    void la_fiche_tient_les_mots_les_numeros_et_les_noms() {
        QFETCH(QString, langue);
        QFETCH(QString, titre);
        QFETCH(QStringList, presents);
        QTemporaryDir dossier;
        DemandeFiche d;
        d.texte = EXEMPLE;
        d.langue = langue.toStdString();
        const QString f = ecrire_pdf(dossier, "fiche.pdf", gui::fiche_pdf(d));
        const QStringList mots = tests::textes(tests::mots_pdf(f));
        for (const QString& attendu : presents)
            QVERIFY2(mots.contains(attendu), qPrintable(attendu));
        // These are the numbers standing alone, as on the tiles; the hyphenated lines under the
        // words would not satisfy this check.
        for (const char* numero : {"9", "8", "53", "16", "15", "75", "6"})
            QVERIFY2(mots.contains(QString::fromLatin1(numero)), numero);
        // A title can have several words, while the extracted list holds one per entry, so it is
        // searched in the joined text.
        const QString texte = mots.join(u' ');
        QVERIFY2(texte.contains(titre), qPrintable(texte));

        const tests::InfoPdf info = tests::info_pdf(f);
        QCOMPARE(info.pages, 1);
        // PDF sizes are in points, 72 to the inch: 210 mm gives 595.3 and 297 mm gives 841.9,
        // hence the rounding.
        QCOMPARE(qRound(info.largeur), 595); // A4 portrait
        QCOMPARE(qRound(info.hauteur), 842);
        // Every font is DejaVu Sans, embedded (pdffonts' "emb" column).
        const QStringList lignes = info.fonte.split(u'\n', Qt::SkipEmptyParts).mid(2);
        // The first two lines of the font table, its headings and rule, were dropped above. An
        // empty rest would make the loop below pass without checking a font.
        QVERIFY(!lignes.isEmpty());
        for (const QString& ligne : lignes) {
            const QStringList colonnes = ligne.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(ligne.startsWith(QStringLiteral("DejaVuSans")), qPrintable(ligne));
            // Counted from the end because a font type can contain spaces. The last five fields
            // are emb, sub, uni and the two numbers of the object ID, so emb is at size - 5.
            QVERIFY2(colonnes.size() >= 5 && colonnes[colonnes.size() - 5] == "yes",
                     qPrintable(ligne));
        }
    }

    void l_enigme_montre_les_numeros_sans_les_symboles_codes() {
        QTemporaryDir dossier;
        DemandeFiche d;
        d.texte = EXEMPLE;
        d.version = VersionFiche::enigme;
        const QString f = ecrire_pdf(dossier, "enigme.pdf", gui::fiche_pdf(d));
        const std::vector<tests::MotPdf> mots = tests::mots_pdf(f);
        QCOMPARE(tests::info_pdf(f).pages, 1);

        // Above the key's title: the sentence as numbers, its plain word and punctuation.
        const QString titre_cle = gui::texte("fr", "titre_cle_enigme_pdf").section(u' ', 0, 0);
        // Stays at -1 until the key's title is found, so the check below tells a missing key from
        // a position. The title is recognised by its first word, since the extracted words come
        // one by one.
        double haut_cle = -1;
        for (const tests::MotPdf& m : mots)
            if (m.texte == titre_cle)
                haut_cle = m.y;
        QVERIFY2(haut_cle > 0, "the key is on the page");
        QStringList dessus;
        // y grows downwards, so a smaller value means higher on the page. Splitting at the title
        // matters because the key must show the very symbols that the puzzle must hide.
        for (const tests::MotPdf& m : mots)
            if (m.y < haut_cle)
                dessus << m.texte;
        // Here the comma and the full stop are expected as words of their own, whereas the
        // worksheet's text lines keep them attached.
        for (const char* attendu : {"Cette", "9", "8", "53", "16", "15", "75", "6", ",", "."})
            QVERIFY2(dessus.contains(QString::fromUtf8(attendu)), attendu);
        for (const char* absent : {"F", "O", "I", "S", "P", "Re", "C", "Fluor", "Rhénium"})
            QVERIFY2(!dessus.contains(QString::fromUtf8(absent)), absent);
        // Searched over the whole page, key included: neither the solved breakdown nor an
        // element's name may appear anywhere, as either would give the answer away.
        const QString tout = tests::textes(mots).join(u' ');
        for (const char* absent : {"F-O-I-S", "P-Re-C-I-S", "Fluor", "Soufre"})
            QVERIFY2(!tout.contains(QString::fromUtf8(absent)), absent);

        // Below it, the key: all 118 symbols.
        std::set<QString> cle;
        for (const tests::MotPdf& m : mots)
            if (m.y > haut_cle)
                cle.insert(m.texte);
        // The key lists all the elements, not just those used, so it does not hint at the answer.
        for (const auto& e : elements::ELEMENTS())
            QVERIFY2(cle.contains(gui::depuis_utf8(e.symbole)), e.symbole.data());
    }

    void un_long_texte_tient_plusieurs_pages_sans_rien_couper_au_bord_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("fiche") << int(VersionFiche::fiche);
        QTest::newRow("enigme") << int(VersionFiche::enigme);
    }
    void un_long_texte_tient_plusieurs_pages_sans_rien_couper_au_bord() {
        QFETCH(int, version);
        QTemporaryDir dossier;
        DemandeFiche d;
        // Long enough to need at least five pages in both versions, so there are several page
        // breaks to examine.
        d.texte = texte_long(2000);
        d.version = static_cast<VersionFiche>(version);
        const QString f = ecrire_pdf(dossier, "long.pdf", gui::fiche_pdf(d));
        const tests::InfoPdf info = tests::info_pdf(f);
        QVERIFY2(info.pages >= 5, qPrintable(QString::number(info.pages)));

        // At 20 dpi the 15 mm margins are 11 pixels: a tile cut by a page's end would be
        // drawn into its margin band.
        const std::vector<QImage> pages = tests::pages_pdf(f, 20);
        // One image per page; otherwise the margin check would miss some pages.
        QCOMPARE(int(pages.size()), info.pages);
        // A band of 9 pixels stays two pixels inside the margin, which leaves room for rounding
        // and smoothed edges. The footer must keep out of it too.
        for (std::size_t i = 0; i < pages.size(); ++i)
            QVERIFY2(bords_blancs(pages[i], 9), qPrintable(QStringLiteral("page %1").arg(i + 1)));

        // Every page is filled but the last (and the one before it, in a puzzle whose key
        // needs a page of its own), and each says where it stands.
        const std::vector<tests::MotPdf> mots = tests::mots_pdf(f);
        const QString pied = gui::texte("fr", "pied_page_pdf", {1, info.pages});
        QVERIFY(tests::textes(mots).join(u' ').contains(pied));
        // With 7 pages, for example, pages 1 to 6 of a worksheet must be filled, but only 1 to 5
        // of a puzzle.
        const int pleines = info.pages - (d.version == VersionFiche::enigme ? 2 : 1);
        for (int page = 1; page <= pleines; ++page) {
            // Starts at the page height, so a page without a footer word would be measured over
            // its full height.
            double haut_pied = info.hauteur;
            for (const tests::MotPdf& m : mots)
                if (m.page == page && m.texte == QLatin1String("Page"))
                    haut_pied = m.y;
            double bas = 0;
            // Finds the lowest bottom edge among the words above the footer. The one-point margin
            // leaves out the other words of the footer line, which have the same top as Page.
            for (const tests::MotPdf& m : mots)
                if (m.page == page && m.y < haut_pied - 1)
                    bas = std::max(bas, m.y2);
            // On A4 the last line must end below 631 points of 842. The remainder leaves room for
            // a line of tiles that did not fit and moved to the next page.
            QVERIFY2(bas > info.hauteur * 0.75, qPrintable(QStringLiteral("page %1").arg(page)));
        }
    }

    void la_taille_du_papier_suit_l_option_data() {
        QTest::addColumn<int>("papier");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("a4") << int(Papier::a4) << 595 << 842;
        // Letter is 8.5 by 11 inches, so 612 by 792 points.
        QTest::newRow("letter") << int(Papier::letter) << 612 << 792;
    }
    void la_taille_du_papier_suit_l_option() {
        QFETCH(int, papier);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QTemporaryDir dossier;
        DemandeFiche d;
        d.texte = EXEMPLE;
        d.papier = static_cast<Papier>(papier);
        const tests::InfoPdf info =
            tests::info_pdf(ecrire_pdf(dossier, "fiche.pdf", gui::fiche_pdf(d)));
        QCOMPARE(qRound(info.largeur), largeur);
        QCOMPARE(qRound(info.hauteur), hauteur);
    }

    // The same language appears with both results, fr_FR and fr_CA or es_ES and es_MX, which shows
    // that the territory decides and not the language. The C locale gets A4.
    void le_papier_par_defaut_suit_le_territoire_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("papier");
        QTest::newRow("fr_FR") << "fr_FR" << int(Papier::a4);
        QTest::newRow("en_GB") << "en_GB" << int(Papier::a4);
        QTest::newRow("C") << "C" << int(Papier::a4);
        QTest::newRow("en_US") << "en_US" << int(Papier::letter);
        QTest::newRow("fr_CA") << "fr_CA" << int(Papier::letter);
        QTest::newRow("es_MX") << "es_MX" << int(Papier::letter);
        QTest::newRow("es_ES") << "es_ES" << int(Papier::a4);
    }
    void le_papier_par_defaut_suit_le_territoire() {
        QFETCH(QString, locale);
        QFETCH(int, papier);
        QCOMPARE(int(gui::papier_par_defaut(QLocale(locale))), papier);
    }

    void une_fiche_sans_mot_est_refusee() {
        // A text of white space alone has no word either, so it must be refused like an empty one
        // instead of giving a blank sheet.
        for (const std::string& texte : {std::string(), std::string(" \n\t ")}) {
            DemandeFiche d;
            d.texte = texte;
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, gui::fiche_pdf(d));
        }
    }

    void l_affiche_est_une_page_paysage_aux_118_symboles_data() {
        QTest::addColumn<int>("papier");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("a4") << int(Papier::a4) << 842 << 595;
        // A3 in landscape is 420 by 297 mm, so 1191 by 842 points; its height equals the width of
        // an A4 in landscape.
        QTest::newRow("a3") << int(Papier::a3) << 1191 << 842;
    }
    void l_affiche_est_une_page_paysage_aux_118_symboles() {
        QFETCH(int, papier);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QTemporaryDir dossier;
        DemandeAffiche d;
        d.papier = static_cast<Papier>(papier);
        const QString f = ecrire_pdf(dossier, "affiche.pdf", gui::affiche_pdf(d));
        const tests::InfoPdf info = tests::info_pdf(f);
        QCOMPARE(info.pages, 1);
        QCOMPARE(qRound(info.largeur), largeur);
        QCOMPARE(qRound(info.hauteur), hauteur);
        const QStringList mots = tests::textes(tests::mots_pdf(f));
        // Symbols and atomic numbers are looked up as whole words, so He does not count as H, nor
        // 118 as 11.
        for (const auto& e : elements::ELEMENTS()) {
            QVERIFY2(mots.contains(gui::depuis_utf8(e.symbole)), e.symbole.data());
            QVERIFY2(mots.contains(QString::number(e.numero)), e.symbole.data());
        }
        for (const char* attendu : {"Fer", "55,845", "[98]", "Halogène"})
            QVERIFY2(mots.contains(QString::fromUtf8(attendu)), attendu);
        QVERIFY(mots.join(u' ').contains(gui::texte("fr", "titre_legende_familles")));
        // The poster's band is narrower than the worksheet's: 6 pixels at 20 dpi are about 7.6 mm.
        QVERIFY(bords_blancs(tests::pages_pdf(f, 20).front(), 6));
    }

    void l_affiche_suit_le_mode_d_affichage_et_la_langue_data() {
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("presents");
        QTest::addColumn<QStringList>("absents");
        // The masses keep their decimal comma in English as well.
        QTest::newRow("tout en") << "tout"
                                 << "en" << QStringList{"Fe", "Iron", "Noble", "55,845"}
                                 << QStringList{"Fer"};
        QTest::newRow("sans_noms")
            << "sans_noms"
            << "fr" << QStringList{"Fe", "55,845"} << QStringList{"Fer", "Oxygène"};
        // Fer must be there while Fe must not. That works because the list is searched for whole
        // words, not for parts of them.
        QTest::newRow("sans_symboles")
            << "sans_symboles"
            << "fr" << QStringList{"Fer", "Oxygène", "55,845"} << QStringList{"Fe", "Og"};
    }
    void l_affiche_suit_le_mode_d_affichage_et_la_langue() {
        QFETCH(QString, affichage);
        QFETCH(QString, langue);
        QFETCH(QStringList, presents);
        QFETCH(QStringList, absents);
        QTemporaryDir dossier;
        DemandeAffiche d;
        d.affichage = affichage.toStdString();
        d.langue = langue.toStdString();
        const QStringList mots =
            tests::textes(tests::mots_pdf(ecrire_pdf(dossier, "a.pdf", gui::affiche_pdf(d))));
        for (const QString& m : presents)
            QVERIFY2(mots.contains(m), qPrintable(m));
        for (const QString& m : absents)
            QVERIFY2(!mots.contains(m), qPrintable(m));
    }

    // ---- The layout of the words in lines ----

    void un_mot_ne_chevauche_jamais_deux_lignes() {
        // The words are coded once and laid out in both versions, so the two layouts differ only
        // by the version.
        const codage::MotsCodes mots = codage::mots_avec_decompositions(texte_long(300));
        for (VersionFiche version : {VersionFiche::fiche, VersionFiche::enigme}) {
            const auto lignes = gui::disposer_lignes_fiche(mots, 900, mesures_fixes(), version);
            // Holds the line of each word, -1 while the word has not been met. The final check
            // uses it to show that no word was lost.
            std::vector<int> ligne_du_mot(mots.size(), -1);
            for (std::size_t l = 0; l < lignes.size(); ++l) {
                double fin = 0;
                for (const gui::PieceFiche& p : lignes[l].pieces) {
                    // A piece starts at or after the end of the one before it, so pieces are in
                    // order and do not overlap. The tiny tolerance absorbs floating-point
                    // rounding.
                    QVERIFY(p.x >= fin - 1e-9);
                    fin = p.x + p.largeur;
                    // All the pieces of a word, with its prefix and suffix, must fall on one line.
                    // No word here is wide enough to be cut: seven tiles of 91 units fit easily in
                    // 900.
                    QVERIFY(ligne_du_mot[p.mot] == -1 || ligne_du_mot[p.mot] == int(l));
                    ligne_du_mot[p.mot] = int(l);
                }
                QVERIFY(fin <= 900 + 1e-9);
                // A line's height depends on whether it holds tiles: 142 in a puzzle, 106 on a
                // worksheet. A line of plain words keeps the text height of 30.
                QCOMPARE(lignes[l].hauteur, lignes[l].avec_cases
                                                ? (version == VersionFiche::enigme ? 142.0 : 106.0)
                                                : 30.0);
            }
            QVERIFY(std::all_of(ligne_du_mot.begin(), ligne_du_mot.end(),
                                [](int l) { return l >= 0; }));
        }
    }

    void un_mot_plus_large_qu_une_ligne_data() {
        QTest::addColumn<int>("nb_cases");
        QTest::addColumn<QList<int>>("parties"); // tiles of each line of the word
        QTest::addColumn<double>("largeur_premiere");
        // 12 tiles (1089 wide) with "«" and "»," (30): shrunk to 900 - 30 = 870 on one line.
        QTest::newRow("retreci") << 12 << QList<int>{12} << 870.0;
        // 30 tiles would need a scale under one half: cut between tiles at half size,
        // 45.5 per tile, so 19 on the first line (after the 10-unit prefix) and 11 after.
        QTest::newRow("coupe") << 30 << QList<int>{19, 11} << 19 * 45.5 - 1.5;
    }
    void un_mot_plus_large_qu_une_ligne() {
        QFETCH(int, nb_cases);
        QFETCH(QList<int>, parties);
        QFETCH(double, largeur_premiere);
        codage::MotCode mot;
        mot.prefixe = "«";
        mot.coeur = std::string(std::size_t(nb_cases), 'h');
        // One entry per letter, so the number of tiles equals nb_cases.
        mot.decomposition = solver::Decomposition(std::size_t(nb_cases), 1);
        mot.suffixe = "»,";
        codage::MotCode avant;
        avant.coeur = "le";
        // The wide word stands between two short ones to show that it takes its lines for itself:
        // the neighbours could share a line but must not.
        const auto lignes = gui::disposer_lignes_fiche({avant, mot, avant}, 900, mesures_fixes(),
                                                       VersionFiche::fiche);
        QCOMPARE(int(lignes.size()), 2 + int(parties.size()));
        QList<int> trouvees;
        // Leaves out the first and last lines, which hold the neighbours, and collects the number
        // of tiles of each piece in between.
        for (std::size_t l = 1; l + 1 < lignes.size(); ++l)
            for (const gui::PieceFiche& p : lignes[l].pieces)
                if (p.genre == gui::PieceFiche::Genre::cases)
                    trouvees << int(p.nb_cases);
        QCOMPARE(trouvees, parties);
        // Piece 0 of that line is the prefix, so the tiles start at index 1.
        const gui::PieceFiche& premiere = lignes[1].pieces[1];
        QCOMPARE(premiere.premiere_case, std::size_t(0));
        QCOMPARE(premiere.largeur, largeur_premiere);
        QCOMPARE(lignes[1].pieces.front().texte, QStringLiteral("«"));
        // The suffix stays with the last tiles, on the line just before the final neighbour, even
        // when the word is cut.
        QCOMPARE(lignes[lignes.size() - 2].pieces.back().texte, QStringLiteral("»,"));
    }

    // ---- Writing ----

    void l_ecriture_remplace_le_fichier_en_entier_ou_le_laisse() {
        QTemporaryDir dossier;
        const std::filesystem::path chemin = tests::chemin(dossier.filePath("fiche.pdf"));
        tests::ecrire(chemin, "ancien");
        DemandeFiche vide;
        // A request without words fails before the target is touched, so the former contents must
        // survive.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, gui::ecrire_fiche_pdf(chemin, vide));
        QCOMPARE(tests::lire(chemin), std::string("ancien"));

        DemandeFiche d;
        d.texte = EXEMPLE;
        gui::ecrire_fiche_pdf(chemin, d);
        QVERIFY(tests::lire(chemin).starts_with("%PDF-"));
        // Hidden files are listed too, so a temporary file left behind by the write would show up.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"fiche.pdf"});

        // The parent of this path is a regular file, not a folder, so the write fails whatever
        // rights the test runs with.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 gui::ecrire_affiche_pdf(chemin / "dossier_absent.pdf", {}));
    }

    // ---- The windows ----

    void le_dialogue_rend_le_type_choisi_data() {
        QTest::addColumn<int>("filtre");
        QTest::newRow("premier") << 0;
        QTest::newRow("second") << 1;
    }
    void le_dialogue_rend_le_type_choisi() {
        QFETCH(int, filtre);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("choisi.pdf"));
        QStringList filtres;
        // The dialog call below blocks in its own event loop, so a timer running inside that loop
        // has to operate the dialog.
        auto* minuterie = new QTimer(this);
        minuterie->setInterval(10);
        // The first ticks may come before the dialog is visible; they return and the timer tries
        // again ten milliseconds later.
        connect(minuterie, &QTimer::timeout, this, [&, minuterie] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialogue == nullptr || !dialogue->isVisible())
                return;
            // Stopped before accepting, so the dialog is operated just once.
            minuterie->stop();
            filtres = dialogue->nameFilters();
            dialogue->selectNameFilter(filtres.value(filtre));
            dialogue->selectFile(chemin);
            // accept is protected in QFileDialog, but as a slot it can be called by name through
            // the meta-object.
            QMetaObject::invokeMethod(dialogue, "accept");
        });
        minuterie->start();
        gui::DialoguesQt dialogues;
        const std::optional<gui::FichierChoisi> choisi = dialogues.fichier_et_type_a_enregistrer(
            nullptr, {".pdf", "Fiche PDF", "*.pdf", "zorvane_fiche.pdf"}, {"Énigme PDF"});
        // The second type is given without a pattern and takes that of the request, so both
        // filters end in *.pdf.
        QCOMPARE(filtres, (QStringList{"Fiche PDF (*.pdf)", "Énigme PDF (*.pdf)"}));
        QVERIFY(choisi.has_value());
        QCOMPARE(choisi->chemin, chemin);
        // The type is returned as an index in the order offered, 0 for the request's own type. The
        // windows rely on it to tell worksheet from puzzle and A4 from A3.
        QCOMPARE(choisi->type, filtre);
    }

    void le_bouton_fiche_de_la_fenetre_de_codage_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("cache");
        // Rhénium appears on the worksheet as a name, while the puzzle may show only its number,
        // 75. An empty second value means there is nothing to look for as absent.
        QTest::newRow("fiche") << 0 << "Rhénium"
                               << "";
        QTest::newRow("enigme") << 1 << "75"
                                << "Rhénium";
    }
    void le_bouton_fiche_de_la_fenetre_de_codage() {
        QFETCH(int, type);
        QFETCH(QString, visible);
        QFETCH(QString, cache);
        // Created before the window, because it sets the folders, and destroyed after it.
        EnvironnementTest env;
        auto dialogues = std::make_shared<DialoguesFactices>();
        gui::ContexteCodage c;
        c.langue = [] { return std::string("fr"); };
        c.mode = [] { return std::string("normalise"); };
        c.dialogues = dialogues;
        gui::FenetreCodage fenetre(c);
        auto* bouton = fenetre.findChild<QPushButton*>("bouton_fiche_pdf");
        auto* label = fenetre.findChild<QLabel*>("label_sauvegarde");
        QVERIFY(bouton != nullptr);
        QCOMPARE(bouton->text(), gui::texte("fr", "bouton_fiche_pdf"));

        // Nothing converted yet: no dialog.
        bouton->click();
        QVERIFY(dialogues->appels.empty());
        QCOMPARE(label->text(), gui::texte("fr", "rien_a_enregistrer"));

        fenetre.findChild<QPlainTextEdit*>("champ_source")->setPlainText(q(EXEMPLE));
        // Called directly instead of through a button; from here on there is a result to save.
        fenetre.convertir();
        // Cancelled: nothing written.
        bouton->click();
        // The scripted dialog still has no file, so it answers as cancelled, but it records the
        // types and the suggested name first.
        QCOMPARE(dialogues->types_proposes, (QStringList{gui::texte("fr", "type_fiche_pdf"),
                                                         gui::texte("fr", "type_enigme_pdf")}));
        QCOMPARE(dialogues->demandes_enregistrement.back().nom_initial,
                 QStringLiteral("zorvane_fiche.pdf"));
        QCOMPARE(QDir(env.donnees.path()).entryList({"*.pdf"}).size(), 0);

        const QString f = env.donnees.filePath("sortie.pdf");
        // From here on the scripted dialog accepts with this path, so the same button now writes a
        // file.
        dialogues->fichier_choisi = f;
        dialogues->type_choisi = type;
        bouton->click();
        QCOMPARE(label->text(), gui::formater(gui::texte("fr", "fiche_pdf_enregistree"),
                                              {QDir::toNativeSeparators(f)}));
        const QStringList mots = tests::textes(tests::mots_pdf(f));
        QVERIFY(mots.contains(visible));
        if (!cache.isEmpty())
            QVERIFY(!mots.contains(cache));

        // An unwritable target: the reason in the label, no success text.
        dialogues->fichier_choisi = env.donnees.filePath("absent/sortie.pdf");
        bouton->click();
        QVERIFY(label->text().contains(QStringLiteral("absent")));
        // Compares just the start of the success text, since the rest contains the path and would
        // differ anyway.
        QVERIFY(!label->text().startsWith(gui::texte("fr", "fiche_pdf_enregistree").left(10)));
    }

    void le_bouton_imprimer_du_tableau_periodique() {
        EnvironnementTest env;
        auto dialogues = std::make_shared<DialoguesFactices>();
        // The window is built in French while the current language is English. Its button keeps
        // the French text, whereas the poster's legend is expected in English.
        gui::FenetreTableauPeriodique fenetre({}, "fr", [] { return std::string("en"); });
        fenetre.dialogues = dialogues;
        auto* bouton = fenetre.findChild<QPushButton*>("bouton_imprimer_tableau");
        QVERIFY(bouton != nullptr);
        QCOMPARE(bouton->text(), gui::texte("fr", "bouton_imprimer_tableau"));

        // In the display mode "sans_noms", on A3.
        fenetre.findChild<QRadioButton*>("mode_sans_noms")->setChecked(true);
        const QString f = env.donnees.filePath("tableau.pdf");
        dialogues->fichier_choisi = f;
        // Index 1 is the second type offered, A3, as the 1191-point width confirms.
        dialogues->type_choisi = 1;
        bouton->click();
        QCOMPARE(dialogues->types_proposes, (QStringList{gui::texte("fr", "type_affiche_a4"),
                                                         gui::texte("fr", "type_affiche_a3")}));
        QCOMPARE(dialogues->appels.back().genre, QStringLiteral("information"));
        const tests::InfoPdf info = tests::info_pdf(f);
        QCOMPARE(qRound(info.largeur), 1191);
        const QStringList mots = tests::textes(tests::mots_pdf(f));
        QVERIFY(mots.contains("Fe"));
        QVERIFY(!mots.contains("Iron"));
        QVERIFY(mots.contains("Noble")); // the legend in the current language

        // The folder does not exist, so the write fails and the user must see an error dialog
        // after the earlier success message.
        dialogues->fichier_choisi = env.donnees.filePath("absent/tableau.pdf");
        bouton->click();
        QCOMPARE(dialogues->appels.back().genre, QStringLiteral("erreur"));
    }
};

// Provides a main with a QApplication, which widgets need. The moc output is included after the
// class because the class is declared in this source file and not in a header.
QTEST_MAIN(TestFichesPdf)
#include "test_fiches_pdf.moc"
