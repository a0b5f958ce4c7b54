#pragma once
// The one file layer every writer of the system goes through: whole reads, the atomic
// replace (through a link to its target, keeping its permission bits; a special file is
// written in place), the locked append that cuts back on failure, the inter-process lock
// around a read-check-write, the first-use copy of a shipped file, and the one scheme of
// temporary names that the clean-up of leftovers knows. Messages are French and carry the
// system's reason.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvane::fichiers {

/// The platform's text line end, used by every file the system writes.
#if defined(_WIN32)
inline constexpr std::string_view FIN_LIGNE = "\r\n";
#else
inline constexpr std::string_view FIN_LIGNE = "\n";
#endif

/// The system's reason for an error number, in French: the program's own words for the
/// common ones (no space left, permission refused, read-only file system, not found, quota,
/// file too large), the system's text under the user's language otherwise.
std::string raison_systeme(int numero);

/// A file or folder that could not be read or written. The French message names it and
/// gives the system's reason; `numero` is the error number (0 when there is none).
class ErreurFichier : public std::runtime_error {
public:
    ErreurFichier(const std::string& message, int numero, std::filesystem::path dossier = {});
    int numero() const { return numero_; }
    /// The folder that refused the write, when it is the folder that did.
    const std::filesystem::path& dossier() const { return dossier_; }

private:
    int numero_;
    std::filesystem::path dossier_;
};

/// "Impossible d'écrire le fichier « {chemin} » : {raison}."
ErreurFichier erreur_ecriture(const std::filesystem::path& chemin, int numero);
/// "Impossible d'écrire dans le dossier « {dossier} » : {raison}." For a step that creates a
/// file in the folder (a temporary file, a lock), where the folder is what refuses.
ErreurFichier erreur_dossier(const std::filesystem::path& dossier, int numero);

/// Largest special file (a pipe, a device) `lire_fichier` reads: 256 MiB. Such a file may
/// never end; a regular file is read whole whatever its size.
inline constexpr std::size_t TAILLE_MAX_FLUX = std::size_t{256} << 20;

/// The whole content of a file, read in binary until its end: a file that shrinks or grows
/// meanwhile gives exactly the bytes read. Throws ErreurFichier naming the file when it
/// cannot be opened or read, or when a special file goes past TAILLE_MAX_FLUX.
std::string lire_fichier(const std::filesystem::path& chemin);

/// Test hook: when set, called by `lire_fichier` once the file is open and its size
/// measured, before its bytes are read.
extern std::function<void(const std::filesystem::path&)> _apres_ouverture_lecture;

/// Makes a write past the process's file-size limit fail (EFBIG) instead of raising
/// SIGXFSZ, whose default action ends the process mid-write before a failed append can be
/// taken back. Each program calls it once at start.
void ignorer_signal_taille_fichier();

/// A temporary name in `dossier` for a new content of a file named `nom`:
/// ".{nom}.{pid}.{counter}.{random, hexadecimal}.tmp", the name shortened when the whole
/// would be too long for the system. No other writer uses it at the same time.
std::filesystem::path chemin_temporaire(const std::filesystem::path& dossier, std::string_view nom);

/// Removes from `dossier` the temporary files named by `chemin_temporaire` that a killed
/// process left: those whose process is no longer running and that were last written
/// before this process started. Files of a live process are left. Errors are skipped.
/// Does the work once per folder and process; every write of this layer calls it on the
/// folder it writes.
void retirer_temporaires_orphelins(const std::filesystem::path& dossier);

/// Holds an exclusive advisory lock on the lock file beside `fichier` (".{name}.lock" in its
/// folder, which must exist) for the object's life, so that edits of one file by several
/// processes run one after the other. Waits for the lock. A link or a special file at the
/// lock's path is removed, never followed. Throws ErreurFichier (naming the folder when it
/// refuses the lock file) when the lock cannot be taken. The lock file is removed when
/// released.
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

/// A new content of a file on its way: a temporary file reserved in the target's folder (or,
/// for a target that is a special file, in the system's temporary folder), which `valider`
/// puts in place of the target. A symbolic link is followed: the file it points to is
/// replaced and the link stays. A regular file keeps its permission bits (never its set-id
/// bits). A target that exists and is not a regular file (a pipe, a device) is never
/// replaced: the new content is written into it. The standard output is such a target too.
/// Without `valider`, the temporary file goes with the object.
class Remplacement {
public:
    explicit Remplacement(const std::filesystem::path& cible);
    /// Into the standard output (descriptor 1) instead of a file.
    struct SortieStandard {};
    explicit Remplacement(SortieStandard);
    ~Remplacement();
    Remplacement(const Remplacement&) = delete;
    Remplacement& operator=(const Remplacement&) = delete;

    /// Where the new content goes before `valider`.
    const std::filesystem::path& temporaire() const { return temporaire_; }
    /// The temporary file, open for writing (the object closes it).
    int descripteur() const { return descripteur_; }
    /// Whether the target is written in place (a special file, the standard output).
    bool en_place() const { return en_place_; }
    /// Forces the temporary file to the disk when `durable`, then renames it over the target
    /// (or copies it into a special target). Throws ErreurFichier naming the target.
    void valider(bool durable = true);

private:
    Remplacement(const std::filesystem::path& cible, bool sortie_standard);

    std::filesystem::path cible_;
    std::filesystem::path reel_;
    std::filesystem::path temporaire_;
    bool en_place_ = false;
    bool sortie_standard_ = false;
    int descripteur_ = -1;
    int mode_ancien_ = -1; ///< permission bits of the replaced regular file
    long long uid_ancien_ = -1;
    long long gid_ancien_ = -1;
    bool reserve_ = false;
};

/// Replaces a file's whole content through a Remplacement: readers see the old content or the
/// new one, never a mix, and on any failure the old file stays as it was. `durable` also
/// forces the data to the disk before the rename. Throws ErreurFichier on failure.
void remplacer_fichier(const std::filesystem::path& chemin, std::string_view contenu,
                       bool durable = true);

/// Appends one record to a file (created when missing) under the file's lock. `enregistrement`
/// receives the file's size before the append and gives the bytes to write. On failure the
/// file is cut back to that size (removed when it did not exist) and ErreurFichier is thrown.
void ajouter_au_fichier(const std::filesystem::path& chemin,
                        const std::function<std::string(std::uintmax_t taille)>& enregistrement);

/// What an edit does once it has seen the file.
struct Modification {
    enum class Genre { aucune, ajout, remplacement };
    Genre genre = Genre::aucune;
    std::string octets; ///< appended, or the whole new content
};

/// A locked read-check-write: under the file's lock, reads the whole file (a read error
/// aborts the edit and reaches the caller), hands its content to `decider`, then appends or
/// replaces as it says. Returns whether something was written.
bool modifier_fichier(const std::filesystem::path& chemin,
                      const std::function<Modification(const std::string& contenu)>& decider);

/// The user's copy of a shipped file: when `copie` does not exist, creates its folder and,
/// under the copy's lock, copies `origine` byte for byte (through a temporary file), once
/// even with several processes at it. A missing `origine` gives an empty copy when
/// `vide_si_absent`, otherwise an installation error naming the path looked for, and nothing
/// is created. An existing copy is never replaced.
void copier_premiere_utilisation(const std::filesystem::path& copie,
                                 const std::filesystem::path& origine, bool vide_si_absent);

} // namespace zorvane::fichiers
