/*
 * Checks how words are given one grammatical class, a list of verb tenses and a list of themes, in
 * French, English, Spanish and a language without tables. Tables of expected answers pin single
 * words; the counting and listing functions are then tested on small collections and, at the end,
 * against the single-word classification over the full word lists. Those functions take sorted
 * distinct views, so the words go through `vues` or `trier_distincts` first. Other tests hold the
 * tables themselves: key order, sizes, spelling and labels. The last one compares the distinct
 * sort with a plain standard sort on random bytes.
 */
#include "core/categories.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace cat = zorvane::categories;

namespace {

using Mots = std::vector<std::string>;

/// The distinct words of `mots`, sorted, as the classification takes them.
template <class R> std::vector<std::string_view> vues(const R& mots) {
    // The result holds views and copies no characters, so the strings behind `mots` must outlive
    // it. A temporary such as `vues(Mots{mot})` works only inside the full expression that uses
    // it.
    return cat::detail::trier_distincts({mots.begin(), mots.end()});
}

// Searches the pairs in sequence for `cle`. A missing key is reported as a failure before 0 is
// returned; otherwise an expected count of 0 would also pass when the key had vanished from the
// distribution.
std::size_t compte(const cat::Repartition& r, std::string_view cle) {
    for (const auto& [k, n] : r) {
        if (k == cle) {
            return n;
        }
    }
    ADD_FAILURE() << "clé absente : " << cle;
    return 0;
}

// Keeps the keys in the order of the distribution, so one comparison with CASCADE or TEMPS checks
// the presence, the order and the absence of extra keys together.
std::vector<std::string> cles(const cat::Repartition& r) {
    std::vector<std::string> c;
    for (const auto& [k, n] : r) {
        c.push_back(k);
    }
    return c;
}

// The order is the rule of precedence: a word found in several classes takes the earliest. "entre"
// is a French preposition and also a present-tense form, so it is classed as a preposition, since
// that comes before "verbe". The last two entries have no closed table, and "nom" receives what no
// other class claims.
const std::vector<std::string> CASCADE{"article",     "pronom",       "preposition",
                                       "conjonction", "interjection", "adjectif",
                                       "adverbe",     "verbe",        "nom"};
// Key order expected both from the tense counts and from the verb tables of each language. The
// check on the English future reads position 2 directly and so depends on it.
const std::vector<std::string> TEMPS{"present", "passe", "futur", "participe", "infinitif"};

} // namespace

