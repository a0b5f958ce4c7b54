// The version comparison on any texts. "More recent" is a strict order: never true for
// equal texts, antisymmetric and transitive. Against a plain reading of a version (parts
// split at '.', each a whole number, white space around it and a leading sign allowed):
// a text that is no version is never more recent nor less recent; of two versions with
// different numbers exactly one is the more recent, and each compares as its numbers
// written plainly; a version followed by ".0" is more recent than itself.
//
// Input: three texts separated by NUL bytes (missing ones are empty).

#include "core/texte.h"
#include "io/mise_a_jour.h"
#include "tests/fuzz/verifier.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using zorvane::mise_a_jour::_version_plus_recente;

/// The numbers of a version written plainly ("+01. 7.-0" gives "1.7.0"), none when the
/// text is no version.
std::optional<std::string> forme_simple(std::string_view version) {
    if (!zorvane::texte::est_utf8_valide(version)) {
        return std::nullopt;
    }
    std::string forme;
    std::size_t debut = 0;
    while (true) {
        const std::size_t point = version.find('.', debut);
        const std::string_view brute = version.substr(
            debut, point == std::string_view::npos ? std::string_view::npos : point - debut);
        const std::u32string partie =
            zorvane::texte::vers_points_code(zorvane::texte::rogner(brute));
        std::size_t i = 0;
        bool negatif = false;
        if (!partie.empty() && (partie[0] == U'+' || partie[0] == U'-')) {
            negatif = partie[0] == U'-';
            i = 1;
        }
        if (i == partie.size()) {
            return std::nullopt;
        }
        std::string chiffres;
        for (; i < partie.size(); ++i) {
            const int chiffre = zorvane::texte::valeur_chiffre(partie[i]);
            if (chiffre < 0) {
                return std::nullopt;
            }
            if (chiffre != 0 || !chiffres.empty()) {
                chiffres += static_cast<char>('0' + chiffre);
            }
        }
        if (chiffres.empty()) {
            chiffres = "0";
            negatif = false;
        }
        if (debut > 0) {
            forme += '.';
        }
        forme += (negatif ? "-" : "") + chiffres;
        if (point == std::string_view::npos) {
            return forme;
        }
        debut = point + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::array<std::string_view, 3> textes{};
    std::string_view reste(reinterpret_cast<const char*>(donnees), taille);
    for (std::string_view& t : textes) {
        const std::size_t nul = reste.find('\0');
        t = reste.substr(0, nul);
        reste = nul == std::string_view::npos ? std::string_view() : reste.substr(nul + 1);
    }
    const auto plus = [](std::string_view a, std::string_view b) {
        return _version_plus_recente(a, b);
    };
    const auto& [a, b, c] = textes;
    std::array<std::optional<std::string>, 3> formes;
    for (std::size_t k = 0; k < 3; ++k) {
        formes[k] = forme_simple(textes[k]);
    }

    for (const std::string_view t : textes) {
        VERIFIER(!plus(t, t));
    }
    VERIFIER(!(plus(a, b) && plus(b, a)));
    if (plus(a, b) && plus(b, c)) {
        VERIFIER(plus(a, c));
    }
    for (std::size_t x = 0; x < 3; ++x) {
        for (std::size_t y = 0; y < 3; ++y) {
            const std::string_view u = textes[x];
            const std::string_view v = textes[y];
            if (!formes[x] || !formes[y]) {
                VERIFIER(!plus(u, v));
                continue;
            }
            VERIFIER(plus(u, v) == plus(*formes[x], *formes[y]));
            if (*formes[x] == *formes[y]) {
                VERIFIER(!plus(u, v));
            } else {
                VERIFIER(plus(u, v) != plus(v, u));
            }
        }
    }
    if (formes[0]) {
        const std::string allongee = std::string(a) + ".0";
        VERIFIER(plus(allongee, a) && !plus(a, allongee));
    }
    return 0;
}
