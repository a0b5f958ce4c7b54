// The word-file reader on any bytes, checked against the line rules written out plainly:
// lines end at LF, CR LF or a lone CR, each line is trimmed of Unicode white space, empty
// lines are skipped; a text that is not UTF-8 fails naming the line of its first bad byte.

#include "core/dictionary.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> mots_attendus(std::string_view contenu) {
    std::vector<std::string> mots;
    std::string ligne;
    auto fin_ligne = [&] {
        const std::string_view mot = zorvane::texte::rogner(ligne);
        if (!mot.empty()) {
            mots.emplace_back(mot);
        }
        ligne.clear();
    };
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        const char c = contenu[i];
        if (c == '\n') {
            fin_ligne();
        } else if (c == '\r') {
            fin_ligne();
            if (i + 1 < contenu.size() && contenu[i + 1] == '\n') {
                ++i;
            }
        } else {
            ligne.push_back(c);
        }
    }
    if (!ligne.empty()) {
        fin_ligne();
    }
    return mots;
}

std::size_t ligne_attendue(std::string_view contenu, std::size_t position) {
    std::size_t ligne = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (contenu[i] == '\n' ||
            (contenu[i] == '\r' && (i + 1 >= contenu.size() || contenu[i + 1] != '\n'))) {
            ++ligne;
        }
    }
    return ligne;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane;
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    std::vector<double> fractions;
    const auto erreur = texte::premiere_erreur_utf8(contenu);
    try {
        const auto mots = dictionary::lire_mots(
            contenu, [&](double f) { fractions.push_back(f); }, "essai.txt");
        VERIFIER(!erreur);
        VERIFIER(mots == mots_attendus(contenu));
        // Progress only grows, stays within [0, 1] and ends at exactly 1.
        VERIFIER(!fractions.empty() && fractions.back() == 1.0);
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            VERIFIER(fractions[i] >= 0.0 && fractions[i] <= 1.0);
            VERIFIER(i == 0 || fractions[i] >= fractions[i - 1]);
        }
        std::vector<std::string> recus;
        dictionary::pour_chaque_mot(contenu, [&](std::string_view m) { recus.emplace_back(m); });
        VERIFIER(recus == mots);
    } catch (const dictionary::ErreurDecodage& e) {
        VERIFIER(erreur.has_value());
        VERIFIER(fractions.empty());
        VERIFIER(e.ligne() == ligne_attendue(contenu, *erreur));
        VERIFIER(e.fichier() == "essai.txt");
    }
    return 0;
}
