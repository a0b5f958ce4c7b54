/*
 * Checks, decodes, trims, changes case and slices UTF-8 text. Functions that need code points step
 * through the bytes with decoder, whose result of 0 marks an ill-formed sequence; each caller
 * decides whether to report it, replace it, stop or throw. Case mapping goes through casse_icu,
 * with a table of lower-case Latin letters as a shortcut for minuscules. That table is the only
 * state kept between calls, filled on first use and constant afterwards.
 */
#include "core/texte.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>
#include <vector>

namespace zorvane::texte {

namespace {

std::size_t decoder(std::string_view s, std::size_t i, char32_t& c) {
    return decoder_point(s, i, c);
}

// The lead byte carries the length and the top bits, and each following byte carries six more.
// U+00E9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void ajouter_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

enum class Casse { minuscules, majuscules };

// Case mapping of a whole text through ICU (root locale), which handles the
// context-dependent rules such as the Greek final sigma.
std::string casse_icu(std::string_view s, Casse casse) {
    // UTF-16 never needs more units than UTF-8 has bytes: one to three bytes give one unit, four
    // bytes give two. The extra unit leaves room for the terminator.
    std::vector<UChar> source(s.size() + 1);
    int32_t longueur_source = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF8(source.data(), static_cast<int32_t>(source.size()), &longueur_source, s.data(),
                  static_cast<int32_t>(s.size()), &err);
    // ICU refuses ill-formed UTF-8 here, so bad input ends in invalid_argument before any mapping
    // is done.
    if (U_FAILURE(err)) {
        throw std::invalid_argument("texte UTF-8 invalide");
    }
    // Full case mapping can lengthen text, as when ß becomes SS. Three units per source unit cover
    // the largest expansion.
    std::vector<UChar> cible(static_cast<std::size_t>(longueur_source) * 3 + 4);
    err = U_ZERO_ERROR;
    const int32_t longueur_cible =
        casse == Casse::minuscules ? u_strToLower(cible.data(), static_cast<int32_t>(cible.size()),
                                                  source.data(), longueur_source, "", &err)
                                   : u_strToUpper(cible.data(), static_cast<int32_t>(cible.size()),
                                                  source.data(), longueur_source, "", &err);
    if (U_FAILURE(err)) {
        throw std::runtime_error("conversion de casse impossible");
    }
    // A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair takes four for its
    // two units. The string is cut to the real length at the end.
    std::string out(static_cast<std::size_t>(longueur_cible) * 3 + 4, '\0');
    int32_t longueur_out = 0;
    err = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &longueur_out, cible.data(),
                longueur_cible, &err);
    if (U_FAILURE(err)) {
        throw std::runtime_error("conversion UTF-8 impossible");
    }
    out.resize(static_cast<std::size_t>(longueur_out));
    return out;
}

// Lower case of the Latin code points below U+0250, computed once through ICU: most
// dictionary words only use these, and none of them has a context-dependent mapping.
constexpr char32_t LIMITE_LATIN = 0x250;
// Entries are strings because a mapping may yield several code points, as U+0130 does. Filling the
// table must go through casse_icu: minuscules reads this same table and would re-enter its
// initialisation.
const std::array<std::string, LIMITE_LATIN>& minuscules_latines() {
    // Never destroyed: a background analysis may still use it while the program exits.
    static const auto& table = *new std::array<std::string, LIMITE_LATIN>([] {
        std::array<std::string, LIMITE_LATIN> t;
        for (char32_t c = 0; c < LIMITE_LATIN; ++c) {
            std::string u;
            ajouter_utf8(u, c);
            t[c] = c < 0x80 ? std::string(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c))
                            : casse_icu(u, Casse::minuscules);
        }
        return t;
    }());
    return table;
}

} // namespace

// Returns the start of the bad sequence, not the byte that breaks it: for the bytes 61 62 C3 28
// the answer is 2.
std::optional<std::size_t> premiere_erreur_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // ASCII eight bytes at a time, up to the first byte of a longer sequence.
        if (i + 8 <= s.size()) {
            std::uint64_t bloc;
            // memcpy allows the read at any alignment. The mask then keeps the top bit of each
            // byte, which is set only in non-ASCII bytes.
            std::memcpy(&bloc, s.data() + i, 8);
            const std::uint64_t hauts = bloc & 0x8080808080808080ULL;
            if (hauts == 0) {
                i += 8;
                continue;
            }
            // Turns the first high bit into a byte offset. If byte 3 is the first non-ASCII one,
            // little-endian finds 31 trailing zeros and big-endian 24 leading zeros; both divide
            // to 3.
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(hauts)) / 8;
            else
                i += static_cast<std::size_t>(std::countl_zero(hauts)) / 8;
        } else if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        // Two-byte sequences, the accented letters and most punctuation of Latin text,
        // checked here without decoding.
        if (const auto b0 = static_cast<unsigned char>(s[i]);
            b0 >= 0xC2 && b0 <= 0xDF && i + 1 < s.size() &&
            (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        // Longer sequences arrive here, and so do two-byte ones that failed the quick test, so
        // that the decoder settles whether they are errors.
        char32_t c = 0;
        const std::size_t n = decoder(s, i, c);
        if (n == 0) {
            return i;
        }
        i += n;
    }
    return std::nullopt;
}

