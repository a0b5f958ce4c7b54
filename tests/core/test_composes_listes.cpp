// Compound lists: the user copy made on first use, loading with malformed lines skipped,
// adding, removing, base compounds and pictures.

#include "core/composes.h"
#include "core/dictionary.h"
#include "outils_tests.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zorvane::composes;
namespace fs = std::filesystem;
namespace tests = zorvane::tests;
using tests::contenu;
using tests::ecrire;
using zorvane::fichiers::FIN_LIGNE;

// name, formula, explanation of a loaded compound.
struct Vu {
    std::string nom, formule, explication;
    // The equality and the stream operator let GoogleTest compare whole vectors of these and print
    // them readably on failure.
    bool operator==(const Vu&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Vu& v) {
    return os << v.nom << "|" << v.formule << "|" << v.explication;
}
// The atoms are left out to keep the expected lists short; the loading test checks them once by
// itself.
std::vector<Vu> vus(const std::vector<Compose>& composes) {
    std::vector<Vu> resultat;
    for (const Compose& c : composes) {
        resultat.push_back({c.nom, c.formule, c.explication});
    }
    return resultat;
}

// Lines joined, each ended by the platform's line end, as the system writes them.
std::string lignes(std::initializer_list<std::string_view> liste) {
    // An empty first item yields a bare line end. The adding test uses this to close a last line
    // that had none: "eau|H2O" followed by lignes({"", "sel|NaCl"}).
    std::string s;
    for (const auto l : liste) {
        s += l;
        s += FIN_LIGNE;
    }
    return s;
}

// The shipped lists and the user's copies live under two folders of the test root. These helpers
// only build paths, so a test can check that a file does not exist yet.
class ListesComposes : public tests::AvecDossiers {
protected:
    fs::path livre(std::string_view nom) const { return racine / "programme" / "composes" / nom; }
    fs::path copie(std::string_view nom) const { return racine / "donnees" / "composes" / nom; }
    fs::path diagrammes() const { return racine / "programme" / "composes" / "diagrammes"; }
};

TEST_F(ListesComposes, PremiereUtilisation) {
    // The mixed line ends and the unfinished last line would reveal a copy made in text mode or
    // line by line.
    const std::string octets = "eau|H2O|Liquide\r\nsel|NaCl";
    ecrire(livre("composes_fr.txt"), octets);
    // Asking for the path is what makes the copy, so the shipped file has to be written before
    // this call.
    EXPECT_EQ(chemin_composes("fr"), copie("composes_fr.txt"));
    EXPECT_EQ(contenu(copie("composes_fr.txt")), octets); // byte for byte

    // Nothing shipped for "es": an empty copy and no compound.
    EXPECT_TRUE(charger_composes("es").empty());
    EXPECT_TRUE(fs::exists(copie("composes_es.txt")));
    EXPECT_EQ(fs::file_size(copie("composes_es.txt")), 0U);

    // A copy once made is never replaced by the shipped file.
    ecrire(copie("composes_en.txt"), "water|H2O\n");
    ecrire(livre("composes_en.txt"), "salt|NaCl\n");
    // The copy existed before the first request for "en", so its own line is loaded and the
    // shipped one is not.
    EXPECT_EQ(vus(charger_composes("en")), (std::vector<Vu>{{"water", "H2O", ""}}));

    try {
        chemin_composes("de");
        FAIL() << "langue inconnue acceptée";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Langue inconnue : de");
    }
    // The unknown language must be refused before a file is created for it.
    EXPECT_FALSE(fs::exists(copie("composes_de.txt")));
}

TEST_F(ListesComposes, ChargementSauteLesLignesMalFormees) {
    struct Cas {
        const char* nom;
        std::string contenu;
        std::vector<Vu> attendu;
    };
    // Windows, old Mac and Unix line ends may be mixed in one file, and the last line needs none,
    // so that row gives four compounds. Bytes that are not UTF-8 cost only their own line. Names
    // repeated by hand are both kept when loading, although adding refuses them.
    const std::vector<Cas> cas{
        {"champs rognés", " sel | NaCl \n", {{"sel", "NaCl", ""}}},
        {"quatre lignes sautées", "sel\n|NaCl\nsel|\nsel|nacl\neau|H2O\n", {{"eau", "H2O", ""}}},
        {"barre dans l'explication", "x|H2O|a|b\n", {{"x", "H2O", "a|b"}}},
        {"fins de ligne mêlées",
         "a|H2\r\nb|O2\rc|N2\nd|Ar",
         {{"a", "H2", ""}, {"b", "O2", ""}, {"c", "N2", ""}, {"d", "Ar", ""}}},
        {"lignes vides et espaces", "\n   \n\t\neau|H2O|  \n", {{"eau", "H2O", ""}}},
        {"noms répétés gardés",
         "sel|NaCl|un\nSel|NaCl|deux\n",
         {{"sel", "NaCl", "un"}, {"Sel", "NaCl", "deux"}}},
        {"ligne non UTF-8 sautée, les autres lues",
         "eau|H2O\nsu\xff cre|C12H22O11\nsel|NaCl\n",
         {{"eau", "H2O", ""}, {"sel", "NaCl", ""}}},
        {"fichier vide", "", {}},
    };
    for (const Cas& c : cas) {
        // Each case overwrites the same copy, which works because the list is read from disk again
        // on each call.
        ecrire(copie("composes_fr.txt"), c.contenu);
        EXPECT_EQ(vus(charger_composes("fr")), c.attendu) << c.nom;
    }
    ecrire(copie("composes_fr.txt"), "chaux|Ca(OH)2\n");
    // The atoms follow the formula's order here, but this equality would accept another order.
    EXPECT_EQ(charger_composes("fr").at(0).atomes, (Atomes{{"Ca", 1}, {"O", 2}, {"H", 2}}));
}

TEST_F(ListesComposes, Ajout) {
    struct Cas {
        const char* nom_cas;
        std::string avant;
        std::string nom, formule, explication;
        // The three outcomes are true for added, false for a name already present and nullopt for
        // a refusal by exception.
        std::optional<bool> ajoute; ///< nullopt: an error is expected
        std::string erreur;         ///< its message
        std::string apres;          ///< the file afterwards ("=" for unchanged)
    };
    const std::string eau = "eau|H2O\n";
    // A new compound goes after the existing bytes, which stay as they are. A last line without an
    // end is closed first, or the result would run together as "eau|H2Osel|NaCl"; a lone CR
    // already counts as an end. A blank explanation is left out along with its bar. Names are
    // compared in Unicode lower case, so "éau" meets "ÉAU". A line whose formula cannot be read
    // does not reserve its name.
    const std::vector<Cas> cas{
        {"champs rognés", eau, " sel ", " NaCl ", "  ", true, "", eau + lignes({"sel|NaCl"})},
        {"avec explication", eau, "sel", "NaCl", " Sel de table ", true, "",
         eau + lignes({"sel|NaCl|Sel de table"})},
        {"dernière ligne sans fin", "eau|H2O", "sel", "NaCl", "", true, "",
         "eau|H2O" + lignes({"", "sel|NaCl"})},
        {"dernière ligne finie par CR", "eau|H2O\r", "sel", "NaCl", "", true, "",
         "eau|H2O\r" + lignes({"sel|NaCl"})},
        {"fichier vide", "", "sel", "NaCl", "", true, "", lignes({"sel|NaCl"})},
        {"doublon à la casse près", "sel|NaCl\n", "Sel", "NaCl", "", false, "", "="},
        {"doublon en minuscules Unicode complètes", "ÉAU|H2O\n", "éau", "H2O", "", false, "", "="},
        {"une ligne sautée ne bloque pas", "sel|nacl\n", "sel", "NaCl", "", true, "",
         "sel|nacl\n" + lignes({"sel|NaCl"})},
        {"nom vide", eau, "  ", "NaCl", "", std::nullopt,
         "Le nom du composé ne peut pas être vide.", "="},
        {"nom avec barre", eau, "a|b", "NaCl", "", std::nullopt,
         "Le nom du composé ne peut contenir ni « | » ni saut de ligne.", "="},
        {"nom sur deux lignes", eau, "a\nb", "NaCl", "", std::nullopt,
         "Le nom du composé ne peut contenir ni « | » ni saut de ligne.", "="},
        {"formule invalide", eau, "sel", "NaCL", "", std::nullopt,
         "Fragment non reconnu dans la formule 'NaCL' (à partir de la position 3 : 'L')", "="},
        {"formule vide", eau, "sel", " ", "", std::nullopt, "Formule vide.", "="},
        {"explication sur deux lignes", eau, "sel", "NaCl", "a\r\nb", std::nullopt,
         "L'explication ne peut pas contenir de saut de ligne.", "="},
    };
    for (const Cas& c : cas) {
        ecrire(copie("composes_fr.txt"), c.avant);
        if (c.ajoute) {
            EXPECT_EQ(ajouter_compose("fr", c.nom, c.formule, c.explication), *c.ajoute)
                << c.nom_cas;
        } else {
            // The calls that must fail are caught by hand so that the exact message can be
            // compared and the file still checked afterwards.
            try {
                ajouter_compose("fr", c.nom, c.formule, c.explication);
                ADD_FAILURE() << c.nom_cas << " : accepté";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(e.what(), c.erreur) << c.nom_cas;
            }
        }
        // The file is checked in refused cases too: an error or a duplicate must not leave a
        // partial line.
        EXPECT_EQ(contenu(copie("composes_fr.txt")), c.apres == "=" ? c.avant : c.apres)
            << c.nom_cas;
    }
    // An invalid formula raises the formula reader's own error.
    EXPECT_THROW(ajouter_compose("fr", "x", "Ca(OH"), FormuleInvalide);
}

TEST_F(ListesComposes, Retrait) {
    struct Cas {
        const char* nom_cas;
        std::string avant;
        std::string nom;
        bool retire;
        std::string apres; ///< "=" for byte for byte unchanged
    };
    // A removal rewrites the file: every line gets the platform's end, and kept compounds take the
    // form used when adding. Lines that do not read as compounds stay in place with their own
    // text, even bytes that are not UTF-8. "sel|nacl" therefore survives the removal of "sel".
    // When nothing matches, the file is not normalised and its line ends stay as they were.
    const std::vector<Cas> cas{
        {"toutes les casses", "sel|NaCl\neau|H2O|Vie\nSEL|NaCl|x\nSel|NaCl\n", " SEL ", true,
         lignes({"eau|H2O|Vie"})},
        {"nom absent, fichier intact", "sel | NaCl\r\n\r\neau|H2O", "sucre", false, "="},
        {"lignes écrites à la main gardées en place",
         "# mes notes\neau|H2O\n\nsel|nacl\nsel|NaCl\n  titre sans barre  \nsu\xff|H2\n", "sel",
         true,
         lignes({"# mes notes", "eau|H2O", "", "sel|nacl", "  titre sans barre  ", "su\xff|H2"})},
        {"composé gardé réécrit au format d'ajout", " eau | H2O | Vie \nsel|NaCl\n", "sel", true,
         lignes({"eau|H2O|Vie"})},
        {"dernier composé retiré", "sel|NaCl", "sel", true, ""},
        {"une ligne sautée ne compte pas", "sel|nacl\n", "sel", false, "="},
    };
    for (const Cas& c : cas) {
        ecrire(copie("composes_fr.txt"), c.avant);
        EXPECT_EQ(retirer_compose("fr", c.nom), c.retire) << c.nom_cas;
        EXPECT_EQ(contenu(copie("composes_fr.txt")), c.apres == "=" ? c.avant : c.apres)
            << c.nom_cas;
    }
    // No temporary file is left behind.
    std::vector<std::string> noms;
    // Only the "fr" list is used in this test, so a single name is expected in the folder.
    for (const auto& e : fs::directory_iterator(racine / "donnees" / "composes")) {
        noms.push_back(e.path().filename().string());
    }
    EXPECT_EQ(noms, std::vector<std::string>{"composes_fr.txt"});
}

TEST_F(ListesComposes, ComposesDeBase) {
    // The rows of this list each test one way of naming a base compound: spaces and capitals to be
    // ignored, a formula that cannot be read, no bar at all, and an empty name that must not make
    // "" a base compound.
    ecrire(livre("composes_fr.txt"), "eau|H2O\n Sel Gemme |NaCl\nchaux|Ca(OH\nsans barre\n|H2\n");
    // "sucre" is only in the user's copy, so it must not count as a base compound.
    ecrire(copie("composes_fr.txt"), "sucre|C12H22O11\neau|H2O\n");
    struct Cas {
        const char* nom;
        bool de_base;
    };
    const std::vector<Cas> cas{
        {"eau", true},    {" EAU ", true},       {"sel gemme", true},
        {"chaux", true}, // a shipped line with an invalid formula still names a base compound
        {"sucre", false}, {"sans barre", false}, {"", false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(est_compose_de_base("fr", c.nom), c.de_base) << c.nom;
    }
    // An unknown language simply answers false here, whereas chemin_composes throws for it.
    EXPECT_FALSE(est_compose_de_base("de", "eau"));

    // Base status follows the shipped file only: removing the copy's line changes nothing,
    // and the shipped names are read once.
    EXPECT_TRUE(retirer_compose("fr", "eau"));
    // The shipped file changes only after the first questions were answered. The old names must
    // still hold and the new one must not appear.
    ecrire(livre("composes_fr.txt"), "autre|O2\n");
    EXPECT_TRUE(est_compose_de_base("fr", "eau"));
    EXPECT_FALSE(est_compose_de_base("fr", "autre"));
}

TEST_F(ListesComposes, DiagrammeDuNomExact) {
    for (const char* nom : {"CO.png", "Ca(OH)2.png", "HF.png"}) {
        ecrire(diagrammes() / nom, "png");
    }
    fs::create_directories(diagrammes() / "N2.png"); // a folder is no picture
    struct Cas {
        const char* formule;
        bool trouve;
    };
    // "Co" must not find "CO.png", nor "Hf" find "HF.png". On a file system that ignores case,
    // asking only whether the file exists would confuse cobalt with carbon monoxide.
    const std::vector<Cas> cas{
        {"Ca(OH)2", true}, {"CO", true},  {"Co", false}, {"Hf", false},
        {"H2O", false},    {"N2", false}, {"", false},
    };
    for (const Cas& c : cas) {
        const std::optional<fs::path> chemin = chemin_diagramme(c.formule);
        EXPECT_EQ(chemin.has_value(), c.trouve) << c.formule;
        if (chemin) {
            EXPECT_EQ(*chemin, diagrammes() / (std::string(c.formule) + ".png"));
        }
    }
    fs::remove_all(diagrammes());
    // A missing picture folder means no picture, not an exception.
    EXPECT_FALSE(chemin_diagramme("CO"));
}

#if !defined(_WIN32)
TEST_F(ListesComposes, UneEcritureQuiEchoueLaisseLeFichierIntact) {
    std::string octets;
    // The lines take 42 to 44 bytes, about 13,000 in all, well over the limit of 4096 set below.
    for (int i = 0; i < 300; ++i) {
        octets += "compose" + std::to_string(i) + "|H2O|une explication assez longue\n";
    }
    ecrire(copie("composes_fr.txt"), octets);
    {
        // The file is already past the limit: neither the append nor the rewrite can go.
        const tests::LimiteTailleFichier limite(4096);
        // Both ways of changing the list must report the failure by an exception; returning false
        // would mean a duplicate or an absent name.
        EXPECT_THROW(ajouter_compose("fr", "sel", "NaCl"), std::runtime_error);
        EXPECT_THROW(retirer_compose("fr", "compose7"), std::runtime_error);
    }
    EXPECT_EQ(contenu(copie("composes_fr.txt")), octets);
    // The limit ended with the block above, so the same removal now works, which shows that the
    // limit caused the failure.
    EXPECT_TRUE(retirer_compose("fr", "compose7"));
    // Only the exact name goes: "compose70" and the others that begin with "compose7" stay, which
    // leaves 299 of 300.
    EXPECT_EQ(charger_composes("fr").size(), 299U);
}
#endif

} // namespace
