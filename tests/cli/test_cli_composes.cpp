// zorvane-cli composes, the workbook targets that are not regular files, the program run
// from a copy in another folder, and messages that keep control characters escaped.

#include "dossier_donnees_outil.h"
#include "lancer_cli.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace zorvane::tests {
namespace {

class DossierOutil : public DossierDonneesOutil {
protected:
    DossierOutil() : DossierDonneesOutil("zorvane-cli-composes") {}
    static void ecrire(const fs::path& chemin, const std::string& octets) {
        fs::create_directories(chemin.parent_path());
        std::ofstream(chemin, std::ios::binary) << octets;
    }
};

// Each step: the command, its exit status, what it prints, what standard error says.
TEST_F(DossierOutil, ComposesEditeLaListeCommeLaFenetre) {
    struct Etape {
        std::vector<std::string> arguments;
        int code;
        std::string sortie;
        std::string erreur;
    };
    const std::string f = "zorvane-cli : ";
    const std::vector<Etape> etapes = {
        {{"composes", "ajouter", "--langue", "es", "sal", "NaCl"}, 0, "", ""},
        {{"composes", "ajouter", "--langue", "es", "  Sal ", "NaCl"},
         2,
         "",
         f + "Un composé nommé « Sal » existe déjà.\n"},
        {{"composes", "ajouter", "--langue", "es", "agua", "H2O", "vida"}, 0, "", ""},
        {{"composes", "ajouter", "--langue", "es", "x", "Qq"},
         2,
         "",
         f + "Fragment non reconnu dans la formule 'Qq' (à partir de la position 0 : 'Qq')\n"},
        {{"composes", "ajouter", "--langue", "es", " ", "H2"},
         2,
         "",
         f + "Le nom et la formule sont obligatoires.\n"},
        {{"composes", "lister", "--langue", "es"}, 0, "sal\tNaCl\t\nagua\tH2O\tvida\n", ""},
        {{"composes", "retirer", "--langue", "es", "SAL"}, 0, "", ""},
        {{"composes", "retirer", "--langue", "es", "sal"},
         2,
         "",
         f + "Aucun composé nommé « sal ».\n"},
        {{"composes", "lister", "--langue", "es"}, 0, "agua\tH2O\tvida\n", ""},
        // A shipped compound is protected, as in the window.
        {{"composes", "retirer", "eau"},
         2,
         "",
         f + "Composé fourni avec Zorvane -- ne peut pas être retiré.\n"},
        {{"composes", "lister", "--langue", "de"}, 2, "", f + "Langue inconnue : de\n"},
        {{"composes", "effacer"},
         2,
         "",
         erreur_usage("action inconnue : effacer (lister, ajouter ou retirer)", "composes")},
        {{"composes", "retirer"}, 2, "", erreur_usage("retirer attend NOM", "composes")},
    };
    ecrire(donnees() / "composes" / "composes_es.txt", "");
    for (const auto& e : etapes) {
        SCOPED_TRACE(::testing::PrintToString(e.arguments));
        const Resultat r = lancer_cli(e.arguments);
        EXPECT_EQ(r.code, e.code);
        EXPECT_EQ(r.sortie, e.sortie);
        EXPECT_EQ(r.erreur, e.erreur);
    }
}

// Two scripts adding at once, from a fresh data folder, keep every compound.
TEST_F(DossierOutil, DeuxProcessusGardentTousLeursComposes) {
    constexpr int N = 25;
    const auto nom_de = [](int p, int i) {
        std::string nom = "c";
        nom += std::to_string(p);
        nom += '_';
        nom += std::to_string(i);
        return nom;
    };
    std::vector<std::thread> fils;
    std::array<int, 2> echecs{};
    for (int p = 0; p < 2; ++p) {
        fils.emplace_back([&, p] {
            for (int i = 0; i < N; ++i) {
                const std::string nom = nom_de(p, i);
                echecs[p] += lancer_cli({"composes", "ajouter", nom, "CO2"}).code != 0;
            }
        });
    }
    for (auto& t : fils) {
        t.join();
    }
    EXPECT_EQ(echecs, (std::array<int, 2>{0, 0}));
    const Resultat r = lancer_cli({"composes", "lister"});
    ASSERT_EQ(r.code, 0);
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < N; ++i) {
            const std::string nom = nom_de(p, i);
            EXPECT_NE(r.sortie.find("\n" + nom + "\tCO2\t\n"), std::string::npos) << nom;
        }
    }
}

