// zorvane-cli statistiques [--mode strict|normalise] FILE.xlsx: the element statistics
// workbook of the French, English and Spanish dictionaries.

#include "app/cli_commun.h"
#include "core/dictionary.h"
#include "core/statistiques.h"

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

// Builds one workbook of element statistics from several dictionaries, or hands the job to the
// full program. The callback passes the parsed options to statistiques, which settles the path
// first; with ZORVANE_CLASSEURS it gathers the results of each language, turns them into one table
// and writes that.
struct OptionsStatistiques {
    std::string mode;
    std::vector<std::string> fichiers;
};

void statistiques(const OptionsStatistiques& o) {
    const std::string chemin = chemin_classeur(o.fichiers);
#if defined(ZORVANE_CLASSEURS)
    statistiques::ResultatsParLangue resultats;
    // The order of FICHIERS_LANGUES is the order of the entries in resultats. The results of all
    // the languages are held together, since the table is built from the full set; an error for
    // one of them leaves before anything is written.
    for (const auto& f : dictionary::FICHIERS_LANGUES) {
        const std::string langue(f.langue);
        resultats.emplace_back(langue, resultats_dictionnaire(langue, o.mode));
    }
    const auto lignes = statistiques::construire_tableau_multilingue(resultats);
    // Silences only the workbook writing, not the analyses above.
    sans_diagnostics(
        [&] { excel_export::exporter_statistiques(lignes, std::filesystem::path(chemin)); });
#else
    // No language is passed, since the command covers them all. The "--" protects a path that
    // begins with a dash.
    confier_au_programme_complet({"statistiques", "--mode", o.mode, "--", chemin},
                                 "l'écriture de classeurs n'est pas disponible dans cette version");
#endif
}

} // namespace

void ajouter_commande_statistiques(CLI::App& app, ContexteCli& contexte) {
    // Shared with the callback, because CLI11 fills the options and runs the callback after this
    // function has returned.
    auto options = std::make_shared<OptionsStatistiques>();
    CLI::App* commande = app.add_subcommand(
        "statistiques", "Écrit le classeur des statistiques des éléments des trois dictionnaires");
    contexte.usages.emplace_back("statistiques [--mode strict|normalise] FICHIER.xlsx");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("fichier", options->fichiers)
        ->option_text("FICHIER.xlsx")
        ->description("le classeur à écrire");
    commande->callback([options] { statistiques(*options); });
}

} // namespace zorvane::cli
