#pragma once
// A French text of 20,000 words for the encoding benchmarks: words spread over the whole
// word list, with a comma or a full stop now and then.

#include "outils_bench.h"

#include <string>

namespace zorvane::bench {

inline const std::string& texte_20000_mots() {
    static const std::string texte = [] {
        const auto& mots = liste_francaise();
        std::string t;
        if (mots.empty())
            return t;
        for (std::size_t i = 0; i < 20000; ++i) {
            if (i > 0)
                t += ' ';
            t += mots[(i * 7919) % mots.size()];
            if (i % 13 == 12)
                t += '.';
            else if (i % 7 == 6)
                t += ',';
        }
        return t;
    }();
    return texte;
}

} // namespace zorvane::bench
