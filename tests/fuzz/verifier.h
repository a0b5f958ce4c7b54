#pragma once
// What every fuzz target shares: a property check that stops the run with the failed
// condition, so libFuzzer keeps the input that broke it, and the text the readers see once
// their ill-formed bytes are replaced.

#include "core/texte.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#define VERIFIER(condition)                                                                        \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "propriété fausse : %s (%s:%d)\n", #condition, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

/// The bytes with each byte that is not part of a well-formed UTF-8 sequence replaced by
/// U+FFFD, one replacement per byte: what a reader that substitutes is reading.
inline std::string avec_remplacements(std::string_view octets) {
    std::string propre;
    while (const std::optional<std::size_t> erreur = zorvane::texte::premiere_erreur_utf8(octets)) {
        propre += octets.substr(0, *erreur);
        propre += "\xEF\xBF\xBD";
        octets.remove_prefix(*erreur + 1);
    }
    propre += octets;
    return propre;
}
