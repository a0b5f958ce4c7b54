/*
 * Checks the coding of text as chains of chemical elements. A text is cut into words, punctuation
 * is set apart at both ends, and a core that can be spelled with element symbols receives a
 * decomposition. The same coded words are then written as symbols, atomic numbers, names, HTML or
 * a block for the history file. The first tests pin exact outputs, the next ones the history file
 * and its failures. The last ones compare the direct, ready-coded and piecewise outputs with one
 * another and with a simple reference reading.
 */
#include "core/codage.h"
#include "core/dictionary.h"
#include "core/fichiers.h"
#include "core/texte.h"
#include "outils_tests.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace zorvane::codage;
namespace fs = std::filesystem;
namespace tests = zorvane::tests;
using tests::contenu;
using tests::ecrire;
#if !defined(_WIN32)
using tests::LimiteTailleFichier;
#endif
using zorvane::fichiers::FIN_LIGNE;

// "Cette" has no decomposition, "fois" and "sois" have one in both modes, and "précis" only in
// "normalise", because of its accent. The comma and the full stop show that punctuation survives
// the substitution.
const std::string EXEMPLE = "Cette fois, sois précis.";

// Joins `n` copies of `s`; zero or a negative count gives an empty string.
std::string repete(std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

TEST(DecouperPonctuation, SepareLesDeuxBoutsSansToucherAuMilieu) {
    struct Cas {
        std::string mot;
        Decoupage attendu;
    };
    // A word made only of punctuation goes whole into the prefix, with core and suffix left empty.
    // Stripping stops at the first character that is not listed punctuation, so the apostrophe of
    // "l'eau" and the hyphens of "rue-de-la-paix" stay in the core.
    const std::vector<Cas> cas{
        {"«Fer»,", {"«", "Fer", "»,"}},
        {"(l'eau)", {"(", "l'eau", ")"}},
        {"...", {"...", "", ""}},
        {"—", {"—", "", ""}},
        {"rue-de-la-paix", {"", "rue-de-la-paix", ""}},
        {"-{[x]}-…", {"-{[", "x", "]}-…"}},
        {"\"oui?!\"", {"\"", "oui", "?!\""}},
        // Curly quotes, the en dash and the slash are not stripped.
        {"“fer”", {"", "“fer”", ""}},
        {"–fer/", {"", "–fer/", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(decouper_ponctuation(c.mot), c.attendu) << c.mot;
}

TEST(MotsAvecDecompositions, ExempleEnModeNormaliseEtStrict) {
    const MotsCodes normalise = mots_avec_decompositions(EXEMPLE, "normalise");
    // The fields are prefix, core, decomposition and suffix. "fois" reads F 9, O 8, I 53, S 16;
    // "précis" reads P 15, Re 75, C 6, I 53, S 16, its "é" serving as the "e" of Re. The core
    // keeps its accent and case, as only the lookup is normalised.
    const MotsCodes attendu{
        {"", "Cette", std::nullopt, ""},
        {"", "fois", zorvane::solver::Decomposition{9, 8, 53, 16}, ","},
        {"", "sois", zorvane::solver::Decomposition{16, 8, 53, 16}, ""},
        {"", "précis", zorvane::solver::Decomposition{15, 75, 6, 53, 16}, "."},
    };
    EXPECT_EQ(normalise, attendu);

    const MotsCodes strict = mots_avec_decompositions(EXEMPLE, "strict");
    // Fatal, since the next lines index up to 3. In strict mode "précis" is still a word of the
    // list but has no decomposition.
    ASSERT_EQ(strict.size(), 4U);
    EXPECT_FALSE(strict[3].code());
    EXPECT_TRUE(strict[1].code());
}

TEST(MotsAvecDecompositions, CoupeATouteEspaceUnicodeEtNeCodeNiVideNiMotsComposes) {
    // Spaces, tabs, line breaks, no-break and ideographic spaces all separate words.
    const MotsCodes mots =
        mots_avec_decompositions("  fer \t\n\n  sel\u00A0FER\u3000... rue-de-la-paix l'eau 3 \r\n");
    // The seven words include "...", which has an empty core and is kept as a word, since its
    // prefix must come out again in the text.
    ASSERT_EQ(mots.size(), 7U);
    std::vector<std::string> coeurs;
    std::vector<bool> codes;
    for (const auto& m : mots) {
        coeurs.push_back(m.coeur);
        codes.push_back(m.code());
    }
    EXPECT_EQ(coeurs,
              (std::vector<std::string>{"fer", "sel", "FER", "", "rue-de-la-paix", "l'eau", "3"}));
    // "sel" fails because no symbol covers its "l", neither alone nor as "El". The composed words
    // and the digit have no decomposition either.
    EXPECT_EQ(codes, (std::vector<bool>{true, false, true, false, false, false, false}));
    EXPECT_TRUE(mots_avec_decompositions(" \n\t\u2003").empty());
}

TEST(Substitutions, ExempleDansLesTroisFormesEtLesDeuxModes) {
    // Called without options, the functions use the "normalise" mode and a hyphen between
    // elements.
    EXPECT_EQ(texte_symboles_substitues(EXEMPLE), "Cette F-O-I-S, S-O-I-S P-Re-C-I-S.");
    EXPECT_EQ(texte_numeros_substitues(EXEMPLE), "Cette 9-8-53-16, 16-8-53-16 15-75-6-53-16.");
    EXPECT_EQ(texte_noms_substitues(EXEMPLE, "normalise", "fr"),
              "Cette Fluor-Oxygène-Iode-Soufre, Soufre-Oxygène-Iode-Soufre "
              "Phosphore-Rhénium-Carbone-Iode-Soufre.");
    EXPECT_EQ(texte_symboles_substitues(EXEMPLE, "strict"), "Cette F-O-I-S, S-O-I-S précis.");
    // Separators and the language of names are the caller's.
    EXPECT_EQ(texte_symboles_substitues("fer", "normalise", ""), "FEr");
    EXPECT_EQ(texte_numeros_substitues("fer", "normalise", " "), "9 68");
    EXPECT_EQ(texte_noms_substitues("fer", "normalise", "en", "/"), "Fluorine/Erbium");
}

TEST(Substitutions, RejoignentParUnEspaceEtGardentLesMotsNonCodes) {
    struct Cas {
        std::string texte;
        std::string symboles;
    };
    // The original spacing is not kept: runs of spaces and line breaks become one space, and
    // nothing is left at either end. A text of white space alone gives an empty result.
    const std::vector<Cas> cas{
        {"", ""},
        {" \n ", ""},
        {"  fer   \n\n  sel  ", "F-Er sel"},
        {"Fer FER fer", "F-Er F-Er F-Er"},
        {"«Fer», (sel)", "«F-Er», (sel)"},
        {"— rue-de-la-paix ...", "— rue-de-la-paix ..."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texte_symboles_substitues(c.texte), c.symboles) << c.texte;
}

TEST(HtmlParagraphe, TexteVideEtMotsNonCodesEchappes) {
    // The opening tag is compared in full, so any change of style in the paragraph has to be
    // repeated here.
    const std::string ouverture = "<p style=\"font-family:Arial,sans-serif;font-size:30px;"
                                  "font-weight:bold;line-height:3.0;\">";
    EXPECT_EQ(texte_en_html_paragraphe(""), ouverture + "</p>");
    EXPECT_EQ(texte_en_html_paragraphe("  \n "), ouverture + "</p>");
    // "—" needs no escaping; the five special characters do, in prefix, core and suffix.
    EXPECT_EQ(texte_en_html_paragraphe("— \"l'<a>&b\""),
              ouverture + "— &quot;l&#x27;&lt;a&gt;&amp;b&quot; </p>");
    // An accented letter passes unchanged; the apostrophe becomes a numeric entity.
    EXPECT_EQ(echapper_html("é&<>\"'x"), "é&amp;&lt;&gt;&quot;&#x27;x");
}

TEST(HtmlParagraphe, UnMotCodeEstUneTableEncadreeDeQuatreEspacesInsecables) {
    // The expected cell in full: number, symbol and name on three lines, with a fixed width and
    // the background colour of fluorine. The erbium cell is checked only by its end and its
    // colour.
    const std::string cellule_f =
        "<td width=\"108\" style=\"width:108px;min-width:108px;max-width:108px;"
        "background:#FFFF99;background-color:#FFFF99;border:1px solid #333333;"
        "text-align:center;vertical-align:middle;padding:4px 2px;font-family:Arial,sans-serif;"
        "font-size:11px;line-height:1.3;overflow:hidden;white-space:nowrap;\">9<br>"
        "<span style=\"font-size:18px;font-weight:bold;\">F</span><br>Fluor</td>";
    const std::string html = texte_en_html_paragraphe("«fer»,", "normalise", "fr");
    const std::string nbsp4 = "&nbsp;&nbsp;&nbsp;&nbsp;";
    const std::string table = "<table style=\"display:inline-table;vertical-align:middle;"
                              "border-collapse:collapse;margin:0 16px;table-layout:fixed;\" "
                              "cellspacing=\"0\" cellpadding=\"0\"><tr>";
    const std::string debut = "<p style=\"font-family:Arial,sans-serif;font-size:30px;"
                              "font-weight:bold;line-height:3.0;\">«" +
                              nbsp4 + table + cellule_f;
    // Fatal because the next check subtracts `fin.size()` from the length of `html`. With a
    // shorter text the subtraction would wrap round and `substr` would throw; once the long
    // opening is known to be there, this cannot happen.
    ASSERT_EQ(html.substr(0, debut.size()), debut);
    const std::string fin = "<br>Erbium</td></tr></table>" + nbsp4 + "», </p>";
    EXPECT_EQ(html.substr(html.size() - fin.size()), fin);
    // Erbium is a lanthanide; exactly two cells.
    EXPECT_NE(html.find("background:#FFBFFF;background-color:#FFBFFF;"), std::string::npos);
    // Each search starts just after the previous cell, so the third must find nothing. With a
    // single cell the second search gives `npos`, and `npos + 1` is 0: the third would start again
    // from the beginning, find the first cell and fail the test as well.
    EXPECT_EQ(html.find("<td", html.find("<td", html.find("<td") + 1) + 1), std::string::npos);
    // Names follow the language, accented letters unescaped.
    EXPECT_NE(texte_en_html_paragraphe("oh", "normalise", "fr").find("<br>Oxygène</td>"),
              std::string::npos);
}

TEST(BlocSauvegarde, ExempleEnSeptLignesEtMotsCodesDansLOrdre) {
    // The block is the source text, one line per coded word, then the whole text as numbers, names
    // and symbols: 1 + 3 + 3 = 7 lines here. In strict mode "précis" gets no line and appears
    // unchanged in the last three. No line end follows the final line.
    EXPECT_EQ(formater_bloc_sauvegarde(EXEMPLE, "normalise", "fr"),
              "Cette fois, sois précis.\n"
              "fois : 9-8-53-16  (Fluor-Oxygène-Iode-Soufre)\n"
              "sois : 16-8-53-16  (Soufre-Oxygène-Iode-Soufre)\n"
              "précis : 15-75-6-53-16  (Phosphore-Rhénium-Carbone-Iode-Soufre)\n"
              "Cette 9-8-53-16, 16-8-53-16 15-75-6-53-16.\n"
              "Cette Fluor-Oxygène-Iode-Soufre, Soufre-Oxygène-Iode-Soufre "
              "Phosphore-Rhénium-Carbone-Iode-Soufre.\n"
              "Cette F-O-I-S, S-O-I-S P-Re-C-I-S.");
    EXPECT_EQ(formater_bloc_sauvegarde(EXEMPLE, "strict", "fr"),
              "Cette fois, sois précis.\n"
              "fois : 9-8-53-16  (Fluor-Oxygène-Iode-Soufre)\n"
              "sois : 16-8-53-16  (Soufre-Oxygène-Iode-Soufre)\n"
              "Cette 9-8-53-16, 16-8-53-16 précis.\n"
              "Cette Fluor-Oxygène-Iode-Soufre, Soufre-Oxygène-Iode-Soufre précis.\n"
              "Cette F-O-I-S, S-O-I-S précis.");
    // The text keeps its own lines; a word twice gives two lines; the core keeps its case.
    EXPECT_EQ(formater_bloc_sauvegarde("FER\nsel fer", "normalise", "en"),
              "FER\nsel fer\nFER : 9-68  (Fluorine-Erbium)\nfer : 9-68  (Fluorine-Erbium)\n"
              "9-68 sel 9-68\nFluorine-Erbium sel Fluorine-Erbium\nF-Er sel F-Er");
}

TEST(FinsDeLigne, ToutesLesFormesDeviennentCellesDeLaPlateforme) {
    const std::string f(FIN_LIGNE);
    // "\r\n" has to count as one break. Replacing "\r" and "\n" separately would put an empty line
    // between "b" and "c".
    EXPECT_EQ(avec_fins_de_ligne_plateforme("a\nb\r\nc\rd\n"),
              "a" + f + "b" + f + "c" + f + "d" + f);
}

// Gives these tests their own suite name on top of the shared fixture, which supplies `racine`.
// The default history path lies under that folder, so calls without a path write there.
class Historique : public tests::AvecDossiers {};

TEST_F(Historique, PremierBlocSansLigneVidePuisUneLigneVideEntreLesBlocs) {
    EXPECT_EQ(CHEMIN_HISTORIQUE(), racine / "donnees" / "historique_codage.txt");
    fs::create_directories(CHEMIN_HISTORIQUE().parent_path());
    // Returns the path written to, which is the default one when the caller names none.
    EXPECT_EQ(enregistrer_phrase("fer", "normalise", "fr"), CHEMIN_HISTORIQUE());
    const std::string f(FIN_LIGNE);
    // Five lines for one coded word: the text, its detail line, then numbers, names and symbols.
    // The block ends without a line end, which the next addition relies on.
    const std::string bloc_fer =
        "fer" + f + "fer : 9-68  (Fluor-Erbium)" + f + "9-68" + f + "Fluor-Erbium" + f + "F-Er";
    EXPECT_EQ(contenu(CHEMIN_HISTORIQUE()), bloc_fer);

    // The source's own line breaks are written with the platform's line end too.
    enregistrer_phrase("sel\r\nsel", "normalise", "fr");
    // Of the two line ends after the first block, one closes its last line and the other makes the
    // empty line. "sel" has no decomposition, so there are no detail lines, and the three
    // substituted forms join the two words with a space.
    EXPECT_EQ(contenu(CHEMIN_HISTORIQUE()),
              bloc_fer + f + f + "sel" + f + "sel" + f + "sel sel" + f + "sel sel" + f + "sel sel");
}

// The separator depends on the file having content, not on its existence: a file of zero bytes is
// treated like a new one.
TEST_F(Historique, UnFichierVideNeRecoitPasDeLigneVideEnTete) {
    const fs::path chemin = racine / "h.txt";
    ecrire(chemin, "");
    EXPECT_EQ(enregistrer_phrase("sel", "normalise", "fr", chemin), chemin);
    const std::string f(FIN_LIGNE);
    EXPECT_EQ(contenu(chemin), "sel" + f + "sel" + f + "sel" + f + "sel");
}

// A regular file stands where the parent folder should be, so the path cannot be created. The
// error must carry the system's number and name the path, and the file in the way must keep its
// content.
TEST_F(Historique, UnDossierImpossibleDonneLErreurDuSysteme) {
    ecrire(racine / "fichier", "x");
    try {
        enregistrer_phrase("fer", "normalise", "fr", racine / "fichier" / "h.txt");
        FAIL() << "aucune erreur";
    } catch (const zorvane::fichiers::ErreurFichier& e) {
        EXPECT_EQ(e.numero(), ENOTDIR);
        EXPECT_NE(std::string(e.what()).find((racine / "fichier").string()), std::string::npos);
    }
    EXPECT_EQ(contenu(racine / "fichier"), "x");
}

#if !defined(_WIN32)
TEST_F(Historique, UnAjoutQuiNePassePasLaisseLeFichierCommeIlEtait) {
    const fs::path chemin = racine / "h.txt";
    const fs::path absent = racine / "absent.txt";
    const std::string ancien = repete("ligne\n", 400); // 2400 bytes
    ecrire(chemin, ancien);
    // 4000 bytes of text, repeated in coded form by the rest of the block. The block passes the
    // 4096-byte limit alone, and after the 2400 bytes already in `chemin` only 1696 are left, so
    // neither write can finish.
    const std::string long_texte = repete("fer sel ", 500);
    {
        // Lives only in this inner block, so the checks on the two files run after the object is
        // destroyed.
        const LimiteTailleFichier limite(4096);
        for (const fs::path& p : {chemin, absent}) {
            try {
                enregistrer_phrase(long_texte, "normalise", "fr", p);
                // Not fatal, unlike `FAIL`, so that the second path is still tried when the first
                // one raises no error.
                ADD_FAILURE() << "aucune erreur pour " << p;
            } catch (const zorvane::fichiers::ErreurFichier& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible d'écrire le fichier « " + p.string() +
                                                     " » : fichier trop volumineux.");
            }
        }
    }
    // An addition is all or nothing: a write that fails part way must leave neither a cut block at
    // the end of an existing file nor a partial new one.
    EXPECT_EQ(contenu(chemin), ancien);
    EXPECT_FALSE(fs::exists(absent));
}
#endif

} // namespace

namespace {

// The reading as the encoder defines it, by code points: cut at white space, punctuation
// stripped from both ends, the core coded with the first of all its decompositions.
MotsCodes lecture_de_reference(std::string_view texte, std::string_view mode) {
    namespace t = zorvane::texte;
    // Works on whole code points, so the tests for white space and punctuation see complete
    // characters and the indices below never fall inside a UTF-8 sequence.
    const std::u32string points = t::vers_points_code(texte);
    MotsCodes mots;
    std::size_t i = 0;
    while (i < points.size()) {
        if (t::est_espace(points[i])) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < points.size() && !t::est_espace(points[fin]))
            ++fin;
        // The bounds keep `i <= d <= f <= fin`. The start is stripped first and the end may not go
        // back past it, so "..." moves `d` up to `fin` and becomes all prefix, with core and
        // suffix empty.
        std::size_t d = i, f = fin;
        while (d < f && est_ponctuation(points[d]))
            ++d;
        while (f > d && est_ponctuation(points[f - 1]))
            --f;
        const std::u32string_view p(points);
        MotCode mot{t::vers_utf8(p.substr(i, d - i)), t::vers_utf8(p.substr(d, f - d)),
                    std::nullopt, t::vers_utf8(p.substr(f, fin - f))};
        if (!mot.coeur.empty()) {
            // Computes all the decompositions and keeps the first, which is simple but slow; the
            // tested reading must give the same choice. Without any, the field stays empty and the
            // word counts as not coded.
            const auto ds = zorvane::solver::decomposer(mot.coeur, mode);
            if (!ds.empty())
                mot.decomposition = ds.front();
        }
        mots.push_back(std::move(mot));
        // Progress is certain: the character at `i` was not white space, so `fin` is at least `i +
        // 1`.
        i = fin;
    }
    return mots;
}

TEST(LectureCodee, EgaleLaLectureParPointsDeCodeEtChaqueFormeSortieEnMorceauxEstLaMeme) {
    // Words, every kind of stripped punctuation, white space of several kinds (no-break
    // space, line separator), HTML specials, and ill-formed bytes that read as U+FFFD.
    const std::vector<std::string> morceaux = {"fer",
                                               "Carbone",
                                               "niño",
                                               "café",
                                               "sel",
                                               "CoCo",
                                               " ",
                                               "  ",
                                               "\n",
                                               "\t",
                                               "\u00A0",
                                               "\u2028",
                                               "«",
                                               "»",
                                               "…",
                                               "—",
                                               "-",
                                               "(",
                                               ")",
                                               "'",
                                               "\"",
                                               ",",
                                               ".",
                                               "<&>",
                                               "l'eau",
                                               "\xC3",
                                               "\xFF",
                                               "\xE2\x80",
                                               "\xED\xA0\x80",
                                               "co",
                                               "bonbon",
                                               "\u2013"};
    // 800 texts of 0 to 40 pieces, each read in both modes. No piece begins with a UTF-8
    // continuation byte, so the cut sequences stay ill-formed whatever follows them.
    std::mt19937 gen(99);
    std::uniform_int_distribution<std::size_t> morceau(0, morceaux.size() - 1), taille(0, 40);
    for (int essai = 0; essai < 800; ++essai) {
        std::string texte;
        for (std::size_t k = taille(gen); k > 0; --k)
            texte += morceaux[morceau(gen)];
        for (const std::string mode : {"normalise", "strict"}) {
            // The reference reading feeds each comparison below: every form is made from these
            // words, from the raw text and piece by piece, and the three must agree.
            const MotsCodes attendu = lecture_de_reference(texte, mode);
            ASSERT_EQ(mots_avec_decompositions(texte, mode), attendu) << texte;
            const LectureCodee lecture(texte, mode);
            std::string morceaux_recus;
            // Joins the pieces in the order of arrival. Where a form is cut is left open; only the
            // joined text is compared.
            const Destination recevoir = [&](std::string_view m) { morceaux_recus += m; };
            // Clears the buffer first, as the five forms share it. An `ASSERT_EQ` inside the
            // lambda leaves only the lambda, so a mismatch is reported and the other forms are
            // still checked.
            const auto verifier = [&](const std::string& forme, auto ecrire) {
                morceaux_recus.clear();
                ecrire();
                ASSERT_EQ(morceaux_recus, forme) << texte;
            };
            // The separators and languages passed differ from one form to another, so an argument
            // lost on the way to the piecewise output would show.
            verifier(texte_symboles_substitues(attendu, "+"),
                     [&] { ecrire_symboles_substitues(lecture, recevoir, "+"); });
            ASSERT_EQ(texte_symboles_substitues(texte, mode, "+"),
                      texte_symboles_substitues(attendu, "+"));
            verifier(texte_numeros_substitues(attendu),
                     [&] { ecrire_numeros_substitues(lecture, recevoir); });
            ASSERT_EQ(texte_numeros_substitues(texte, mode), texte_numeros_substitues(attendu));
            verifier(texte_noms_substitues(attendu, "de", "/"),
                     [&] { ecrire_noms_substitues(lecture, recevoir, "de", "/"); });
            ASSERT_EQ(texte_noms_substitues(texte, mode, "de", "/"),
                      texte_noms_substitues(attendu, "de", "/"));
            verifier(texte_en_html_paragraphe(attendu, "es"),
                     [&] { ecrire_html_paragraphe(lecture, recevoir, "es"); });
            ASSERT_EQ(texte_en_html_paragraphe(texte, mode, "es"),
                      texte_en_html_paragraphe(attendu, "es"));
            // The block needs the text again beside the coded words, since these do not keep its
            // original spacing and line breaks.
            verifier(formater_bloc_sauvegarde(texte, attendu, "en"),
                     [&] { ecrire_bloc_sauvegarde(texte, lecture, recevoir, "en"); });
            ASSERT_EQ(formater_bloc_sauvegarde(texte, mode, "en"),
                      formater_bloc_sauvegarde(texte, attendu, "en"));
        }
    }
}

TEST(LectureCodee, UneFormePlusLongueQueLeTamponArriveEnPlusieursMorceauxDansLOrdre) {
    const std::string mot(300000, 'c'); // 300,000 times C
    const std::string texte = "«" + mot + "»";
    const LectureCodee lecture(texte, "normalise");
    std::vector<std::size_t> tailles;
    std::string recu;
    // Records the size of each piece as well as its content, to show that a long form is not
    // gathered into one string before it is delivered.
    ecrire_symboles_substitues(lecture, [&](std::string_view m) {
        tailles.push_back(m.size());
        recu += m;
    });
    EXPECT_GT(tailles.size(), 4U);
    // Each guillemet takes 2 bytes in UTF-8, and 300,000 symbols need 299,999 hyphens: 2 + 2 +
    // 599,999 = 600,003 bytes.
    EXPECT_EQ(recu.size(), 2 + 2 + mot.size() * 2 - 1);
    // Sizes are in bytes: "«C-C" takes 2 + 3 = 5 and "-C»" takes 2 + 2 = 4. The two ends show that
    // the first and last pieces arrived in their places.
    EXPECT_EQ(recu.substr(0, 5), "«C-C");
    EXPECT_EQ(recu.substr(recu.size() - 4), "-C»");
}

} // namespace
