// zorvane-cli composes lister|ajouter|retirer [--langue fr|en|es] ...: the user's compound
// list of a language, edited as the compounds window edits it (the same copy, the same
// checks, the same lock).
//
//   lister                           one line a compound: name TAB formula TAB explanation
//   ajouter NAME FORMULA [EXPLANATION]
//   retirer NAME
//
// A refusal prints the window's message and exits with status 2; a success prints nothing.

#include "app/cli_commun.h"
#include "core/composes.h"
#include "core/texte.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::cli {

namespace {

// Lists or edits the compounds of one language from a single command line. CLI11 puts the action
// and its operands into one vector, and the callback hands it to executer_composes, which checks
// the encoding and the action, chooses the data folder, then calls the matching handler. Handlers
// get the whole vector, so index 0 is still the action and the operands start at 1. Wrong operands
// leave as ErreurUsage, a refused change as std::runtime_error.
struct OptionsComposes {
    std::string langue = "fr";
    std::vector<std::string> arguments;
};

// The window's messages on refusal.
std::string deja_existant(const std::string& nom) {
    return "Un composé nommé « " + nom + " » existe déjà.";
}
constexpr const char* CHAMPS_VIDES = "Le nom et la formule sont obligatoires.";
constexpr const char* PROTEGE = "Composé fourni avec Zorvane -- ne peut pas être retiré.";

void lister(Sortie& sortie, const std::string& langue) {
    for (const auto& c : composes::charger_composes(langue)) {
        sortie.ecrire(c.nom);
        sortie.ecrire('\t');
        sortie.ecrire(c.formule);
        sortie.ecrire('\t');
        sortie.ecrire(c.explication);
        sortie.ecrire('\n');
    }
}

void ajouter(const std::string& langue, const std::vector<std::string>& a) {
    // The count includes the action: "ajouter eau H2O" has size 3, and 4 with an explanation.
    if (a.size() < 3 || a.size() > 4) {
        throw ErreurUsage{"ajouter attend NOM FORMULE [EXPLICATION]"};
    }
    // Trimming comes before the emptiness test, so a name or formula made only of spaces is
    // refused. The explanation is passed on as typed.
    const std::string nom(texte::rogner(a[1]));
    const std::string formule(texte::rogner(a[2]));
    if (nom.empty() || formule.empty()) {
        throw std::runtime_error(CHAMPS_VIDES);
    }
    // A false return is reported as a name already taken, with the trimmed name in the message.
    if (!composes::ajouter_compose(langue, nom, formule, a.size() == 4 ? a[3] : std::string())) {
        throw std::runtime_error(deja_existant(nom));
    }
}

void retirer(const std::string& langue, const std::vector<std::string>& a) {
    if (a.size() != 2) {
        throw ErreurUsage{"retirer attend NOM"};
    }
    const std::string nom(texte::rogner(a[1]));
    // Tested before the removal so that a built-in compound gets its own message, and so that
    // retirer_compose is never called for it.
    if (composes::est_compose_de_base(langue, nom)) {
        throw std::runtime_error(PROTEGE);
    }
    if (!composes::retirer_compose(langue, nom)) {
        throw std::runtime_error("Aucun composé nommé « " + nom + " ».");
    }
}

void executer_composes(ContexteCli& contexte, const OptionsComposes& o) {
    if (o.arguments.empty()) {
        throw ErreurUsage{"action manquante (lister, ajouter ou retirer)"};
    }
    // Every argument is checked before any is compared or quoted, because the messages below
    // repeat the action or an extra operand as typed.
    for (const auto& a : o.arguments) {
        if (!texte::est_utf8_valide(a)) {
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
        }
    }
    const std::string& action = o.arguments.front();
    if (action != "lister" && action != "ajouter" && action != "retirer") {
        throw ErreurUsage{"action inconnue : " + action + " (lister, ajouter ou retirer)"};
    }
    // Only lister is counted here. The two other actions check their own operand count, once the
    // data folder has been chosen.
    if (action == "lister" && o.arguments.size() > 1) {
        throw ErreurUsage{"argument en trop : " + o.arguments[1]};
    }
    preparer_dossier_donnees();
    if (action == "lister") {
        lister(contexte.sortie, o.langue);
    } else if (action == "ajouter") {
        ajouter(o.langue, o.arguments);
    } else {
        retirer(o.langue, o.arguments);
    }
}

} // namespace

void ajouter_commande_composes(CLI::App& app, ContexteCli& contexte) {
    contexte.usages.emplace_back(
        "composes lister|ajouter|retirer [--langue fr|en|es] [NOM [FORMULE [EXPLICATION]]]");
    // Parsing happens after this function has returned, and CLI11 then writes into these fields.
    // The callback's copy of the pointer keeps them alive until it runs; contexte is held by
    // reference and must outlive the parse.
    auto options = std::make_shared<OptionsComposes>();
    CLI::App* commande =
        app.add_subcommand("composes", "Liste, ajoute ou retire les composés d'une langue");
    commande->add_option("--langue", options->langue)
        ->option_text("fr|en|es")
        ->description("la langue de la liste (fr par défaut)");
    commande->add_option("arguments", options->arguments)
        ->option_text("ACTION [NOM [FORMULE [EXPLICATION]]]")
        ->description("lister ; ajouter NOM FORMULE [EXPLICATION] ; retirer NOM");
    commande->callback([&contexte, options] { executer_composes(contexte, *options); });
}

} // namespace zorvane::cli
