#include "core/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zorvane::dictionary;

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
        {"\xEF\xBB\xBF" "fer\n", {"\uFEFF" "fer"}},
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
        lire_mots("fer\r\nsel\rbo\xFFre\nzinc", [&](double f) { appels.push_back(f); }, "fr.txt");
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

} // namespace
