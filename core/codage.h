#pragma once
// Turning a free text into chemical code: each word, its end punctuation set aside, is
// replaced by the first decomposition the solver finds for it. From that one reading come
// the list of coded words, the texts with coded words replaced by symbols, atomic numbers
// or element names, a coloured HTML paragraph, a plain-text block and the history file.

#include "core/solver.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::codage {

/// The characters stripped from both ends of a word. Nothing else counts: curly quotes,
/// the en dash and slashes stay part of the word.
inline constexpr std::array<char32_t, 19> PONCTUATION_A_RETIRER{
    U'.', U',', U';', U':', U'!',      U'?',      U'"',      U'\'', U'(',      U')',
    U'[', U']', U'{', U'}', U'\u00AB', U'\u00BB', U'\u2026', U'-',  U'\u2014',
};
/// Whether a code point is one of PONCTUATION_A_RETIRER.
bool est_ponctuation(char32_t c);

/// Width of one tile of the HTML paragraph, in pixels.
inline constexpr int LARGEUR_CASE_PX = 108;
/// Height of the tiles of the pasting form, the HTML paragraph's tile height.
inline constexpr int HAUTEUR_CASE_COLLAGE_PX = 62;
/// The spacer on each side of a coded word in the HTML paragraph.
inline constexpr std::string_view ESPACE_INSECABLE = "&nbsp;&nbsp;&nbsp;&nbsp;";

/// The default history file: `historique_codage.txt` in the data folder.
const std::filesystem::path& CHEMIN_HISTORIQUE();

/// A word split into its leading punctuation, its core and its trailing punctuation.
struct Decoupage {
    std::string prefixe;
    std::string coeur;
    std::string suffixe;
    bool operator==(const Decoupage&) const = default;
};

/// One word of a text: its punctuation, its core and the decomposition that codes it
/// (none when the core is empty or cannot be written with element symbols).
struct MotCode {
    std::string prefixe;
    std::string coeur;
    std::optional<solver::Decomposition> decomposition;
    std::string suffixe;
    bool code() const { return decomposition.has_value(); }
    bool operator==(const MotCode&) const = default;
};
using MotsCodes = std::vector<MotCode>;

/// Skips punctuation forward from the first character, then backward from the last one
/// (never past the first kept one): "«Fer»," gives "«", "Fer", "»,"; "..." is all prefix.
Decoupage decouper_ponctuation(std::string_view mot);

/// The words of a text (cut at any Unicode white space, line breaks and tabs included),
/// each coded with its first decomposition in `mode`, in text order.
MotsCodes mots_avec_decompositions(std::string_view texte,
                                   std::string_view mode = solver::MODE_NORMALISE);

/// The text with each coded word replaced by prefix + symbols + suffix, the other words
/// kept as they were, all joined by single spaces.
std::string texte_symboles_substitues(std::string_view texte,
                                      std::string_view mode = solver::MODE_NORMALISE,
                                      std::string_view separateur_symboles = "-");
/// The same with atomic numbers in decimal.
std::string texte_numeros_substitues(std::string_view texte,
                                     std::string_view mode = solver::MODE_NORMALISE,
                                     std::string_view separateur = "-");
/// The same with element names in `langue` (fr, en, es, de, it, pt).
std::string texte_noms_substitues(std::string_view texte,
                                  std::string_view mode = solver::MODE_NORMALISE,
                                  std::string_view langue = "fr",
                                  std::string_view separateur = "-");
/// One HTML paragraph (a fragment): coded words as inline tables of coloured cells framed
/// by non-breaking spacers, other words as escaped text.
std::string texte_en_html_paragraphe(std::string_view texte,
                                     std::string_view mode = solver::MODE_NORMALISE,
                                     std::string_view langue = "fr");
/// The same paragraph in the form that pastes as one running line into word processors and
/// browsers alike (the rich-text copy outside Windows): each coded word is one inline image,
/// an SVG row of its tiles (colours, 108-pixel tiles, number, symbol and name) whose
/// alternative text is its symbols joined by "-"; everything else is the paragraph's text.
std::string texte_en_html_collage(std::string_view texte,
                                  std::string_view mode = solver::MODE_NORMALISE,
                                  std::string_view langue = "fr");
