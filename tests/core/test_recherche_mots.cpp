/*
 * Checks the tables, lists and texts built from the words the solver found. The table and list
 * tests go through the same steps: a result list is reduced to its distinct words by
 * mots_decomposables, and that set is given with a language code to the grammar or theme
 * functions. The text tests start instead from one classified word or one decomposition. Expected
 * labels and counts depend on the word tables of each language, so a change to those tables can
 * change the numbers here.
 */
#include "core/recherche_mots.h"
#include "core/solver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm = zorvane::recherche_mots;
namespace solver = zorvane::solver;

namespace {

/// Results holding these words; only the words matter to the tables.
solver::Resultats resultats(const std::vector<std::string>& mots) {
    // Each word gets an empty list of decompositions. Order and duplicates are kept, which lets
    // the tests show that the code under test sorts and removes repeats.
    solver::Resultats r;
    for (const std::string& mot : mots)
        r.push_back({mot, {}});
    return r;
}

} // namespace

TEST(RechercheMotsTableaux, GrammaireAvecLesTempsSousLeVerbe) {
    // "a" is a listed verb form but a preposition first; "accepte" is in two tenses.
    const solver::Resultats r = resultats({"accepte", "en", "sur", "chat", "fer", "a", "chat"});
    const auto distincts = rm::mots_decomposables(r);
    ASSERT_EQ(distincts.size(), 6u);

    const std::vector<rm::LigneCompte> lignes = rm::tableau_grammaire("fr", distincts);
    // The six words split as chat and fer (nom), en (pronom), sur and a (preposition), accepte
    // (verbe). Categories without a word keep their row at 0, and the order of the rows is part of
    // what is checked.
    const std::vector<std::pair<std::string, std::size_t>> attendu{
        {"nom", 2},         {"article", 0},      {"pronom", 1},
        {"adjectif", 0},    {"adverbe", 0},      {"preposition", 2},
        {"conjonction", 0}, {"interjection", 0}, {"verbe", 1}};
    ASSERT_EQ(lignes.size(), attendu.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(lignes[i].identifiant, attendu[i].first);
        EXPECT_EQ(lignes[i].nombre, attendu[i].second) << attendu[i].first;
        // The verb row is the one row with child rows, one for each tense.
        EXPECT_EQ(lignes[i].enfants.empty(), attendu[i].first != "verbe");
        total += lignes[i].nombre;
    }
    // A word is counted in a single category, so the rows add up to the number of distinct words.
    // The tense rows are left out of this sum because they overlap.
    EXPECT_EQ(total, distincts.size());
    EXPECT_EQ(lignes[0].texte, "Noms");
    EXPECT_EQ(lignes[8].texte, "Verbes (total)");

    // The present counts 2, for "accepte" and "a", although "a" is counted as a preposition above;
    // "accepte" counts again as a participle. The tenses therefore add up to 3 while the verb row
    // says 1. The leading spaces of the labels are compared too.
    const std::vector<rm::LigneCompte> attendus_temps{
        {"temps_infinitif", "    Verbes - infinitif", 0, {}},
        {"temps_present", "    Verbes - present", 2, {}},
        {"temps_passe", "    Verbes - passe", 0, {}},
        {"temps_futur", "    Verbes - futur", 0, {}},
        {"temps_participe", "    Verbes - participe", 1, {}}};
    EXPECT_EQ(lignes[8].enfants, attendus_temps);
}

TEST(RechercheMotsTableaux, ThemesEtLangueSansTables) {
    const solver::Resultats r = resultats({"ambulance", "chat", "fer"});
    const auto distincts = rm::mots_decomposables(r);
    const std::vector<rm::LigneCompte> themes = rm::tableau_themes("en", distincts);
    ASSERT_EQ(themes.size(), 14u);
    EXPECT_EQ(themes[1].identifiant, "science_nature");
    EXPECT_EQ(themes[1].texte, "Earth and nature science");
    EXPECT_EQ(themes[1].nombre, 0u); // "chat" is not an English nature word
    // The same three words in another language: the row keeps its index, but "chat" now counts as
    // a nature word.
    EXPECT_EQ(rm::tableau_themes("fr", distincts)[1].nombre, 1u);
    EXPECT_EQ(rm::tableau_themes("fr", distincts)[2].nombre, 1u);

    // A language without tables: everything is a noun, every tense row is there at 0.
    const std::vector<rm::LigneCompte> lignes = rm::tableau_grammaire("de", distincts);
    // All three words land in the noun row, and its text is the bare key "nom" because this
    // language has no label for it.
    EXPECT_EQ(lignes[0].nombre, 3u);
    EXPECT_EQ(lignes[0].texte, "nom");
    // The size is asserted first, since the loop below would pass without checking anything if
    // there were no child rows.
    ASSERT_EQ(lignes[8].enfants.size(), 5u);
    for (const rm::LigneCompte& temps : lignes[8].enfants)
        EXPECT_EQ(temps.nombre, 0u);
}

