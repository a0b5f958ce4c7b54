/*
 * Builds the word tables of each language on first use and answers questions about words from
 * them. construire turns the generated lists into owning sets, then gives each language a view of
 * pointers into those sets plus an index that folds a word's memberships into one bit mask. The
 * counting functions read the mask, one lookup a word, while classifier_mot and the functions that
 * list words test the sets directly, so both must follow the same cascade. The functions ending in
 * _distincts neither sort nor remove duplicates: they expect distinct words and keep the order
 * given.
 */
#include "core/categories.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace zorvane::categories {

namespace {

constexpr std::array<std::string_view, langues::NOMBRE_LANGUES> LANGUES = langues::codes();
// The position here is the index in temps and, added to PREMIER_BIT_TEMPS, the bit in the index:
// participe, at 3, is bit 11. It is not the display order of ORDRE_TEMPS.
constexpr std::array<std::string_view, 5> TEMPS_TABLE{"present", "passe", "futur", "participe",
                                                      "infinitif"};
// Category keys of the cascade, then the names of their generated lists.
constexpr std::array<std::string_view, 7> CATEGORIES_FERMEES{
    "article", "pronom", "preposition", "conjonction", "interjection", "adjectif", "adverbe"};
// Runs parallel to CATEGORIES_FERMEES: the position found here picks the class whose key is at the
// same position there, so both change together.
constexpr std::array<std::string_view, 7> LISTES_FERMEES{
    "articles",      "pronoms",   "prepositions", "conjonctions",
    "interjections", "adjectifs", "adverbes"};
// With seven closed classes VERBE is 7 and NOM 8, just past them, so a count array needs NOM + 1
// places. BIT_VERBE uses the same 7.
constexpr std::size_t VERBE = CATEGORIES_FERMEES.size();
constexpr std::size_t NOM = VERBE + 1;

// Never destroyed: the tables stay valid until the process ends, even for a worker
// thread still running while static objects are torn down.
const EnsembleMots& vide() {
    static const auto* e = new EnsembleMots;
    return *e;
}

// The sets of one language, in cascade, table and theme order.
// Bits of a word's entry in the index of a language: its word classes, whether it is a
// verb form, its tenses and its themes.
constexpr std::uint32_t BIT_VERBE = 1U << 7;
constexpr unsigned PREMIER_BIT_TEMPS = 8;
// The fourteen themes take bits 16 to 29 of a 32-bit entry and the tenses 8 to 12; a ninth tense
// would run into the themes, and a seventeenth theme would shift past the entry.
constexpr unsigned PREMIER_BIT_THEME = 16;

// The pointers and the index's views refer to sets owned by Donnees or by verbes, so those sets
// must not be changed once the index is filled.
struct TablesLangue {
    std::array<const EnsembleMots*, 7> classes{};
    std::array<const EnsembleMots*, 5> temps{};
    EnsembleMots verbes;
    std::array<const EnsembleMots*, 14> themes{};
    // Every word of the sets above with the sets that hold it: counting a whole word list
    // looks each word up once instead of once per set.
    std::unordered_map<std::string_view, std::uint32_t, HachageTexte, std::equal_to<>> index;
    std::uint32_t drapeaux(std::string_view mot) const {
        const auto it = index.find(mot);
        return it != index.end() ? it->second : 0;
    }
};

struct Donnees {
    std::array<TableMots, 7> classes;
    std::map<std::string, TempsVerbaux, std::less<>> verbes_par_temps;
    TableThemes themes;
    std::array<ClasseFermee, 7> classes_fermees;
    std::map<std::string, TablesLangue, std::less<>> langues;
};

// Position of the key, or N when it is absent; callers must test against the array's size before
// using it as an index.
template <std::size_t N>
std::size_t indice(const std::array<std::string_view, N>& cles, std::string_view cle) {
    return static_cast<std::size_t>(std::find(cles.begin(), cles.end(), cle) - cles.begin());
}

EnsembleMots ensemble(const donnees::ListeMots& liste) {
    const auto mots = liste.mots();
    EnsembleMots e;
    e.reserve(mots.size());
    for (const auto m : mots) {
        e.emplace(m);
    }
    return e;
}

Donnees construire() {
    Donnees d;
    // The five tense sets are created empty and in table order first, so a list can be stored by
    // position whatever order the lists arrive in, and a missing one leaves an empty set.
    for (const auto langue : LANGUES) {
        auto& temps = d.verbes_par_temps[std::string(langue)];
        for (const auto t : TEMPS_TABLE) {
            temps.emplace_back(std::string(t), EnsembleMots{});
        }
    }
    for (const auto theme : ORDRE_THEMES) {
        d.themes.emplace_back(std::string(theme), TableMots{});
    }
    // The table name decides where a list goes; a name that matches no class, tense or theme is
    // passed over. A second list for the same language and table replaces the first, since the
    // sets are assigned, not merged.
    for (const auto& liste : donnees::LISTES) {
        const std::string langue(liste.langue);
        if (const auto i = indice(LISTES_FERMEES, liste.table); i < LISTES_FERMEES.size()) {
            d.classes[i][langue] = ensemble(liste);
        } else if (const auto t = indice(TEMPS_TABLE, liste.table); t < TEMPS_TABLE.size()) {
            d.verbes_par_temps[langue][t].second = ensemble(liste);
        } else if (liste.table.starts_with("theme_")) {
            // Drops the six characters of "theme_": "theme_histoire" becomes "histoire", position
            // 8 in ORDRE_THEMES.
            const auto k = indice(ORDRE_THEMES, liste.table.substr(6));
            if (k < ORDRE_THEMES.size()) {
                d.themes[k].second[langue] = ensemble(liste);
            }
        }
    }
    for (std::size_t i = 0; i < d.classes.size(); ++i) {
        d.classes_fermees[i] = {CATEGORIES_FERMEES[i], &d.classes[i]};
    }
    // The per-language view: every set present (an empty one when a list is missing).
    for (const auto langue : LANGUES) {
        auto& tl = d.langues[std::string(langue)];
        for (std::size_t i = 0; i < d.classes.size(); ++i) {
            const auto it = d.classes[i].find(langue);
            tl.classes[i] = it != d.classes[i].end() ? &it->second : &vide();
        }
        const auto& temps = d.verbes_par_temps.find(langue)->second;
        for (std::size_t t = 0; t < temps.size(); ++t) {
            tl.temps[t] = &temps[t].second;
            tl.verbes.insert(temps[t].second.begin(), temps[t].second.end());
        }
        for (std::size_t k = 0; k < d.themes.size(); ++k) {
            const auto it = d.themes[k].second.find(langue);
            tl.themes[k] = it != d.themes[k].second.end() ? &it->second : &vide();
        }
        // The views point into the sets' own nodes, which never move.
        const auto marquer = [&tl](const EnsembleMots& e, std::uint32_t bit) {
            for (const std::string& m : e) {
                // A first visit creates the entry as 0, then each set adds its bit. A word that is
                // an adjective, a past form and in histoire ends with bits 5, 7, 9 and 24 set.
                tl.index[m] |= bit;
            }
        };
        for (std::size_t i = 0; i < tl.classes.size(); ++i) {
            marquer(*tl.classes[i], 1U << i);
        }
        marquer(tl.verbes, BIT_VERBE);
        for (std::size_t t = 0; t < tl.temps.size(); ++t) {
            marquer(*tl.temps[t], 1U << (PREMIER_BIT_TEMPS + t));
        }
        for (std::size_t k = 0; k < tl.themes.size(); ++k) {
            marquer(*tl.themes[k], 1U << (PREMIER_BIT_THEME + k));
        }
    }
    return d;
}

// Built on first use (a function-local static is initialised once, thread-safely) and
// never destroyed.
const Donnees& donnees_construites() {
    static const auto* d = new Donnees(construire());
    return *d;
}

const TablesLangue* tables(std::string_view langue) {
    const auto& langues = donnees_construites().langues;
    const auto it = langues.find(langue);
    return it != langues.end() ? &it->second : nullptr;
}

// Index of the word's category in cascade order: 0..6 word classes, VERBE, NOM.
std::size_t categorie(const TablesLangue* t, std::string_view mot) {
    if (t == nullptr) {
        return NOM;
    }
    // The first set that holds the word wins, so a word in both pronom and adverbe is a pronom.
    for (std::size_t i = 0; i < t->classes.size(); ++i) {
        if (t->classes[i]->contains(mot)) {
            return i;
        }
    }
    return t->verbes.contains(mot) ? VERBE : NOM;
}

// The same from a word's bits in the index.
std::size_t categorie_drapeaux(std::uint32_t drapeaux) {
    // Scanning from bit 0 repeats the order of categorie: with bits 5, 7, 9 and 24 set it stops at
    // 5 and gives adjectif. The two functions must stay in step, or counts and lists would
    // disagree.
    for (std::size_t i = 0; i < CATEGORIES_FERMEES.size(); ++i) {
        if (drapeaux & (1U << i)) {
            return i;
        }
    }
    return drapeaux & BIT_VERBE ? VERBE : NOM;
}

std::string_view cle_categorie(std::size_t i) {
    return i == VERBE ? "verbe" : i == NOM ? "nom" : CATEGORIES_FERMEES[i];
}

} // namespace

