#pragma once
// Place of each element in the 10 x 18 periodic grid (rows and columns counted from 1).

#include <map>
#include <optional>

namespace zorvane::tableau_periodique {

inline constexpr int NB_RANGEES = 10;
inline constexpr int NB_COLONNES = 18;

struct Position {
    int rangee;
    int colonne;
    bool operator==(const Position&) const = default;
};

/// Atomic number -> grid place, for all 118 elements.
const std::map<int, Position>& GRILLE_PERIODIQUE();
/// Grid place of an atomic number 1..118; nullopt outside that range.
std::optional<Position> position(int numero);
/// Atomic number at a grid cell, or 0 when the cell is empty or outside the grid.
int numero_en(int rangee, int colonne);
/// Number of elements placed in the grid (the start-up check wants 118).
int nombre_places();

} // namespace zorvane::tableau_periodique
