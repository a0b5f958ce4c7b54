#pragma once
// Word files: one word a line in UTF-8. This is the one reader of that format in the
// code base; the dictionary store and the command-line tool both go through it.
// The dictionary store keeps one such file per language in the user's data folder,
// copied from the shipped file on first use.

#include "core/fichiers.h"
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

/// The file layer's reading and line end, which the word files use.
using fichiers::FIN_LIGNE;
using fichiers::lire_fichier;
using fichiers::TAILLE_MAX_FLUX;

/// The same reading as `lire_mots`, handing each word to `recevoir` as it is found instead
/// of keeping them (the words are views into `contenu`). Validates the whole text first,
/// so on an error `recevoir` is never called.
void pour_chaque_mot(std::string_view contenu,
                     const std::function<void(std::string_view)>& recevoir,
                     const RappelProgression& rappel = {}, const std::string& nom_source = "");

/// `lire_mots` over a file's content.
std::vector<std::string> lire_fichier_mots(const std::filesystem::path& chemin,
                                           const RappelProgression& rappel = {});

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
/// and the shipped file copied byte for byte; an existing copy is never replaced. A missing
/// shipped dictionary is an installation error (fichiers::ErreurFichier naming the path
/// looked for) and nothing is created. Throws LangueInconnue for a language without a
/// dictionary; file-system errors reach the caller.
std::filesystem::path chemin_dictionnaire(std::string_view langue);

/// The words of the user's copy in file order (see `lire_mots` for the reading rules and the
/// calls of `rappel`). Throws ErreurDecodage when the file is not valid UTF-8.
std::vector<std::string> charger_dictionnaire(std::string_view langue,
                                              const RappelProgression& rappel = {});

/// Whether a typed or pasted text spans several lines: the file, one word a line, cannot
/// take it.
inline bool sur_plusieurs_lignes(std::string_view mot) {
    return mot.find_first_of("\r\n") != std::string_view::npos;
}

/// Appends the trimmed word as the file's last line. False, writing nothing, when it is
/// empty, already present (exact comparison) or cannot be one line of UTF-8 text.
/// Edits (this one and `retirer_mot`) are locked read-check-writes of the file layer, so
/// concurrent edits from several processes all take effect.
bool ajouter_mot(std::string_view langue, std::string_view mot);

/// Removes every copy of the trimmed word and rewrites the file sorted by code point, one
/// word a line. False, writing nothing, when it is empty or absent. The rewrite replaces the
/// file whole, so a failure leaves it as it was.
bool retirer_mot(std::string_view langue, std::string_view mot);

/// The language codes with a dictionary: fr, en, es.
std::vector<std::string> langues_disponibles();

} // namespace zorvane::dictionary
