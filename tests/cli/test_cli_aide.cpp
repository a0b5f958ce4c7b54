// The help of zorvane-cli and of each of its commands, and the version.

#include "lancer_cli.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace zorvane::tests {
namespace {

// The commands that the program's own help lists under "Commandes :".
std::vector<std::string> commandes_listees(const std::string& aide) {
    std::vector<std::string> commandes;
    std::istringstream flux(aide);
    std::string ligne;
    bool dedans = false;
    while (std::getline(flux, ligne)) {
        if (ligne == "Commandes :") {
            dedans = true;
        } else if (dedans && ligne.rfind("  ", 0) == 0) {
            commandes.push_back(ligne.substr(2, ligne.find(' ', 2) - 2));
        } else if (dedans) {
            break;
        }
    }
    return commandes;
}

TEST(AideLigneDeCommande, LAideGeneraleListeChaqueCommande) {
    const Resultat r = lancer_cli({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.erreur, "");
    const auto commandes = commandes_listees(r.sortie);
    for (const char* attendue :
         {"decomposer", "analyser", "classer", "coder", "exporter", "statistiques"}) {
        EXPECT_NE(std::find(commandes.begin(), commandes.end(), attendue), commandes.end())
            << attendue << "\n"
            << r.sortie;
        EXPECT_NE(r.sortie.find(std::string("zorvane-cli ") + attendue + " "), std::string::npos)
            << "synopsis of " << attendue;
    }
    EXPECT_NE(r.sortie.find("--version"), std::string::npos);
    EXPECT_EQ(lancer_cli({"-h"}).sortie, r.sortie);
}

// Each command's --help is its own: its synopsis first, then every argument and option it
// takes, each with a description.
TEST(AideLigneDeCommande, ChaqueCommandeDecritSesOptions) {
    const std::map<std::string, std::vector<std::string>> options = {
        {"decomposer", {"MOT...", "--mode strict|normalise"}},
        {"analyser", {"FICHIER", "--mode strict|normalise"}},
        {"classer", {"MOT...", "--langue fr|en|es"}},
        {"coder",
         {"TEXTE...", "--mode strict|normalise", "--langue fr|en|es|de|it|pt",
          "--format symboles|numeros|noms|html|html-collage|bloc"}},
        {"exporter", {"FICHIER.xlsx", "--mode strict|normalise", "--langue fr|en|es"}},
        {"statistiques", {"FICHIER.xlsx", "--mode strict|normalise"}},
    };
    std::set<std::string> aides;
    const auto commandes = commandes_listees(lancer_cli({"--help"}).sortie);
    ASSERT_FALSE(commandes.empty());
    for (const auto& commande : commandes) {
        SCOPED_TRACE(commande);
        const Resultat r = lancer_cli(std::vector<std::string>{commande, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.erreur, "");
        EXPECT_EQ(r.sortie.rfind("usage : zorvane-cli " + commande, 0), 0U) << r.sortie;
        EXPECT_NE(r.sortie.find("  -h, --help "), std::string::npos) << r.sortie;
        EXPECT_TRUE(aides.insert(r.sortie).second) << "same help as another command";
        EXPECT_EQ(lancer_cli(std::vector<std::string>{commande, "-h"}).sortie, r.sortie);
        const auto connues = options.find(commande);
        if (connues == options.end()) {
            continue;
        }
        for (const auto& option : connues->second) {
            // The option's entry: two spaces, its name, then a description on the same
            // line or the next ones, before the next entry or the end of the list.
            const auto debut = r.sortie.find("\n  " + option);
            ASSERT_NE(debut, std::string::npos) << option << "\n" << r.sortie;
            const auto apres = debut + 3 + option.size();
            const auto fin = std::min(r.sortie.find("\n  ", apres) == r.sortie.find("\n   ", apres)
                                          ? r.sortie.find("\n\n", apres)
                                          : r.sortie.find("\n  ", apres),
                                      r.sortie.find("\n\n", apres));
            const std::string description = r.sortie.substr(apres, fin - apres);
            EXPECT_NE(description.find_first_not_of(" \n"), std::string::npos)
                << option << " has no description";
        }
    }
}

#if defined(ZORVANE_PROGRAMME_FENETRE)
// The window program answers --help and --version without opening a window (nor needing a
// display); anything else that Qt does not take is bad usage.
TEST(AideProgramme, AideVersionEtArgumentInconnu) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    struct Cas {
        std::vector<std::string> arguments;
        int code;
        std::string debut_sortie;
        std::string erreur;
    };
    const std::string indication = "Saisissez « zorvane --help » pour plus d'informations.\n";
    const std::vector<Cas> cas = {
        {{"--help"}, 0, "usage : zorvane [OPTION]...\n", ""},
        {{"-h"}, 0, "usage : zorvane [OPTION]...\n", ""},
        {{"--version"}, 0, "zorvane 1.7.0\n", ""},
        {{"--aide"}, 2, "", "zorvane : option inconnue : --aide\n" + indication},
        {{"mots.txt"}, 2, "", "zorvane : argument en trop : mots.txt\n" + indication},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        Lancement l;
        l.programme = ZORVANE_PROGRAMME_FENETRE;
        l.arguments = c.arguments;
        const Resultat r = lancer_cli(l);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.sortie.substr(0, c.debut_sortie.size()), c.debut_sortie);
        // Qt may warn about the session first (XDG_RUNTIME_DIR); the program's words end it.
        ASSERT_GE(r.erreur.size(), c.erreur.size()) << r.erreur;
        EXPECT_EQ(r.erreur.substr(r.erreur.size() - c.erreur.size()), c.erreur);
        if (c.erreur.empty()) {
            EXPECT_EQ(r.erreur, "");
        }
    }
}
#endif

} // namespace
} // namespace zorvane::tests
