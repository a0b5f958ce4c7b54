// Checks the shipped word dictionaries: the file format the program relies on, the
// spelling conventions shared with the classification lists, and that each dictionary
// holds every classified word of its language.

#include "core/categories.h"
#include "core/dictionary.h"
#include "core/texte.h"
#include "outils_tests.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zorvane;

using tests::racine_sources;
const auto lire_octets = tests::contenu;

// Lines of an LF-only text; the final LF closes the last line.
std::vector<std::string> lignes_lf(const std::string& contenu) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        const std::size_t fin = contenu.find('\n', debut);
        if (fin == std::string::npos) {
            lignes.push_back(contenu.substr(debut));
            break;
        }
        lignes.push_back(contenu.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return lignes;
}

// Words of a generator list: one a line, blank lines and # comments skipped.
std::vector<std::string> mots_liste(const fs::path& chemin) {
    std::vector<std::string> mots;
    for (const auto& ligne : lignes_lf(lire_octets(chemin))) {
        const std::string mot(texte::rogner(ligne));
        if (!mot.empty() && mot.front() != '#') {
            mots.push_back(mot);
        }
    }
    return mots;
}

struct Langue {
    std::string code;
    std::u32string lettres_en_plus; // letters allowed besides a-z
};

void PrintTo(const Langue& langue, std::ostream* os) {
    *os << langue.code;
}

const Langue LANGUES[] = {{"fr", U"\u00e2"}, {"en", U""}, {"es", U"\u00f1"}};

constexpr std::size_t TAILLE_MIN = 8000;
constexpr std::size_t TAILLE_MAX = 15000;

bool est_lettre_de(const Langue& langue, char32_t c) {
    return (c >= U'a' && c <= U'z') || langue.lettres_en_plus.find(c) != std::u32string::npos;
}

// A word: letters of the language, with single apostrophes or hyphens between letters.
bool suit_les_conventions(const Langue& langue, const std::string& mot) {
    const std::u32string points = texte::vers_points_code(mot);
    if (points.empty() || !est_lettre_de(langue, points.front()) ||
        !est_lettre_de(langue, points.back())) {
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == U'\'' || c == U'-') {
            if (!est_lettre_de(langue, points[i + 1])) {
                return false;
            }
        } else if (!est_lettre_de(langue, c)) {
            return false;
        }
    }
    return true;
}

// Every word of the language's classification tables (word classes, verb tenses, themes),
// with the name of a table that holds it.
std::map<std::string, std::string> mots_classes(const std::string& langue) {
    std::map<std::string, std::string> mots;
    auto prendre = [&](const categories::TableMots& table, const std::string& nom) {
        if (auto it = table.find(langue); it != table.end()) {
            for (const auto& mot : it->second) {
                mots.emplace(mot, nom);
            }
        }
    };
    for (const auto& classe : categories::CLASSES_FERMEES()) {
        prendre(*classe.table, std::string(classe.categorie));
    }
    if (auto it = categories::VERBES_PAR_TEMPS().find(langue);
        it != categories::VERBES_PAR_TEMPS().end()) {
        for (const auto& [temps, formes] : it->second) {
            for (const auto& mot : formes) {
                mots.emplace(mot, "verbe " + temps);
            }
        }
    }
    for (const auto& [theme, table] : categories::THEMES()) {
        prendre(table, "theme " + theme);
    }
    return mots;
}

std::vector<std::string> lire_dictionnaire(const std::string& langue) {
    const fs::path chemin = racine_sources() / "data" / "dictionaries" / (langue + ".txt");
    EXPECT_TRUE(fs::is_regular_file(chemin)) << chemin;
    return lignes_lf(lire_octets(chemin));
}

class DonneesDictionnaire : public testing::TestWithParam<Langue> {};

