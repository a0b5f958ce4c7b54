#include "core/fichiers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>
#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zorvane::fichiers {

namespace fs = std::filesystem;

std::string raison_systeme(int numero) {
    switch (numero) {
    case 0:
        return "erreur inconnue";
    case ENOSPC:
        return "plus d'espace libre sur le disque";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case EROFS:
        return "système de fichiers en lecture seule";
    case ENOENT:
        return "fichier ou dossier introuvable";
#if defined(EDQUOT)
    case EDQUOT:
        return "quota de disque dépassé";
#endif
    case EFBIG:
        return "fichier trop volumineux";
    default:
        break;
    }
#if defined(__GLIBC__)
    // The user's language for the messages, without changing the process's locale.
    static const locale_t langue = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(0));
    if (langue != static_cast<locale_t>(0)) {
        return strerror_l(numero, langue);
    }
#endif
    return std::strerror(numero);
}

ErreurFichier::ErreurFichier(const std::string& message, int numero, fs::path dossier)
    : std::runtime_error(message), numero_(numero), dossier_(std::move(dossier)) {}

ErreurFichier erreur_ecriture(const fs::path& chemin, int numero) {
    return ErreurFichier("Impossible d'écrire le fichier « " + chemin.string() +
                             " » : " + raison_systeme(numero) + ".",
                         numero);
}

ErreurFichier erreur_dossier(const fs::path& dossier, int numero) {
    return ErreurFichier("Impossible d'écrire dans le dossier « " + dossier.string() +
                             " » : " + raison_systeme(numero) + ".",
                         numero, dossier);
}

