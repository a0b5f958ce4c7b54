// The encoding window on the offscreen platform with a 20,000-word French text: a whole
// conversion (chains, numbers, names, the preview's layout) and painting the preview in
// view, then scrolling the preview a page at a time.

#include "outils_bench.h"
#include "texte_long.h"
#include "ui/codage/apercu_codage.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/dialogues.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zorvane;

namespace {

// Returns the window already shown, its source field holding the whole text, with language and
// mode fixed, so callers only have to convert.
std::unique_ptr<gui::FenetreCodage> fenetre_ouverte() {
    gui::ContexteCodage c;
    c.langue = [] { return std::string("fr"); };
    c.mode = [] { return std::string("normalise"); };
    c.dialogues = std::make_shared<gui::DialoguesQt>();
    auto f = std::make_unique<gui::FenetreCodage>(std::move(c));
    // The unique_ptr owns the window; deletion on close would leave it a dangling pointer to
    // delete again.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    QCoreApplication::processEvents();
    f->findChild<QPlainTextEdit*>(QStringLiteral("champ_source"))
        ->setPlainText(QString::fromStdString(bench::texte_20000_mots()));
    return f;
}

void BM_convertir_20000_mots(benchmark::State& etat) {
    auto f = fenetre_ouverte();
    auto* apercu = f->findChild<gui::ApercuCodage*>(QStringLiteral("apercu"));
    // Sized once from the viewport, so the window must already be shown and laid out.
    QImage image(apercu->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        f->convertir();
        // Rendering into an image paints at once, inside the timed loop, instead of waiting for a
        // paint event.
        apercu->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    etat.counters["lignes"] = static_cast<double>(apercu->disposition().lignes.size());
}
BENCHMARK(BM_convertir_20000_mots)->Unit(benchmark::kMillisecond);

void BM_defiler_une_page(benchmark::State& etat) {
    auto f = fenetre_ouverte();
    // Converted before the timed loop, so that only scrolling and painting are measured.
    f->convertir();
    auto* apercu = f->findChild<gui::ApercuCodage*>(QStringLiteral("apercu"));
    QScrollBar* barre = apercu->verticalScrollBar();
    QImage image(apercu->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : etat) {
        // Returns to the top when a full step would pass the end: with a maximum of 1000 and a
        // page step of 300, the positions after 0 are 300, 600, 900, then 0 again.
        barre->setValue(barre->value() + barre->pageStep() > barre->maximum()
                            ? 0
                            : barre->value() + barre->pageStep());
        apercu->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_defiler_une_page)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::principal_qt(argc, argv);
}
