#pragma once
// For the targets whose reader works on the user's files: a program folder and a data
// folder of their own under /dev/shm (the temporary folder when there is none), so that the
// many writes of a run stay in memory; removed at exit.

#include "core/zorvane_paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

inline std::filesystem::path& dossier_essai() {
    static std::filesystem::path dossier;
    return dossier;
}

/// Points the program and data folders at a fresh folder named after `cible` and the
/// process; to call from LLVMFuzzerInitialize. The folders of processes that ended without
/// removing theirs (a crash ends a run at once) are removed first.
inline void preparer_dossiers_essai(std::string_view cible) {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string prefixe = "zorvane_fuzz_" + std::string(cible) + "_";
    std::error_code err;
    for (const auto& entree : fs::directory_iterator(base, err)) {
        const std::string nom = entree.path().filename().string();
        if (nom.starts_with(prefixe)) {
            const long pid = std::strtol(nom.c_str() + prefixe.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                fs::remove_all(entree.path(), err);
            }
        }
    }
    dossier_essai() = base / (prefixe + std::to_string(::getpid()));
    fs::create_directories(dossier_essai() / "programme" / "dictionaries");
    // The shipped dictionaries, empty: the user's copies are made from them on first use,
    // and a missing one is an installation error.
    for (const char* fichier : {"fr.txt", "en.txt", "es.txt"})
        std::ofstream(dossier_essai() / "programme" / "dictionaries" / fichier);
    zorvane::paths::definir_dossier_programme(dossier_essai() / "programme");
    zorvane::paths::initialiser_dossiers(dossier_essai() / "donnees");
    std::atexit([] {
        std::error_code ignore;
        fs::remove_all(dossier_essai(), ignore);
    });
}

inline std::string lire_essai(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline bool ecrire_essai(const std::filesystem::path& chemin, std::string_view contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    return f.good();
}
