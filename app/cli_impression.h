#pragma once
// Shared by the commands of zorvane-cli that the full program does (the PDF commands fiche
// and affiche, the workbook commands exporter and statistiques): the hand-over to it, the Qt
// application the PDF commands draw with, and the output option.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

// zorvane-cli itself loads neither Qt nor the spreadsheet writer (whose cryptography library
// alone doubles the start-up time), so that every other command starts in a couple of
// milliseconds: its PDF and workbook commands hand over to zorvane-cli-pdf, the same tool
// built with the interface's renderer and the spreadsheet writer, installed beside it. That
// program does them itself, and so does zorvane-cli on Windows, which has no exec.

/// Runs zorvane-cli-pdf with `arguments` (the command and its options) in place of this
/// process. Throws std::runtime_error when it cannot be started, or with `sans_lui` when
/// this build has no such program (a build without the interface).
[[noreturn]] void confier_au_programme_complet(const std::vector<std::string>& arguments,
                                               const std::string& sans_lui);

/// Runs `travail` inside a Qt application on the offscreen platform, which needs no
/// display: fonts and the PDF writer need one. Qt's own diagnostics are not printed; the
/// tool reports a failure in its one line. In zorvane-cli, runs zorvane-cli-pdf with
/// `arguments` (the command and its options) in place of this process instead, and throws
/// std::runtime_error when there is none (a build without the interface).
void avec_qt_hors_ecran(const std::function<void()>& travail,
                        const std::vector<std::string>& arguments);

/// The --sortie value, bad usage when it is missing or empty.
const std::string& chemin_sortie(const std::string& sortie);

} // namespace zorvane::cli