// A word holding a line feed or an escape sequence stays on one line, escaped.
TEST_F(DossierOutil, LesCaracteresDeControleRestentEchappes) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cas = {
        {{"decomposer", "--mode", "a\nb", "fer"}, "mode inconnu : a\\nb (strict ou normalise)"},
        {{"composes", "ajouter", "x", "\x1b[2J"},
         "Fragment non reconnu dans la formule '\\x1B[2J' (à partir de la position 0 : "
         "'\\x1B[2J')"},
        {{"composes", "retirer", "a\xc2\x85z"}, "Aucun composé nommé « a\\u0085z »."},
    };
    for (const auto& [arguments, message] : cas) {
        const Resultat r = lancer_cli(arguments);
        EXPECT_EQ(r.code, 2);
        // Bad usage adds its hint to --help on a line of its own.
        const std::string attendu = arguments[0] == "decomposer"
                                        ? erreur_usage(message, "decomposer")
                                        : "zorvane-cli : " + message + "\n";
        EXPECT_EQ(r.erreur, attendu);
    }
}

// The copy run from a folder not named bin finds the shipped files beside it; a copy with no
// shipped files anywhere says so and creates nothing.
TEST_F(DossierOutil, LesFichiersLivresSeTrouventQuelQueSoitLeDossierDuProgramme) {
    const fs::path jeux = dossier / "usr" / "games";
    fs::create_directories(jeux);
    fs::copy_file(CLI_PROGRAMME, jeux / "zorvane-cli");
    ecrire(dossier / "usr" / "share" / "zorvane" / "dictionaries" / "fr.txt", "fer\n");
    ecrire(dossier / "usr" / "share" / "zorvane" / "composes" / "composes_fr.txt", "sel|NaCl\n");
    Lancement l;
    l.programme = jeux / "zorvane-cli";
    l.arguments = {"composes", "lister"};
    Resultat r = lancer_cli(l);
    EXPECT_EQ(r.code, 0) << r.erreur;
    EXPECT_EQ(r.sortie, "sel\tNaCl\t\n");

#if defined(ZORVANE_CLASSEURS)
    // The workbook commands are what reads a shipped dictionary; outside Windows the program
    // installed beside the tool does them.
    const fs::path seul = dossier / "seul" / "bin";
    fs::create_directories(seul);
    fs::copy_file(CLI_PROGRAMME, seul / "zorvane-cli");
    const fs::path complet = fs::path(CLI_PROGRAMME).parent_path() / "zorvane-cli-pdf";
    if (fs::exists(complet))
        fs::copy_file(complet, seul / "zorvane-cli-pdf");
    l.programme = seul / "zorvane-cli";
    l.arguments = {"exporter", (dossier / "x.xlsx").string()};
    r = lancer_cli(l);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreur, "zorvane-cli : Installation incomplète : le fichier livré « " +
                            (seul / "dictionaries" / "fr.txt").string() + " » est introuvable.\n");
    EXPECT_FALSE(fs::exists(donnees() / "dictionaries"));
    EXPECT_FALSE(fs::exists(dossier / "x.xlsx"));
#endif
}

#if defined(ZORVANE_CLASSEURS)
// A pipe, a device or "-" as the workbook: the finished workbook is written into it and the
// special file stays what it was; a failed write there is exit 2 with a message.
TEST_F(DossierOutil, UnClasseurVersUnTubeOuLaSortieStandard) {
    for (const char* commande : {"exporter", "statistiques"}) {
        SCOPED_TRACE(commande);
        const fs::path tube = dossier / "tube";
        fs::remove(tube);
        ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
        std::string lu;
        std::thread lecteur([&] { lu = lire_tout(tube); });
        Resultat r = lancer_cli({commande, tube.string()});
        lecteur.join();
        EXPECT_EQ(r.code, 0) << r.erreur;
        EXPECT_EQ(lu.substr(0, 2), "PK");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(tube)));

        r = lancer_cli({commande, "-"});
        EXPECT_EQ(r.code, 0) << r.erreur;
        EXPECT_EQ(r.sortie.substr(0, 2), "PK");
        // The same workbook as through the pipe, but for its creation time, whose
        // compressed size may differ by a few bytes.
        EXPECT_NEAR(static_cast<double>(r.sortie.size()), static_cast<double>(lu.size()), 64);
        EXPECT_EQ(r.erreur, "");

        r = lancer_cli({commande, "/dev/null"});
        EXPECT_EQ(r.code, 0) << r.erreur;
        EXPECT_TRUE(fs::is_character_file("/dev/null"));

        Lancement plein;
        plein.arguments = {commande, "-"};
        plein.destination = Destination::Fichier;
        plein.fichier = "/dev/full";
        r = lancer_cli(plein);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.erreur, "zorvane-cli : Impossible d'écrire le classeur « - » : plus "
                            "d'espace libre sur le disque\n");
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}
#endif

} // namespace
} // namespace zorvane::tests
