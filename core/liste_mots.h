#pragma once
// The list of found words: group letters, the filter, the grouped and filtered views and
// the nearest-word search. Pure logic over the analysis results; the interface only shows it.

#include "core/solver.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::liste_mots {

/// Group letter of a word: the full upper case of the first character of the word
/// normalised in "normalise" mode, when that is made of letters; "#" otherwise and for "".
std::string _lettre_groupe(std::string_view mot);

/// The filter as it is matched: without the white space around it, fully lower-cased.
std::string preparer_filtre(std::string_view filtre);

/// Whether a word matches a prepared filter: the filter occurs in the lower-cased word.
/// An empty filter matches every word. Accents are not folded.
bool correspond(std::string_view mot, std::string_view filtre_prepare);

/// A group row of the grouped view: its letter and its word rows [debut, fin) in Vue::mots.
struct Groupe {
    std::string lettre;
    std::size_t debut = 0;
    std::size_t fin = 0;
    bool operator==(const Groupe&) const = default;
};

/// What the word list shows. Word row N (identifier "mot<N>") is mots[N], with
/// nb_decompositions[N]; N counts the word rows in insertion order over the whole list.
struct Vue {
    bool groupee = true;         ///< grouped view (no filter) or filtered view
    std::vector<Groupe> groupes; ///< grouped view only, in ascending code-point order
    std::vector<std::string> mots;
    std::vector<std::uint32_t> nb_decompositions;
};

/// Remembers, for each results entry, its lower-cased word and its group letter, so that
/// rebuilding the list on each keystroke does not case-map every word again.
class IndexMots {
public:
    /// The view of `resultats` for a raw filter text (trimmed and lower-cased here): the
    /// filtered view in results order, or with an empty filter the grouped view. The index
    /// first catches up with `resultats`: entries whose word is unchanged are reused.
    Vue construire_vue(const solver::Resultats& resultats, std::string_view filtre);

private:
    void synchroniser(const solver::Resultats& resultats);
    std::uint32_t code_lettre(const std::string& lettre);

    std::vector<std::string> mots_;            // the word of each indexed entry, to detect changes
    std::vector<std::string> minuscules_;      // lower-cased word of each entry
    std::vector<std::uint32_t> lettres_;       // group letter of each entry, as a code
    std::vector<std::string> lettres_connues_; // code -> letter
};

/// Same as IndexMots::construire_vue, without keeping anything.
Vue construire_vue(const solver::Resultats& resultats, std::string_view filtre);

/// Positions of `mots` in code-point order of the words, equal words in their order.
std::vector<std::size_t> ordre_alphabetique(std::span<const std::string> mots);

/// Number of leading characters (code points) two texts share.
std::size_t prefixe_commun(std::string_view a, std::string_view b);

/// Position in `mots` of the word equal to `texte`, else of the nearer of its two
/// alphabetical neighbours by common prefix (the following one on a tie). Compared exactly,
/// by code point. `ordre` is ordre_alphabetique(mots). None when `mots` is empty.
std::optional<std::size_t> mot_proche(std::span<const std::string> mots,
                                      std::span<const std::size_t> ordre, std::string_view texte);
std::optional<std::size_t> mot_proche(std::span<const std::string> mots, std::string_view texte);

} // namespace zorvane::liste_mots
