// zorvane-cli: the solver on the command line, for scripts, batch work and benchmarks.
//
//   zorvane-cli decomposer [--mode strict|normalise] WORD...
//   zorvane-cli analyser [--mode strict|normalise] [FILE]
//   zorvane-cli classer [--langue fr|en|es] WORD...
//   zorvane-cli coder [--mode strict|normalise] [--langue fr|en|es|de|it|pt]
//                     [--format symboles|numeros|noms|html|html-collage|bloc] [TEXT...]
//   zorvane-cli exporter [--mode strict|normalise] [--langue fr|en|es] FILE.xlsx
//   zorvane-cli statistiques [--mode strict|normalise] FILE.xlsx
//   zorvane-cli composes lister|ajouter|retirer [--langue fr|en|es] [NAME [FORMULA [EXPL]]]
//   zorvane-cli fiche [--enigme] [--mode strict|normalise] [--langue fr|en|es|de|it|pt]
//                     [--papier a4|letter] --sortie FILE.pdf [TEXT...|-]
//   zorvane-cli affiche [--format a4|a3] [--langue fr|en|es|de|it|pt]
//                       [--affichage tout|sans_noms|sans_symboles] --sortie FILE.pdf
//
//   zorvane-cli --help | --version;  zorvane-cli COMMAND --help
//
// Each word is printed as: word TAB count TAB decompositions separated by spaces,
// each decomposition written as its symbols joined by "-". FILE "-" (or none) is standard
// input, and so is a WORD or TEXT "-". classer prints word TAB category TAB tenses TAB themes
// (keys joined by ","). exporter writes the results workbook of a language's dictionary
// (French by default), statistiques the element statistics workbook of the three
// dictionaries; both use the user's dictionaries and analysis cache, as the windows do.
// Any failure, lost output included, prints one line on standard error and exits with
// status 2; bad usage adds a second line that points to the --help of the command.
//
// Each command lives in app/cli_<command>.cpp and registers itself below; its --help is
// built from what it registers (see cli_commun.h).

#include "app/cli_commun.h"
#include "core/dictionary.h"
#include "core/elements.h"
#include "core/zorvane_paths.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using namespace zorvane::cli;

// One line per command, in this order, in --help.
void ajouter_commandes(CLI::App& app, ContexteCli& contexte) {
    ajouter_commande_decomposer(app, contexte);
    ajouter_commande_analyser(app, contexte);
    ajouter_commande_classer(app, contexte);
    ajouter_commande_coder(app, contexte);
    ajouter_commande_exporter(app, contexte);
    ajouter_commande_statistiques(app, contexte);
    ajouter_commande_composes(app, contexte);
    ajouter_commande_fiche(app, contexte);
    ajouter_commande_affiche(app, contexte);
}

// The program's own --help: every command's synopsis, what each does, the two options.
std::string aide_generale(const CLI::App& app, const ContexteCli& contexte) {
    std::string texte;
    for (const auto& ligne : contexte.usages) {
        texte += texte.empty() ? "usage : " : "        ";
        texte += "zorvane-cli ";
        texte += ligne;
        texte += '\n';
    }
    texte += "        zorvane-cli --help | --version\n\n";
    texte += "Le solveur de Zorvane en ligne de commande : quels mots s'écrivent avec les "
             "symboles\ndes éléments chimiques, et de combien de façons.\n\nCommandes :\n";
    std::size_t largeur = 0;
    const auto commandes = app.get_subcommands([](const CLI::App*) { return true; });
    for (const CLI::App* c : commandes) {
        largeur = std::max(largeur, c->get_name().size());
    }
    for (const CLI::App* c : commandes) {
        texte += "  " + c->get_name() + std::string(largeur + 2 - c->get_name().size(), ' ') +
                 c->get_description() + '\n';
    }
    texte += "\nOptions :\n"
             "  -h, --help                affiche cette aide et quitte\n"
             "      --version             affiche la version et quitte\n\n"
             "« zorvane-cli COMMANDE --help » décrit les arguments et les options d'une "
             "commande.\nUn argument « - » désigne l'entrée standard.\n";
    return texte;
}

