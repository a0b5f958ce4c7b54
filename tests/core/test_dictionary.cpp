/*
 * Exercises the reading of word lists and the per-language dictionary store on real files. The
 * first tests give lire_mots raw text, then make lire_fichier face files that shrink, grow, block
 * or never end, using the shared hook _apres_ouverture_lecture to act between opening and reading.
 * The fixture tests follow a dictionary from its shipped file under programme to the user's copy
 * under donnees, which is then loaded, appended to and rewritten. Edits are judged by their return
 * value, by the exact bytes on disk and often by the names left in the folder. Tests that need
 * signals, size limits or concurrent writers run on POSIX systems only and fork children, which
 * report back through their exit status.
 */
#include "core/dictionary.h"
#include "core/zorvane_paths.h"
#include "outils_tests.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

using namespace zorvane::dictionary;
using zorvane::fichiers::_apres_ouverture_lecture;
using zorvane::fichiers::ignorer_signal_taille_fichier;
namespace fs = std::filesystem;
namespace paths = zorvane::paths;
namespace tests = zorvane::tests;
using tests::contenu;
using tests::ecrire;

TEST(LireMots, DecoupeRogneEtSauteLesLignesVides) {
    struct Cas {
        std::string contenu;
        std::vector<std::string> attendu;
    };
    // LF, CR LF and a lone CR each end a line, and U+00A0 is trimmed like a space or a tab.
    // Duplicates, # lines and a leading byte order mark are kept: the mark becomes part of the
    // first word. Its literal is split before "fer" because a \x escape takes as many hexadecimal
    // digits as follow, and f and e are two of them.
    const std::vector<Cas> cas{
        {"", {}},
        {"fer\nsel\n", {"fer", "sel"}},
        {"fer\r\nsel\rbore", {"fer", "sel", "bore"}},
        {"\n\r\n\r", {}},
        {"  Chat \u00A0\n\t\n pomme de terre ", {"Chat", "pomme de terre"}},
        {"#commentaire\nfer\nfer", {"#commentaire", "fer", "fer"}},
        {"\xEF\xBB\xBF"
         "fer\n",
         {"\uFEFF"
          "fer"}},
        {"café\nniño", {"café", "niño"}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(lire_mots(c.contenu), c.attendu) << c.contenu;
    }
}

TEST(LireMots, AppelleLaProgressionAChaqueLignePuisAvecUn) {
    const std::string contenu = "  chat  \n\nchien\n"; // 9 + 1 + 6 = 16 bytes
    std::vector<double> appels;
    EXPECT_EQ(lire_mots(contenu, [&](double f) { appels.push_back(f); }),
              (std::vector<std::string>{"chat", "chien"}));
    // Each call gives the bytes consumed so far over the total, blank lines included: 9, then 9 +
    // 1 = 10, then 10 + 6 = 16 of 16. The second 1.0 is the closing call, made even though the
    // last line already reached the end.
    EXPECT_EQ(appels, (std::vector<double>{9.0 / 16, 10.0 / 16, 1.0, 1.0}));

    // A CR LF counts as one byte; a last line without line end counts its own bytes.
    appels.clear();
    lire_mots("ab\r\ncd", [&](double f) { appels.push_back(f); });
    // The total is the real size, 6 bytes, while the lines add up to 2 + 1 + 2 = 5. The last line
    // therefore stops at 5/6, and the closing call is what brings the progress to 1.
    EXPECT_EQ(appels, (std::vector<double>{3.0 / 6, 5.0 / 6, 1.0}));

    // A text without lines makes no per-line call, but the closing call still comes, so a caller
    // waiting for 1.0 is not left hanging.
    appels.clear();
    lire_mots("", [&](double f) { appels.push_back(f); });
    EXPECT_EQ(appels, std::vector<double>{1.0});
}

TEST(LireMots, RefuseLUtf8InvalideEnNommantLaLigne) {
    // Declared outside the try block so that it can be examined after the exception.
    std::vector<double> appels;
    try {
        lire_mots(
            "fer\r\nsel\rbo\xFFre\nzinc", [&](double f) { appels.push_back(f); }, "fr.txt");
        FAIL() << "no error";
    } catch (const ErreurDecodage& e) {
        EXPECT_EQ(e.ligne(), 3U);
        EXPECT_EQ(e.fichier(), "fr.txt");
        EXPECT_NE(std::string(e.what()).find("fr.txt"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ligne 3"), std::string::npos);
    }
    // The whole text is validated before the first progress call: the two good lines ahead of the
    // bad one are not reported either.
    EXPECT_TRUE(appels.empty());
}

TEST(LireFichier, NommeLeFichierIntrouvable) {
    try {
        lire_fichier_mots("/nulle/part/fr.txt");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nulle/part/fr.txt"), std::string::npos);
    }
    // A folder is not readable as a file, and this must end in an error rather than in an empty
    // text.
    EXPECT_THROW(lire_fichier("/"), std::runtime_error);
}

#if !defined(_WIN32)
// A file that shrinks or grows between its opening and its reading gives the bytes that
// are there, never a buffer padded to the size first seen.
TEST(LireFichier, LitJusquALaFinSansBourrage) {
    struct Cas {
        const char* nom;
        std::string avant;
        std::function<void(const fs::path&)> changer;
        std::string attendu;
    };
    const std::string long_texte = std::string(100000, 'a') + "\n";
    // The first file holds 100001 bytes when opened and 10 when read, so ten letters are expected.
    // The last one grows from 4 bytes to 9, and the 5 added bytes must be read too.
    const std::vector<Cas> cas{
        {"raccourci", long_texte, [](const fs::path& c) { fs::resize_file(c, 10); },
         std::string(10, 'a')},
        {"vidé", long_texte, [](const fs::path& c) { fs::resize_file(c, 0); }, ""},
        {"allongé", "fer\n", [](const fs::path& c) { std::ofstream(c, std::ios::app) << "zinc\n"; },
         "fer\nzinc\n"},
    };
    const tests::DossierTemporaire dossier;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path chemin = dossier.chemin / "mots.txt";
        ecrire(chemin, c.avant);
        // The hook is global to the process. It is set after ecrire and cleared right after the
        // read, so that later reads in this program do not run a stale change on their own file.
        _apres_ouverture_lecture = c.changer;
        const std::string lu = lire_fichier(chemin);
        _apres_ouverture_lecture = nullptr;
        // Looks for NUL bytes separately, so that a buffer padded to the old size is recognisable
        // at once among thousands of characters.
        EXPECT_EQ(lu.find('\0'), std::string::npos);
        EXPECT_EQ(lu, c.attendu);
    }
}

TEST(LireFichier, UnTubeSeLitJusquAuDepartDeSonEcrivain) {
    const tests::DossierTemporaire dossier;
    const fs::path tube = dossier.chemin / "tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    // Opening a pipe blocks until its other end is opened too, so the writer needs a thread of its
    // own. The temporary stream is destroyed at the end of the statement, which closes the pipe
    // and gives the reader its end of file.
    std::thread ecrivain([&] { std::ofstream(tube, std::ios::binary) << "fer\nzinc\n"; });
    const std::string lu = lire_fichier(tube);
    ecrivain.join();
    EXPECT_EQ(lu, "fer\nzinc\n");
}

TEST(LireFichier, UnFichierSpecialSansFinSArreteALaTailleMaximale) {
    try {
        lire_fichier("/dev/zero");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Le fichier « /dev/zero » dépasse la taille maximale lue (256 Mio).");
    }
}
#endif

// ---- Dictionary store ----

// The text of a written file: each word followed by the platform's line end.
std::string lignes(const std::vector<std::string>& mots) {
    std::string out;
    for (const auto& m : mots) {
        out += m;
        out += FIN_LIGNE;
    }
    return out;
}

// Names beginning with a dot are listed as well, which is how the tests notice temporary files
// left behind.
std::vector<std::string> noms_dans(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) {
        noms.push_back(e.path().filename().string());
    }
    // A directory iterator gives entries in no specified order; sorting makes the result
    // comparable with a fixed list.
    std::sort(noms.begin(), noms.end());
    return noms;
}

// A program folder and a data folder of the test's own.
class DictionnaireUtilisateur : public tests::AvecDossiers {
protected:
    // These two paths are spelled out from the test's root instead of being asked of the store, so
    // a wrong folder in the store cannot also shift the expected values.
    fs::path livre(std::string_view nom) const {
        return racine / "programme" / "dictionaries" / nom;
    }
    fs::path copie(std::string_view nom) const { return racine / "donnees" / "dictionaries" / nom; }
};

TEST_F(DictionnaireUtilisateur, LesLanguesEtLeursDossiers) {
    EXPECT_EQ(langues_disponibles(), (std::vector<std::string>{"fr", "en", "es"}));
    EXPECT_EQ(DOSSIER_DICTIONNAIRES_ORIGINE(), racine / "programme" / "dictionaries");
    EXPECT_EQ(DOSSIER_DICTIONNAIRES(), racine / "donnees" / "dictionaries");
    ecrire(livre("es.txt"), "sal\n");
    EXPECT_EQ(chemin_dictionnaire("es"), copie("es.txt"));
}

TEST_F(DictionnaireUtilisateur, UneLangueInconnueEstRefuseeSansRienCreer) {
    // Codes are matched exactly: neither another case nor a file name is accepted for a known
    // language.
    for (std::string langue : {"de", "FR", "", "fr.txt"}) {
        const std::string attendu = "Langue inconnue : " + langue;
        for (const auto& appel : std::vector<std::function<void()>>{
                 [&] { chemin_dictionnaire(langue); },
                 [&] { charger_dictionnaire(langue); },
                 [&] { ajouter_mot(langue, "fer"); },
                 [&] { retirer_mot(langue, "fer"); },
             }) {
            try {
                appel();
                ADD_FAILURE() << "no error for " << langue;
            } catch (const LangueInconnue& e) {
                EXPECT_EQ(std::string(e.what()), attendu);
            }
        }
    }
    // The language is checked before the data folder is touched: after these calls not even the
    // folder exists.
    EXPECT_FALSE(fs::exists(racine / "donnees"));
}

TEST_F(DictionnaireUtilisateur, LaPremiereUtilisationCopieLeFichierLivreOctetPourOctet) {
    // Mixes a byte order mark, three kinds of line end, padding and a blank line. Reading gives
    // three clean words, but the copy must keep the original bytes, so the first use may not
    // rewrite the file from its parsed words.
    const std::string octets = "\xEF\xBB\xBF"
                               "b\r\n  a \rc\n\n";
    ecrire(livre("fr.txt"), octets);
    EXPECT_EQ(charger_dictionnaire("fr"), (std::vector<std::string>{"\uFEFF"
                                                                    "b",
                                                                    "a", "c"}));
    EXPECT_EQ(contenu(copie("fr.txt")), octets);

    // From now on the shipped file is never read again.
    ecrire(livre("fr.txt"), "zinc\n");
    EXPECT_EQ(charger_dictionnaire("fr").size(), 3U);
    fs::remove(livre("fr.txt"));
    EXPECT_EQ(charger_dictionnaire("fr").size(), 3U);
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});
}

