// Game rules on the Debian French word list (wfrench, 346,205 words): the value table and
// draw weights built from its analysis, and the playable-word searches for a 10-tile hand.

#include "core/jeu.h"
#include "core/solver.h"
#include "outils_bench.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace zorvane;

namespace {

const solver::Resultats& resultats_francais() {
    static const solver::Resultats resultats = solver::analyser_mots(bench::liste_francaise());
    return resultats;
}

/// A hand drawn the way the game draws it, with a fixed seed.
std::vector<std::string> main_de_jeu() {
    std::mt19937 generateur(2026);
    return jeu::tuiles_vers_symboles(
        jeu::tirer_nouvelle_serie(jeu::NOMBRE_TUILES_PAR_DEFAUT,
                                  jeu::construire_poids_tirage(resultats_francais()), generateur));
}

void BM_TablesDuJeu(benchmark::State& etat) {
    const auto& resultats = resultats_francais();
    for (auto _ : etat) {
        benchmark::DoNotOptimize(jeu::construire_table_valeurs(resultats));
        benchmark::DoNotOptimize(jeu::construire_poids_tirage(resultats));
    }
    etat.counters["mots"] = static_cast<double>(resultats.size());
}
BENCHMARK(BM_TablesDuJeu)->Unit(benchmark::kMillisecond);

void BM_MotsPossibles(benchmark::State& etat) {
    const auto& resultats = resultats_francais();
    const auto main = main_de_jeu();
    std::size_t trouves = 0;
    for (auto _ : etat) {
        trouves = jeu::mots_possibles(resultats, main).size();
        benchmark::DoNotOptimize(trouves);
    }
    etat.counters["jouables"] = static_cast<double>(trouves);
}
BENCHMARK(BM_MotsPossibles)->Unit(benchmark::kMillisecond);

void BM_MotsPossiblesUsageMultiple(benchmark::State& etat) {
    const auto& resultats = resultats_francais();
    const auto main = main_de_jeu();
    std::size_t trouves = 0;
    for (auto _ : etat) {
        trouves = jeu::mots_possibles_usage_multiple(resultats, main).size();
        benchmark::DoNotOptimize(trouves);
    }
    etat.counters["jouables"] = static_cast<double>(trouves);
}
BENCHMARK(BM_MotsPossiblesUsageMultiple)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
