#pragma once
// Analysis results kept for the windows that open over them, so that opening a window does
// not fingerprint, read and decode a whole dictionary again on the interface thread.

#include "core/solver.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::gui {

/// What a set of results was computed from: the analysed word list (shared with the run
/// that analysed it, not copied), its language and its mode.
struct OrigineResultats {
    std::shared_ptr<const std::vector<std::string>> mots;
    std::string langue;
    std::string mode;
};

/// Whether results of that origin are the analysis of `mots` in that language and mode,
/// that is what the analysis cache would return for them: the same words in the same order.
bool resultats_valent_pour(const OrigineResultats& origine, const std::vector<std::string>& mots,
                           std::string_view langue, std::string_view mode);

/// What tells one state of a file from another without reading it: its size and modification
/// time and, where the system has them, its device, file number and change time (a file
/// replaced through a rename is a new file).
struct IdentiteFichier {
    std::uintmax_t taille = 0;
    std::int64_t modification = 0;
    std::int64_t changement = 0;
    std::uint64_t appareil = 0;
    std::uint64_t numero = 0;
    bool operator==(const IdentiteFichier&) const = default;
};
/// The identity of a regular file; none when it cannot be read.
std::optional<IdentiteFichier> identite_fichier(const std::filesystem::path& chemin);

/// A language's dictionary file as it was when words were read from it, its identity taken
/// before the reading.
struct LectureDictionnaire {
    std::string langue;
    std::filesystem::path chemin;
    IdentiteFichier identite;
};
/// The file of `langue`'s dictionary, as it is before it is read; none when its identity
/// cannot be read (then nothing read from it is taken for its content later).
std::optional<LectureDictionnaire> avant_lecture(const std::string& langue);
/// Whether the file still is as it was read: the words read are still its words.
bool toujours_tel_que_lu(const LectureDictionnaire& lecture);

/// The results of the languages' dictionaries (their user copies), each kept for as long as
/// its file is unchanged and asked again in the same mode; a changed file, another mode or a
/// file whose identity cannot be read is loaded and analysed again.
class MemoResultatsDictionnaires {
public:
    using Analyser = std::function<solver::Resultats(
        const std::vector<std::string>& mots, const std::string& langue, const std::string& mode)>;

    /// The results of `langue`'s dictionary in `mode`, from the memo or from
    /// `dictionary::charger_dictionnaire` and `analyser`, whose errors reach the caller.
    /// Valid until the next call for the same language.
    const solver::Resultats& resultats(const std::string& langue, const std::string& mode,
                                       const Analyser& analyser);

private:
    struct Entree {
        std::string langue;
        std::string mode;
        std::filesystem::path chemin;
        IdentiteFichier identite;
        solver::Resultats resultats;
    };
    std::list<Entree> entrees_; // a list: the results handed out stay where they are
};

} // namespace zorvane::gui
