#include "core/zorvane_paths.h"

#include "core/fichiers.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef ZORVANE_DOSSIER_PARTAGE
#define ZORVANE_DOSSIER_PARTAGE "share/zorvane"
#endif
#ifndef ZORVANE_DOSSIER_PARTAGE_ABSOLU
#define ZORVANE_DOSSIER_PARTAGE_ABSOLU ""
#endif

namespace fs = std::filesystem;

namespace zorvane::paths {

namespace {

fs::path& programme_force() {
    static fs::path& chemin = *new fs::path;
    return chemin;
}

// The folder of the running executable, links resolved: its real location.
fs::path dossier_executable() {
    std::error_code err;
#if defined(__linux__)
    fs::path exe = fs::read_symlink("/proc/self/exe", err);
#elif defined(__APPLE__)
    fs::path exe;
    std::uint32_t taille = 0;
    _NSGetExecutablePath(nullptr, &taille);
    std::string tampon(taille, '\0');
    if (_NSGetExecutablePath(tampon.data(), &taille) == 0) {
        exe = fs::canonical(tampon.c_str(), err);
    } else {
        err = std::make_error_code(std::errc::no_such_file_or_directory);
    }
#elif defined(_WIN32)
    fs::path exe;
    std::wstring tampon(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, tampon.data(), DWORD(tampon.size()));
    if (n > 0 && n < tampon.size()) {
        tampon.resize(n);
        exe = fs::canonical(fs::path(tampon), err);
    } else {
        err = std::make_error_code(std::errc::no_such_file_or_directory);
    }
#else
    fs::path exe;
    err = std::make_error_code(std::errc::not_supported);
#endif
    if (!err && !exe.empty()) {
        return exe.parent_path();
    }
    return fs::current_path(err);
}

struct Dossiers {
    fs::path donnees, dictionnaires, composes, cache, historique;
};
Dossiers& dossiers() {
    // Never destroyed: a background analysis may still read the paths while the program exits.
    static Dossiers& d = *new Dossiers;
    return d;
}

} // namespace

fs::path dossier_de_programme(const fs::path& executable) {
    std::error_code err;
    // The build tree, or a copy that keeps the shipped files beside the program.
    if (fs::is_directory(executable / "dictionaries", err)) {
        return executable;
    }
    // Installed: <prefix>/<any folder>/zorvane reads <prefix>/share/zorvane, whether the
    // program sits in bin/, games/ or elsewhere, and wherever the prefix was moved.
    const fs::path partage = executable.parent_path() / ZORVANE_DOSSIER_PARTAGE;
    if (fs::is_directory(partage / "dictionaries", err)) {
        return partage;
    }
    // The install prefix's data folder set at build time.
    const fs::path installe = ZORVANE_DOSSIER_PARTAGE_ABSOLU;
    if (!installe.empty() && fs::is_directory(installe / "dictionaries", err)) {
        return installe;
    }
    return executable;
}

fs::path dossier_programme() {
    if (!programme_force().empty()) {
        return programme_force();
    }
    static const fs::path& trouve = *new fs::path(dossier_de_programme(dossier_executable()));
    return trouve;
}

void definir_dossier_programme(fs::path dossier) {
    programme_force() = std::move(dossier);
}

Environnement environnement_systeme() {
    Environnement env;
#if defined(_WIN32)
    env.plateforme = Plateforme::windows;
#elif defined(__APPLE__)
    env.plateforme = Plateforme::macos;
#else
    env.plateforme = Plateforme::autre;
#endif
    env.variable = [](const std::string& nom) -> std::optional<std::string> {
        if (const char* v = std::getenv(nom.c_str())) {
            return std::string(v);
        }
        return std::nullopt;
    };
#if defined(_WIN32)
    const char* maison = std::getenv("USERPROFILE");
#else
    const char* maison = std::getenv("HOME");
#endif
    env.maison = maison ? fs::path(maison) : fs::path();
    return env;
}

fs::path dossier_plateforme(const Environnement& env) {
    auto non_vide = [&](const std::string& nom) -> std::optional<std::string> {
        auto v = env.variable ? env.variable(nom) : std::nullopt;
        if (v && !v->empty()) {
            return v;
        }
        return std::nullopt;
    };
    switch (env.plateforme) {
    case Plateforme::windows:
        if (auto appdata = non_vide("APPDATA")) {
            return fs::path(*appdata) / "Zorvane";
        }
        return env.maison / ".zorvane";
    case Plateforme::macos:
        return env.maison / "Library" / "Application Support" / "Zorvane";
    case Plateforme::autre:
        break;
    }
    // The base-directory rules ignore a relative value.
    if (auto xdg = non_vide("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "Zorvane";
    }
    return env.maison / ".local" / "share" / "Zorvane";
}

bool _dossier_ecrivable(const fs::path& dossier) {
    std::error_code err;
    fs::create_directories(dossier, err);
    if (err || !fs::is_directory(dossier, err)) {
        return false;
    }
    // A name of its own, created exclusively: never through a link planted there, never
    // another process's probe. A leftover follows the temporary-name scheme, so the
    // clean-up of temporary files knows it.
    const fs::path test = fichiers::chemin_temporaire(dossier, "test_ecriture");
    errno = 0;
#if defined(_WIN32)
    const int fd = _wopen(test.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, 0600);
#else
    const int fd = open(test.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
#endif
    if (fd < 0) {
        // A full disk (or quota) does not make the folder unusable: its data stays readable
        // and each write reports its own error. Permission and everything else do.
        return errno == ENOSPC
#if defined(EDQUOT)
               || errno == EDQUOT
#endif
            ;
    }
    // Whether "ok" fits does not matter: the folder took a new file, so it can be used.
#if defined(_WIN32)
    (void)_write(fd, "ok", 2);
    _close(fd);
#else
    (void)!write(fd, "ok", 2);
    close(fd);
#endif
    fs::remove(test, err);
    return true;
}

namespace {

// Whether a folder already holds something: the user's data is there.
bool contient_des_donnees(const fs::path& dossier) {
    std::error_code err;
    fs::directory_iterator it(dossier, err);
    return !err && it != fs::directory_iterator();
}

} // namespace

fs::path obtenir_dossier_donnees(const Environnement& env, const fs::path& programme) {
    const fs::path candidat = dossier_plateforme(env);
    // A folder that already holds the user's data is never left silently: a write that
    // fails there reports its error where it happens.
    if (!candidat.empty() && (contient_des_donnees(candidat) || _dossier_ecrivable(candidat))) {
        return candidat;
    }
    const fs::path secours = programme / "zorvane_data";
    _dossier_ecrivable(secours);
    return secours;
}

fs::path obtenir_dossier_donnees() {
    return obtenir_dossier_donnees(environnement_systeme(), dossier_programme());
}

void initialiser_dossiers(fs::path donnees) {
    Dossiers& d = dossiers();
    d.dictionnaires = donnees / "dictionaries";
    d.composes = donnees / "composes";
    d.cache = donnees / "cache_analyse";
    d.historique = donnees / "historique_codage.txt";
    d.donnees = std::move(donnees);
}

const fs::path& DOSSIER_DONNEES() {
    return dossiers().donnees;
}
const fs::path& DOSSIER_DICTIONNAIRES_UTILISATEUR() {
    return dossiers().dictionnaires;
}
const fs::path& DOSSIER_COMPOSES_UTILISATEUR() {
    return dossiers().composes;
}
const fs::path& DOSSIER_CACHE_ANALYSE() {
    return dossiers().cache;
}
const fs::path& CHEMIN_HISTORIQUE_CODAGE() {
    return dossiers().historique;
}

} // namespace zorvane::paths
