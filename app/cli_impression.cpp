// The pieces the PDF and workbook commands share.

#include "app/cli_impression.h"

#include "app/cli_commun.h"
#include "core/fichiers.h"

#if defined(ZORVANE_FICHES)
#include <QGuiApplication>
#include <QtGlobal>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace zorvane::cli {

#if defined(ZORVANE_PROGRAMME_PDF) && !defined(_WIN32)
namespace {

/// zorvane-cli-pdf in this program's folder; its bare name (looked up in PATH) where the
/// folder is unknown.
std::string programme_pdf() {
#if defined(__linux__)
    // The error_code overload does not throw: if the link cannot be read, control falls through to
    // the bare name below.
    std::error_code err;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", err);
    if (!err)
        return (exe.parent_path() / ZORVANE_PROGRAMME_PDF).string();
#endif
    return ZORVANE_PROGRAMME_PDF;
}

} // namespace
#endif

void confier_au_programme_complet(const std::vector<std::string>& arguments,
                                  const std::string& sans_lui) {
#if defined(ZORVANE_PROGRAMME_PDF) && !defined(_WIN32)
    (void)sans_lui;
    const std::string programme = programme_pdf();
    // The first entry becomes the new program's argv[0], and the command's arguments follow it.
    std::vector<std::string> copie{programme};
    copie.insert(copie.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings inside copie, which must therefore be complete before this
    // loop and stay unchanged until the exec.
    for (std::string& a : copie)
        argv.push_back(a.data());
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // A successful exec discards this process's memory, and with it any text still in the stdio
    // buffer.
    std::fflush(stdout);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp has failed, since on success it does not return.
    throw std::runtime_error(
        programme + " ne peut pas être lancé : " + zorvane::fichiers::raison_systeme(errno));
#else
    (void)arguments;
    throw std::runtime_error(sans_lui);
#endif
}

void avec_qt_hors_ecran(const std::function<void()>& travail,
                        const std::vector<std::string>& arguments) {
#if defined(ZORVANE_FICHES)
    (void)arguments;
    // Must be set before the application is constructed, because Qt picks its platform plugin at
    // that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // QGuiApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char nom[] = "zorvane-cli";
    static char* argv[] = {nom, nullptr};
    // Stays alive for the whole of travail and is destroyed on the way out, also when travail
    // throws.
    const QGuiApplication application(argc, argv);
    travail();
#else
    (void)travail;
    confier_au_programme_complet(
        arguments,
        "les documents PDF ont besoin de l'interface : cette version est construite sans elle");
#endif
}

const std::string& chemin_sortie(const std::string& sortie) {
    if (sortie.empty())
        throw ErreurUsage{"option --sortie manquante"};
    return sortie;
}

} // namespace zorvane::cli