// Each row gives a language, a word and its full expected classification. Tenses and themes are
// compared as sequences, so their order counts too: "ambulance" must give "vie_societe" before
// "corps_sante".
TEST(CategoriesClassifier, ExemplesDesTables) {
    struct Cas {
        std::string langue, mot, grammaire;
        std::vector<std::string> temps, themes;
    };
    // The word is looked up exactly as given. "Chat" loses the theme that "chat" has, " chat" with
    // its leading space is an unlisted noun, and "batit" without its accent is a noun while
    // "bâtit" is a verb. In the unknown language "de" a word is a noun with neither tense nor
    // theme, and the empty word is a noun as well.
    const std::vector<Cas> cas{
        {"fr", "accepte", "verbe", {"present", "participe"}, {}},
        {"en", "act", "verbe", {"present", "infinitif"}, {}},
        {"es", "abrazamos", "verbe", {"present", "passe"}, {}},
        {"fr", "chat", "nom", {}, {"science_nature"}},
        {"fr", "Chat", "nom", {}, {}},
        {"fr", "ambulance", "nom", {}, {"vie_societe", "corps_sante"}},
        {"fr", "atmosphere", "nom", {}, {"science_nature", "astronomie_espace"}},
        {"fr", "arbre", "nom", {}, {"science_nature", "environnement_ecologie"}},
        {"fr", "carbone", "nom", {}, {"sciences_pures", "environnement_ecologie"}},
        {"fr", "ami", "nom", {}, {"vie_societe", "famille_relations"}},
        {"de", "chat", "nom", {}, {}},
        {"de", "the", "nom", {}, {}},
        // Homographs go to the earliest class, with no tense.
        {"fr", "en", "pronom", {}, {}},
        {"fr", "sur", "preposition", {}, {}},
        {"es", "el", "article", {}, {}},
        {"es", "las", "article", {}, {}},
        {"es", "los", "article", {}, {}},
        {"es", "si", "conjonction", {}, {}},
        {"es", "bajo", "preposition", {}, {}},
        {"es", "para", "preposition", {}, {}},
        {"fr", "a", "preposition", {}, {}},
        {"fr", "entre", "preposition", {}, {}},
        {"en", "calm", "adjectif", {}, {}},
        {"en", "clean", "adjectif", {}, {}},
        {"fr", "actifs", "adjectif", {}, {}},
        {"fr", "peut-etre", "adverbe", {}, {}},
        {"fr", "aujourd'hui", "adverbe", {}, {}},
        {"es", "a-menudo", "adverbe", {}, {}},
        {"en", "thanks", "interjection", {}, {}},
        {"fr", "bâtit", "verbe", {"present", "passe"}, {}}, // il bâtit: present, simple past
        // Everyday forms of the other tenses, filed under the nearest key; a form that
        // also writes a noun or an adjective keeps that reading.
        {"fr", "fut", "verbe", {"passe"}, {}},
        {"fr", "serait", "nom", {}, {}}, // the conditional is in no tense
        {"fr", "ait", "verbe", {"present"}, {}},
        {"fr", "etant", "verbe", {"participe"}, {}},
        {"fr", "voie", "nom", {}, {}},
        {"fr", "etudiant", "nom", {}, {}},
        {"en", "known", "verbe", {"participe"}, {}},
        {"en", "acted", "verbe", {"passe", "participe"}, {}},
        {"es", "haya", "verbe", {"present"}, {}},
        {"es", "podria", "nom", {}, {}},
        {"es", "seria", "adjectif", {}, {}}, // the feminine of serio
        {"fr", "bâti", "verbe", {"participe"}, {}},
        {"fr", "batit", "nom", {}, {}},
        {"es", "enseñar", "verbe", {"infinitif"}, {}},
        {"es", "diseño", "verbe", {"present", "passe"}, {}}, // diseño, diseñó
        {"es", "abrazara", "verbe", {"futur"}, {}},
        {"en", "will", "verbe", {"futur"}, {}},
        {"en", "acting", "verbe", {"participe"}, {}},
        {"fr", "", "nom", {}, {}},
        {"fr", " chat", "nom", {}, {}},
    };
    for (const auto& c : cas) {
        // The three checks below carry no message of their own; the trace tells which row failed.
        SCOPED_TRACE(c.langue + " " + c.mot);
        const auto r = cat::classifier_mot(c.langue, c.mot);
        EXPECT_EQ(r.grammaire, c.grammaire);
        EXPECT_EQ(r.temps, c.temps);
        EXPECT_EQ(r.themes, c.themes);
    }
}

TEST(CategoriesClassifier, CoherentAvecLaCascade) {
    // Every listed word: classifier_mot and the cascade agree, and the temps are given
    // only to verbs.
    for (const auto langue : {"fr", "en", "es"}) {
        // A set merges the lists, so a word that stands in several classes is tested once per
        // language.
        std::set<std::string> tous;
        for (const auto& classe : cat::CLASSES_FERMEES()) {
            const auto& mots = classe.table->at(langue);
            tous.insert(mots.begin(), mots.end());
        }
        // Verbs are not among the closed classes and have to be added apart, or the "verbe" step
        // of the cascade would go untested here.
        const auto& verbes = cat::_tous_les_verbes(langue);
        tous.insert(verbes.begin(), verbes.end());
        for (const auto& mot : tous) {
            const auto c = cat::classifier_mot(langue, mot);
            // Asking the listing function for the class that `classifier_mot` gave must return the
            // word itself; an empty list would mean that the two apply the precedence differently.
            const auto liste = cat::mots_par_categorie_grammaticale_distincts(
                langue, vues(Mots{mot}), c.grammaire);
            ASSERT_EQ(liste, Mots{mot}) << langue << " " << mot;
            // Compares two truth values, which holds the rule in both directions: a verb has at
            // least one tense, and a word of another class has none. French "a" is in the
            // present-tense list, yet as a preposition it gets no tense here.
            ASSERT_EQ(c.temps.empty(), c.grammaire != "verbe") << langue << " " << mot;
        }
    }
}

