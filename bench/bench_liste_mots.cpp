// The word list over the Debian French word list (package wfrench, 346,205 words; 47,940
// decomposable in "normalise" mode): one filter keystroke, the grouped view, and the same
// with the model reset, the tree view's layout and its painting on the offscreen platform.

#include "core/dictionary.h"
#include "core/liste_mots.h"
#include "core/solver.h"
#include "outils_bench.h"
#include "ui/commun/fenetres.h"
#include "ui/principale/modele_liste_mots.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zorvane;

// Both analyses run on the first call, whichever mode it asks for, since both statics are
// initialised before the mode is tested; later calls only pick a reference. The objects live until
// the program ends. Any mode other than MODE_STRICT gets the normalise results.
const solver::Resultats& resultats(std::string_view mode) {
    const std::vector<std::string>& mots = bench::liste_francaise();
    static const solver::Resultats normalise = solver::analyser_mots(mots, solver::MODE_NORMALISE);
    static const solver::Resultats strict = solver::analyser_mots(mots, solver::MODE_STRICT);
    return mode == solver::MODE_STRICT ? strict : normalise;
}

// Runs at the top of the benchmarks, so the one-off analyses are paid for here and not inside a
// timed loop. An empty result is taken as a missing word list; the caller must then return without
// entering its loop.
bool liste_presente(benchmark::State& etat) {
    if (resultats(solver::MODE_NORMALISE).empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return false;
    }
    return true;
}

/// A tree view as the main window sets it up, shown offscreen at the size of the list pane.
class Arbre : public QTreeView {
public:
    Arbre() {
        setModel(&modele);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        header()->setStretchLastSection(false);
        modele.definir_entete(gui::ModeleListeMots::COLONNE_NB, QStringLiteral("Solutions"));
        modele.afficher_colonne_mot(QStringLiteral("Mot"));
        // moveSection takes visual positions, so the logical column is converted first. Words then
        // show on the left whatever their logical column number.
        header()->moveSection(header()->visualIndex(gui::ModeleListeMots::COLONNE_MOT), 0);
        setColumnWidth(gui::ModeleListeMots::COLONNE_NB, 90);
        setColumnWidth(gui::ModeleListeMots::COLONNE_MOT, 420);
        resize(536, 600);
        show();
    }
    /// What one rebuild costs the interface: emptying, filling, laying out and painting what
    /// is in view.
    void reconstruire(const solver::Resultats& r, std::string_view filtre) {
        modele.vider();
        modele.reconstruire(r, filtre, QStringLiteral("{0}  —  {1} mot(s)"));
        // The view normally puts its layout off until the event loop runs. No event loop turns
        // here, so the layout is forced, which makes its cost fall within the rebuild being timed.
        executeDelayedItemsLayout();
        // Paints at once into the image instead of waiting for a paint event; the call comes back
        // through paintEvent below and is counted there.
        viewport()->render(&image);
    }
    gui::ModeleListeMots modele;
    QImage image{536, 600, QImage::Format_ARGB32_Premultiplied};
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent* evenement) override {
        ++peintures;
        QTreeView::paintEvent(evenement);
    }
};

// Pure logic: the index is warm, as it is from the second keystroke on.
void BM_VueFiltree(benchmark::State& etat, const char* avant, const char* apres) {
    if (!liste_presente(etat))
        return;
    const auto& r = resultats(solver::MODE_NORMALISE);
    liste_mots::IndexMots index;
    index.construire_vue(r, avant);
    // The index was primed with avant, so the first timed pass uses apres and the two then
    // alternate: car, ca, car and so on for the ca_car case. The reported time averages both
    // directions.
    bool bascule = false;
    for (auto _ : etat) {
        const liste_mots::Vue vue = index.construire_vue(r, bascule ? avant : apres);
        bascule = !bascule;
        benchmark::DoNotOptimize(vue.mots.data());
    }
    // Built again because the filter left by the loop depends on whether the number of iterations
    // is odd or even.
    etat.counters["lignes_apres"] = static_cast<double>(index.construire_vue(r, apres).mots.size());
}

