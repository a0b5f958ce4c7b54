/*
 * Checks how a formula text becomes a merged list of atom counts, and how such a list is compared,
 * filled and written back. Formulas go through parser_formule; the result is then compared through
 * entrees(), where the order matters, or as Atomes, where it does not. Refused formulas are
 * compared by their whole message, which erreur_de fetches. _analyser_segment is also called
 * directly, to see where reading stops inside a group. The last test moves up to a whole
 * "name|formula|explanation" line, where a bad formula gives nullopt instead of an exception. The
 * tests share no state and can run in any order.
 */
#include "core/composes.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorvane::composes;
using Entrees = std::vector<Atomes::Entree>;

// The message of the FormuleInvalide a formula raises, or "(lue)" when it reads.
std::string erreur_de(const std::string& formule) {
    // Only FormuleInvalide is turned into text. Another exception type leaves this function and
    // fails the calling test.
    try {
        parser_formule(formule);
        return "(lue)";
    } catch (const FormuleInvalide& e) {
        return e.what();
    }
}

// A symbol takes its place at its first appearance, and later counts are added there. "CH3COOH"
// gives C 1+1, H 3+1 and O 1+1, in the order C, H, O.
TEST(Formule, LecturesEnOrdreDeFusion) {
    struct Cas {
        std::string formule;
        Entrees attendu;
    };
    // A number after a group multiplies everything inside it, level by level: in "Mg(Al(OH)4)2"
    // the single O becomes 4, then 8. A count of 0 keeps its entry, and an empty group is accepted
    // as long as an atom stands elsewhere. Leading zeros do not count towards the size limit, and
    // the last row is the largest signed 64-bit value.
    const std::vector<Cas> cas{
        {"H2O", {{"H", 2}, {"O", 1}}},
        {"CaCO3", {{"Ca", 1}, {"C", 1}, {"O", 3}}},
        {"Ca(OH)2", {{"Ca", 1}, {"O", 2}, {"H", 2}}},
        {"Al2(SO4)3", {{"Al", 2}, {"S", 3}, {"O", 12}}},
        {"(OH)2Ca", {{"O", 2}, {"H", 2}, {"Ca", 1}}},
        {"H(OH)", {{"H", 2}, {"O", 1}}},
        {"CH3COOH", {{"C", 2}, {"H", 4}, {"O", 2}}},
        {"Mg(Al(OH)4)2", {{"Mg", 1}, {"Al", 2}, {"O", 8}, {"H", 8}}},
        {"CO", {{"C", 1}, {"O", 1}}},
        {"Co", {{"Co", 1}}},
        {"Sc", {{"Sc", 1}}},
        {"SC", {{"S", 1}, {"C", 1}}},
        {"  NaCl  ", {{"Na", 1}, {"Cl", 1}}},
        {"\u00A0\tNaCl\u3000\n", {{"Na", 1}, {"Cl", 1}}},
        {"H02", {{"H", 2}}},
        {"H0", {{"H", 0}}},
        {"H()", {{"H", 1}}},
        {"()H", {{"H", 1}}},
        {"(OH)0", {{"O", 0}, {"H", 0}}},
        {"H0H2", {{"H", 2}}},
        {"((H2)3)4", {{"H", 24}}},
        {"K4(Fe(CN)6)", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}},
        {"H\u0662O", {{"H", 2}, {"O", 1}}}, // Arabic-Indic digit two
        {"C\uFF11\uFF12", {{"C", 12}}},     // full-width digits
        {"Og118", {{"Og", 118}}},
        {"H00000000000000000000000000001", {{"H", 1}}},
        {"H9223372036854775807", {{"H", 9223372036854775807}}},
    };
    for (const auto& c : cas) {
        // The exception is caught for each row, so one refused formula is reported by name and the
        // other rows still run.
        try {
            EXPECT_EQ(parser_formule(c.formule).entrees(), c.attendu) << c.formule;
        } catch (const FormuleInvalide& e) {
            ADD_FAILURE() << c.formule << " : " << e.what();
        }
    }
}