// An empty collection still yields the full set of keys, in their fixed order and with zero
// counts, for the three known languages. An empty result would break a reader that relies on the
// keys being there.
TEST(CategoriesRepartition, CollectionVideDonneToutesLesClesAZero) {
    for (const auto langue : {"fr", "en", "es"}) {
        const Mots vide;
        const auto g = cat::repartition_grammaticale_distincts(langue, vues(vide));
        EXPECT_EQ(cles(g), CASCADE);
        const auto t = cat::repartition_temps_verbaux_distincts(langue, vues(vide));
        EXPECT_EQ(cles(t), TEMPS);
        const auto th = cat::repartition_thematique_distincts(langue, vues(vide));
        // Fatal on purpose: the loop uses the same index in `th` and in ORDRE_THEMES, so the size
        // must be settled before the elements are compared.
        ASSERT_EQ(th.size(), 14u);
        for (std::size_t i = 0; i < th.size(); ++i) {
            EXPECT_EQ(th[i].first, cat::ORDRE_THEMES[i]);
        }
        for (const auto* r : {&g, &t, &th}) {
            for (const auto& [k, n] : *r) {
                EXPECT_EQ(n, 0u) << langue << " " << k;
            }
        }
    }
}

// The six entries hold four distinct words, because "chat" and "accepte" come twice. The counts
// are of distinct words, hence 1 for each of the four classes met.
TEST(CategoriesRepartition, DictionnaireEnSurChatAccepte) {
    const Mots mots{"en", "sur", "chat", "accepte", "chat", "accepte"};
    const auto g = cat::repartition_grammaticale_distincts("fr", vues(mots));
    EXPECT_EQ(cles(g), CASCADE);
    EXPECT_EQ(compte(g, "pronom"), 1u);
    EXPECT_EQ(compte(g, "preposition"), 1u);
    EXPECT_EQ(compte(g, "verbe"), 1u);
    EXPECT_EQ(compte(g, "nom"), 1u);
    // The grammatical classes exclude one another, so their counts add up to the number of
    // distinct words, here 1 + 1 + 1 + 1 = 4.
    std::size_t total = 0;
    for (const auto& [k, n] : g) {
        total += n;
    }
    EXPECT_EQ(total, 4u);

    const auto t = cat::repartition_temps_verbaux_distincts("fr", vues(mots));
    EXPECT_EQ(cles(t), TEMPS);
    // One word may count under several tenses: "accepte" adds 1 to the present and 1 to the
    // participle, although it is a single verb above.
    EXPECT_EQ(compte(t, "present"), 1u);
    EXPECT_EQ(compte(t, "participe"), 1u);
    EXPECT_EQ(compte(t, "passe"), 0u);

    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "nom"),
              Mots{"chat"});
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "verbe"),
              Mots{"accepte"});
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "pronom"),
              Mots{"en"});
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "adjectif"), Mots{});
    // A name that is no grammatical class gives an empty list and not an error; tenses have their
    // own listing function.
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "temps_present"),
              Mots{});
    EXPECT_EQ(cat::mots_par_temps_verbal_distincts("fr", vues(mots), "participe"), Mots{"accepte"});
    EXPECT_EQ(cat::mots_par_theme_distincts("fr", vues(mots), "science_nature"), Mots{"chat"});
}

TEST(CategoriesRepartition, TempsNonExclusifsEtListesTriees) {
    // "a" and "entre" are prepositions in the cascade but still listed under their tense;
    // "accepte" is in two tenses; the lists come sorted by code point, once each.
    const std::set<std::string> mots{"entre",     "a",     "accepte", "acceptait", "accepter",
                                     "acceptera", "bâtit", "batir",   "chat"};
    // The extra parentheses around a `Mots` of several words are needed: the preprocessor does not
    // treat braces as grouping and would split the macro arguments at the inner commas.
    EXPECT_EQ(cat::mots_par_temps_verbal_distincts("fr", vues(mots), "present"),
              (Mots{"a", "accepte", "bâtit", "entre"}));
    EXPECT_EQ(cat::mots_par_temps_verbal_distincts("fr", vues(mots), "passe"),
              (Mots{"acceptait", "bâtit"}));
    EXPECT_EQ(cat::mots_par_temps_verbal_distincts("fr", vues(mots), "inconnu"), Mots{});
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "verbe"),
              (Mots{"acceptait", "accepte", "accepter", "acceptera", "bâtit"}));
    // "batir" falls to the nouns because the lookup keeps accents apart, unlike "bâtit", which is
    // found among the verbs.
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("fr", vues(mots), "nom"),
              (Mots{"batir", "chat"}));
    // The nine words divide into 5 verbs, 2 prepositions and 2 nouns.
    const auto g = cat::repartition_grammaticale_distincts("fr", vues(mots));
    const auto t = cat::repartition_temps_verbaux_distincts("fr", vues(mots));
    EXPECT_EQ(compte(g, "verbe"), 5u);
    EXPECT_EQ(compte(g, "preposition"), 2u);
    // The tense counts may exceed the verb count for two reasons: a form can belong to several
    // tenses, and the prepositions "a" and "entre" still count under theirs. The present with 4
    // words and the past with 2 already make 6, against 5 verbs.
    std::size_t somme = 0;
    for (const auto& [k, n] : t) {
        somme += n;
    }
    EXPECT_GT(somme, compte(g, "verbe"));
}

