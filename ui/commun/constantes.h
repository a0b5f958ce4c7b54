#pragma once
// Sizes and colours shared by the windows and the tile painter.

namespace zorvane::gui {

inline constexpr int LARGEUR_CASE_BASE = 104;  ///< tile width of the tile painter
inline constexpr int HAUTEUR_CASE_BASE = 124;  ///< tile height of the tile painter
inline constexpr int ESPACEMENT_CASE_BASE = 8; ///< gap between two tiles
inline constexpr int ESPACE_ENTRE_LIGNES = 22; ///< gap between two decomposition rows
inline constexpr int HAUTEUR_LIGNE_CANVAS = HAUTEUR_CASE_BASE; ///< height of one tile row
inline constexpr double FACTEUR_ECHELLE_MIN = 0.18;            ///< smallest tile scale

inline constexpr int LARGEUR_CASE_PARAGRAPHE = 88; ///< encoding window tiles
inline constexpr int HAUTEUR_CASE_PARAGRAPHE = 106;
inline constexpr int ESPACEMENT_CASE_PARAGRAPHE = 3;
inline constexpr int TAILLE_POLICE_PARAGRAPHE = 20; ///< encoding window text area

inline constexpr int LARGEUR_CASE_JEU = 88; ///< tiles game window tiles
inline constexpr int HAUTEUR_CASE_JEU = 122;
inline constexpr int ESPACEMENT_CASE_JEU = 4;

/// Row height of every tree view of the application.
inline constexpr int HAUTEUR_LIGNE_ARBRE = 26;
/// Background of a highlighted word-list row.
inline constexpr const char* COULEUR_MIS_EN_EVIDENCE = "#FFF2A8";

} // namespace zorvane::gui
