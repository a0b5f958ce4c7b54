// zorvane-cli fiche and affiche: PDF files written in silence, their paper and content read
// back with poppler, and the usage errors (exit status 2, one line, no file).

#include "lancer_cli.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace zorvane::tests {
namespace {

/// The standard output of a shell command (a poppler tool).
[[maybe_unused]] std::string sortie_de(const std::string& commande) {
    // A command that cannot start gives an empty string, and the status returned by pclose is
    // dropped. A missing poppler tool therefore shows up as a failed comparison in the test, not
    // as an error here.
    std::string texte;
    if (std::FILE* f = popen(commande.c_str(), "r")) {
        char tampon[4096];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            texte.append(tampon, n);
        pclose(f);
    }
    return texte;
}

// Cuts the size out of pdfinfo's report: "Page size:      595 x 842 pts (A4)" gives "595 x 842".
// The 10 added to the position is the length of the label.
[[maybe_unused]] std::string taille_page(const fs::path& pdf) {
    const std::string info = sortie_de("pdfinfo '" + pdf.string() + "'");
    const auto debut = info.find("Page size:");
    // "?" matches no expected size, so an absent or unreadable PDF fails the comparison instead of
    // making substr throw.
    if (debut == std::string::npos)
        return "?";
    const auto fin = info.find(" pts", debut);
    std::string taille = info.substr(debut + 10, fin - debut - 10);
    taille.erase(0, taille.find_first_not_of(' '));
    return taille;
}

class LigneDeCommandePdf : public ::testing::Test {
protected:
    // Each test gets a folder of its own, removed afterwards even when an expectation failed.
    void SetUp() override { dossier = creer_dossier_temporaire("zorvane-cli-pdf"); }
    void TearDown() override { fs::remove_all(dossier); }
    fs::path dossier;
};

#if defined(ZORVANE_FICHES)

// Each case runs the program, wants silence on both streams, then checks the file with outside
// tools: its signature, its page size, one word that must be there and one that must not.
TEST_F(LigneDeCommandePdf, EcritLeFichierSansRienAfficher) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        std::string taille;  ///< pdfinfo's page size
        std::string present; ///< a word of the document
        // Left empty when the case has no word to exclude.
        std::string absent;
    };
    const std::string f = (dossier / "sortie.pdf").string();
    // The puzzle text arrives in four ways: several arguments, one argument, "-" for standard
    // input, or no text at all, which reads standard input too. The sheets are portrait and the
    // posters landscape, hence 595 x 842 against 842 x 595 for the same a4.
    const std::vector<Cas> cas = {
        {{"fiche", "--papier", "a4", "--sortie", f, "Cette", "fois,", "sois", "précis."},
         "",
         "595 x 842",
         "Rhénium",
         ""},
        {{"fiche", "--papier=letter", "--langue", "en", "--sortie", f, "Cette fois, sois précis."},
         "",
         "612 x 792",
         "Rhenium",
         "Rhénium"},
        // The puzzle from standard input: numbers, not names.
        {{"fiche", "--enigme", "--papier", "a4", "--sortie", f, "-"},
         "Cette fois,\nsois précis.\n",
         "595 x 842",
         "75",
         "Rhénium"},
        {{"fiche", "--mode", "strict", "--papier", "a4", "--sortie", f},
         "précis fer",
         "595 x 842",
         "précis",
         "Rhénium"},
        {{"affiche", "--sortie", f}, "", "842 x 595", "Og", ""},
        {{"affiche", "--format", "a3", "--langue", "es", "--sortie", f},
         "",
         "1191 x 842",
         "Hierro",
         "Fer"},
        {{"affiche", "--affichage", "sans_noms", "--sortie", f}, "", "842 x 595", "Fe", "Fer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // All cases write to the same path. Without this removal, a run that wrote nothing would
        // be judged on the PDF of the case before it.
        fs::remove(f);
        const Resultat r = lancer_cli(c.arguments, c.entree);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur, "");
        EXPECT_EQ(lire_tout(f).substr(0, 5), "%PDF-");
        // Only the start is compared, so whatever pdfinfo puts after the expected text does not
        // matter.
        EXPECT_EQ(taille_page(f).substr(0, c.taille.size()), c.taille);
        // Line breaks become spaces and runs of spaces shrink to one, so the search below does not
        // depend on the page layout.
        std::string texte = sortie_de("pdftotext '" + f + "' - | tr -s ' \\n' ' '");
        // Gives the first word a space before it, like the others.
        texte.insert(texte.begin(), ' ');
        // The spaces on both sides make this a whole-word search: "Fe" is not found inside "Fer",
        // which the poster without names relies on.
        EXPECT_NE(texte.find(' ' + c.present + ' '), std::string::npos) << texte;
        // An empty word would turn the search into one for two spaces, which says nothing about
        // the content.
        if (!c.absent.empty()) {
            EXPECT_EQ(texte.find(' ' + c.absent + ' '), std::string::npos) << texte;
        }
    }
}

