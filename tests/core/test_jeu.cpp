#include "core/elements.h"
#include "core/jeu.h"
#include "core/statistiques.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorvane::jeu;
using zorvane::solver::Decomposition;
using zorvane::solver::Resultats;
using Symboles = std::vector<std::string>;

// ---------------------------------------------------------------- reading a typed hand

struct CasSaisie {
    std::string nom;
    std::string texte;
    std::vector<int> numeros;
    Symboles rejets;
};

void PrintTo(const CasSaisie& c, std::ostream* os) {
    *os << c.nom;
}

class LectureSaisie : public ::testing::TestWithParam<CasSaisie> {};

TEST_P(LectureSaisie, SepareLesNumerosAcceptesDesMorceauxRejetes) {
    const auto& c = GetParam();
    const SaisieTuiles saisie = analyser_saisie_tuiles(c.texte);
    EXPECT_EQ(saisie.numeros, c.numeros);
    EXPECT_EQ(saisie.rejets, c.rejets);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LectureSaisie,
    ::testing::Values(
        CasSaisie{"vide", "", {}, {}}, CasSaisie{"blancs", " \t\r\n \u00A0\u3000 ", {}, {}},
        CasSaisie{"separateurs_seuls", ",;--, ;", {}, {}},
        CasSaisie{"separateurs_melanges", "26, 8;8-  92", {26, 8, 8, 92}, {}},
        CasSaisie{
            "rejets_dans_l_ordre", "Fe 0 119 12a 007 1.5", {7}, {"Fe", "0", "119", "12a", "1.5"}},
        CasSaisie{"doublons_gardes", "26 26 8", {26, 26, 8}, {}},
        CasSaisie{"bornes", "1 118", {1, 118}, {}},
        // Full-width and Arabic-Indic digits read by their values.
        CasSaisie{"chiffres_pleine_chasse", "\uFF12\uFF16 \uFF10\uFF18", {26, 8}, {}},
        CasSaisie{"chiffres_arabes_indiens", "\u0662\u0666 \u0668", {26, 8}, {}},
        CasSaisie{"virgule_arabe_ne_separe_pas", "\u0662\u060C\u0668", {}, {"\u0662\u060C\u0668"}},
        CasSaisie{"chiffres_melanges", "2\u0666", {26}, {}},
        // Unicode white space separates; an en dash, a slash or a full stop does not.
        CasSaisie{"espaces_unicode",
                  "8\u00A09\u20037\u2028"
                  "6",
                  {8, 9, 7, 6},
                  {}},
        CasSaisie{"non_separateurs", "3\u20134 1/2 5.", {}, {"3\u20134", "1/2", "5."}},
        CasSaisie{
            "signes_exposants_indices", "+5 \u00B2 \u2082 -7", {7}, {"+5", "\u00B2", "\u2082"}},
        CasSaisie{"zeros_de_tete_et_tres_grands",
                  "00000000000000000000026 99999999999999999999999",
                  {26},
                  {"99999999999999999999999"}}));

TEST(TuilesVersSymboles, GardeLOrdreEtSauteLesNumerosSansElement) {
    EXPECT_EQ(tuiles_vers_symboles({26, 8, 0, 119, 92, 26, -3}), (Symboles{"Fe", "O", "U", "Fe"}));
    EXPECT_TRUE(tuiles_vers_symboles({}).empty());
}

// ---------------------------------------------------------------- fits and playable words

struct CasAdaptation {
    std::string nom;
    Decomposition decomposition;
    MultiensembleTuiles main;
    bool attendu;
};

void PrintTo(const CasAdaptation& c, std::ostream* os) {
    *os << c.nom;
}

class DecompositionUtilisable : public ::testing::TestWithParam<CasAdaptation> {};

