// The dictionary store and the analysis cache on a large word list (Debian's wfrench):
// loading with a progress callback, the fingerprint, a cache hit and a cache miss.
// Each benchmark works in a temporary data folder of its own.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/solver.h"
#include "core/zorvane_paths.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace cache = zorvane::cache_analyse;
namespace dictionary = zorvane::dictionary;

// A data folder holding the list as the French dictionary; removed at exit.
class Environnement {
public:
    Environnement() {
        std::string modele = (fs::temp_directory_path() / "zorvane-bench-XXXXXX").string();
        racine_ = mkdtemp(modele.data());
        zorvane::paths::definir_dossier_programme(racine_ / "programme");
        zorvane::paths::initialiser_dossiers(racine_ / "donnees");
        fs::create_directories(dictionary::DOSSIER_DICTIONNAIRES());
        fs::copy_file(ZORVANE_LISTE_FRANCAISE, dictionary::DOSSIER_DICTIONNAIRES() / "fr.txt");
        mots = dictionary::charger_dictionnaire("fr");
    }
    ~Environnement() {
        std::error_code err;
        fs::remove_all(racine_, err);
    }
    std::vector<std::string> mots;

private:
    fs::path racine_;
};

Environnement& environnement() {
    static Environnement env;
    return env;
}

void BM_ChargerDictionnaire(benchmark::State& state) {
    environnement();
    std::size_t appels = 0;
    for (auto _ : state) {
        auto mots = dictionary::charger_dictionnaire("fr", [&](double f) {
            ++appels;
            benchmark::DoNotOptimize(f);
        });
        benchmark::DoNotOptimize(mots.data());
    }
    state.counters["mots"] = static_cast<double>(environnement().mots.size());
    state.counters["appels"] =
        benchmark::Counter(static_cast<double>(appels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChargerDictionnaire)->Unit(benchmark::kMillisecond);

void BM_Empreinte(benchmark::State& state) {
    const auto& mots = environnement().mots;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache::empreinte(mots));
    }
}
BENCHMARK(BM_Empreinte)->Unit(benchmark::kMillisecond);

// Fingerprint and read of the user cache file.
void BM_CacheTouche(benchmark::State& state) {
    const auto& mots = environnement().mots;
    cache::vider_cache();
    cache::analyser_avec_cache(mots, "fr", "normalise");
    for (auto _ : state) {
        auto resultats = cache::analyser_avec_cache(mots, "fr", "normalise");
        benchmark::DoNotOptimize(resultats.data());
    }
    state.counters["resultats"] =
        static_cast<double>(cache::analyser_avec_cache(mots, "fr", "normalise").size());
}
BENCHMARK(BM_CacheTouche)->Unit(benchmark::kMillisecond);

// Fingerprint, two failed reads, the analysis and the write.
void BM_CacheManque(benchmark::State& state) {
    const auto& mots = environnement().mots;
    for (auto _ : state) {
        state.PauseTiming();
        cache::vider_cache();
        state.ResumeTiming();
        auto resultats = cache::analyser_avec_cache(mots, "fr", "normalise");
        benchmark::DoNotOptimize(resultats.data());
    }
    state.counters["octets_fichier"] = static_cast<double>(
        fs::file_size(cache::DOSSIER_CACHE() / cache::nom_fichier_cache("fr", "normalise")));
}
BENCHMARK(BM_CacheManque)->Unit(benchmark::kMillisecond);

// The analysis alone, for comparison with the miss.
void BM_AnalyseSeule(benchmark::State& state) {
    const auto& mots = environnement().mots;
    for (auto _ : state) {
        auto resultats = zorvane::solver::analyser_mots(mots, "normalise");
        benchmark::DoNotOptimize(resultats.data());
    }
}
BENCHMARK(BM_AnalyseSeule)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
