// Writing the results workbook of the Debian French word list (wfrench) analysed in
// "normalise", and the process's peak resident memory once written.

#include "core/solver.h"
#include "io/excel_export.h"
#include "outils_bench.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sys/resource.h>

using namespace zorvane;

namespace {

double pic_memoire_mo() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_ClasseurResultats(benchmark::State& etat) {
    static const solver::Resultats r = solver::analyser_mots(bench::liste_francaise(), "normalise");
    if (r.empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    QTemporaryDir dossier;
    const std::filesystem::path chemin =
        std::filesystem::path(dossier.path().toStdString()) / "resultats.xlsx";
    const double avant = pic_memoire_mo();
    for (auto _ : etat) {
        excel_export::exporter_resultats(r, chemin);
    }
    etat.counters["pic_avant_Mo"] = avant;
    etat.counters["pic_apres_Mo"] = pic_memoire_mo();
    etat.counters["fichier_Mo"] = double(std::filesystem::file_size(chemin)) / 1e6;
}

} // namespace

BENCHMARK(BM_ClasseurResultats)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

BENCHMARK_MAIN();