TEST_P(DonneesDictionnaire, FormatEtConventions) {
    const Langue& langue = GetParam();
    const fs::path chemin = racine_sources() / "data" / "dictionaries" / (langue.code + ".txt");
    const std::string contenu = lire_octets(chemin);
    ASSERT_TRUE(texte::est_utf8_valide(contenu)) << chemin;
    EXPECT_EQ(contenu.find('\r'), std::string::npos) << chemin << " : LF line ends only";
    ASSERT_TRUE(!contenu.empty() && contenu.back() == '\n') << chemin << " : last line ended";

    const auto lignes = lignes_lf(contenu);
    EXPECT_GE(lignes.size(), TAILLE_MIN) << chemin;
    EXPECT_LE(lignes.size(), TAILLE_MAX) << chemin;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& mot = lignes[i];
        const std::string repere =
            chemin.filename().string() + " ligne " + std::to_string(i + 1) + " « " + mot + " »";
        EXPECT_FALSE(mot.empty()) << repere << " : blank line";
        EXPECT_EQ(texte::rogner(mot), mot) << repere << " : surrounding white space";
        EXPECT_EQ(texte::minuscules(mot), mot) << repere << " : not lower case";
        EXPECT_TRUE(suit_les_conventions(langue, mot)) << repere
                                                       << " : letters outside the "
                                                          "language's alphabet";
        if (i > 0) {
            // std::string compares bytes, which is code-point order for UTF-8.
            EXPECT_LT(lignes[i - 1], mot) << repere << " : not sorted or duplicated";
        }
    }
    // The program's reader gets exactly these words back.
    EXPECT_EQ(dictionary::lire_mots(contenu), lignes);
}

TEST_P(DonneesDictionnaire, ContientChaqueMotClasse) {
    const Langue& langue = GetParam();
    const auto mots = lire_dictionnaire(langue.code);
    const std::set<std::string> presents(mots.begin(), mots.end());

    const auto classes = mots_classes(langue.code);
    EXPECT_FALSE(classes.empty()) << "no classification list for " << langue.code;
    for (const auto& [mot, liste] : classes) {
        EXPECT_TRUE(presents.count(mot)) << langue.code << " : « " << mot << " » of " << liste
                                         << " is missing from the dictionary";
    }
}

// Words removed in review must not come back through the noun lists, unless a
// classification list asks for them.
TEST_P(DonneesDictionnaire, SansMotsExclus) {
    const Langue& langue = GetParam();
    const auto mots = lire_dictionnaire(langue.code);
    const std::set<std::string> presents(mots.begin(), mots.end());
    const auto classes = mots_classes(langue.code);

    const fs::path exclusions =
        racine_sources() / "tools" / "dictionnaires" / ("exclusions_" + langue.code + ".txt");
    ASSERT_TRUE(fs::is_regular_file(exclusions)) << exclusions;
    for (const auto& entree : mots_liste(exclusions)) {
        // An entry ending in * excludes every word that starts with what precedes it.
        const bool prefixe = entree.back() == '*';
        const std::string debut = prefixe ? entree.substr(0, entree.size() - 1) : entree;
        for (auto it = presents.lower_bound(debut);
             it != presents.end() && (prefixe ? it->starts_with(debut) : *it == debut); ++it) {
            EXPECT_TRUE(classes.count(*it))
                << langue.code << " : excluded word « " << *it << " » is in the dictionary";
        }
    }
}

