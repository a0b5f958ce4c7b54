// The tile display on the offscreen platform: showing a word with 500 decompositions in the
// main window's panel and painting what is in view into an image, painting all 500 rows,
// and the row geometry alone.

#include "core/solver.h"
#include "outils_bench.h"
#include "ui/commun/geometrie_cases.h"
#include "ui/commun/peintre_cases.h"
#include "ui/principale/panneau_decompositions.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zorvane;

namespace {

/// A word whose every "co" is Co or C-O: the solver keeps 500 of its 512 decompositions.
constexpr char MOT_500[] = "cocococococococococo";

/// The panel with the controls the main window would give it, on screen offscreen.
struct Panneau {
    QWidget fenetre;
    QScrollArea* zone = new QScrollArea(&fenetre);
    QWidget* cadre = new QWidget;
    QPlainTextEdit* chaines = new QPlainTextEdit(&fenetre);
    QLabel* copie = new QLabel(&fenetre);
    QLabel* info = new QLabel(&fenetre);
    gui::PanneauDecompositions* panneau;

    Panneau() {
        zone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        zone->setWidget(cadre);
        fenetre.resize(860, 640);
        zone->setGeometry(0, 0, 860, 500);
        chaines->setGeometry(0, 500, 860, 120);
        panneau = new gui::PanneauDecompositions({zone, cadre, chaines, copie, info},
                                                 [] { return std::string("fr"); });
        fenetre.show();
        QCoreApplication::processEvents();
        cadre->resize(zone->viewport()->width(), 1);
    }
};

void BM_afficher_500_decompositions(benchmark::State& etat) {
    Panneau p;
    const auto decompositions = solver::decomposer(MOT_500);
    QImage image(p.zone->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        p.panneau->_afficher_decompositions(decompositions);
        p.zone->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    etat.counters["lignes"] = static_cast<double>(p.panneau->lignes().size());
}
BENCHMARK(BM_afficher_500_decompositions)->Unit(benchmark::kMillisecond);

void BM_peindre_les_500_lignes(benchmark::State& etat) {
    const auto decompositions = solver::decomposer(MOT_500);
    gui::OptionsCases options;
    options.cases.niveau_minimum = gui::NiveauDetail::grand;
    QImage image(860, 124, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        for (const auto& d : decompositions) {
            image.fill(Qt::white);
            QPainter peintre(&image);
            gui::_peindre_cases(peintre, image.width(), d, "fr", options);
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_peindre_les_500_lignes)->Unit(benchmark::kMillisecond);

void BM_geometrie_de_10_cases(benchmark::State& etat) {
    const gui::ParametresCases p{104, 124, 8, std::nullopt, gui::NiveauDetail::grand, std::nullopt};
    for (auto _ : etat)
        benchmark::DoNotOptimize(gui::calculer_geometrie(10, 860, p));
}
BENCHMARK(BM_geometrie_de_10_cases);

} // namespace

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
