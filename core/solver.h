#pragma once
// Writing words as sequences of chemical element symbols.
// Pure functions: no state between calls, no input or output.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::solver {

inline constexpr std::string_view MODE_STRICT = "strict";
inline constexpr std::string_view MODE_NORMALISE = "normalise";
/// Most decompositions kept for one word.
inline constexpr std::size_t LIMITE_SOLUTIONS = 500;

/// A decomposition: the atomic numbers (1..118) of its symbols, left to right.
/// `symboles()` gives the official symbols.
using Decomposition = std::vector<std::uint8_t>;

/// One decomposable word, exactly as the caller passed it, with its decompositions
/// (never empty, at most LIMITE_SOLUTIONS, in the solver's fixed order).
struct ResultatMot {
    std::string mot;
    std::vector<Decomposition> decompositions;
    bool operator==(const ResultatMot&) const = default;
};
/// Analysis results: the decomposable words in input order.
using Resultats = std::vector<ResultatMot>;

/// Full Unicode lower case; in "normalise" mode the 20 accented letters of the
/// normalisation table then become plain letters. Any mode other than "normalise" is strict.
std::string normaliser(std::string_view mot, std::string_view mode = MODE_NORMALISE);

/// Every decomposition (at most 500): at each place where two decompositions first differ,
/// the one with the two-letter symbol comes first.
std::vector<Decomposition> decomposer(std::string_view mot, std::string_view mode = MODE_NORMALISE);

/// Whether the word has at least one decomposition; false for the empty word.
bool est_decomposable(std::string_view mot, std::string_view mode = MODE_NORMALISE);

/// `decomposer` on each word in order, keeping the words that have a decomposition.
Resultats analyser_mots(const std::vector<std::string>& mots,
                        std::string_view mode = MODE_NORMALISE);

/// Decomposes many words in a row, reusing its buffers so that a long run of words
/// allocates nothing once warm. Same results as the free functions.
class Decomposeur {
public:
    /// The decompositions of `mot`, as `decomposer` gives them; valid until the next call.
    std::span<const Decomposition> decomposer(std::string_view mot,
                                              std::string_view mode = MODE_NORMALISE);
    bool est_decomposable(std::string_view mot, std::string_view mode = MODE_NORMALISE);

private:
    std::string lettres_;                 // the normalised word as letter codes 0..25
    std::vector<std::uint8_t> deux_, un_; // candidate atomic numbers per position, 0: none
    std::vector<std::uint16_t> nb_deux_, nb_;
    std::vector<Decomposition> tampon_;
};

/// The official symbols of a decomposition ("Ca", "Rb", "O", "Ne").
std::vector<std::string_view> symboles(const Decomposition& d);
/// The symbols joined by a separator: "Ca-Rb-O-Ne".
std::string joindre(const Decomposition& d, std::string_view separateur = "-");

} // namespace zorvane::solver