// A missing shipped dictionary is an installation error: it names the path looked for and
// creates nothing, so a later correct installation is still read.
TEST_F(DictionnaireUtilisateur, SansFichierLivreCEstUneErreurDInstallation) {
    for (const auto& appel : std::vector<std::function<void()>>{
             [] { charger_dictionnaire("en"); },
             [] { ajouter_mot("en", "iron"); },
             [] { retirer_mot("en", "iron"); },
         }) {
        try {
            appel();
            ADD_FAILURE() << "aucune erreur";
        } catch (const zorvane::fichiers::ErreurFichier& e) {
            EXPECT_EQ(std::string(e.what()), "Installation incomplète : le fichier livré « " +
                                                 livre("en.txt").string() + " » est introuvable.");
        }
    }
    EXPECT_FALSE(fs::exists(racine / "donnees"));
    ecrire(livre("en.txt"), "iron\n");
    EXPECT_EQ(charger_dictionnaire("en"), std::vector<std::string>{"iron"});
}

TEST_F(DictionnaireUtilisateur, TroisLignesDonnentDeuxMotsEtQuatreAppels) {
    // Writing the user's copy directly stands for a first use already done, so no shipped file is
    // needed here.
    ecrire(copie("fr.txt"), "  chat  \n\nchien\n");
    std::vector<double> appels;
    EXPECT_EQ(charger_dictionnaire("fr", [&](double f) { appels.push_back(f); }),
              (std::vector<std::string>{"chat", "chien"}));
    EXPECT_EQ(appels, (std::vector<double>{9.0 / 16, 10.0 / 16, 1.0, 1.0}));
}

