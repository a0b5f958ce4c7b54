// zorvane-cli exporter and statistiques: the workbooks of the user's dictionaries, and their
// one-line errors.

#include "dossier_donnees_outil.h"
#include "lancer_cli.h"

#include <cstdlib>
#include <gtest/gtest.h>

#if defined(ZORVANE_CLASSEURS)
#include "tests/io/lecteur_xlsx.h"

namespace zorvane::tests {
namespace {

// The tests share this way of finding the user's dictionaries: they are looked up under dossier,
// where the tests also put their workbooks.
class Classeurs : public DossierDonneesOutil {
protected:
    Classeurs() : DossierDonneesOutil("zorvane-cli-classeurs") {}
    /// The user's copy of a dictionary, made by the tool on first use.
    fs::path copie(const char* langue) {
        // The search goes through the whole tree, so the tests do not depend on where the tool
        // places its copies. It returns an empty path when there is none, which is the case until
        // a command has needed that dictionary.
        for (const auto& e : fs::recursive_directory_iterator(dossier)) {
            if (e.path().filename() == std::string(langue) + ".txt") {
                return e.path();
            }
        }
        return {};
    }
};

TEST_F(Classeurs, ResultatsDuDictionnaireDUneLangue) {
    struct Cas {
        std::vector<std::string> options;
        const char* langue;
        const char* mode;
    };
    // The first row passes no option, so its language and mode state the defaults that exporter
    // must apply; the second sets both.
    const Cas cas[] = {{{}, "fr", "normalise"},
                       {{"--langue", "en", "--mode", "strict"}, "en", "strict"}};
    for (const auto& c : cas) {
        // Both rows write to the same path, so the second run also has to replace an existing
        // workbook.
        const fs::path classeur = dossier / "resultats.xlsx";
        std::vector<std::string> arguments{"exporter"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(classeur.string());
        const Resultat r = lancer_cli(arguments);
        // Must succeed before copie is called below, because it is this run that creates the
        // user's copy.
        ASSERT_EQ(r.code, 0) << r.erreur;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur, "");
        // The same words as the analysis of the user's copy, in the same order.
        const Resultat analyse =
            lancer_cli({"analyser", "--mode", c.mode, copie(c.langue).string()});
        ASSERT_EQ(analyse.code, 0);
        const auto lu = lire_xlsx(classeur);
        EXPECT_EQ(lu.feuilles, std::vector<std::string>{"ZORVANE"});
        // One row for each line of the analysis, plus the heading row: 3 analysed words would make
        // 4 rows. Words without a decomposition are missing from both.
        ASSERT_EQ(lu.lignes.size(), lignes(analyse.sortie) + 1) << c.langue;
        EXPECT_EQ(lu.cellule(0, 0).valeur, "Mot");
        // The first field of the first line, up to its tab, is the word expected just below the
        // heading.
        const std::string premier = analyse.sortie.substr(0, analyse.sortie.find('\t'));
        EXPECT_EQ(lu.cellule(1, 0).valeur, premier);
    }
}

TEST_F(Classeurs, StatistiquesDesTroisDictionnaires) {
    const fs::path classeur = dossier / "stats.xlsx";
    const Resultat r = lancer_cli({"statistiques", classeur.string()});
    ASSERT_EQ(r.code, 0) << r.erreur;
    EXPECT_EQ(r.erreur, "");
    const auto lu = lire_xlsx(classeur);
    EXPECT_EQ(lu.feuilles, std::vector<std::string>{"Statistiques"});
    // Row 0 is the heading and the elements follow by atomic number, so iron, number 26, is found
    // at row 26.
    ASSERT_EQ(lu.lignes.size(), 119u);
    EXPECT_EQ(lu.lignes[0].size(), 20u);
    EXPECT_EQ(lu.cellule(26, 1).valeur, "Fe");
    EXPECT_NE(lu.cellule(26, 6).valeur, "0");  // French words with Fe
    EXPECT_NE(lu.cellule(26, 10).valeur, "0"); // Spanish words with Fe
    // The German columns exist even without a dictionary, and hold 0 rather than nothing.
    EXPECT_EQ(lu.cellule(26, 12).valeur, "0"); // no German dictionary
    // No language was asked for, yet the Spanish copy exists: statistiques goes through the
    // dictionaries by itself.
    EXPECT_FALSE(copie("es").empty());
}

TEST_F(Classeurs, ErreursStatut2) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string message;
        bool usage; // bad usage: the hint to the command's help follows
    };
    // The refused commands share this target, so one check after the loop shows that none of them
    // created it.
    const std::string f = (dossier / "x.xlsx").string();
    const std::vector<Cas> cas = {
        {{"exporter"}, "fichier manquant", true},
        {{"statistiques", f, f}, "un seul fichier attendu", true},
        {{"exporter", "--langue", "xx", f}, "Langue inconnue : xx", false},
        {{"exporter", "--mode", "souple", f}, "mode inconnu : souple (strict ou normalise)", true},
        {{"statistiques", "/inexistant/s.xlsx"},
         "Impossible d'écrire le classeur « /inexistant/s.xlsx » : fichier ou dossier "
         "introuvable",
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments);
        EXPECT_EQ(r.code, 2);
        // The first argument is the command, whose name the hint needs; an error that is not bad
        // usage stays on a single line.
        EXPECT_EQ(r.erreur, c.usage ? erreur_usage(c.message, c.arguments[0])
                                    : "zorvane-cli : " + c.message + "\n");
    }
    EXPECT_FALSE(fs::exists(f));
}

TEST_F(Classeurs, UnEchecLaisseLAncienClasseur) {
    const fs::path classeur = dossier / "stats.xlsx";
    // A first run makes the dictionary copies and the caches, which the limit would stop.
    ASSERT_EQ(lancer_cli({"statistiques", (dossier / "premier.xlsx").string()}).code, 0);
    { std::ofstream(classeur, std::ios::binary) << "ancien"; }
    // The preliminary run covers exporter as well, since statistiques has already made the copy of
    // the French dictionary that exporter reads by default.
    for (const char* commande : {"statistiques", "exporter"}) {
        Lancement l;
        l.arguments = {commande, classeur.string()};
        // Small enough for the write of the new workbook to fail, while the 6 bytes of the old one
        // fit easily.
        l.limite_taille = 4096;
        const Resultat r = lancer_cli(l);
        EXPECT_EQ(r.code, 2) << commande;
        EXPECT_EQ(lignes(r.erreur), 1u) << r.erreur;
        // Only the start of the message is compared; the path and the cause come after it.
        EXPECT_EQ(r.erreur.rfind("zorvane-cli : Impossible d'écrire le classeur", 0), 0u)
            << r.erreur;
        // Checked after each command: the old content can survive only if the target is not
        // truncated or overwritten before the new workbook is complete.
        EXPECT_EQ(lire_tout(classeur), "ancien");
    }
}

} // namespace
} // namespace zorvane::tests
#endif
