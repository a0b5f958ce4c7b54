/*
 * Checks how often each element is used in the solver's results and the value suggested from that
 * use. The same results can be read as a map holding the used symbols, as a table of 118 rows in
 * atomic order, as a table with counts by language, or as short summaries. Several tests build two
 * of these views from one input and require them to agree. Common to all is the counting rule: a
 * word counts once for an element, while occurrences add up over every decomposition and every
 * repeated entry.
 */
#include "core/elements.h"
#include "core/solver.h"
#include "core/statistiques.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace zorvane::statistiques;
using zorvane::solver::Decomposition;
using zorvane::solver::ResultatMot;
using zorvane::solver::Resultats;

// Turns symbols into atomic numbers, which is what the solver stores. The lookup result is
// dereferenced at once, so each symbol must exist in the element table.
Decomposition dec(std::initializer_list<const char*> symboles) {
    Decomposition d;
    for (const char* s : symboles) {
        d.push_back(std::uint8_t(zorvane::elements::INDEX_PAR_SYMBOLE.trouver(s)->numero));
    }
    return d;
}

Decomposition repetee(const char* symbole, int fois) {
    Decomposition d;
    for (int i = 0; i < fois; ++i) {
        d.push_back(dec({symbole})[0]);
    }
    return d;
}

// Row i holds the element numbered i + 1, hence the minus 1. The result refers into the table that
// was passed, so that table has to outlive it.
const LigneStatistiques& ligne(const std::vector<LigneStatistiques>& t, const char* symbole) {
    return t[std::size_t(zorvane::elements::INDEX_PAR_SYMBOLE.trouver(symbole)->numero - 1)];
}
const LigneMultilingue& ligne(const std::vector<LigneMultilingue>& t, const char* symbole) {
    return t[std::size_t(zorvane::elements::INDEX_PAR_SYMBOLE.trouver(symbole)->numero - 1)];
}

struct CasValeur {
    std::int64_t occurrences, maximum;
    int attendu;
};

TEST(ValeurSuggeree, EchelleInverseeEnDoublePrecision) {
    // The expected values fit 1 + t rounded, with t = 9 * (1 - occurrences / maximum) and halves
    // rounded to the even number. For 50 out of 100, t = 4.5 rounds to 4 and gives 5; for 7 out of
    // 18, t = 5.5 rounds to 6 and gives 7. Heavy use thus leads to a low value, between 1 and 10.
    const CasValeur cas[] = {
        {18, 18, 1},   // the most used element
        {50, 100, 5},  // t = 4.5, half to even: 4
        {7, 18, 7},    // t = 5.5 -> 6
        {1, 18, 9},    // t = 8.5 -> 8
        {1, 19, 10},   // t ~ 8.53
        {5, 6, 2},     // t = 1.4999999999999996 in double precision, not 1.5
        {0, 100, 10},  // unused
        {-3, 100, 10}, // negative counts as unused
        {0, 0, 10},    // unused wins over an empty maximum
        {5, 0, 1},     // no maximum
        {5, -1, 1},    //
        {200, 100, 1}, // above the maximum: clamped
        {1, 1'000'000'000'000, 10},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(valeur_suggeree(c.occurrences, c.maximum), c.attendu)
            << c.occurrences << " / " << c.maximum;
    }
}

TEST(TableauStatistiques, ResultatsVidesDonnent118LignesAZero) {
    const auto t = construire_tableau_statistiques({});
    ASSERT_EQ(t.size(), 118u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto& e = zorvane::elements::ELEMENTS()[i];
        // Unused elements keep their row, with their symbol and family, zero counts and the value
        // 10.
        EXPECT_EQ(t[i], (LigneStatistiques{int(i) + 1, std::string(e.symbole),
                                           std::string(e.famille), 0, 0, 10}));
    }
    EXPECT_EQ(ligne(t, "Fe").famille, "transition");
    // The map takes the opposite approach to the table: an element that is not used has no entry
    // at all.
    EXPECT_TRUE(compter_utilisation_elements({}).empty());
}

TEST(TableauStatistiques, FerSeul) {
    const auto t = construire_tableau_statistiques({{"fer", {dec({"F", "Er"})}}});
    for (const auto& l : t) {
        if (l.symbole == "F" || l.symbole == "Er") {
            EXPECT_EQ(l.nb_mots, 1);
            EXPECT_EQ(l.nb_occurrences, 1);
            // One occurrence is also the maximum here, so both elements of the word get the lowest
            // value.
            EXPECT_EQ(l.valeur_suggeree, 1);
        } else {
            EXPECT_EQ(l.nb_mots, 0) << l.symbole;
            EXPECT_EQ(l.valeur_suggeree, 10) << l.symbole;
        }
    }
}

