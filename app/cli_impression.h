#pragma once
// Shared by the PDF commands of zorvane-cli (fiche, affiche): the Qt application they draw
// with, the choice of a value from a list, and the output option.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

// zorvane-cli itself does not load Qt, so that every other command starts in a few
// milliseconds: its PDF commands hand over to zorvane-cli-pdf, the same tool built with the
// interface's renderer, installed beside it. That program draws the documents itself, and
// so does zorvane-cli on Windows, which has no exec.

/// Whether this program draws PDF documents itself (it is zorvane-cli-pdf).
bool impression_disponible();

/// Runs `travail` inside a Qt application on the offscreen platform, which needs no
/// display: fonts and the PDF writer need one. Qt's own diagnostics are not printed; the
/// tool reports a failure in its one line. In zorvane-cli, runs zorvane-cli-pdf with
/// `arguments` (the command and its options) in place of this process instead, and throws
/// std::runtime_error when there is none (a build without the interface).
void avec_qt_hors_ecran(const std::function<void()>& travail,
                        const std::vector<std::string>& arguments);

/// A check that `valeur` is one of `valeurs`; otherwise "{quoi} : {valeur} (a|b|c)".
CLI::Validator parmi_valeurs(std::vector<std::string> valeurs, const std::string& quoi);

/// The --sortie value, bad usage when it is missing or empty.
const std::string& chemin_sortie(const std::string& sortie);

} // namespace zorvane::cli
