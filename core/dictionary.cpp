#include "core/dictionary.h"

#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#else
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

std::string lire_fichier(const std::filesystem::path& chemin) {
    std::error_code err;
    if (std::filesystem::is_directory(chemin, err)) {
        throw std::runtime_error("Impossible de lire le fichier « " + chemin.string() + " ».");
    }
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        throw std::runtime_error("Impossible d'ouvrir le fichier « " + chemin.string() + " ».");
    }
    std::string contenu;
    f.seekg(0, std::ios::end);
    const auto taille = f.tellg();
    if (taille > 0) {
        contenu.resize(static_cast<std::size_t>(taille));
        f.seekg(0, std::ios::beg);
        f.read(contenu.data(), taille);
    } else {
        // Not seekable (a pipe, a special file): read it as a stream.
        f.clear();
        f.seekg(0, std::ios::beg);
        std::ostringstream flux;
        flux << f.rdbuf();
        contenu = flux.str();
    }
    if (f.bad()) {
        throw std::runtime_error("Impossible de lire le fichier « " + chemin.string() + " ».");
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

// A name no other writer uses at the same time: the process id, a counter of this process
// and a random number drawn once (against a reused process id meeting an old leftover).
std::string nom_temporaire(const fs::path& chemin) {
    static std::atomic<unsigned long long> compteur{0};
    static const unsigned long long alea = [] {
        std::random_device source;
        return (static_cast<unsigned long long>(source()) << 32) ^ source();
    }();
#if defined(_WIN32)
    const auto pid = static_cast<unsigned long long>(_getpid());
#else
    const auto pid = static_cast<unsigned long long>(getpid());
#endif
    char suffixe[80];
    std::snprintf(suffixe, sizeof suffixe, ".%llu.%llu.%llx.tmp", pid, compteur.fetch_add(1), alea);
    std::string nom = ".";
    nom += chemin.filename().string();
    nom += suffixe;
    return nom;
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

void remplacer_fichier(const fs::path& chemin, std::string_view contenu, bool durable) {
    const fs::path temporaire = chemin.parent_path() / nom_temporaire(chemin);
    // "x": never opens an existing file, so two writers cannot share a temporary file.
#if defined(_WIN32)
    std::FILE* f = _wfopen(temporaire.c_str(), L"wbx");
#else
    std::FILE* f = std::fopen(temporaire.c_str(), "wbx");
#endif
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
#if defined(_WIN32)
    std::FILE* f = _wfopen(chemin.c_str(), L"ab");
#else
    std::FILE* f = std::fopen(chemin.c_str(), "ab");
#endif
    if (!f) {
        throw erreur_ecriture(chemin);
    }
    if (!ecrire_et_fermer(f, enregistrement, true)) {
        // A partial record would merge with the next line: take it back.
        fs::resize_file(chemin, taille, err);
        throw erreur_ecriture(chemin);
    }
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

Copie lire_copie(std::string_view langue) {
    Copie c{chemin_dictionnaire(langue), {}};
    c.contenu = lire_fichier(c.chemin);
    return c;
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
        return chemin;
    }
    fs::create_directories(dossier, err);
    if (err) {
        throw std::runtime_error("Impossible de créer le dossier « " + dossier.string() + " ».");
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
    const Copie c = lire_copie(langue);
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
    const Copie c = lire_copie(langue);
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
    const Copie c = lire_copie(langue);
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