// Themes overlap, so one word can raise several counts: "arbre" and "atmosphere" both count for
// "science_nature" and each has a second theme. The repeated "ambulance" counts once, and
// "Ambulance" is a distinct word that adds nothing to any of the themes checked.
TEST(CategoriesRepartition, ThemesNonExclusifs) {
    const std::vector<std::string_view> mots{"ambulance", "atmosphere", "arbre", "Ambulance",
                                             "ambulance"};
    const auto r = cat::repartition_thematique_distincts("fr", vues(mots));
    EXPECT_EQ(compte(r, "vie_societe"), 1u);
    EXPECT_EQ(compte(r, "corps_sante"), 1u);
    EXPECT_EQ(compte(r, "science_nature"), 2u);
    EXPECT_EQ(compte(r, "environnement_ecologie"), 1u);
    EXPECT_EQ(compte(r, "astronomie_espace"), 1u);
    // A theme without any word keeps its key with a count of 0, otherwise `compte` would report a
    // failure.
    EXPECT_EQ(compte(r, "transport"), 0u);
    EXPECT_EQ(cat::mots_par_theme_distincts("fr", vues(mots), "science_nature"),
              (Mots{"arbre", "atmosphere"}));
    EXPECT_EQ(cat::mots_par_theme_distincts("fr", vues(mots), "pas_un_theme"), Mots{});
}

// Without tables for the language, each distinct word falls through the cascade to "nom". "chat"
// is given twice, so the count is 3 for four entries.
TEST(CategoriesRepartition, LangueInconnue) {
    const Mots mots{"chat", "the", "el", "chat"};
    const auto g = cat::repartition_grammaticale_distincts("de", vues(mots));
    EXPECT_EQ(cles(g), CASCADE);
    EXPECT_EQ(compte(g, "nom"), 3u);
    // The tense distribution has no keys at all here, whereas the grammatical and thematic ones
    // keep theirs. Code that reads tense counts must therefore allow for an empty result.
    EXPECT_TRUE(cat::repartition_temps_verbaux_distincts("de", vues(mots)).empty());
    const auto th = cat::repartition_thematique_distincts("de", vues(mots));
    EXPECT_EQ(th.size(), 14u);
    EXPECT_TRUE(std::all_of(th.begin(), th.end(), [](const auto& p) { return p.second == 0; }));
    EXPECT_EQ(cat::mots_par_categorie_grammaticale_distincts("de", vues(mots), "nom"),
              (Mots{"chat", "el", "the"}));
    EXPECT_EQ(cat::mots_par_theme_distincts("de", vues(mots), "science_nature"), Mots{});
    EXPECT_TRUE(cat::_tous_les_verbes("de").empty());
}

