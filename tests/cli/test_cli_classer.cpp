// zorvane-cli classer: a word's class as a script reads it.

#include "lancer_cli.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zorvane::tests {
namespace {

// The tab-separated fields of one output line, without its line end.
std::vector<std::string> champs(const std::string& ligne) {
    // Splitting "livre\tnom\t\t" shows why the last tab needs its own step: getline yields
    // "livre", "nom" and one empty field, then stops at the end of the text. The check after the
    // loop adds the fourth, empty field. An empty line gives no field at all.
    std::vector<std::string> sortie;
    std::string champ;
    std::istringstream flux(ligne);
    while (std::getline(flux, champ, '\t')) {
        sortie.push_back(champ);
    }
    if (!ligne.empty() && ligne.back() == '\t') {
        sortie.emplace_back();
    }
    return sortie;
}

// A line has four fields: the word as typed, its class, its tenses or forms, and its themes, the
// last two being comma-separated lists that may be empty. In the second row "en" follows the value
// of --langue and is therefore a word, not a language.
TEST(LigneDeCommandeClasser, UneLigneParMot) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {{"classer", "accepte", "ambulance"},
         "accepte\tverbe\tpresent,participe\t\nambulance\tnom\t\tvie_societe,corps_sante\n"},
        {{"classer", "--langue", "fr", "en", "Chat"}, "en\tpronom\t\t\nChat\tnom\t\t\n"},
        {{"classer", "--langue=en", "act"}, "act\tverbe\tpresent,infinitif\t\n"},
        {{"classer", "--langue", "es", "el"}, "el\tarticle\t\t\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie, c.attendu);
        EXPECT_EQ(r.erreur, "");
    }
    // "-" stands for the words of standard input, one a line, in its place.
    const Resultat r = lancer_cli({"classer", "-", "act"}, "accepte\n\n ambulance \n");
    EXPECT_EQ(r.code, 0);
    // Without --langue, "act" is classed as "nom", while the row with --langue=en above gives
    // "verbe": the default language is not English.
    EXPECT_EQ(r.sortie, "accepte\tverbe\tpresent,participe\t\n"
                        "ambulance\tnom\t\tvie_societe,corps_sante\nact\tnom\t\t\n");
}

// The words a classroom tries first get the class a teacher expects.
TEST(LigneDeCommandeClasser, MotsDeLaClasse) {
    struct Cas {
        const char* langue;
        const char* mot;
        const char* categorie;
        const char* temps;
    };
    // The fourth value is empty for words that are not verbs; the themes are left out of the
    // comparison.
    const Cas cas[] = {
        {"fr", "livre", "nom", ""},      {"fr", "manger", "verbe", "infinitif"},
        {"fr", "rouge", "adjectif", ""}, {"en", "book", "nom", ""},
        {"es", "agua", "nom", ""},       {"es", "comer", "verbe", "infinitif"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.langue) + " " + c.mot);
        const Resultat r = lancer_cli({"classer", "--langue", c.langue, c.mot});
        // These ASSERT checks end the whole test at the first bad word, since the code below needs
        // a complete line to cut and index.
        ASSERT_EQ(r.code, 0) << r.erreur;
        ASSERT_FALSE(r.sortie.empty());
        // The line feed is cut first, or it would end up inside the last field.
        const auto f = champs(r.sortie.substr(0, r.sortie.size() - 1));
        // Guards the indexing below; an empty last field still counts, thanks to champs.
        ASSERT_EQ(f.size(), 4U) << r.sortie;
        EXPECT_EQ(f[0], c.mot);
        EXPECT_EQ(f[1], c.categorie);
        EXPECT_EQ(f[2], c.temps);
    }
}

TEST(LigneDeCommandeClasser, MauvaisUsageStatut2EtIndicationDAide) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string message;
    };
    // "de" is a language for coder but not for classer, and --mode belongs to other commands, so
    // both must be refused here.
    const std::vector<Cas> cas = {
        {{"classer"}, "mot manquant"},
        {{"classer", "--langue", "fr"}, "mot manquant"},
        {{"classer", "--langue"}, "valeur manquante après --langue"},
        {{"classer", "--langue", "de", "chat"}, "langue inconnue : de (fr, en ou es)"},
        {{"classer", "\xff"}, "argument qui n'est pas de l'UTF-8 valide"},
        {{"classer", "--mode", "strict", "chat"}, "option inconnue : --mode"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        // Bad usage adds a hint to the help of the command named here, after the message.
        EXPECT_EQ(r.erreur, erreur_usage(c.message, "classer"));
    }
}

} // namespace
} // namespace zorvane::tests
