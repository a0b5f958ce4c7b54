#include "core/texte.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace zorvane::texte;

TEST(Utf8, RepereLaPremiereSequenceMalFormee) {
    struct Cas {
        std::string octets;
        std::optional<std::size_t> erreur;
    };
    const std::vector<Cas> cas{
        {"", std::nullopt},
        {"café ñ 日本 😀", std::nullopt},
        {"ab\x80", 2},            // lone continuation byte
        {"a\xC3", 1},             // truncated sequence
        {"\xC0\x80", 0},          // overlong NUL
        {"ok\xE0\x80\xAF", 2},    // overlong slash
        {"\xED\xA0\x80", 0},      // UTF-16 surrogate
        {"x\xF4\x90\x80\x80", 1}, // above U+10FFFF
        {"\xFF", 0},
        {"é\xC3(", 2}, // bad continuation
        // Found after whole blocks of ASCII, at every place in a block of eight bytes.
        {"abcdefg\x80", 7},
        {"abcdefgh\x80", 8},
        {"abcdefghijklmno\xC3(xyzxyzxyz", 15},
        {"abcdefghij\xC3", 10},
        {"abcdefghéèà\xE2\x80(stuvwxyz", 14},
        {"0123456789«»—…\xF0\x9F\x98", 20},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(premiere_erreur_utf8(c.octets), c.erreur) << c.octets;
    }
}

TEST(Utf8, AllerRetourParLesPointsDeCode) {
    const std::string s = "aé€😀";
    EXPECT_EQ(vers_points_code(s), (std::u32string{U'a', U'é', U'€', U'😀'}));
    EXPECT_EQ(vers_utf8(vers_points_code(s)), s);
    EXPECT_EQ(vers_points_code("a\xFF"), (std::u32string{U'a', U'\uFFFD'}));
}

// The encoder answers white space below U+1680 itself: there, only ASCII's, U+0085 and
// U+00A0 have the property.
TEST(Espace, SousU1680SeulsLAsciiU0085EtU00A0) {
    for (char32_t c = 0x80; c < 0x1680; ++c)
        EXPECT_EQ(est_espace(c), c == 0x85 || c == 0xA0) << static_cast<unsigned>(c);
    EXPECT_TRUE(est_espace(0x1680));
    EXPECT_TRUE(est_espace(0x3000));
}

TEST(Rogner, EnleveToutLEspaceUnicodeAutour) {
    const std::vector<std::pair<std::string, std::string>> cas{
        {"  chat \t", "chat"},
        {"\u00A0\u3000chat\u2003\u202F", "chat"},
        {"pomme de terre", "pomme de terre"},
        {" \r\n\x0B\x0C ", ""},
        {"\uFEFFmot", "\uFEFFmot"}, // a byte-order mark is not white space
        {"é", "é"},
        {"", ""},
        // Words that start or end outside ASCII, next to the white space of the same
        // two-byte range (U+0085, U+00A0).
        {"été", "été"},
        {"\u00A0été\u0085", "été"},
        {"\u0085x\u00A0", "x"},
        {"ߐ \u00A0", "ߐ"}, // U+07D0, the last two-byte lead
        {"a", "a"},
        {"\xC3", "\xC3"}, // ill-formed bytes stay
        {"\xC3(\xDF", "\xC3(\xDF"},
    };
    for (const auto& [entree, attendu] : cas) {
        EXPECT_EQ(rogner(entree), attendu) << entree;
    }
}

TEST(Casse, CorrespondancesCompletes) {
    EXPECT_EQ(minuscules("ÉTÉ Ñandú"), "été ñandú");
    EXPECT_EQ(minuscules("İ"), "i\u0307");
    EXPECT_EQ(minuscules("ΟΔΟΣ ΟΔΟΣ"), "οδος οδος"); // final sigma depends on context
    EXPECT_EQ(minuscules("ABC-xyz'1"), "abc-xyz'1");
    EXPECT_EQ(majuscules("straße"), "STRASSE");
    EXPECT_EQ(majuscules("fer"), "FER");
    EXPECT_THROW(minuscules("a\xFF"), std::invalid_argument);
}

TEST(Caracteres, LettresEtChiffres) {
    EXPECT_TRUE(est_lettre(U'é'));
    EXPECT_TRUE(est_lettre(U'ß'));
    EXPECT_FALSE(est_lettre(U'-'));
    EXPECT_FALSE(est_lettre(U'3'));
    EXPECT_EQ(valeur_chiffre(U'7'), 7);
    EXPECT_EQ(valeur_chiffre(U'\u0663'), 3); // Arabic-Indic three
    EXPECT_EQ(valeur_chiffre(U'²'), -1);     // superscript two is not a decimal digit
    EXPECT_EQ(valeur_chiffre(U'a'), -1);
}

TEST(PointsDeCode, LongueurEtSousChaine) {
    EXPECT_EQ(longueur("niño😀"), 5U);
    EXPECT_EQ(sous_chaine("niño😀", 2, 2), "ño");
    EXPECT_EQ(sous_chaine("niño😀", 4), "😀");
    EXPECT_EQ(sous_chaine("abc", 5), "");
}

} // namespace
