#pragma once
// Geometry of a row of element tiles: scale factor, tile rectangles, detail level, outline
// width, and the size and place of each text. Plain numbers only, so it is tested without
// a display; ui/peintre_cases paints what it computes.

#include "ui/commun/constantes.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvane::gui {

/// Detail levels of a tile, ordered petit < moyen < grand.
enum class NiveauDetail { petit = 0, moyen = 1, grand = 2 };

/// What a text of a tile shows.
enum class GenreTexte { numero, symbole, nom, valeur };

/// One text of every tile of a row. Its horizontal centre is the tile's centre.
struct TexteCase {
    GenreTexte genre;
    int taille;               ///< font size in points
    double centre_y;          ///< vertical centre on the surface
    bool gras;                ///< bold
    std::string_view couleur; ///< "#RRGGBB"
};

/// Base sizes of a row; each default is the main window's.
struct ParametresCases {
    double largeur_base = LARGEUR_CASE_BASE;
    double hauteur_base = HAUTEUR_CASE_BASE;
    double espacement_base = ESPACEMENT_CASE_BASE;
    /// Height of the band the tiles are centred in; the base height when absent.
    std::optional<double> hauteur_canvas;
    /// Lowest level shown, whatever the tile width.
    std::optional<NiveauDetail> niveau_minimum;
    /// Highest level shown, applied after the minimum: the painter's way of dropping the
    /// names of a row that cannot hold them.
    std::optional<NiveauDetail> niveau_maximum;
};

/// Tiles of a fixed base size that always show every text (the grand level), centred in a
/// band of their own height: the encoder's preview, the game's hand, the periodic table's
/// detail tile.
inline ParametresCases cases_pleines(double largeur, double hauteur,
                                     double espacement = ESPACEMENT_CASE_BASE) {
    ParametresCases p;
    p.largeur_base = largeur;
    p.hauteur_base = hauteur;
    p.espacement_base = espacement;
    p.niveau_minimum = NiveauDetail::grand;
    return p;
}

/// Where everything of a row goes. Coordinates are not rounded.
struct GeometrieRangee {
    double facteur = 1.0;    ///< scale factor f
    double largeur = 0.0;    ///< tile width w
    double hauteur = 0.0;    ///< tile height h
    double espacement = 0.0; ///< gap g between two tiles
    double haut = 0.0;       ///< top edge of every tile
    double largeur_rangee = 0.0;
    NiveauDetail niveau = NiveauDetail::grand;
    int epaisseur_contour = 1;
    double largeur_nom = 0.0;      ///< longest line of the element name: w - 6
    std::vector<double> x;         ///< left edge of each tile, in order
    std::vector<TexteCase> textes; ///< the texts of the level, in drawing order
};

/// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int arrondi_pair(double valeur);

/// Geometry of `n` tiles on a surface `largeur_disponible` pixels wide. The tiles shrink
/// (never grow) to fit, down to FACTEUR_ECHELLE_MIN, and are centred when they fit, else
/// start at the left edge. `avec_valeurs`: the grand level gets the value line. For n = 0
/// the result holds no tile.
GeometrieRangee calculer_geometrie(std::size_t n, double largeur_disponible,
                                   const ParametresCases& parametres = {},
                                   bool avec_valeurs = false);

} // namespace zorvane::gui
