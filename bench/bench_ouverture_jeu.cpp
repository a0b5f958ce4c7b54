// Opening the tiles game from a main window that holds the analysis of the Debian French word
// list (wfrench, 346,205 words) as its French dictionary, analysis cache warm: the time from
// the module's opening call (the setup dialog answered at once) until the full-screen window
// is laid out and painted, all of it spent on the interface thread. Offscreen platform; each
// run is one opening, and the median of the repetitions is the figure to read.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "outils_bench.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zorvane;

namespace {

/// The main window with a setup dialog that answers at once.
class Principale : public gui::ApplicationZorvane {
public:
    using gui::ApplicationZorvane::ApplicationZorvane;
    std::optional<gui::ConfigurationPartie> _demander_configuration_multijoueur() override {
        return gui::ConfigurationPartie{{QStringLiteral("Ada")}, 180};
    }
};

Principale* fenetre_principale() {
    static std::unique_ptr<Principale> fenetre = []() {
        static QTemporaryDir donnees;
        static QTemporaryDir programme;
        if (!bench::preparer_dossiers_francais(donnees, programme))
            return std::unique_ptr<Principale>();
        cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire("fr"), "fr",
                                           "normalise");
        auto f = std::make_unique<Principale>();
        auto* statut = f->findChild<QLabel*>(QStringLiteral("barre_statut"));
        while (!statut->text().contains(QStringLiteral(" sur ")))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return f;
    }();
    return fenetre.get();
}

void BM_OuvrirJeu(benchmark::State& etat) {
    Principale* principale = fenetre_principale();
    if (principale == nullptr) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        principale->ouvrir_mode_jeu();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
        qDeleteAll(principale->findChildren<gui::FenetreJeu*>());
    }
}
BENCHMARK(BM_OuvrirJeu)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
