// Element table, its lookups and the periodic grid.
#include "core/elements.h"
#include "core/tableau_periodique.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zorvane::elements;
namespace tp = zorvane::tableau_periodique;

// The six language codes the loops run through. Codes such as "xx" or "EN" stay out because they
// fall back to French and are tested by name instead.
const std::vector<std::string_view> LANGUES{"fr", "en", "es", "de", "it", "pt"};

// Any byte of 0x80 or more counts as non-ASCII, so one accented letter is enough to make the
// answer false. The cast matters where char is signed: such bytes would be negative there and
// would pass as below 0x80. Empty text gives true.
bool est_ascii(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Names of one language that hold a character outside ASCII.
std::set<std::string_view> noms_non_ascii(std::string_view langue) {
    // The set holds views, so the text behind nom() must outlive it. Equal names would collapse
    // into one entry; its size equals the number of accented elements only because names are
    // distinct within a language, which NamesAreCapitalisedAndDistinctInEachLanguage checks.
    std::set<std::string_view> noms;
    for (const auto& element : ELEMENTS()) {
        if (!est_ascii(element.nom(langue))) {
            noms.insert(element.nom(langue));
        }
    }
    return noms;
}

// The symbols are joined with single spaces and compared as one string, so a missing, swapped or
// misspelt symbol fails the same check. The loop also ties position to number: the record at index
// 0 must be number 1, and the one at index 117 must be 118.
TEST(Elements, TableHolds118RecordsInOrderWithTheOfficialSymbols) {
    const std::string attendus =
        "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge "
        "As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm "
        "Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th "
        "Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og";
    const auto& elements = ELEMENTS();
    ASSERT_EQ(elements.size(), 118u);
    std::string symboles;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].numero, static_cast<int>(i) + 1);
        if (i != 0) {
            symboles += ' ';
        }
        symboles += elements[i].symbole;
    }
    EXPECT_EQ(symboles, attendus);
}

TEST(Elements, SymbolLengthsAreTwoThenOne) {
    // Longest first: trying lengths in this order on "Co" meets cobalt before the carbon that its
    // first letter alone would give.
    EXPECT_EQ(LONGUEURS_SYMBOLES(), (std::vector<int>{2, 1}));
    const auto courts = std::count_if(ELEMENTS().begin(), ELEMENTS().end(),
                                      [](const Element& e) { return e.symbole.size() == 1; });
    // The fourteen are H, B, C, N, O, F, P, S, K, V, Y, I, W and U.
    EXPECT_EQ(courts, 14);
}

TEST(Elements, VerifierTablesAcceptsTheBuiltInData) {
    EXPECT_NO_THROW(verifier_tables());
}

// Each text carries two expected results because the indexes differ only by case: "Co" gives 27 in
// the first and nothing in the second, "co" the reverse. Zero can stand for no match since
// numbering starts at 1.
struct CasSymbole {
    std::string_view symbole;
    int officiel;  ///< number found by INDEX_PAR_SYMBOLE, 0 for none
    int minuscule; ///< number found by INDEX_PAR_SYMBOLE_MINUSCULE, 0 for none
};

TEST(Elements, SymbolLookupsRespectCase) {
    // "CO" and "cO" must be found in neither index, so neither folds case. "Coo" and "C1" show
    // that a valid symbol at the start of a longer text is not enough, and "J" that a plausible
    // single letter still has to exist.
    const std::vector<CasSymbole> cas{
        {"Co", 27, 0}, {"CO", 0, 0}, {"co", 0, 27},  {"cO", 0, 0},   {"C", 6, 0}, {"c", 0, 6},
        {"O", 8, 0},   {"o", 0, 8},  {"Og", 118, 0}, {"og", 0, 118}, {"J", 0, 0}, {"j", 0, 0},
        {"Xx", 0, 0},  {"", 0, 0},   {"Coo", 0, 0},  {"C1", 0, 0},   {"1", 0, 0}, {"é", 0, 0},
    };
    // Turns a missed lookup into 0 before anything is dereferenced, so hits and misses compare as
    // plain numbers.
    const auto numero = [](const Element* e) { return e == nullptr ? 0 : e->numero; };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.symbole));
        EXPECT_EQ(numero(INDEX_PAR_SYMBOLE.trouver(c.symbole)), c.officiel);
        EXPECT_EQ(numero(INDEX_PAR_SYMBOLE_MINUSCULE.trouver(c.symbole)), c.minuscule);
    }
}

