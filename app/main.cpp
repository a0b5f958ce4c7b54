// The `zorvane` program: the main window and its tool windows.

#include "core/dictionary.h"
#include "core/elements.h"
#include "core/zorvane_paths.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QObject>
#include <cstdio>
#include <cstdlib>

namespace {

/// Chooses the data folder, checks the element tables, then runs the main window until it
/// is closed; closing it ends the program even while tool windows are open.
int lancer(int argc, char** argv) {
    namespace paths = zorvane::paths;
    zorvane::fichiers::ignorer_signal_taille_fichier();
    paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
    zorvane::elements::verifier_tables();

    QApplication application(argc, argv);
    auto* fenetre = new zorvane::gui::ApplicationZorvane();
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(fenetre, &QObject::destroyed, &application, &QApplication::quit);
    fenetre->show();
    return application.exec();
}

/// Ends the program once the main window has closed. An analysis still running on its
/// worker is not waited for: the process ends at once, without running the static
/// destructors the worker might still be using. Its cache write goes through a temporary
/// file and a rename, so no half-written cache file can be left behind.
[[noreturn]] void terminer(int code) {
    std::fflush(nullptr);
    if (zorvane::gui::analyses_en_cours() > 0) {
        std::quick_exit(code);
    }
    std::exit(code);
}

} // namespace

int main(int argc, char** argv) {
    terminer(lancer(argc, argv));
}
