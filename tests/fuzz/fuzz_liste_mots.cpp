// The word list's filter and views on any typed filter over any word list. With a filter
// that is not blank once trimmed, the view holds, in results order, exactly the words whose
// lower case contains the filter's; with a blank one, the grouped view holds every word
// once, in groups of one letter each, in ascending letter order, results order kept inside
// a group. An index reused across changing results and filters shows what a fresh one
// shows. The nearest word to the filter text is that word when the list holds it, else one
// of its two alphabetical neighbours.
//
// Input: the filter, a NUL byte, then the words one a line (lines that are not valid UTF-8
// or are blank are left out, as the word-file reader would refuse or skip them).

#include "core/liste_mots.h"
#include "core/solver.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace zorvane;

bool memes(const liste_mots::Vue& a, const liste_mots::Vue& b) {
    return a.groupee == b.groupee && a.groupes == b.groupes && a.mots == b.mots &&
           a.nb_decompositions == b.nb_decompositions;
}

void verifier_vue(const liste_mots::Vue& vue, const solver::Resultats& resultats,
                  std::string_view filtre) {
    VERIFIER(vue.mots.size() == vue.nb_decompositions.size());
    const std::string prepare = texte::minuscules(texte::rogner(filtre));
    if (!prepare.empty()) {
        VERIFIER(!vue.groupee && vue.groupes.empty());
        std::size_t k = 0;
        for (const solver::ResultatMot& r : resultats) {
            if (texte::minuscules(r.mot).find(prepare) != std::string::npos) {
                VERIFIER(k < vue.mots.size() && vue.mots[k] == r.mot);
                VERIFIER(vue.nb_decompositions[k] == r.decompositions.size());
                ++k;
            }
        }
        VERIFIER(k == vue.mots.size());
        return;
    }
    VERIFIER(vue.groupee && vue.mots.size() == resultats.size());
    std::size_t fin = 0;
    for (std::size_t g = 0; g < vue.groupes.size(); ++g) {
        const liste_mots::Groupe& groupe = vue.groupes[g];
        VERIFIER(groupe.debut == fin && groupe.fin > groupe.debut);
        VERIFIER(g == 0 || vue.groupes[g - 1].lettre < groupe.lettre);
        // The group's words: those of the results with its letter, in results order.
        std::size_t k = groupe.debut;
        for (const solver::ResultatMot& r : resultats) {
            if (liste_mots::_lettre_groupe(r.mot) == groupe.lettre) {
                VERIFIER(k < groupe.fin && vue.mots[k] == r.mot);
                VERIFIER(vue.nb_decompositions[k] == r.decompositions.size());
                ++k;
            }
        }
        VERIFIER(k == groupe.fin);
        fin = groupe.fin;
    }
    VERIFIER(fin == vue.mots.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const std::size_t nul = entree.find('\0');
    const std::string_view filtre = entree.substr(0, nul);
    std::string_view reste =
        nul == std::string_view::npos ? std::string_view() : entree.substr(nul + 1);

    solver::Resultats resultats;
    std::vector<std::string> mots;
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        const std::string_view ligne = texte::rogner(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
        if (ligne.empty() || !texte::est_utf8_valide(ligne)) {
            continue;
        }
        // The number of decompositions only has to travel with its word.
        resultats.push_back(
            {std::string(ligne), std::vector<solver::Decomposition>(1 + ligne.size() % 3, {1})});
        mots.emplace_back(ligne);
    }
    // A typed filter is always UTF-8 (it comes from a text field); the case mapping refuses
    // anything else.
    if (!texte::est_utf8_valide(filtre)) {
        return 0;
    }

    // A reused index: first half the results with no filter, then all with the filter,
    // then all with no filter, then the results replaced by their second half.
    liste_mots::IndexMots index;
    const solver::Resultats moitie(resultats.begin(), resultats.begin() + resultats.size() / 2);
    const solver::Resultats fin_seule(resultats.begin() + resultats.size() / 2, resultats.end());
    using Etape = std::pair<const solver::Resultats*, std::string_view>;
    for (const auto& [r, f] : {Etape{&moitie, {}}, Etape{&resultats, filtre}, Etape{&resultats, {}},
                               Etape{&fin_seule, filtre}}) {
        const liste_mots::Vue vue = index.construire_vue(*r, f);
        VERIFIER(memes(vue, liste_mots::construire_vue(*r, f)));
        verifier_vue(vue, *r, f);
    }

    const auto proche = liste_mots::mot_proche(mots, filtre);
    VERIFIER(proche.has_value() == !mots.empty());
    if (!proche) {
        return 0;
    }
    VERIFIER(*proche < mots.size());
    if (std::find(mots.begin(), mots.end(), filtre) != mots.end()) {
        VERIFIER(mots[*proche] == filtre);
        return 0;
    }
    // No word of the list lies strictly between the filter and the word found.
    const std::string& trouve = mots[*proche];
    for (const std::string& m : mots) {
        const bool entre =
            trouve < filtre ? (trouve < m && m < filtre) : (filtre < m && m < trouve);
        VERIFIER(!entre);
    }
    return 0;
}
