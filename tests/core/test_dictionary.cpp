#include "core/dictionary.h"
#include "core/zorvane_paths.h"
#include "outils_tests.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace zorvane::dictionary;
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
    EXPECT_EQ(appels, (std::vector<double>{9.0 / 16, 10.0 / 16, 1.0, 1.0}));

    // A CR LF counts as one byte; a last line without line end counts its own bytes.
    appels.clear();
    lire_mots("ab\r\ncd", [&](double f) { appels.push_back(f); });
    EXPECT_EQ(appels, (std::vector<double>{3.0 / 6, 5.0 / 6, 1.0}));

    appels.clear();
    lire_mots("", [&](double f) { appels.push_back(f); });
    EXPECT_EQ(appels, std::vector<double>{1.0});
}

TEST(LireMots, RefuseLUtf8InvalideEnNommantLaLigne) {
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
    EXPECT_TRUE(appels.empty());
}

TEST(LireFichier, NommeLeFichierIntrouvable) {
    try {
        lire_fichier_mots("/nulle/part/fr.txt");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nulle/part/fr.txt"), std::string::npos);
    }
    EXPECT_THROW(lire_fichier("/"), std::runtime_error);
}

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

std::vector<std::string> noms_dans(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) {
        noms.push_back(e.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

// A program folder and a data folder of the test's own.
class DictionnaireUtilisateur : public tests::AvecDossiers {
protected:
    fs::path livre(std::string_view nom) const {
        return racine / "programme" / "dictionaries" / nom;
    }
    fs::path copie(std::string_view nom) const { return racine / "donnees" / "dictionaries" / nom; }
};

TEST_F(DictionnaireUtilisateur, LesLanguesEtLeursDossiers) {
    EXPECT_EQ(langues_disponibles(), (std::vector<std::string>{"fr", "en", "es"}));
    EXPECT_EQ(DOSSIER_DICTIONNAIRES_ORIGINE(), racine / "programme" / "dictionaries");
    EXPECT_EQ(DOSSIER_DICTIONNAIRES(), racine / "donnees" / "dictionaries");
    EXPECT_EQ(chemin_dictionnaire("es"), copie("es.txt"));
}

TEST_F(DictionnaireUtilisateur, UneLangueInconnueEstRefuseeSansRienCreer) {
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
    EXPECT_FALSE(fs::exists(racine / "donnees"));
}

TEST_F(DictionnaireUtilisateur, LaPremiereUtilisationCopieLeFichierLivreOctetPourOctet) {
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

TEST_F(DictionnaireUtilisateur, SansFichierLivreLaCopieEstVide) {
    std::vector<double> appels;
    EXPECT_TRUE(charger_dictionnaire("en", [&](double f) { appels.push_back(f); }).empty());
    EXPECT_EQ(appels, std::vector<double>{1.0});
    EXPECT_TRUE(fs::is_regular_file(copie("en.txt")));
    EXPECT_EQ(fs::file_size(copie("en.txt")), 0U);

    // An empty copy is a copy: a shipped file that appears later is not taken.
    ecrire(livre("en.txt"), "iron\n");
    EXPECT_TRUE(charger_dictionnaire("en").empty());
}

TEST_F(DictionnaireUtilisateur, TroisLignesDonnentDeuxMotsEtQuatreAppels) {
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
    EXPECT_TRUE(charger_dictionnaire("fr").empty());
    EXPECT_FALSE(retirer_mot("fr", "fer"));
    // Only the dictionary remains: no temporary file is left behind.
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});
}

#if !defined(_WIN32)
using tests::LimiteTailleFichier;

TEST_F(DictionnaireUtilisateur, UneReecritureQuiEchoueLaisseLeFichierIntact) {
    std::string octets;
    for (int i = 0; i < 2000; ++i) {
        octets += "mot" + std::to_string(i) + "\n";
    }
    ecrire(copie("fr.txt"), octets);
    {
        const LimiteTailleFichier limite(4096);
        EXPECT_THROW(retirer_mot("fr", "mot7"), std::runtime_error);
        EXPECT_THROW(ajouter_mot("fr", "zinc"), std::runtime_error);
    }
    EXPECT_EQ(contenu(copie("fr.txt")), octets);
    EXPECT_EQ(noms_dans(DOSSIER_DICTIONNAIRES()), std::vector<std::string>{"fr.txt"});

    // Without the limit the same removal goes through.
    EXPECT_TRUE(retirer_mot("fr", "mot7"));
    EXPECT_EQ(charger_dictionnaire("fr").size(), 1999U);
}

TEST_F(DictionnaireUtilisateur, UnAjoutCoupeEnRouteEstRetire) {
    ecrire(copie("fr.txt"), "chat\n");
    const std::string long_mot(8000, 'a');
    {
        const LimiteTailleFichier limite(4096);
        EXPECT_THROW(ajouter_mot("fr", long_mot), std::runtime_error);
    }
    EXPECT_EQ(contenu(copie("fr.txt")), "chat\n");
}
#endif

TEST_F(DictionnaireUtilisateur, UnDossierDeDonneesImpossibleRemonteLErreur) {
    ecrire(racine / "fichier", "x");
    paths::initialiser_dossiers(racine / "fichier" / "donnees");
    EXPECT_THROW(charger_dictionnaire("fr"), std::runtime_error);
}

} // namespace