// The basic words of a classroom (tools/categories/sources/mots_ecole_<langue>.txt,
// lines "nom: ...", "verbe: ...", "adjectif: ...") are all in the dictionary and get
// their class: a listed verb form or adjective that writes a basic noun (livre, casa,
// book) would make the word search file the noun elsewhere.
TEST_P(DonneesDictionnaire, MotsDeLEcoleConnusEtClasses) {
    const Langue& langue = GetParam();
    const auto mots = lire_dictionnaire(langue.code);
    const std::set<std::string> presents(mots.begin(), mots.end());
    const fs::path chemin = racine_sources() / "tools" / "categories" / "sources" /
                            ("mots_ecole_" + langue.code + ".txt");
    ASSERT_TRUE(fs::is_regular_file(chemin)) << chemin;
    std::size_t nombre = 0;
    for (const auto& ligne : mots_liste(chemin)) {
        const auto deux_points = ligne.find(':');
        ASSERT_NE(deux_points, std::string::npos) << ligne;
        const std::string classe = ligne.substr(0, deux_points);
        ASSERT_TRUE(classe == "nom" || classe == "verbe" || classe == "adjectif") << ligne;
        std::istringstream flux(ligne.substr(deux_points + 1));
        for (std::string mot; flux >> mot; ++nombre) {
            EXPECT_TRUE(presents.count(mot))
                << langue.code << " : « " << mot << " » missing from the dictionary";
            const auto c = categories::classifier_mot(langue.code, mot);
            EXPECT_EQ(c.grammaire, classe) << langue.code << " : « " << mot << " »";
            if (classe == "verbe") {
                EXPECT_NE(std::find(c.temps.begin(), c.temps.end(), "infinitif"), c.temps.end())
                    << langue.code << " : « " << mot << " » is not an infinitive";
            }
        }
    }
    EXPECT_GE(nombre, 150u) << chemin << " : the list is the classroom's basic vocabulary";
}

// The school exclusion list (tools/dictionnaires/vulgaires_<langue>.txt: vulgar, sexual
// and insulting words in all their forms, built from word lists of their own by
// tools/generer_exclusions.py): no dictionary word and no classified word is in it.
TEST_P(DonneesDictionnaire, SansMotsVulgaires) {
    const Langue& langue = GetParam();
    const auto mots = lire_dictionnaire(langue.code);
    const std::set<std::string> presents(mots.begin(), mots.end());
    const auto classes = mots_classes(langue.code);
    const fs::path chemin =
        racine_sources() / "tools" / "dictionnaires" / ("vulgaires_" + langue.code + ".txt");
    ASSERT_TRUE(fs::is_regular_file(chemin)) << chemin;
    const auto vulgaires = mots_liste(chemin);
    ASSERT_FALSE(vulgaires.empty()) << chemin;
    for (const auto& mot : vulgaires) {
        EXPECT_FALSE(presents.count(mot))
            << langue.code << " : « " << mot << " » of the exclusion list is in the dictionary";
        EXPECT_FALSE(classes.count(mot)) << langue.code << " : « " << mot
                                         << " » of the exclusion list is in " << classes.at(mot);
    }
}

// Every dictionary word that the part-of-speech source reads as an adjective and never
// as a noun first (third column "seul" or "adjectif" of tools/dictionnaires/
// adjectifs_<langue>.tsv: grande, petites, urbain, popular, pequeña) is classified as an
// adjective (or a closed class before it), not filed as a noun by default, unless the
// classroom list reads it as a noun.
TEST_P(DonneesDictionnaire, FormesAdjectivesClasseesAdjectifs) {
    const Langue& langue = GetParam();
    const auto mots = lire_dictionnaire(langue.code);
    const std::set<std::string> presents(mots.begin(), mots.end());
    // The classroom list's nouns are read as nouns there (es segundo, the unit of time).
    std::set<std::string> noms_ecole;
    for (const auto& ligne : mots_liste(racine_sources() / "tools" / "categories" / "sources" /
                                        ("mots_ecole_" + langue.code + ".txt"))) {
        if (ligne.starts_with("nom:")) {
            std::istringstream flux(ligne.substr(4));
            for (std::string mot; flux >> mot;) {
                noms_ecole.insert(mot);
            }
        }
    }
    const fs::path chemin =
        racine_sources() / "tools" / "dictionnaires" / ("adjectifs_" + langue.code + ".tsv");
    ASSERT_TRUE(fs::is_regular_file(chemin)) << chemin;
    std::size_t vus = 0;
    for (const auto& ligne : lignes_lf(lire_octets(chemin))) {
        if (ligne.empty() || ligne.front() == '#') {
            continue;
        }
        const auto tab1 = ligne.find('\t');
        const auto tab2 = ligne.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << chemin << " : « " << ligne << " »";
        const std::string mot = ligne.substr(0, tab1);
        const std::string lecture = ligne.substr(tab2 + 1);
        if ((lecture != "seul" && lecture != "adjectif") || !presents.count(mot) ||
            noms_ecole.count(mot)) {
            continue;
        }
        ++vus;
        // A closed class may hold it first (en "sorry" is an interjection).
        const std::string classe = categories::classifier_mot(langue.code, mot).grammaire;
        EXPECT_TRUE(classe != "nom" && classe != "verbe")
            << langue.code << " : « " << mot << " » reads only as an adjective, filed as "
            << classe;
    }
    EXPECT_GT(vus, 0u) << chemin;
}