// For a total that does not fit, the position is that of the atom or group being added. In
// "CH9223372036854775807H" the digits fill positions 2 to 20, so the second H fails at 21. In
// "O(H2)4611686018427387904" the product is 2 times 2^62, one more than the largest count, and
// position 1 is the opening parenthesis. For a written number that is too big, the position is its
// first digit.
TEST(Formule, MessagesDErreur) {
    struct Cas {
        std::string formule;
        std::string message;
    };
    // Outer spaces are removed before the formula is quoted and positions are counted, so "  H2 O
    // " fails at 2, not at 4. The quoted fragment stops after five characters, not bytes: '·5H2O'
    // appears whole although it takes six bytes in UTF-8. When a text has several errors, the
    // first one met is reported, as in "é)".
    const std::vector<Cas> cas{
        {"", "Formule vide."},
        {"   ", "Formule vide."},
        {"\u2003\n", "Formule vide."},
        {"()", "Formule vide."},
        {"()3", "Formule vide."},
        {"(())", "Formule vide."},
        {"co", "Fragment non reconnu dans la formule 'co' (à partir de la position 0 : 'co')"},
        {"H2 O", "Fragment non reconnu dans la formule 'H2 O' (à partir de la position 2 : ' O')"},
        {"CuSO4·5H2O", "Fragment non reconnu dans la formule 'CuSO4·5H2O' (à partir de la "
                       "position 5 : '·5H2O')"},
        {"2H2O", "Fragment non reconnu dans la formule '2H2O' (à partir de la position 0 : "
                 "'2H2O')"},
        {"H₂O", "Fragment non reconnu dans la formule 'H₂O' (à partir de la position 1 : '₂O')"},
        {"NaCL", "Fragment non reconnu dans la formule 'NaCL' (à partir de la position 3 : 'L')"},
        {"Xx", "Fragment non reconnu dans la formule 'Xx' (à partir de la position 0 : 'Xx')"},
        {"[Cu(NH3)4]SO4", "Fragment non reconnu dans la formule '[Cu(NH3)4]SO4' (à partir de la "
                          "position 0 : '[Cu(N')"},
        {"SO4^2-", "Fragment non reconnu dans la formule 'SO4^2-' (à partir de la position 3 : "
                   "'^2-')"},
        {"éH2O", "Fragment non reconnu dans la formule 'éH2O' (à partir de la position 0 : "
                 "'éH2O')"},
        {"  H2 O  ", "Fragment non reconnu dans la formule 'H2 O' (à partir de la position 2 : "
                     "' O')"},
        {"Ca(OH2", "Parenthèse non fermée dans la formule 'Ca(OH2'."},
        {"((H)", "Parenthèse non fermée dans la formule '((H)'."},
        {"(", "Parenthèse non fermée dans la formule '('."},
        {"NaCl)", "Parenthèse fermante inattendue dans la formule 'NaCl)' (position 4)."},
        {")", "Parenthèse fermante inattendue dans la formule ')' (position 0)."},
        {"()3)", "Parenthèse fermante inattendue dans la formule '()3)' (position 3)."},
        {"Ca(OH)2)(", "Parenthèse fermante inattendue dans la formule 'Ca(OH)2)(' (position 7)."},
        {"é)", "Fragment non reconnu dans la formule 'é)' (à partir de la position 0 : 'é)')"},
        {"Hé)", "Fragment non reconnu dans la formule 'Hé)' (à partir de la position 1 : 'é)')"},
        // Counts that do not fit: the written number, then totals of sums and products.
        {"H9223372036854775808", "Nombre trop grand dans la formule 'H9223372036854775808' "
                                 "(position 1)."},
        {"(H)99999999999999999999999", "Nombre trop grand dans la formule "
                                       "'(H)99999999999999999999999' (position 3)."},
        {"CH9223372036854775807H", "Nombre d'atomes trop grand dans la formule "
                                   "'CH9223372036854775807H' (position 21)."},
        {"O(H2)4611686018427387904", "Nombre d'atomes trop grand dans la formule "
                                     "'O(H2)4611686018427387904' (position 1)."},
        {"H(H9223372036854775807)", "Nombre d'atomes trop grand dans la formule "
                                    "'H(H9223372036854775807)' (position 1)."},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(erreur_de(c.formule), c.message) << c.formule;
    }
}

// Callers may catch std::invalid_argument without knowing FormuleInvalide. This also holds for a
// number too large to read, which must not surface as a range error.
TEST(Formule, ErreurEstUneValeurInvalide) {
    EXPECT_THROW(parser_formule("co"), std::invalid_argument);
    EXPECT_THROW(parser_formule("H99999999999999999999"), std::invalid_argument);
}

