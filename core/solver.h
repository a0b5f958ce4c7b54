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

    /// The number of decompositions of `mot` (what `decomposer` would give), without making
    /// them; `parcourir` then hands them out. Takes about two bytes per letter.
    std::size_t preparer(std::string_view mot, std::string_view mode = MODE_NORMALISE);
    /// Hands the decompositions of the word last prepared to `recevoir`, in order, one at a
    /// time in a buffer reused from one to the next: however many there are, memory stays
    /// about one more byte per letter. Valid once after each `preparer`.
    template <typename Recevoir> void parcourir(Recevoir&& recevoir);

    /// The first decomposition of `mot` (the first `decomposer` gives), or nullptr when there
    /// is none; only that one is made. Valid until the next call.
    const Decomposition* premiere(std::string_view mot, std::string_view mode = MODE_NORMALISE);

private:
    // Starts a word: nothing handed out, its letters mapped, the reachability buffer sized
    // and its two ends set; false when no decomposition covers the word.
    bool commencer(std::string_view mot, std::string_view mode);
    // Moves `courante_` to the next decomposition; false after the last.
    bool suivante();
    // Completes `courante_` from position p, two-letter symbols first.
    void prolonger(std::size_t p);

    // The normalised word as letter codes 0..25: its first n_ entries. The buffers only grow,
    // so a run of words fills them without clearing them each time.
    std::vector<unsigned char> lettres_;
    std::size_t n_ = 0;
    std::vector<std::uint8_t> issue_; // per position: whether the end can be reached from it
    std::size_t total_ = 0, rendues_ = 0;
    Decomposition courante_;
    std::vector<Decomposition> tampon_;
};

template <typename Recevoir> void Decomposeur::parcourir(Recevoir&& recevoir) {
    while (suivante()) {
        recevoir(static_cast<const Decomposition&>(courante_));
    }
}

/// The official symbols of a decomposition ("Ca", "Rb", "O", "Ne").
std::vector<std::string_view> symboles(const Decomposition& d);
/// The symbols joined by a separator: "Ca-Rb-O-Ne".
std::string joindre(const Decomposition& d, std::string_view separateur = "-");

} // namespace zorvane::solver
