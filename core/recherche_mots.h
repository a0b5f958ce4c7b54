#pragma once
// What the word search window shows, as plain data: its two count tables, the word list of
// one row, the classification of one looked-up word as text, and the copy text of a word's
// decomposition. Labels come from the classification tables in one interface language.

#include "core/categories.h"
#include "core/solver.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::recherche_mots {

/// Prefix of the identifier of a tense row ("temps_present").
inline constexpr std::string_view PREFIXE_TEMPS = "temps_";
/// What comes before a tense label in its row, which sits under the verb row.
inline constexpr std::string_view RETRAIT_TEMPS = "    ";

/// One row of a count table.
struct LigneCompte {
    std::string identifiant; ///< category key, "temps_" + tense key, or theme key
    std::string texte;       ///< the label as shown
    std::size_t nombre = 0;
    std::vector<LigneCompte> enfants; ///< the tense rows, under the verb row only
    bool operator==(const LigneCompte&) const = default;
};

/// The distinct words of the analysis results, sorted by code point; views into `resultats`,
/// valid while it is not changed.
std::vector<std::string_view> mots_decomposables(const solver::Resultats& resultats);

/// The grammar table: one row per category in display order, the verb row holding one row
/// per tense in display order (texts indented by RETRAIT_TEMPS). Labels in `langue`.
std::vector<LigneCompte> tableau_grammaire(std::string_view langue,
                                           std::span<const std::string_view> distincts);
/// The theme table: one row per theme in display order.
std::vector<LigneCompte> tableau_themes(std::string_view langue,
                                        std::span<const std::string_view> distincts);

/// The words of one row of a table, sorted, with the label they are listed under.
struct ListeCategorie {
    std::string libelle;
    std::vector<std::string> mots;
    bool operator==(const ListeCategorie&) const = default;
};
/// The words of a grammar table row: a tense row ("temps_<key>") lists every word of the
/// tense, any other row the words the classification files under that category.
ListeCategorie liste_grammaire(std::string_view langue, std::span<const std::string_view> distincts,
                               std::string_view identifiant);
/// The words of a theme.
ListeCategorie liste_theme(std::string_view langue, std::span<const std::string_view> distincts,
                           std::string_view theme);

/// The category of a classification as shown: its label (the bare key without one), then,
/// for a verb, its tense labels in classification order: "Verbes (total) (Verbes - present,
/// Verbes - participe)".
std::string texte_categorie(std::string_view langue, const categories::Classification& c);
/// The theme labels joined by ", "; empty without themes.
std::string texte_themes(std::string_view langue, const categories::Classification& c);

/// "fer : F-Er (Fluor-Erbium)": the word, the symbols and the element names in `langue`.
std::string texte_copie(std::string_view mot, const solver::Decomposition& decomposition,
                        std::string_view langue);

} // namespace zorvane::recherche_mots
