// Checks the shipped compound files and pictures: every line reads, the three languages
// list the same formulas in the same order, and each formula has its picture.

#include "core/composes.h"
#include "core/texte.h"
#include "outils_tests.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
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

// French sets a no-break space before ":", ";", "!", "?", "%" and "°C" and between groups
// of thousands, Spanish before "%" and "°C" and between thousands: a plain space there
// lets a line break split "71 %" or "3 000".
TEST(DonneesComposes, EspacesInsecablesDesExplications) {
    const auto fautes = [](const std::string& texte, const std::string& langue) {
        std::vector<std::string> trouvees;
        for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
            if (texte[i] != ' ') {
                continue;
            }
            const std::string_view suite(texte.data() + i + 1, texte.size() - i - 1);
            const bool signe =
                suite.starts_with("%") || suite.starts_with("\u00b0C") ||
                (langue == "fr" && (suite.starts_with(":") || suite.starts_with(";") ||
                                    suite.starts_with("!") || suite.starts_with("?")));
            const bool milliers =
                i > 0 && std::isdigit(static_cast<unsigned char>(texte[i - 1])) &&
                suite.size() >= 3 &&
                std::all_of(suite.begin(), suite.begin() + 3,
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                (suite.size() == 3 || !std::isdigit(static_cast<unsigned char>(suite[3])));
            if (signe || milliers) {
                trouvees.push_back(texte.substr(i > 8 ? i - 8 : 0, 16));
            }
        }
        return trouvees;
    };
    // The check itself: a plain space is caught, a no-break one is not.
    EXPECT_EQ(fautes("couvre 71 % et 3 000 \u00b0C : oui", "fr").size(), 4U);
    EXPECT_TRUE(fautes("couvre 71\u00a0% et 3\u00a0000\u00a0\u00b0C\u00a0: oui", "fr").empty());
    EXPECT_TRUE(fautes("71% of it: yes", "en").empty());
    for (const auto& liste : listes()) {
        if (liste.langue == "en") {
            continue;
        }
        for (const auto& c : liste.composes) {
            for (const auto& extrait : fautes(c.explication, liste.langue)) {
                ADD_FAILURE() << liste.langue << " " << c.nom << " : plain space in « " << extrait
                              << " »";
            }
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
