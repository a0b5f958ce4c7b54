// zorvane-cli coder: each form of an encoded text, from arguments or standard input, and
// its usage errors.

#include "core/codage.h"
#include "lancer_cli.h"

#include <gtest/gtest.h>

namespace zorvane::tests {
namespace {

TEST(LigneDeCommandeCoder, ChaqueFormeSuivieDUneFinDeLigne) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {{"coder", "Cette", "fois,", "sois", "précis."},
         "",
         "Cette F-O-I-S, S-O-I-S P-Re-C-I-S.\n"},
        {{"coder", "--format", "numeros", "Cette fois, sois précis."},
         "",
         "Cette 9-8-53-16, 16-8-53-16 15-75-6-53-16.\n"},
        {{"coder", "--mode", "strict", "précis", "fer"}, "", "précis F-Er\n"},
        {{"coder", "--format=noms", "--langue", "de", "«fer»"}, "", "«Fluor-Erbium»\n"},
        // Standard input: the spacing collapses; the closing line end is not part of the text.
        {{"coder"}, "  fer \n\n sel\n", "F-Er sel\n"},
        {{"coder", "--format", "bloc"},
         "fer\nsel\n",
         "fer\nsel\nfer : 9-68  (Fluor-Erbium)\n9-68 sel\nFluor-Erbium sel\nF-Er sel\n"},
        {{"coder", "--format", "html", "—"},
         "",
         "<p style=\"font-family:Arial,sans-serif;font-size:30px;font-weight:bold;"
         "line-height:3.0;\">— </p>\n"},
        {{"coder"}, "", "\n"},
        // "-" is standard input, in its place among the arguments, not the text "-".
        {{"coder", "-"}, " fer\n", "F-Er\n"},
        {{"coder", "sel", "-", "fer."}, "et\n", "sel et F-Er.\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments, c.entree);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie, c.attendu);
        EXPECT_EQ(r.erreur, "");
    }
    const Resultat html = lancer_cli({"coder", "--format", "html", "--langue", "en", "fer"});
    EXPECT_NE(html.sortie.find("<br>Fluorine</td>"), std::string::npos);
    EXPECT_EQ(html.sortie.substr(html.sortie.size() - 6), " </p>\n");
    // The pasting form is its own format; the one above stays the table fragment.
    const Resultat collage = lancer_cli({"coder", "--format", "html-collage", "«fer»"});
    EXPECT_EQ(collage.sortie, codage::texte_en_html_collage("«fer»") + "\n");
}

TEST(LigneDeCommandeCoder, MauvaisUsageStatut2EtIndicationDAide) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {{"coder", "\xc3"}, "", "argument qui n'est pas de l'UTF-8 valide"},
        {{"coder"}, "fer \xff\n", "entrée standard qui n'est pas de l'UTF-8 valide"},
        // After an argument, and a bad byte at either end of white space.
        {{"coder", "sel", "-"}, "fer \xff\n", "entrée standard qui n'est pas de l'UTF-8 valide"},
        {{"coder"}, " \xe2\x80", "entrée standard qui n'est pas de l'UTF-8 valide"},
        {{"coder", "-", "zinc"},
         "\x80\xe2\x80\x83"
         "fer",
         "entrée standard qui n'est pas de l'UTF-8 valide"},
        {{"coder", "--format", "xml", "fer"},
         "",
         "format inconnu : xml (symboles|numeros|noms|html|html-collage|bloc)"},
        {{"coder", "--langue", "nl", "fer"}, "", "langue inconnue : nl (fr|en|es|de|it|pt)"},
        {{"coder", "--mode", "souple", "fer"}, "", "mode inconnu : souple (strict ou normalise)"},
        {{"coder", "--format"}, "", "valeur manquante après --format"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments, c.entree);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur, erreur_usage(c.message, "coder"));
    }
}

} // namespace
} // namespace zorvane::tests
