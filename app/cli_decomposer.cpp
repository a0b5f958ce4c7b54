// zorvane-cli decomposer [--mode strict|normalise] WORD...: one result line per word; a
// WORD "-" stands for the words of standard input, one a line.

#include "app/cli_commun.h"
#include "core/solver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

namespace {

// Writes one result line for each word given on the command line or read from standard input. The
// callback passes the parsed words to decomposer, which refuses an empty list, then lets
// pour_chaque_mot_operande feed the words one by one to ecrire_mot_decompose. Lines go out through
// the checked output of contexte.
struct OptionsDecomposer {
    std::string mode;
    std::vector<std::string> mots;
};

void decomposer(ContexteCli& contexte, const OptionsDecomposer& o) {
    if (o.mots.empty()) {
        throw ErreurUsage{"mot manquant"};
    }
    // One Decomposeur serves all the words of a run, so the lambda takes it by reference.
    solver::Decomposeur decomposeur;
    pour_chaque_mot_operande(o.mots, [&](std::string_view mot) {
        // The final true keeps a word without decomposition in the output, its line ending with a
        // count of 0, so each word received has its line.
        ecrire_mot_decompose(contexte.sortie, decomposeur, mot, o.mode, true);
    });
}

} // namespace

void ajouter_commande_decomposer(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsDecomposer>();
    CLI::App* commande = app.add_subcommand("decomposer", "Décompose les mots donnés");
    contexte.usages.emplace_back("decomposer [--mode strict|normalise] MOT...");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("mots", options->mots)
        ->option_text("MOT...")
        ->description("les mots à décomposer ; « - » lit ceux de l'entrée standard, un par ligne");
    commande->footer(PIED_RESULTATS + "\nUn mot sans décomposition est écrit aussi, avec le "
                                      "nombre 0.");
    commande->callback([&contexte, options] { decomposer(contexte, *options); });
}

} // namespace zorvane::cli