TEST(RechercheMotsListes, ParLigneDeTableau) {
    // The words are given out of order on purpose; the lists below are expected in sorted order.
    const solver::Resultats r = resultats({"sur", "accepte", "chat", "fer", "a", "acceptera"});
    const auto d = rm::mots_decomposables(r);
    struct Cas {
        std::string identifiant;
        rm::ListeCategorie attendu;
    };
    // The identifiers are the ones the tables give to their rows. Titles have no indentation here,
    // unlike the tense rows of the table. An unknown identifier gives an empty list titled with
    // the key itself, and "temps_inconnu" loses its "temps_" prefix first.
    const std::vector<Cas> cas{
        {"nom", {"Noms", {"chat", "fer"}}},
        {"verbe", {"Verbes (total)", {"accepte", "acceptera"}}},
        // A tense lists its forms whatever their category: "a" is a preposition.
        {"temps_present", {"Verbes - present", {"a", "accepte"}}},
        {"temps_futur", {"Verbes - futur", {"acceptera"}}},
        {"preposition", {"Prepositions", {"a", "sur"}}},
        {"article", {"Articles", {}}},
        {"inconnu", {"inconnu", {}}},
        {"temps_inconnu", {"inconnu", {}}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(rm::liste_grammaire("fr", d, c.identifiant), c.attendu) << c.identifiant;

    EXPECT_EQ(rm::liste_theme("fr", d, "science_nature"),
              (rm::ListeCategorie{"Science Nature", {"chat"}}));
    // With no matching word, the title is still given in the requested language and the list is
    // empty.
    EXPECT_EQ(rm::liste_theme("es", d, "science_nature"),
              (rm::ListeCategorie{"Ciencia y naturaleza", {}}));
}

TEST(RechercheMotsTextes, ClassificationEnTexte) {
    struct Cas {
        std::string langue, mot, categorie, themes;
    };
    // Tenses follow the category in brackets, and several themes are joined by a comma. "act"
    // shows present before infinitive, the reverse of the order of the table rows. "Chat" is
    // classified despite its capital, and a word without a theme gives an empty text.
    const std::vector<Cas> cas{
        {"fr", "accepte", "Verbes (total) (Verbes - present, Verbes - participe)", ""},
        {"fr", "ambulance", "Noms", "Vie et societe, Corps humain et sante"},
        {"en", "act", "Verbs (total) (Verbs - present, Verbs - infinitive)", ""},
        {"fr", "en", "Pronoms", ""},
        {"fr", "Chat", "Noms", ""},
        {"es", "abrazamos", "Verbos (total) (Verbos - presente, Verbos - pasado)", ""},
    };
    for (const Cas& c : cas) {
        const auto classement = zorvane::categories::classifier_mot(c.langue, c.mot);
        EXPECT_EQ(rm::texte_categorie(c.langue, classement), c.categorie) << c.mot;
        EXPECT_EQ(rm::texte_themes(c.langue, classement), c.themes) << c.mot;
    }
    // A category or tense the labels do not know is shown by its key.
    EXPECT_EQ(rm::texte_categorie("fr", {"autre", {"present", "aoriste"}, {}}),
              "autre (Verbes - present, aoriste)");
}

TEST(RechercheMotsTextes, TexteDeCopie) {
    // Copied by value, because the vector returned by decomposer is gone at the end of the
    // statement. Calling front needs at least one decomposition, which "fer" has.
    const solver::Decomposition fer = solver::decomposer("fer").front();
    EXPECT_EQ(rm::texte_copie("fer", fer, "fr"), "fer : F-Er (Fluor-Erbium)");
    // The symbols stay the same in both languages; the element names in brackets are what changes,
    // Fluor becoming Fluorine.
    EXPECT_EQ(rm::texte_copie("fer", fer, "en"), "fer : F-Er (Fluorine-Erbium)");
    // "carbone" has two decompositions. The first one starts with the two-letter symbol Ca, so
    // that is the one expected in the text.
    const solver::Decomposition carbone = solver::decomposer("carbone").front();
    EXPECT_EQ(rm::texte_copie("carbone", carbone, "fr"),
              "carbone : Ca-Rb-O-Ne (Calcium-Rubidium-Oxygène-Néon)");
}
