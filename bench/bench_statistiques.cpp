// Element statistics over the Debian French word list (wfrench) analysed in "normalise":
// the multilingual table from three results lists of that size, the single-language table
// and the usage map with its word sets.

#include "core/solver.h"
#include "core/statistiques.h"
#include "outils_bench.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

const solver::Resultats& resultats_francais() {
    static const solver::Resultats r = solver::analyser_mots(bench::liste_francaise(), "normalise");
    return r;
}

void BM_TableauMultilingue(benchmark::State& etat) {
    if (resultats_francais().empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    const statistiques::ResultatsParLangue trois{
        {"fr", resultats_francais()}, {"en", resultats_francais()}, {"es", resultats_francais()}};
    for (auto _ : etat) {
        benchmark::DoNotOptimize(statistiques::construire_tableau_multilingue(trois));
    }
    etat.counters["mots"] = double(resultats_francais().size());
}

void BM_TableauUneLangue(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(
            statistiques::construire_tableau_statistiques(resultats_francais()));
    }
}

void BM_CarteUtilisation(benchmark::State& etat) {
    for (auto _ : etat) {
        benchmark::DoNotOptimize(statistiques::compter_utilisation_elements(resultats_francais()));
    }
}

} // namespace

BENCHMARK(BM_TableauMultilingue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_TableauUneLangue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_CarteUtilisation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();
