#pragma once
// The two spreadsheet workbooks (.xlsx): the analysis results of one dictionary, one row per
// word with all its decompositions, and the element statistics, one row per element.
// Headers are French whatever the interface language, bold and centred, and frozen above
// the data; every column is as wide as its longest text plus 2, within a cap.
//
// A workbook is written to a temporary file beside the target and renamed over it once
// complete, so a failed export leaves any former file exactly as it was.

#include "core/solver.h"
#include "core/statistiques.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::excel_export {

/// A workbook that could not be written. The French message names the file and gives the
/// system's or the writer's reason.
class ErreurExport : public std::runtime_error {
public:
    ErreurExport(const std::filesystem::path& chemin, const std::string& raison);
    const std::string& raison() const { return raison_; }

private:
    std::string raison_;
};

inline constexpr std::string_view FEUILLE_RESULTATS = "ZORVANE";
inline constexpr std::string_view FEUILLE_STATISTIQUES = "Statistiques";
inline constexpr int LARGEUR_MAX_RESULTATS = 40;
inline constexpr int LARGEUR_MAX_STATISTIQUES = 30;

/// Column code of each language in the statistics headers; other codes are upper-cased.
struct NomLangueColonne {
    std::string_view langue;
    std::string_view colonne;
};
inline constexpr std::array<NomLangueColonne, 6> NOMS_LANGUES_COLONNES{{
    {"fr", "FR"},
    {"en", "EN"},
    {"es", "ES"},
    {"de", "DE"},
    {"it", "IT"},
    {"pt", "PT"},
}};
/// The statistics workbook's languages unless told otherwise.
const std::vector<std::string>& LANGUES_PAR_DEFAUT();

/// A decomposition as its symbols joined by "-": "F-Er".
std::string _formater_decomposition(const solver::Decomposition& decomposition);

/// Writes the results workbook (sheet "ZORVANE": Mot, Nombre de solutions, Solution 1..N).
/// Throws ErreurExport when the file cannot be written; the former file is then untouched.
void exporter_resultats(const solver::Resultats& resultats, const std::filesystem::path& chemin);

/// Writes the statistics workbook (sheet "Statistiques") with a pair of count columns per
/// language of `langues` (0 and 0 for a language the row does not hold).
/// Throws ErreurExport when the file cannot be written; the former file is then untouched.
void exporter_statistiques(const std::vector<statistiques::LigneMultilingue>& lignes,
                           const std::filesystem::path& chemin,
                           const std::vector<std::string>& langues = LANGUES_PAR_DEFAUT());

} // namespace zorvane::excel_export
