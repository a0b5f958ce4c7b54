// The PDF worksheet of a 2,000-word French text (the sheet with names, and the puzzle with
// its key), and the periodic table poster in A4 and A3, rendered to bytes in memory.

#include "outils_bench.h"
#include "texte_long.h"
#include "ui/impression/fiches_pdf.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace zorvane;

namespace {

/// The first 2,000 words of the long text.
const std::string& texte_2000_mots() {
    static const std::string texte = [] {
        const std::string& long_texte = bench::texte_20000_mots();
        std::size_t fin = 0;
        for (int mots = 0; mots < 2000 && fin != std::string::npos; ++mots)
            fin = long_texte.find(' ', fin + 1);
        return long_texte.substr(0, fin);
    }();
    return texte;
}

void BM_fiche_2000_mots(benchmark::State& etat) {
    gui::DemandeFiche d;
    d.texte = texte_2000_mots();
    d.version = static_cast<gui::VersionFiche>(etat.range(0));
    std::size_t octets = 0;
    for (auto _ : etat) {
        const QByteArray pdf = gui::fiche_pdf(d);
        octets = static_cast<std::size_t>(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    etat.counters["Kio"] = static_cast<double>(octets) / 1024;
}
BENCHMARK(BM_fiche_2000_mots)
    ->Arg(static_cast<int>(gui::VersionFiche::fiche))
    ->Arg(static_cast<int>(gui::VersionFiche::enigme))
    ->Unit(benchmark::kMillisecond);

void BM_affiche(benchmark::State& etat) {
    gui::DemandeAffiche d;
    d.papier = static_cast<gui::Papier>(etat.range(0));
    for (auto _ : etat) {
        const QByteArray pdf = gui::affiche_pdf(d);
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_affiche)
    ->Arg(static_cast<int>(gui::Papier::a4))
    ->Arg(static_cast<int>(gui::Papier::a3))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::principal_qt(argc, argv);
}
