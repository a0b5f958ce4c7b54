/*
 * Tells whether analysis results already held can serve in place of a new analysis, by comparing
 * the words, language and mode they came from, or the identity of the dictionary file behind them.
 * Code that reads a dictionary on its own calls avant_lecture before the reading and
 * toujours_tel_que_lu afterwards; the memo makes the same kind of comparison around its own
 * loading.
 */
#include "ui/commun/resultats_tenus.h"

#include "core/dictionary.h"

#include <algorithm>
#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace zorvane::gui {

// The pointer test spares a word-by-word comparison when the caller passes the very vector that
// the origin shares. An origin without a list matches nothing.
bool resultats_valent_pour(const OrigineResultats& origine, const std::vector<std::string>& mots,
                           std::string_view langue, std::string_view mode) {
    return origine.mots && origine.langue == langue && origine.mode == mode &&
           (origine.mots.get() == &mots || *origine.mots == mots);
}

std::optional<IdentiteFichier> identite_fichier(const std::filesystem::path& chemin) {
#if !defined(_WIN32)
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    IdentiteFichier id;
    id.taille = static_cast<std::uintmax_t>(st.st_size);
    // Seconds and nanoseconds joined in one integer: 2 s and 5 ns give 2000000005.
    id.modification =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    id.changement =
        static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    id.appareil = static_cast<std::uint64_t>(st.st_dev);
    id.numero = static_cast<std::uint64_t>(st.st_ino);
    return id;
#else
    std::error_code err;
    if (!std::filesystem::is_regular_file(chemin, err))
        return std::nullopt;
    IdentiteFichier id;
    id.taille = std::filesystem::file_size(chemin, err);
    const auto date = std::filesystem::last_write_time(chemin, err);
    if (err)
        return std::nullopt;
    id.modification = static_cast<std::int64_t>(date.time_since_epoch().count());
    return id;
#endif
}

std::optional<LectureDictionnaire> avant_lecture(const std::string& langue) {
    std::filesystem::path chemin = dictionary::chemin_dictionnaire(langue);
    const std::optional<IdentiteFichier> identite = identite_fichier(chemin);
    if (!identite)
        return std::nullopt;
    return LectureDictionnaire{langue, std::move(chemin), *identite};
}

bool toujours_tel_que_lu(const LectureDictionnaire& lecture) {
    // The path is worked out again, so a dictionary now found elsewhere counts as changed. A file
    // that has vanished has no identity, which differs from any identity held.
    return dictionary::chemin_dictionnaire(lecture.langue) == lecture.chemin &&
           identite_fichier(lecture.chemin) == lecture.identite;
}

const solver::Resultats& MemoResultatsDictionnaires::resultats(const std::string& langue,
                                                               const std::string& mode,
                                                               const Analyser& analyser) {
    // The identity is taken before the reading: a file changed meanwhile is read again next
    // time.
    const std::filesystem::path chemin = dictionary::chemin_dictionnaire(langue);
    const std::optional<IdentiteFichier> identite = identite_fichier(chemin);
    // The search is by language alone: a language has at most one entry, and a call in another
    // mode overwrites it.
    auto entree = std::find_if(entrees_.begin(), entrees_.end(),
                               [&](const Entree& e) { return e.langue == langue; });
    if (entree != entrees_.end() && identite && entree->mode == mode && entree->chemin == chemin &&
        entree->identite == *identite)
        return entree->resultats;
    // Loading and analysis may throw; the entry is modified only after both succeed, so an error
    // leaves the former results whole.
    solver::Resultats resultats = analyser(dictionary::charger_dictionnaire(langue), langue, mode);
    if (entree == entrees_.end())
        entree = entrees_.insert(entrees_.end(), Entree{langue, mode, chemin, {}, {}});
    entree->mode = mode;
    entree->chemin = chemin;
    // Without an identity the entry never matches: the next call reads the file again.
    entree->identite = identite.value_or(IdentiteFichier{});
    if (!identite)
        entree->chemin.clear();
    entree->resultats = std::move(resultats);
    return entree->resultats;
}

} // namespace zorvane::gui
