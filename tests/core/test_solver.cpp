/*
 * Checks how words are split into chemical symbols, and in what order the splits come out. A
 * Decomposition holds atomic numbers; en_symboles turns them into text so that expected values can
 * be read. Worked examples fix the order and the treatment of accents, then random words are
 * compared with toutes, a simple exhaustive search written here as a reference. The same reference
 * checks one Decomposeur reused over many words, where state left from one word could spoil the
 * next. The remaining tests cover the cap, very long words, normalisation, word lists and joining.
 */
#include "core/solver.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorvane::solver;
using Symboles = std::vector<std::string>;

// Copies each symbol into its own string, so the result can be compared with literal lists and
// does not depend on the decompositions it came from.
std::vector<Symboles> en_symboles(const std::vector<Decomposition>& ds) {
    std::vector<Symboles> out;
    for (const auto& d : ds) {
        Symboles s;
        for (auto sv : symboles(d)) {
            s.emplace_back(sv);
        }
        out.push_back(s);
    }
    return out;
}

std::string repeter(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

struct CasDecomposition {
    std::string mot;
    std::string mode;
    std::vector<Symboles> attendu;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as CasDecomposition. A failing case is then shown by its word and mode.
void PrintTo(const CasDecomposition& c, std::ostream* os) {
    *os << c.mot << " (" << c.mode << ")";
}

class Decomposer : public ::testing::TestWithParam<CasDecomposition> {};

TEST_P(Decomposer, DonneLesDecompositionsDansLOrdre) {
    const auto& c = GetParam();
    EXPECT_EQ(en_symboles(decomposer(c.mot, c.mode)), c.attendu);
    // The yes-or-no answer has to agree with the list in the same mode: true exactly when at least
    // one split is expected.
    EXPECT_EQ(est_decomposable(c.mot, c.mode), !c.attendu.empty());
}

// At each position a two-letter symbol is tried before a one-letter one, and that fixes the order
// of the rows. In "bonbon", B and O are followed by Nb first, which leaves O-N; N comes second and
// leaves B-O-N. An empty list means that no split covers the whole word.
INSTANTIATE_TEST_SUITE_P(
    ExemplesTravailles, Decomposer,
    ::testing::Values(
        CasDecomposition{"cosinus",
                         "normalise",
                         {{"Co", "Si", "N", "U", "S"},
                          {"Co", "S", "In", "U", "S"},
                          {"Co", "S", "I", "N", "U", "S"},
                          {"C", "Os", "In", "U", "S"},
                          {"C", "Os", "I", "N", "U", "S"},
                          {"C", "O", "Si", "N", "U", "S"},
                          {"C", "O", "S", "In", "U", "S"},
                          {"C", "O", "S", "I", "N", "U", "S"}}},
        CasDecomposition{
            "bonbon", "normalise", {{"B", "O", "Nb", "O", "N"}, {"B", "O", "N", "B", "O", "N"}}},
        CasDecomposition{
            "carbone", "normalise", {{"Ca", "Rb", "O", "Ne"}, {"C", "Ar", "B", "O", "Ne"}}},
        CasDecomposition{"fer", "normalise", {{"F", "Er"}}},
        CasDecomposition{"sel", "normalise", {}},
        CasDecomposition{"café", "normalise", {{"Ca", "Fe"}}},
        CasDecomposition{"café", "strict", {}},
        CasDecomposition{"CAFÉ", "normalise", {{"Ca", "Fe"}}},
        CasDecomposition{"Café", "normalise", {{"Ca", "Fe"}}},
        CasDecomposition{"cafe", "strict", {{"Ca", "Fe"}}},
        // Any mode other than "normalise" is strict.
        CasDecomposition{"café", "autre", {}},
        CasDecomposition{"niño",
                         "normalise",
                         {{"Ni", "No"},
                          {"Ni", "N", "O"},
                          {"N", "In", "O"},
                          {"N", "I", "No"},
                          {"N", "I", "N", "O"}}},
        CasDecomposition{"niño", "strict", {}},
        // A plain e followed by a combining accent is not normalised.
        CasDecomposition{"cafe\u0301", "normalise", {}},
        // Letters outside the table stay as they are.
        CasDecomposition{"cì", "normalise", {}}, CasDecomposition{"", "normalise", {}},
        CasDecomposition{"co-co", "normalise", {}}, CasDecomposition{"c'o", "normalise", {}},
        CasDecomposition{"co co", "normalise", {}}, CasDecomposition{"co2", "normalise", {}},
        // Full case mapping: the Kelvin sign lower-cases to k.
        CasDecomposition{"\u212A", "strict", {{"K"}}}));

TEST(Decomposer, DouzeFoisCoGardeLesCinqCentsPremieres) {
    const auto ds = en_symboles(decomposer(repeter("co", 12)));
    // Each "co" is either Co or C-O and no symbol spans "oc", so the word has 2^12 = 4096 splits
    // and the cap is reached.
    ASSERT_EQ(ds.size(), LIMITE_SOLUTIONS);
    EXPECT_EQ(ds.front(), Symboles(12, "Co"));
    // Reading Co as 0 and C-O as 1, the splits come out in binary order. Index 499 is 000111110011
    // on twelve digits: three Co, five C-O, two Co, two C-O.
    const Symboles cinq_centieme{"Co", "Co", "Co", "C",  "O",  "C", "O", "C", "O", "C",
                                 "O",  "C",  "O",  "Co", "Co", "C", "O", "C", "O"};
    EXPECT_EQ(ds[499], cinq_centieme);
}

TEST(Decomposer, GardeExactementCinqCentsSansCouper) {
    // nino has 5 decompositions, coco 4, and no symbol spans "o|n" or "o|c": 5^3 * 4 = 500.
    EXPECT_EQ(decomposer("ninoninoninococo").size(), 500U);
    // Below the cap, 5^3 = 125 splits are all returned. The next word has 5^3 * 8 = 1000 and is
    // cut to 500.
    EXPECT_EQ(decomposer("ninoninonino").size(), 125U);
    EXPECT_EQ(decomposer("ninoninoninocococo").size(), 500U);
}

// Every decomposition in order, by plain recursion without memo or cap.
void toutes(const std::string& mot, std::size_t p, Symboles& courant, std::vector<Symboles>& out) {
    // Built once, on the first call. The braces matter in Decomposition{n}: they make a list
    // holding the single number n, whose one symbol is then read.
    static const std::vector<std::string> SYMBOLES = [] {
        std::vector<std::string> s;
        for (int n = 1; n <= 118; ++n) {
            s.emplace_back(symboles(Decomposition{static_cast<std::uint8_t>(n)})[0]);
        }
        return s;
    }();
    // The whole word is covered, so the current path is one complete split. An empty word would
    // also get here and record an empty split, whereas the solver returns none, so callers must
    // not pass one.
    if (p == mot.size()) {
        out.push_back(courant);
        return;
    }
    // Trying length 2 before length 1 gives the order that the solver has to reproduce.
    for (std::size_t longueur : {2U, 1U}) {
        for (const auto& s : SYMBOLES) {
            if (s.size() != longueur || p + longueur > mot.size()) {
                continue;
            }
            std::string bas = s;
            // Adding 32 lowers an ASCII capital: 'C' is 67 and 'c' is 99. A second letter is lower
            // case already.
            bas[0] = static_cast<char>(bas[0] + 32);
            if (mot.compare(p, longueur, bas) == 0) {
                // The symbol is taken off again after the recursive call, so the next candidate
                // starts from the same path.
                courant.push_back(s);
                toutes(mot, p + longueur, courant, out);
                courant.pop_back();
            }
        }
    }
}

TEST(Decomposer, EgaleUneRechercheExhaustiveSurDesMotsAuHasard) {
    // Letters that form many one- and two-letter symbols, so words explode.
    const std::string alphabet = "cosinbhfkpuyarle";
    // The seed is fixed so that a failing word comes up again on the next run.
    std::mt19937 gen(12345);
    std::uniform_int_distribution<std::size_t> lettre(0, alphabet.size() - 1), taille(1, 16);
    for (int essai = 0; essai < 400; ++essai) {
        std::string mot;
        // The length is drawn once, when the loop starts. It is at least 1, so toutes is not given
        // an empty word here.
        for (std::size_t i = taille(gen); i > 0; --i) {
            mot += alphabet[lettre(gen)];
        }
        std::vector<Symboles> attendu;
        Symboles courant;
        toutes(mot, 0, courant, attendu);
        // The reference has no cap, so it is cut to the first LIMITE_SOLUTIONS splits, which is
        // what the solver must keep.
        if (attendu.size() > LIMITE_SOLUTIONS) {
            attendu.resize(LIMITE_SOLUTIONS);
        }
        ASSERT_EQ(en_symboles(decomposer(mot, "strict")), attendu) << mot;
        ASSERT_EQ(est_decomposable(mot, "strict"), !attendu.empty()) << mot;
    }
}

// The letters of the normalised word as the exhaustive search reads them, or nullopt when a
// character is not a-z.
std::optional<std::string> lettres_simples(const std::string& mot, const std::string& mode) {
    // The check is made after normalising, so "é" passes in normalise mode and not in strict mode.
    // Bytes of a multi-byte UTF-8 character fall outside a-z whether char is signed or not. An
    // empty word gives an empty string, not nullopt.
    const std::string n = normaliser(mot, mode);
    for (char c : n) {
        if (c < 'a' || c > 'z') {
            return std::nullopt;
        }
    }
    return n;
}

TEST(Decomposer, UnMemeDecomposeurSurUneSuiteDeMotsMelesEgaleLaRechercheExhaustive) {
    // Upper and lower case, accents in and out of the table, characters that only the full
    // Unicode path lowers (Kelvin sign, dotted capital I, Œ), punctuation; long words before
    // short ones so that a buffer left from one word would show in the next.
    const std::vector<std::string> morceaux = {
        "c", "o", "s", "i", "n", "b",      "h",      "f", "C", "O", "N", "é", "É", "à", "ç",
        "Ñ", "ì", "ß", "ÿ", "×", "\u212A", "\u0130", "œ", "Œ", "-", "'", " ", "1", "u", "p"};
    std::mt19937 gen(2024);
    std::uniform_int_distribution<std::size_t> morceau(0, morceaux.size() - 1), taille(0, 14);
    // One piece in six is drawn from the full list. The others come from its first 13 entries, "c"
    // to "É", so the order of that list matters.
    std::uniform_int_distribution<int> rare(0, 5);
    // Declared outside the loop on purpose: all words and both modes go through the same object.
    Decomposeur decomposeur;
    for (int essai = 0; essai < 3000; ++essai) {
        std::string mot;
        // Every seventh word has 40 pieces, starting with the first; the others have 0 to 14.
        for (std::size_t i = essai % 7 == 0 ? 40 : taille(gen); i > 0; --i) {
            // Mostly symbol letters, so that many words get far before they fail.
            mot += rare(gen) == 0 ? morceaux[morceau(gen)] : morceaux[morceau(gen) % 13];
        }
        for (const std::string mode : {"normalise", "strict"}) {
            std::vector<Symboles> attendu;
            // When the word is empty or holds a character outside a-z, the expected list stays
            // empty. The empty case has to be kept away from toutes, which would record one empty
            // split.
            if (const auto lettres = lettres_simples(mot, mode); lettres && !lettres->empty()) {
                Symboles courant;
                toutes(*lettres, 0, courant, attendu);
                if (attendu.size() > LIMITE_SOLUTIONS) {
                    attendu.resize(LIMITE_SOLUTIONS);
                }
            }
            const auto ds = decomposeur.decomposer(mot, mode);
            // The result is copied and compared before the object is called again.
            ASSERT_EQ(en_symboles({ds.begin(), ds.end()}), attendu) << mot << " " << mode;
            ASSERT_EQ(decomposeur.est_decomposable(mot, mode), !attendu.empty()) << mot;
            // A null pointer means that no split exists; otherwise it points to the split that
            // comes first in the full list.
            const Decomposition* premiere = decomposeur.premiere(mot, mode);
            ASSERT_EQ(premiere != nullptr, !attendu.empty()) << mot;
            if (premiere != nullptr) {
                ASSERT_EQ(en_symboles({*premiere}).front(), attendu.front()) << mot;
            }
        }
    }
}

TEST(Decomposer, AnalyseEnEntierUnMotDeMilliersDeLettres) {
    const std::string long_mot = repeter("co", 20000);
    const auto ds = decomposer(long_mot);
    ASSERT_EQ(ds.size(), LIMITE_SOLUTIONS);
    // Parentheses give a count and a value: 20000 times the number 27, which is cobalt.
    EXPECT_EQ(ds.front(), Decomposition(20000, 27));
    EXPECT_TRUE(est_decomposable(long_mot));
    // A word that only fails at its very end.
    EXPECT_TRUE(decomposer(long_mot + "q").empty());
    // No symbol matches the final "q", so each path fails there. Plain recursion such as toutes
    // would try 2^20000 paths before giving up, so this also checks that the search does not go
    // over the same positions again and again.
    EXPECT_FALSE(est_decomposable(long_mot + "q"));
}

struct CasNormalisation {
    std::string mot;
    std::string mode;
    std::string attendu;
};

TEST(Normaliser, MinusculesPuisTable) {
    // Lower case comes first, then the accent table: "É" becomes "é" in both modes, and "e" in
    // normalise mode alone. Accented letters outside the table, such as "ì", are kept. Lowering
    // can also depend on context or add a character: the last sigma of a word becomes "ς", and "İ"
    // becomes "i" plus a combining dot.
    const std::vector<CasNormalisation> cas{
        {"ÉTÉ", "normalise", "ete"},
        {"ÉTÉ", "strict", "été"},
        {"áàâäéèêëíîïóôöúüûùñç", "normalise", "aaaaeeeeiiiooouuuunc"},
        {"ÁÀÂÄÉÈÊËÍÎÏÓÔÖÚÜÛÙÑÇ", "normalise", "aaaaeeeeiiiooouuuunc"},
        {"ìòãõåæœÿß", "normalise", "ìòãõåæœÿß"},
        {"l'île-à-Noël 2", "normalise", "l'ile-a-noel 2"},
        {"İ", "normalise", "i\u0307"},
        {"ΟΔΟΣ", "strict", "οδος"},
        {"", "normalise", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(normaliser(c.mot, c.mode), c.attendu) << c.mot << " " << c.mode;
    }
}

TEST(AnalyserMots, GardeLesMotsDecomposablesDansLeurOrdre) {
    EXPECT_TRUE(analyser_mots({}).empty());
    EXPECT_TRUE(analyser_mots({"sel", "xyz", ""}).empty());

    // "sel" has no split and is dropped. "fer" is given twice and kept twice, because duplicates
    // are not merged at this stage.
    const auto r = analyser_mots({"fer", "sel", "Café", "bonbon", "fer"});
    ASSERT_EQ(r.size(), 4U);
    EXPECT_EQ(r[0].mot, "fer");
    EXPECT_EQ(r[1].mot, "Café"); // kept exactly as passed
    EXPECT_EQ(r[2].mot, "bonbon");
    EXPECT_EQ(r[3].mot, "fer");
    EXPECT_EQ(r[1].decompositions, decomposer("Café"));
    EXPECT_EQ(r[2].decompositions.size(), 2U);
    // In strict mode the "é" is not turned into "e", so the word has no split and leaves the list.
    EXPECT_TRUE(analyser_mots({"Café"}, "strict").empty());
}

TEST(Joindre, EcritLesSymbolesAvecLeSeparateur) {
    const auto ds = decomposer("carbone");
    // The separator is a hyphen unless another is given. It goes between symbols, so an empty
    // decomposition gives an empty text.
    EXPECT_EQ(joindre(ds[0]), "Ca-Rb-O-Ne");
    EXPECT_EQ(joindre(ds[1], " "), "C Ar B O Ne");
    EXPECT_EQ(joindre({}), "");
}

} // namespace