TEST(Formule, ImbricationProfondeSansPlantage) {
    // At this depth, a reader that called itself once per parenthesis could exhaust the stack.
    constexpr std::size_t profondeur = 100'000;
    const std::string ouvertes(profondeur, '(');
    const std::string fermees(profondeur, ')');

    EXPECT_EQ(parser_formule(ouvertes + "H" + fermees).entrees(), (Entrees{{"H", 1}}));
    EXPECT_EQ(erreur_de(ouvertes + "H"),
              "Parenthèse non fermée dans la formule '" + ouvertes + "H'.");
    EXPECT_EQ(erreur_de(ouvertes + fermees), "Formule vide.");

    // A hundred thousand products by one must leave the count at 1, so the depth alone raises no
    // overflow.
    std::string fois_un = ouvertes + "O";
    for (std::size_t i = 0; i < profondeur; ++i) {
        fois_un += ")1";
    }
    EXPECT_EQ(parser_formule(fois_un).entrees(), (Entrees{{"O", 1}}));

    // Doubling at every level overflows after 62 levels; the error names the group.
    std::string doubles = ouvertes + "H";
    // Each ")2" closes the innermost group still open. The k-th one makes the count 2^k and
    // belongs to the parenthesis at position 100000 - k. The 63rd would reach 2^63, which does not
    // fit, so the error names position 99937.
    for (std::size_t i = 0; i < profondeur; ++i) {
        doubles += ")2";
    }
    const std::string message = erreur_de(doubles);
    // The message quotes the whole formula of several hundred thousand characters, so only its
    // beginning and the position are compared.
    EXPECT_EQ(message.rfind("Nombre d'atomes trop grand dans la formule '", 0), 0U);
    EXPECT_NE(message.find("(position " + std::to_string(profondeur - 63) + ")."),
              std::string::npos);
}

TEST(Formule, NeLeveQueFormuleInvalide) {
    // Random texts over an alphabet rich in traps, including ill-formed UTF-8.
    const std::vector<std::string> morceaux{
        "(",      ")", "H", "e", "C",    "l",    "o", "0", "1",  "9",   "99999999999", " ",
        "\u00A0", "·", "₂", "é", "\xFF", "\xC3", "[", "2", "Og", "Uue", ")0",          "(("};
    // The fixed seed makes a failing run repeatable with the same standard library. The
    // distributions are not specified bit for bit, so another library may draw other texts.
    std::mt19937 generateur(12345);
    std::uniform_int_distribution<std::size_t> choix(0, morceaux.size() - 1);
    // A size of 0 is allowed and gives the empty formula, which must raise FormuleInvalide like
    // the other refusals.
    std::uniform_int_distribution<int> taille(0, 12);
    for (int essai = 0; essai < 20'000; ++essai) {
        std::string formule;
        for (int k = taille(generateur); k > 0; --k) {
            formule += morceaux[choix(generateur)];
        }
        try {
            const Atomes atomes = parser_formule(formule);
            // A formula that reads has at least one entry, even if its count is 0, because a
            // formula without any atom raises an error.
            EXPECT_FALSE(atomes.empty()) << formule;
        } catch (const FormuleInvalide&) {
        } catch (const std::exception& e) {
            // FormuleInvalide is an expected outcome and is caught first, since it is itself a
            // std::exception. What arrives here is another type, and it is reported with the text
            // that caused it.
            ADD_FAILURE() << formule << " : " << e.what();
        }
    }
}

// Reading stops on the closing parenthesis that has no opening one in the segment, and the
// position points at it, not after it. From 3 in "Ca(OH)2" it reads O and H and stops at 5, so the
// 2 is not applied. Groups opened inside the segment are still multiplied: from 3 in
// "Mg(Al(OH)4)2", O is 4. Starting at the end of the text gives no atoms and no error.
TEST(FormuleSegment, SArreteALaFermanteNonOuverte) {
    struct Cas {
        std::string formule;
        std::size_t depart;
        Entrees atomes;
        std::size_t position;
    };
    const std::vector<Cas> cas{
        {"NaCl)H", 0, {{"Na", 1}, {"Cl", 1}}, 4},
        {"Ca(OH)2", 3, {{"O", 1}, {"H", 1}}, 5},
        {"Ca(OH)2", 7, {}, 7},
        {"Mg(Al(OH)4)2", 3, {{"Al", 1}, {"O", 4}, {"H", 4}}, 10},
        {"H2O", 0, {{"H", 2}, {"O", 1}}, 3},
    };
    for (const auto& c : cas) {
        const Segment s = _analyser_segment(c.formule, c.depart);
        EXPECT_EQ(s.atomes.entrees(), c.atomes) << c.formule << " @" << c.depart;
        EXPECT_EQ(s.position, c.position) << c.formule << " @" << c.depart;
    }
}

TEST(FormuleEcriture, SuitLOrdreEtEcritLesNombresSaufUn) {
    // Groups are written flat. A count of 1 is left out, but 0 is written, because a bare "H"
    // would read back as one atom. Digits come out as ASCII whatever script they were read in.
    const std::vector<std::pair<std::string, std::string>> cas{
        {"Ca(OH)2", "CaO2H2"},         {"H2O", "H2O"},
        {"CH3COOH", "C2H4O2"},         {"H0", "H0"},
        {"Mg(Al(OH)4)2", "MgAl2O8H8"}, {"C12H22O11", "C12H22O11"},
        {"(OH)2Ca", "O2H2Ca"},         {"H\u0662O", "H2O"},
    };
    for (const auto& [formule, plate] : cas) {
        EXPECT_EQ(formater_formule(parser_formule(formule)), plate) << formule;
    }
    // An empty list is written as an empty text, which parser_formule refuses, so this one case
    // does not read back.
    EXPECT_EQ(formater_formule(Atomes{}), "");
    EXPECT_EQ(formater_formule(Atomes{{"O", 1}, {"H", 2}}), "OH2");
    EXPECT_EQ(formater_formule(Atomes{{"H", 9223372036854775807}}), "H9223372036854775807");
}