// This and the six accessors after it use the fixed positions of LISTES_FERMEES, 0 for articles up
// to 6 for adverbes, so moving an entry there means changing the numbers here.
const TableMots& ARTICLES() {
    return donnees_construites().classes[0];
}
const TableMots& PRONOMS() {
    return donnees_construites().classes[1];
}
const TableMots& PREPOSITIONS() {
    return donnees_construites().classes[2];
}
const TableMots& CONJONCTIONS() {
    return donnees_construites().classes[3];
}
const TableMots& INTERJECTIONS() {
    return donnees_construites().classes[4];
}
const TableMots& ADJECTIFS() {
    return donnees_construites().classes[5];
}
const TableMots& ADVERBES() {
    return donnees_construites().classes[6];
}
const std::map<std::string, TempsVerbaux, std::less<>>& VERBES_PAR_TEMPS() {
    return donnees_construites().verbes_par_temps;
}
const TableThemes& THEMES() {
    return donnees_construites().themes;
}
const std::array<ClasseFermee, 7>& CLASSES_FERMEES() {
    return donnees_construites().classes_fermees;
}

std::optional<std::string_view> libelle(std::span<const Libelle> table, std::string_view cle,
                                        std::string_view langue) {
    for (const auto& l : table) {
        if (l.cle == cle) {
            const auto i = langues::indice(langue);
            if (!i)
                return std::nullopt;
            return l.textes[*i];
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> detail::trier_distincts(std::vector<std::string_view> mots) {
    // Sorted on their first eight bytes read as one big-endian number (zeros past the end),
    // which orders words like their bytes do; only words sharing those eight bytes are
    // compared in full.
    struct Cle {
        std::uint64_t prefixe;
        std::string_view mot;
    };
    std::vector<Cle> cles;
    cles.reserve(mots.size());
    for (const auto m : mots) {
        std::uint64_t p = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            // "ab" gives 0x6162000000000000. Without the zero padding "b" would give 0x62 and sort
            // before "ab".
            p = (p << 8) | (i < m.size() ? static_cast<unsigned char>(m[i]) : 0U);
        }
        cles.push_back({p, m});
    }
    std::sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) {
        return a.prefixe != b.prefixe ? a.prefixe < b.prefixe : a.mot < b.mot;
    });
    mots.clear();
    for (const Cle& c : cles) {
        if (mots.empty() || mots.back() != c.mot) {
            mots.push_back(c.mot);
        }
    }
    return mots;
}

