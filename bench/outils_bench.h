#pragma once
// What the benchmarks share: the large word list they measure on, and the main function
// of the benchmarks that need a Qt application on the offscreen platform.

#include "core/dictionary.h"
#include "core/zorvane_paths.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QTemporaryDir>
#endif

namespace zorvane::bench {

/// The words of the list named at configuration time (Debian's wfrench by default), read
/// once; empty, with a message, when the list is missing.
inline const std::vector<std::string>& liste_francaise() {
    static const std::vector<std::string> mots = [] {
        try {
            return dictionary::lire_fichier_mots(ZORVANE_LISTE_FRANCAISE);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return std::vector<std::string>{};
        }
    }();
    return mots;
}

#ifdef QT_WIDGETS_LIB
/// Points the data and program folders at two fresh temporary folders and returns the
/// program's `dictionaries` folder, created, for the shipped dictionaries of the run.
inline std::filesystem::path preparer_dossiers(const QTemporaryDir& donnees,
                                               const QTemporaryDir& programme) {
    paths::initialiser_dossiers(donnees.path().toStdString());
    paths::definir_dossier_programme(programme.path().toStdString());
    const std::filesystem::path dictionnaires =
        std::filesystem::path(programme.path().toStdString()) / "dictionaries";
    std::filesystem::create_directories(dictionnaires);
    return dictionnaires;
}

/// The same with the large word list shipped as the French dictionary; false when the
/// list is missing.
inline bool preparer_dossiers_francais(const QTemporaryDir& donnees,
                                       const QTemporaryDir& programme) {
    std::error_code err;
    std::filesystem::copy_file(ZORVANE_LISTE_FRANCAISE,
                               preparer_dossiers(donnees, programme) / "fr.txt", err);
    return !err;
}

/// Runs the registered benchmarks inside a Qt application on the offscreen platform;
/// `preparer` runs once the application exists.
/// `terminer` runs while the application object still exists: windows the benchmarks keep
/// must go there, never after it.
template <typename Preparer, typename Terminer>
int principal_qt(int argc, char** argv, Preparer preparer, Terminer terminer) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    preparer();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    terminer();
    return 0;
}
template <typename Preparer> int principal_qt(int argc, char** argv, Preparer preparer) {
    return principal_qt(argc, argv, preparer, [] {});
}
inline int principal_qt(int argc, char** argv) {
    return principal_qt(argc, argv, [] {});
}
#endif

} // namespace zorvane::bench
