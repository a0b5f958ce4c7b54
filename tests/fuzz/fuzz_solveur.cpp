// The solver on any bytes, in both modes: every decomposition spells the normalised word,
// the count never passes the limit, and the reusable decomposer agrees with the free
// function.

#include "core/elements.h"
#include "core/solver.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane;
    const std::string_view mot(reinterpret_cast<const char*>(donnees), taille);
    static solver::Decomposeur decomposeur;
    for (std::string_view mode : {solver::MODE_STRICT, solver::MODE_NORMALISE}) {
        const auto decompositions = solver::decomposer(mot, mode);
        VERIFIER(decompositions.size() <= solver::LIMITE_SOLUTIONS);
        VERIFIER(solver::est_decomposable(mot, mode) == !decompositions.empty());
        if (decompositions.empty()) {
            continue;
        }
        VERIFIER(texte::est_utf8_valide(mot));
        const std::string normalise = solver::normaliser(mot, mode);
        for (const auto& d : decompositions) {
            std::string epele;
            for (std::string_view symbole : solver::symboles(d)) {
                epele += texte::minuscules(symbole);
            }
            VERIFIER(epele == normalise);
        }
        const auto reutilise = decomposeur.decomposer(mot, mode);
        VERIFIER(reutilise.size() == decompositions.size());
        for (std::size_t i = 0; i < reutilise.size(); ++i) {
            VERIFIER(reutilise[i] == decompositions[i]);
        }
    }
    return 0;
}
