// zorvane-cli as a script sees it: its output, its exit status and its one-line errors.

#include "core/solver.h"
#include "lancer_cli.h"

#include <csignal>
#include <gtest/gtest.h>

namespace zorvane::tests {
namespace {

// A word list whose analysis is far larger than the tool's output buffer (about 600 kB).
std::string grande_liste() {
    // Each input line is 8 bytes, but its analysis "carbone\t2\tCa-Rb-O-Ne C-Ar-B-O-Ne\n" is 33,
    // so the 20000 words give 660000 bytes of output. GrandeSortieComplete repeats the count
    // 20000, and SortiePerdueStatut2 needs the output to pass its limit of 65536 bytes; change
    // them together.
    std::string mots;
    for (int i = 0; i < 20000; ++i) {
        mots += "carbone\n";
    }
    return mots;
}

const std::string USAGE = "usage : zorvane-cli decomposer [--mode strict|normalise] MOT...\n"
                          "        zorvane-cli analyser [--mode strict|normalise] [FICHIER]\n"
                          "        zorvane-cli classer [--langue fr|en|es] MOT...\n"
                          "        zorvane-cli coder [--mode strict|normalise] "
                          "[--langue fr|en|es|de|it|pt]\n"
                          "                          [--format symboles|numeros|noms|html|html-collage|bloc] "
                          "[TEXTE...]\n"
                          "        zorvane-cli exporter [--mode strict|normalise] [--langue "
                          "fr|en|es] FICHIER.xlsx\n"
                          "        zorvane-cli statistiques [--mode strict|normalise] "
                          "FICHIER.xlsx\n";

// Each row runs the tool once and compares the whole of standard output. A result line is the
// word, a tab, the number of decompositions, a tab, then the decompositions separated by spaces;
// with none, the line still ends in its second tab, as in "sel\t0\t".
TEST(LigneDeCommande, ResultatsSurLaSortieStandard) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        std::string attendu;
    };
    // Covers what reading a list must tolerate: a word with no decomposition, an empty line,
    // spaces around a word and a CR before the line feed.
    const std::string mots = "fer\nsel\n\n  carbone \r\n";
    // Three words go in and two lines come out: analyser leaves out "sel", which has no
    // decomposition, while decomposer prints it with a count of 0.
    const std::string analyse = "fer\t1\tF-Er\ncarbone\t2\tCa-Rb-O-Ne C-Ar-B-O-Ne\n";
    const std::vector<Cas> cas = {
        {{"decomposer", "carbone", "sel"}, "", "carbone\t2\tCa-Rb-O-Ne C-Ar-B-O-Ne\nsel\t0\t\n"},
        {{"decomposer", "fér"}, "", "fér\t1\tF-Er\n"},
        {{"decomposer", "fér", "--mode=strict"}, "", "fér\t0\t\n"},
        {{"decomposer", "--mode", "strict", "--", "-fer"}, "", "-fer\t0\t\n"},
        // The last of a repeated option counts.
        {{"decomposer", "--mode", "normalise", "--mode", "strict", "fér"}, "", "fér\t0\t\n"},
        {{"decomposer", "--mode=strict", "--mode=normalise", "fér"}, "", "fér\t1\tF-Er\n"},
        {{"analyser", "-"}, mots, analyse},
        {{"analyser"}, mots, analyse},
        {{"analyser", "--mode", "normalise", "-"}, "fér\n", "fér\t1\tF-Er\n"},
        {{"--help"}, "", USAGE},
        {{"analyser", "-h"}, "", USAGE},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments, c.entree);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie, c.attendu);
        // Standard error must stay empty on success, so that a script can take any text there as a
        // failure.
        EXPECT_EQ(r.erreur, "");
    }
}

