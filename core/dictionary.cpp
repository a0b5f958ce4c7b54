#include "core/dictionary.h"

#include "core/texte.h"
#include "core/zorvane_paths.h"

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
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>
#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zorvane::dictionary {

ErreurDecodage::ErreurDecodage(std::string fichier, std::size_t ligne)
    : std::runtime_error("Le fichier « " + fichier + " » n'est pas un texte UTF-8 valide (ligne " +
                         std::to_string(ligne) + ")."),
      fichier_(std::move(fichier)), ligne_(ligne) {}

namespace {

// Line number (from 1) of a byte offset, with LF, CR LF and lone CR as line ends.
std::size_t ligne_de(std::string_view contenu, std::size_t offset) {
    std::size_t ligne = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (contenu[i] == '\n' ||
            (contenu[i] == '\r' && (i + 1 >= contenu.size() || contenu[i + 1] != '\n'))) {
            ++ligne;
        }
    }
    return ligne;
}

} // namespace

void pour_chaque_mot(std::string_view contenu,
                     const std::function<void(std::string_view)>& recevoir,
                     const RappelProgression& rappel, const std::string& nom_source) {
    if (auto erreur = texte::premiere_erreur_utf8(contenu)) {
        throw ErreurDecodage(nom_source, ligne_de(contenu, *erreur));
    }
    const double taille = static_cast<double>(contenu.size());
    std::size_t lu = 0;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        // The line ends at the first LF or CR; words hardly ever hold a CR, so look for
        // the LF first and then for a CR before it.
        const char* d = contenu.data() + debut;
        const std::size_t reste = contenu.size() - debut;
        const void* lf = std::memchr(d, '\n', reste);
        std::size_t fin = lf ? static_cast<const char*>(lf) - contenu.data() : contenu.size();
        if (const void* cr = std::memchr(d, '\r', fin - debut)) {
            fin = static_cast<const char*>(cr) - contenu.data();
        }
        const std::string_view ligne = contenu.substr(debut, fin - debut);
        std::size_t suite = fin;
        if (fin < contenu.size()) {
            suite += (contenu[fin] == '\r' && fin + 1 < contenu.size() && contenu[fin + 1] == '\n')
                         ? 2
                         : 1;
            lu += ligne.size() + 1;
        } else {
            lu += ligne.size();
        }
        const std::string_view mot = texte::rogner(ligne);
        if (!mot.empty()) {
            recevoir(mot);
        }
        if (rappel) {
            rappel(std::min(1.0, static_cast<double>(lu) / taille));
        }
        debut = suite;
    }
    if (rappel) {
        rappel(1.0);
    }
}

std::vector<std::string> lire_mots(std::string_view contenu, const RappelProgression& rappel,
                                   const std::string& nom_source) {
    std::vector<std::string> mots;
    // One word a line at most: reserving once spares the copies of a growing vector.
    mots.reserve(static_cast<std::size_t>(std::count(contenu.begin(), contenu.end(), '\n')) + 1);
    pour_chaque_mot(
        contenu, [&](std::string_view mot) { mots.emplace_back(mot); }, rappel, nom_source);
    return mots;
}

std::function<void(const std::filesystem::path&)> _apres_ouverture_lecture;