std::u32string vers_points_code(std::string_view s) {
    std::u32string out;
    // The byte count is an upper bound, since each step consumes at least one byte and adds one
    // code point.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = 0;
        const std::size_t n = decoder(s, i, c);
        if (n == 0) {
            out.push_back(U'\uFFFD');
            // Moving on by a single byte lets decoding resume at the next possible lead byte. A
            // truncated E2 82 therefore gives two U+FFFD.
            ++i;
        } else {
            out.push_back(c);
            i += n;
        }
    }
    return out;
}

std::string vers_utf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        ajouter_utf8(out, c);
    }
    return out;
}

bool est_espace(char32_t c) {
    if (c < 0x80) {
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    }
    // The rest of Latin-1, where accented text spends its time: NEL and no-break space only.
    if (c < 0x100) {
        return c == 0x85 || c == 0xA0;
    }
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Trims the front first, then the back without going below debut, so text made only of white space
// gives an empty view. The result points into s and copies nothing.
std::string_view detail::rogner_unicode(std::string_view s) {
    std::size_t debut = 0;
    while (debut < s.size()) {
        char32_t c = 0;
        const std::size_t n = decoder(s, debut, c);
        if (n == 0 || !est_espace(c)) {
            break;
        }
        debut += n;
    }
    std::size_t fin = s.size();
    while (fin > debut) {
        // Step back to the first byte of the last code point.
        std::size_t d = fin - 1;
        // A sequence has at most four bytes, so the step back stops there even in a longer run of
        // continuation bytes.
        while (d > debut && (static_cast<unsigned char>(s[d]) & 0xC0) == 0x80 && fin - d < 4) {
            --d;
        }
        char32_t c = 0;
        const std::size_t n = decoder(s, d, c);
        // The decoded length must reach exactly to fin; otherwise the tail is ill-formed and is
        // kept. For the bytes 61 C2 A0, d stops at 1, two bytes decode to a no-break space, and
        // fin becomes 1.
        if (n != fin - d || !est_espace(c)) {
            break;
        }
        fin = d;
    }
    return s.substr(debut, fin - debut);
}

std::string minuscules(std::string_view s) {
    const auto& latin = minuscules_latines();
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = 0;
        const std::size_t n = decoder(s, i, c);
        if (n == 0) {
            throw std::invalid_argument("texte UTF-8 invalide");
        }
        if (c >= LIMITE_LATIN) {
            // The partial output is dropped and the whole text mapped again, because a rule such
            // as the final sigma looks at neighbouring letters.
            return casse_icu(s, Casse::minuscules);
        }
        out += latin[c];
        i += n;
    }
    return out;
}

std::string majuscules(std::string_view s) {
    return casse_icu(s, Casse::majuscules);
}

bool est_lettre(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c));
}

int valeur_chiffre(char32_t c) {
    // The category test comes first so that only Nd characters yield a value: the Arabic-Indic
    // digit U+0663 gives 3, while superscript two, of category No, gives -1.
    if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(static_cast<UChar32>(c));
}

std::size_t longueur(std::string_view s) {
    std::size_t n = 0;
    for (char b : s) {
        // Adds one for each byte that is not a continuation byte, hence one per code point: the
        // two bytes of é count once.
        n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    }
    return n;
}

std::string sous_chaine(std::string_view s, std::size_t debut, std::size_t n) {
    std::size_t i = 0;
    std::size_t point = 0;
    // Steps over a first byte and the continuation bytes after it, so i always rests on a
    // code-point boundary in valid UTF-8.
    auto avancer = [&] {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
            ++i;
        }
        ++point;
    };
    while (i < s.size() && point < debut) {
        avancer();
    }
    const std::size_t depart = i;
    std::size_t pris = 0;
    while (i < s.size() && pris < n) {
        avancer();
        ++pris;
    }
    // For the text été with debut 1 and n 1, depart is 2 and i ends at 3, which gives t. A debut
    // past the end leaves depart at s.size(), and the result is empty.
    return std::string(s.substr(depart, i - depart));
}

} // namespace zorvane::texte
