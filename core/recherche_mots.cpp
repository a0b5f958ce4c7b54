/*
 * Turns solver results and the classification tables into plain rows, word lists and strings for
 * display. The results are first reduced to sorted distinct words, and the count tables and
 * per-row lists are then computed from such a list. The identifier put in a table row is the key
 * that later selects the row's words, so both sides must build and read it the same way. No
 * function keeps state between calls, but the distinct words are views, so the results must
 * outlive them.
 */
#include "core/recherche_mots.h"

#include "core/elements.h"

#include <algorithm>

namespace zorvane::recherche_mots {

namespace {

using categories::Libelle;
using categories::Repartition;

/// The label of a key, or the key itself when the table has none.
std::string libelle_ou_cle(std::span<const Libelle> table, std::string_view cle,
                           std::string_view langue) {
    return std::string(categories::libelle(table, cle, langue).value_or(cle));
}

// A key missing from the distribution counts as 0, which lets the tables show a row for a category
// no word falls in.
std::size_t compte(const Repartition& repartition, std::string_view cle) {
    const auto trouve = std::find_if(repartition.begin(), repartition.end(),
                                     [cle](const auto& paire) { return paire.first == cle; });
    return trouve != repartition.end() ? trouve->second : 0;
}

// The separator goes before each part but the first, so one part comes back unchanged and an empty
// list gives an empty text.
std::string joindre(const std::vector<std::string>& parties, std::string_view separateur) {
    std::string texte;
    for (std::size_t i = 0; i < parties.size(); ++i) {
        if (i > 0)
            texte += separateur;
        texte += parties[i];
    }
    return texte;
}

} // namespace

std::vector<std::string_view> mots_decomposables(const solver::Resultats& resultats) {
    std::vector<std::string_view> mots;
    mots.reserve(resultats.size());
    for (const solver::ResultatMot& r : resultats)
        mots.emplace_back(r.mot);
    // The solver keeps a word once for each time it occurs in its input, so repeats must be merged
    // here or they would be counted twice.
    return categories::detail::trier_distincts(std::move(mots));
}

std::vector<LigneCompte> tableau_grammaire(std::string_view langue,
                                           std::span<const std::string_view> distincts) {
    const Repartition grammaire = categories::repartition_grammaticale_distincts(langue, distincts);
    const Repartition temps = categories::repartition_temps_verbaux_distincts(langue, distincts);
    std::vector<LigneCompte> lignes;
    lignes.reserve(categories::ORDRE_GRAMMAIRE.size());
    // The display order drives the loop, not the distribution: rows keep their place whatever the
    // counts are.
    for (const std::string_view cle : categories::ORDRE_GRAMMAIRE) {
        LigneCompte ligne{std::string(cle),
                          libelle_ou_cle(categories::LIBELLES_GRAMMAIRE, cle, langue),
                          compte(grammaire, cle),
                          {}};
        if (cle == "verbe") {
            for (const std::string_view t : categories::ORDRE_TEMPS) {
                // The prefix keeps tense identifiers apart from category keys, and liste_grammaire
                // relies on it. The indent goes in the text only, never in the identifier.
                ligne.enfants.push_back({std::string(PREFIXE_TEMPS) + std::string(t),
                                         std::string(RETRAIT_TEMPS) +
                                             libelle_ou_cle(categories::LIBELLES_TEMPS, t, langue),
                                         compte(temps, t),
                                         {}});
            }
        }
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

std::vector<LigneCompte> tableau_themes(std::string_view langue,
                                        std::span<const std::string_view> distincts) {
    const Repartition themes = categories::repartition_thematique_distincts(langue, distincts);
    std::vector<LigneCompte> lignes;
    lignes.reserve(categories::ORDRE_THEMES.size());
    for (const std::string_view cle : categories::ORDRE_THEMES)
        lignes.push_back({std::string(cle),
                          libelle_ou_cle(categories::LIBELLES_THEMES, cle, langue),
                          compte(themes, cle),
                          {}});
    return lignes;
}

ListeCategorie liste_grammaire(std::string_view langue, std::span<const std::string_view> distincts,
                               std::string_view identifiant) {
    // The prefix alone decides which table is read: "temps_present" loses its 6 leading characters
    // and "present" is looked up as a tense, while "verbe" goes on as a category key. The label
    // returned has no indent, unlike the text of the row.
    if (identifiant.starts_with(PREFIXE_TEMPS)) {
        const std::string_view temps = identifiant.substr(PREFIXE_TEMPS.size());
        return {libelle_ou_cle(categories::LIBELLES_TEMPS, temps, langue),
                categories::mots_par_temps_verbal_distincts(langue, distincts, temps)};
    }
    return {libelle_ou_cle(categories::LIBELLES_GRAMMAIRE, identifiant, langue),
            categories::mots_par_categorie_grammaticale_distincts(langue, distincts, identifiant)};
}

ListeCategorie liste_theme(std::string_view langue, std::span<const std::string_view> distincts,
                           std::string_view theme) {
    return {libelle_ou_cle(categories::LIBELLES_THEMES, theme, langue),
            categories::mots_par_theme_distincts(langue, distincts, theme)};
}

std::string texte_categorie(std::string_view langue, const categories::Classification& c) {
    std::string texte = libelle_ou_cle(categories::LIBELLES_GRAMMAIRE, c.grammaire, langue);
    // Returning here avoids an empty pair of parentheses after the label.
    if (c.temps.empty())
        return texte;
    std::vector<std::string> temps;
    for (const std::string& t : c.temps)
        temps.push_back(libelle_ou_cle(categories::LIBELLES_TEMPS, t, langue));
    return texte + " (" + joindre(temps, ", ") + ")";
}

std::string texte_themes(std::string_view langue, const categories::Classification& c) {
    std::vector<std::string> themes;
    for (const std::string& t : c.themes)
        themes.push_back(libelle_ou_cle(categories::LIBELLES_THEMES, t, langue));
    return joindre(themes, ", ");
}

std::string texte_copie(std::string_view mot, const solver::Decomposition& decomposition,
                        std::string_view langue) {
    std::vector<std::string> noms;
    for (const std::uint8_t numero : decomposition) {
        const elements::Element* element = elements::INDEX_PAR_NUMERO.trouver(numero);
        // An unknown number still adds an empty name, so names stay in step with the numbers.
        noms.emplace_back(element != nullptr ? element->nom(langue) : std::string_view{});
    }
    // For "fer" with numbers 9 and 68, the solver's joindre gives "F-Er" with its default
    // separator, and the local one joins the names with the same "-".
    return std::string(mot) + " : " + solver::joindre(decomposition) + " (" + joindre(noms, "-") +
           ")";
}

} // namespace zorvane::recherche_mots