Classification classifier_mot(std::string_view langue, std::string_view mot) {
    Classification c{"nom", {}, {}};
    const auto* t = tables(langue);
    if (t == nullptr) {
        return c;
    }
    const auto i = categorie(t, mot);
    c.grammaire = std::string(cle_categorie(i));
    // Tenses are given only when the cascade stopped at verbe: a word found first among the
    // adjectives has none, even if a tense set holds it.
    if (i == VERBE) {
        for (std::size_t k = 0; k < t->temps.size(); ++k) {
            if (t->temps[k]->contains(mot)) {
                c.temps.emplace_back(TEMPS_TABLE[k]);
            }
        }
    }
    for (std::size_t k = 0; k < t->themes.size(); ++k) {
        if (t->themes[k]->contains(mot)) {
            c.themes.emplace_back(ORDRE_THEMES[k]);
        }
    }
    return c;
}

Repartition repartition_grammaticale_distincts(std::string_view langue,
                                               std::span<const std::string_view> distincts) {
    std::array<std::size_t, NOM + 1> comptes{};
    const auto* t = tables(langue);
    for (const auto m : distincts) {
        // For an unknown language each word counts as nom, which keeps the total equal to the
        // number of words.
        ++comptes[t == nullptr ? NOM : categorie_drapeaux(t->drapeaux(m))];
    }
    Repartition r;
    for (std::size_t i = 0; i < comptes.size(); ++i) {
        r.emplace_back(std::string(cle_categorie(i)), comptes[i]);
    }
    return r;
}

