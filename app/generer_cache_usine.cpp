// zorvane-generer-cache: writes the factory analysis cache of shipped dictionaries at build
// time, one file per language and mode, with the same reader and the same record as the
// program, so that a fresh installation finds its first analysis already done.
//
//   zorvane-generer-cache DOSSIER LANGUE FICHIER [LANGUE FICHIER]...

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/elements.h"
#include "core/fichiers.h"
#include "core/solver.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage : zorvane-generer-cache DOSSIER LANGUE FICHIER "
                             "[LANGUE FICHIER]...\n");
        return 2;
    }
    try {
        zorvane::elements::verifier_tables();
        const fs::path dossier = argv[1];
        fs::create_directories(dossier);
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string langue = argv[i];
            const auto mots = zorvane::dictionary::lire_fichier_mots(argv[i + 1]);
            const std::string empreinte = zorvane::cache_analyse::empreinte(mots);
            for (std::string_view mode :
                 {zorvane::solver::MODE_STRICT, zorvane::solver::MODE_NORMALISE}) {
                const auto resultats = zorvane::solver::analyser_mots(mots, mode);
                // Written directly rather than through ecrire_cache: here a failure must
                // stop the build.
                zorvane::fichiers::remplacer_fichier(
                    dossier / zorvane::cache_analyse::nom_fichier_cache(langue, mode),
                    zorvane::cache_analyse::encoder_cache(empreinte, mode, resultats), false);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvane-generer-cache : %s\n", e.what());
        return 1;
    }
}