TEST(TableauStatistiques, DoublonsEtDecompositionsMultiples) {
    // F appears once in two of the splits of "fefeu" and once in each copy of "fer": 4 occurrences
    // but 2 words. Fe appears 2 + 1 + 1 = 4 times in a single word.
    const Resultats r{
        // three decompositions holding Fe, one of them twice
        {"fefeu", {dec({"Fe", "Fe", "U"}), dec({"Fe", "F", "Eu"}), dec({"F", "Eu", "Fe"})}},
        {"fer", {dec({"F", "Er"})}},
        {"og", {dec({"Og"})}},
        // the same word again, not next to its first copy
        {"fer", {dec({"F", "Er"})}},
    };
    const auto t = construire_tableau_statistiques(r);
    struct Attendu {
        const char* symbole;
        std::int64_t mots, occurrences;
        int valeur;
    };
    // maximum: F with 4 occurrences
    const Attendu attendus[] = {
        {"Fe", 1, 4, 1}, {"F", 2, 4, 1},  {"Er", 1, 2, 5}, {"Eu", 1, 2, 5},
        {"U", 1, 1, 8},  {"Og", 1, 1, 8}, {"H", 0, 0, 10},
    };
    for (const auto& a : attendus) {
        const auto& l = ligne(t, a.symbole);
        EXPECT_EQ(l.nb_mots, a.mots) << a.symbole;
        EXPECT_EQ(l.nb_occurrences, a.occurrences) << a.symbole;
        EXPECT_EQ(l.valeur_suggeree, a.valeur) << a.symbole;
    }

    const auto carte = compter_utilisation_elements(r);
    EXPECT_EQ(carte.size(), 6u); // only the symbols used
    // The words are distinct and sorted, while the number beside them still counts both copies of
    // "fer".
    EXPECT_EQ(carte.at("F"), (Utilisation{{"fefeu", "fer"}, 4}));
    EXPECT_EQ(carte.at("Er"), (Utilisation{{"fer"}, 2}));
    EXPECT_EQ(carte.at("Og"), (Utilisation{{"og"}, 1}));
    EXPECT_FALSE(carte.contains("H"));
}

TEST(CarteUtilisation, MotsEnOrdreDesPointsDeCode) {
    const Resultats r{
        {"zèbre", {dec({"B"})}}, {"Étoile", {dec({"B"})}}, {"abc", {dec({"B"})}},
        {"Zinc", {dec({"B"})}},  {"abc", {dec({"B"})}},
    };
    // UTF-8 bytes sort in the same order as code points, so capitals come before small letters and
    // "É" comes after "z". No language rules apply. "abc" was given twice and is listed once.
    EXPECT_EQ(compter_utilisation_elements(r).at("B").mots,
              (std::vector<std::string>{"Zinc", "abc", "zèbre", "Étoile"}));
}

TEST(CarteUtilisation, AccordeAvecLeTableauSurUneVraieAnalyse) {
    // Heavy elements (atomic number 64 and up) included.
    const auto r =
        zorvane::solver::analyser_mots({"carbone", "cosinus", "bonbon", "tsar", "og", "hobbit",
                                        "pourquoi", "bonbon", "nitrogen", "hfs", "lulu", "ybtmlr"});
    const auto carte = compter_utilisation_elements(r);
    const auto t = construire_tableau_statistiques(r);
    std::int64_t total = 0;
    for (const auto& l : t) {
        auto it = carte.find(l.symbole);
        // A symbol missing from the map must have a row of zeros in the table; otherwise both
        // counts have to match.
        if (it == carte.end()) {
            EXPECT_EQ(l.nb_mots, 0) << l.symbole;
            EXPECT_EQ(l.nb_occurrences, 0) << l.symbole;
        } else {
            EXPECT_EQ(l.nb_mots, std::int64_t(it->second.mots.size())) << l.symbole;
            EXPECT_EQ(l.nb_occurrences, it->second.occurrences) << l.symbole;
        }
        total += l.nb_occurrences;
    }
    // Each symbol of each decomposition is one occurrence, so the table must add up to the total
    // length of all decompositions. The second "bonbon" counts again on both sides.
    std::int64_t attendu = 0;
    for (const auto& e : r) {
        for (const auto& d : e.decompositions) {
            attendu += std::int64_t(d.size());
        }
    }
    EXPECT_EQ(total, attendu);
    EXPECT_EQ(ligne(t, "Og").nb_mots, 1);
    EXPECT_EQ(ligne(t, "Yb").nb_mots, 1);
}

