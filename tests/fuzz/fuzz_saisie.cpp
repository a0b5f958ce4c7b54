// The typed-hand reader on any bytes, checked against a plain re-reading: pieces are the
// runs between separators (Unicode white space, ',', ';', '-'); a piece of decimal digits
// whose value, leading zeros dropped, lies in 1..118 is a number, every other piece comes
// back unchanged, and both lists keep the input order.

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

/// The value of a piece of decimal digits in 1..118, or 0.
int valeur(const std::u32string& piece) {
    std::string chiffres;
    for (const char32_t c : piece) {
        const int v = zorvane::texte::valeur_chiffre(c);
        if (v < 0) {
            return 0;
        }
        if (!chiffres.empty() || v != 0) {
            chiffres.push_back(static_cast<char>('0' + v));
        }
    }
    if (chiffres.empty() || chiffres.size() > 3) {
        return 0;
    }
    const int n = std::stoi(chiffres);
    return n <= 118 ? n : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const jeu::SaisieTuiles saisie = jeu::analyser_saisie_tuiles(texte);

    std::vector<int> numeros;
    std::vector<std::string> rejets;
    std::u32string piece;
    auto fin_piece = [&] {
        if (piece.empty()) {
            return;
        }
        if (const int n = valeur(piece); n != 0) {
            numeros.push_back(n);
        } else {
            rejets.push_back(texte::vers_utf8(piece));
        }
        piece.clear();
    };
    for (const char32_t c : texte::vers_points_code(texte)) {
        if (separateur(c)) {
            fin_piece();
        } else {
            piece.push_back(c);
        }
    }
    fin_piece();

    VERIFIER(saisie.numeros == numeros);
    VERIFIER(saisie.rejets == rejets);
    for (const int n : saisie.numeros) {
        VERIFIER(n >= 1 && n <= 118);
    }
    VERIFIER(jeu::tuiles_vers_symboles(saisie.numeros).size() == saisie.numeros.size());
    return 0;
}
