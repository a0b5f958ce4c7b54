// The element table: raw rows written once below, turned into records on first use.
#include "core/elements.h"

#include "core/tableau_periodique.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace zorvane::elements {

namespace {

/// One raw row of the element table: number, symbol and the six names.
struct LigneElement {
    // Must equal the row's index plus one, so row 0 holds 1 and row 117 holds 118. The lookups
    // rely on this to go from a number to its record by subtraction, and lignes_valides() stops
    // the build if a row is out of place.
    int numero;
    // Rows are filled by position, so these fields must stay in the order of the table's columns.
    // Swapping two languages here would still compile, as they share one type, and would show
    // names in the wrong language. The views point at string literals, which live as long as the
    // program.
    std::string_view symbole, fr, en, es, de, it, pt;
};

// Names follow each language's usual form: accents in French and Spanish, plain letters in
// English, Italian and Portuguese (Brazilian forms), German with "Molybdän" as its only
// non-ASCII name. tools/verifier_noms_elements.py compares them with the KDE catalogues.
// clang-format off
constexpr std::array<LigneElement, 118> LIGNES_ELEMENTS{{
    //     symbol fr               en               es              de               it              pt
    {  1, "H",   "Hydrogène",     "Hydrogen",      "Hidrógeno",    "Wasserstoff",   "Idrogeno",     "Hidrogenio"},
    {  2, "He",  "Hélium",        "Helium",        "Helio",        "Helium",        "Elio",         "Helio"},
    {  3, "Li",  "Lithium",       "Lithium",       "Litio",        "Lithium",       "Litio",        "Litio"},
    {  4, "Be",  "Béryllium",     "Beryllium",     "Berilio",      "Beryllium",     "Berillio",     "Berilio"},
    {  5, "B",   "Bore",          "Boron",         "Boro",         "Bor",           "Boro",         "Boro"},
    {  6, "C",   "Carbone",       "Carbon",        "Carbono",      "Kohlenstoff",   "Carbonio",     "Carbono"},
    {  7, "N",   "Azote",         "Nitrogen",      "Nitrógeno",    "Stickstoff",    "Azoto",        "Nitrogenio"},
    {  8, "O",   "Oxygène",       "Oxygen",        "Oxígeno",      "Sauerstoff",    "Ossigeno",     "Oxigenio"},
    {  9, "F",   "Fluor",         "Fluorine",      "Flúor",        "Fluor",         "Fluoro",       "Fluor"},
    { 10, "Ne",  "Néon",          "Neon",          "Neón",         "Neon",          "Neon",         "Neonio"},
    { 11, "Na",  "Sodium",        "Sodium",        "Sodio",        "Natrium",       "Sodio",        "Sodio"},
    { 12, "Mg",  "Magnésium",     "Magnesium",     "Magnesio",     "Magnesium",     "Magnesio",     "Magnesio"},
    { 13, "Al",  "Aluminium",     "Aluminum",      "Aluminio",     "Aluminium",     "Alluminio",    "Aluminio"},
    { 14, "Si",  "Silicium",      "Silicon",       "Silicio",      "Silicium",      "Silicio",      "Silicio"},
    { 15, "P",   "Phosphore",     "Phosphorus",    "Fósforo",      "Phosphor",      "Fosforo",      "Fosforo"},
    { 16, "S",   "Soufre",        "Sulfur",        "Azufre",       "Schwefel",      "Zolfo",        "Enxofre"},
    { 17, "Cl",  "Chlore",        "Chlorine",      "Cloro",        "Chlor",         "Cloro",        "Cloro"},
    { 18, "Ar",  "Argon",         "Argon",         "Argón",        "Argon",         "Argon",        "Argonio"},
    { 19, "K",   "Potassium",     "Potassium",     "Potasio",      "Kalium",        "Potassio",     "Potassio"},
    { 20, "Ca",  "Calcium",       "Calcium",       "Calcio",       "Calcium",       "Calcio",       "Calcio"},
    { 21, "Sc",  "Scandium",      "Scandium",      "Escandio",     "Scandium",      "Scandio",      "Escandio"},
    { 22, "Ti",  "Titane",        "Titanium",      "Titanio",      "Titan",         "Titanio",      "Titanio"},
    { 23, "V",   "Vanadium",      "Vanadium",      "Vanadio",      "Vanadium",      "Vanadio",      "Vanadio"},
    { 24, "Cr",  "Chrome",        "Chromium",      "Cromo",        "Chrom",         "Cromo",        "Cromo"},
    { 25, "Mn",  "Manganèse",     "Manganese",     "Manganeso",    "Mangan",        "Manganese",    "Manganes"},
    { 26, "Fe",  "Fer",           "Iron",          "Hierro",       "Eisen",         "Ferro",        "Ferro"},
    { 27, "Co",  "Cobalt",        "Cobalt",        "Cobalto",      "Cobalt",        "Cobalto",      "Cobalto"},
    { 28, "Ni",  "Nickel",        "Nickel",        "Níquel",       "Nickel",        "Nichel",       "Niquel"},
    { 29, "Cu",  "Cuivre",        "Copper",        "Cobre",        "Kupfer",        "Rame",         "Cobre"},
    { 30, "Zn",  "Zinc",          "Zinc",          "Zinc",         "Zink",          "Zinco",        "Zinco"},
    { 31, "Ga",  "Gallium",       "Gallium",       "Galio",        "Gallium",       "Gallio",       "Galio"},
    { 32, "Ge",  "Germanium",     "Germanium",     "Germanio",     "Germanium",     "Germanio",     "Germanio"},
    { 33, "As",  "Arsenic",       "Arsenic",       "Arsénico",     "Arsen",         "Arsenico",     "Arsenio"},
    { 34, "Se",  "Sélénium",      "Selenium",      "Selenio",      "Selen",         "Selenio",      "Selenio"},
    { 35, "Br",  "Brome",         "Bromine",       "Bromo",        "Brom",          "Bromo",        "Bromo"},
    { 36, "Kr",  "Krypton",       "Krypton",       "Kriptón",      "Krypton",       "Kripton",      "Criptonio"},
    { 37, "Rb",  "Rubidium",      "Rubidium",      "Rubidio",      "Rubidium",      "Rubidio",      "Rubidio"},
    { 38, "Sr",  "Strontium",     "Strontium",     "Estroncio",    "Strontium",     "Stronzio",     "Estroncio"},
    { 39, "Y",   "Yttrium",       "Yttrium",       "Itrio",        "Yttrium",       "Ittrio",       "Itrio"},
    { 40, "Zr",  "Zirconium",     "Zirconium",     "Circonio",     "Zirconium",     "Zirconio",     "Zirconio"},
    { 41, "Nb",  "Niobium",       "Niobium",       "Niobio",       "Niob",          "Niobio",       "Niobio"},
    { 42, "Mo",  "Molybdène",     "Molybdenum",    "Molibdeno",    "Molybdän",      "Molibdeno",    "Molibdenio"},
    { 43, "Tc",  "Technétium",    "Technetium",    "Tecnecio",     "Technetium",    "Tecnezio",     "Tecnecio"},
    { 44, "Ru",  "Ruthénium",     "Ruthenium",     "Rutenio",      "Ruthenium",     "Rutenio",      "Rutenio"},
    { 45, "Rh",  "Rhodium",       "Rhodium",       "Rodio",        "Rhodium",       "Rodio",        "Rodio"},
    { 46, "Pd",  "Palladium",     "Palladium",     "Paladio",      "Palladium",     "Palladio",     "Paladio"},
    { 47, "Ag",  "Argent",        "Silver",        "Plata",        "Silber",        "Argento",      "Prata"},
    { 48, "Cd",  "Cadmium",       "Cadmium",       "Cadmio",       "Cadmium",       "Cadmio",       "Cadmio"},
    { 49, "In",  "Indium",        "Indium",        "Indio",        "Indium",        "Indio",        "Indio"},
    { 50, "Sn",  "Étain",         "Tin",           "Estaño",       "Zinn",          "Stagno",       "Estanho"},
    { 51, "Sb",  "Antimoine",     "Antimony",      "Antimonio",    "Antimon",       "Antimonio",    "Antimonio"},
    { 52, "Te",  "Tellure",       "Tellurium",     "Telurio",      "Tellur",        "Tellurio",     "Telurio"},
    { 53, "I",   "Iode",          "Iodine",        "Yodo",         "Iod",           "Iodio",        "Iodo"},
    { 54, "Xe",  "Xénon",         "Xenon",         "Xenón",        "Xenon",         "Xeno",         "Xenonio"},
    { 55, "Cs",  "Césium",        "Cesium",        "Cesio",        "Caesium",       "Cesio",        "Cesio"},
    { 56, "Ba",  "Baryum",        "Barium",        "Bario",        "Barium",        "Bario",        "Bario"},
    { 57, "La",  "Lanthane",      "Lanthanum",     "Lantano",      "Lanthan",       "Lantanio",     "Lantanio"},
    { 58, "Ce",  "Cérium",        "Cerium",        "Cerio",        "Cer",           "Cerio",        "Cerio"},
    { 59, "Pr",  "Praséodyme",    "Praseodymium",  "Praseodimio",  "Praseodym",     "Praseodimio",  "Praseodimio"},
    { 60, "Nd",  "Néodyme",       "Neodymium",     "Neodimio",     "Neodym",        "Neodimio",     "Neodimio"},
    { 61, "Pm",  "Prométhium",    "Promethium",    "Prometio",     "Promethium",    "Promezio",     "Promecio"},
    { 62, "Sm",  "Samarium",      "Samarium",      "Samario",      "Samarium",      "Samario",      "Samario"},
    { 63, "Eu",  "Europium",      "Europium",      "Europio",      "Europium",      "Europio",      "Europio"},
    { 64, "Gd",  "Gadolinium",    "Gadolinium",    "Gadolinio",    "Gadolinium",    "Gadolinio",    "Gadolinio"},
    { 65, "Tb",  "Terbium",       "Terbium",       "Terbio",       "Terbium",       "Terbio",       "Terbio"},
    { 66, "Dy",  "Dysprosium",    "Dysprosium",    "Disprosio",    "Dysprosium",    "Disprosio",    "Disprosio"},
    { 67, "Ho",  "Holmium",       "Holmium",       "Holmio",       "Holmium",       "Olmio",        "Holmio"},
    { 68, "Er",  "Erbium",        "Erbium",        "Erbio",        "Erbium",        "Erbio",        "Erbio"},
    { 69, "Tm",  "Thulium",       "Thulium",       "Tulio",        "Thulium",       "Tulio",        "Tulio"},
    { 70, "Yb",  "Ytterbium",     "Ytterbium",     "Iterbio",      "Ytterbium",     "Itterbio",     "Iterbio"},
    { 71, "Lu",  "Lutécium",      "Lutetium",      "Lutecio",      "Lutetium",      "Lutezio",      "Lutecio"},
    { 72, "Hf",  "Hafnium",       "Hafnium",       "Hafnio",       "Hafnium",       "Afnio",        "Hafnio"},
    { 73, "Ta",  "Tantale",       "Tantalum",      "Tántalo",      "Tantal",        "Tantalio",     "Tantalo"},
    { 74, "W",   "Tungstène",     "Tungsten",      "Wolframio",    "Wolfram",       "Tungsteno",    "Tungstenio"},
    { 75, "Re",  "Rhénium",       "Rhenium",       "Renio",        "Rhenium",       "Renio",        "Renio"},
    { 76, "Os",  "Osmium",        "Osmium",        "Osmio",        "Osmium",        "Osmio",        "Osmio"},
    { 77, "Ir",  "Iridium",       "Iridium",       "Iridio",       "Iridium",       "Iridio",       "Iridio"},
    { 78, "Pt",  "Platine",       "Platinum",      "Platino",      "Platin",        "Platino",      "Platina"},
    { 79, "Au",  "Or",            "Gold",          "Oro",          "Gold",          "Oro",          "Ouro"},
    { 80, "Hg",  "Mercure",       "Mercury",       "Mercurio",     "Quecksilber",   "Mercurio",     "Mercurio"},
    { 81, "Tl",  "Thallium",      "Thallium",      "Talio",        "Thallium",      "Tallio",       "Talio"},
    { 82, "Pb",  "Plomb",         "Lead",          "Plomo",        "Blei",          "Piombo",       "Chumbo"},
    { 83, "Bi",  "Bismuth",       "Bismuth",       "Bismuto",      "Bismut",        "Bismuto",      "Bismuto"},
    { 84, "Po",  "Polonium",      "Polonium",      "Polonio",      "Polonium",      "Polonio",      "Polonio"},
    { 85, "At",  "Astate",        "Astatine",      "Astato",       "Astat",         "Astato",       "Astato"},
    { 86, "Rn",  "Radon",         "Radon",         "Radón",        "Radon",         "Radon",        "Radonio"},
    { 87, "Fr",  "Francium",      "Francium",      "Francio",      "Francium",      "Francio",      "Francio"},
    { 88, "Ra",  "Radium",        "Radium",        "Radio",        "Radium",        "Radio",        "Radio"},
    { 89, "Ac",  "Actinium",      "Actinium",      "Actinio",      "Actinium",      "Attinio",      "Actinio"},
    { 90, "Th",  "Thorium",       "Thorium",       "Torio",        "Thorium",       "Torio",        "Torio"},
    { 91, "Pa",  "Protactinium",  "Protactinium",  "Protactinio",  "Protactinium",  "Protoattinio", "Protactinio"},
    { 92, "U",   "Uranium",       "Uranium",       "Uranio",       "Uran",          "Uranio",       "Uranio"},
    { 93, "Np",  "Neptunium",     "Neptunium",     "Neptunio",     "Neptunium",     "Nettunio",     "Netunio"},
    { 94, "Pu",  "Plutonium",     "Plutonium",     "Plutonio",     "Plutonium",     "Plutonio",     "Plutonio"},
    { 95, "Am",  "Américium",     "Americium",     "Americio",     "Americium",     "Americio",     "Americio"},
    { 96, "Cm",  "Curium",        "Curium",        "Curio",        "Curium",        "Curio",        "Curio"},
    { 97, "Bk",  "Berkélium",     "Berkelium",     "Berkelio",     "Berkelium",     "Berkelio",     "Berquelio"},
    { 98, "Cf",  "Californium",   "Californium",   "Californio",   "Californium",   "Californio",   "Californio"},
    { 99, "Es",  "Einsteinium",   "Einsteinium",   "Einstenio",    "Einsteinium",   "Einsteinio",   "Einstenio"},
    {100, "Fm",  "Fermium",       "Fermium",       "Fermio",       "Fermium",       "Fermio",       "Fermio"},
    {101, "Md",  "Mendélévium",   "Mendelevium",   "Mendelevio",   "Mendelevium",   "Mendelevio",   "Mendelevio"},
    {102, "No",  "Nobélium",      "Nobelium",      "Nobelio",      "Nobelium",      "Nobelio",      "Nobelio"},
    {103, "Lr",  "Lawrencium",    "Lawrencium",    "Laurencio",    "Lawrencium",    "Laurenzio",    "Laurencio"},
    {104, "Rf",  "Rutherfordium", "Rutherfordium", "Rutherfordio", "Rutherfordium", "Rutherfordio", "Rutherfordio"},
    {105, "Db",  "Dubnium",       "Dubnium",       "Dubnio",       "Dubnium",       "Dubnio",       "Dubnio"},
    {106, "Sg",  "Seaborgium",    "Seaborgium",    "Seaborgio",    "Seaborgium",    "Seaborgio",    "Seaborgio"},
    {107, "Bh",  "Bohrium",       "Bohrium",       "Bohrio",       "Bohrium",       "Bohrio",       "Bohrio"},
    {108, "Hs",  "Hassium",       "Hassium",       "Hasio",        "Hassium",       "Hassio",       "Hassio"},
    {109, "Mt",  "Meitnérium",    "Meitnerium",    "Meitnerio",    "Meitnerium",    "Meitnerio",    "Meitnerio"},
    {110, "Ds",  "Darmstadtium",  "Darmstadtium",  "Darmstatio",   "Darmstadtium",  "Darmstadtio",  "Darmstadio"},
    {111, "Rg",  "Roentgenium",   "Roentgenium",   "Roentgenio",   "Roentgenium",   "Roentgenio",   "Roentgenio"},
    {112, "Cn",  "Copernicium",   "Copernicium",   "Copernicio",   "Copernicium",   "Copernicio",   "Copernicio"},
    {113, "Nh",  "Nihonium",      "Nihonium",      "Nihonio",      "Nihonium",      "Nihonio",      "Nihonio"},
    {114, "Fl",  "Flérovium",     "Flerovium",     "Flerovio",     "Flerovium",     "Flerovio",     "Flerovio"},
    {115, "Mc",  "Moscovium",     "Moscovium",     "Moscovio",     "Moscovium",     "Moscovio",     "Moscovio"},
    {116, "Lv",  "Livermorium",   "Livermorium",   "Livermorio",   "Livermorium",   "Livermorio",   "Livermorio"},
    {117, "Ts",  "Tennesse",      "Tennessine",    "Teneso",       "Tenness",       "Tennesso",     "Tenessino"},
    {118, "Og",  "Oganesson",     "Oganesson",     "Oganesón",     "Oganesson",     "Oganesson",    "Oganessonio"},
}};

/// A run of consecutive atomic numbers belonging to one family.
struct SerieFamille {
    // Key in the exact spelling used by NOMS_FAMILLES and COULEURS_FAMILLES. A key without a
    // colour stops the build, but one without a row in NOMS_FAMILLES shows up only as an empty
    // display name at run time, so add both together.
    std::string_view famille;
    // Both ends belong to the run: {"metalloide", 32, 33} holds 32 and 33, and a single element
    // has the same number twice.
    int premier;
    int dernier;
};
// A family needs several runs because its members are scattered along the atomic numbers. Together
// the runs must cover 1 to 118 with no gap and no overlap; their order has no effect. To move 30
// out of "transition", for instance, shorten 21..30 to 21..29 and add a run {30, 30} under the new
// key. Doing just one of the two gives 30 no family or two, and the build stops.
constexpr SerieFamille SERIES_FAMILLES[] = {
    {"non_metal", 1, 1}, {"non_metal", 6, 8}, {"non_metal", 15, 16}, {"non_metal", 34, 34},
    {"gaz_noble", 2, 2}, {"gaz_noble", 10, 10}, {"gaz_noble", 18, 18}, {"gaz_noble", 36, 36},
    {"gaz_noble", 54, 54}, {"gaz_noble", 86, 86}, {"gaz_noble", 118, 118},
    {"alcalin", 3, 3}, {"alcalin", 11, 11}, {"alcalin", 19, 19}, {"alcalin", 37, 37},
    {"alcalin", 55, 55}, {"alcalin", 87, 87},
    {"alcalino_terreux", 4, 4}, {"alcalino_terreux", 12, 12}, {"alcalino_terreux", 20, 20},
    {"alcalino_terreux", 38, 38}, {"alcalino_terreux", 56, 56}, {"alcalino_terreux", 88, 88},
    {"metalloide", 5, 5}, {"metalloide", 14, 14}, {"metalloide", 32, 33}, {"metalloide", 51, 52},
    {"metalloide", 84, 84},
    {"halogene", 9, 9}, {"halogene", 17, 17}, {"halogene", 35, 35}, {"halogene", 53, 53},
    {"halogene", 85, 85}, {"halogene", 117, 117},
    {"post_transition", 13, 13}, {"post_transition", 31, 31}, {"post_transition", 49, 50},
    {"post_transition", 81, 83}, {"post_transition", 113, 116},
    {"transition", 21, 30}, {"transition", 39, 48}, {"transition", 72, 80},
    {"transition", 104, 112},
    {"lanthanide", 57, 71},
    {"actinide", 89, 103},
};

/// Display names of the families, one row per family key.
struct NomsFamille {
    // The languages come in the same order as in LigneElement and in the parameters of
    // selon_langue(), and the rows are filled by position.
    std::string_view famille, fr, en, es, de, it, pt;
};
// The size is part of the type: an extra row does not compile until the 10 is raised, while a
// removed row would leave an empty one at the end. Change the count together with the rows.
constexpr std::array<NomsFamille, 10> NOMS_FAMILLES{{
    //                    fr                        en                       es                      de                      it                            pt
    {"alcalin",          "Métal alcalin",          "Alkali metal",          "Metal alcalino",       "Alkalimetall",         "Metallo alcalino",           "Metal alcalino"},
    {"alcalino_terreux", "Métal alcalino-terreux", "Alkaline earth metal",  "Metal alcalinotérreo", "Erdalkalimetall",      "Metallo alcalino-terroso",   "Metal alcalino-terroso"},
    {"lanthanide",       "Lanthanide",             "Lanthanide",            "Lantánido",            "Lanthanoid",           "Lantanide",                  "Lantanideo"},
    {"actinide",         "Actinide",               "Actinide",              "Actínido",             "Actinoid",             "Attinide",                   "Actinideo"},
    {"transition",       "Métal de transition",    "Transition metal",      "Metal de transición",  "Übergangsmetall",      "Metallo di transizione",     "Metal de transicao"},
    {"post_transition",  "Métal pauvre",           "Post-transition metal", "Metal del bloque p",   "Post-Übergangsmetall", "Metallo post-transizionale", "Metal pos-transicao"},
    {"metalloide",       "Métalloïde",             "Metalloid",             "Metaloide",            "Halbmetall",           "Semimetallo",                "Metaloide"},
    {"non_metal",        "Non-métal",              "Nonmetal",              "No metal",             "Nichtmetall",          "Non metallo",                "Nao-metal"},
    {"halogene",         "Halogène",               "Halogen",               "Halógeno",             "Halogen",              "Alogeno",                    "Halogenio"},
    {"gaz_noble",        "Gaz noble",              "Noble gas",             "Gas noble",            "Edelgas",              "Gas nobile",                 "Gas nobre"},
}};

/// Mass display texts, index = atomic number - 1: decimal comma, and the mass number in
/// brackets for the elements that have no standard atomic weight.
constexpr std::array<std::string_view, 118> MASSES_ATOMIQUES{
    /*   1 */ "1,008",   "4,003",   "6,94",    "9,012",   "10,81",   "12,011",  "14,007",  "15,999",  "18,998",  "20,180",
    /*  11 */ "22,990",  "24,305",  "26,982",  "28,085",  "30,974",  "32,06",   "35,45",   "39,948",  "39,098",  "40,078",
    /*  21 */ "44,956",  "47,867",  "50,942",  "51,996",  "54,938",  "55,845",  "58,933",  "58,693",  "63,546",  "65,38",
    /*  31 */ "69,723",  "72,630",  "74,922",  "78,971",  "79,904",  "83,798",  "85,468",  "87,62",   "88,906",  "91,224",
    /*  41 */ "92,906",  "95,95",   "[98]",    "101,07",  "102,906", "106,42",  "107,868", "112,414", "114,818", "118,710",
    /*  51 */ "121,760", "127,60",  "126,904", "131,293", "132,905", "137,327", "138,905", "140,116", "140,908", "144,242",
    /*  61 */ "[145]",   "150,36",  "151,964", "157,25",  "158,925", "162,500", "164,930", "167,259", "168,934", "173,045",
    /*  71 */ "174,967", "178,49",  "180,948", "183,84",  "186,207", "190,23",  "192,217", "195,084", "196,967", "200,592",
    /*  81 */ "204,38",  "207,2",   "208,980", "[209]",   "[210]",   "[222]",   "[223]",   "[226]",   "[227]",   "232,038",
    /*  91 */ "231,036", "238,029", "[237]",   "[244]",   "[243]",   "[247]",   "[247]",   "[251]",   "[252]",   "[257]",
    /* 101 */ "[258]",   "[259]",   "[266]",   "[267]",   "[268]",   "[269]",   "[270]",   "[269]",   "[278]",   "[281]",
    /* 111 */ "[282]",   "[285]",   "[286]",   "[289]",   "[290]",   "[293]",   "[294]",   "[294]",
};
// clang-format on

/// Picks the text of a language among the six; any other code gives the French text.
constexpr std::string_view selon_langue(std::string_view langue, std::string_view fr,
                                        std::string_view en, std::string_view es,
                                        std::string_view de, std::string_view it,
                                        std::string_view pt) {
    // Codes are compared exactly, so "EN" or "en-US" matches none of these tests and ends up with
    // the French text.
    if (langue == "en") {
        return en;
    }
    if (langue == "es") {
        return es;
    }
    if (langue == "de") {
        return de;
    }
    if (langue == "it") {
        return it;
    }
    if (langue == "pt") {
        return pt;
    }
    // "fr" has no test of its own: it arrives here with the unknown codes and the empty one. The
    // result is therefore empty only when the chosen text itself is empty.
    return fr;
}

/// Family key of an atomic number; empty when no run holds it.
constexpr std::string_view famille_de(int numero) {
    // The first run that holds the number wins. For 1 to 118 exactly one does, as lignes_valides()
    // proves while compiling, so the order of the runs cannot change the answer. For 33 the scan
    // stops at {"metalloide", 32, 33}.
    for (const auto& serie : SERIES_FAMILLES) {
        if (serie.premier <= numero && numero <= serie.dernier) {
            return serie.famille;
        }
    }
    // Reached for numbers outside 1 to 118, such as 0 or 119.
    return {};
}

// Being constexpr, this serves both the compile-time check in lignes_valides() and the run-time
// calls from ELEMENTS() and couleur_famille().
constexpr std::string_view couleur_de(std::string_view famille) {
    for (const auto& entree : COULEURS_FAMILLES) {
        if (entree.famille == famille) {
            return entree.couleur;
        }
    }
    // An empty view means an unknown family. lignes_valides() relies on this to detect a family
    // without a colour.
    return {};
}

// A plain ASCII range test, unlike std::isupper, works in constant expressions and does not depend
// on the locale. It also rejects the bytes of accented UTF-8 letters. A character that passes
// gives an index of 0 to 25 once 'A' is subtracted, which keeps the table lookups in bounds.
constexpr bool est_majuscule(char c) {
    return c >= 'A' && c <= 'Z';
}
// The same guarantee for lower case: after subtracting 'a' the result is 0 to 25, or 1 to 26 with
// the added one used for second letters.
constexpr bool est_minuscule(char c) {
    return c >= 'a' && c <= 'z';
}

/// Atomic number of each lower-case symbol: [first letter][0 for a one-letter symbol,
/// 1 + second letter otherwise]; 0 where no symbol exists. Serves both symbol lookups.
using TableSymboles = std::array<std::array<std::uint8_t, 27>, 26>;

constexpr TableSymboles construire_table_symboles() {
    // The braces set every cell to 0, which is the mark for "no such symbol" and what the
    // duplicate test below compares with.
    TableSymboles table{};
    for (const auto& ligne : LIGNES_ELEMENTS) {
        const std::string_view s = ligne.symbole;
        // The first letter is upper case in the rows, so this gives 0 to 25. A row breaking that
        // rule is refused by the static_assert on lignes_valides().
        const int premiere = s[0] - 'A';
        // Column 0 is kept for one-letter symbols, which is why second letters start at 1. "H"
        // goes to [7][0] and "He" to [7][5], since 'e' - 'a' + 1 is 5, so the two never share a
        // cell.
        const int seconde = s.size() == 2 ? s[1] - 'a' + 1 : 0;
        // A filled cell means that an earlier row has the same symbol. Without this test the later
        // row would silently replace the earlier one, which could then no longer be found by
        // symbol.
        if (table[premiere][seconde] != 0) {
            throw std::logic_error("symbole en double"); // stops the compilation
        }
        // The highest number, 118, fits in the 8 bits of a cell, so the cast loses nothing.
        table[premiere][seconde] = static_cast<std::uint8_t>(ligne.numero);
    }
    return table;
}

// The built-in rows are checked when compiling: numbered 1..118 in order, symbols in
// official case, every number in exactly one family run, every family with a colour.
constexpr bool lignes_valides() {
    // Walks the rows by index, because the position is part of what is checked.
    for (std::size_t i = 0; i < LIGNES_ELEMENTS.size(); ++i) {
        const auto& ligne = LIGNES_ELEMENTS[i];
        const std::string_view s = ligne.symbole;
        // The order of the conditions matters: the empty test comes before s[0] is read, and the
        // size test before s[1]. Limiting symbols to one or two letters is also what lets two
        // indexes be enough for TableSymboles.
        if (ligne.numero != static_cast<int>(i) + 1 || s.empty() || s.size() > 2 ||
            !est_majuscule(s[0]) || (s.size() == 2 && !est_minuscule(s[1]))) {
            return false;
        }
        int series = 0;
        for (const auto& serie : SERIES_FAMILLES) {
            // Each comparison adds 0 or 1, and the loop goes through all the runs instead of
            // stopping at the first match. The total thus reveals a gap (0) as well as an overlap
            // (2 or more). Were the run 21..30 stretched to 21..31, element 31 would count 2, as
            // it also has its own "post_transition" run.
            series += serie.premier <= ligne.numero && ligne.numero <= serie.dernier;
        }
        // The colour is looked up only once the count is known to be 1, so famille_de() has a real
        // key to return here. ELEMENTS() can then store family and colour without testing for
        // empty values.
        if (series != 1 || couleur_de(famille_de(ligne.numero)).empty()) {
            return false;
        }
    }
    return true;
}
// Covers order, symbol case, families and colours. Duplicate symbols are caught separately, when
// TABLE_SYMBOLES is built just below.
static_assert(lignes_valides());

// Declaring it constexpr forces the build to evaluate the function, so its throw becomes a compile
// error and cannot happen in the running program. Lookups then only read a finished table.
constexpr TableSymboles TABLE_SYMBOLES = construire_table_symboles();

// Turns a table cell or a checked number into a record. Callers must pass 0 to 118: zero means
// "not found", while a negative number would wrap to a huge index in the cast. The pointer stays
// valid for the whole run, because the vector behind ELEMENTS() is neither changed nor destroyed
// after it is built.
const Element* element_numero(int numero) {
    return numero == 0 ? nullptr : &ELEMENTS()[static_cast<std::size_t>(numero) - 1];
}

} // namespace

