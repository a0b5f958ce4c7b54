#pragma once
// Word files: one word a line in UTF-8. This is the one reader of that format in the
// code base; the dictionary store and the command-line tool both go through it.
// The dictionary store keeps one such file per language in the user's data folder,
// copied from the shipped file on first use.

#include "core/langues.h"

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::dictionary {

/// A word file that is not valid UTF-8. The message names the file and the line.
class ErreurDecodage : public std::runtime_error {
public:
    ErreurDecodage(std::string fichier, std::size_t ligne);
    const std::string& fichier() const { return fichier_; }
    std::size_t ligne() const { return ligne_; }

private:
    std::string fichier_;
    std::size_t ligne_;
};

/// Called with the fraction read so far, 0.0 to 1.0.
using RappelProgression = std::function<void(double)>;

/// The words of a text in the word-file format: lines end at LF, CR LF or a lone CR;
/// each line loses its surrounding Unicode white space; empty lines are skipped; order and
/// duplicates are kept. When `rappel` is given it is called after every line (blank ones
/// too) with the bytes read so far (a line end counting one byte) over the text's size,
/// capped at 1.0 and only when the text is not empty, then once more with exactly 1.0.
/// Throws ErreurDecodage (naming `nom_source`) before any callback when the text is not
/// valid UTF-8.
std::vector<std::string> lire_mots(std::string_view contenu, const RappelProgression& rappel = {},
                                   const std::string& nom_source = "");

/// Largest special file (a pipe, a device) `lire_fichier` reads: 256 MiB. Such a file may
/// never end; a regular file is read whole whatever its size.
inline constexpr std::size_t TAILLE_MAX_FLUX = std::size_t{256} << 20;

/// The whole content of a file, read in binary until its end: a file that shrinks or grows
/// meanwhile gives exactly the bytes read. Throws std::runtime_error with a French message
/// naming the file when it cannot be opened or read, or when a special file goes past
/// TAILLE_MAX_FLUX.
std::string lire_fichier(const std::filesystem::path& chemin);

/// Test hook: when set, called by `lire_fichier` once the file is open and its size
/// measured, before its bytes are read.
extern std::function<void(const std::filesystem::path&)> _apres_ouverture_lecture;

/// The same reading as `lire_mots`, handing each word to `recevoir` as it is found instead
/// of keeping them (the words are views into `contenu`). Validates the whole text first,
/// so on an error `recevoir` is never called.
void pour_chaque_mot(std::string_view contenu,
                     const std::function<void(std::string_view)>& recevoir,
                     const RappelProgression& rappel = {}, const std::string& nom_source = "");

/// `lire_mots` over a file's content.
std::vector<std::string> lire_fichier_mots(const std::filesystem::path& chemin,
                                           const RappelProgression& rappel = {});

/// The platform's text line end, used by every file the system writes.
#if defined(_WIN32)
inline constexpr std::string_view FIN_LIGNE = "\r\n";
#else
inline constexpr std::string_view FIN_LIGNE = "\n";
#endif

/// Replaces a file's whole content: writes a temporary file with a name of its own in the
/// same folder, then renames it over `chemin`. Readers see the old content or the new one,
/// never a mix, and on any failure the old file stays as it was. `durable` also forces the
/// data to the disk before the rename. Throws std::runtime_error naming the file on failure,
/// after removing the temporary file.
void remplacer_fichier(const std::filesystem::path& chemin, std::string_view contenu,
                       bool durable = true);

/// Appends `enregistrement` to a file in one write. On failure the file is cut back to its
/// former size and std::runtime_error naming the file is thrown.
void ajouter_au_fichier(const std::filesystem::path& chemin, std::string_view enregistrement);

/// Makes a write past the process's file-size limit fail (EFBIG) instead of raising
/// SIGXFSZ, whose default action ends the process mid-write before a failed append can be
/// taken back. Each program calls it once at start.
void ignorer_signal_taille_fichier();

/// Removes from `dossier` the temporary files `remplacer_fichier` names, left by a process
/// that was killed: those whose process is no longer running and that were last written
/// before this process started. Files of a live process are left. Errors are skipped.
/// Does the work once per folder and process; `remplacer_fichier`, the dictionary store and
/// the analysis cache call it on the folders they use.
void retirer_temporaires_orphelins(const std::filesystem::path& dossier);

/// Holds an exclusive advisory lock on the lock file beside `fichier` (".{name}.lock" in its
/// folder, which must exist) for the object's life, so that edits of one file by several
/// processes run one after the other. Waits for the lock; throws std::runtime_error naming
/// the file when it cannot be taken. The lock file is removed when released.
class VerrouFichier {
public:
    explicit VerrouFichier(const std::filesystem::path& fichier);
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

private:
    std::filesystem::path chemin_;
#if defined(_WIN32)
    void* poignee_ = nullptr;
#else
    int descripteur_ = -1;
#endif
};

// ---- Dictionary store ----

/// A language without a dictionary. Message: "Langue inconnue : {code}".
class LangueInconnue : public std::invalid_argument {
public:
    explicit LangueInconnue(std::string_view langue);
};

struct FichierLangue {
    std::string_view langue;
    std::string_view fichier;
};
/// The languages with a dictionary and their file names, in the registry's order.
inline constexpr std::array<FichierLangue, langues::NOMBRE_LANGUES> FICHIERS_LANGUES = [] {
    std::array<FichierLangue, langues::NOMBRE_LANGUES> fichiers{};
    for (std::size_t i = 0; i < langues::NOMBRE_LANGUES; ++i)
        fichiers[i] = {langues::LANGUES[i].code, langues::LANGUES[i].dictionnaire};
    return fichiers;
}();

/// The shipped dictionaries: `dictionaries` in the program folder.
std::filesystem::path DOSSIER_DICTIONNAIRES_ORIGINE();
/// The user's dictionary copies: `dictionaries` in the data folder.
const std::filesystem::path& DOSSIER_DICTIONNAIRES();

/// Path of the user's copy of a language's dictionary. On first use the folder is created
/// and the shipped file copied byte for byte (an empty file when none is shipped); an
/// existing copy is never replaced. Throws LangueInconnue for a language without a
/// dictionary; file-system errors reach the caller.
std::filesystem::path chemin_dictionnaire(std::string_view langue);

/// The words of the user's copy in file order (see `lire_mots` for the reading rules and the
/// calls of `rappel`). Throws ErreurDecodage when the file is not valid UTF-8.
std::vector<std::string> charger_dictionnaire(std::string_view langue,
                                              const RappelProgression& rappel = {});

/// Appends the trimmed word as the file's last line. False, writing nothing, when it is
/// empty, already present (exact comparison) or cannot be one line of UTF-8 text.
/// Edits (this one and `retirer_mot`) hold the file's VerrouFichier from the reading of the
/// file to its writing, so concurrent edits from several processes all take effect.
bool ajouter_mot(std::string_view langue, std::string_view mot);

/// Removes every copy of the trimmed word and rewrites the file sorted by code point, one
/// word a line. False, writing nothing, when it is empty or absent. The rewrite replaces the
/// file whole, so a failure leaves it as it was.
bool retirer_mot(std::string_view langue, std::string_view mot);

/// The language codes with a dictionary: fr, en, es.
std::vector<std::string> langues_disponibles();

} // namespace zorvane::dictionary
