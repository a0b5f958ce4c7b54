// zorvane-cli classer [--langue fr|en|es] WORD...: the class of each word, as the word
// search files it. One line per word: the word, a tab, its category key, a tab, its tense
// keys joined by ",", a tab, its theme keys joined by "," (empty fields when none).
// Words are looked up exactly as given, as the dictionaries spell them (lower case). A WORD
// "-" stands for the words of standard input, one a line.

#include "app/cli_commun.h"
#include "core/categories.h"
#include "core/dictionary.h"

#include <memory>
#include <string>
#include <string_view>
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
    pour_chaque_mot_operande(o.mots, [&](std::string_view mot) {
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
    });
}

} // namespace

void ajouter_commande_classer(CLI::App& app, ContexteCli& contexte) {
    contexte.usages.emplace_back("classer [--langue fr|en|es] MOT...");
    auto options = std::make_shared<OptionsClasser>();
    CLI::App* commande =
        app.add_subcommand("classer", "Donne la catégorie, les temps et les thèmes des mots");
    commande->add_option("--langue", options->langue)
        ->option_text("fr|en|es")
        ->description("la langue dont le classement est lu (fr par défaut)")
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
    commande->add_option("mots", options->mots)
        ->option_text("MOT...")
        ->description("les mots, écrits comme les dictionnaires les écrivent (en minuscules) ; "
                      "« - » lit ceux de l'entrée standard, un par ligne");
    commande->footer("Chaque mot donne une ligne : le mot, sa catégorie, ses temps puis ses "
                     "thèmes, séparés par\ndes tabulations ; les temps et les thèmes sont joints "
                     "par « , », un champ vide quand\nil n'y en a pas.");
    commande->callback([&contexte, options] { classer(contexte, *options); });
}

} // namespace zorvane::cli
