// The `zorvane` program: the main window and its tool windows.

#include "core/elements.h"
#include "core/zorvane_paths.h"
#include "ui/application_zorvane.h"

#include <QApplication>
#include <QObject>

namespace {

/// Chooses the data folder, checks the element tables, then runs the main window until it
/// is closed; closing it ends the program even while tool windows are open.
int lancer(int argc, char** argv) {
    namespace paths = zorvane::paths;
    paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
    zorvane::elements::verifier_tables();

    QApplication application(argc, argv);
    auto* fenetre = new zorvane::gui::ApplicationZorvane();
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(fenetre, &QObject::destroyed, &application, &QApplication::quit);
    fenetre->show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    return lancer(argc, argv);
}