TEST_F(DictionnaireUtilisateur, UnFichierQuiNEstPasUtf8EchoueEnNommantFichierEtLigne) {
    const std::string octets = "fer\nsel\nbo\xE9re\n";
    ecrire(copie("fr.txt"), octets);
    std::vector<double> appels;
    try {
        charger_dictionnaire("fr", [&](double f) { appels.push_back(f); });
        FAIL() << "no error";
    } catch (const ErreurDecodage& e) {
        EXPECT_EQ(e.fichier(), copie("fr.txt").string());
        EXPECT_EQ(e.ligne(), 3U);
    }
    EXPECT_TRUE(appels.empty());
    // Both edits must refuse a file that does not decode. A removal rewrites the file from its
    // words, so going on would risk the user's undecodable content; the last check shows that the
    // bytes have not moved.
    EXPECT_THROW(ajouter_mot("fr", "zinc"), ErreurDecodage);
    EXPECT_THROW(retirer_mot("fr", "fer"), ErreurDecodage);
    EXPECT_EQ(contenu(copie("fr.txt")), octets);
}

TEST_F(DictionnaireUtilisateur, AjouterUnMot) {
    struct Cas {
        std::string avant;
        std::string mot;
        bool ajoute;
        std::string apres;
    };
    const std::string fin(FIN_LIGNE);
    // An addition leaves the existing bytes alone, padding and line ends included, and returns
    // false when the trimmed word is empty or already there. Only LF counts as an ended last line:
    // "chat\r" still gets FIN_LIGNE before "fer", although lire_mots would split at the lone CR.
    // At worst this leaves a blank line, which reading skips.
    const std::vector<Cas> cas{
        // Case counts: Chat is not chat.
        {"chat\n", "  Chat \t", true, "chat\n" + lignes({"Chat"})},
        {"chat\n", "chat", false, "chat\n"},
        {"  chat  \n", "chat", false, "  chat  \n"},
        {"chat\n", " \u00A0\t", false, "chat\n"},
        // A last line without line end gets one before the new word.
        {"chat", "fer", true, "chat" + fin + lignes({"fer"})},
        {"chat\r", "fer", true, "chat\r" + fin + lignes({"fer"})},
        {"", "fer", true, lignes({"fer"})},
        // Appended at the end, whatever the order of the others.
        {"b\nc\n", "a", true, "b\nc\n" + lignes({"a"})},
        // Words that cannot be one line of UTF-8 text are not added.
        {"chat\n", "a\nb", false, "chat\n"},
        {"chat\n", "a\rb", false, "chat\n"},
        {"chat\n", "bo\xE9re", false, "chat\n"},
    };
    for (const auto& c : cas) {
        ecrire(copie("fr.txt"), c.avant);
        EXPECT_EQ(ajouter_mot("fr", c.mot), c.ajoute) << c.mot;
        EXPECT_EQ(contenu(copie("fr.txt")), c.apres) << c.mot;
    }
}

