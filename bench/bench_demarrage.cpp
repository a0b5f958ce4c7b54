// Time from the main window's creation to its status line reading the analysis count, with
// the Debian French word list (wfrench, 346,205 words) as the French dictionary of a
// temporary data folder whose analysis cache is already warm. Offscreen platform.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

void BM_DemarrageJusquAuStatut(benchmark::State& etat) {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    if (!bench::preparer_dossiers_francais(donnees, programme)) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    // Warm the user cache once, as a second start would find it.
    cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire("fr"), "fr", "normalise");

    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        gui::ApplicationZorvane fenetre;
        auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
        while (!statut->text().contains(QStringLiteral(" sur "))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_DemarrageJusquAuStatut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
