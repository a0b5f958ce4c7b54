// zorvane-cli decomposer [--mode strict|normalise] WORD...: one result line per word.

#include "app/cli_commun.h"
#include "core/solver.h"
#include "core/texte.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvane::cli {

namespace {

struct OptionsDecomposer {
    std::string mode;
    std::vector<std::string> mots;
};

void decomposer(ContexteCli& contexte, const OptionsDecomposer& o) {
    if (o.mots.empty()) {
        throw ErreurUsage{"mot manquant"};
    }
    for (const auto& mot : o.mots) {
        if (!texte::est_utf8_valide(mot)) {
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
        }
    }
    solver::Decomposeur decomposeur;
    for (const auto& mot : o.mots) {
        ecrire_mot_decompose(contexte.sortie, decomposeur, mot, o.mode, true);
    }
}

} // namespace

void ajouter_commande_decomposer(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsDecomposer>();
    CLI::App* commande = app.add_subcommand("decomposer", "Décompose les mots donnés");
    contexte.usages.emplace_back("decomposer [--mode strict|normalise] MOT...");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("mots", options->mots);
    commande->callback([&contexte, options] { decomposer(contexte, *options); });
}

} // namespace zorvane::cli
