// The formula reader on any text: a reading either fails with a formula error or gives
// counts whose written form reads back to the same counts. The compound-line reader keeps
// only lines with a name and a formula that reads.

#include "core/composes.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane::composes;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    try {
        const Atomes atomes = parser_formule(texte);
        const std::string ecrit = formater_formule(atomes);
        VERIFIER(parser_formule(ecrit) == atomes);
    } catch (const FormuleInvalide&) {
    }

    if (const auto compose = lire_ligne_compose(texte)) {
        VERIFIER(!compose->nom.empty());
        VERIFIER(!compose->formule.empty());
        VERIFIER(parser_formule(compose->formule) == compose->atomes);
    }
    return 0;
}