// An unknown language code gives the French name, not an empty one.
std::string_view Element::nom(std::string_view langue) const {
    return selon_langue(langue, nom_fr, nom_en, nom_es, nom_de, nom_it, nom_pt);
}

std::string_view Element::nom_famille(std::string_view langue) const {
    // The namespace must be written out: inside the class, the plain name would find this
    // one-argument member and hide the two-argument function. The record's own family key is
    // passed on, and the language fallback is the same as for the element names.
    return elements::nom_famille(famille, langue);
}

std::string_view couleur_famille(std::string_view famille) {
    // Gives other files access to the lookup, which is private to this one. An unknown key yields
    // an empty view.
    return couleur_de(famille);
}

std::string_view nom_famille(std::string_view famille, std::string_view langue) {
    // The two arguments fail differently: an unknown family gives an empty view, whereas an
    // unknown language gives the French text. ("gaz_noble", "de") returns "Edelgas", ("gaz_noble",
    // "xx") returns "Gaz noble", and ("xx", "de") returns nothing.
    for (const auto& noms : NOMS_FAMILLES) {
        if (noms.famille == famille) {
            return selon_langue(langue, noms.fr, noms.en, noms.es, noms.de, noms.it, noms.pt);
        }
    }
    return {};
}

// The records are built by the first call, and the language guarantees that this happens once even
// if several threads arrive together; the others wait for the finished vector. Building inside the
// function also lets static initialisers of other files call it without depending on the order in
// which files are initialised.
const std::vector<Element>& ELEMENTS() {
    // Never destroyed: a background analysis may still read it while the program exits.
    static const std::vector<Element>& elements = *new std::vector<Element>([] {
        std::vector<Element> resultat;
        // The final size is known, so a single allocation is enough.
        resultat.reserve(LIGNES_ELEMENTS.size());
        for (const auto& ligne : LIGNES_ELEMENTS) {
            // The family is not stored in the raw rows: it comes from the runs and in turn selects
            // the colour. The compile-time checks ensure that neither is empty for these rows.
            const std::string_view famille = famille_de(ligne.numero);
            // The values are passed by position. Keep the six names in the order fr, en, es, de,
            // it, pt, as a swap between them would not be reported by the compiler.
            resultat.push_back(Element{ligne.numero, ligne.symbole, ligne.fr, ligne.en, ligne.es,
                                       ligne.de, ligne.it, ligne.pt, famille, couleur_de(famille)});
        }
        return resultat;
    }());
    return elements;
}