TEST_F(DictionnaireUtilisateur, AjouterSurUnePremiereUtilisationPartDuFichierLivre) {
    ecrire(livre("es.txt"), "hierro\n");
    // The first call already makes the copy, then finds the word in it and returns false. The
    // second call appends to that copy, and the shipped file keeps its single word.
    EXPECT_FALSE(ajouter_mot("es", "hierro"));
    EXPECT_TRUE(ajouter_mot("es", "boro"));
    EXPECT_EQ(charger_dictionnaire("es"), (std::vector<std::string>{"hierro", "boro"}));
    EXPECT_EQ(contenu(livre("es.txt")), "hierro\n");
}

TEST_F(DictionnaireUtilisateur, RetirerUnMot) {
    struct Cas {
        std::string avant;
        std::string mot;
        bool retire;
        std::string apres;
    };
    // Unlike an addition, a successful removal rewrites the whole file. In the first case three
    // "fer" and a blank line go, while both "zinc" stay; "été" comes last because é (U+00E9) is
    // above z. When nothing matches, the file keeps its bytes and is not even sorted.
    const std::vector<Cas> cas{
        // Every copy goes; the rest comes out sorted by code point, trimmed, without blanks.
        {"fer\n zinc\r\nfer\n\nAr\nété\nfer\nzinc", " fer ", true,
         lignes({"Ar", "zinc", "zinc", "été"})},
        {"fer\n", "fer", true, std::string(FIN_LIGNE)},
        {"fer\nFer\n", "fer", true, lignes({"Fer"})},
        {"fer\n", "Fer", false, "fer\n"},
        {"fer\n", "  ", false, "fer\n"},
        {"", "fer", false, ""},
    };
    for (const auto& c : cas) {
        ecrire(copie("fr.txt"), c.avant);
        EXPECT_EQ(retirer_mot("fr", c.mot), c.retire) << c.avant;
        EXPECT_EQ(contenu(copie("fr.txt")), c.apres) << c.avant;
    }
}

