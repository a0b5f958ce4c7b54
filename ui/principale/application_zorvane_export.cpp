// The main window's export of the current analysis results as a workbook.

#include "io/excel_export.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"

#include <exception>
#include <filesystem>

namespace zorvane::gui {

void ApplicationZorvane::exporter_excel() {
    if (resultats.empty()) {
        _mettre_a_jour_statut(texte(langue, "statut_aucun_resultat"));
        return;
    }
    const std::optional<QString> chemin = dialogues->fichier_a_enregistrer(
        this, {QStringLiteral(".xlsx"), QStringLiteral("Classeur Excel"), QStringLiteral("*.xlsx"),
               QStringLiteral("zorvane_resultats.xlsx")});
    if (!chemin || chemin->isEmpty())
        return;
    try {
        const CurseurAttente attente;
        excel_export::exporter_resultats(resultats,
                                         std::filesystem::path(chemin->toStdU16String()));
    } catch (const std::exception& e) {
        // The former file is untouched and the status line keeps its text.
        dialogues->erreur(this, texte(langue, "titre"), QString::fromUtf8(e.what()));
        return;
    }
    _mettre_a_jour_statut(texte(langue, "statut_export", {*chemin}));
}

} // namespace zorvane::gui
