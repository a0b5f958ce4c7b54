#pragma once
// Chemical compounds: the formula reader and writer, and the reading of one line of a
// compound file. Formulas are case-sensitive ("CO" is carbon and oxygen, "Co" cobalt).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane::composes {

/// Number of atoms of one element.
using NombreAtomes = std::int64_t;

/// Atom counts: official symbol -> number of atoms, in the order in which each symbol
/// was first added. Equality ignores that order, and a symbol counted zero times equals an
/// absent one.
class Atomes {
public:
    using Entree = std::pair<std::string, NombreAtomes>;

    Atomes() = default;
    Atomes(std::initializer_list<Entree> entrees);

    /// Adds `nombre` atoms of `symbole`: a new symbol goes at the end, a known one keeps
    /// its place. Throws std::overflow_error when the total would not fit in NombreAtomes
    /// (the counts are then unchanged) and std::invalid_argument for a negative number.
    void ajouter(std::string_view symbole, NombreAtomes nombre);

    /// Count of a symbol, 0 when absent.
    NombreAtomes nombre(std::string_view symbole) const;
    bool contient(std::string_view symbole) const;

    const std::vector<Entree>& entrees() const { return entrees_; }
    std::vector<Entree>::const_iterator begin() const { return entrees_.begin(); }
    std::vector<Entree>::const_iterator end() const { return entrees_.end(); }
    std::size_t size() const { return entrees_.size(); }
    bool empty() const { return entrees_.empty(); }

    /// Same count for every symbol, whatever the order; an entry of 0 counts as absent.
    friend bool operator==(const Atomes& a, const Atomes& b);

private:
    std::vector<Entree> entrees_;
};

/// A formula that cannot be read; the message is in French.
class FormuleInvalide : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// What `_analyser_segment` read and where it stopped.
struct Segment {
    Atomes atomes;
    std::size_t position; ///< in code points
};

/// Reads `formule` (already trimmed) from the code point `position` up to a ")" that
/// closes no group opened after `position`, or to the end. Nested groups are multiplied
/// out. Throws FormuleInvalide for an unknown fragment, an unclosed group or a count too
/// large. Reads without recursion, so any nesting depth is safe.
Segment _analyser_segment(std::string_view formule, std::size_t position);

/// Atom counts of a formula such as "Ca(OH)2". Leading and trailing white space is
/// ignored; anything else that is not standard notation throws FormuleInvalide.
Atomes parser_formule(std::string_view formule);

/// Flat formula of atom counts, in their order: symbol, then the count unless it is 1
/// ("Ca(OH)2" read and written back gives "CaO2H2").
std::string formater_formule(const Atomes& atomes);

/// One compound of a compound file.
struct Compose {
    std::string nom;
    std::string formule; ///< as written in the file, trimmed
    Atomes atomes;
    std::string explication; ///< empty when the line has none
};

/// Reads one line "name|formula" or "name|formula|explanation" (the explanation may
/// itself hold "|"). Returns nullopt for a line that loading skips: empty, without "|",
/// with an empty name or formula, or whose formula does not read.
std::optional<Compose> lire_ligne_compose(std::string_view ligne);

} // namespace zorvane::composes
