// Solver speed over the Debian French word list (package wfrench, 346,205 words).

#include "core/dictionary.h"
#include "core/solver.h"
#include "outils_bench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zorvane;

using bench::liste_francaise;

void analyser_liste(benchmark::State& etat, std::string_view mode) {
    const auto& mots = liste_francaise();
    if (mots.empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    std::size_t trouves = 0;
    for (auto _ : etat) {
        // The result is local to the pass, so freeing it is timed along with the analysis.
        const auto r = solver::analyser_mots(mots, mode);
        trouves = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    etat.counters["mots"] = static_cast<double>(mots.size());
    etat.counters["decomposables"] = static_cast<double>(trouves);
}

void BM_AnalyserMotsNormalise(benchmark::State& etat) {
    analyser_liste(etat, solver::MODE_NORMALISE);
}
void BM_AnalyserMotsStrict(benchmark::State& etat) {
    analyser_liste(etat, solver::MODE_STRICT);
}

void BM_EstDecomposableListe(benchmark::State& etat) {
    const auto& mots = liste_francaise();
    // One Decomposeur serves all the words and all the passes, so building it is not part of the
    // time.
    solver::Decomposeur d;
    for (auto _ : etat) {
        std::size_t n = 0;
        for (const auto& mot : mots) {
            // A true result adds 1; the sum passed to DoNotOptimize keeps the calls from being
            // optimised away.
            n += d.est_decomposable(mot);
        }
        benchmark::DoNotOptimize(n);
    }
}

void BM_Decomposer(benchmark::State& etat, const std::string& mot) {
    for (auto _ : etat) {
        auto r = solver::decomposer(mot);
        benchmark::DoNotOptimize(r.data());
    }
}

// An n of zero or less gives an empty string.
std::string repeter(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

} // namespace

BENCHMARK(BM_AnalyserMotsNormalise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyserMotsStrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstDecomposableListe)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decomposer, carbone, std::string("carbone"));
BENCHMARK_CAPTURE(BM_Decomposer, cafe_accent, std::string("Café"));
// Each "co" reads as Co or C-O, so 12 of them allow 2^12 = 4,096 splits, well past the 500 at
// which the solver stops.
BENCHMARK_CAPTURE(BM_Decomposer, douze_co_500, repeter("co", 12));
// 5,000 pairs make a word of 10,000 letters, so beside the 24-letter case above it shows what
// length alone adds once the number of splits is capped.
BENCHMARK_CAPTURE(BM_Decomposer, co_x5000, repeter("co", 5000))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
