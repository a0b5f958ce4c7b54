// Time from a very long word typed in the word test, or selected in the word list, to the
// window painted with it: the result line, the tile rows in view and the code chains.
// Offscreen platform, with a small dictionary already loaded and analysed.

#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace zorvane;

namespace {

/// "co" repeated: every pair is Co or C-O, so the solver stops at its 500 decompositions.
QString mot_decomposable(std::int64_t lettres) {
    return QStringLiteral("co").repeated(static_cast<qsizetype>(lettres / 2));
}

/// A main window at 1600 x 900 over a French dictionary of `mots`, its analysis over; with
/// the long word in the dictionary, the word list is filtered down to it.
struct FenetreMotLong {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    std::unique_ptr<gui::ApplicationZorvane> fenetre;
    QTreeView* arbre = nullptr;
    QPlainTextEdit* chaines = nullptr;
    QImage image;

    explicit FenetreMotLong(const std::string& mots) {
        std::ofstream(bench::preparer_dossiers(donnees, programme) / "fr.txt") << mots;
        fenetre = std::make_unique<gui::ApplicationZorvane>();
        fenetre->showNormal();
        fenetre->resize(1600, 900);
        auto* statut = fenetre->findChild<QLabel*>(QStringLiteral("barre_statut"));
        while (!statut->text().contains(QStringLiteral(" sur ")))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        arbre = fenetre->findChild<QTreeView*>(QStringLiteral("arbre"));
        chaines = fenetre->findChild<QPlainTextEdit*>(QStringLiteral("zone_chaines"));
        image = QImage(fenetre->size(), QImage::Format_ARGB32_Premultiplied);
    }
    /// The long word alone, at the top of the list.
    void filtrer_sur_le_mot_long() {
        fenetre->findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"))
            ->setText(QStringLiteral("coco"));
    }
    /// Runs the event loop until the code chains of 500 decompositions are in; the longest
    /// turn, and the painting of the whole window after them, raise `pire`.
    void attendre_les_chaines(qint64& pire) {
        QElapsedTimer chrono;
        while (chaines->blockCount() < 500) {
            chrono.restart();
            QCoreApplication::processEvents();
            pire = std::max(pire, chrono.nsecsElapsed());
        }
        chrono.restart();
        fenetre->render(&image);
        pire = std::max(pire, chrono.nsecsElapsed());
    }
};

const std::string PETIT_DICTIONNAIRE = "fer\ncarbone\nsel\n";
std::string dictionnaire_avec(const QString& mot) {
    return "fer\n" + mot.toStdString() + "\n";
}

void BM_TesterUnMotLong(benchmark::State& etat) {
    FenetreMotLong f(PETIT_DICTIONNAIRE);
    auto* champ = f.fenetre->findChild<QLineEdit*>(QStringLiteral("champ_test"));
    const QString mot = mot_decomposable(etat.range(0));
    for (auto _ : etat) {
        champ->clear();
        f.chaines->clear();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        champ->setText(mot);
        emit champ->returnPressed();
        // The tiles are shown once the interface is idle; then everything in view is painted.
        while (f.chaines->document()->isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        f.fenetre->render(&f.image);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(champ->text().size());
}

/// The same word in the dictionary, selected in the word list: its tile rows and code chains.
void BM_SelectionnerUnMotLong(benchmark::State& etat) {
    const QString mot = mot_decomposable(etat.range(0));
    FenetreMotLong f(dictionnaire_avec(mot));
    f.filtrer_sur_le_mot_long();
    for (auto _ : etat) {
        f.arbre->clearSelection();
        f.chaines->clear();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        f.arbre->setCurrentIndex(f.arbre->model()->index(0, 0));
        while (f.chaines->document()->isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        f.fenetre->render(&f.image);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(mot.size());
}

/// The longest the interface thread is held, from the selection of the long word until its
/// last code chain is in the box: the selection handler itself, then each turn of the event
/// loop (pieces of chains, paintings), the window painted at the end counted as one more.
void BM_PlusLongueAttenteSelection(benchmark::State& etat) {
    const QString mot = mot_decomposable(etat.range(0));
    FenetreMotLong f(dictionnaire_avec(mot));
    f.filtrer_sur_le_mot_long();
    for (auto _ : etat) {
        f.arbre->clearSelection();
        f.chaines->clear();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        f.arbre->setCurrentIndex(f.arbre->model()->index(0, 0));
        qint64 pire = chrono.nsecsElapsed();
        f.attendre_les_chaines(pire);
        etat.SetIterationTime(static_cast<double>(pire) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(mot.size());
}

/// The same longest hold for the word typed into the test field and tested: the test itself,
/// then each turn of the event loop until its last code chain is in; the paste of the word
/// into the field and its painting (Qt's own line edit) are a counter of their own.
void BM_PlusLongueAttenteTest(benchmark::State& etat) {
    FenetreMotLong f(PETIT_DICTIONNAIRE);
    auto* champ = f.fenetre->findChild<QLineEdit*>(QStringLiteral("champ_test"));
    const QString mot = mot_decomposable(etat.range(0));
    qint64 collage = 0;
    for (auto _ : etat) {
        champ->clear();
        f.chaines->clear();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        // The paste, and its painting, before the word is tested, as a user sees it.
        champ->setText(mot);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        f.fenetre->render(&f.image);
        collage = std::max(collage, chrono.nsecsElapsed());
        chrono.restart();
        emit champ->returnPressed();
        qint64 pire = chrono.nsecsElapsed();
        f.attendre_les_chaines(pire);
        etat.SetIterationTime(static_cast<double>(pire) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(mot.size());
    etat.counters["collage_ms"] = static_cast<double>(collage) / 1e6;
}

} // namespace

BENCHMARK(BM_PlusLongueAttenteSelection)
    ->Arg(40'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_SelectionnerUnMotLong)
    ->Arg(40'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_PlusLongueAttenteTest)
    ->Arg(40'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_TesterUnMotLong)
    ->Arg(40'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return zorvane::bench::principal_qt(argc, argv);
}
