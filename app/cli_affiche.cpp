// zorvane-cli affiche [--format a4|a3] [--langue fr|en|es|de|it|pt]
//                     [--affichage tout|sans_noms|sans_symboles] --sortie FICHIER.pdf:
// the periodic table as a one-page landscape PDF poster with the family legend, as the
// periodic table window prints it. Prints nothing on success.

#include "app/cli_commun.h"
#include "app/cli_impression.h"

#if defined(ZORVANE_FICHES)
#include "ui/impression/fiches_pdf.h"
#endif

#include <filesystem>
#include <memory>
#include <string>

namespace zorvane::cli {

namespace {

// Gathers the poster options from the command line and turns them into a drawing request run
// inside avec_qt_hors_ecran. Registration binds CLI11's options to the fields of one shared
// OptionsAffiche, whose initial values are the documented defaults; parsing fills them, then the
// callback hands the struct to affiche. The code that builds the request is compiled only with
// ZORVANE_FICHES, while the command and its help are registered in either case.
struct OptionsAffiche {
    std::string format = "a4";
    std::string langue = "fr";
    std::string affichage = "tout";
    std::string sortie;
};

void affiche(const OptionsAffiche& o) {
    // chemin_sortie gets the raw option first, so anything it throws ends the command before
    // avec_qt_hors_ecran is entered.
    const std::filesystem::path chemin(chemin_sortie(o.sortie));
    avec_qt_hors_ecran(
        [&] {
#if defined(ZORVANE_FICHES)
            gui::DemandeAffiche demande;
            demande.langue = o.langue;
            demande.affichage = o.affichage;
            // The validator lets through only a4 or a3, so whatever is not a3 here is a4.
            demande.papier = o.format == "a3" ? gui::Papier::a3 : gui::Papier::a4;
            gui::ecrire_affiche_pdf(chemin, demande);
#endif
        },
        {"affiche", "--format", o.format, "--langue", o.langue, "--affichage", o.affichage,
         "--sortie", o.sortie});
}

} // namespace

void ajouter_commande_affiche(CLI::App& app, ContexteCli& contexte) {
    // Shared ownership because CLI11 keeps references to the fields: the copy held by the callback
    // keeps them alive once this function has returned.
    auto options = std::make_shared<OptionsAffiche>();
    CLI::App* commande =
        app.add_subcommand("affiche", "Écrit le tableau périodique en affiche PDF");
    contexte.usages.emplace_back("affiche [--format a4|a3] [--langue fr|en|es|de|it|pt]\n"
                                 "                          "
                                 "[--affichage tout|sans_noms|sans_symboles] "
                                 "--sortie FICHIER.pdf");
    commande->add_option("--format", options->format)
        ->check(parmi_valeurs({"a4", "a3"}, "format inconnu"))
        ->option_text("a4|a3")
        ->description("le format de la page, en paysage (a4 par défaut)");
    ajouter_option_langue_elements(*commande, options->langue,
                                   "la langue des noms d'éléments et de la page (fr par défaut)");
    commande->add_option("--affichage", options->affichage)
        ->check(parmi_valeurs({"tout", "sans_noms", "sans_symboles"}, "affichage inconnu"))
        ->option_text("tout|sans_noms|sans_symboles")
        ->description("ce que montrent les cases (tout par défaut)");
    commande->add_option("--sortie", options->sortie)
        ->option_text("FICHIER.pdf")
        ->description("le document à écrire (obligatoire)");
    commande->callback([options] { affiche(*options); });
}

} // namespace zorvane::cli
