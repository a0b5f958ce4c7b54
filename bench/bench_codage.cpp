// The text encoder on a 20,000-word French text: reading the words, the HTML paragraph and
// the save block (each form decomposes the text once, as the window's calls do).

#include "core/codage.h"
#include "texte_long.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

void BM_mots_avec_decompositions(benchmark::State& etat) {
    const std::string& texte = bench::texte_20000_mots();
    for (auto _ : etat)
        benchmark::DoNotOptimize(codage::mots_avec_decompositions(texte));
}
BENCHMARK(BM_mots_avec_decompositions)->Unit(benchmark::kMillisecond);

void BM_html_paragraphe(benchmark::State& etat) {
    const std::string& texte = bench::texte_20000_mots();
    for (auto _ : etat)
        benchmark::DoNotOptimize(codage::texte_en_html_paragraphe(texte, "normalise", "fr"));
}
BENCHMARK(BM_html_paragraphe)->Unit(benchmark::kMillisecond);

void BM_bloc_sauvegarde(benchmark::State& etat) {
    const std::string& texte = bench::texte_20000_mots();
    for (auto _ : etat)
        benchmark::DoNotOptimize(codage::formater_bloc_sauvegarde(texte, "normalise", "fr"));
}
BENCHMARK(BM_bloc_sauvegarde)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
