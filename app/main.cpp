// The `zorvane` program: the main window and its tool windows.

#include "core/dictionary.h"
#include "core/elements.h"
#include "core/zorvane_paths.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QObject>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* AIDE =
    "usage : zorvane [OPTION]...\n"
    "\n"
    "Ouvre la fenêtre principale de Zorvane : quels mots du français, de l'anglais et de\n"
    "l'espagnol s'écrivent avec les symboles des éléments chimiques, et comment.\n"
    "\n"
    "Options :\n"
    "  -h, --help                affiche cette aide et quitte\n"
    "      --version             affiche la version et quitte\n"
    "\n"
    "Les options de Qt (-platform, -style, -reverse…) sont acceptées aussi.\n"
    "zorvane-cli donne le solveur en ligne de commande.\n";

/// --help and --version, answered before any window system is needed; -1 when neither
/// is asked for.
int options_sans_fenetre(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(AIDE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
        if (option == "--version") {
            std::printf("zorvane %s\n", std::string(zorvane::paths::VERSION_ACTUELLE).c_str());
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
    }
    return -1;
}

/// What is left once Qt has taken its own options must be nothing: anything else is bad
/// usage, reported with a hint to the help. Returns 2 then, -1 otherwise.
int arguments_restants(const QStringList& arguments) {
    if (arguments.size() <= 1) {
        return -1;
    }
    const QString& argument = arguments.at(1);
    const std::string quoi = argument.startsWith(u'-') ? "option inconnue" : "argument en trop";
    std::fprintf(stderr,
                 "zorvane : %s : %s\nSaisissez « zorvane --help » pour plus d'informations.\n",
                 quoi.c_str(), argument.toLocal8Bit().constData());
    return 2;
}

/// Chooses the data folder, checks the element tables, then runs the main window until it
/// is closed; closing it ends the program even while tool windows are open.
int lancer(int argc, char** argv) {
    namespace paths = zorvane::paths;
    zorvane::fichiers::ignorer_signal_taille_fichier();
    paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
    zorvane::elements::verifier_tables();

    QApplication application(argc, argv);
#if defined(ZORVANE_ID)
    // Ties the windows to the menu entry, for the desktop's task bar and icons.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVANE_ID));
#endif
    if (const int code = arguments_restants(QApplication::arguments()); code >= 0) {
        return code;
    }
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
    if (const int code = options_sans_fenetre(argc, argv); code >= 0) {
        return code;
    }
    terminer(lancer(argc, argv));
}