TEST(TableauMultilingue, ElementSeulementEspagnol) {
    // W is used 7 + 1 = 8 times in two Spanish words. F is used 9 + 9 + 1 = 19 times over the
    // three languages, which makes it the maximum.
    const ResultatsParLangue r{
        {"fr", {{"ff", {repetee("F", 9)}}}},
        {"en", {{"ff", {repetee("F", 9)}}}},
        {"es", {{"w", {repetee("W", 7)}}, {"w2", {dec({"W", "F"})}}}},
    };
    const auto t = construire_tableau_multilingue(r);
    ASSERT_EQ(t.size(), 118u);
    const auto& w = ligne(t, "W");
    using Paire = std::pair<std::string, CompteLangue>;
    // Every language of the input has its pair, in input order, even when the element is not used
    // in it.
    EXPECT_EQ(w.par_langue, (std::vector<Paire>{{"fr", {0, 0}}, {"en", {0, 0}}, {"es", {2, 8}}}));
    EXPECT_EQ(w.nb_occurrences_total, 8);
    EXPECT_EQ(w.valeur_suggeree, 6); // 8 against F's combined 19: t = 5.21
    const auto& f = ligne(t, "F");
    EXPECT_EQ(f.par_langue, (std::vector<Paire>{{"fr", {1, 9}}, {"en", {1, 9}}, {"es", {1, 1}}}));
    EXPECT_EQ(f.nb_occurrences_total, 19);
    EXPECT_EQ(f.valeur_suggeree, 1);
    EXPECT_EQ(ligne(t, "H").par_langue, (std::vector<Paire>{{"fr", {}}, {"en", {}}, {"es", {}}}));
    EXPECT_EQ(ligne(t, "H").valeur_suggeree, 10);
    // Looking up a language gives a pointer, null for a code that was not in the input, so it is
    // checked before being read.
    ASSERT_NE(w.compte("es"), nullptr);
    EXPECT_EQ(w.compte("es")->nb_occurrences, 8);
    EXPECT_EQ(w.compte("de"), nullptr);
    EXPECT_EQ(t[0].numero, 1);
    EXPECT_EQ(t[117].symbole, "Og");
}

TEST(TableauMultilingue, OrdreDesLanguesEtCodeRepete) {
    // The code "es" is given twice. The later entry replaces the earlier one but keeps its place
    // at the front: W counts 1 in Spanish, and F totals 1 because the Spanish "fer" is gone.
    const ResultatsParLangue r{
        {"es", {{"fer", {dec({"F", "Er"})}}}},
        {"fr", {{"fer", {dec({"F", "Er"})}}}},
        {"es", {{"w", {dec({"W"})}}}},
    };
    const auto t = construire_tableau_multilingue(r);
    using Paire = std::pair<std::string, CompteLangue>;
    EXPECT_EQ(ligne(t, "W").par_langue, (std::vector<Paire>{{"es", {1, 1}}, {"fr", {0, 0}}}));
    EXPECT_EQ(ligne(t, "F").nb_occurrences_total, 1);

    // Without any language the table still has its 118 rows, each with nothing to list by
    // language.
    const auto vide = construire_tableau_multilingue({});
    ASSERT_EQ(vide.size(), 118u);
    EXPECT_TRUE(vide[25].par_langue.empty());
    EXPECT_EQ(vide[25].valeur_suggeree, 10);
}

} // namespace

namespace {

TEST(ResumerUtilisation, DonneLesComptesEtLesPremiersMotsDeCompterUtilisationElements) {
    using zorvane::solver::Resultats;
    // Duplicates (a word listed twice, a symbol twice in one decomposition), words out of
    // order, accented and upper-case words, several decompositions per word.
    const Resultats resultats = {
        {"fer", {{9, 68}}},
        {"carbone", {{20, 37, 8, 10}, {6, 18, 5, 8, 10}}},
        {"cobalt", {{27, 5, 13}}},
        {"Co", {{27}}},
        {"co", {{27}, {6, 8}}},
        {"fer", {{9, 68}}},
        {"écho", {{6, 67}}},
        {"bob", {{5, 8, 5}}},
        {"ccc", {{6, 6, 6}}},
        {"aco", {{89, 8}}},
        {"bco", {{5, 27}, {5, 6, 8}}},
    };
    // The map gives the full sorted word lists and serves as the reference for the shorter
    // summaries.
    const auto carte = zorvane::statistiques::compter_utilisation_elements(resultats);
    // Cobalt, number 27, is used in "Co", "bco", "co" and "cobalt": asking for 2 examples must
    // give "Co" and "bco", with the word count still at 4. The value 0 asks for no example, and 8
    // is more than the words of any element here.
    for (std::size_t exemples : {0U, 1U, 2U, 3U, 8U}) {
        const auto resumes = zorvane::statistiques::resumer_utilisation(resultats, exemples);
        for (const auto& e : zorvane::elements::ELEMENTS()) {
            // Summaries are indexed by the atomic number itself, unlike the table rows, which are
            // at the number minus 1.
            const auto& r = resumes[static_cast<std::size_t>(e.numero)];
            const auto trouvee = carte.find(e.symbole);
            if (trouvee == carte.end()) {
                EXPECT_EQ(r, zorvane::statistiques::ResumeUtilisation{}) << e.symbole;
                continue;
            }
            const auto& mots = trouvee->second.mots;
            EXPECT_EQ(r.nb_mots, static_cast<std::int64_t>(mots.size())) << e.symbole;
            EXPECT_EQ(r.occurrences, trouvee->second.occurrences) << e.symbole;
            // The smaller of the two counts keeps the end of the range inside the list when fewer
            // words exist than were asked for.
            EXPECT_EQ(r.exemples, std::vector<std::string>(
                                      mots.begin(), mots.begin() + std::min(exemples, mots.size())))
                << e.symbole << " " << exemples;
        }
    }
}

} // namespace