TEST(CategoriesTables, ClassesFermees) {
    // Exact sizes for the small closed tables, in the order French, English, Spanish. A word added
    // to or removed from one of them needs its number changed here.
    struct Taille {
        const cat::TableMots& table;
        std::size_t fr, en, es;
    };
    // The adjectives are left out of these rows; their much larger table is held by a band of
    // sizes in the next test.
    const std::vector<Taille> tailles{
        {cat::ARTICLES(), 6, 3, 8},        {cat::PRONOMS(), 19, 25, 20},
        {cat::PREPOSITIONS(), 20, 20, 15}, {cat::CONJONCTIONS(), 13, 12, 10},
        {cat::INTERJECTIONS(), 6, 6, 6},   {cat::ADVERBES(), 13, 13, 13},
    };
    for (const auto& t : tailles) {
        EXPECT_EQ(t.table.at("fr").size(), t.fr);
        EXPECT_EQ(t.table.at("en").size(), t.en);
        EXPECT_EQ(t.table.at("es").size(), t.es);
    }
    const auto& ordre = cat::CLASSES_FERMEES();
    std::vector<std::string> noms;
    for (const auto& c : ordre) {
        noms.emplace_back(c.categorie);
    }
    // The closed classes must follow CASCADE without its last two entries, "verbe" and "nom". A
    // different order would change which class wins for a word listed in two of them.
    EXPECT_EQ(noms, (std::vector<std::string>(CASCADE.begin(), CASCADE.end() - 2)));
    // Compares addresses, not contents: the cascade has to point to the very table that
    // `ADJECTIFS()` returns, so a copy with equal words would fail.
    EXPECT_EQ(ordre[5].table, &cat::ADJECTIFS());
    EXPECT_TRUE(cat::PRONOMS().at("fr").contains("y"));
    EXPECT_TRUE(cat::ADVERBES().at("es").contains("manana"));
    EXPECT_TRUE(cat::PREPOSITIONS().at("fr").contains("malgre"));
}

// Generated tables: sizes within a band around the expected ones, so that a broken
// regeneration (a lost tense, a doubled list) shows.
TEST(CategoriesTables, TaillesDesTablesGenerees) {
    // Both bounds are included, so equal bounds ask for an exact size, as for the English future
    // with its two words.
    struct Bande {
        std::string langue, table;
        std::size_t min, max;
    };
    const std::vector<Bande> bandes{
        {"fr", "adjectifs", 1700, 2200}, {"en", "adjectifs", 1900, 2500},
        {"es", "adjectifs", 1400, 1800}, {"fr", "infinitif", 480, 600},
        {"en", "infinitif", 750, 950},   {"es", "infinitif", 500, 650},
        {"fr", "present", 1500, 1750},   {"fr", "passe", 1400, 1650},
        {"fr", "futur", 1250, 1350},     {"fr", "participe", 1550, 1850},
        {"en", "present", 1150, 1450},   {"en", "passe", 850, 1150},
        {"en", "futur", 2, 2},           {"en", "participe", 1450, 1900},
        {"es", "present", 1900, 2300},   {"es", "passe", 2300, 2700},
        {"es", "futur", 1100, 1300},     {"es", "participe", 1500, 1800},
    };
    for (const auto& b : bandes) {
        SCOPED_TRACE(b.langue + " " + b.table);
        // Stays 0 when no tense of that name is found. As the lower bounds are all above zero, a
        // lost tense fails the first check below.
        std::size_t n = 0;
        if (b.table == "adjectifs") {
            n = cat::ADJECTIFS().at(b.langue).size();
        } else {
            // The tenses of a language are a sequence of pairs and not a map, because their order
            // matters; the wanted one is found by scanning.
            for (const auto& [t, formes] : cat::VERBES_PAR_TEMPS().at(b.langue)) {
                if (t == b.table) {
                    n = formes.size();
                }
            }
        }
        EXPECT_GE(n, b.min);
        EXPECT_LE(n, b.max);
    }
    // Goes over the languages actually present in the table, so one added later is also held to
    // the same five tenses in the same order.
    for (const auto& [langue, temps] : cat::VERBES_PAR_TEMPS()) {
        std::vector<std::string> noms;
        for (const auto& [t, formes] : temps) {
            noms.push_back(t);
        }
        EXPECT_EQ(noms, TEMPS) << langue;
    }
    // Position 2 is "futur" by the order of TEMPS, which the loop above has just compared.
    EXPECT_EQ(cat::VERBES_PAR_TEMPS().at("en").at(2).second, (cat::EnsembleMots{"shall", "will"}));
    // Settles the size first, since the loop pairs each theme with the entry of ORDRE_THEMES at
    // the same index.
    ASSERT_EQ(cat::THEMES().size(), 14u);
    for (std::size_t k = 0; k < cat::THEMES().size(); ++k) {
        const auto& [cle, parlangue] = cat::THEMES()[k];
        EXPECT_EQ(cle, cat::ORDRE_THEMES[k]);
        for (const auto langue : {"fr", "en", "es"}) {
            const auto n = parlangue.at(langue).size();
            EXPECT_GE(n, 30u) << cle << " " << langue;
            EXPECT_LE(n, 76u) << cle << " " << langue;
        }
    }
}

