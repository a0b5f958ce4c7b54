#pragma once
// Every Unicode question of the system in one place: UTF-8 checks and decoding,
// white space, full case mapping (root locale), letters and digits, code-point lengths.
// Words are UTF-8 `std::string`s throughout.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::texte {

/// Offset of the first byte that is not part of a well-formed UTF-8 sequence
/// (overlong forms, surrogates and values above U+10FFFF are ill-formed); nullopt when valid.
std::optional<std::size_t> premiere_erreur_utf8(std::string_view s);
inline bool est_utf8_valide(std::string_view s) {
    return !premiere_erreur_utf8(s);
}

/// Decodes the code point at `s[i]` into `c`: its length in bytes, or 0 (c undefined) when
/// the bytes there are not a well-formed sequence. Inline: the encoder's reading loop calls it
/// for every non-ASCII character.
inline std::size_t decoder_point(std::string_view s, std::size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t n;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

/// Decodes valid UTF-8 into code points. Ill-formed bytes become U+FFFD.
std::u32string vers_points_code(std::string_view s);
/// Encodes code points as UTF-8.
std::string vers_utf8(std::u32string_view s);

/// Whether a code point has the Unicode White_Space property.
bool est_espace(char32_t c);
namespace detail {
/// Whether `s` neither starts nor ends with white space, answered from its end bytes alone
/// for the usual word: printable ASCII, or a two-byte sequence from U+00C0 (a range without
/// white space). False means "look closer", not "it has some".
inline bool bords_sans_espace(std::string_view s) {
    if (s.size() < 2)
        return false;
    const auto premier = static_cast<unsigned char>(s.front());
    const auto dernier = static_cast<unsigned char>(s.back());
    const auto avant_dernier = static_cast<unsigned char>(s[s.size() - 2]);
    const bool debut_net =
        (premier > ' ' && premier < 0x80) ||
        (premier >= 0xC3 && premier <= 0xDF && (static_cast<unsigned char>(s[1]) & 0xC0) == 0x80);
    const bool fin_nette =
        (dernier > ' ' && dernier < 0x80) ||
        ((dernier & 0xC0) == 0x80 && avant_dernier >= 0xC3 && avant_dernier <= 0xDF);
    return debut_net && fin_nette;
}
/// `rogner` through the Unicode tables.
std::string_view rogner_unicode(std::string_view s);
} // namespace detail

/// The text without its leading and trailing Unicode white space. Inline: every line of a
/// dictionary goes through it, and nearly all come back as they are.
inline std::string_view rogner(std::string_view s) {
    return detail::bords_sans_espace(s) ? s : detail::rogner_unicode(s);
}

/// Full lower-case mapping in the root locale ("ÉTÉ" -> "été", "İ" -> "i̇", final sigma).
std::string minuscules(std::string_view s);
/// Full upper-case mapping in the root locale ("straße" -> "STRASSE").
std::string majuscules(std::string_view s);

/// Whether a code point is a letter (general category L*).
bool est_lettre(char32_t c);
/// Decimal digit value 0..9 of a code point of category Nd, or -1.
int valeur_chiffre(char32_t c);

/// Length in code points of valid UTF-8.
std::size_t longueur(std::string_view s);
/// The code points [debut, debut + n) of valid UTF-8 (clipped to its length).
std::string sous_chaine(std::string_view s, std::size_t debut,
                        std::size_t n = std::string_view::npos);

} // namespace zorvane::texte