// Expects the official case: "He" is found, while "he" and "HE" are not. Length is counted in
// bytes, so a single accented letter in UTF-8 passes the size test but fails the letter test.
const Element* IndexParSymbole::trouver(std::string_view symbole) const {
    // These tests must come before any indexing, as the table has cells only for the letters A to
    // Z.
    if (symbole.empty() || symbole.size() > 2 || !est_majuscule(symbole[0])) {
        return nullptr;
    }
    if (symbole.size() == 1) {
        // Column 0 holds the one-letter symbols. "H" gives 1, while "A" finds a 0 there, which
        // element_numero() turns into a null pointer.
        return element_numero(TABLE_SYMBOLES[symbole[0] - 'A'][0]);
    }
    // Separates a symbol from two capitals in a row: "Co" continues to the table, "CO" stops here.
    if (!est_minuscule(symbole[1])) {
        return nullptr;
    }
    // For "Co" this reads [2][15], which holds 27. A pair of letters that is not a symbol reads 0
    // and gives null.
    return element_numero(TABLE_SYMBOLES[symbole[0] - 'A'][symbole[1] - 'a' + 1]);
}

// Shares the table with IndexParSymbole, but the first letter is measured from 'a'. It accepts
// lower case only and does no conversion, so "fe" is found and "Fe" is not; callers must lower the
// case of their text beforehand.
const Element* IndexParSymboleMinuscule::trouver(std::string_view symbole) const {
    if (symbole.empty() || symbole.size() > 2 || !est_minuscule(symbole[0])) {
        return nullptr;
    }
    if (symbole.size() == 1) {
        return element_numero(TABLE_SYMBOLES[symbole[0] - 'a'][0]);
    }
    if (!est_minuscule(symbole[1])) {
        return nullptr;
    }
    // For "fe" this reads [5][5], which holds 26.
    return element_numero(TABLE_SYMBOLES[symbole[0] - 'a'][symbole[1] - 'a' + 1]);
}