TEST_F(DictionnaireUtilisateur, RetirerLeDernierMotLaisseUneLigneVide) {
    ecrire(copie("fr.txt"), "fer\n");
    EXPECT_TRUE(retirer_mot("fr", "fer"));
    EXPECT_EQ(contenu(copie("fr.txt")), FIN_LIGNE);
    // The line end left in the file reads as a blank line, hence as no word, and a second removal
    // finds nothing to do.
    EXPECT_TRUE(charger_dictionnaire("fr").empty());
    EXPECT_FALSE(retirer_mot("fr", "fer"));
    // Only the dictionary remains: no temporary file is left behind.
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});
}

#if !defined(_WIN32)
using tests::LimiteTailleFichier;

TEST_F(DictionnaireUtilisateur, UneReecritureQuiEchoueLaisseLeFichierIntact) {
    std::string octets;
    // Makes 50 + 540 + 6300 + 8000 = 14890 bytes, well over the 4096 allowed below. Neither the
    // rewritten file nor an append at its end can fit.
    for (int i = 0; i < 2000; ++i) {
        octets += "mot" + std::to_string(i) + "\n";
    }
    ecrire(copie("fr.txt"), octets);
    {
        // The limit lasts as long as this object, so the block must close before the removal is
        // tried again.
        const LimiteTailleFichier limite(4096);
        EXPECT_THROW(retirer_mot("fr", "mot7"), std::runtime_error);
        EXPECT_THROW(ajouter_mot("fr", "zinc"), std::runtime_error);
    }
    EXPECT_EQ(contenu(copie("fr.txt")), octets);
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});

    // Without the limit the same removal goes through.
    EXPECT_TRUE(retirer_mot("fr", "mot7"));
    // Words are compared whole: "mot7" goes while "mot70" and "mot700" stay, which leaves 1999 of
    // the 2000.
    EXPECT_EQ(charger_dictionnaire("fr").size(), 1999U);
}

