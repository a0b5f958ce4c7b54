// Checks the shipped compound files and pictures: every line reads, the three languages
// list the same formulas in the same order, and each formula has its picture.

#include "core/composes.h"
#include "core/texte.h"
#include "outils_tests.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zorvane;

fs::path dossier_composes() {
    return tests::racine_sources() / "data" / "composes";
}
const auto lire_octets = tests::contenu;

std::vector<std::string> decouper_lignes(const std::string& contenu) {
    std::vector<std::string> lignes;
    std::string ligne;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        const char c = contenu[i];
        if (c == '\n' || c == '\r') {
            lignes.push_back(ligne);
            ligne.clear();
            if (c == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n') {
                ++i;
            }
        } else {
            ligne += c;
        }
    }
    if (!ligne.empty()) {
        lignes.push_back(ligne);
    }
    return lignes;
}

struct Liste {
    std::string langue;
    std::vector<composes::Compose> composes;
};

// Reads a shipped file, reporting every line that loading would skip.
Liste lire_liste(const std::string& langue) {
    const fs::path chemin = dossier_composes() / ("composes_" + langue + ".txt");
    Liste liste{langue, {}};
    EXPECT_TRUE(fs::is_regular_file(chemin)) << chemin;
    const std::string contenu = lire_octets(chemin);
    EXPECT_TRUE(texte::est_utf8_valide(contenu)) << chemin;
    EXPECT_EQ(contenu.find('\r'), std::string::npos) << chemin << " : LF line ends only";
    EXPECT_TRUE(!contenu.empty() && contenu.back() == '\n') << chemin;
    const auto lignes = decouper_lignes(contenu);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto compose = composes::lire_ligne_compose(lignes[i]);
        if (!compose) {
            ADD_FAILURE() << chemin << " ligne " << i + 1 << " ignorée : " << lignes[i];
            continue;
        }
        EXPECT_FALSE(compose->explication.empty()) << chemin << " ligne " << i + 1;
        EXPECT_EQ(compose->nom.find('|'), std::string::npos) << chemin << " ligne " << i + 1;
        liste.composes.push_back(*compose);
    }
    return liste;
}

const std::vector<Liste>& listes() {
    static const std::vector<Liste> toutes{lire_liste("fr"), lire_liste("en"), lire_liste("es")};
    return toutes;
}

TEST(DonneesComposes, ChaqueLigneSeLitEtLesNomsSontUniques) {
    for (const auto& liste : listes()) {
        EXPECT_GE(liste.composes.size(), 80U) << liste.langue;
        EXPECT_LE(liste.composes.size(), 120U) << liste.langue;
        std::set<std::string> noms;
        for (const auto& c : liste.composes) {
            EXPECT_TRUE(noms.insert(texte::minuscules(c.nom)).second)
                << liste.langue << " : nom en double " << c.nom;
        }
    }
}

TEST(DonneesComposes, MemesFormulesDansLeMemeOrdre) {
    const auto& fr = listes()[0].composes;
    std::set<std::string> formules;
    for (const auto& c : fr) {
        // One picture per formula text: two compounds must not share one, even on a file
        // system that ignores case ("CO.png" and "Co.png").
        EXPECT_TRUE(formules.insert(texte::minuscules(c.formule)).second)
            << "formule en double " << c.formule;
    }
    for (const auto& liste : listes()) {
        ASSERT_EQ(liste.composes.size(), fr.size()) << liste.langue;
        for (std::size_t i = 0; i < fr.size(); ++i) {
            EXPECT_EQ(liste.composes[i].formule, fr[i].formule)
                << liste.langue << " ligne " << i + 1;
        }
    }
}

// Width and height from a PNG's header; {0, 0} when the file is no PNG.
std::pair<unsigned, unsigned> taille_png(const fs::path& chemin) {
    const std::string octets = lire_octets(chemin);
    if (octets.size() < 24 || octets.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        octets.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto entier = [&](std::size_t i) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            v = (v << 8) | static_cast<unsigned char>(octets[i + k]);
        }
        return v;
    };
    return {entier(16), entier(20)};
}

TEST(DonneesComposes, ChaqueFormuleASonImage) {
    const fs::path diagrammes = dossier_composes() / "diagrammes";
    std::set<std::string> attendues;
    for (const auto& c : listes()[0].composes) {
        const std::string nom = c.formule + ".png";
        attendues.insert(nom);
        const auto [largeur, hauteur] = taille_png(diagrammes / nom);
        EXPECT_GE(largeur, 300U) << nom;
        EXPECT_LE(largeur, 600U) << nom;
        EXPECT_GT(hauteur, 0U) << nom;
    }
    // No picture is left over from a compound that is no longer shipped.
    for (const auto& entree : fs::directory_iterator(diagrammes)) {
        EXPECT_TRUE(attendues.count(entree.path().filename().string()))
            << "image sans composé : " << entree.path().filename();
    }
}

} // namespace
