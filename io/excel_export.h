#pragma once
// The two spreadsheet workbooks (.xlsx): the analysis results of one dictionary, one row per
// word with all its decompositions, and the element statistics, one row per element.
// Headers are French whatever the interface language, bold and centred, and frozen above
// the data; every column is as wide as its longest text plus 2, within a cap.
//
// A workbook is written through the file layer's replace: to a temporary file, checked, then
// renamed over the target (through a link to its target, keeping its permission bits), so a
// failed export leaves any former file exactly as it was. A target that is a special file
// (a pipe, a device) gets the finished workbook written into it, and the path "-" is the
// standard output.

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
/// The target that means the standard output.
inline constexpr std::string_view SORTIE_STANDARD = "-";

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
/// Throws ErreurExport when the file cannot be written (the former file is then untouched),
/// and before writing anything when a cell or the number of rows is over Excel's limits,
/// saying which limit and which word or how many rows.
void exporter_resultats(const solver::Resultats& resultats, const std::filesystem::path& chemin);

/// Writes the statistics workbook (sheet "Statistiques") with a pair of count columns per
/// language of `langues` (0 and 0 for a language the row does not hold).
/// Throws ErreurExport when the file cannot be written; the former file is then untouched.
void exporter_statistiques(const std::vector<statistiques::LigneMultilingue>& lignes,
                           const std::filesystem::path& chemin,
                           const std::vector<std::string>& langues = LANGUES_PAR_DEFAUT());

} // namespace zorvane::excel_export
