// The typed-hand reader on any bytes. A piece of the input is a maximal run of code points
// that are not separators (Unicode white space, ',', ';', '-') in the text read with one
// U+FFFD per ill-formed byte. The property: walking that text from the start, separators
// skipped, each piece met is either the next rejected piece, byte for byte, or a run of
// decimal digits whose value is the next accepted number; the walk uses up the text and
// both lists. So the pieces and separators joined again give the whole input, in order.

#include "core/jeu.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool separateur(char32_t c) {
    return c == U',' || c == U';' || c == U'-' || zorvane::texte::est_espace(c);
}

/// The value of a run of decimal digits, leading zeros dropped; 1000 for any larger value,
/// -1 when the run holds anything else or is empty.
int valeur(std::u32string_view piece) {
    if (piece.empty()) {
        return -1;
    }
    int n = 0;
    for (const char32_t c : piece) {
        const int chiffre = zorvane::texte::valeur_chiffre(c);
        if (chiffre < 0) {
            return -1;
        }
        n = n * 10 + chiffre;
        if (n > 999) {
            n = 1000;
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const jeu::SaisieTuiles saisie = jeu::analyser_saisie_tuiles(texte);

    for (const int n : saisie.numeros) {
        VERIFIER(n >= 1 && n <= 118);
    }
    std::vector<std::u32string> rejets;
    for (const std::string& r : saisie.rejets) {
        VERIFIER(texte::est_utf8_valide(r));
        rejets.push_back(texte::vers_points_code(r));
        const std::u32string& points = rejets.back();
        VERIFIER(!points.empty());
        for (const char32_t c : points) {
            VERIFIER(!separateur(c));
        }
        const int v = valeur(points);
        VERIFIER(v < 1 || v > 118);
    }

    const std::u32string lu = texte::vers_points_code(avec_remplacements(texte));
    const std::u32string_view reste_total(lu);
    std::size_t i = 0;
    std::size_t prochain_numero = 0;
    std::size_t prochain_rejet = 0;
    auto fin_de_piece = [&](std::size_t j) { return j == lu.size() || separateur(lu[j]); };
    while (true) {
        while (i < lu.size() && separateur(lu[i])) {
            ++i;
        }
        if (i == lu.size()) {
            break;
        }
        const std::u32string_view reste = reste_total.substr(i);
        if (prochain_rejet < rejets.size() && reste.starts_with(rejets[prochain_rejet]) &&
            fin_de_piece(i + rejets[prochain_rejet].size())) {
            i += rejets[prochain_rejet].size();
            ++prochain_rejet;
            continue;
        }
        std::size_t fin = i;
        while (fin < lu.size() && texte::valeur_chiffre(lu[fin]) >= 0) {
            ++fin;
        }
        VERIFIER(fin_de_piece(fin));
        VERIFIER(prochain_numero < saisie.numeros.size());
        VERIFIER(valeur(reste.substr(0, fin - i)) == saisie.numeros[prochain_numero]);
        ++prochain_numero;
        i = fin;
    }
    VERIFIER(prochain_numero == saisie.numeros.size());
    VERIFIER(prochain_rejet == rejets.size());

    VERIFIER(jeu::tuiles_vers_symboles(saisie.numeros).size() == saisie.numeros.size());
    return 0;
}