TEST(CategoriesTables, OrthographeDesMotsListes) {
    // Lower case a-z with apostrophes and hyphens inside; "â" only in French verb forms,
    // "ñ" in Spanish words (a letter of its own: año, pequeño).
    auto conforme = [](std::string_view mot, std::string_view en_plus) {
        // Tested before the loop because `front` and `back` need a non-empty view. Hyphens and
        // apostrophes pass inside a word but not at either end.
        if (mot.empty() || mot.front() == '-' || mot.front() == '\'' || mot.back() == '-' ||
            mot.back() == '\'') {
            return false;
        }
        for (std::size_t i = 0; i < mot.size(); ++i) {
            const char c = mot[i];
            if ((c >= 'a' && c <= 'z') || c == '-' || c == '\'') {
                continue;
            }
            // The extra letter takes several bytes in UTF-8, so it is compared as a short string
            // and not as a character. The test for an empty `en_plus` is essential: an empty
            // string would match anywhere, `size() - 1` would wrap round, and the step below
            // followed by `++i` would leave `i` unchanged, looping forever.
            if (!en_plus.empty() && mot.substr(i, en_plus.size()) == en_plus) {
                // Moves to the last byte of the letter, as the loop adds one more. In "año" the
                // "ñ" starts at index 1 and fills two bytes: `i` becomes 2 here, then 3, which is
                // the "o".
                i += en_plus.size() - 1;
                continue;
            }
            return false;
        }
        return true;
    };
    for (const auto& liste : cat::donnees::LISTES) {
        // A list is known as a verb list by its table name having a tense label; the lists of the
        // other tables give no value.
        const bool verbe = cat::libelle(cat::LIBELLES_TEMPS, liste.table, "fr").has_value();
        std::string_view en_plus;
        // Other French lists get no extra letter, so an accented word among them fails. Spanish
        // lists get "ñ" whatever their table.
        if (verbe && liste.langue == "fr") {
            en_plus = "â";
        } else if (liste.langue == "es") {
            en_plus = "ñ";
        }
        const auto mots = liste.mots();
        // The order matters for the next check too: `adjacent_find` compares neighbours only,
        // which finds any duplicate once equal words stand side by side.
        EXPECT_TRUE(std::is_sorted(mots.begin(), mots.end()));
        EXPECT_TRUE(std::adjacent_find(mots.begin(), mots.end()) == mots.end());
        for (const auto m : mots) {
            EXPECT_TRUE(conforme(m, en_plus)) << liste.langue << " " << liste.table << " " << m;
        }
    }
}

TEST(CategoriesLibelles, TablesEtOrdres) {
    EXPECT_EQ(cat::libelle(cat::LIBELLES_GRAMMAIRE, "verbe", "fr"), "Verbes (total)");
    EXPECT_EQ(cat::libelle(cat::LIBELLES_GRAMMAIRE, "nom", "es"), "Sustantivos");
    EXPECT_EQ(cat::libelle(cat::LIBELLES_TEMPS, "passe", "en"), "Verbs - past");
    EXPECT_EQ(cat::libelle(cat::LIBELLES_THEMES, "famille_relations", "fr"), "Famille / relations");
    EXPECT_EQ(cat::libelle(cat::LIBELLES_THEMES, "science_nature", "en"),
              "Earth and nature science");
    // An unknown key and an unknown language both give an empty optional, with no fallback to
    // another language or to the key itself.
    EXPECT_EQ(cat::libelle(cat::LIBELLES_GRAMMAIRE, "inconnu", "fr"), std::nullopt);
    EXPECT_EQ(cat::libelle(cat::LIBELLES_GRAMMAIRE, "nom", "de"), std::nullopt);
    // The label tables run parallel to the order tables: the same position must hold the same key.
    // A key inserted in one and not in the other shifts the rest and fails here.
    for (std::size_t i = 0; i < cat::ORDRE_GRAMMAIRE.size(); ++i) {
        EXPECT_EQ(cat::LIBELLES_GRAMMAIRE[i].cle, cat::ORDRE_GRAMMAIRE[i]);
    }
    for (std::size_t i = 0; i < cat::ORDRE_TEMPS.size(); ++i) {
        EXPECT_EQ(cat::LIBELLES_TEMPS[i].cle, cat::ORDRE_TEMPS[i]);
    }
    for (std::size_t i = 0; i < cat::ORDRE_THEMES.size(); ++i) {
        EXPECT_EQ(cat::LIBELLES_THEMES[i].cle, cat::ORDRE_THEMES[i]);
    }
}

