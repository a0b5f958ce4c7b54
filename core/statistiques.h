#pragma once
// How much each chemical element is used in the decompositions of a dictionary, and the
// suggested game value that follows from it: a common element is worth little, a rare or
// unused one much. Pure functions over analysis results and the element table.

#include "core/solver.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane::statistiques {

inline constexpr int VALEUR_MIN = 1;  ///< a very common element
inline constexpr int VALEUR_MAX = 10; ///< a very rare or never used element

/// Use of one symbol: the distinct words (exact byte equality, in code-point order) having
/// at least one decomposition with the symbol, and its uses over all decompositions.
struct Utilisation {
    std::vector<std::string> mots;
    std::int64_t occurrences = 0;
    bool operator==(const Utilisation&) const = default;
};

/// Official symbol ("Fe") to its use. Only symbols used at least once are present.
using CarteUtilisation = std::map<std::string, Utilisation, std::less<>>;

/// One element's line of the single-dictionary table.
struct LigneStatistiques {
    int numero = 0;
    std::string symbole;
    std::string famille; ///< family key ("gaz_noble")
    std::int64_t nb_mots = 0;
    std::int64_t nb_occurrences = 0;
    int valeur_suggeree = VALEUR_MAX;
    bool operator==(const LigneStatistiques&) const = default;
};

/// Words and occurrences of an element in one language.
struct CompteLangue {
    std::int64_t nb_mots = 0;
    std::int64_t nb_occurrences = 0;
    bool operator==(const CompteLangue&) const = default;
};

/// One element's line of the table over several dictionaries.
struct LigneMultilingue {
    int numero = 0;
    std::string symbole;
    std::string famille;
    /// One entry per language given, in the order given, zeros included.
    std::vector<std::pair<std::string, CompteLangue>> par_langue;
    std::int64_t nb_occurrences_total = 0;
    int valeur_suggeree = VALEUR_MAX; ///< from the total over the languages
    bool operator==(const LigneMultilingue&) const = default;

    /// The counts of a language; nullptr when the line has none for it.
    const CompteLangue* compte(std::string_view langue) const;
};

/// Language code to that dictionary's results, in the order the table should keep.
/// A code given twice keeps its first place and its last results.
using ResultatsParLangue = std::vector<std::pair<std::string, solver::Resultats>>;

/// The use of every symbol over all decompositions of all words: a word counts once per
/// symbol however many of its decompositions (or duplicates in the results) hold it, each
/// symbol of each decomposition counts one occurrence.
CarteUtilisation compter_utilisation_elements(const solver::Resultats& resultats);

/// What is shown of one element's use: its number of distinct words, its occurrences, and
/// its first distinct words in code-point order (at most the number asked for).
struct ResumeUtilisation {
    std::int64_t nb_mots = 0;
    std::int64_t occurrences = 0;
    std::vector<std::string> exemples;
    bool operator==(const ResumeUtilisation&) const = default;
};
/// By atomic number, 0 unused.
using ResumesUtilisation = std::array<ResumeUtilisation, 119>;

/// The counts of `compter_utilisation_elements` and the first `nb_exemples` words of each
/// element's word set, in one pass over the results: only the examples are copied, and no
/// element's whole word list is built or sorted.
ResumesUtilisation resumer_utilisation(const solver::Resultats& resultats, std::size_t nb_exemples);

/// Inverted linear scale from VALEUR_MAX (unused) down to VALEUR_MIN (the most used), in
/// double precision: 1 + round-half-even((1 - occurrences / max) * 9), clamped to 1..10.
/// Occurrences of 0 or less give 10; otherwise a max of 0 or less gives 1.
int valeur_suggeree(std::int64_t occurrences, std::int64_t occurrences_max);

/// The 118 lines of one dictionary in atomic-number order; values against the most used.
std::vector<LigneStatistiques> construire_tableau_statistiques(const solver::Resultats& resultats);

/// The 118 lines over several dictionaries in atomic-number order; each value comes from the
/// element's total occurrences against the largest total, never from one language alone.
std::vector<LigneMultilingue> construire_tableau_multilingue(const ResultatsParLangue& resultats);
/// The same over results held elsewhere, which are not copied.
using RefsResultatsParLangue = std::vector<std::pair<std::string, const solver::Resultats*>>;
std::vector<LigneMultilingue>
construire_tableau_multilingue_sans_copie(const RefsResultatsParLangue& resultats);

} // namespace zorvane::statistiques