const Element* IndexParNumero::trouver(int numero) const {
    // element_numero() handles 0 but does no other range check, so negative numbers and those
    // above 118 must be stopped here before they are used as an index.
    if (numero < 1 || numero > static_cast<int>(LIGNES_ELEMENTS.size())) {
        return nullptr;
    }
    return element_numero(numero);
}

const std::vector<int>& LONGUEURS_SYMBOLES() {
    // Built once on the first call and left allocated at exit, like the element vector, so the
    // returned reference stays usable until the program ends. Building it calls ELEMENTS(), which
    // may in turn build the records; ELEMENTS() does not call back, so the two initialisations
    // cannot wait on each other.
    static const std::vector<int>& longueurs = *new std::vector<int>([] {
        std::vector<int> resultat;
        for (const auto& element : ELEMENTS()) {
            const int longueur = static_cast<int>(element.symbole.size());
            // Keeps one copy of each length. The search stays short because the symbols have only
            // one or two letters, so the list holds at most two values.
            if (std::find(resultat.begin(), resultat.end(), longueur) == resultat.end()) {
                resultat.push_back(longueur);
            }
        }
        // Longest first: hydrogen adds 1, helium adds 2, and the sort turns {1, 2} into {2, 1}. A
        // caller that tries the lengths in this order meets "He" before "H"; ascending order would
        // reverse that.
        std::sort(resultat.begin(), resultat.end(), std::greater<>());
        return resultat;
    }());
    return longueurs;
}

