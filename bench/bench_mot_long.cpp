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

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

/// "co" repeated: every pair is Co or C-O, so the solver stops at its 500 decompositions.
QString mot_decomposable(std::int64_t lettres) {
    return QStringLiteral("co").repeated(static_cast<qsizetype>(lettres / 2));
}

void BM_TesterUnMotLong(benchmark::State& etat) {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    std::ofstream(bench::preparer_dossiers(donnees, programme) / "fr.txt") << "fer\ncarbone\nsel\n";

    gui::ApplicationZorvane fenetre;
    fenetre.showNormal();
    fenetre.resize(1600, 900);
    auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    auto* champ = fenetre.findChild<QLineEdit*>(QStringLiteral("champ_test"));
    auto* chaines = fenetre.findChild<QPlainTextEdit*>(QStringLiteral("zone_chaines"));
    const QString mot = mot_decomposable(etat.range(0));
    QImage image(fenetre.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        champ->clear();
        chaines->clear();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        champ->setText(mot);
        emit champ->returnPressed();
        // The tiles are shown once the interface is idle; then everything in view is painted.
        while (chaines->document()->isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        fenetre.render(&image);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(champ->text().size());
}

/// The same word in the dictionary, selected in the word list: its tile rows and code chains.
void BM_SelectionnerUnMotLong(benchmark::State& etat) {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    paths::initialiser_dossiers(donnees.path().toStdString());
    paths::definir_dossier_programme(programme.path().toStdString());
    const fs::path dictionnaires = fs::path(programme.path().toStdString()) / "dictionaries";
    fs::create_directories(dictionnaires);
    const QString mot = mot_decomposable(etat.range(0));
    std::ofstream(dictionnaires / "fr.txt") << "fer\n" << mot.toStdString() << "\n";

    gui::ApplicationZorvane fenetre;
    fenetre.showNormal();
    fenetre.resize(1600, 900);
    auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* filtre = fenetre.findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"));
    filtre->setText(QStringLiteral("coco")); // the long word alone, at the top of the list
    auto* arbre = fenetre.findChild<QTreeView*>(QStringLiteral("arbre"));
    auto* chaines = fenetre.findChild<QPlainTextEdit*>(QStringLiteral("zone_chaines"));
    QImage image(fenetre.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        arbre->clearSelection();
        chaines->clear();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        arbre->setCurrentIndex(arbre->model()->index(0, 0));
        while (chaines->document()->isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        fenetre.render(&image);
        etat.SetIterationTime(static_cast<double>(chrono.nsecsElapsed()) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(mot.size());
}

/// The longest the interface thread is held, from the selection of the long word until its
/// last code chain is in the box: the selection handler itself, then each turn of the event
/// loop (pieces of chains, paintings), the window painted at the end counted as one more.
void BM_PlusLongueAttenteSelection(benchmark::State& etat) {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    paths::initialiser_dossiers(donnees.path().toStdString());
    paths::definir_dossier_programme(programme.path().toStdString());
    const fs::path dictionnaires = fs::path(programme.path().toStdString()) / "dictionaries";
    fs::create_directories(dictionnaires);
    const QString mot = mot_decomposable(etat.range(0));
    std::ofstream(dictionnaires / "fr.txt") << "fer\n" << mot.toStdString() << "\n";

    gui::ApplicationZorvane fenetre;
    fenetre.showNormal();
    fenetre.resize(1600, 900);
    auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* filtre = fenetre.findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"));
    filtre->setText(QStringLiteral("coco"));
    auto* arbre = fenetre.findChild<QTreeView*>(QStringLiteral("arbre"));
    auto* chaines = fenetre.findChild<QPlainTextEdit*>(QStringLiteral("zone_chaines"));
    QImage image(fenetre.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        arbre->clearSelection();
        chaines->clear();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        arbre->setCurrentIndex(arbre->model()->index(0, 0));
        qint64 pire = chrono.nsecsElapsed();
        // 500 decompositions: 500 lines once the last piece is in.
        while (chaines->blockCount() < 500) {
            chrono.restart();
            QCoreApplication::processEvents();
            pire = std::max(pire, chrono.nsecsElapsed());
        }
        chrono.restart();
        fenetre.render(&image);
        pire = std::max(pire, chrono.nsecsElapsed());
        etat.SetIterationTime(static_cast<double>(pire) / 1e9);
    }
    etat.counters["lettres"] = static_cast<double>(mot.size());
}

/// The same longest hold for the word typed into the test field and tested: the test itself,
/// then each turn of the event loop until its last code chain is in; the paste of the word
/// into the field and its painting (Qt's own line edit) are a counter of their own.
void BM_PlusLongueAttenteTest(benchmark::State& etat) {
    QTemporaryDir donnees;
    QTemporaryDir programme;
    std::ofstream(bench::preparer_dossiers(donnees, programme) / "fr.txt") << "fer\ncarbone\nsel\n";

    gui::ApplicationZorvane fenetre;
    fenetre.showNormal();
    fenetre.resize(1600, 900);
    auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
    while (!statut->text().contains(QStringLiteral(" sur ")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* champ = fenetre.findChild<QLineEdit*>(QStringLiteral("champ_test"));
    auto* chaines = fenetre.findChild<QPlainTextEdit*>(QStringLiteral("zone_chaines"));
    const QString mot = mot_decomposable(etat.range(0));
    QImage image(fenetre.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 collage = 0;
    for (auto _ : etat) {
        champ->clear();
        chaines->clear();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        // The paste, and its painting, before the word is tested, as a user sees it.
        champ->setText(mot);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        fenetre.render(&image);
        collage = std::max(collage, chrono.nsecsElapsed());
        chrono.restart();
        emit champ->returnPressed();
        qint64 pire = chrono.nsecsElapsed();
        while (chaines->blockCount() < 500) {
            chrono.restart();
            QCoreApplication::processEvents();
            pire = std::max(pire, chrono.nsecsElapsed());
        }
        chrono.restart();
        fenetre.render(&image);
        pire = std::max(pire, chrono.nsecsElapsed());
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
