/*
 * Turns UTF-8 text with one word per line into word lists, and edits one word file per language in
 * the user's folder. Reading goes through pour_chaque_mot, which checks the encoding before
 * handing over trimmed, non-empty lines; lire_mots collects them. Loading, adding and removing
 * first ask chemin_dictionnaire for the path, which also requests the first-use copy of the
 * shipped file. Both edits then describe their change in a callback given to
 * fichiers::modifier_fichier instead of writing to the file themselves.
 */
#include "core/dictionary.h"

#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <cstring>

namespace zorvane::dictionary {

// The base class is initialised before the members, so the message is built from the file name
// before it is moved into fichier_.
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
    // The whole text is checked before the first word goes out, so a receiver gets no words at all
    // from a text with a decoding error.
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
        // The search stops at the LF already found, so a CR further on cannot take over the end of
        // this line. In "ab\r\ncd" the LF is at 3 and the CR at 2: the line is "ab" and the next
        // one starts at 4.
        if (const void* cr = std::memchr(d, '\r', fin - debut)) {
            fin = static_cast<const char*>(cr) - contenu.data();
        }
        const std::string_view ligne = contenu.substr(debut, fin - debut);
        std::size_t suite = fin;
        if (fin < contenu.size()) {
            suite += (contenu[fin] == '\r' && fin + 1 < contenu.size() && contenu[fin + 1] == '\n')
                         ? 2
                         : 1;
            // CR LF counts as one byte here, so progress can lag behind the real offset:
            // "ab\r\ncd" ends at 5 of 6. The call with 1.0 after the loop makes up the difference,
            // and is the only one for an empty text.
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

std::vector<std::string> lire_fichier_mots(const std::filesystem::path& chemin,
                                           const RappelProgression& rappel) {
    return lire_mots(lire_fichier(chemin), rappel, chemin.string());
}

namespace fs = std::filesystem;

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

} // namespace

fs::path chemin_dictionnaire(std::string_view langue) {
    // The language is resolved first, so an unknown one throws before any file or folder is
    // touched.
    const std::string_view nom = fichier_langue(langue);
    const fs::path& dossier = DOSSIER_DICTIONNAIRES();
    // With an empty folder the path would be the bare file name, relative to the working
    // directory.
    if (dossier.empty()) {
        throw std::logic_error("Le dossier de données n'est pas initialisé.");
    }
    fs::path chemin = dossier / nom;
    fichiers::copier_premiere_utilisation(chemin, DOSSIER_DICTIONNAIRES_ORIGINE() / nom, false);
    fichiers::retirer_temporaires_orphelins(dossier);
    return chemin;
}

std::vector<std::string> charger_dictionnaire(std::string_view langue,
                                              const RappelProgression& rappel) {
    const fs::path chemin = chemin_dictionnaire(langue);
    return lire_mots(fichiers::lire_fichier(chemin), rappel, chemin.string());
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
    // Checked and appended under the lock: what is checked is what the append follows.
    return fichiers::modifier_fichier(chemin, [&](const std::string& contenu) {
        // The comparison is byte for byte, so "Chat" and "chat" are two words. The walk cannot be
        // stopped early, hence a flag that stays true once set.
        bool present = false;
        pour_chaque_mot(
            contenu, [&](std::string_view m) { present = present || m == mot; }, {},
            chemin.string());
        fichiers::Modification m;
        if (present) {
            return m;
        }
        m.genre = fichiers::Modification::Genre::ajout;
        // Without this, adding "chien" after an unterminated "chat" would give "chatchien". After
        // a lone CR it adds at most a blank line, which reading skips.
        if (!contenu.empty() && contenu.back() != '\n') {
            m.octets += FIN_LIGNE;
        }
        m.octets += mot;
        m.octets += FIN_LIGNE;
        return m;
    });
}

bool retirer_mot(std::string_view langue, std::string_view mot) {
    if (!texte::est_utf8_valide(mot)) {
        return false;
    }
    // A line break inside the word needs no check here: words read from the file hold none, so
    // nothing matches and nothing changes.
    mot = texte::rogner(mot);
    if (mot.empty()) {
        return false;
    }
    const fs::path chemin = chemin_dictionnaire(langue);
    // Read and rewritten under the lock: the rewrite keeps every edit made before it.
    return fichiers::modifier_fichier(chemin, [&](const std::string& contenu) {
        fichiers::Modification m;
        auto mots = lire_mots(contenu, {}, chemin.string());
        // Drops every copy of the word, not just the first. If none is found, the modification is
        // returned untouched.
        const auto fin = std::remove(mots.begin(), mots.end(), mot);
        if (fin == mots.end()) {
            return m;
        }
        mots.erase(fin, mots.end());
        // std::string orders by unsigned bytes, which is code-point order in UTF-8.
        std::sort(mots.begin(), mots.end());
        for (const auto& w : mots) {
            m.octets += w;
            m.octets += FIN_LIGNE;
        }
        // Removing the last word leaves a single blank line, which reads back as no words.
        if (mots.empty()) {
            m.octets += FIN_LIGNE;
        }
        m.genre = fichiers::Modification::Genre::remplacement;
        return m;
    });
}

std::vector<std::string> langues_disponibles() {
    std::vector<std::string> langues;
    for (const auto& f : FICHIERS_LANGUES) {
        langues.emplace_back(f.langue);
    }
    return langues;
}

} // namespace zorvane::dictionary