TEST(FormuleAtomes, FusionEgaliteEtDepassement) {
    Atomes a;
    a.ajouter("O", 1);
    a.ajouter("H", 1);
    // Adding 0 to a symbol already present changes neither its count nor its place.
    a.ajouter("O", 0);
    a.ajouter("H", 1);
    EXPECT_EQ(a.entrees(), (Entrees{{"O", 1}, {"H", 2}}));
    EXPECT_EQ(a.nombre("H"), 2);
    EXPECT_EQ(a.nombre("Na"), 0);
    EXPECT_FALSE(a.contient("Na"));

    // Equality ignores the order, and an entry of 0 weighs as an absent symbol: the
    // counts built from clicks never hold a 0, yet "CH0" must be buildable.
    EXPECT_EQ(a, parser_formule("H2O"));
    EXPECT_FALSE(a == parser_formule("H2O2"));
    // Both directions are compared, because the symbol that differs is present on one side only.
    EXPECT_FALSE(a == parser_formule("H2"));
    EXPECT_FALSE(parser_formule("H2") == a);
    EXPECT_EQ(parser_formule("HN0"), parser_formule("H"));
    EXPECT_EQ(parser_formule("H"), parser_formule("HN0"));
    EXPECT_EQ(parser_formule("H0"), Atomes{});
    // Both sides hold one entry, so comparing the number of entries would not tell them apart.
    EXPECT_FALSE(parser_formule("H0") == parser_formule("N"));
    EXPECT_EQ(parser_formule("Ca(OH)2"), parser_formule("CaO2H2"));

    Atomes plein{{"C", 9223372036854775807}};
    EXPECT_THROW(plein.ajouter("C", 1), std::overflow_error);
    // An addition that overflows leaves the earlier count as it was.
    EXPECT_EQ(plein.nombre("C"), 9223372036854775807);
    EXPECT_THROW(plein.ajouter("H", -1), std::invalid_argument);
    // A negative count is refused before an entry is made for the new symbol.
    EXPECT_FALSE(plein.contient("H"));
}

TEST(LigneCompose, ChampsEtLignesIgnorees) {
    struct Cas {
        std::string ligne;
        std::optional<Compose> attendu;
    };
    // Only the first two bars separate fields. Later ones belong to the explanation, so "x|C||"
    // has the explanation "|". Fields are trimmed, line ends included, and a line without a name
    // or a readable formula gives nullopt.
    const std::vector<Cas> cas{
        {" sel | NaCl ", Compose{"sel", "NaCl", {{"Na", 1}, {"Cl", 1}}, ""}},
        {"eau|H2O|Indispensable à la vie.",
         Compose{"eau", "H2O", {{"H", 2}, {"O", 1}}, "Indispensable à la vie."}},
        {"chaux éteinte|Ca(OH)2|  a|b  ",
         Compose{"chaux éteinte", "Ca(OH)2", {{"Ca", 1}, {"O", 2}, {"H", 2}}, "a|b"}},
        {"x|C||", Compose{"x", "C", {{"C", 1}}, "|"}},
        {"eau|H2O|\r\n", Compose{"eau", "H2O", {{"H", 2}, {"O", 1}}, ""}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"sel", std::nullopt},
        {"|NaCl", std::nullopt},
        {"sel|", std::nullopt},
        {"sel| |explication", std::nullopt},
        {"sel|nacl", std::nullopt},
        {"sel|()|rien", std::nullopt},
    };
    for (const auto& c : cas) {
        const auto lu = lire_ligne_compose(c.ligne);
        // Once this holds, testing lu is enough to read both optionals below.
        ASSERT_EQ(lu.has_value(), c.attendu.has_value()) << c.ligne;
        if (lu) {
            EXPECT_EQ(lu->nom, c.attendu->nom) << c.ligne;
            EXPECT_EQ(lu->formule, c.attendu->formule) << c.ligne;
            // The entries are compared rather than the Atomes, whose equality would ignore their
            // order.
            EXPECT_EQ(lu->atomes.entrees(), c.attendu->atomes.entrees()) << c.ligne;
            EXPECT_EQ(lu->explication, c.attendu->explication) << c.ligne;
        }
    }
}

} // namespace