TEST_F(DictionnaireUtilisateur, UnAjoutCoupeEnRouteEstRetire) {
    ecrire(copie("fr.txt"), "chat\n");
    // After the 5 bytes of "chat\n" at most 4091 of these 8000 fit under the limit. The write can
    // thus start and then fail, and the part already written has to be taken off again.
    const std::string long_mot(8000, 'a');
    {
        const LimiteTailleFichier limite(4096);
        EXPECT_THROW(ajouter_mot("fr", long_mot), std::runtime_error);
    }
    EXPECT_EQ(contenu(copie("fr.txt")), "chat\n");
}
#endif

#if !defined(_WIN32)
// Runs `travail` in a child process and gives its exit status (-1 when a signal ended it).
int dans_un_processus(const std::function<int()>& travail) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Stays 3 when travail throws, which keeps that outcome apart from the 0 and 1 the
        // caller's function returns.
        int code = 3;
        try {
            code = travail();
        } catch (...) {
        }
        // _exit skips the exit handlers and stream flushing inherited from the parent, so the
        // child neither repeats buffered output nor goes on as a second test runner.
        _exit(code);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Past the file-size limit the append's first write is cut short and the next raises
// SIGXFSZ, whose default action ends the process before the partial word is taken back.
// A program that ignores the signal sees the write fail and the file left as it was.
TEST_F(DictionnaireUtilisateur, UnAjoutAuDelaDeLaLimiteDeTailleEstRetireParLeProgramme) {
    struct Cas {
        const char* nom;
        rlim_t octets_en_plus;
    };
    // The file holds 3 bytes. With 4 more allowed, "motv" fits and the rest of the word does not;
    // with 0 more, the very first byte is refused.
    const std::vector<Cas> cas{{"coupé au milieu du mot", 4}, {"aucun octet possible", 0}};
    const std::string avant = "ab\n";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire(copie("fr.txt"), avant);
        const int code = dans_un_processus([&] {
            // A child inherits ignored signals. Restoring the default first makes the outcome
            // depend on ignorer_signal_taille_fichier alone, not on what the test program had set.
            std::signal(SIGXFSZ, SIG_DFL);
            ignorer_signal_taille_fichier();
            // Sets the soft and the hard limit, in the child only. An unprivileged process cannot
            // raise its hard limit again, so doing this in the test process would spoil the tests
            // that follow.
            const rlimit limite{avant.size() + c.octets_en_plus, avant.size() + c.octets_en_plus};
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                ajouter_mot("fr", "motvraiment");
            } catch (const std::runtime_error&) {
                return 0;
            }
            return 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(contenu(copie("fr.txt")), avant);
        // The parent, which has no such limit, appends to the same file: a leftover fragment would
        // show up glued to "chat" or as a third word.
        EXPECT_TRUE(ajouter_mot("fr", "chat"));
        EXPECT_EQ(charger_dictionnaire("fr"), (std::vector<std::string>{"ab", "chat"}));
    }
}

