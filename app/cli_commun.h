#pragma once
// Shared by the commands of zorvane-cli: the checked standard output, the usage error, the
// --mode option, the help texts and the function each command registers itself with.
//
// A command lives in its own app/cli_<command>.cpp and defines
//   void ajouter_commande_<command>(CLI::App& app, ContexteCli& contexte);
// which adds its subcommand to `app` (with a one-line description), its synopsis to
// `contexte.usages`, a description for each argument and option (`option_text` names an
// option's value or an argument, "MOT..."), optionally a footer with more to say, and sets a
// callback that does the work; main calls it from `ajouter_commandes` in app/cli.cpp. Its
// --help is built from those pieces by `aide_commande`. The callback writes through
// `contexte.sortie`, throws ErreurUsage for bad usage (exit status 2, with a hint to --help)
// and any std::exception for a failure (one line on standard error, exit status 2).

#include "core/solver.h"

#include <CLI/CLI.hpp>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

/// Bad usage: main prints "zorvane-cli : {message}" on standard error and exits with 2.
struct ErreurUsage {
    std::string message;
};

/// Standard output lost (disk full, closed, an error of the device). `message` names the
/// cause; a broken pipe sets `tube_rompu` and ends the program without a message.
struct ErreurSortie {
    std::string message;
    bool tube_rompu = false;
};

/// Standard output, buffered, every write checked. Output is handed to the system once the
/// buffer holds `TAILLE_TAMPON` bytes, so a long line never piles up in memory. Throws
/// ErreurSortie as soon as a write fails; `terminer` writes what is left and checks that
/// everything reached the system.
class Sortie {
public:
    static constexpr std::size_t TAILLE_TAMPON = 1U << 16;

    Sortie();
    void ecrire(std::string_view texte) {
        tampon_ += texte;
        if (tampon_.size() >= TAILLE_TAMPON) {
            vider();
        }
    }
    void ecrire(char c) {
        tampon_ += c;
        if (tampon_.size() >= TAILLE_TAMPON) {
            vider();
        }
    }
    void terminer();

private:
    void vider();
    std::string tampon_;
};

/// What main hands to every command.
struct ContexteCli {
    Sortie& sortie;
    /// The --help text of each command, without the program's name: each command adds
    /// its own ("decomposer [--mode strict|normalise] MOT..."); a continuation line is
    /// indented by 26 spaces.
    std::vector<std::string> usages;
};

/// The --help text of `commande`: its synopsis from `contexte.usages`, its description, each
/// argument and option with its description, then its footer.
std::string aide_commande(const CLI::App& commande, const ContexteCli& contexte);

/// The line that ends a usage error: where to find the help of `commande` ("zorvane-cli" or
/// "zorvane-cli decomposer").
std::string indication_aide(const std::string& commande);

/// Hands `recevoir` each word of `operandes` in order; an operand "-" stands for the words of
/// standard input, one a line, read as a word file is (trimmed, empty lines skipped, invalid
/// UTF-8 an error naming "<entrée standard>"). The other operands must be valid UTF-8: they are
/// all checked before the first word is handed on (bad usage otherwise).
void pour_chaque_mot_operande(const std::vector<std::string>& operandes,
                              const std::function<void(std::string_view)>& recevoir);

/// Adds `--mode strict|normalise` to `commande`, stored in `mode` (normalise by default).
/// Another value is bad usage.
void ajouter_option_mode(CLI::App& commande, std::string& mode);

/// A check that `valeur` is one of `valeurs`; otherwise "{quoi} : {valeur} (a|b|c)".
CLI::Validator parmi_valeurs(std::vector<std::string> valeurs, const std::string& quoi);

/// Adds `--langue fr|en|es|de|it|pt`, the languages of the element names, to `commande`,
/// stored in `langue` (which keeps its default) and described by `description`. Another
/// value is bad usage: "langue inconnue : xx (fr|en|es|de|it|pt)".
void ajouter_option_langue_elements(CLI::App& commande, std::string& langue,
                                    const std::string& description);

/// The whole content of an input operand: "-" is standard input, anything else a file.
/// Standard input and special files (pipes, devices) are read up to
/// fichiers::TAILLE_MAX_FLUX (256 MiB); regular files whole. Throws std::runtime_error with
/// a French message on failure or past that size.
std::string lire_entree(const std::string& operande);

/// The name of an operand in messages: "<entrée standard>" for "-".
std::string nom_entree(const std::string& operande);

/// The help footer of the commands that print result lines: what a line holds.
inline const std::string PIED_RESULTATS =
    "Chaque mot donne une ligne : le mot, une tabulation, le nombre de ses décompositions\n"
    "(500 au plus), une tabulation, puis les décompositions séparées par des espaces,\n"
    "chacune en symboles joints par « - » : carbone, 2, Ca-Rb-O-Ne C-Ar-B-O-Ne.";

/// The same line for `mot`, decomposed by `decomposeur` and written as the decompositions
/// are made, so that a very long word never has its 500 decompositions or its line in memory
/// at once. Writes nothing and returns false when the word has no decomposition and
/// `meme_sans_decomposition` is false (otherwise the line ends "\t0\t").
bool ecrire_mot_decompose(Sortie& sortie, solver::Decomposeur& decomposeur, std::string_view mot,
                          std::string_view mode, bool meme_sans_decomposition);

/// The text with its control characters (C0, DEL and C1) written as escapes ("\\n",
/// "\\x1B", "\\u0085"), so that a message stays on one line and never drives the terminal.
std::string sans_controles(std::string_view texte);

/// Chooses the data folder once, as the program does at start-up.
void preparer_dossier_donnees();

/// The analysis results of a language's dictionary, as the windows get them: the user's
/// copy of the dictionary (made on first use) through the analysis cache. Chooses the data
/// folder first. Throws with the French message for an unknown language or a read error.
/// Only in the programs that write workbooks: the cache's checksum is what links the
/// cryptography library, which the other commands do without.
solver::Resultats resultats_dictionnaire(const std::string& langue, const std::string& mode);

/// The one workbook path operand of a command; bad usage when there is none or several.
std::string chemin_classeur(const std::vector<std::string>& operandes);

/// Runs `f` with standard error sent to nowhere: the spreadsheet writer prints its own
/// diagnostics there, and the tool reports a failure in its one line only.
void sans_diagnostics(const std::function<void()>& f);

// ---- Commands ----
void ajouter_commande_decomposer(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_analyser(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_classer(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_coder(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_exporter(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_statistiques(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_composes(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_fiche(CLI::App& app, ContexteCli& contexte);
void ajouter_commande_affiche(CLI::App& app, ContexteCli& contexte);

} // namespace zorvane::cli