INSTANTIATE_TEST_SUITE_P(Dictionnaires, DonneesDictionnaire, testing::ValuesIn(LANGUES),
                         [](const testing::TestParamInfo<Langue>& parametre) {
                             return parametre.param.code;
                         });

// Errors found in review: wrong generated forms, agreeing participles of verbs that
// never agree, a noun listed as an adjective. None may come back in any list.
TEST(DonneesClassement, SansFormesFautives) {
    const struct {
        const char* langue;
        const char* mot;
        const char* attendu; // category key the word must have
    } cas[] = {
        {"es", "muestramos", "nom"}, {"es", "demuestramos", "nom"}, {"es", "mostramos", "verbe"},
        {"es", "actuada", "nom"},    {"es", "actuadas", "nom"},     {"es", "quedadas", "nom"},
        {"es", "resultada", "nom"},  {"es", "resultadas", "nom"},   {"es", "idas", "nom"},
        {"es", "idos", "nom"},       {"es", "actuado", "verbe"},    {"fr", "sujet", "nom"},
        {"fr", "sujets", "nom"},     {"fr", "livre", "nom"},        {"fr", "manger", "verbe"},
        {"fr", "rouge", "adjectif"}, {"en", "book", "nom"},         {"en", "water", "nom"},
        {"es", "agua", "nom"},       {"es", "comer", "verbe"},      {"es", "libro", "nom"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(categories::classifier_mot(c.langue, c.mot).grammaire, c.attendu)
            << c.langue << " « " << c.mot << " »";
    }
}

// The classification of the words a teacher checks first: feminine and plural adjective
// forms are adjectives, the conditional is in no tense (schools teach it apart from the
// future), and a verb form that is usually a noun keeps its noun reading.
TEST(DonneesClassement, LecturesDeLaClasse) {
    const struct {
        const char* langue;
        const char* mot;
        const char* attendu;
    } cas[] = {
        {"fr", "grande", "adjectif"},   {"fr", "petites", "adjectif"},
        {"fr", "nouvelle", "adjectif"}, {"fr", "bonne", "adjectif"},
        {"fr", "urbain", "adjectif"},   {"en", "popular", "adjectif"},
        {"en", "famous", "adjectif"},   {"es", "nueva", "adjectif"},
        {"es", "pequeña", "adjectif"},  {"es", "buena", "adjectif"},
        {"es", "español", "adjectif"},  {"es", "primera", "adjectif"},
        {"es", "ultimo", "adjectif"},   {"es", "numerosos", "adjectif"},
        {"es", "casas", "nom"},         {"es", "nombres", "nom"},
        {"fr", "place", "nom"},         {"fr", "montre", "nom"},
        {"fr", "cours", "nom"},         {"fr", "sortie", "nom"},
        {"es", "trabajo", "nom"},       {"es", "juego", "nom"},
        {"es", "camino", "nom"},        {"es", "cuento", "nom"},
        {"es", "pregunta", "nom"},      {"en", "work", "nom"},
        {"fr", "est", "verbe"},         {"fr", "fait", "verbe"},
        {"es", "tenia", "verbe"},       {"fr", "essayer", "verbe"},
        {"en", "thank", "verbe"},       {"es", "evitar", "verbe"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(categories::classifier_mot(c.langue, c.mot).grammaire, c.attendu)
            << c.langue << " « " << c.mot << " »";
    }
    for (const auto& [langue, mot] :
         std::vector<std::pair<std::string, std::string>>{{"fr", "serait"},
                                                          {"fr", "aurait"},
                                                          {"fr", "pourraient"},
                                                          {"fr", "accepterait"},
                                                          {"es", "seria"},
                                                          {"es", "podria"},
                                                          {"es", "tendrian"},
                                                          {"es", "abrazaria"}}) {
        const auto c = categories::classifier_mot(langue, mot);
        EXPECT_EQ(std::find(c.temps.begin(), c.temps.end(), "futur"), c.temps.end())
            << langue << " « " << mot << " » : a conditional filed under the future";
    }
}

// One spelling per Spanish word: two dictionary words that differ only by "ñ" are a
// reviewed pair of real words (campana, campaña; tools/dictionnaires/paires_enie_es.txt),
// never a misspelling beside the right word (espanol, español).
TEST(DonneesDictionnaire, EspagnolSansDoubletsEnie) {
    const auto mots = lire_dictionnaire("es");
    const std::set<std::string> presents(mots.begin(), mots.end());
    const auto revues =
        mots_liste(racine_sources() / "tools" / "dictionnaires" / "paires_enie_es.txt");
    std::set<std::pair<std::string, std::string>> paires;
    for (const auto& ligne : revues) {
        std::istringstream flux(ligne);
        std::string sans, avec;
        ASSERT_TRUE(flux >> sans >> avec) << ligne;
        paires.emplace(sans, avec);
    }
    ASSERT_FALSE(paires.empty());
    const std::string enie = "\u00f1";
    for (const auto& mot : mots) {
        if (mot.find(enie) == std::string::npos) {
            continue;
        }
        // The word with each ñ written n (built afresh: GCC 12 misreads an in-place replace).
        std::string sans;
        for (std::size_t i = 0; i < mot.size();) {
            if (mot.compare(i, enie.size(), enie) == 0) {
                sans += 'n';
                i += enie.size();
            } else {
                sans += mot[i++];
            }
        }
        if (presents.count(sans)) {
            EXPECT_TRUE(paires.count({sans, mot}))
                << "es : « " << sans << " » beside « " << mot << " »";
        }
    }
    for (const auto& [sans, avec] : paires) {
        EXPECT_TRUE(presents.count(sans) && presents.count(avec))
            << "es : reviewed pair « " << sans << " » / « " << avec
            << " » is not in the dictionary";
    }
    for (const char* faute : {"espanol", "espanoles", "extrano", "pequeno", "nino"}) {
        EXPECT_FALSE(presents.count(faute)) << faute;
    }
}

// English is written in American spelling throughout: no British spelling sits beside
// its American twin (armour/armor, theatre/theater, traveller/traveler).
TEST(DonneesDictionnaire, AnglaisEnOrthographeAmericaine) {
    const auto mots = lire_dictionnaire("en");
    const std::set<std::string> presents(mots.begin(), mots.end());
    const std::pair<std::string, std::string> terminaisons[] = {
        {"our", "or"},     {"ours", "ors"},     {"tre", "ter"},    {"tres", "ters"},
        {"elled", "eled"}, {"elling", "eling"}, {"eller", "eler"}, {"ellers", "elers"},
    };
    for (const auto& mot : mots) {
        for (const auto& [britannique, americain] : terminaisons) {
            if (mot.size() > britannique.size() + 2 && mot.ends_with(britannique)) {
                const std::string twin = mot.substr(0, mot.size() - britannique.size()) + americain;
                EXPECT_FALSE(presents.count(twin))
                    << "en : « " << mot << " » beside « " << twin << " »";
            }
        }
    }
    for (const char* britannique : {"armour", "neighbour", "theatre", "traveller", "carburettor",
                                    "colour", "centre", "travelled"}) {
        EXPECT_FALSE(presents.count(britannique)) << britannique;
    }
}

} // namespace
