// The word search window over the Debian French word list (wfrench, 346,205 words; 47,940
// decomposable) installed as the French dictionary of a temporary data folder: opening the
// window with both count tables filled, listing the largest category, and one addition
// followed by the refill of the counts. Offscreen platform; each run is one operation, and
// the medians of the repetitions are the figures to read.

#include "core/solver.h"
#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/commun/dialogues.h"
#include "ui/principale/application_zorvane.h"
#include "ui/recherche/fenetre_recherche.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

/// Answers yes to every question and shows nothing.
class DialoguesOui : public gui::Dialogues {
public:
    void information(QWidget*, const QString&, const QString&) override {}
    void erreur(QWidget*, const QString&, const QString&) override {}
    bool question_oui_non(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> fichier_a_enregistrer(QWidget*,
                                                 const gui::DemandeEnregistrement&) override {
        return std::nullopt;
    }
};

/// The main window with the word list loaded and analysed, made once for all benchmarks.
class Banc {
public:
    static Banc* obtenir() {
        static Banc* banc = [] {
            auto* b = new Banc;
            return b->pret ? b : nullptr;
        }();
        return banc;
    }

    /// Opens one search window and lets it lay itself out and paint.
    gui::FenetreRecherche* ouvrir() {
        principale->ouvrir_recherche_mots();
        gui::FenetreRecherche* ouverte = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<gui::FenetreRecherche*>(w); f != nullptr && f->isVisible())
                ouverte = f;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return ouverte;
    }

    std::unique_ptr<gui::ApplicationZorvane> principale;

private:
    Banc() {
        if (!bench::preparer_dossiers_francais(donnees, programme))
            return;
        principale = std::make_unique<gui::ApplicationZorvane>(std::make_shared<DialoguesOui>());
        auto* statut = principale->findChild<QLabel*>(QStringLiteral("barre_statut"));
        while (!statut->text().contains(QStringLiteral(" sur ")))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pret = true;
    }

    QTemporaryDir donnees;
    QTemporaryDir programme;
    bool pret = false;
};

Banc* banc(benchmark::State& etat) {
    Banc* b = Banc::obtenir();
    if (b == nullptr)
        etat.SkipWithError("word list missing (install wfrench)");
    return b;
}

void BM_OuvrirRecherche(benchmark::State& etat) {
    Banc* b = banc(etat);
    if (b == nullptr)
        return;
    for (auto _ : etat) {
        QElapsedTimer chrono;
        chrono.start();
        gui::FenetreRecherche* f = b->ouvrir();
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
        delete f;
    }
    etat.counters["decomposables"] = static_cast<double>(b->principale->resultats.size());
}

void BM_ListerPlusGrandeCategorie(benchmark::State& etat) {
    Banc* b = banc(etat);
    if (b == nullptr)
        return;
    gui::FenetreRecherche* f = b->ouvrir();
    auto* tableau = f->findChild<QTreeView*>(QStringLiteral("tableau_grammaire"));
    // The top-level row with the largest count.
    QModelIndex plus_grande;
    long maximum = -1;
    for (int r = 0; r < tableau->model()->rowCount(); ++r) {
        const QModelIndex i = tableau->model()->index(r, 0);
        const long n = i.siblingAtColumn(1).data().toString().toLong();
        if (n > maximum) {
            maximum = n;
            plus_grande = i;
        }
    }
    for (auto _ : etat) {
        tableau->clearSelection();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QElapsedTimer chrono;
        chrono.start();
        tableau->setCurrentIndex(plus_grande);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
    etat.counters["mots_listes"] = static_cast<double>(maximum);
    delete f;
}

void BM_AjouterEtRecompter(benchmark::State& etat) {
    Banc* b = banc(etat);
    if (b == nullptr)
        return;
    // A decomposable word the list does not hold.
    const std::string mot = "bacbacbac";
    const auto& mots = b->principale->mots_charges;
    if (std::find(mots.begin(), mots.end(), mot) != mots.end() || !solver::est_decomposable(mot)) {
        etat.SkipWithError("the added word must be absent and decomposable");
        return;
    }
    gui::FenetreRecherche* f = b->ouvrir();
    f->findChild<QLineEdit*>(QStringLiteral("champ_recherche"))
        ->setText(QString::fromStdString(mot));
    for (auto _ : etat) {
        f->lancer_recherche();
        QElapsedTimer chrono;
        chrono.start();
        f->ajouter_depuis_recherche();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
        f->retirer_depuis_recherche();
    }
    delete f;
}

constexpr int REPETITIONS = 15;

BENCHMARK(BM_OuvrirRecherche)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListerPlusGrandeCategorie)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AjouterEtRecompter)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