#endif

// Every case must end with status 2, nothing on standard output, the exact message on the error
// stream and no file at the usual path.
TEST_F(LigneDeCommandePdf, ErreursDUsageEtDEcriture) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        std::string message;
    };
    const std::string f = (dossier / "sortie.pdf").string();
#if defined(ZORVANE_FICHES)
    // Blank text is refused like missing text, whether it comes as an argument or from standard
    // input. Invalid UTF-8 has a message for each source: 0xFF never occurs in UTF-8, and 0xC3
    // announces a second byte that does not come.
    const std::vector<Cas> cas = {
        {{"fiche", "--sortie", f}, "", "zorvane-cli : texte vide\n"},
        {{"fiche", "--sortie", f, "-"}, " \n\t\n", "zorvane-cli : texte vide\n"},
        {{"fiche", "--sortie", f, "  "}, "", "zorvane-cli : texte vide\n"},
        {{"fiche", "--sortie", f, "f\xff"},
         "",
         "zorvane-cli : argument qui n'est pas de l'UTF-8 valide\n"},
        {{"fiche", "--sortie", f},
         "fer \xc3",
         "zorvane-cli : entrée standard qui n'est pas de "
         "l'UTF-8 valide\n"},
        {{"fiche", "fer"}, "", "zorvane-cli : option --sortie manquante\n"},
        {{"fiche", "--papier", "a3", "--sortie", f, "fer"},
         "",
         "zorvane-cli : papier inconnu : a3 (a4|letter)\n"},
        {{"fiche", "--langue", "nl", "--sortie", f, "fer"},
         "",
         "zorvane-cli : langue inconnue : nl (fr|en|es|de|it|pt)\n"},
        {{"affiche", "--format", "a5", "--sortie", f},
         "",
         "zorvane-cli : format inconnu : a5 (a4|a3)\n"},
        {{"affiche"}, "", "zorvane-cli : option --sortie manquante\n"},
        {{"fiche", "--sortie", (dossier / "absent" / "x.pdf").string(), "fer"},
         "",
         "zorvane-cli : Impossible d'écrire le fichier « " +
             (dossier / "absent" / "x.pdf").string() + " » : fichier ou dossier introuvable.\n"},
        {{"affiche", "--sortie", (dossier / "absent" / "x.pdf").string()},
         "",
         "zorvane-cli : Impossible d'écrire le fichier « " +
             (dossier / "absent" / "x.pdf").string() + " » : fichier ou dossier introuvable.\n"},
    };
#else
    // Both commands below are well formed, so the missing interface is the only reason left for
    // them to fail.
    const std::string sans = "zorvane-cli : les documents PDF ont besoin de l'interface : cette "
                             "version est construite sans elle\n";
    const std::vector<Cas> cas = {
        {{"fiche", "--sortie", f, "fer"}, "", sans},
        {{"affiche", "--sortie", f}, "", sans},
    };
#endif
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments, c.entree);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        // Bad usage adds its hint to --help; a failed write or a build without the
        // interface is one line.
        const bool usage = c.message.find("Impossible") == std::string::npos &&
                           c.message.find("besoin de l'interface") == std::string::npos;
        // The hint names the subcommand, taken from the first argument, so each case must begin
        // with "fiche" or "affiche".
        const std::string attendu = usage
                                        ? c.message + "Saisissez « zorvane-cli " + c.arguments[0] +
                                              " --help » pour plus d'informations.\n"
                                        : c.message;
        EXPECT_EQ(r.erreur, attendu);
        // Nothing removes the file between cases, so one written by mistake also fails the cases
        // after it.
        EXPECT_FALSE(fs::exists(f));
    }
}

} // namespace
} // namespace zorvane::tests