// A long word's line is written as its decompositions are made: the same 500, in the same
// order, as the solver gives.
TEST(LigneDeCommande, UnLongMotDonneSesCinqCentsDecompositions) {
    // Each "co" reads either as Co or as C-O, so 2000 of them have 2 to the power 2000
    // decompositions, and the solver is sure to stop at its limit.
    std::string mot;
    for (int i = 0; i < 2000; ++i) {
        mot += "co";
    }
    const auto ds = solver::decomposer(mot);
    // The expected line below spells the count as the literal 500, so a new value of
    // LIMITE_SOLUTIONS must be carried over there too.
    ASSERT_EQ(ds.size(), solver::LIMITE_SOLUTIONS);
    std::string attendu = mot + "\t500\t";
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (i > 0) {
            attendu += ' ';
        }
        attendu += solver::joindre(ds[i]);
    }
    attendu += "\n";
    // The same line is expected whether the word comes as an argument or from standard input. Both
    // runs receive the input, so the decomposer run also shows that standard input adds nothing
    // when a word is given.
    for (const auto& arguments :
         {std::vector<std::string>{"decomposer", mot}, std::vector<std::string>{"analyser"}}) {
        SCOPED_TRACE(arguments[0]);
        const Resultat r = lancer_cli(arguments, mot + "\n");
        EXPECT_EQ(r.code, 0);
        // EXPECT_TRUE on the comparison keeps a failure short. The shortest decomposition, 2000
        // times Co joined by hyphens, is 5999 bytes, so 500 of them make about 3 MB that EXPECT_EQ
        // would print.
        EXPECT_TRUE(r.sortie == attendu) << r.sortie.size() << " bytes, " << attendu.size();
    }
}

TEST(LigneDeCommande, MauvaisUsageUneLigneEtStatut2) {
    struct Cas {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {{}, "commande manquante"},
        {{"trier"}, "commande inconnue : trier"},
        {{"--mode", "strict"}, "commande inconnue : --mode"},
        {{"decomposer"}, "mot manquant"},
        {{"decomposer", "--mode"}, "valeur manquante après --mode"},
        {{"decomposer", "--mode", "souple", "fer"}, "mode inconnu : souple (strict ou normalise)"},
        {{"decomposer", "-x", "fer"}, "option inconnue : -x"},
        {{"decomposer", "\xff"}, "argument qui n'est pas de l'UTF-8 valide"},
        {{"analyser", "a.txt", "b.txt"}, "un seul fichier attendu"},
        {{"analyser", "/inexistant/mots.txt"},
         "Impossible d'ouvrir le fichier « /inexistant/mots.txt »."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Resultat r = lancer_cli(c.arguments);
        EXPECT_EQ(r.code, 2);
        // Rows such as "-x" followed by "fer" hold a good word after the bad option: nothing may
        // be printed for it before the command line is refused.
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur, "zorvane-cli : " + c.message + "\n");
    }
}

TEST(LigneDeCommande, EntreeStandardInvalideNommee) {
    // 0xC3 opens a two-byte UTF-8 sequence, and the line feed after it cannot continue one, so the
    // second line is invalid.
    const Resultat r = lancer_cli({"analyser", "-"}, "fer\n\xc3\n");
    EXPECT_EQ(r.code, 2);
    // The valid "fer" comes before the bad byte, yet no result for it may appear: the input is
    // checked before any output is written.
    EXPECT_EQ(r.sortie, "");
    // Standard input has no path, so the message must carry this name in its place. Only the name
    // and the single line are checked, not the full wording.
    EXPECT_NE(r.erreur.find("<entrée standard>"), std::string::npos) << r.erreur;
    EXPECT_EQ(lignes(r.erreur), 1U);
}

