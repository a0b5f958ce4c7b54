#include "core/dictionary.h"

#include "core/texte.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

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
        if (contenu[i] == '\n' || (contenu[i] == '\r' && (i + 1 >= contenu.size() || contenu[i + 1] != '\n'))) {
            ++ligne;
        }
    }
    return ligne;
}

} // namespace

void pour_chaque_mot(std::string_view contenu, const std::function<void(std::string_view)>& recevoir,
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
            suite += (contenu[fin] == '\r' && fin + 1 < contenu.size() && contenu[fin + 1] == '\n') ? 2 : 1;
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
    pour_chaque_mot(contenu, [&](std::string_view mot) { mots.emplace_back(mot); }, rappel, nom_source);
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

} // namespace zorvane::dictionary
