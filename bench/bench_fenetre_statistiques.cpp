// Opening the statistics window with warm caches, the Debian word lists (wfrench,
// wamerican, wspanish) as the three dictionaries: from a new main window (five openings, the
// first one reading the dictionaries), the first opening alone, and each opening after a
// first one; and one sort click. Offscreen platform.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/principale/application_zorvane.h"
#include "ui/statistiques/fenetre_statistiques.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

struct Dossiers {
    QTemporaryDir donnees, programme;
    bool pret = false;
    Dossiers() {
        const fs::path dictionnaires = bench::preparer_dossiers(donnees, programme);
        std::error_code e1, e2, e3;
        fs::copy_file(ZORVANE_LISTE_FRANCAISE, dictionnaires / "fr.txt", e1);
        fs::copy_file("/usr/share/dict/american-english", dictionnaires / "en.txt", e2);
        fs::copy_file("/usr/share/dict/spanish", dictionnaires / "es.txt", e3);
        pret = !e1 && !e2 && !e3;
        if (pret) {
            for (const char* langue : {"fr", "en", "es"})
                cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire(langue), langue,
                                                   "normalise");
        }
    }
};

Dossiers& dossiers() {
    static auto* d = new Dossiers;
    return *d;
}

/// Whether the word lists are there; otherwise the benchmark is skipped, saying why.
bool listes_pretes(benchmark::State& etat) {
    if (!dossiers().pret)
        etat.SkipWithError("word lists missing (install wfrench, wamerican, wspanish)");
    return dossiers().pret;
}

/// A main window whose own start-up analysis is over.
std::unique_ptr<gui::ApplicationZorvane> fenetre_principale() {
    auto f = std::make_unique<gui::ApplicationZorvane>();
    auto* statut = f->findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return f;
}

void BM_OuvertureFenetreStatistiques(benchmark::State& etat) {
    if (!listes_pretes(etat))
        return;
    auto f = fenetre_principale();
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        f->ouvrir_statistiques();
        QCoreApplication::processEvents();
        etat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
        etat.PauseTiming();
        qDeleteAll(f->findChildren<gui::FenetreStatistiques*>());
        etat.ResumeTiming();
    }
}

/// The first opening from a main window whose analysis is over, as a user opens the window
/// after starting the program: the other two dictionaries are read and their caches decoded.
void BM_PremiereOuvertureFenetreStatistiques(benchmark::State& etat) {
    if (!listes_pretes(etat))
        return;
    for (auto _ : etat) {
        etat.PauseTiming();
        auto f = fenetre_principale();
        etat.ResumeTiming();
        QElapsedTimer chrono;
        chrono.start();
        f->ouvrir_statistiques();
        QCoreApplication::processEvents();
        etat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
        etat.PauseTiming();
        qDeleteAll(f->findChildren<gui::FenetreStatistiques*>());
        f.reset();
        etat.ResumeTiming();
    }
}

/// Each opening after a first one, as the user opens the window again with the same
/// dictionaries.
void BM_OuvertureSuivanteFenetreStatistiques(benchmark::State& etat) {
    if (!listes_pretes(etat))
        return;
    // Kept for the whole run and never destroyed: it must not outlive the application object.
    static auto* f = fenetre_principale().release();
    static const bool premiere = [] {
        f->ouvrir_statistiques();
        QCoreApplication::processEvents();
        qDeleteAll(f->findChildren<gui::FenetreStatistiques*>());
        return true;
    }();
    (void)premiere;
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        f->ouvrir_statistiques();
        QCoreApplication::processEvents();
        etat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
        qDeleteAll(f->findChildren<gui::FenetreStatistiques*>());
    }
}

void BM_TriFenetreStatistiques(benchmark::State& etat) {
    if (!listes_pretes(etat))
        return;
    auto f = fenetre_principale();
    f->ouvrir_statistiques();
    auto* s = f->findChildren<gui::FenetreStatistiques*>().back();
    QCoreApplication::processEvents();
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        s->_trier_tableau_statistiques("nom");
        QCoreApplication::processEvents(); // the table repaints its new order
        etat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_OuvertureFenetreStatistiques)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK(BM_PremiereOuvertureFenetreStatistiques)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OuvertureSuivanteFenetreStatistiques)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TriFenetreStatistiques)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