TEST_P(DecompositionUtilisable, CompteChaqueSymboleContreLesTuiles) {
    const auto& c = GetParam();
    EXPECT_EQ(_decomposition_utilisable(c.decomposition, c.main), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DecompositionUtilisable,
    ::testing::Values(CasAdaptation{"juste_assez", {26, 26, 8}, {{"Fe", 2}, {"O", 1}}, true},
                      CasAdaptation{"une_de_trop", {26, 26, 8}, {{"Fe", 1}, {"O", 1}}, false},
                      CasAdaptation{"symbole_absent", {26, 92}, {{"Fe", 3}}, false},
                      CasAdaptation{"casse_officielle", {27}, {{"CO", 1}, {"co", 1}}, false},
                      CasAdaptation{"compte_nul", {27}, {{"Co", 0}}, false},
                      CasAdaptation{"vide", {}, {}, true}));

/// The results a small dictionary would give, in dictionary order.
Resultats resultats_fixture() {
    return {
        {"ff", {{9, 9}}},       // F, F only
        {"co", {{27}, {6, 8}}}, // Co before C, O
        {"fer", {{9, 68}}},     // F, Er
        {"co", {{27}, {6, 8}}}, // a duplicate of the file
        {"coo", {{27, 8}, {6, 8, 8}}},
    };
}

struct CasJouables {
    std::string nom;
    Symboles main;
    std::vector<MotJouable> unique;
    std::vector<MotJouable> multiple;
};

void PrintTo(const CasJouables& c, std::ostream* os) {
    *os << c.nom;
}

class MotsPossibles : public ::testing::TestWithParam<CasJouables> {};

TEST_P(MotsPossibles, PremiereDecompositionQuiConvientDansLOrdreDesResultats) {
    const auto& c = GetParam();
    EXPECT_EQ(mots_possibles(resultats_fixture(), c.main), c.unique);
    EXPECT_EQ(mots_possibles_usage_multiple(resultats_fixture(), c.main), c.multiple);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MotsPossibles,
    ::testing::Values(CasJouables{"f_une_fois", {"F", "U"}, {}, {{"ff", {9, 9}}}},
                      CasJouables{"f_deux_fois", {"F", "F"}, {{"ff", {9, 9}}}, {{"ff", {9, 9}}}},
                      CasJouables{"c_et_o_sans_co",
                                  {"O", "C"},
                                  {{"co", {6, 8}}, {"co", {6, 8}}},
                                  {{"co", {6, 8}}, {"co", {6, 8}}, {"coo", {6, 8, 8}}}},
                      CasJouables{"co_c_et_o",
                                  {"C", "Co", "O"},
                                  {{"co", {27}}, {"co", {27}}, {"coo", {27, 8}}},
                                  {{"co", {27}}, {"co", {27}}, {"coo", {27, 8}}}},
                      // In single use the second O is what lets "coo" through as C, O, O.
                      CasJouables{"deux_o",
                                  {"O", "C", "O"},
                                  {{"co", {6, 8}}, {"co", {6, 8}}, {"coo", {6, 8, 8}}},
                                  {{"co", {6, 8}}, {"co", {6, 8}}, {"coo", {6, 8, 8}}}},
                      CasJouables{"symboles_inconnus_ignores", {"FE", "Xx", "", "f"}, {}, {}},
                      CasJouables{"main_vide", {}, {}, {}}));

TEST(MotsPossibles, ResultatsVidesOuMainSansRapport) {
    EXPECT_TRUE(mots_possibles({}, {"Fe"}).empty());
    EXPECT_TRUE(mots_possibles_usage_multiple({}, {"Fe"}).empty());
    // The scratch counts of a failed try must not leak into the next word.
    const Resultats r{{"a", {{9, 9, 9}}}, {"b", {{9}}}, {"c", {{9, 9}}}};
    EXPECT_EQ(mots_possibles(r, {"F", "F"}), (std::vector<MotJouable>{{"b", {9}}, {"c", {9, 9}}}));
}

// ---------------------------------------------------------------- word values and tables

TEST(ValeurMot, SommeLesPointsAvecRepetitions) {
    const TableValeurs table{{"Fe", 3}, {"U", 7}, {"O", 1}};
    struct Cas {
        Symboles symboles;
        int attendu;
    };
    for (const auto& [symboles, attendu] : std::vector<Cas>{
             {{"Fe", "U"}, 10}, {{}, 0}, {{"Fe", "Zz"}, 3}, {{"fe"}, 0}, {{"Fe", "Fe", "O"}, 7}}) {
        EXPECT_EQ(valeur_mot(symboles, table), attendu) << ::testing::PrintToString(symboles);
    }
    EXPECT_EQ(valeur_mot(Decomposition{26, 92}, table), 10);
    EXPECT_EQ(valeur_mot(Decomposition{}, table), 0);
    EXPECT_EQ(valeur_mot(Decomposition{26, 1}, table), 3);
    EXPECT_EQ(valeur_mot(Symboles{"Fe"}, TableValeurs{}), 0);
}

TEST(TablesDuJeu, ResultatsVidesDonnentPoids1EtValeur10PartoutPourLes118) {
    const TableValeurs valeurs = construire_table_valeurs({});
    const PoidsTirage poids = construire_poids_tirage({});
    ASSERT_EQ(valeurs.size(), 118u);
    ASSERT_EQ(poids.size(), 118u);
    for (const auto& element : zorvane::elements::ELEMENTS()) {
        const std::string symbole(element.symbole);
        EXPECT_EQ(valeurs.at(symbole), 10) << symbole;
        EXPECT_EQ(poids.at(symbole), 1) << symbole;
    }
}

TEST(TablesDuJeu, PoidsSontLesOccurrencesEtValeursLEchelleDUtilisation) {
    // Fe 3 occurrences (twice in one decomposition, in two words), F 2, Er 1, O 1.
    const Resultats r{{"fefe", {{26, 26}}}, {"fer", {{9, 68}, {26, 8}}}, {"f", {{9}}}};
    const PoidsTirage poids = construire_poids_tirage(r);
    const TableValeurs valeurs = construire_table_valeurs(r);
    ASSERT_EQ(poids.size(), 118u);
    ASSERT_EQ(valeurs.size(), 118u);
    const std::map<std::string, std::pair<long long, int>> attendus{
        {"Fe", {3, 1}}, {"F", {2, 4}}, {"Er", {1, 7}}, {"O", {1, 7}}, {"H", {1, 10}}};
    for (const auto& [symbole, attendu] : attendus) {
        EXPECT_EQ(poids.at(symbole), attendu.first) << symbole;
        EXPECT_EQ(valeurs.at(symbole), attendu.second) << symbole;
    }
}

TEST(TablesDuJeu, SuiventLeTableauDeStatistiques) {
    const std::vector<std::string> mots{"carbone",    "fer",
                                        "cosinus",    "chocolat",
                                        "bonbon",     "sel",
                                        "nickel",     "fer",
                                        "coccinelle", "phosphore",
                                        "uranus",     "bacon",
                                        "cobalt",     "\u00e9cosyst\u00e8me"};
    for (const Resultats& r :
         {Resultats{}, zorvane::solver::analyser_mots(mots), resultats_fixture()}) {
        const PoidsTirage poids = construire_poids_tirage(r);
        const TableValeurs valeurs = construire_table_valeurs(r);
        for (const auto& rangee : zorvane::statistiques::construire_tableau_statistiques(r)) {
            EXPECT_EQ(poids.at(rangee.symbole), std::max<long long>(rangee.nb_occurrences, 1))
                << rangee.symbole;
            EXPECT_EQ(valeurs.at(rangee.symbole), rangee.valeur_suggeree) << rangee.symbole;
        }
    }
}

// ---------------------------------------------------------------- drawing a hand

/// Pearson's statistic of counts per atomic number against weights in element order.
double khi_deux(const std::vector<int>& tirages, const std::vector<double>& poids) {
    std::vector<double> comptes(119, 0.0);
    for (const int n : tirages) {
        comptes[static_cast<std::size_t>(n)] += 1.0;
    }
    double somme_poids = 0;
    for (const double p : poids) {
        somme_poids += p;
    }
    double khi = 0;
    for (std::size_t n = 1; n <= 118; ++n) {
        const double attendu = static_cast<double>(tirages.size()) * poids[n - 1] / somme_poids;
        khi += (comptes[n] - attendu) * (comptes[n] - attendu) / attendu;
    }
    return khi;
}

// 117 degrees of freedom: the 99.9 % quantile of chi-square is about 170.
constexpr double SEUIL_KHI_DEUX = 170.0;
constexpr int NOMBRE_TIRAGES = 118 * 500;

TEST(TirerNouvelleSerie, LesFrequencesSuiventLesPoids) {
    std::mt19937 generateur(20260101);
    const PoidsTirage poids_donnes{{"O", 400}, {"Fe", 150}, {"C", 60}, {"H", 0}};
    std::vector<double> poids;
    for (const auto& element : zorvane::elements::ELEMENTS()) {
        const auto p = poids_donnes.find(element.symbole);
        // Missing symbols and weights below 1 weigh 1.
        poids.push_back(p == poids_donnes.end() ? 1.0 : std::max(1.0, double(p->second)));
    }
    const std::vector<int> main = tirer_nouvelle_serie(NOMBRE_TIRAGES, poids_donnes, generateur);
    ASSERT_EQ(main.size(), std::size_t(NOMBRE_TIRAGES));
    EXPECT_LT(khi_deux(main, poids), SEUIL_KHI_DEUX);
    // The uniform law would be rejected by the same bound.
    EXPECT_GT(khi_deux(main, std::vector<double>(118, 1.0)), 10 * SEUIL_KHI_DEUX);
}

TEST(TirerNouvelleSerie, PoidsDeResultatsVidesEtAbsenceDePoidsSontUniformes) {
    std::mt19937 generateur(7);
    const std::vector<double> uniformes(118, 1.0);
    EXPECT_LT(
        khi_deux(tirer_nouvelle_serie(NOMBRE_TIRAGES, construire_poids_tirage({}), generateur),
                 uniformes),
        SEUIL_KHI_DEUX);
    EXPECT_LT(khi_deux(tirer_nouvelle_serie(NOMBRE_TIRAGES, {}, generateur), uniformes),
              SEUIL_KHI_DEUX);
}

TEST(TirerNouvelleSerie, NombreDeTuiles) {
    std::mt19937 generateur(3);
    for (const PoidsTirage& poids : {PoidsTirage{}, PoidsTirage{{"Fe", 5}}}) {
        const std::vector<int> main =
            tirer_nouvelle_serie(NOMBRE_TUILES_PAR_DEFAUT, poids, generateur);
        EXPECT_EQ(main.size(), 10u);
        for (const int n : main) {
            EXPECT_TRUE(n >= 1 && n <= 118) << n;
        }
        EXPECT_TRUE(tirer_nouvelle_serie(0, poids, generateur).empty());
        EXPECT_TRUE(tirer_nouvelle_serie(-2, poids, generateur).empty());
    }
    EXPECT_EQ(tirer_nouvelle_serie().size(), 10u);
}

TEST(TirerNouvelleSerie, LeGenerateurDonneFixeLaSuite) {
    for (const PoidsTirage& poids : {PoidsTirage{}, PoidsTirage{{"Fe", 5}, {"O", 9}}}) {
        std::mt19937 a(11), b(11);
        const std::vector<int> premiere = tirer_nouvelle_serie(50, poids, a);
        EXPECT_EQ(premiere, tirer_nouvelle_serie(50, poids, b));
        EXPECT_NE(premiere, tirer_nouvelle_serie(50, poids, a));
    }
}

} // namespace