// Input without end stops at a documented size instead of filling the memory.
TEST(LigneDeCommande, EntreeSansFinArreteeALaTailleMaximale) {
    struct Cas {
        std::vector<std::string> arguments;
        fs::path entree;
        std::string message;
    };
    // /dev/zero never reaches its end and never gives a line feed, so the limit has to hold on the
    // bytes read, not on lines or on a file size known beforehand. It is reached once as a named
    // file and once as standard input, each with its own message.
    const std::vector<Cas> cas{
        {{"analyser", "/dev/zero"},
         {},
         "Le fichier « /dev/zero » dépasse la taille maximale lue (256 Mio)."},
        {{"analyser", "-"},
         "/dev/zero",
         "L'entrée standard dépasse la taille maximale lue (256 Mio)."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        Lancement l;
        l.arguments = c.arguments;
        l.fichier_entree = c.entree;
        const Resultat r = lancer_cli(l);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreur, "zorvane-cli : " + c.message + "\n");
    }
}

// A script must be able to trust the status: output that does not reach its destination,
// small or large, is an error.
TEST(LigneDeCommande, SortiePerdueStatut2) {
    struct Cas {
        const char* nom;
        std::vector<std::string> arguments;
        Destination destination;
        fs::path fichier;
        // Only the last row sets a limit; the others run with no bound on file size.
        rlim_t limite = RLIM_INFINITY;
    };
    const fs::path dossier = creer_dossier_temporaire("zorvane-cli-plein");
    // Writes to /dev/full fail for lack of space. A small result may sit in the output buffer
    // until the last flush, so its failure can show up as late as the end of the run; a large one
    // overflows the buffer and fails on the way.
    const std::vector<Cas> cas = {
        {"petite sortie, disque plein", {"decomposer", "fer"}, Destination::Fichier, "/dev/full"},
        {"grande sortie, disque plein", {"analyser", "-"}, Destination::Fichier, "/dev/full"},
        {"petite sortie fermée", {"decomposer", "fer"}, Destination::Fermee, {}},
        {"grande sortie fermée", {"analyser", "-"}, Destination::Fermee, {}},
        {"taille de fichier limitée",
         {"analyser", "-"},
         Destination::Fichier,
         dossier / "sortie.txt",
         65536},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Lancement l;
        l.arguments = c.arguments;
        // Every row gets the long list, but the decomposer rows take their word from the arguments
        // and so keep a small output.
        l.entree = grande_liste();
        l.destination = c.destination;
        l.fichier = c.fichier;
        l.limite_taille = c.limite;
        const Resultat r = lancer_cli(l);
        // Passing a file size limit raises SIGXFSZ, which kills a process by default. The tool
        // must outlive it and report the error itself with status 2.
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.code, 2);
        // The cause differs from row to row, so the test asks for one line with the program's
        // prefix rather than an exact text.
        EXPECT_EQ(lignes(r.erreur), 1U) << r.erreur;
        EXPECT_EQ(r.erreur.rfind("zorvane-cli : ", 0), 0U) << r.erreur;
    }
    fs::remove_all(dossier);
}

TEST(LigneDeCommande, GrandeSortieComplete) {
    const Resultat r = lancer_cli({"analyser", "-"}, grande_liste());
    // Built with the same count as grande_liste, so that a block lost or written twice at a buffer
    // boundary changes the result.
    std::string attendu;
    for (int i = 0; i < 20000; ++i) {
        attendu += "carbone\t2\tCa-Rb-O-Ne C-Ar-B-O-Ne\n";
    }
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.sortie == attendu) << r.sortie.size() << " bytes";
    EXPECT_EQ(r.erreur, "");
}

// A reader that leaves early, as head does in a pipeline, is not worth a message, but the status
// must still tell that the output was cut.
TEST(LigneDeCommande, TubeRomptSansMessage) {
    Lancement l;
    l.arguments = {"analyser", "-"};
    l.entree = grande_liste();
    l.destination = Destination::TubeFerme;
    const Resultat r = lancer_cli(l);
    EXPECT_NE(r.code, 0);
    // Both endings are accepted: death by SIGPIPE, or a failed write turned into exit status 2.
    EXPECT_TRUE(r.signal == SIGPIPE || r.code == 2);
    EXPECT_EQ(r.erreur, "");
}

} // namespace
} // namespace zorvane::tests
