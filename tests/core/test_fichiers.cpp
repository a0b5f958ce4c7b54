// The file layer: the replace through links and onto special files, permission bits, the
// lock beside a planted link, the locked append beside a failing process, the first-use
// copy and the compound edits of several processes, the French reasons.

#include "core/codage.h"
#include "core/composes.h"
#include "core/dictionary.h"
#include "core/fichiers.h"
#include "outils_tests.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
namespace fichiers = zorvane::fichiers;
namespace tests = zorvane::tests;
using tests::contenu;
using tests::ecrire;

TEST(RaisonSysteme, LesCasCourantsEnFrancais) {
    const std::vector<std::pair<int, std::string>> cas {
        {ENOSPC, "plus d'espace libre sur le disque"}, {EACCES, "permission refusée"},
            {EPERM, "permission refusée"}, {EROFS, "système de fichiers en lecture seule"},
            {ENOENT, "fichier ou dossier introuvable"},
#if defined(EDQUOT)
            {EDQUOT, "quota de disque dépassé"},
#endif
            {EFBIG, "fichier trop volumineux"},
    };
    for (const auto& [numero, attendu] : cas) {
        EXPECT_EQ(fichiers::raison_systeme(numero), attendu) << numero;
    }
    // Any other number: the system's own text, never empty.
    EXPECT_FALSE(fichiers::raison_systeme(EIO).empty());
}

#if !defined(_WIN32)

class Fichiers : public tests::AvecDossiers {
protected:
    fs::path copie(std::string_view nom) const { return racine / "donnees" / "dictionaries" / nom; }
    fs::path composes(std::string_view nom) const { return racine / "donnees" / "composes" / nom; }
    static mode_t mode(const fs::path& p) {
        struct stat st {};
        lstat(p.c_str(), &st);
        return st.st_mode;
    }
    // Names in a folder other than `garder`, to see what a write left behind.
    static std::vector<std::string> restes(const fs::path& dossier, std::set<std::string> garder) {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(dossier)) {
            if (!garder.count(e.path().filename().string())) {
                noms.push_back(e.path().filename().string());
            }
        }
        return noms;
    }
};

// One rule for every replace: through a link to its target, the link kept, the permission
// bits kept (never the set-id ones), nothing left beside.
TEST_F(Fichiers, UnRemplacementPasseParLeLienEtGardeLesPermissions) {
    struct Cas {
        const char* nom;
        bool lien;
        mode_t avant;
        mode_t apres;
    };
    const Cas cas[] = {
        {"fichier privé", false, 0600, 0600},
        {"lien vers un fichier privé", true, 0600, 0600},
        {"fichier ordinaire", false, 0644, 0644},
        {"bits set-id retirés", false, 06755, 0755},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        tests::DossierTemporaire tmp;
        const fs::path reel = tmp.chemin / "ailleurs" / "vrai.txt";
        ecrire(reel, "ancien\n");
        chmod(reel.c_str(), c.avant);
        fs::path chemin = reel;
        if (c.lien) {
            chemin = tmp.chemin / "lien.txt";
            fs::create_symlink(reel, chemin);
        }
        fichiers::remplacer_fichier(chemin, "nouveau\n");
        EXPECT_EQ(contenu(reel), "nouveau\n");
        EXPECT_EQ(mode(reel) & 07777, c.apres);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(chemin)), c.lien);
        EXPECT_TRUE(restes(reel.parent_path(), {"vrai.txt"}).empty());
    }
}

// A dictionary that is a link: the removal rewrites the linked file and keeps the link, so
// the next addition still reaches the same file.
TEST_F(Fichiers, UnDictionnaireLienResteUnLien) {
    const fs::path reel = racine / "ailleurs" / "mots.txt";
    ecrire(reel, "chat\nchien\n");
    chmod(reel.c_str(), 0600);
    fs::create_directories(copie("").parent_path());
    fs::create_symlink(reel, copie("fr.txt"));
    EXPECT_TRUE(zorvane::dictionary::retirer_mot("fr", "chat"));
    EXPECT_TRUE(zorvane::dictionary::ajouter_mot("fr", "zinc"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(copie("fr.txt"))));
    EXPECT_EQ(contenu(reel), "chien\nzinc\n");
    EXPECT_EQ(mode(reel) & 07777, 0600u);
}

// A special file is written into, never replaced: a pipe keeps being a pipe and its reader
// gets the whole content.
TEST_F(Fichiers, UnFichierSpecialEstEcritSurPlace) {
    const fs::path tube = racine / "tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    std::string lu;
    std::thread lecteur([&] { lu = contenu(tube); });
    const std::string octets(200000, 'x');
    fichiers::remplacer_fichier(tube, octets);
    lecteur.join();
    EXPECT_EQ(lu, octets);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(tube)));
    EXPECT_EQ(restes(racine, {"tube", "programme", "donnees"}), std::vector<std::string>{});

    // /dev/null takes the content and stays the device.
    fichiers::remplacer_fichier("/dev/null", "rien");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A link planted at a lock file is removed, never followed: its target is neither created
