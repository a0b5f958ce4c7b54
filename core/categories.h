#pragma once
// Grammatical and thematic classification of dictionary words.
// The tables are constant, compiled in (the build turns the word lists of
// tools/categories into categories_donnees.cpp) and built once on first use; lookups are exact
// string membership tests: no case folding, no accent removal, no trimming.

#include "core/langues.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zorvane::categories {

/// Hash that also accepts std::string_view, for lookups without a copy.
struct HachageTexte {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
/// A set of exact words.
using EnsembleMots = std::unordered_set<std::string, HachageTexte, std::equal_to<>>;
/// Language code -> set of words.
using TableMots = std::map<std::string, EnsembleMots, std::less<>>;
/// Tense key -> forms, in the table order present, passe, futur, participe, infinitif.
using TempsVerbaux = std::vector<std::pair<std::string, EnsembleMots>>;
/// Theme key -> language code -> words, in the order of ORDRE_THEMES.
using TableThemes = std::vector<std::pair<std::string, TableMots>>;

// Word-class tables.
const TableMots& ARTICLES();
const TableMots& PRONOMS();
const TableMots& PREPOSITIONS();
const TableMots& CONJONCTIONS();
const TableMots& INTERJECTIONS();
const TableMots& ADJECTIFS();
const TableMots& ADVERBES();
/// Language code -> tenses of the language with their conjugated forms.
const std::map<std::string, TempsVerbaux, std::less<>>& VERBES_PAR_TEMPS();
const TableThemes& THEMES();

/// One word class of the classification cascade.
struct ClasseFermee {
    std::string_view categorie;
    const TableMots* table;
};
/// The word classes in priority order: article, pronom, preposition, conjonction,
/// interjection, adjectif, adverbe. Verbs come after them and nom last, by default.
const std::array<ClasseFermee, 7>& CLASSES_FERMEES();

/// Display orders.
inline constexpr std::array<std::string_view, 9> ORDRE_GRAMMAIRE{
    "nom",         "article",     "pronom",       "adjectif", "adverbe",
    "preposition", "conjonction", "interjection", "verbe"};
inline constexpr std::array<std::string_view, 5> ORDRE_TEMPS{"infinitif", "present", "passe",
                                                             "futur", "participe"};
inline constexpr std::array<std::string_view, 14> ORDRE_THEMES{
    "sciences_pures",  "science_nature",        "vie_societe", "sport_divertissement",
    "corps_sante",     "alimentation_cuisine",  "transport",   "habitat_maison",
    "histoire",        "astronomie_espace",     "biologie",    "famille_relations",
    "voyage_tourisme", "environnement_ecologie"};

/// The label of one key in the three interface languages.
struct Libelle {
    std::string_view cle;
    langues::Traductions textes; ///< in the registry's languages, French first
};

inline constexpr std::array<Libelle, 9> LIBELLES_GRAMMAIRE{{
    {"nom", "Noms", "Nouns", "Sustantivos"},
    {"article", "Articles", "Articles", "Articulos"},
    {"pronom", "Pronoms", "Pronouns", "Pronombres"},
    {"adjectif", "Adjectifs", "Adjectives", "Adjetivos"},
    {"adverbe", "Adverbes", "Adverbs", "Adverbios"},
    {"preposition", "Prepositions", "Prepositions", "Preposiciones"},
    {"conjonction", "Conjonctions", "Conjunctions", "Conjunciones"},
    {"interjection", "Interjections", "Interjections", "Interjecciones"},
    {"verbe", "Verbes (total)", "Verbs (total)", "Verbos (total)"},
}};

inline constexpr std::array<Libelle, 5> LIBELLES_TEMPS{{
    {"infinitif", "Verbes - infinitif", "Verbs - infinitive", "Verbos - infinitivo"},
    {"present", "Verbes - present", "Verbs - present", "Verbos - presente"},
    {"passe", "Verbes - passe", "Verbs - past", "Verbos - pasado"},
    {"futur", "Verbes - futur", "Verbs - future", "Verbos - futuro"},
    {"participe", "Verbes - participe", "Verbs - participle", "Verbos - participio"},
}};

inline constexpr std::array<Libelle, 14> LIBELLES_THEMES{{
    {"sciences_pures", "Sciences pures", "Pure sciences", "Ciencias puras"},
    {"science_nature", "Science Nature", "Earth and nature science", "Ciencia y naturaleza"},
    {"vie_societe", "Vie et societe", "Life and society", "Vida y sociedad"},
    {"sport_divertissement", "Sport et divertissement", "Sport and entertainment",
     "Deporte y entretenimiento"},
    {"corps_sante", "Corps humain et sante", "Human body and health", "Cuerpo humano y salud"},
    {"alimentation_cuisine", "Alimentation et cuisine", "Food and cooking",
     "Alimentacion y cocina"},
    {"transport", "Transport", "Transportation", "Transporte"},
    {"habitat_maison", "Habitat et maison", "Home and housing", "Vivienda y hogar"},
    {"histoire", "Histoire", "History", "Historia"},
    {"astronomie_espace", "Astronomie et espace", "Astronomy and space", "Astronomia y espacio"},
    {"biologie", "Biologie", "Biology", "Biologia"},
    {"famille_relations", "Famille / relations", "Family / relationships", "Familia / relaciones"},
    {"voyage_tourisme", "Voyage / tourisme", "Travel / tourism", "Viajes / turismo"},
    {"environnement_ecologie", "Environnement / ecologie", "Environment / ecology",
     "Medio ambiente / ecologia"},
}};

/// The label of `cle` in `langue` ("fr", "en", "es"), or nothing for an unknown key or
/// language.
std::optional<std::string_view> libelle(std::span<const Libelle> table, std::string_view cle,
                                        std::string_view langue);

/// Classification record of one word.
struct Classification {
    std::string grammaire;           ///< a category key
    std::vector<std::string> temps;  ///< tense keys in table order; empty unless a verb
    std::vector<std::string> themes; ///< theme keys in ORDRE_THEMES order
    bool operator==(const Classification&) const = default;
};

/// Category key -> count, or tense or theme key -> count, in the documented order.
using Repartition = std::vector<std::pair<std::string, std::size_t>>;

namespace detail {
std::vector<std::string_view> trier_distincts(std::vector<std::string_view> mots);
} // namespace detail

/// Category, tenses and themes of one word. A language without tables gives "nom".
Classification classifier_mot(std::string_view langue, std::string_view mot);

/// Exclusive cascade over the distinct words: counts under article, pronom, preposition,
/// conjonction, interjection, adjectif, adverbe, verbe, nom, in that order, every key
/// present; the counts add up to the number of distinct words.
Repartition repartition_grammaticale_distincts(std::string_view langue,
                                               std::span<const std::string_view> distincts);
/// The words, sorted, that the cascade files under `categorie` (empty for an unknown key).
std::vector<std::string>
mots_par_categorie_grammaticale_distincts(std::string_view langue,
                                          std::span<const std::string_view> distincts,
                                          std::string_view categorie);
/// Number of distinct words in each tense set of the language, in table order; empty for a
/// language without tenses. Tenses overlap: the sum may exceed the verb count.
Repartition repartition_temps_verbaux_distincts(std::string_view langue,
                                                std::span<const std::string_view> distincts);
/// The distinct words, sorted, that are in the tense's set, whatever their category.
std::vector<std::string> mots_par_temps_verbal_distincts(
    std::string_view langue, std::span<const std::string_view> distincts, std::string_view temps);
/// Number of distinct words of each of the fourteen themes, in theme order.
Repartition repartition_thematique_distincts(std::string_view langue,
                                             std::span<const std::string_view> distincts);
/// The distinct words, sorted, of the theme's set for the language.
std::vector<std::string> mots_par_theme_distincts(std::string_view langue,
                                                  std::span<const std::string_view> distincts,
                                                  std::string_view theme);

/// The union of all tense sets of the language (empty for an unknown language).
const EnsembleMots& _tous_les_verbes(std::string_view langue);

namespace donnees {
/// One generated word list: language, table name ("articles", …, "present", …,
/// "theme_<key>"), words sorted by code point.
struct ListeMots {
    std::string_view langue;
    std::string_view table;
    /// The words, each followed by a line end.
    std::string_view texte;
    std::vector<std::string_view> mots() const;
};
/// Every generated list (categories_donnees.cpp in the build tree).
extern const std::span<const ListeMots> LISTES;
} // namespace donnees

} // namespace zorvane::categories