/// The plain-text block of one sentence, lines joined by "\n", none at the end: the text as
/// given, one "core : numbers  (names)" line per coded word, then the number, name and
/// symbol substitutions.
std::string formater_bloc_sauvegarde(std::string_view texte,
                                     std::string_view mode = solver::MODE_NORMALISE,
                                     std::string_view langue = "fr");

// The same forms from words already read, so that a caller needing several forms of one
// text decomposes it once.
std::string texte_symboles_substitues(const MotsCodes& mots, std::string_view separateur = "-");
std::string texte_numeros_substitues(const MotsCodes& mots, std::string_view separateur = "-");
std::string texte_noms_substitues(const MotsCodes& mots, std::string_view langue = "fr",
                                  std::string_view separateur = "-");
std::string texte_en_html_paragraphe(const MotsCodes& mots, std::string_view langue = "fr");
std::string texte_en_html_collage(const MotsCodes& mots, std::string_view langue = "fr");
std::string formater_bloc_sauvegarde(std::string_view texte, const MotsCodes& mots,
                                     std::string_view langue = "fr");

/// A text made ready for writing its forms piece by piece: valid UTF-8 is read as it is, a
/// text holding ill-formed UTF-8 is copied with U+FFFD for each bad byte. Nothing of the
/// reading is held: each form written walks the words again, coding each with its first
/// decomposition only, and hands the form over as it is made, so that a text of any length
/// never has its words, their decompositions or a form in memory at once. The text must
/// outlive the reading.
class LectureCodee {
public:
    explicit LectureCodee(std::string_view texte, std::string_view mode = solver::MODE_NORMALISE);
    LectureCodee(const LectureCodee&) = delete;
    LectureCodee& operator=(const LectureCodee&) = delete;

    /// Whether the text given was well-formed UTF-8 (otherwise U+FFFD was read for its bad
    /// bytes).
    bool utf8_valide() const { return valide_; }
    /// The text as read: the one given, or its copy with U+FFFD.
    std::string_view texte() const { return texte_; }
    std::string_view mode() const { return mode_; }

private:
    std::string propre_; // the text with U+FFFD for its bad bytes, when it has any
    bool valide_ = true;
    std::string_view texte_;
    std::string mode_;
};

/// Receives a form piece by piece, in order.
using Destination = std::function<void(std::string_view)>;

/// The forms of a reading written to `destination` in pieces of a few tens of kilobytes, so
/// that a form is never held whole; the same bytes as the functions above.
void ecrire_symboles_substitues(const LectureCodee& lecture, const Destination& destination,
                                std::string_view separateur = "-");
void ecrire_numeros_substitues(const LectureCodee& lecture, const Destination& destination,
                               std::string_view separateur = "-");
void ecrire_noms_substitues(const LectureCodee& lecture, const Destination& destination,
                            std::string_view langue = "fr", std::string_view separateur = "-");
void ecrire_html_paragraphe(const LectureCodee& lecture, const Destination& destination,
                            std::string_view langue = "fr");
/// The save block of the text the reading was made from (`texte`, exactly as given).
void ecrire_bloc_sauvegarde(std::string_view texte, const LectureCodee& lecture,
                            const Destination& destination, std::string_view langue = "fr");

/// "core : numbers  (names)" for a coded word, numbers and names joined by "-".
std::string ligne_chaine(const MotCode& mot, std::string_view langue = "fr");

/// Escapes &, <, >, the double quote and the apostrophe for HTML; nothing else changes.
std::string echapper_html(std::string_view texte);

/// Every line break of a text (LF, CR LF, lone CR) as the platform's line end.
std::string avec_fins_de_ligne_plateforme(std::string_view texte);

/// Appends the sentence's block to the history file `chemin` (created when missing, never
/// truncated), after two line breaks when the file already holds something; every line
/// break is the platform's. The append holds the file's lock and is cut back on failure.
/// Returns `chemin`. Throws fichiers::ErreurFichier with the system's reason when the file
/// cannot be opened or written; the file is then left as it was.
std::filesystem::path enregistrer_phrase(std::string_view texte, std::string_view mode,
                                         std::string_view langue,
                                         const std::filesystem::path& chemin);
/// The same with the default history file.
std::filesystem::path enregistrer_phrase(std::string_view texte,
                                         std::string_view mode = solver::MODE_NORMALISE,
                                         std::string_view langue = "fr");

} // namespace zorvane::codage
