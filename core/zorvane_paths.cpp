#include "core/zorvane_paths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#ifndef ZORVANE_DOSSIER_PARTAGE
#define ZORVANE_DOSSIER_PARTAGE "share/zorvane"
#endif

namespace fs = std::filesystem;

namespace zorvane::paths {

namespace {

fs::path& programme_force() {
    static fs::path& chemin = *new fs::path;
    return chemin;
}

fs::path dossier_executable() {
    std::error_code err;
#if defined(__linux__)
    fs::path exe = fs::read_symlink("/proc/self/exe", err);
    if (!err) {
        return exe.parent_path();
    }
#endif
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

fs::path dossier_programme() {
    if (!programme_force().empty()) {
        return programme_force();
    }
    const fs::path exe = dossier_executable();
    // Installed: <prefix>/bin/zorvane reads <prefix>/share/zorvane.
    const fs::path partage = exe.parent_path() / ZORVANE_DOSSIER_PARTAGE;
    std::error_code err;
    if (exe.filename() == "bin" && fs::is_directory(partage, err)) {
        return partage;
    }
    return exe;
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
    if (auto xdg = non_vide("XDG_DATA_HOME")) {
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
    const fs::path test = dossier / ".test_ecriture";
    {
        std::ofstream f(test, std::ios::binary | std::ios::trunc);
        if (!f) {
            return false;
        }
        f << "ok";
        f.close();
        if (!f) {
            fs::remove(test, err);
            return false;
        }
    }
    return fs::remove(test, err) && !err;
}

fs::path obtenir_dossier_donnees(const Environnement& env, const fs::path& programme) {
    const fs::path candidat = dossier_plateforme(env);
    if (!candidat.empty() && _dossier_ecrivable(candidat)) {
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
