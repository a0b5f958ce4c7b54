/*
 * Reads a typed hand, draws a random one, finds the words a hand can spell and gives points to
 * words. A typed hand goes from text to atomic numbers, then to symbols, and the two word searches
 * turn those symbols into tile counts indexed by atomic number. Both searches share one walk over
 * the results and differ only in the test they hand to it. The draw weights and the points table
 * start from the same occurrence count. The program's random generator is the one object here that
 * keeps state from one call to the next.
 */
#include "core/jeu.h"

#include "core/elements.h"
#include "core/statistiques.h"
#include "core/texte.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>

namespace zorvane::jeu {

namespace {

constexpr int NOMBRE_ELEMENTS = 118;

bool est_separateur(char32_t c) {
    return c == U',' || c == U';' || c == U'-' || texte::est_espace(c);
}

/// Value of a piece of decimal digits, or 0 when it holds anything else or lies outside
/// 1..118 (leading zeros are read: "007" is 7, "0" stays 0).
int numero_de_piece(std::u32string_view piece) {
    // The cap doubles as the out-of-range mark: "1234" goes 1, 12, 119, 119 and ends as 0.
    // Scanning continues after the cap, so a later non-digit still rejects the piece.
    int valeur = 0;
    for (const char32_t c : piece) {
        const int chiffre = texte::valeur_chiffre(c);
        if (chiffre < 0) {
            return 0;
        }
        // Past 118 the number can only be rejected; stop growing so that it never overflows.
        valeur = std::min(valeur * 10 + chiffre, NOMBRE_ELEMENTS + 1);
    }
    return valeur <= NOMBRE_ELEMENTS ? valeur : 0;
}

/// Uses of each atomic number over all decompositions of all words: the occurrences of the
/// statistics table, counted without its word sets, which neither game table needs.
std::array<std::int64_t, NOMBRE_ELEMENTS + 1>
occurrences_par_numero(const solver::Resultats& resultats) {
    // One slot more than there are elements, so that an atomic number is its own index.
    std::array<std::int64_t, NOMBRE_ELEMENTS + 1> occurrences{};
    for (const auto& resultat : resultats) {
        for (const auto& decomposition : resultat.decompositions) {
            for (const std::uint8_t numero : decomposition) {
                // A std::uint8_t can reach 255 while the last slot is 118, so this test keeps the
                // index inside the array.
                if (numero <= NOMBRE_ELEMENTS) {
                    ++occurrences[numero];
                }
            }
        }
    }
    return occurrences;
}

/// Tiles per atomic number; symbols that name no element are left out.
using CompteParNumero = std::array<int, NOMBRE_ELEMENTS + 1>;

CompteParNumero compter_par_numero(const std::vector<std::string>& symboles) {
    CompteParNumero compte{};
    for (const auto& symbole : symboles) {
        // Repeated symbols add up: two "O" tiles leave 2 in slot 8.
        if (const auto* element = elements::INDEX_PAR_SYMBOLE.trouver(symbole)) {
            ++compte[static_cast<std::size_t>(element->numero)];
        }
    }
    return compte;
}

/// Walks the results and keeps, for each word, its first decomposition that `convient`
/// accepts.
template <typename Convient>
std::vector<MotJouable> premiers_qui_conviennent(const solver::Resultats& resultats,
                                                 Convient&& convient) {
    std::vector<MotJouable> jouables;
    for (const auto& resultat : resultats) {
        for (const auto& decomposition : resultat.decompositions) {
            // The test runs on decompositions in order, one at a time, so it may keep working
            // storage between calls. Stopping at the first success gives at most one entry per
            // result.
            if (convient(decomposition)) {
                jouables.push_back({resultat.mot, decomposition});
                break;
            }
        }
    }
    return jouables;
}

} // namespace

SaisieTuiles analyser_saisie_tuiles(std::string_view texte_saisi) {
    SaisieTuiles saisie;
    // Cutting works on code points, so a white space of several UTF-8 bytes counts as one
    // separator.
    const std::u32string points = texte::vers_points_code(texte_saisi);
    std::size_t i = 0;
    while (i < points.size()) {
        // Separators are skipped one by one and never produce an empty piece: "8,, 1-Fe" gives the
        // numbers 8 and 1 and the reject "Fe". Since '-' separates, "-5" is read as 5.
        if (est_separateur(points[i])) {
            ++i;
            continue;
        }
        // The character at i is not a separator here, so the piece holds at least one character
        // and setting i to fin always moves forward.
        std::size_t fin = i;
        while (fin < points.size() && !est_separateur(points[fin])) {
            ++fin;
        }
        // A view into points, valid only while that string lives; a rejected piece is converted to
        // its own UTF-8 string before being stored.
        const std::u32string_view piece(points.data() + i, fin - i);
        // 0 can serve as the rejection mark because no element has that number.
        if (const int numero = numero_de_piece(piece); numero != 0) {
            saisie.numeros.push_back(numero);
        } else {
            saisie.rejets.push_back(texte::vers_utf8(piece));
        }
        i = fin;
    }
    return saisie;
}

std::vector<std::string> tuiles_vers_symboles(const std::vector<int>& numeros) {
    std::vector<std::string> symboles;
    symboles.reserve(numeros.size());
    for (const int numero : numeros) {
        // Skipped numbers leave no gap, so positions in the result may not match those in the
        // input.
        if (const auto* element = elements::INDEX_PAR_NUMERO.trouver(numero)) {
            symboles.emplace_back(element->symbole);
        }
    }
    return symboles;
}

PoidsTirage construire_poids_tirage(const solver::Resultats& resultats) {
    const auto occurrences = occurrences_par_numero(resultats);
    PoidsTirage poids;
    for (const auto& element : elements::ELEMENTS()) {
        // Counts 0 and 1 both give weight 1. The type of std::max is spelled out because its two
        // arguments differ in type.
        poids.emplace(
            std::string(element.symbole),
            std::max<long long>(occurrences[static_cast<std::size_t>(element.numero)], 1));
    }
    return poids;
}

std::mt19937& generateur_programme() {
    // Created and seeded on the first call, then shared: each draw advances the sequence for all
    // users. Initialisation is thread-safe, but simultaneous draws from several threads need a
    // lock around them.
    static std::mt19937 generateur{std::random_device{}()};
    return generateur;
}

std::vector<int> tirer_nouvelle_serie(int nombre_tuiles, const PoidsTirage& poids_par_symbole,
                                      std::mt19937& generateur) {
    std::vector<int> main;
    // Must come before the reserve, where a negative count would turn into a huge unsigned size.
    if (nombre_tuiles <= 0) {
        return main;
    }
    main.reserve(static_cast<std::size_t>(nombre_tuiles));
    if (poids_par_symbole.empty()) {
        std::uniform_int_distribution<int> uniforme(1, NOMBRE_ELEMENTS);
        for (int k = 0; k < nombre_tuiles; ++k) {
            main.push_back(uniforme(generateur));
        }
        return main;
    }
    std::vector<double> poids;
    poids.reserve(NOMBRE_ELEMENTS);
    // Weights are pushed in the order of ELEMENTS(), because the distribution returns a position
    // in this list.
    for (const auto& element : elements::ELEMENTS()) {
        const auto trouve = poids_par_symbole.find(element.symbole);
        const long long p = trouve == poids_par_symbole.end() ? 1 : trouve->second;
        // Raising to 1 also keeps negative weights out, which std::discrete_distribution does not
        // allow.
        poids.push_back(static_cast<double>(std::max<long long>(p, 1)));
    }
    std::discrete_distribution<int> ponderee(poids.begin(), poids.end());
    for (int k = 0; k < nombre_tuiles; ++k) {
        // The drawn value is a position counted from 0, not an atomic number, so it goes through
        // ELEMENTS() to get the number.
        main.push_back(elements::ELEMENTS()[static_cast<std::size_t>(ponderee(generateur))].numero);
    }
    return main;
}

bool _decomposition_utilisable(const solver::Decomposition& decomposition,
                               const MultiensembleTuiles& tuiles_disponibles) {
    // Counting comes first because a symbol may recur: 8 used twice needs two "O" tiles, which a
    // test of one number at a time would miss.
    std::map<std::uint8_t, int> utilises;
    for (const std::uint8_t numero : decomposition) {
        ++utilises[numero];
    }
    for (const auto& [numero, nombre] : utilises) {
        const auto* element = elements::INDEX_PAR_NUMERO.trouver(numero);
        // A number that names no element has no tile, so the whole decomposition is refused.
        if (element == nullptr) {
            return false;
        }
        const auto tuiles = tuiles_disponibles.find(element->symbole);
        if (tuiles == tuiles_disponibles.end() || nombre > tuiles->second) {
            return false;
        }
    }
    return true;
}

std::vector<MotJouable> mots_possibles(const solver::Resultats& resultats,
                                       const std::vector<std::string>& tuiles_symboles) {
    const CompteParNumero disponibles = compter_par_numero(tuiles_symboles);
    // Counts of the decomposition being tried; only its own entries are reset afterwards.
    CompteParNumero utilises{};
    // The counter array is captured by reference and reused for each decomposition, so every call
    // must leave it all zero for the next one.
    return premiers_qui_conviennent(resultats, [&](const solver::Decomposition& decomposition) {
        bool convient = true;
        std::size_t vus = 0;
        for (; vus < decomposition.size(); ++vus) {
            const std::uint8_t numero = decomposition[vus];
            // The range test comes first and guards both indexings. The use is counted before the
            // comparison: with one tile of 8, the second 8 raises the count to 2, above 1, and
            // fails.
            if (numero > NOMBRE_ELEMENTS || ++utilises[numero] > disponibles[numero]) {
                convient = false;
                // Includes the failing entry in the range to reset; otherwise its count would
                // carry over into the next decomposition. For 8, 8, 1 with a single tile of 8, vus
                // ends at 2.
                ++vus;
                break;
            }
        }
        for (std::size_t k = 0; k < vus; ++k) {
            // An out-of-range number stops the loop above without being counted, but it lies
            // within the reset range, so the guard is needed again.
            if (decomposition[k] <= NOMBRE_ELEMENTS) {
                utilises[decomposition[k]] = 0;
            }
        }
        return convient;
    });
}

std::vector<MotJouable>
mots_possibles_usage_multiple(const solver::Resultats& resultats,
                              const std::vector<std::string>& tuiles_symboles) {
    std::bitset<NOMBRE_ELEMENTS + 1> presents;
    const CompteParNumero compte = compter_par_numero(tuiles_symboles);
    // Starts at 1, so slot 0 stays false and a decomposition containing 0 is refused.
    for (std::size_t numero = 1; numero <= NOMBRE_ELEMENTS; ++numero) {
        presents[numero] = compte[numero] > 0;
    }
    return premiers_qui_conviennent(resultats, [&](const solver::Decomposition& decomposition) {
        return std::all_of(decomposition.begin(), decomposition.end(), [&](std::uint8_t numero) {
            // The bitset's operator[] does not check its index, so the range test has to come
            // first. Quantities play no part here, only presence.
            return numero <= NOMBRE_ELEMENTS && presents[numero];
        });
    });
}

int valeur_mot(const std::vector<std::string>& symboles, const TableValeurs& table_valeurs) {
    int total = 0;
    for (const auto& symbole : symboles) {
        if (const auto trouve = table_valeurs.find(symbole); trouve != table_valeurs.end()) {
            total += trouve->second;
        }
    }
    return total;
}

int valeur_mot(const solver::Decomposition& decomposition, const TableValeurs& table_valeurs) {
    int total = 0;
    for (const std::uint8_t numero : decomposition) {
        // The table is keyed by symbol, so each number is first translated; one that names no
        // element adds nothing. With "O" worth 3, the decomposition 8, 8 is worth 6.
        if (const auto* element = elements::INDEX_PAR_NUMERO.trouver(numero)) {
            if (const auto trouve = table_valeurs.find(element->symbole);
                trouve != table_valeurs.end()) {
                total += trouve->second;
            }
        }
    }
    return total;
}

TableValeurs construire_table_valeurs(const solver::Resultats& resultats) {
    const auto occurrences = occurrences_par_numero(resultats);
    // The array has a fixed, non-zero size, so there is always a maximum to read; with no results
    // it is 0, and that 0 is passed on as the maximum.
    const std::int64_t maximum = *std::max_element(occurrences.begin(), occurrences.end());
    TableValeurs table;
    for (const auto& element : elements::ELEMENTS()) {
        // Uses the raw counts, without the floor of 1 that the draw weights apply, so an unused
        // element is passed on as 0.
        table.emplace(std::string(element.symbole),
                      statistiques::valeur_suggeree(
                          occurrences[static_cast<std::size_t>(element.numero)], maximum));
    }
    return table;
}

} // namespace zorvane::jeu
