// zorvane-cli classer [--langue fr|en|es] WORD...: the class of each word, as the word
// search files it. One line per word: the word, a tab, its category key, a tab, its tense
// keys joined by ",", a tab, its theme keys joined by "," (empty fields when none).
// Words are looked up exactly as given, as the dictionaries spell them (lower case).

#include "app/cli_commun.h"
#include "core/categories.h"
#include "core/dictionary.h"
#include "core/texte.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvane::cli {

namespace {

struct OptionsClasser {
    std::string langue = "fr";
    std::vector<std::string> mots;
};

void ecrire_liste(Sortie& sortie, const std::vector<std::string>& cles) {
    for (std::size_t i = 0; i < cles.size(); ++i) {
        if (i > 0) {
            sortie.ecrire(',');
        }
        sortie.ecrire(cles[i]);
    }
}

void classer(ContexteCli& contexte, const OptionsClasser& o) {
    if (o.mots.empty()) {
        throw ErreurUsage{"mot manquant"};
    }
    for (const auto& mot : o.mots) {
        if (!texte::est_utf8_valide(mot)) {
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
        }
    }
    for (const auto& mot : o.mots) {
        const auto c = categories::classifier_mot(o.langue, mot);
        Sortie& sortie = contexte.sortie;
        sortie.ecrire(mot);
        sortie.ecrire('\t');
        sortie.ecrire(c.grammaire);
        sortie.ecrire('\t');
        ecrire_liste(sortie, c.temps);
        sortie.ecrire('\t');
        ecrire_liste(sortie, c.themes);
        sortie.ecrire('\n');
    }
}

} // namespace

void ajouter_commande_classer(CLI::App& app, ContexteCli& contexte) {
    contexte.usages.emplace_back("classer [--langue fr|en|es] MOT...");
    auto options = std::make_shared<OptionsClasser>();
    CLI::App* commande =
        app.add_subcommand("classer", "Donne la catégorie, les temps et les thèmes des mots");
    commande->add_option("--langue", options->langue)
        ->check(CLI::Validator(
            [](const std::string& valeur) -> std::string {
                for (const auto& langue : dictionary::langues_disponibles()) {
                    if (valeur == langue) {
                        return {};
                    }
                }
                return "langue inconnue : " + valeur + " (fr, en ou es)";
            },
            "fr|en|es"));
    commande->add_option("mots", options->mots);
    commande->callback([&contexte, options] { classer(contexte, *options); });
}

} // namespace zorvane::cli