namespace {

std::FILE* ouvrir(const std::filesystem::path& chemin, const char* mode) {
#if defined(_WIN32)
    const std::wstring m(mode, mode + std::strlen(mode));
    return _wfopen(chemin.c_str(), m.c_str());
#else
    return std::fopen(chemin.c_str(), mode);
#endif
}

// Whether the open file is a regular file, and its size then (0 otherwise).
bool fichier_regulier(std::FILE* f, std::uint64_t& taille) {
#if defined(_WIN32)
    struct _stat64 st {};
    const bool ok = _fstat64(_fileno(f), &st) == 0;
    const bool regulier = ok && (st.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat st {};
    const bool ok = fstat(fileno(f), &st) == 0;
    const bool regulier = ok && S_ISREG(st.st_mode);
#endif
    taille = regulier && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return regulier;
}

} // namespace

std::string lire_fichier(const std::filesystem::path& chemin) {
    const auto erreur_lecture = [&] {
        return std::runtime_error("Impossible de lire le fichier « " + chemin.string() + " ».");
    };
    std::error_code err;
    if (std::filesystem::is_directory(chemin, err)) {
        throw erreur_lecture();
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(ouvrir(chemin, "rb"), &std::fclose);
    if (!f) {
        throw std::runtime_error("Impossible d'ouvrir le fichier « " + chemin.string() + " ».");
    }
    std::uint64_t taille = 0;
    const bool regulier = fichier_regulier(f.get(), taille);
    if (_apres_ouverture_lecture) {
        _apres_ouverture_lecture(chemin);
    }
    // The size only sizes the first read: the file may shrink or grow while it is read, so
    // what counts is what the reads give, up to the end of the file.
    std::string contenu;
    if (taille > 0) {
        contenu.resize(static_cast<std::size_t>(taille));
        contenu.resize(std::fread(contenu.data(), 1, contenu.size(), f.get()));
    }
    std::array<char, 1 << 16> tampon;
    std::size_t n = 0;
    while (!std::ferror(f.get()) &&
           (n = std::fread(tampon.data(), 1, tampon.size(), f.get())) > 0) {
        // A special file (a pipe, a device) may never end.
        if (!regulier && contenu.size() + n > TAILLE_MAX_FLUX) {
            throw std::runtime_error("Le fichier « " + chemin.string() +
                                     " » dépasse la taille maximale lue (256 Mio).");
        }
        contenu.append(tampon.data(), n);
    }
    if (std::ferror(f.get())) {
        throw erreur_lecture();
    }
    return contenu;
}

std::vector<std::string> lire_fichier_mots(const std::filesystem::path& chemin,
                                           const RappelProgression& rappel) {
    return lire_mots(lire_fichier(chemin), rappel, chemin.string());
}

namespace fs = std::filesystem;

namespace {

std::runtime_error erreur_ecriture(const fs::path& chemin) {
    return std::runtime_error("Impossible d'écrire le fichier « " + chemin.string() + " ».");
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

// A name no other writer uses at the same time: the process id, a counter of this process
// and a random number drawn once (against a reused process id meeting an old leftover):
// ".{name}.{pid}.{counter}.{random, hexadecimal}.tmp".
std::string nom_temporaire(const fs::path& chemin) {
    static std::atomic<unsigned long long> compteur{0};
    static const unsigned long long alea = [] {
        std::random_device source;
        return (static_cast<unsigned long long>(source()) << 32) ^ source();
    }();
    char suffixe[80];
    std::snprintf(suffixe, sizeof suffixe, ".%llu.%llu.%llx.tmp", pid_courant(),
                  compteur.fetch_add(1), alea);
    std::string nom = ".";
    nom += chemin.filename().string();
    nom += suffixe;
    return nom;
}

// The process id in a name `nom_temporaire` makes; nothing for any other name.
std::optional<unsigned long long> pid_temporaire(std::string_view nom) {
    if (nom.size() < 2 || nom[0] != '.' || !nom.ends_with(".tmp")) {
        return std::nullopt;
    }
    nom.remove_suffix(4);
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

bool synchroniser(std::FILE* f) {
#if defined(_WIN32)
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// Writes the whole buffer in one unbuffered write and closes the file; false on any error.
bool ecrire_et_fermer(std::FILE* f, std::string_view contenu, bool durable) {
    bool ok = std::setvbuf(f, nullptr, _IONBF, 0) == 0;
    ok = ok && std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && (!durable || synchroniser(f));
    return std::fclose(f) == 0 && ok;
}

} // namespace

void retirer_temporaires_orphelins(const fs::path& dossier) {
    static std::mutex verrou;
    static std::set<fs::path> faits;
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
        if (!pid || !it->is_regular_file(e) || processus_vivant(*pid)) {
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

void ignorer_signal_taille_fichier() {
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void remplacer_fichier(const fs::path& chemin, std::string_view contenu, bool durable) {
    retirer_temporaires_orphelins(chemin.parent_path());
    const fs::path temporaire = chemin.parent_path() / nom_temporaire(chemin);
    // "x": never opens an existing file, so two writers cannot share a temporary file.
    std::FILE* f = ouvrir(temporaire, "wbx");
    if (!f) {
        throw erreur_ecriture(chemin);
    }
    std::error_code err;
    if (!ecrire_et_fermer(f, contenu, durable)) {
        fs::remove(temporaire, err);
        throw erreur_ecriture(chemin);
    }
    fs::rename(temporaire, chemin, err);
    if (err) {
        std::error_code ignore;
        fs::remove(temporaire, ignore);
        throw erreur_ecriture(chemin);
    }
}

void ajouter_au_fichier(const fs::path& chemin, std::string_view enregistrement) {
    std::error_code err;
    const auto taille = fs::file_size(chemin, err);
    if (err) {
        throw erreur_ecriture(chemin);
    }
    std::FILE* f = ouvrir(chemin, "ab");
    if (!f) {
        throw erreur_ecriture(chemin);
    }
    if (!ecrire_et_fermer(f, enregistrement, true)) {
        // A partial record would merge with the next line: take it back.
        fs::resize_file(chemin, taille, err);
        throw erreur_ecriture(chemin);
    }
}

namespace {

fs::path chemin_verrou(const fs::path& fichier) {
    std::string nom = ".";
    nom += fichier.filename().string();
    nom += ".lock";
    return fichier.parent_path() / nom;
}

} // namespace

VerrouFichier::VerrouFichier(const fs::path& fichier) : chemin_(chemin_verrou(fichier)) {
    const auto echec = [&] {
        return std::runtime_error("Impossible de verrouiller le fichier « " + fichier.string() +
                                  " ».");
    };
#if defined(_WIN32)
    HANDLE h = CreateFileW(chemin_.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        throw echec();
    }
    OVERLAPPED o{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &o)) {
        CloseHandle(h);
        throw echec();
    }
    poignee_ = h;
#else
    for (;;) {
        const int fd = open(chemin_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw echec();
        }
        int r = 0;
        while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r != 0) {
            close(fd);
            throw echec();
        }
        // The holder before us removes the lock file when it is done: a lock taken on a
        // file no longer at the path guards nothing, so take it again on the one there now.
        struct stat tenu {};
        struct stat present {};
        if (fstat(fd, &tenu) == 0 && stat(chemin_.c_str(), &present) == 0 &&
            tenu.st_dev == present.st_dev && tenu.st_ino == present.st_ino) {
            descripteur_ = fd;
            return;
        }
        close(fd);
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
    close(descripteur_);
#endif
}

LangueInconnue::LangueInconnue(std::string_view langue)
    : std::invalid_argument("Langue inconnue : " + std::string(langue)) {}

fs::path DOSSIER_DICTIONNAIRES_ORIGINE() {
    return paths::dossier_programme() / "dictionaries";
}

const fs::path& DOSSIER_DICTIONNAIRES() {
    return paths::DOSSIER_DICTIONNAIRES_UTILISATEUR();
}

namespace {

std::string_view fichier_langue(std::string_view langue) {
    for (const auto& f : FICHIERS_LANGUES) {
        if (f.langue == langue) {
            return f.fichier;
        }
    }
    throw LangueInconnue(langue);
}

// The user's copy and its content, read once.
struct Copie {
    fs::path chemin;
    std::string contenu;
};

Copie lire_copie(const fs::path& chemin) {
    return Copie{chemin, lire_fichier(chemin)};
}

} // namespace

fs::path chemin_dictionnaire(std::string_view langue) {
    const std::string_view nom = fichier_langue(langue);
    const fs::path& dossier = DOSSIER_DICTIONNAIRES();
    if (dossier.empty()) {
        throw std::logic_error("Le dossier de données n'est pas initialisé.");
    }
    fs::path chemin = dossier / nom;
    std::error_code err;
    if (fs::exists(chemin, err)) {
        retirer_temporaires_orphelins(dossier);
        return chemin;
    }
    fs::create_directories(dossier, err);
    if (err) {
        throw std::runtime_error("Impossible de créer le dossier « " + dossier.string() + " ».");
    }
    // Another process may be making the copy too, and then adding to it: the copy is made
    // under the file's lock, once.
    const VerrouFichier verrou(chemin);
    if (fs::exists(chemin, err)) {
        return chemin;
    }
    const fs::path origine = DOSSIER_DICTIONNAIRES_ORIGINE() / nom;
    const bool livre = fs::exists(origine, err);
    if (err) {
        throw std::runtime_error("Impossible de lire le fichier « " + origine.string() + " ».");
    }
    // Through a temporary file: an interrupted copy must not pass for the user's copy later.
    remplacer_fichier(chemin, livre ? lire_fichier(origine) : std::string());
    return chemin;
}

std::vector<std::string> charger_dictionnaire(std::string_view langue,
                                              const RappelProgression& rappel) {
    const Copie c = lire_copie(chemin_dictionnaire(langue));
    return lire_mots(c.contenu, rappel, c.chemin.string());
}

bool ajouter_mot(std::string_view langue, std::string_view mot) {
    // Invalid UTF-8 would make the whole file unreadable, and a line end inside the word
    // would split it into several words.
    if (!texte::est_utf8_valide(mot)) {
        return false;
    }
    mot = texte::rogner(mot);
    if (mot.empty() || mot.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    const fs::path chemin = chemin_dictionnaire(langue);
    // Read under the lock: what is checked is what the append follows.
    const VerrouFichier verrou(chemin);
    const Copie c = lire_copie(chemin);
    bool present = false;
    pour_chaque_mot(
        c.contenu, [&](std::string_view m) { present = present || m == mot; }, {},
        c.chemin.string());
    if (present) {
        return false;
    }
    std::string enregistrement;
    if (!c.contenu.empty() && c.contenu.back() != '\n') {
        enregistrement += FIN_LIGNE;
    }
    enregistrement += mot;
    enregistrement += FIN_LIGNE;
    ajouter_au_fichier(c.chemin, enregistrement);
    return true;
}

bool retirer_mot(std::string_view langue, std::string_view mot) {
    if (!texte::est_utf8_valide(mot)) {
        return false;
    }
    mot = texte::rogner(mot);
    if (mot.empty()) {
        return false;
    }
    const fs::path chemin = chemin_dictionnaire(langue);
    // Read under the lock: the rewrite keeps every edit made before it.
    const VerrouFichier verrou(chemin);
    const Copie c = lire_copie(chemin);
    auto mots = lire_mots(c.contenu, {}, c.chemin.string());
    const auto fin = std::remove(mots.begin(), mots.end(), mot);
    if (fin == mots.end()) {
        return false;
    }
    mots.erase(fin, mots.end());
    // std::string orders by unsigned bytes, which is code-point order in UTF-8.
    std::sort(mots.begin(), mots.end());
    std::string contenu;
    for (const auto& m : mots) {
        contenu += m;
        contenu += FIN_LIGNE;
    }
    if (mots.empty()) {
        contenu += FIN_LIGNE;
    }
    remplacer_fichier(c.chemin, contenu);
    return true;
}

std::vector<std::string> langues_disponibles() {
    std::vector<std::string> langues;
    for (const auto& f : FICHIERS_LANGUES) {
        langues.emplace_back(f.langue);
    }
    return langues;
}

} // namespace zorvane::dictionary