// The help asked for: the program's, or that of the command it follows.
std::string aide(const CLI::App& app, const ContexteCli& contexte) {
    const auto choisies = app.get_subcommands();
    return choisies.empty() ? aide_generale(app, contexte)
                            : aide_commande(*choisies.front(), contexte);
}

// What a usage error's hint points to: the chosen command's help, or the program's.
std::string indication(const CLI::App& app) {
    const auto choisies = app.get_subcommands();
    return indication_aide(choisies.empty() ? std::string("zorvane-cli")
                                            : "zorvane-cli " + choisies.front()->get_name());
}

// The one-line message of a parse error, in the tool's words.
std::string message_usage(const CLI::ParseError& e, CLI::App& app) {
    const std::string texte = e.what();
    // CLI11 puts the option's name before ": ".
    const auto separateur = texte.find(": ");
    const std::string option = separateur == std::string::npos ? "" : texte.substr(0, separateur);
    const std::string detail =
        separateur == std::string::npos ? texte : texte.substr(separateur + 2);
    const auto commandes = app.get_subcommands();
    if (commandes.empty()) {
        const auto reste = app.remaining();
        return reste.empty() ? std::string("commande manquante")
                             : "commande inconnue : " + reste.front();
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        for (const CLI::App* commande : commandes) {
            for (const auto& arg : commande->remaining()) {
                return (arg.size() > 1 && arg[0] == '-' ? "option inconnue : "
                                                        : "argument en trop : ") +
                       arg;
            }
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        return "valeur manquante après " + option;
    }
    if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr ||
        dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
        return detail;
    }
    return texte;
}

int message(const std::string& texte, const std::string& suite = {}) {
    std::fprintf(stderr, "zorvane-cli : %s\n", sans_controles(texte).c_str());
    if (!suite.empty()) {
        std::fprintf(stderr, "%s\n", suite.c_str());
    }
    return 2;
}

// Standard input or error closed: /dev/null takes its place, so that a file opened later
// cannot take its number. A closed standard output is an error: the output would be lost.
bool preparer_descripteurs() {
#if !defined(_WIN32)
    for (int fd : {0, 2}) {
        if (fcntl(fd, F_GETFD) == -1) {
            const int nul = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (nul != -1 && nul != fd) {
                dup2(nul, fd);
                close(nul);
            }
        }
    }
    return fcntl(1, F_GETFD) != -1;
#else
    return true;
#endif
}

int executer(int argc, char** argv) {
    if (!preparer_descripteurs()) {
        return message("sortie standard fermée");
    }
    // Past the file-size limit a write then fails with EFBIG and is reported, instead of
    // the signal ending the program without a word.
    zorvane::fichiers::ignorer_signal_taille_fichier();
    Sortie sortie;
    ContexteCli contexte{sortie, {}};
    CLI::App app{"", "zorvane-cli"};
    // Set before the commands are added: each command's own flag copies it.
    app.set_help_flag("-h,--help", "affiche cette aide et quitte");
    app.set_version_flag("--version",
                         "zorvane-cli " + std::string(zorvane::paths::VERSION_ACTUELLE),
                         "affiche la version et quitte");
    app.require_subcommand(1, 1);
    // An option given twice takes its last value, as Unix tools do.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    ajouter_commandes(app, contexte);
    try {
        zorvane::elements::verifier_tables();
        if (argc < 2) {
            throw ErreurUsage{"commande manquante"};
        }
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            sortie.ecrire(aide(app, contexte));
        } catch (const CLI::CallForAllHelp&) {
            sortie.ecrire(aide(app, contexte));
        } catch (const CLI::CallForVersion& e) {
            sortie.ecrire(std::string(e.what()) + '\n');
        } catch (const CLI::ParseError& e) {
            throw ErreurUsage{message_usage(e, app)};
        }
        sortie.terminer();
        return 0;
    } catch (const ErreurUsage& e) {
        return message(e.message, indication(app));
    } catch (const ErreurSortie& e) {
        return e.tube_rompu ? 2 : message(e.message);
    } catch (const std::exception& e) {
        return message(e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    const int code = executer(argc, argv);
    // Anything still buffered (CLI11 writes nothing itself) must not fail unseen at exit.
    if (std::fflush(stdout) != 0 && code == 0) {
        return message("écriture de la sortie standard impossible");
    }
    return code;
}
