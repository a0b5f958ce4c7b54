#pragma once
// Chemical compounds: the formula reader and writer, and the compound lists of each
// language (a user copy of the shipped file, loaded, extended and pruned), with the
// pictures found by formula. Formulas are case-sensitive ("CO" is carbon and oxygen, "Co"
// cobalt).

#include "core/langues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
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

// ---- Compound lists ----

struct FichierComposes {
    std::string_view langue;
    std::string_view fichier;
};
/// The languages with a compound list and their file names, in the registry's order.
inline constexpr std::array<FichierComposes, langues::NOMBRE_LANGUES> FICHIERS_LANGUES = [] {
    std::array<FichierComposes, langues::NOMBRE_LANGUES> fichiers{};
    for (std::size_t i = 0; i < langues::NOMBRE_LANGUES; ++i)
        fichiers[i] = {langues::LANGUES[i].code, langues::LANGUES[i].composes};
    return fichiers;
}();

/// The shipped compound files: `composes` in the program folder (read-only).
std::filesystem::path DOSSIER_COMPOSES_ORIGINE();
/// The shipped pictures: `diagrammes` in DOSSIER_COMPOSES_ORIGINE.
std::filesystem::path DOSSIER_DIAGRAMMES();
/// The user's copies: `composes` in the data folder.
const std::filesystem::path& DOSSIER_COMPOSES();

/// Path of the user's compound file of a language. On first use the folder is created and
/// the shipped file copied byte for byte (an empty file when none is shipped); an existing
/// copy is never replaced. Throws dictionary::LangueInconnue for a language without a list;
/// file-system errors reach the caller.
std::filesystem::path chemin_composes(std::string_view langue);

/// The compounds of the user's file in file order. Lines that do not read (see
/// lire_ligne_compose) and lines that are not valid UTF-8 are skipped; a file that cannot
/// be read gives what was read of it. Errors of chemin_composes reach the caller.
std::vector<Compose> charger_composes(std::string_view langue);

/// Appends "name|formula" or "name|formula|explanation" (all three trimmed) as a line of its
/// own. False, writing nothing, when a loaded compound has the same name in full Unicode
/// lower case. Throws std::invalid_argument for an empty name, a name holding "|" or a line
/// break, or an explanation holding a line break (neither would read back);
/// FormuleInvalide for a formula that does not read; std::runtime_error when the file
/// cannot be written (it is then left as it was).
bool ajouter_compose(std::string_view langue, std::string_view nom, std::string_view formule,
                     std::string_view explication = {});

/// Removes every loaded compound whose lower-cased name is the trimmed, lower-cased `nom`.
/// The file is rewritten whole through a temporary file; the lines that loading skips stay
/// as they were, in place. False, leaving the file byte for byte, when nothing matches.
/// Throws std::runtime_error when the file cannot be rewritten (it is then left as it was).
bool retirer_compose(std::string_view langue, std::string_view nom);

/// Lower-cased names of the shipped file of a language (never the user copy), read once per
/// shipped file and kept for the rest of the run. A language without a list or without a
/// shipped file has none.
const std::set<std::string>& _noms_composes_origine(std::string_view langue);

/// Whether the trimmed, lower-cased name is among the shipped names of the language.
bool est_compose_de_base(std::string_view langue, std::string_view nom);

/// The shipped picture of a formula: the file of DOSSIER_DIAGRAMMES named exactly
/// `formule` + ".png", compared with the folder's listing so that a case-insensitive file
/// system does not give "Co" the picture of "CO". Nullopt when there is none.
std::optional<std::filesystem::path> chemin_diagramme(std::string_view formule);

} // namespace zorvane::composes