namespace {

// The counts of the one-pass functions against each word's classification and sets, over
// every word of the language's lists (so every set and every overlap of sets is met) and a
// few words that are in none.
TEST(CategoriesRepartition, LesComptesEnUnPassageEgalentLaClassificationDeChaqueMot) {
    namespace c = zorvane::categories;
    // "de" has no lists of its own and takes the words of every language, which tests the fallback
    // to "nom" on a large collection.
    for (const std::string langue : {"fr", "en", "es", "de"}) {
        std::vector<std::string_view> mots = {"zorvane", "Fer", "", "qwxz"};
        for (const auto& liste : c::donnees::LISTES)
            if (liste.langue == langue || langue == "de")
                for (const auto m : liste.mots())
                    mots.push_back(m);
        const auto distincts = c::detail::trier_distincts(mots);
        // Missing keys read as 0 through `operator[]`, so classes, tenses and themes that no word
        // meets need no preparation.
        std::map<std::string, std::size_t> grammaire, temps, themes;
        for (const auto m : distincts) {
            const c::Classification cl = c::classifier_mot(langue, m);
            ++grammaire[cl.grammaire];
            // A tense counts the words of its set whatever their category.
            if (const auto v = c::VERBES_PAR_TEMPS().find(langue); v != c::VERBES_PAR_TEMPS().end())
                for (const auto& [t, formes] : v->second)
                    if (formes.contains(m))
                        ++temps[t];
            for (const auto& t : cl.themes)
                ++themes[t];
        }
        // `attendu` is taken by value because the check removes keys from it. What remains after
        // the first loop are keys that were counted word by word but are absent from the
        // distribution, and the second loop reports them.
        const auto verifier = [&](const c::Repartition& r,
                                  std::map<std::string, std::size_t> attendu, const char* quoi) {
            for (const auto& [cle, n] : r) {
                EXPECT_EQ(n, attendu[cle]) << langue << " " << quoi << " " << cle;
                attendu.erase(cle);
            }
            for (const auto& [cle, n] : attendu)
                EXPECT_EQ(n, 0U) << langue << " " << quoi << " " << cle << " missing";
        };
        verifier(c::repartition_grammaticale_distincts(langue, distincts), grammaire, "grammaire");
        // For "de" both sides are empty: the distribution has no keys and the loop above has
        // counted no tense.
        verifier(c::repartition_temps_verbaux_distincts(langue, distincts), temps, "temps");
        verifier(c::repartition_thematique_distincts(langue, distincts), themes, "themes");
    }
}

} // namespace

namespace {

// Compares `trier_distincts` with `std::sort` followed by `std::unique`. The pieces of seven and
// eight "a" build words that are equal over their first eight bytes and differ only later, or only
// in length.
TEST(CategoriesDistincts, TrieParOctetsCommeUnTriDeTextes) {
    // Short and long words sharing their first eight bytes, bytes above 0x7F, NUL bytes.
    const std::vector<std::string> alphabet = {
        "a", "b", "\xC3\xA9", "\xFF", std::string(1, '\0'), "z", "aaaaaaaa", "aaaaaaa"};
    // The fixed seed repeats the same words on each run with a given standard library, so a
    // failure can be reproduced. Words have 0 to 5 pieces; over 3000 draws many are empty or
    // equal, which puts the removal of duplicates to work.
    std::mt19937 gen(3);
    std::uniform_int_distribution<std::size_t> lettre(0, alphabet.size() - 1), taille(0, 5);
    std::vector<std::string> mots;
    for (int i = 0; i < 3000; ++i) {
        std::string m;
        for (std::size_t k = taille(gen); k > 0; --k)
            m += alphabet[lettre(gen)];
        mots.push_back(m);
    }
    // Built only once `mots` is complete: a growing vector moves its strings, which can leave
    // earlier views dangling. The local name hides the helper `vues` of the first namespace.
    std::vector<std::string_view> vues(mots.begin(), mots.end());
    auto attendu = vues;
    // Views compare bytes as unsigned values, whatever the sign of `char`: 0xFF comes after "z", a
    // NUL byte comes first, and a word precedes its own extensions.
    std::sort(attendu.begin(), attendu.end());
    attendu.erase(std::unique(attendu.begin(), attendu.end()), attendu.end());
    EXPECT_EQ(zorvane::categories::detail::trier_distincts(vues), attendu);
}

} // namespace
