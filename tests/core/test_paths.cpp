/*
 * Checks which folder the path functions pick for user data and for the shipped files. Most
 * data-folder tests build a fake environment (platform, variable lookup, home folder), hand it to
 * obtenir_dossier_donnees with a program folder, then look at the disk to see what was created or
 * left alone. They work below a DossierTemporaire, so the folders they expect to be made stay out
 * of the real home. The last two tests set folders that are shared by the whole process, so there
 * the setter has to run before the getters are read.
 */
#include "core/zorvane_paths.h"
#include "outils_tests.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zorvane::paths;

namespace {

using zorvane::tests::DossierTemporaire;

// The lookup captures its own copy of the map, so the environment stays valid after the arguments
// are gone. A name absent from the map gives nullopt, while a variable set to "" gives an empty
// string; the platform table below tests both cases.
Environnement faux(Plateforme p, std::map<std::string, std::string> variables, fs::path maison) {
    return {p,
            [variables](const std::string& nom) -> std::optional<std::string> {
                auto it = variables.find(nom);
                return it == variables.end() ? std::nullopt : std::optional(it->second);
            },
            std::move(maison)};
}

// A path that can never become a folder: its parent is a plain file.
fs::path chemin_impossible(const fs::path& base) {
    // The unnamed stream closes at the end of the statement, so the file exists before the path is
    // returned. The base folder must already exist: otherwise no file is made and "dessous" could
    // be created after all.
    std::ofstream(base / "fichier") << "x";
    return base / "fichier" / "dessous";
}

TEST(DossierPlateforme, SuitLesReglesDeChaqueSysteme) {
    struct Cas {
        Plateforme plateforme;
        std::map<std::string, std::string> variables;
        fs::path attendu;
    };
    // An empty variable must act like a missing one: APPDATA set to "" and APPDATA absent both end
    // in /home/u/.zorvane. A variable of another system must not count either, hence XDG_DATA_HOME
    // on macos and APPDATA on autre, which leave the default below the home folder.
    const std::vector<Cas> cas{
        {Plateforme::windows, {{"APPDATA", "/r/AppData"}}, "/r/AppData/Zorvane"},
        {Plateforme::windows, {{"APPDATA", ""}}, "/home/u/.zorvane"},
        {Plateforme::windows, {}, "/home/u/.zorvane"},
        {Plateforme::macos,
         {{"XDG_DATA_HOME", "/x"}},
         "/home/u/Library/Application Support/Zorvane"},
        {Plateforme::autre, {{"XDG_DATA_HOME", "/x/share"}}, "/x/share/Zorvane"},
        {Plateforme::autre, {{"XDG_DATA_HOME", ""}}, "/home/u/.local/share/Zorvane"},
        {Plateforme::autre, {{"APPDATA", "/r"}}, "/home/u/.local/share/Zorvane"},
        // A relative value is ignored, as the base-directory rules say.
        {Plateforme::autre, {{"XDG_DATA_HOME", "relatif/share"}}, "/home/u/.local/share/Zorvane"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(dossier_plateforme(faux(c.plateforme, c.variables, "/home/u")), c.attendu);
    }
}

TEST(DossierDonnees, UtiliseLeDossierPlateformeEcrivableSansLaisserDeTrace) {
    DossierTemporaire tmp;
    // The folder exists beforehand and holds a file, so the test can show that trying it out keeps
    // what the user already had there.
    const fs::path existant = tmp.chemin / "xdg" / "Zorvane";
    fs::create_directories(existant);
    std::ofstream(existant / "garde.txt") << "contenu";

    const auto env =
        faux(Plateforme::autre, {{"XDG_DATA_HOME", (tmp.chemin / "xdg").string()}}, "/nulle/part");
    EXPECT_EQ(obtenir_dossier_donnees(env, tmp.chemin / "programme"), existant);
    EXPECT_FALSE(fs::exists(existant / ".test_ecriture"));
    EXPECT_TRUE(fs::exists(existant / "garde.txt"));
    // The fallback beside the program must not appear when the first choice works, or the user
    // would end up with two data folders.
    EXPECT_FALSE(fs::exists(tmp.chemin / "programme" / "zorvane_data"));
}

TEST(DossierDonnees, CreeLeDossierEtSesParents) {
    DossierTemporaire tmp;
    // With no APPDATA the choice is .zorvane below the home folder. "maison" does not exist yet,
    // so two levels have to be created.
    const auto env = faux(Plateforme::windows, {}, tmp.chemin / "maison");
    EXPECT_EQ(obtenir_dossier_donnees(env, tmp.chemin), tmp.chemin / "maison" / ".zorvane");
    EXPECT_TRUE(fs::is_directory(tmp.chemin / "maison" / ".zorvane"));
}

TEST(DossierDonnees, SeReplieSurLeDossierDuProgramme) {
    DossierTemporaire tmp;
    const auto env =
        faux(Plateforme::autre, {{"XDG_DATA_HOME", chemin_impossible(tmp.chemin).string()}}, "/x");
    const fs::path programme = tmp.chemin / "programme";
    // The program folder is made first, so that zorvane_data is the one level still to create.
    fs::create_directories(programme);
    EXPECT_EQ(obtenir_dossier_donnees(env, programme), programme / "zorvane_data");
    EXPECT_TRUE(fs::is_directory(programme / "zorvane_data"));
    EXPECT_FALSE(fs::exists(programme / "zorvane_data" / ".test_ecriture"));
}

TEST(DossierDonnees, RendLeRepliMemeSIlNEstPasEcrivable) {
    DossierTemporaire tmp;
    const auto env =
        faux(Plateforme::autre, {{"XDG_DATA_HOME", chemin_impossible(tmp.chemin).string()}}, "/x");
    // The file was made by chemin_impossible just above, so both the first choice and the fallback
    // fail. The call must still return the fallback path, which means that a returned path does
    // not prove the folder exists.
    const fs::path programme = tmp.chemin / "fichier"; // a plain file: nothing can be made inside
    EXPECT_EQ(obtenir_dossier_donnees(env, programme), programme / "zorvane_data");
}

TEST(DossierDonnees, RefuseUnDossierEnLectureSeule) {
    // Permission bits do not stop root from writing, so both expectations below would fail under
    // that account.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    DossierTemporaire tmp;
    const fs::path lecture_seule = tmp.chemin / "ro";
    fs::create_directories(lecture_seule);
    // Read and execute without write lets the folder be entered and listed, but no entry can be
    // created in it.
    fs::permissions(lecture_seule, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(_dossier_ecrivable(lecture_seule));
    // The first check tries a folder that exists but refuses the probe; this one tries a missing
    // folder whose parent refuses to hold it.
    EXPECT_FALSE(_dossier_ecrivable(lecture_seule / "Zorvane"));
    fs::permissions(lecture_seule, fs::perms::owner_all);
}

#if !defined(_WIN32)
// A full disk or a file-size limit is no reason to leave the user's folder: its data would
// vanish behind fresh copies in the fallback folder.
TEST(DossierDonnees, UnDisquePleinGardeLeDossierDeLUtilisateur) {
    // limite is a file size in bytes. The probe is two bytes long, so a limit of 1 cuts it in the
    // middle and a limit of 0 refuses its first byte.
    struct Cas {
        const char* nom;
        bool avec_donnees;
        rlim_t limite;
    };
    const Cas cas[] = {{"dossier neuf, limite sous 2 octets", false, 1},
                       {"dossier neuf, aucun octet", false, 0},
                       {"dossier qui a des données", true, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire tmp;
        const fs::path xdg = tmp.chemin / "xdg";
        if (c.avec_donnees) {
            // The dictionary has to be written before the limit is set, because with a limit of 0
            // its four bytes would be refused too.
            fs::create_directories(xdg / "Zorvane" / "dictionaries");
            std::ofstream(xdg / "Zorvane" / "dictionaries" / "fr.txt") << "fer\n";
        }
        const auto env = faux(Plateforme::autre, {{"XDG_DATA_HOME", xdg.string()}}, "/x");
        fs::path choisi;
        {
            // The inner block ends the life of the limit object before the checks run. The result
            // is declared outside the block so that it can still be read there.
            const zorvane::tests::LimiteTailleFichier limite(c.limite);
            choisi = obtenir_dossier_donnees(env, tmp.chemin / "programme");
        }
        EXPECT_EQ(choisi, xdg / "Zorvane");
        EXPECT_FALSE(fs::exists(tmp.chemin / "programme" / "zorvane_data"));
        // The probe is gone whatever happened to its two bytes.
        for (const auto& e : fs::directory_iterator(xdg / "Zorvane")) {
            // Searches for the name anywhere in the entry, so a probe with something added before
            // or after that name is caught as well.
            EXPECT_EQ(e.path().filename().string().find(".test_ecriture"), std::string::npos);
        }
    }
}

// A link planted where the probe used to be written is neither followed nor removed.
TEST(DossierDonnees, UnLienALaPlaceDeLaSondeNeTouchePasSaCible) {
    DossierTemporaire tmp;
    const fs::path dossier = tmp.chemin / "Zorvane";
    fs::create_directories(dossier);
    const fs::path cible = tmp.chemin / "precieux.txt";
    std::ofstream(cible) << "contenu";
    // Opening this name for writing in the ordinary way would follow the link and overwrite
    // precieux.txt, and deleting it afterwards would remove the user's link.
    fs::create_symlink(cible, dossier / ".test_ecriture");
    EXPECT_TRUE(_dossier_ecrivable(dossier));
    EXPECT_EQ(zorvane::tests::contenu(cible), "contenu");
    // is_symlink examines the link itself, not its target, so this fails if the link was deleted
    // or replaced by a plain file.
    EXPECT_TRUE(fs::is_symlink(dossier / ".test_ecriture"));
}
#endif

// The shipped files are found from the executable's folder whatever it is called.
TEST(DossierProgramme, TrouveLesFichiersLivresQuelQueSoitLeNomDuDossier) {
    struct Cas {
        const char* executable;
        const char* livres; // folder holding dictionaries/, or "" for none
        const char* attendu;
    };
    // From games or bin, the files are found in share/zorvane next to that folder. A dictionaries
    // folder beside the executable makes the executable's own folder the answer, and so does
    // finding none at all, as in "seul/bin".
    const Cas cas[] = {
        {"prefixe/games", "prefixe/share/zorvane", "prefixe/share/zorvane"},
        {"prefixe/bin", "prefixe/share/zorvane", "prefixe/share/zorvane"},
        {"arbre/bin", "arbre/bin", "arbre/bin"},
        {"portable", "portable", "portable"},
        {"seul/bin", "", "seul/bin"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.executable);
        DossierTemporaire tmp;
        fs::create_directories(tmp.chemin / c.executable);
        // Without this test the last row would create dictionaries/ at the root of the temporary
        // folder, and would no longer stand for a program without shipped files.
        if (*c.livres != '\0') {
            fs::create_directories(tmp.chemin / c.livres / "dictionaries");
        }
        EXPECT_EQ(dossier_de_programme(tmp.chemin / c.executable), tmp.chemin / c.attendu);
    }
}

TEST(Dossiers, SousCheminsDuDossierDeDonnees) {
    // The getters below take no argument and read what this call stored, so it has to come first.
    // The value stays set after the test.
    initialiser_dossiers("/d");
    EXPECT_EQ(DOSSIER_DONNEES(), fs::path("/d"));
    EXPECT_EQ(DOSSIER_DICTIONNAIRES_UTILISATEUR(), fs::path("/d/dictionaries"));
    EXPECT_EQ(DOSSIER_COMPOSES_UTILISATEUR(), fs::path("/d/composes"));
    EXPECT_EQ(DOSSIER_CACHE_ANALYSE(), fs::path("/d/cache_analyse"));
    EXPECT_EQ(CHEMIN_HISTORIQUE_CODAGE(), fs::path("/d/historique_codage.txt"));
    // The version the program shows and checks is the one the build packages.
    EXPECT_EQ(VERSION_ACTUELLE, ZORVANE_VERSION_PROJET);
}

TEST(DossierProgramme, DossierDeLExecutableOuDossierImpose) {
    // Must run before a folder is imposed, since it checks the one found for the running test
    // program, which has to exist.
    EXPECT_TRUE(fs::is_directory(dossier_programme()));
    definir_dossier_programme("/programme/impose");
    EXPECT_EQ(dossier_programme(), fs::path("/programme/impose"));
    // Puts an empty path in place of the imposed one, so that "/programme/impose" does not stay
    // set for tests run later in the same process.
    definir_dossier_programme({});
}

} // namespace
