#pragma once
// Where the shipped files are read from (program folder) and where the user's files
// live (data folder), plus the system's version.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::paths {

inline constexpr std::string_view VERSION_ACTUELLE = "1.7.0";

/// Folder of the shipped files, found from the executable's real location whatever its
/// folder is called: the executable's own folder when it holds `dictionaries` (the build
/// tree), else `share/zorvane` beside that folder, else the install prefix's data folder
/// set at build time; the executable's folder when none holds them.
std::filesystem::path dossier_programme();
/// The same choice for an executable in `executable` (tests use their own folders).
std::filesystem::path dossier_de_programme(const std::filesystem::path& executable);
/// Replaces the program folder for the rest of the run (tests use their fixture folder).
void definir_dossier_programme(std::filesystem::path dossier);

enum class Plateforme { windows, macos, autre };

/// What the choice of the data folder reads from the system, so tests can fake it.
struct Environnement {
    Plateforme plateforme;
    /// Value of an environment variable, nullopt when unset.
    std::function<std::optional<std::string>(const std::string&)> variable;
    std::filesystem::path maison; ///< the user's home folder
};
/// The running system's platform, environment variables and home folder.
Environnement environnement_systeme();

/// The first candidate for the data folder under the platform's conventions (a relative
/// `XDG_DATA_HOME` is ignored, as the base-directory rules say).
std::filesystem::path dossier_plateforme(const Environnement& env);
/// Creates the folder, then creates (exclusively, under a name of its own), writes "ok" to and
/// deletes a `.test_ecriture` probe in it. False when the folder cannot be used at all: it
/// cannot be created, or refuses the new file (permission, read-only system). A full disk,
/// a quota or a file-size limit does not count against it.
bool _dossier_ecrivable(const std::filesystem::path& dossier);
/// The platform folder if it already holds data or passes the test above, else
/// `zorvane_data` in the program folder if it passes, else that fallback path unchecked.
std::filesystem::path obtenir_dossier_donnees(const Environnement& env,
                                              const std::filesystem::path& programme);
/// The same with the running system and the program folder.
std::filesystem::path obtenir_dossier_donnees();

/// Fixes the data folder for the run; the sub-paths below derive from it.
/// Called once at start-up (tests call it with their own temporary folder).
void initialiser_dossiers(std::filesystem::path donnees);

const std::filesystem::path& DOSSIER_DONNEES();
const std::filesystem::path& DOSSIER_DICTIONNAIRES_UTILISATEUR(); ///< <donnees>/dictionaries
const std::filesystem::path& DOSSIER_COMPOSES_UTILISATEUR();      ///< <donnees>/composes
const std::filesystem::path& DOSSIER_CACHE_ANALYSE();             ///< <donnees>/cache_analyse
const std::filesystem::path& CHEMIN_HISTORIQUE_CODAGE(); ///< <donnees>/historique_codage.txt

} // namespace zorvane::paths
