// The periodic grid, written as runs of consecutive atomic numbers along one row.
#include "core/tableau_periodique.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace zorvane::tableau_periodique {

namespace {

/// Atomic numbers premier..dernier side by side in one row, from premiere_colonne on.
struct SeriePlaces {
    int rangee;
    int premier;
    int dernier;
    int premiere_colonne;
};

// Row 8 stays empty: it separates the main body from the lanthanide and actinide rows,
// which start under column 3 where lanthanum and actinium sit.
constexpr std::array<SeriePlaces, 14> SERIES_GRILLE{{
    {1, 1, 1, 1},
    {1, 2, 2, 18},
    {2, 3, 4, 1},
    {2, 5, 10, 13},
    {3, 11, 12, 1},
    {3, 13, 18, 13},
    {4, 19, 36, 1},
    {5, 37, 54, 1},
    {6, 55, 57, 1},
    {6, 72, 86, 4},
    {7, 87, 89, 1},
    {7, 104, 118, 4},
    {9, 58, 71, 3},
    {10, 90, 103, 3},
}};

/// Atomic number in each cell, 0 for an empty cell.
using Cellules = std::array<std::array<std::uint8_t, NB_COLONNES>, NB_RANGEES>;

// Built when compiling; a run outside the grid, two elements in one cell or one element in
// two cells stop the build.
constexpr Cellules construire_cellules() {
    Cellules cellules{};
    std::array<bool, 119> place{};
    for (const auto& serie : SERIES_GRILLE) {
        for (int numero = serie.premier; numero <= serie.dernier; ++numero) {
            const int colonne = serie.premiere_colonne + (numero - serie.premier);
            if (serie.rangee < 1 || serie.rangee > NB_RANGEES || colonne < 1 ||
                colonne > NB_COLONNES || numero < 1 || numero > 118) {
                throw std::logic_error("case hors de la grille");
            }
            auto& cellule = cellules[serie.rangee - 1][colonne - 1];
            if (cellule != 0 || place[numero]) {
                throw std::logic_error("case ou element en double");
            }
            place[numero] = true;
            cellule = static_cast<std::uint8_t>(numero);
        }
    }
    return cellules;
}

constexpr Cellules CELLULES = construire_cellules();

} // namespace

const std::map<int, Position>& GRILLE_PERIODIQUE() {
    static const std::map<int, Position>& grille = *new std::map<int, Position>([] {
        std::map<int, Position> resultat;
        for (int rangee = 1; rangee <= NB_RANGEES; ++rangee) {
            for (int colonne = 1; colonne <= NB_COLONNES; ++colonne) {
                if (const int numero = CELLULES[rangee - 1][colonne - 1]; numero != 0) {
                    resultat.emplace(numero, Position{rangee, colonne});
                }
            }
        }
        return resultat;
    }());
    return grille;
}

std::optional<Position> position(int numero) {
    const auto& grille = GRILLE_PERIODIQUE();
    if (const auto it = grille.find(numero); it != grille.end()) {
        return it->second;
    }
    return std::nullopt;
}

int numero_en(int rangee, int colonne) {
    if (rangee < 1 || rangee > NB_RANGEES || colonne < 1 || colonne > NB_COLONNES) {
        return 0;
    }
    return CELLULES[rangee - 1][colonne - 1];
}

int nombre_places() {
    return static_cast<int>(GRILLE_PERIODIQUE().size());
}

} // namespace zorvane::tableau_periodique
