#pragma once
// Rules of the element-tiles word game: reading a typed hand, drawing a new hand, finding
// the words a hand can spell, and the points of a word. Pure functions of their arguments;
// the draw also consumes a random generator, which callers may pass to fix the sequence.

#include "core/solver.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::jeu {

/// Number of tiles in a drawn hand.
inline constexpr int NOMBRE_TUILES_PAR_DEFAUT = 10;

inline constexpr std::string_view USAGE_UNIQUE = "unique";
inline constexpr std::string_view USAGE_MULTIPLE = "multiple";

/// Official symbol -> game points 1..10 (all 118 symbols when built here).
using TableValeurs = std::map<std::string, int, std::less<>>;
/// Official symbol -> positive draw weight (all 118 symbols when built here).
using PoidsTirage = std::map<std::string, long long, std::less<>>;
/// A hand as a multiset: official symbol -> number of tiles bearing it.
using MultiensembleTuiles = std::map<std::string, int, std::less<>>;

/// What a typed hand holds: the accepted atomic numbers and the rejected pieces, each in
/// input order.
struct SaisieTuiles {
    std::vector<int> numeros;
    std::vector<std::string> rejets;
    bool operator==(const SaisieTuiles&) const = default;
};

/// A word of the results with the one decomposition of it that the hand forms.
struct MotJouable {
    std::string mot;
    solver::Decomposition decomposition;
    bool operator==(const MotJouable&) const = default;
};

/// Cuts the text at runs of separators (Unicode white space, ',', ';', '-'). A piece made
/// of Unicode decimal digits only, read by their values, with a value 1..118 is accepted;
/// every other piece is rejected as typed ("Fe", "0", "+5", "1.5", "12a", "²").
/// Ill-formed UTF-8 bytes of a rejected piece come back as U+FFFD.
SaisieTuiles analyser_saisie_tuiles(std::string_view texte);

/// The official symbols of atomic numbers, in order; a number that names no element is
/// skipped.
std::vector<std::string> tuiles_vers_symboles(const std::vector<int>& numeros);

/// Each element's weight is its number of occurrences in the results' decompositions,
/// at least 1, so that every element can be drawn.
PoidsTirage construire_poids_tirage(const solver::Resultats& resultats);

/// The generator of the program, seeded from the system on first use.
std::mt19937& generateur_programme();

/// A new hand of `nombre_tuiles` atomic numbers drawn with replacement: with weights, each
/// draw picks an element with probability weight / sum of the 118 weights (a missing
/// symbol, or a weight below 1, weighs 1); with no weights (an empty map), uniformly from
/// 1 to 118. A count of 0 or less gives an empty hand.
std::vector<int> tirer_nouvelle_serie(int nombre_tuiles = NOMBRE_TUILES_PAR_DEFAUT,
                                      const PoidsTirage& poids_par_symbole = {},
                                      std::mt19937& generateur = generateur_programme());

/// Whether every symbol of the decomposition is used at most as often as the hand holds
/// tiles of it (symbols compared exactly, in their official case).
bool _decomposition_utilisable(const solver::Decomposition& decomposition,
                               const MultiensembleTuiles& tuiles_disponibles);

/// The words the hand can spell using each tile at most once, in results order, each with
/// its first decomposition that fits. Symbols of the hand that name no element are ignored.
std::vector<MotJouable> mots_possibles(const solver::Resultats& resultats,
                                       const std::vector<std::string>& tuiles_symboles);
/// The same when every symbol present in the hand may be used any number of times.
std::vector<MotJouable>
mots_possibles_usage_multiple(const solver::Resultats& resultats,
                              const std::vector<std::string>& tuiles_symboles);

/// The sum of the symbols' points, repeats counted; a symbol missing from the table counts
/// 0 and an empty list is worth 0.
int valeur_mot(const std::vector<std::string>& symboles, const TableValeurs& table_valeurs);
/// The same for a decomposition given by atomic numbers.
int valeur_mot(const solver::Decomposition& decomposition, const TableValeurs& table_valeurs);

/// Each element's suggested value in the usage statistics of the results (1 for the most
/// used element, up to 10 for rare or unused ones).
TableValeurs construire_table_valeurs(const solver::Resultats& resultats);

} // namespace zorvane::jeu
