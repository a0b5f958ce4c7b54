#include "core/liste_mots.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zorvane;
using namespace zorvane::liste_mots;

/// Results with `n` decompositions per word (the decompositions themselves do not matter).
solver::Resultats resultats(const std::vector<std::pair<std::string, int>>& mots) {
    solver::Resultats r;
    for (const auto& [mot, n] : mots)
        r.push_back({mot, std::vector<solver::Decomposition>(static_cast<std::size_t>(n),
                                                             solver::Decomposition{26})});
    return r;
}

TEST(LettreGroupe, PremiereLettreNormaliseeEnMajuscule) {
    const std::vector<std::pair<std::string, std::string>> cas{
        {"", "#"},         {"été", "E"}, {"Été", "E"},
        {"eau", "E"},      {"ça", "C"},  {"Ñandú", "N"}, // in the normalisation table
        {"ýpsilon", "Ý"},                                // not in it: its own group
        {"œuf", "Œ"},      {"ßa", "SS"},                 // full upper case of one character
        {"İstanbul", "I"}, // lower-cased first: "i" and a combining dot
        {"ǆungla", "Ǆ"},   {"3d", "#"},  {"'tis", "#"},
        {"-ci", "#"},      {" a", "#"},  {"😀", "#"},
    };
    for (const auto& [mot, lettre] : cas)
        EXPECT_EQ(_lettre_groupe(mot), lettre) << mot;
}