TEST(Elements, EveryIndexLeadsBackToTheSameRecord) {
    for (const auto& element : ELEMENTS()) {
        std::string minuscule(element.symbole);
        // Lowers A to Z by hand, so the key does not depend on the current locale.
        std::transform(minuscule.begin(), minuscule.end(), minuscule.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        // Addresses are compared, not contents: an index that returned an equal copy of the record
        // would fail.
        EXPECT_EQ(INDEX_PAR_SYMBOLE.trouver(element.symbole), &element) << element.symbole;
        EXPECT_EQ(INDEX_PAR_SYMBOLE_MINUSCULE.trouver(minuscule), &element) << minuscule;
        EXPECT_EQ(INDEX_PAR_NUMERO.trouver(element.numero), &element) << element.numero;
    }
    // The values just outside 1 to 118, and a negative one, must give null rather than read past
    // the table.
    EXPECT_EQ(INDEX_PAR_NUMERO.trouver(0), nullptr);
    EXPECT_EQ(INDEX_PAR_NUMERO.trouver(119), nullptr);
    EXPECT_EQ(INDEX_PAR_NUMERO.trouver(-1), nullptr);
}

TEST(Elements, NamesInEachLanguageWithFrenchForUnknownCodes) {
    const Element& aluminium = *INDEX_PAR_SYMBOLE.trouver("Al");
    // Aluminium suits this test because its French name differs from the English, Spanish, Italian
    // and Portuguese ones, so a fallback is visible. "EN" and "pt_BR" show that codes match
    // exactly: case is not folded and a region suffix is not cut off, so "pt_BR" reads "Aluminium"
    // and not "Aluminio".
    const std::map<std::string_view, std::string_view> attendus{
        {"fr", "Aluminium"}, {"en", "Aluminum"},     {"es", "Aluminio"},  {"de", "Aluminium"},
        {"it", "Alluminio"}, {"pt", "Aluminio"},     {"xx", "Aluminium"}, {"", "Aluminium"},
        {"EN", "Aluminium"}, {"pt_BR", "Aluminium"},
    };
    for (const auto& [langue, nom] : attendus) {
        EXPECT_EQ(aluminium.nom(langue), nom) << langue;
    }
    // Family names follow the same fallback as element names, for an unknown code and for an empty
    // one.
    const Element& sodium = *INDEX_PAR_SYMBOLE.trouver("Na");
    EXPECT_EQ(sodium.nom_famille("zz"), "Métal alcalin");
    EXPECT_EQ(sodium.nom_famille(""), "Métal alcalin");
    EXPECT_EQ(sodium.nom_famille("en"), "Alkali metal");
}

// One expected name. The table built from these serves two tests: exact spelling, and the accent
// check, which needs the French and Spanish lists to contain every accented name of their
// language. Removing such an entry breaks the second test even when the element data is right.
struct NomAttendu {
    std::string_view symbole;
    std::string_view nom;
};

// Names that must read exactly so in each language.
const std::map<std::string_view, std::vector<NomAttendu>> NOMS_ATTENDUS{
    {"fr", {{"H", "Hydrogène"},  {"He", "Hélium"},     {"Be", "Béryllium"}, {"O", "Oxygène"},
            {"Ne", "Néon"},      {"Mg", "Magnésium"},  {"Mn", "Manganèse"}, {"Se", "Sélénium"},
            {"Mo", "Molybdène"}, {"Tc", "Technétium"}, {"Ru", "Ruthénium"}, {"Sn", "Étain"},
            {"Xe", "Xénon"},     {"Cs", "Césium"},     {"Ce", "Cérium"},    {"Pr", "Praséodyme"},
            {"Nd", "Néodyme"},   {"Pm", "Prométhium"}, {"Lu", "Lutécium"},  {"W", "Tungstène"},
            {"Re", "Rhénium"},   {"Am", "Américium"},  {"Bk", "Berkélium"}, {"Md", "Mendélévium"},
            {"No", "Nobélium"},  {"Mt", "Meitnérium"}, {"Fl", "Flérovium"}, {"N", "Azote"},
            {"Ba", "Baryum"},    {"At", "Astate"},     {"Ts", "Tennesse"},  {"Og", "Oganesson"}}},
    {"en", {{"Al", "Aluminum"}, {"Cs", "Cesium"}, {"S", "Sulfur"}, {"Ts", "Tennessine"}}},
    {"es", {{"H", "Hidrógeno"}, {"N", "Nitrógeno"},  {"O", "Oxígeno"},    {"F", "Flúor"},
            {"Ne", "Neón"},     {"P", "Fósforo"},    {"Ar", "Argón"},     {"Ni", "Níquel"},
            {"As", "Arsénico"}, {"Kr", "Kriptón"},   {"Sn", "Estaño"},    {"Xe", "Xenón"},
            {"Ta", "Tántalo"},  {"Rn", "Radón"},     {"Og", "Oganesón"},  {"I", "Yodo"},
            {"W", "Wolframio"}, {"Es", "Einstenio"}, {"Lr", "Laurencio"}, {"Hs", "Hasio"},
            {"Ts", "Teneso"}}},
    {"de",
     {{"Mo", "Molybdän"},
      {"Cs", "Caesium"},
      {"I", "Iod"},
      {"Bi", "Bismut"},
      {"Ts", "Tenness"},
      {"Og", "Oganesson"}}},
    {"it",
     {{"N", "Azoto"},
      {"F", "Fluoro"},
      {"Al", "Alluminio"},
      {"Xe", "Xeno"},
      {"Sn", "Stagno"},
      {"Tc", "Tecnezio"},
      {"Pm", "Promezio"},
      {"Lu", "Lutezio"},
      {"Hf", "Afnio"},
      {"Ho", "Olmio"},
      {"Ac", "Attinio"},
      {"Pa", "Protoattinio"},
      {"Np", "Nettunio"},
      {"Es", "Einsteinio"},
      {"Lr", "Laurenzio"},
      {"Ts", "Tennesso"},
      {"Og", "Oganesson"}}},
    {"pt", {{"H", "Hidrogenio"},   {"N", "Nitrogenio"}, {"O", "Oxigenio"},   {"F", "Fluor"},
            {"Mn", "Manganes"},    {"Ni", "Niquel"},    {"As", "Arsenio"},   {"Mo", "Molibdenio"},
            {"Tc", "Tecnecio"},    {"Sn", "Estanho"},   {"W", "Tungstenio"}, {"Np", "Netunio"},
            {"Pm", "Promecio"},    {"Bk", "Berquelio"}, {"Es", "Einstenio"}, {"Ne", "Neonio"},
            {"Ar", "Argonio"},     {"Kr", "Criptonio"}, {"Xe", "Xenonio"},   {"Rn", "Radonio"},
            {"Og", "Oganessonio"}, {"Ts", "Tenessino"}, {"Al", "Aluminio"}}},
};

TEST(Elements, StatedNamesInEveryLanguage) {
    for (const auto& [langue, noms] : NOMS_ATTENDUS) {
        for (const auto& [symbole, nom] : noms) {
            const Element* element = INDEX_PAR_SYMBOLE.trouver(symbole);
            // Ends the test here on an unknown symbol, before the next line dereferences the
            // pointer.
            ASSERT_NE(element, nullptr) << symbole;
            EXPECT_EQ(element->nom(langue), nom) << langue << " " << symbole;
        }
    }
}

TEST(Elements, AccentsFollowEachLanguagesConvention) {
    // French: exactly the 27 accented names above; Spanish: exactly its 15.
    std::set<std::string_view> francais;
    // The accented names are filtered out of the expected list: of its 32 French entries, Azote,
    // Baryum, Astate, Tennesse and Oganesson are plain, which leaves 27.
    for (const auto& [symbole, nom] : NOMS_ATTENDUS.at("fr")) {
        if (!est_ascii(nom)) {
            francais.insert(nom);
        }
    }
    // Guards the expected list itself, so an entry lost from it is reported before the sets are
    // compared.
    ASSERT_EQ(francais.size(), 27u);
    // Set equality works both ways: a lost accent and an unexpected one both fail.
    EXPECT_EQ(noms_non_ascii("fr"), francais);

    const auto espagnol = noms_non_ascii("es");
    EXPECT_EQ(espagnol.size(), 15u);
    // The Spanish list has exactly 15 accented entries among its 21, so 15 distinct names that are
    // all found in it must be those same ones.
    for (std::string_view nom : espagnol) {
        const auto& attendus = NOMS_ATTENDUS.at("es");
        EXPECT_TRUE(std::any_of(attendus.begin(), attendus.end(), [nom](const NomAttendu& a) {
            return a.nom == nom;
        })) << nom;
    }

    // German keeps a single umlaut, and the English, Italian and Portuguese names are plain ASCII,
    // as in "Hidrogenio".
    EXPECT_EQ(noms_non_ascii("de"), (std::set<std::string_view>{"Molybdän"}));
    EXPECT_TRUE(noms_non_ascii("en").empty());
    EXPECT_TRUE(noms_non_ascii("it").empty());
    EXPECT_TRUE(noms_non_ascii("pt").empty());
}

TEST(Elements, NamesAreCapitalisedAndDistinctInEachLanguage) {
    for (std::string_view langue : LANGUES) {
        // A fresh set for each language: "Aluminium" may serve both French and German, but may not
        // appear twice within one.
        std::set<std::string_view> vus;
        for (const auto& element : ELEMENTS()) {
            const std::string_view nom = element.nom(langue);
            // Must stop the test on an empty name, because nom[0] below would then read outside
            // the text.
            ASSERT_FALSE(nom.empty()) << langue << " " << element.numero;
            // Every name starts with an upper-case letter: ASCII, or "É" of "Étain".
            EXPECT_TRUE((nom[0] >= 'A' && nom[0] <= 'Z') || nom.substr(0, 2) == "É")
                << langue << " " << nom;
            EXPECT_TRUE(vus.insert(nom).second) << langue << " " << nom << " twice";
        }
    }
}

TEST(Elements, FamiliesCoverTheStatedRunsAndCarryTheirColour) {
    // The counts add up to 118, so each element has to fall into one of these ten families.
    // Comparing whole maps also catches a misspelt family, which would add an eleventh key.
    const std::map<std::string_view, int> effectifs_attendus{
        {"non_metal", 7},   {"gaz_noble", 7}, {"alcalin", 6},          {"alcalino_terreux", 6},
        {"metalloide", 7},  {"halogene", 6},  {"post_transition", 11}, {"transition", 38},
        {"lanthanide", 15}, {"actinide", 15},
    };
    std::map<std::string_view, int> effectifs;
    for (const auto& element : ELEMENTS()) {
        ++effectifs[element.famille];
        EXPECT_EQ(element.couleur, couleur_famille(element.famille)) << element.symbole;
    }
    EXPECT_EQ(effectifs, effectifs_attendus);

    // Mostly the edges of runs, where an off-by-one would show: 71 is still a lanthanide and 72
    // already a transition metal, 112 is a transition metal and 113 is not.
    const std::vector<std::pair<int, std::string_view>> familles{
        {1, "non_metal"},        {34, "non_metal"},        {84, "metalloide"},
        {85, "halogene"},        {117, "halogene"},        {118, "gaz_noble"},
        {13, "post_transition"}, {113, "post_transition"}, {116, "post_transition"},
        {57, "lanthanide"},      {71, "lanthanide"},       {89, "actinide"},
        {103, "actinide"},       {72, "transition"},       {112, "transition"},
    };
    for (const auto& [numero, famille] : familles) {
        EXPECT_EQ(INDEX_PAR_NUMERO.trouver(numero)->famille, famille) << numero;
    }
    EXPECT_EQ(INDEX_PAR_NUMERO.trouver(1)->couleur, "#A0FFA0");
    EXPECT_EQ(INDEX_PAR_NUMERO.trouver(11)->couleur, "#FF6666");
    // An unknown family gives empty text, not a default colour.
    EXPECT_EQ(couleur_famille("inconnue"), "");
}

TEST(Elements, FamilyNamesInSixLanguages) {
    const std::map<std::string_view, std::string_view> post_transition{
        {"fr", "Métal pauvre"},
        {"en", "Post-transition metal"},
        {"es", "Metal del bloque p"},
        {"de", "Post-Übergangsmetall"},
        {"it", "Metallo post-transizionale"},
        {"pt", "Metal pos-transicao"},
        {"xx", "Métal pauvre"},
    };
    for (const auto& [langue, nom] : post_transition) {
        EXPECT_EQ(nom_famille("post_transition", langue), nom) << langue;
    }
    EXPECT_EQ(nom_famille("metalloide", "fr"), "Métalloïde");
    EXPECT_EQ(nom_famille("alcalino_terreux", "es"), "Metal alcalinotérreo");
    EXPECT_EQ(nom_famille("non_metal", "pt"), "Nao-metal");
    // Only the language falls back to French; an unknown family gives an empty name even for a
    // known language.
    EXPECT_EQ(nom_famille("inconnue", "fr"), "");
    // Walks the colour table, so a family added there without names fails here.
    for (const auto& [famille, couleur] : COULEURS_FAMILLES) {
        for (std::string_view langue : LANGUES) {
            EXPECT_FALSE(nom_famille(famille, langue).empty()) << famille << " " << langue;
        }
    }
}

TEST(Elements, StateAtRoomTemperature) {
    const std::vector<std::pair<int, std::string_view>> cas{
        {118, "gaz"},    {80, "liquide"}, {6, "solide"},   {1, "gaz"},
        {35, "liquide"}, {17, "gaz"},     {104, "solide"},
    };
    for (const auto& [numero, etat] : cas) {
        EXPECT_EQ(etat_physique(numero), etat) << numero;
    }
    std::map<std::string_view, int> effectifs;
    for (const auto& element : ELEMENTS()) {
        ++effectifs[etat_physique(element.numero)];
    }
    // 12, 2 and 104 make 118, and any other state text would add a key and break the equality.
    EXPECT_EQ(effectifs,
              (std::map<std::string_view, int>{{"gaz", 12}, {"liquide", 2}, {"solide", 104}}));
}

TEST(Elements, MassTexts) {
    // Masses are texts with a decimal comma, and "20,180" keeps a final zero that a number would
    // lose. Numbers outside 1 to 118 give empty text.
    const std::vector<std::pair<int, std::string_view>> cas{
        {43, "[98]"},    {92, "238,029"}, {1, "1,008"}, {10, "20,180"}, {82, "207,2"},
        {90, "232,038"}, {118, "[294]"},  {0, ""},      {119, ""},
    };
    for (const auto& [numero, masse] : cas) {
        EXPECT_EQ(masse_atomique(numero), masse) << numero;
    }
    // Mass numbers in brackets exactly for 43, 61, 84-89 and 93-118.
    for (int numero = 1; numero <= 118; ++numero) {
        const bool crochets =
            numero == 43 || numero == 61 || (numero >= 84 && numero <= 89) || numero >= 93;
        // Comparing two booleans catches missing brackets as well as stray ones: 89 must have
        // them, 90 to 92 must not. The loop stays within 1 to 118 because front() needs text that
        // is not empty.
        EXPECT_EQ(masse_atomique(numero).front() == '[', crochets) << numero;
    }
}

TEST(TableauPeriodique, KnownCells) {
    struct Cas {
        int rangee, colonne, numero;
    };
    // Rows 9 and 10 hold the elements taken out of rows 6 and 7. In row 6, column 3 is 57 and
    // column 4 jumps to 72; 58 to 71 fill columns 3 to 16 of row 9. A zero means an empty cell or
    // coordinates outside the grid.
    const std::vector<Cas> cas{
        {1, 1, 1},   {1, 18, 2},    {1, 2, 0},  {2, 13, 5},   {3, 18, 18}, {4, 1, 19},  {5, 18, 54},
        {6, 3, 57},  {6, 4, 72},    {7, 3, 89}, {7, 18, 118}, {9, 3, 58},  {9, 16, 71}, {9, 17, 0},
        {10, 3, 90}, {10, 16, 103}, {9, 2, 0},  {0, 1, 0},    {11, 1, 0},  {1, 0, 0},   {1, 19, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(tp::numero_en(c.rangee, c.colonne), c.numero) << c.rangee << "," << c.colonne;
    }
    // Row 8 is the blank row between the main table and the two detached rows.
    for (int colonne = 1; colonne <= tp::NB_COLONNES; ++colonne) {
        EXPECT_EQ(tp::numero_en(8, colonne), 0) << colonne;
    }
    EXPECT_EQ(tp::position(57), (tp::Position{6, 3}));
    EXPECT_EQ(tp::position(58), (tp::Position{9, 3}));
    EXPECT_FALSE(tp::position(0).has_value());
    EXPECT_FALSE(tp::position(119).has_value());
}

// Scans every cell and sends each number found back through position(), so the two lookups must be
// inverses of each other. An element placed in two cells would fail that round trip as well as the
// count at the end.
TEST(TableauPeriodique, GridPlacesEachElementExactlyOnce) {
    std::map<int, int> occurrences;
    for (int rangee = 1; rangee <= tp::NB_RANGEES; ++rangee) {
        for (int colonne = 1; colonne <= tp::NB_COLONNES; ++colonne) {
            if (const int numero = tp::numero_en(rangee, colonne); numero != 0) {
                ++occurrences[numero];
                EXPECT_EQ(tp::position(numero), (tp::Position{rangee, colonne})) << numero;
            }
        }
    }
    // With 118 distinct keys, a lowest of 1 and a highest of 118 leave no room for a gap. Stopping
    // here on a wrong size also keeps begin() and rbegin() from being read on an empty map.
    ASSERT_EQ(occurrences.size(), 118u);
    EXPECT_EQ(occurrences.begin()->first, 1);
    EXPECT_EQ(occurrences.rbegin()->first, 118);
    for (const auto& [numero, fois] : occurrences) {
        EXPECT_EQ(fois, 1) << numero;
    }
    EXPECT_EQ(tp::GRILLE_PERIODIQUE().size(), 118u);
    EXPECT_EQ(tp::nombre_places(), 118);
}

} // namespace
