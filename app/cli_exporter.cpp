// zorvane-cli exporter [--mode strict|normalise] [--langue fr|en|es] FILE.xlsx: the results
// workbook of a language's dictionary, French by default.

#include "app/cli_commun.h"

#if defined(ZORVANE_CLASSEURS)
#include "io/excel_export.h"
#else
#include "app/cli_impression.h"
#endif

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::cli {

namespace {

// Writes the results workbook of one dictionary, or has the full program write it. The callback
// gives the parsed options to exporter, which settles the path first; a build with
// ZORVANE_CLASSEURS then analyses and writes here, while another rebuilds the command line and
// hands it over.
struct OptionsExporter {
    std::string mode;
    std::string langue = "fr";
    // A list although one path is wanted, so that chemin_classeur can see none or several and
    // report either as bad usage.
    std::vector<std::string> fichiers;
};

void exporter(const OptionsExporter& o) {
    const std::string chemin = chemin_classeur(o.fichiers);
#if defined(ZORVANE_CLASSEURS)
    const solver::Resultats resultats = resultats_dictionnaire(o.langue, o.mode);
    // Only the writing is silenced; the analysis has already finished, and its errors were thrown
    // outside this call.
    sans_diagnostics(
        [&] { excel_export::exporter_resultats(resultats, std::filesystem::path(chemin)); });
#else
    // Mode and language are passed even when they are the defaults, so both programs work from the
    // same values. The "--" keeps a path that begins with a dash from being parsed as an option.
    confier_au_programme_complet({"exporter", "--mode", o.mode, "--langue", o.langue, "--", chemin},
                                 "l'écriture de classeurs n'est pas disponible dans cette version");
#endif
}

} // namespace

void ajouter_commande_exporter(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsExporter>();
    CLI::App* commande = app.add_subcommand(
        "exporter", "Écrit le classeur des résultats du dictionnaire d'une langue");
    contexte.usages.emplace_back(
        "exporter [--mode strict|normalise] [--langue fr|en|es] FICHIER.xlsx");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("--langue", options->langue)
        ->option_text("fr|en|es")
        ->description("la langue du dictionnaire (fr par défaut)");
    commande->add_option("fichier", options->fichiers)
        ->option_text("FICHIER.xlsx")
        ->description("le classeur à écrire");
    commande->callback([options] { exporter(*options); });
}

} // namespace zorvane::cli