// Returns display text, not a number: the decimal comma and the brackets make it unfit for direct
// numeric parsing.
std::string_view masse_atomique(int numero) {
    // Numbers outside the table give an empty view, so callers need not check the range first.
    if (numero < 1 || numero > static_cast<int>(MASSES_ATOMIQUES.size())) {
        return {};
    }
    // Number 43 reads index 42 and gives "[98]". The masses have no number of their own to compare
    // with, so inserting or dropping an entry would shift all those after it.
    return MASSES_ATOMIQUES[static_cast<std::size_t>(numero) - 1];
}

std::string_view etat_physique(int numero) {
    // A generic lambda, so that the two sets may have different types, such as arrays of different
    // lengths. It captures the number by value.
    const auto contient = [numero](const auto& ensemble) {
        return std::find(ensemble.begin(), ensemble.end(), numero) != ensemble.end();
    };
    if (contient(GAZ_TEMPERATURE_AMBIANTE)) {
        return "gaz";
    }
    if (contient(LIQUIDES_TEMPERATURE_AMBIANTE)) {
        return "liquide";
    }
    // Solid is what remains when neither set holds the number, so there is no list of solids to
    // maintain. The range is not checked: a number that is not an element also ends here unless
    // one of the sets lists it. The three results are fixed words, not translated by language.
    return "solide";
}

// Run-time check of the built records and of the table grid. It returns normally when both agree
// and otherwise throws std::logic_error, which the caller must be ready to receive. Calling it
// also builds the records if nothing has used them yet.
void verifier_tables() {
    const auto& elements = ELEMENTS();
    bool table_complete = elements.size() == 118;
    // The flag in the loop condition does two jobs: with a wrong size the loop is not entered at
    // all, and after a first misplaced number it ends, so one bad record is enough to fail the
    // check.
    for (std::size_t i = 0; table_complete && i < elements.size(); ++i) {
        table_complete = elements[i].numero == static_cast<int>(i) + 1;
    }
    if (!table_complete) {
        throw std::logic_error("Il doit toujours y avoir exactement 118 elements.");
    }
    // The grid comes from another module, so the compile-time checks on the rows above say nothing
    // about it. Only the number of places is compared here, not which element stands where.
    if (tableau_periodique::nombre_places() != 118) {
        throw std::logic_error("La grille doit couvrir les 118 elements");
    }
}

} // namespace zorvane::elements
