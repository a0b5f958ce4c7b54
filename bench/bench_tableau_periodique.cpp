// The periodic table window with the Debian French word list (wfrench, 346,205 words) as the
// French dictionary, its analysis cache warm: opening it from the main window until it is
// laid out and painted, and one change of the cells' display mode. Offscreen platform.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/principale/application_zorvane.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

/// The main window, made on first use and destroyed before the application object.
std::unique_ptr<gui::ApplicationZorvane>& fenetre_gardee() {
    static std::unique_ptr<gui::ApplicationZorvane> fenetre;
    return fenetre;
}

/// The main window with the French list loaded and analysed; null when the list is missing.
std::unique_ptr<gui::ApplicationZorvane> ouvrir_fenetre_principale() {
    static QTemporaryDir donnees;
    static QTemporaryDir programme;
    if (!bench::preparer_dossiers_francais(donnees, programme))
        return nullptr;
    cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire("fr"), "fr", "normalise");
    auto f = std::make_unique<gui::ApplicationZorvane>();
    auto* statut = f->findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return f;
}

gui::ApplicationZorvane* fenetre_principale() {
    static const bool ouverte = [] {
        fenetre_gardee() = ouvrir_fenetre_principale();
        return true;
    }();
    (void)ouverte;
    return fenetre_gardee().get();
}

/// Lets the pending layout and painting of the shown windows happen.
void laisser_dessiner() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void BM_OuvrirTableauPeriodique(benchmark::State& etat) {
    auto* principale = fenetre_principale();
    if (principale == nullptr) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        principale->ouvrir_tableau_periodique();
        laisser_dessiner();
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
        delete principale->findChild<gui::FenetreTableauPeriodique*>();
    }
}
BENCHMARK(BM_OuvrirTableauPeriodique)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_ChangerModeAffichage(benchmark::State& etat) {
    auto* principale = fenetre_principale();
    if (principale == nullptr) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    principale->ouvrir_tableau_periodique();
    auto* tableau = principale->findChild<gui::FenetreTableauPeriodique*>();
    laisser_dessiner();
    const std::array<QRadioButton*, 3> modes{
        tableau->findChild<QRadioButton*>(QStringLiteral("mode_sans_noms")),
        tableau->findChild<QRadioButton*>(QStringLiteral("mode_sans_symboles")),
        tableau->findChild<QRadioButton*>(QStringLiteral("mode_tout_afficher"))};
    std::size_t suivant = 0;
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        modes[suivant]->click();
        laisser_dessiner();
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
        suivant = (suivant + 1) % modes.size();
    }
    delete tableau;
}
BENCHMARK(BM_ChangerModeAffichage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(
        argc, argv, [] {}, [] { fenetre_gardee().reset(); });
}