// nor truncated, and the edit goes through.
TEST_F(Fichiers, UnLienALaPlaceDuVerrouNeTouchePasSaCible) {
    struct Cas {
        const char* nom;
        bool cible_existe;
    };
    for (const Cas c : {Cas{"cible existante", true}, Cas{"cible absente", false}}) {
        SCOPED_TRACE(c.nom);
        ecrire(copie("fr.txt"), "chat\n");
        const fs::path cible = racine / (std::string("cible_") + (c.cible_existe ? "1" : "0"));
        if (c.cible_existe) {
            ecrire(cible, "précieux");
        }
        const fs::path verrou = copie(".fr.txt.lock");
        fs::remove(verrou);
        fs::create_symlink(cible, verrou);
        EXPECT_TRUE(zorvane::dictionary::ajouter_mot("fr", c.cible_existe ? "zinc" : "fer"));
        EXPECT_EQ(fs::exists(cible), c.cible_existe);
        if (c.cible_existe) {
            EXPECT_EQ(contenu(cible), "précieux");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(verrou)));
    }
}

// Runs `travail` in `n` child processes at once and waits for them; true when all exited 0.
bool en_parallele(int n, const std::function<bool(int)>& travail) {
    std::vector<pid_t> enfants;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            bool ok = false;
            try {
                ok = travail(i);
            } catch (...) {
            }
            _exit(ok ? 0 : 1);
        }
        enfants.push_back(pid);
    }
    bool tous = true;
    for (const pid_t pid : enfants) {
        int statut = 0;
        waitpid(pid, &statut, 0);
        tous = tous && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    }
    return tous;
}

// Several copies of the program editing one compound list keep every edit, from the first
// use of a fresh data folder on, and a name added by all of them at once is written once.
TEST_F(Fichiers, PlusieursProcessusGardentToutesLesModificationsDesComposes) {
    constexpr int N = 40;
    ecrire(racine / "programme" / "composes" / "composes_fr.txt", "eau|H2O\n");
    const bool ok = en_parallele(3, [](int p) {
        bool tout = true;
        for (int i = 0; i < N; ++i) {
            if (p < 2) {
                const std::string nom = "ajout" + std::to_string(p) + "_" + std::to_string(i);
                tout = zorvane::composes::ajouter_compose("fr", nom, "NaCl") && tout;
            } else {
                // Each removal rewrites the whole file.
                const std::string nom = "passage" + std::to_string(i);
                tout = zorvane::composes::ajouter_compose("fr", nom, "O2") && tout;
                tout = zorvane::composes::retirer_compose("fr", nom) && tout;
            }
            // The same name by everyone: only one of them may write it.
            zorvane::composes::ajouter_compose("fr", "commun" + std::to_string(i), "CO2");
        }
        return tout;
    });
    EXPECT_TRUE(ok);
    std::multiset<std::string> noms;
    for (const auto& c : zorvane::composes::charger_composes("fr")) {
        noms.insert(c.nom);
    }
    std::multiset<std::string> attendus{"eau"};
    for (int i = 0; i < N; ++i) {
        attendus.insert("ajout0_" + std::to_string(i));
        attendus.insert("ajout1_" + std::to_string(i));
        attendus.insert("commun" + std::to_string(i));
    }
    EXPECT_EQ(noms, attendus);
    EXPECT_TRUE(restes(composes(""), {"composes_fr.txt"}).empty());
}

// A removal rewrites only from a complete read: a file that cannot be read aborts it.
TEST_F(Fichiers, UnRetraitSansLectureCompleteEchoueSansRienEcrire) {
    fs::create_directories(composes("composes_fr.txt"));
    EXPECT_THROW(zorvane::composes::retirer_compose("fr", "eau"), std::runtime_error);
    EXPECT_THROW(zorvane::composes::ajouter_compose("fr", "eau", "H2O"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(composes("composes_fr.txt")));
}

// A process whose appends all fail (no byte may be written) beside one whose appends go
// through: the cut-backs never take the other process's blocks.
TEST_F(Fichiers, UnAjoutRateACoteDUnAutreProcessusGardeSesBlocs) {
    constexpr int N = 150;
    const fs::path historique = racine / "historique.txt";
    ecrire(historique, "début");
    const bool ok = en_parallele(2, [&](int p) {
        if (p == 0) {
            for (int i = 0; i < N; ++i) {
                zorvane::codage::enregistrer_phrase("fer" + std::to_string(i), "normalise", "fr",
                                                    historique);
            }
            return true;
        }
        fichiers::ignorer_signal_taille_fichier();
        const rlimit limite{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limite);
        int echecs = 0;
        for (int i = 0; i < N; ++i) {
            try {
                zorvane::codage::enregistrer_phrase(std::string(3000, 'x'), "normalise", "fr",
                                                    historique);
            } catch (const fichiers::ErreurFichier&) {
                ++echecs;
            }
        }
        return echecs == N;
    });
    EXPECT_TRUE(ok);
    const std::string lu = contenu(historique);
    for (int i = 0; i < N; ++i) {
        EXPECT_NE(lu.find("\nfer" + std::to_string(i) + "\n"), std::string::npos) << i;
    }
    EXPECT_EQ(lu.find("xxx"), std::string::npos);
}

// A folder that refuses the lock file is named as the folder that cannot be written.
TEST_F(Fichiers, UnDossierEnLectureSeuleEstNomme) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ecrire(copie("fr.txt"), "chat\n");
    fs::permissions(copie("").parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        zorvane::dictionary::ajouter_mot("fr", "zinc");
        ADD_FAILURE() << "aucune erreur";
    } catch (const fichiers::ErreurFichier& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible d'écrire dans le dossier « " +
                                             copie("").parent_path().string() +
                                             " » : permission refusée.");
    }
    fs::permissions(copie("").parent_path(), fs::perms::owner_all);
}

#endif

} // namespace