namespace {

ErreurFichier erreur_lecture(const char* verbe, const fs::path& chemin, int numero) {
    return ErreurFichier(std::string("Impossible ") + verbe + " le fichier « " + chemin.string() +
                             " » : " + raison_systeme(numero) + ".",
                         numero);
}

// The folder of a path, "." for a bare name.
fs::path dossier_de(const fs::path& chemin) {
    fs::path dossier = chemin.parent_path();
    return dossier.empty() ? fs::path(".") : dossier;
}

// The step refused by the folder itself (permission, read-only system): the message names
// the folder; otherwise the file.
bool refus_du_dossier(int numero) {
    return numero == EACCES || numero == EPERM || numero == EROFS;
}

int errno_ou(int defaut) {
    return errno != 0 ? errno : defaut;
}

#if defined(_WIN32)
int ouvrir_descripteur(const fs::path& chemin, int drapeaux, int mode = 0) {
    return _wopen(chemin.c_str(), drapeaux | _O_BINARY | _O_NOINHERIT, mode);
}
int fermer(int fd) {
    return _close(fd);
}
long long ecrire_descripteur(int fd, const char* octets, std::size_t n) {
    return _write(fd, octets, static_cast<unsigned int>(std::min<std::size_t>(n, 1U << 30)));
}
bool synchroniser(int fd) {
    return _commit(fd) == 0;
}
#else
int ouvrir_descripteur(const fs::path& chemin, int drapeaux, int mode = 0) {
    int fd;
    while ((fd = open(chemin.c_str(), drapeaux | O_CLOEXEC, mode)) < 0 && errno == EINTR) {
    }
    return fd;
}
int fermer(int fd) {
    return close(fd);
}
long long ecrire_descripteur(int fd, const char* octets, std::size_t n) {
    return write(fd, octets, n);
}
bool synchroniser(int fd) {
    return fsync(fd) == 0;
}
#endif

// Writes every byte; false with errno set on failure.
bool ecrire_tout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        errno = 0;
        const long long n = ecrire_descripteur(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (errno == 0) {
                errno = EIO;
            }
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

unsigned long long pid_courant() {
#if defined(_WIN32)
    return static_cast<unsigned long long>(_getpid());
#else
    return static_cast<unsigned long long>(getpid());
#endif
}

// When this process started, as far as file times go: a temporary file written later is
// not a leftover of a killed process.
const fs::file_time_type DEBUT_PROCESSUS = fs::file_time_type::clock::now();

// Longest part of the target's name kept in a temporary name: with the suffix the whole
// stays well under the usual 255-byte limit.
constexpr std::size_t LONGUEUR_NOM_MAX = 160;

// The process id in a name `chemin_temporaire` makes; nothing for any other name. Earlier
// workbook exports named theirs ".zorvane.{pid}.{counter}.{random}.xlsx.tmp": known too.
std::optional<unsigned long long> pid_temporaire(std::string_view nom) {
    if (nom.size() < 2 || nom[0] != '.' || !nom.ends_with(".tmp")) {
        return std::nullopt;
    }
    nom.remove_suffix(4);
    if (nom.starts_with(".zorvane.") && nom.ends_with(".xlsx")) {
        nom.remove_suffix(5);
    }
    // The last three dot-separated fields, right to left: random (hexadecimal), counter, pid.
    std::array<std::string_view, 3> champs;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        const auto point = nom.rfind('.');
        if (point == std::string_view::npos || point == 0) {
            return std::nullopt;
        }
        champs[i] = nom.substr(point + 1);
        nom = nom.substr(0, point);
        const bool hexa = i == 0;
        if (champs[i].empty() || !std::all_of(champs[i].begin(), champs[i].end(), [&](char c) {
                return hexa ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                            : c >= '0' && c <= '9';
            })) {
            return std::nullopt;
        }
    }
    unsigned long long pid = 0;
    const auto [fin, erreur] =
        std::from_chars(champs[2].data(), champs[2].data() + champs[2].size(), pid);
    if (erreur != std::errc() || fin != champs[2].data() + champs[2].size()) {
        return std::nullopt;
    }
    return pid;
}

// Whether a process of that id is running (this one included). In doubt, yes.
bool processus_vivant(unsigned long long pid) {
    if (pid == pid_courant()) {
        return true;
    }
#if defined(_WIN32)
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (h == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool vivant = !GetExitCodeProcess(h, &code) || code == STILL_ACTIVE;
    CloseHandle(h);
    return vivant;
#else
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace

std::function<void(const fs::path&)> _apres_ouverture_lecture;

std::string lire_fichier(const fs::path& chemin) {
    std::error_code err;
    if (fs::is_directory(chemin, err)) {
        throw erreur_lecture("de lire", chemin, EISDIR);
    }
    errno = 0;
#if defined(_WIN32)
    std::FILE* brut = _wfopen(chemin.c_str(), L"rb");
#else
    std::FILE* brut = std::fopen(chemin.c_str(), "rb");
#endif
    if (!brut) {
        throw erreur_lecture("d'ouvrir", chemin, errno_ou(EIO));
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(brut, &std::fclose);
#if defined(_WIN32)
    struct _stat64 st {};
    const bool regulier = _fstat64(_fileno(brut), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat st {};
    const bool regulier = fstat(fileno(brut), &st) == 0 && S_ISREG(st.st_mode);
#endif
    const auto taille = regulier && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (_apres_ouverture_lecture) {
        _apres_ouverture_lecture(chemin);
    }
    // The size only sizes the first read: the file may shrink or grow while it is read, so
    // what counts is what the reads give, up to the end of the file.
    std::string contenu;
    if (taille > 0) {
        contenu.resize(static_cast<std::size_t>(taille));
        contenu.resize(std::fread(contenu.data(), 1, contenu.size(), brut));
    }
    std::array<char, 1 << 16> tampon;
    std::size_t n = 0;
    while (!std::ferror(brut) && (n = std::fread(tampon.data(), 1, tampon.size(), brut)) > 0) {
        // A special file (a pipe, a device) may never end.
        if (!regulier && contenu.size() + n > TAILLE_MAX_FLUX) {
            throw ErreurFichier("Le fichier « " + chemin.string() +
                                    " » dépasse la taille maximale lue (256 Mio).",
                                EFBIG);
        }
        contenu.append(tampon.data(), n);
    }
    if (std::ferror(brut)) {
        throw erreur_lecture("de lire", chemin, errno_ou(EIO));
    }
    return contenu;
}

void ignorer_signal_taille_fichier() {
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

fs::path chemin_temporaire(const fs::path& dossier, std::string_view nom) {
    static std::atomic<unsigned long long> compteur{0};
    static const unsigned long long alea = [] {
        std::random_device source;
        return (static_cast<unsigned long long>(source()) << 32) ^ source();
    }();
    if (nom.size() > LONGUEUR_NOM_MAX) {
        std::size_t coupe = LONGUEUR_NOM_MAX;
        // Never inside a UTF-8 sequence.
        while (coupe > 0 && (static_cast<unsigned char>(nom[coupe]) & 0xC0) == 0x80) {
            --coupe;
        }
        nom = nom.substr(0, coupe);
    }
    char suffixe[80];
    std::snprintf(suffixe, sizeof suffixe, ".%llu.%llu.%llx.tmp", pid_courant(),
                  compteur.fetch_add(1), alea);
    std::string complet = ".";
    complet += nom;
    complet += suffixe;
    return dossier / complet;
}

void retirer_temporaires_orphelins(const fs::path& dossier) {
    static std::mutex verrou;
    static std::set<fs::path>& faits = *new std::set<fs::path>;
    {
        const std::lock_guard garde(verrou);
        if (!faits.insert(dossier.lexically_normal()).second) {
            return;
        }
    }
    std::error_code err;
    std::vector<fs::path> orphelins;
    for (fs::directory_iterator it(dossier, err), fin; !err && it != fin; it.increment(err)) {
        const auto pid = pid_temporaire(it->path().filename().string());
        std::error_code e;
        if (!pid || !it->is_regular_file(e) || it->is_symlink(e) || processus_vivant(*pid)) {
            continue;
        }
        const auto date = it->last_write_time(e);
        if (!e && date < DEBUT_PROCESSUS) {
            orphelins.push_back(it->path());
        }
    }
    for (const auto& f : orphelins) {
        fs::remove(f, err);
    }
}

// ---- Lock ----

namespace {

fs::path chemin_verrou(const fs::path& fichier) {
    std::string nom = ".";
    nom += fichier.filename().string();
    nom += ".lock";
    return fichier.parent_path() / nom;
}

} // namespace

VerrouFichier::VerrouFichier(const fs::path& fichier) : chemin_(chemin_verrou(fichier)) {
    const auto echec = [&](int numero) {
        if (refus_du_dossier(numero) || numero == ENOENT || numero == ENOTDIR) {
            return erreur_dossier(dossier_de(fichier), numero);
        }
        return ErreurFichier("Impossible de verrouiller le fichier « " + fichier.string() +
                                 " » : " + raison_systeme(numero) + ".",
                             numero);
    };
#if defined(_WIN32)
    HANDLE h =
        CreateFileW(chemin_.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        throw echec(GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO);
    }
    OVERLAPPED o{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &o)) {
        CloseHandle(h);
        throw echec(EIO);
    }
    poignee_ = h;
#else
    // A link or a special file planted at the lock's path is removed, never opened through:
    // a few rounds, in case someone keeps planting.
    int retraits = 0;
    for (;;) {
        errno = 0;
        const int fd =
            ouvrir_descripteur(chemin_, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            const int numero = errno_ou(EIO);
            struct stat vu {};
            if ((numero == ELOOP || numero == ENXIO || numero == EISDIR || numero == EMLINK) &&
                retraits < 8 && lstat(chemin_.c_str(), &vu) == 0 && !S_ISDIR(vu.st_mode) &&
                unlink(chemin_.c_str()) == 0) {
                ++retraits;
                continue;
            }
            throw echec(numero);
        }
        struct stat tenu {};
        if (fstat(fd, &tenu) != 0 || !S_ISREG(tenu.st_mode)) {
            fermer(fd);
            if (retraits++ < 8 && unlink(chemin_.c_str()) == 0) {
                continue;
            }
            throw echec(EIO);
        }
        int r = 0;
        while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r != 0) {
            const int numero = errno_ou(EIO);
            fermer(fd);
            throw echec(numero);
        }
        // The holder before us removes the lock file when it is done: a lock taken on a
        // file no longer at the path guards nothing, so take it again on the one there now.
        struct stat present {};
        if (lstat(chemin_.c_str(), &present) == 0 && tenu.st_dev == present.st_dev &&
            tenu.st_ino == present.st_ino) {
            descripteur_ = fd;
            return;
        }
        fermer(fd);
    }
#endif
}

VerrouFichier::~VerrouFichier() {
#if defined(_WIN32)
    // Kept: a file open elsewhere cannot be removed here.
    OVERLAPPED o{};
    UnlockFileEx(static_cast<HANDLE>(poignee_), 0, MAXDWORD, MAXDWORD, &o);
    CloseHandle(static_cast<HANDLE>(poignee_));
#else
    // Removed while still held, so that whoever waits on it sees it gone and starts again.
    unlink(chemin_.c_str());
    fermer(descripteur_);
#endif
}

// ---- Replace ----

namespace {

std::string nom_cible(const fs::path& cible, bool sortie_standard) {
    return sortie_standard ? std::string("<sortie standard>") : cible.string();
}

} // namespace

Remplacement::Remplacement(SortieStandard) : Remplacement(fs::path(), true) {}

Remplacement::Remplacement(const fs::path& cible) : Remplacement(cible, false) {}

Remplacement::Remplacement(const fs::path& cible, bool sortie_standard)
    : cible_(cible), sortie_standard_(sortie_standard) {
    std::error_code err;
    if (!sortie_standard_ && cible.empty()) {
        throw erreur_ecriture(cible, ENOENT);
    }
    if (sortie_standard_) {
        en_place_ = true;
    } else {
        const fs::file_status st = fs::status(cible, err); // through links
        if (!err && fs::is_directory(st)) {
            throw erreur_ecriture(cible, EISDIR);
        }
        en_place_ = !err && fs::exists(st) && !fs::is_regular_file(st);
        reel_ = cible;
        if (!en_place_ && fs::is_symlink(fs::symlink_status(cible, err))) {
            // The file the link points to is replaced; the link stays.
            fs::path reel = fs::canonical(cible, err);
            if (!err) {
                reel_ = std::move(reel);
            }
        }
        if (!en_place_) {
            const fs::file_status ancien = fs::status(reel_, err);
            if (!err && fs::is_regular_file(ancien)) {
                // Its permission bits, never its set-id ones.
                mode_ancien_ = static_cast<int>(ancien.permissions() & fs::perms::all);
#if !defined(_WIN32)
                struct stat proprietaire {};
                if (::stat(reel_.c_str(), &proprietaire) == 0) {
                    uid_ancien_ = static_cast<long long>(proprietaire.st_uid);
                    gid_ancien_ = static_cast<long long>(proprietaire.st_gid);
                }
#endif
            }
        }
    }
    // A special target gets its temporary file in the system's temporary folder, never in
    // the device's folder.
    const fs::path dossier = en_place_ ? fs::temp_directory_path(err) : dossier_de(reel_);
    const std::string nom = sortie_standard_ ? std::string("sortie") : reel_.filename().string();
    temporaire_ = chemin_temporaire(dossier, nom);
    if (!en_place_) {
        retirer_temporaires_orphelins(dossier);
    }
    errno = 0;
    // Exclusive, never through a link: two writers never share a temporary file. Private
    // until it takes the replaced file's bits, so a private file stays private.
    descripteur_ = ouvrir_descripteur(temporaire_, O_WRONLY | O_CREAT | O_EXCL,
                                      en_place_ || mode_ancien_ >= 0 ? 0600 : 0666);
    if (descripteur_ < 0) {
        const int numero = errno_ou(EIO);
        if (refus_du_dossier(numero)) {
            throw erreur_dossier(dossier, numero);
        }
        throw erreur_ecriture(en_place_ ? fs::path(nom_cible(cible, sortie_standard_)) : cible,
                              numero);
    }
    reserve_ = true;
}

Remplacement::~Remplacement() {
    if (descripteur_ >= 0) {
        fermer(descripteur_);
    }
    if (reserve_) {
        std::error_code ignore;
        fs::remove(temporaire_, ignore);
    }
}

void Remplacement::valider(bool durable) {
    const fs::path nom(nom_cible(cible_, sortie_standard_));
    const int fd = std::exchange(descripteur_, -1);
    if (!en_place_) {
#if !defined(_WIN32)
        if (mode_ancien_ >= 0) {
            fchmod(fd, static_cast<mode_t>(mode_ancien_));
            if (geteuid() == 0 && uid_ancien_ >= 0) {
                (void)fchown(fd, static_cast<uid_t>(uid_ancien_), static_cast<gid_t>(gid_ancien_));
            }
        }
#endif
        errno = 0;
        const bool ok = !durable || synchroniser(fd);
        int numero = ok ? 0 : errno_ou(EIO);
        if (fermer(fd) != 0 && numero == 0) {
            numero = errno_ou(EIO);
        }
        if (numero != 0) {
            throw erreur_ecriture(cible_, numero);
        }
#if defined(_WIN32)
        if (mode_ancien_ >= 0) {
            std::error_code ignore;
            fs::permissions(temporaire_, static_cast<fs::perms>(mode_ancien_), ignore);
        }
#endif
        std::error_code err;
        fs::rename(temporaire_, reel_, err);
        if (err) {
            throw erreur_ecriture(cible_, err.value());
        }
        reserve_ = false;
        return;
    }
    fermer(fd);
    // In place: the content streamed into the special file, which is never truncated,
    // replaced or created.
    errno = 0;
    const int sortie = sortie_standard_ ? 1 : ouvrir_descripteur(reel_, O_WRONLY);
#if defined(_WIN32)
    if (sortie_standard_) {
        _setmode(1, _O_BINARY); // the bytes as they are, no line-end translation
    }
#endif
    if (sortie < 0) {
        throw erreur_ecriture(nom, errno_ou(EIO));
    }
    const int entree = ouvrir_descripteur(temporaire_, O_RDONLY);
    int numero = entree < 0 ? errno_ou(EIO) : 0;
    std::array<char, 1 << 16> tampon;
    while (numero == 0) {
#if defined(_WIN32)
        const long long n = _read(entree, tampon.data(), static_cast<unsigned>(tampon.size()));
#else
        const long long n = read(entree, tampon.data(), tampon.size());
#endif
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            numero = errno_ou(EIO);
        } else if (n == 0) {
            break;
        } else if (!ecrire_tout(sortie, std::string_view(tampon.data(), std::size_t(n)))) {
            numero = errno_ou(EIO);
        }
    }
    if (entree >= 0) {
        fermer(entree);
    }
    if (!sortie_standard_ && fermer(sortie) != 0 && numero == 0) {
        numero = errno_ou(EIO);
    }
    if (numero != 0) {
        throw erreur_ecriture(nom, numero);
    }
}

void remplacer_fichier(const fs::path& chemin, std::string_view contenu, bool durable) {
    Remplacement remplacement(chemin);
    if (!ecrire_tout(remplacement.descripteur(), contenu)) {
        throw erreur_ecriture(chemin, errno_ou(EIO));
    }
    remplacement.valider(durable);
}

// ---- Append and edit ----

namespace {

// The append itself; the caller holds the file's lock.
void ajouter_sous_verrou(const fs::path& chemin,
                         const std::function<std::string(std::uintmax_t)>& enregistrement) {
    std::error_code err;
    const bool existait = fs::exists(fs::symlink_status(chemin, err));
    errno = 0;
    const int fd = ouvrir_descripteur(chemin, O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (fd < 0) {
        const int numero = errno_ou(EIO);
        if (!existait && refus_du_dossier(numero)) {
            throw erreur_dossier(dossier_de(chemin), numero);
        }
        throw erreur_ecriture(chemin, numero);
    }
    struct stat st {};
    const bool regulier = ::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == S_IFREG;
    const auto taille = regulier ? static_cast<std::uintmax_t>(st.st_size) : 0;
    std::string octets;
    try {
        octets = enregistrement(taille);
    } catch (...) {
        fermer(fd);
        throw;
    }
    bool ok = ecrire_tout(fd, octets);
    ok = ok && synchroniser(fd);
    int numero = ok ? 0 : errno_ou(EIO);
    if (!ok && regulier) {
        // A partial record would merge with the next line: take it back, still under the
        // lock, so that no other process's record is cut.
#if defined(_WIN32)
        (void)_chsize_s(fd, static_cast<long long>(taille));
#else
        (void)ftruncate(fd, static_cast<off_t>(taille));
#endif
    }
    if (fermer(fd) != 0 && numero == 0) {
        numero = errno_ou(EIO);
    }
    if (numero != 0) {
        if (!existait) {
            fs::remove(chemin, err);
        }
        throw erreur_ecriture(chemin, numero);
    }
}

} // namespace

void ajouter_au_fichier(const fs::path& chemin,
                        const std::function<std::string(std::uintmax_t)>& enregistrement) {
    retirer_temporaires_orphelins(dossier_de(chemin));
    const VerrouFichier verrou(chemin);
    ajouter_sous_verrou(chemin, enregistrement);
}

bool modifier_fichier(const fs::path& chemin,
                      const std::function<Modification(const std::string&)>& decider) {
    retirer_temporaires_orphelins(dossier_de(chemin));
    const VerrouFichier verrou(chemin);
    const std::string contenu = lire_fichier(chemin);
    Modification m = decider(contenu);
    switch (m.genre) {
    case Modification::Genre::aucune:
        return false;
    case Modification::Genre::ajout:
        ajouter_sous_verrou(chemin, [&](std::uintmax_t) { return std::move(m.octets); });
        return true;
    case Modification::Genre::remplacement:
        remplacer_fichier(chemin, m.octets);
        return true;
    }
    return false;
}

void copier_premiere_utilisation(const fs::path& copie, const fs::path& origine,
                                 bool vide_si_absent) {
    std::error_code err;
    if (fs::exists(fs::symlink_status(copie, err))) {
        return;
    }
    const bool livre = fs::exists(origine, err);
    if (err) {
        throw erreur_lecture("de lire", origine, err.value());
    }
    if (!livre && !vide_si_absent) {
        throw ErreurFichier("Installation incomplète : le fichier livré « " + origine.string() +
                                " » est introuvable.",
                            ENOENT);
    }
    const fs::path dossier = dossier_de(copie);
    fs::create_directories(dossier, err);
    if (err) {
        throw ErreurFichier("Impossible de créer le dossier « " + dossier.string() +
                                " » : " + raison_systeme(err.value()) + ".",
                            err.value());
    }
    // Another process may be making the copy too, and then adding to it: the copy is made
    // under the copy's lock, once.
    const VerrouFichier verrou(copie);
    if (fs::exists(fs::symlink_status(copie, err))) {
        return;
    }
    // Through a temporary file: an interrupted copy must not pass for the user's copy later.
    remplacer_fichier(copie, livre ? lire_fichier(origine) : std::string());
}

} // namespace zorvane::fichiers
