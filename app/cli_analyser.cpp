// zorvane-cli analyser [--mode strict|normalise] [FILE]: the decomposable words of a word
// file (standard input when FILE is absent or "-"), in file order.

#include "app/cli_commun.h"
#include "core/dictionary.h"
#include "core/solver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

namespace {

struct OptionsAnalyser {
    std::string mode;
    std::vector<std::string> fichiers;
};

void analyser(ContexteCli& contexte, const OptionsAnalyser& o) {
    if (o.fichiers.size() > 1) {
        throw ErreurUsage{"un seul fichier attendu"};
    }
    const std::string operande = o.fichiers.empty() ? std::string("-") : o.fichiers[0];
    // Words are decomposed as they are read: a dictionary never sits in memory twice.
    const std::string contenu = lire_entree(operande);
    solver::Decomposeur decomposeur;
    dictionary::pour_chaque_mot(
        contenu,
        [&](std::string_view mot) {
            ecrire_mot_decompose(contexte.sortie, decomposeur, mot, o.mode, false);
        },
        {}, nom_entree(operande));
}

} // namespace

void ajouter_commande_analyser(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsAnalyser>();
    CLI::App* commande =
        app.add_subcommand("analyser", "Analyse un fichier de mots ou l'entrée standard");
    contexte.usages.emplace_back("analyser [--mode strict|normalise] [FICHIER]");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("fichier", options->fichiers)
        ->option_text("FICHIER")
        ->description("fichier de mots en UTF-8, un mot par ligne ; « - » ou rien : l'entrée "
                      "standard");
    commande->footer(PIED_RESULTATS + "\nSeuls les mots décomposables sont écrits, dans "
                                      "l'ordre du fichier.");
    commande->callback([&contexte, options] { analyser(contexte, *options); });
}

} // namespace zorvane::cli