void BM_VueGroupee(benchmark::State& etat) {
    if (!liste_presente(etat))
        return;
    const auto& r = resultats(solver::MODE_NORMALISE);
    liste_mots::IndexMots index;
    index.construire_vue(r, "");
    for (auto _ : etat) {
        const liste_mots::Vue vue = index.construire_vue(r, "");
        benchmark::DoNotOptimize(vue.mots.data());
    }
    etat.counters["mots"] = static_cast<double>(r.size());
}

// New results each time (strict and normalise in turn): the index is rebuilt too.
void BM_VueGroupeeNouveauxResultats(benchmark::State& etat) {
    if (!liste_presente(etat))
        return;
    liste_mots::IndexMots index;
    bool strict = false;
    for (auto _ : etat) {
        // The two modes return different objects, so two passes in a row never see the same
        // results. The first pass starts from an empty index and is timed too.
        const auto& r = resultats(strict ? solver::MODE_STRICT : solver::MODE_NORMALISE);
        strict = !strict;
        const liste_mots::Vue vue = index.construire_vue(r, "");
        benchmark::DoNotOptimize(vue.mots.data());
    }
}

// The whole rebuild behind the tree view.
void BM_ArbreFrappe(benchmark::State& etat, const char* avant, const char* apres) {
    if (!liste_presente(etat))
        return;
    const auto& r = resultats(solver::MODE_NORMALISE);
    Arbre arbre;
    arbre.reconstruire(r, avant);
    bool bascule = false;
    for (auto _ : etat) {
        arbre.reconstruire(r, bascule ? avant : apres);
        bascule = !bascule;
    }
    // Read before the closing rebuild, which is therefore left out. The priming rebuild is
    // counted: with 10 iterations and one painting per rebuild, this shows 11 / 10 = 1.1.
    etat.counters["peintures"] =
        benchmark::Counter(arbre.peintures, benchmark::Counter::kAvgIterations);
    arbre.reconstruire(r, apres);
    etat.counters["lignes_apres"] = static_cast<double>(arbre.modele.rowCount());
}

void BM_ArbreGroupe(benchmark::State& etat) {
    if (!liste_presente(etat))
        return;
    const auto& r = resultats(solver::MODE_NORMALISE);
    Arbre arbre;
    // Starts from a filtered tree, so the first timed pass goes from filtered to grouped; later
    // passes refill a grouped tree with the same groups.
    arbre.reconstruire(r, "ca");
    for (auto _ : etat)
        arbre.reconstruire(r, "");
    // rowCount without a parent counts top-level rows only, hence groups and not words.
    etat.counters["groupes"] = static_cast<double>(arbre.modele.rowCount());
}

void BM_ArbreGroupeNouveauxResultats(benchmark::State& etat) {
    if (!liste_presente(etat))
        return;
    Arbre arbre;
    bool strict = false;
    for (auto _ : etat) {
        arbre.reconstruire(resultats(strict ? solver::MODE_STRICT : solver::MODE_NORMALISE), "");
        strict = !strict;
    }
}

// The first navigation after a rebuild sorts the visible words once.
void BM_NavigationApresReconstruction(benchmark::State& etat) {
    if (!liste_presente(etat))
        return;
    const auto& r = resultats(solver::MODE_NORMALISE);
    liste_mots::IndexMots index;
    // The view is const and built outside the loop, so each pass searches the same words and only
    // mot_proche is timed.
    const liste_mots::Vue vue = index.construire_vue(r, "");
    for (auto _ : etat) {
        const auto cible = liste_mots::mot_proche(vue.mots, "fermeture");
        benchmark::DoNotOptimize(cible);
    }
}

// Each repetition runs the whole benchmark function again with a new index or tree; only the
// static analyses are kept. Aggregates such as the median are reported in place of the 15 single
// runs.
constexpr int REPETITIONS = 15;

BENCHMARK_CAPTURE(BM_VueFiltree, ca_car, "ca", "car")
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// An empty filter gives the grouped view, so this case switches between grouped and filtered on
// each pass, while ca_car stays filtered.
BENCHMARK_CAPTURE(BM_VueFiltree, vide_e, "", "e")
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VueGroupee)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VueGroupeeNouveauxResultats)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArbreFrappe, ca_car, "ca", "car")
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArbreFrappe, vide_e, "", "e")
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbreGroupe)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbreGroupeNouveauxResultats)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationApresReconstruction)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::principal_qt(argc, argv, [] { gui::_installer_hauteur_lignes_arbres(); });
}
