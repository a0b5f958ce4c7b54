#pragma once
// Print-ready PDF documents drawn with the tile painter, in vector form with DejaVu Sans
// embedded: the worksheet of an encoded text (the sheet, or the decoding puzzle with its
// periodic-table key) and the periodic table as a one-page landscape poster. The encoding
// window, the periodic table window and zorvane-cli all write them through this module.

#include "core/codage.h"
#include "core/solver.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zorvane::gui {

/// The two worksheets of a text: every tile in full, or the puzzle (numbers only, an answer
/// line under each coded word, the periodic table as its key).
enum class VersionFiche { fiche, enigme };

enum class Papier { a4, letter, a3 };

/// US Letter in the territories where it is the usual paper, A4 everywhere else.
Papier papier_par_defaut(const QLocale& locale = QLocale::system());
QPageSize taille_page(Papier papier);

/// The font family of every printed page.
inline constexpr char POLICE_PDF[] = "DejaVu Sans";

struct DemandeFiche {
    std::string texte;
    std::string mode{solver::MODE_NORMALISE};
    /// Element names (fr, en, es, de, it, pt); the page's own texts are in this language
    /// when it is an interface language, in French otherwise.
    std::string langue = "fr";
    VersionFiche version = VersionFiche::fiche;
    Papier papier = Papier::a4;
};

/// The display modes of the periodic table window's cells.
inline constexpr char AFFICHE_TOUT[] = "tout";
inline constexpr char AFFICHE_SANS_NOMS[] = "sans_noms";
inline constexpr char AFFICHE_SANS_SYMBOLES[] = "sans_symboles";

struct DemandeAffiche {
    std::string langue = "fr"; ///< element and family names, and the texts (see DemandeFiche)
    std::string affichage = AFFICHE_TOUT;
    Papier papier = Papier::a4; ///< printed landscape
};

/// The worksheet as PDF bytes. Throws std::invalid_argument when the text holds no word.
QByteArray fiche_pdf(const DemandeFiche& demande);
/// The poster as PDF bytes: one landscape page.
QByteArray affiche_pdf(const DemandeAffiche& demande);

/// Writes the worksheet to `chemin` through a temporary file of the same folder renamed
/// over it, so that a failure leaves any former file whole. Throws std::invalid_argument
/// for a text without words, std::runtime_error naming the file when it cannot be written.
void ecrire_fiche_pdf(const std::filesystem::path& chemin, const DemandeFiche& demande);
/// The same for the poster.
void ecrire_affiche_pdf(const std::filesystem::path& chemin, const DemandeAffiche& demande);

// ---- Laying the words of a worksheet out in lines ----

/// What the layout knows of the text font, in the sheet's units.
struct MesuresFiche {
    std::function<double(const QString&)> largeur; ///< advance of a text
    double hauteur_ligne = 0;                      ///< line spacing of the font
    double espace = 0;                             ///< advance of one space
};

/// One piece of a line: a run of text, or the tile row of a coded word (or of a part of it).
struct PieceFiche {
    enum class Genre { texte, cases };
    Genre genre = Genre::texte;
    QString texte;
    std::size_t mot = 0;           ///< index of its word
    std::size_t premiere_case = 0; ///< first tile of the word's decomposition it shows
    std::size_t nb_cases = 0;
    double x = 0;
    double largeur = 0;
};

struct LigneFiche {
    std::vector<PieceFiche> pieces;
    bool avec_cases = false; ///< a tile row sits in the line
    double hauteur = 0;      ///< the tile band (and the answer line) or one text line
};

/// Smallest scale of a coded word shrunk to fit a line on its own.
inline constexpr double ECHELLE_MIN_MOT = 0.5;

/// Lays the words out in lines `largeur` wide: each word is its prefix, its tile row
/// (88 × 106 tiles, gap 3) or its core, then its suffix, followed by three spaces after a
/// coded word and one after any other. A word never straddles two lines: one that does not
/// fit the rest of a line starts the next; a coded word wider than a whole line gets a line
/// of its own with its tiles shrunk to fit, down to ECHELLE_MIN_MOT, and only past that is
/// its row cut between tiles over several lines; a text wider than a line is cut between
/// characters. A line holding tiles is as high as a tile, plus the answer space in the
/// puzzle.
std::vector<LigneFiche> disposer_lignes_fiche(const codage::MotsCodes& mots, double largeur,
                                              const MesuresFiche& mesures, VersionFiche version);

} // namespace zorvane::gui
