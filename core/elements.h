#pragma once
// The 118 chemical elements: symbols, names in six languages, families, colours,
// masses and states. Pure data built once; nothing changes it afterwards.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zorvane::elements {

/// One element. The texts are views on static data and live as long as the program.
struct Element {
    int numero;               ///< atomic number 1..118
    std::string_view symbole; ///< official symbol, official case ("Co")
    std::string_view nom_fr, nom_en, nom_es, nom_de, nom_it, nom_pt;
    std::string_view famille; ///< one of the ten family keys
    std::string_view couleur; ///< "#RRGGBB", the family's colour

    /// Name in the language "fr", "en", "es", "de", "it" or "pt"; any other code gives French.
    std::string_view nom(std::string_view langue) const;
    /// Display name of the element's family in that language; other codes give French.
    std::string_view nom_famille(std::string_view langue) const;
};

/// A family key with its colour, in legend order.
struct CouleurFamille {
    std::string_view famille;
    std::string_view couleur;
};
inline constexpr std::array<CouleurFamille, 10> COULEURS_FAMILLES{{
    {"alcalin", "#FF6666"},
    {"alcalino_terreux", "#FFDEAD"},
    {"lanthanide", "#FFBFFF"},
    {"actinide", "#FF99CC"},
    {"transition", "#FFC0C0"},
    {"post_transition", "#CCCCCC"},
    {"metalloide", "#CCCC99"},
    {"non_metal", "#A0FFA0"},
    {"halogene", "#FFFF99"},
    {"gaz_noble", "#C0FFFF"},
}};

/// Colour of a family key; empty for an unknown key.
std::string_view couleur_famille(std::string_view famille);
/// Display name of a family key in a language (fr, en, es, de, it, pt; others give fr).
/// Empty for an unknown key.
std::string_view nom_famille(std::string_view famille, std::string_view langue);

/// The 118 records in atomic-number order.
const std::vector<Element>& ELEMENTS();

/// Symbol lookups. Each returns nullptr when nothing matches.
struct IndexParSymbole {
    /// Official symbol, case-sensitive: "Co" finds cobalt, "CO" and "co" nothing.
    const Element* trouver(std::string_view symbole) const;
};
struct IndexParSymboleMinuscule {
    /// Lower-case symbol: "co" finds cobalt.
    const Element* trouver(std::string_view symbole) const;
};
struct IndexParNumero {
    /// Atomic number 1..118.
    const Element* trouver(int numero) const;
};
inline constexpr IndexParSymbole INDEX_PAR_SYMBOLE{};
inline constexpr IndexParSymboleMinuscule INDEX_PAR_SYMBOLE_MINUSCULE{};
inline constexpr IndexParNumero INDEX_PAR_NUMERO{};

/// The distinct symbol lengths, longest first: {2, 1}.
const std::vector<int>& LONGUEURS_SYMBOLES();

/// Mass display text of an atomic number ("1,008", "[98]"); empty outside 1..118.
std::string_view masse_atomique(int numero);

inline constexpr std::array<int, 12> GAZ_TEMPERATURE_AMBIANTE{1,  2,  7,  8,  9,  10,
                                                              17, 18, 36, 54, 86, 118};
inline constexpr std::array<int, 2> LIQUIDES_TEMPERATURE_AMBIANTE{35, 80};
inline constexpr int SEUIL_ETAT_THEORIQUE = 104;

/// "gaz", "liquide" or "solide" at room temperature.
std::string_view etat_physique(int numero);

/// Start-up check of the built-in tables; throws std::logic_error with the French message
/// when the element table or the grid does not hold exactly 118 elements.
void verifier_tables();

} // namespace zorvane::elements