std::vector<std::string> mots_par_categorie_grammaticale_distincts(
    std::string_view langue, std::span<const std::string_view> distincts, std::string_view cle) {
    // For a key not found indice gives 7, the same value as VERBE, so "verbe" is handled by name
    // and an unknown key is sent back empty below; otherwise it would list the verbs.
    std::size_t voulue = indice(CATEGORIES_FERMEES, cle);
    if (cle == "verbe") {
        voulue = VERBE;
    } else if (cle == "nom") {
        voulue = NOM;
    } else if (voulue >= CATEGORIES_FERMEES.size()) {
        return {};
    }
    const auto* t = tables(langue);
    std::vector<std::string> mots;
    for (const auto m : distincts) {
        // For an unknown language categorie gives NOM, so asking for "nom" returns the whole list
        // and other keys nothing.
        if (categorie(t, m) == voulue) {
            mots.emplace_back(m);
        }
    }
    return mots;
}

Repartition repartition_temps_verbaux_distincts(std::string_view langue,
                                                std::span<const std::string_view> distincts) {
    Repartition r;
    const auto* t = tables(langue);
    if (t == nullptr) {
        return r;
    }
    std::array<std::size_t, TEMPS_TABLE.size()> comptes{};
    for (const auto m : distincts) {
        const std::uint32_t drapeaux = t->drapeaux(m);
        for (std::size_t k = 0; k < comptes.size(); ++k) {
            // Adds the tense's bit as 0 or 1: a form in both present and participe raises two
            // counts.
            comptes[k] += (drapeaux >> (PREMIER_BIT_TEMPS + k)) & 1U;
        }
    }
    for (std::size_t k = 0; k < t->temps.size(); ++k) {
        r.emplace_back(std::string(TEMPS_TABLE[k]), comptes[k]);
    }
    return r;
}

std::vector<std::string> mots_par_temps_verbal_distincts(
    std::string_view langue, std::span<const std::string_view> distincts, std::string_view temps) {
    const auto* t = tables(langue);
    const auto k = indice(TEMPS_TABLE, temps);
    if (t == nullptr || k >= TEMPS_TABLE.size()) {
        return {};
    }
    std::vector<std::string> mots;
    for (const auto m : distincts) {
        if (t->temps[k]->contains(m)) {
            mots.emplace_back(m);
        }
    }
    return mots;
}

Repartition repartition_thematique_distincts(std::string_view langue,
                                             std::span<const std::string_view> distincts) {
    Repartition r;
    const auto* t = tables(langue);
    // The counts start at zero and are returned for an unknown language too: fourteen rows of 0,
    // where the tense counts give an empty result.
    std::array<std::size_t, ORDRE_THEMES.size()> comptes{};
    if (t != nullptr) {
        for (const auto m : distincts) {
            const std::uint32_t drapeaux = t->drapeaux(m);
            for (std::size_t k = 0; k < comptes.size(); ++k) {
                comptes[k] += (drapeaux >> (PREMIER_BIT_THEME + k)) & 1U;
            }
        }
    }
    for (std::size_t k = 0; k < ORDRE_THEMES.size(); ++k) {
        r.emplace_back(std::string(ORDRE_THEMES[k]), comptes[k]);
    }
    return r;
}

std::vector<std::string> mots_par_theme_distincts(std::string_view langue,
                                                  std::span<const std::string_view> distincts,
                                                  std::string_view theme) {
    const auto* t = tables(langue);
    const auto k = indice(ORDRE_THEMES, theme);
    if (t == nullptr || k >= ORDRE_THEMES.size()) {
        return {};
    }
    std::vector<std::string> mots;
    for (const auto m : distincts) {
        if (t->themes[k]->contains(m)) {
            mots.emplace_back(m);
        }
    }
    return mots;
}

const EnsembleMots& _tous_les_verbes(std::string_view langue) {
    const auto* t = tables(langue);
    return t != nullptr ? t->verbes : vide();
}

// The views point into texte, not to copies. The last word needs its line feed like the others:
// without it find returns npos, fin + 1 wraps to 0 and the scan would start over without end.
std::vector<std::string_view> donnees::ListeMots::mots() const {
    std::vector<std::string_view> mots;
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = texte.find('\n', debut);
        mots.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return mots;
}

} // namespace zorvane::categories