// Leftovers of a killed writer go when the folder is next used; a live writer's file and
// files that are not ours stay.
TEST_F(DictionnaireUtilisateur, LesTemporairesOrphelinsSontRetiresLesVivantsGardes) {
    const pid_t mort = fork();
    if (mort == 0) {
        _exit(0);
    }
    // Waiting is required, not just tidy: an ended child keeps its pid until it is reaped, and
    // would still look like a live process.
    waitpid(mort, nullptr, 0);
    const auto il_y_a_une_heure = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto nom = [](const std::string& fichier, long long pid, int compteur = 0) {
        return "." + fichier + "." + std::to_string(pid) + "." + std::to_string(compteur) +
               ".1f3a9c.tmp";
    };
    // ancien sets the file's date back one hour, before this process started; garde tells whether
    // the file must survive the next use of the folder.
    struct Cas {
        std::string nom;
        bool ancien;
        bool garde;
    };
    // A file goes when its name has the full pattern, its pid is dead and its date is old; each
    // kept case breaks one of these conditions. The counter 7 also gives the recent file a path of
    // its own, since with 0 it would overwrite the first case.
    const std::vector<Cas> cas{
        {nom("fr.txt", mort), true, false},
        {nom("en.txt", mort), true, false},
        // An earlier version's workbook temporary file.
        {".zorvane." + std::to_string(mort) + ".2.9e1.xlsx.tmp", true, false},
        // Written since this process started: maybe a writer this machine cannot see.
        {nom("fr.txt", mort, 7), false, true},
        {nom("fr.txt", getpid()), true, true},
        {nom("fr.txt", getppid()), true, true},
        // Not names of ours.
        {".fr.txt." + std::to_string(mort) + ".tmp", true, true},
        {"notes." + std::to_string(mort) + ".0.1f.tmp", true, true},
    };
    const fs::path dossier = DOSSIER_DICTIONNAIRES();
    std::vector<std::string> attendus{"fr.txt"};
    for (const auto& c : cas) {
        ecrire(dossier / c.nom, "mot\n");
        if (c.ancien) {
            fs::last_write_time(dossier / c.nom, il_y_a_une_heure);
        }
        if (c.garde) {
            attendus.push_back(c.nom);
        }
    }
    ecrire(copie("fr.txt"), "fer\n");
    std::sort(attendus.begin(), attendus.end());
    // Loading one language triggers the cleaning of the whole folder: the leftover of en.txt must
    // go as well.
    EXPECT_EQ(charger_dictionnaire("fr"), std::vector<std::string>{"fer"});
    EXPECT_EQ(noms_dans(dossier), attendus);
}

// Two processes edit one dictionary at once, one removing words while the other adds
// some: every edit takes effect.
TEST_F(DictionnaireUtilisateur, DeuxProcessusGardentToutesLeursModifications) {
    constexpr int N = 60;
    std::string avant;
    for (int i = 0; i < N; ++i) {
        avant += "retrait" + std::to_string(i) + "\n";
    }
    ecrire(copie("fr.txt"), avant);
    // Starts a child that makes N edits and returns its pid to the parent. An edit that returns
    // false counts as a failure just like one that throws, because each word is added or removed
    // exactly once.
    const auto lancer = [](const std::function<bool(int)>& edition) {
        const pid_t pid = fork();
        if (pid == 0) {
            int echecs = 0;
            for (int i = 0; i < N; ++i) {
                try {
                    echecs += edition(i) ? 0 : 1;
                } catch (...) {
                    ++echecs;
                }
            }
            _exit(echecs == 0 ? 0 : 1);
        }
        return pid;
    };
    // Both children are started before either is waited for; otherwise the edits would run one
    // after the other and prove nothing about concurrent access.
    const pid_t ajouts =
        lancer([](int i) { return ajouter_mot("fr", "ajout" + std::to_string(i)); });
    const pid_t retraits =
        lancer([](int i) { return retirer_mot("fr", "retrait" + std::to_string(i)); });
    for (const pid_t pid : {ajouts, retraits}) {
        int statut = 0;
        waitpid(pid, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    }
    auto mots = charger_dictionnaire("fr");
    // The order in the file depends on how the two processes interleaved, so both lists are
    // sorted. An edit overwritten by the other process would show as a missing "ajout" or a
    // surviving "retrait".
    std::sort(mots.begin(), mots.end());
    std::vector<std::string> attendus;
    for (int i = 0; i < N; ++i) {
        attendus.push_back("ajout" + std::to_string(i));
    }
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(mots, attendus);
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});
}
#endif

TEST_F(DictionnaireUtilisateur, UnDossierDeDonneesImpossibleRemonteLErreur) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever rights the user running the tests has.
    ecrire(racine / "fichier", "x");
    paths::initialiser_dossiers(racine / "fichier" / "donnees");
    EXPECT_THROW(charger_dictionnaire("fr"), std::runtime_error);
}

} // namespace