TEST(Filtre, RogneMinusculeEtCherchePartout) {
    EXPECT_EQ(preparer_filtre("  FE\t"), "fe");
    EXPECT_EQ(preparer_filtre("\u00A0\u3000"), "");
    EXPECT_EQ(preparer_filtre("ÉTÉ"), "été");
    struct Cas {
        std::string mot, filtre;
        bool attendu;
    };
    const std::vector<Cas> cas{
        {"fer", "fe", true}, {"FER", "fe", true},  {"enfer", "fe", true}, {"ete", "é", false},
        {"été", "e", false}, {"Été", "été", true}, {"fer", "", true},     {"fer", "fez", false},
        {"a", "ab", false},  {"œuf", "œ", true},   {"ÉCHO", "éch", true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(correspond(c.mot, c.filtre), c.attendu) << c.mot << " / " << c.filtre;
}

TEST(Vue, GroupeeParLettreDansLOrdreDesPointsDeCode) {
    const auto r = resultats({{"fer", 1},
                              {"été", 2},
                              {"3d", 1},
                              {"œuf", 4},
                              {"Été", 1},
                              {"bac", 3},
                              {"eau", 1},
                              {"ça", 2},
                              {"a", 1},
                              {"'tis", 1}});
    for (const std::string filtre : {"", "   ", "\t\u00A0"}) {
        const Vue vue = construire_vue(r, filtre);
        EXPECT_TRUE(vue.groupee);
        const std::vector<Groupe> groupes{{"#", 0, 2}, {"A", 2, 3}, {"B", 3, 4}, {"C", 4, 5},
                                          {"E", 5, 8}, {"F", 8, 9}, {"Œ", 9, 10}};
        EXPECT_EQ(vue.groupes, groupes);
        // Each group keeps the results' order; the running index goes on across groups.
        const std::vector<std::string> mots{"3d",  "'tis", "a",   "bac", "ça",
                                            "été", "Été",  "eau", "fer", "œuf"};
        EXPECT_EQ(vue.mots, mots);
        const std::vector<std::uint32_t> nb{1, 1, 1, 3, 2, 2, 1, 1, 1, 4};
        EXPECT_EQ(vue.nb_decompositions, nb);
    }
}

TEST(Vue, FiltreeAPlatDansLOrdreDesResultats) {
    const auto r = resultats({{"zinc", 1}, {"fer", 2}, {"enfer", 1}, {"ete", 1}, {"FEU", 3}});
    const Vue vue = construire_vue(r, " FE ");
    EXPECT_FALSE(vue.groupee);
    EXPECT_TRUE(vue.groupes.empty());
    EXPECT_EQ(vue.mots, (std::vector<std::string>{"fer", "enfer", "FEU"}));
    EXPECT_EQ(vue.nb_decompositions, (std::vector<std::uint32_t>{2, 1, 3}));

    EXPECT_TRUE(construire_vue(r, "é").mots.empty());
    EXPECT_TRUE(construire_vue(r, "é").groupes.empty());
    EXPECT_TRUE(construire_vue({}, "").mots.empty());
    EXPECT_TRUE(construire_vue({}, "").groupes.empty());
}

TEST(Vue, LIndexSuitLesResultatsQuiChangent) {
    // The index must never serve a stale lower case or letter: each view equals one built
    // from nothing.
    IndexMots index;
    auto r = resultats({{"fer", 1}, {"cuivre", 2}, {"bac", 2}, {"été", 1}});
    const auto verifier = [&](std::string_view filtre) {
        const Vue attendue = construire_vue(r, filtre);
        const Vue vue = index.construire_vue(r, filtre);
        EXPECT_EQ(vue.groupee, attendue.groupee);
        EXPECT_EQ(vue.groupes, attendue.groupes);
        EXPECT_EQ(vue.mots, attendue.mots);
        EXPECT_EQ(vue.nb_decompositions, attendue.nb_decompositions);
    };
    verifier("");
    verifier("e");
    r.push_back({"Ça", {{20}}}); // a word added by the word test: last of its group
    verifier("");
    EXPECT_EQ(index.construire_vue(r, "").mots,
              (std::vector<std::string>{"bac", "cuivre", "Ça", "été", "fer"}));
    EXPECT_EQ(index.construire_vue(r, "").groupes[1], (Groupe{"C", 1, 3}));
    verifier("ç");
    r = resultats({{"zoo", 1}, {"yak", 1}, {"xi", 1}}); // same size, other words
    verifier("");
    verifier("o");
    r.erase(r.begin()); // a word removed in the middle
    verifier("");
    r.clear();
    verifier("");
    r = resultats({{"été", 5}, {"fer", 1}});
    verifier("");
    r[0].decompositions.resize(2); // same words, other counts
    verifier("");
}

TEST(PrefixeCommun, CompteDesCaracteres) {
    EXPECT_EQ(prefixe_commun("ferme", "fer"), 3u);
    EXPECT_EQ(prefixe_commun("ferme", "fez"), 2u);
    EXPECT_EQ(prefixe_commun("été", "étage"), 2u);
    EXPECT_EQ(prefixe_commun("é", "è"), 0u); // same first byte, other character
    EXPECT_EQ(prefixe_commun("", "a"), 0u);
}

TEST(MotProche, ExactSinonLeVoisinAuPlusLongPrefixe) {
    struct Cas {
        std::vector<std::string> mots;
        std::string texte;
        std::size_t attendu;
    };
    const std::vector<Cas> cas{
        {{"fer", "fez"}, "ferme", 0},
        {{"bac", "bal"}, "bad", 1},         // equal prefixes: the following word
        {{"fer", "bac", "zinc"}, "Fer", 1}, // capitals sort first: the first word
        {{"fer", "bac", "zinc"}, "zz", 2},  // after every word: the last
        {{"fer", "bac", "zinc"}, "aaa", 1}, // before every word: the first
        {{"fer", "bac", "zinc"}, "bac", 1}, // exact
        {{"fer", "bac", "fer"}, "fer", 0},  // equal words keep their order
        {{"zinc", "fer", "bac", "fez"}, "fez", 3},
        {{"aä", "aĀ"}, "aè", 1}, // one character each: the following word
        {{"été", "étage", "eau"}, "étéx", 0},
        {{"ça"}, "", 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(mot_proche(c.mots, c.texte), std::optional<std::size_t>(c.attendu)) << c.texte;
        EXPECT_EQ(mot_proche(c.mots, ordre_alphabetique(c.mots), c.texte),
                  std::optional<std::size_t>(c.attendu))
            << c.texte;
    }
    EXPECT_EQ(mot_proche(std::vector<std::string>{}, "fer"), std::nullopt);
}

TEST(OrdreAlphabetique, ParPointDeCodeEtStable) {
    const std::vector<std::string> mots{"été", "fer", "Fer", "eau", "fer", "😀", "ﬀ"};
    // UTF-16 would put 😀 (U+1F600, a surrogate pair) before ﬀ (U+FB00).
    EXPECT_EQ(ordre_alphabetique(mots), (std::vector<std::size_t>{2, 3, 1, 4, 0, 6, 5}));
}

} // namespace
