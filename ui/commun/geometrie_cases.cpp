/*
 * Computes the layout of a row of tiles from plain numbers, with no painter involved.
 * calculer_geometrie settles the scale factor from the available width, derives the tile sizes
 * from it, then picks a detail level from the scaled width. That level selects one of the tables
 * below through modeles, and each table row becomes a text with its font size and centre. No state
 * is kept between calls.
 */
#include "ui/commun/geometrie_cases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace zorvane::gui {

namespace {

constexpr double SEUIL_GRAND = 78.0;
constexpr double SEUIL_MOYEN = 44.0;
constexpr double MARGE_NOM = 6.0;
constexpr std::string_view NOIR = "#000000";
constexpr std::string_view GRIS_FONCE = "#333333";

/// A text of a level: its size is max(plancher, h × facteur), its centre top + h × fraction.
struct ModeleTexte {
    GenreTexte genre;
    int plancher;
    double facteur;
    double fraction;
    bool gras;
    std::string_view couleur;
};

// In a tile 100 high the symbol gets max(10, 27) = 27 points and is centred 42 below the top edge.
constexpr std::array<ModeleTexte, 4> GRAND_AVEC_VALEURS{{
    {GenreTexte::numero, 7, 0.11, 0.14, false, NOIR},
    {GenreTexte::symbole, 10, 0.27, 0.42, true, NOIR},
    {GenreTexte::nom, 6, 0.085, 0.68, false, NOIR},
    {GenreTexte::valeur, 7, 0.1, 0.9, true, GRIS_FONCE},
}};
constexpr std::array<ModeleTexte, 3> GRAND{{
    {GenreTexte::numero, 7, 0.13, 0.18, false, NOIR},
    {GenreTexte::symbole, 10, 0.32, 0.5, true, NOIR},
    {GenreTexte::nom, 6, 0.1, 0.85, false, NOIR},
}};
constexpr std::array<ModeleTexte, 2> MOYEN{{
    {GenreTexte::numero, 6, 0.14, 0.28, false, NOIR},
    {GenreTexte::symbole, 9, 0.3, 0.62, true, NOIR},
}};
constexpr std::array<ModeleTexte, 2> PETIT{{
    {GenreTexte::numero, 6, 0.18, 0.24, false, NOIR},
    {GenreTexte::symbole, 7, 0.3, 0.64, true, NOIR},
}};

std::span<const ModeleTexte> modeles(NiveauDetail niveau, bool avec_valeurs) {
    switch (niveau) {
    case NiveauDetail::petit:
        return PETIT;
    case NiveauDetail::moyen:
        return MOYEN;
    case NiveauDetail::grand:
        break;
    }
    if (avec_valeurs)
        return GRAND_AVEC_VALEURS;
    return GRAND;
}

} // namespace

int arrondi_pair(double valeur) {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(valeur));
}

GeometrieRangee calculer_geometrie(std::size_t n, double largeur_disponible,
                                   const ParametresCases& p, bool avec_valeurs) {
    GeometrieRangee g;
    if (n == 0)
        return g;
    const double nombre = static_cast<double>(n);
    const double requise = nombre * p.largeur_base + (nombre - 1) * p.espacement_base;
    // Two tiles of 60 with a gap of 4 need 124 pixels: with 62 available the factor is 0.5, unless
    // the minimum is higher, in which case the row overflows the surface.
    g.facteur = std::max(std::min(1.0, largeur_disponible / requise), FACTEUR_ECHELLE_MIN);
    g.largeur = p.largeur_base * g.facteur;
    g.hauteur = p.hauteur_base * g.facteur;
    g.espacement = p.espacement_base * g.facteur;
    g.largeur_rangee = nombre * g.largeur + (nombre - 1) * g.espacement;
    // The band does not shrink with the tiles: without hauteur_canvas, a base height of 100 at
    // factor 0.5 gives a tile 50 high starting at 25.
    g.haut = (p.hauteur_canvas.value_or(p.hauteur_base) - g.hauteur) / 2;

    g.niveau = g.largeur >= SEUIL_GRAND   ? NiveauDetail::grand
               : g.largeur >= SEUIL_MOYEN ? NiveauDetail::moyen
                                          : NiveauDetail::petit;
    if (p.niveau_minimum && *p.niveau_minimum > g.niveau)
        g.niveau = *p.niveau_minimum;
    if (p.niveau_maximum && *p.niveau_maximum < g.niveau)
        g.niveau = *p.niveau_maximum;
    // Factor 0.75 gives 1.5, rounded to 2; factor 0.25 gives 0.5, rounded to 0 and raised to 1 so
    // that an outline remains.
    g.epaisseur_contour = std::max(1, arrondi_pair(2 * g.facteur));
    g.largeur_nom = g.largeur - MARGE_NOM;

    const double premier = std::max(0.0, (largeur_disponible - g.largeur_rangee) / 2);
    g.x.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        g.x.push_back(premier + static_cast<double>(i) * (g.largeur + g.espacement));

    for (const ModeleTexte& m : modeles(g.niveau, avec_valeurs))
        g.textes.push_back({m.genre, std::max(m.plancher, arrondi_pair(g.hauteur * m.facteur)),
                            g.haut + g.hauteur * m.fraction, m.gras, m.couleur});
    return g;
}

} // namespace zorvane::gui
