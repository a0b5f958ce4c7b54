/*
 * Counts how often decompositions use each atomic number and in how many distinct words, then
 * turns those counts into per-element tables and suggested values. The functions that take results
 * go through decompter, directly or by way of another function, and read the Decompte it returns;
 * the multilingual table runs it once per language and sums the counts. Word counts come from bit
 * sets, occurrences from a plain array, and atomic numbers index both. Nothing is kept between
 * calls, but the intermediate data are string views into the results, copied into strings when the
 * output is filled.
 */
#include "core/statistiques.h"

#include "core/elements.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>

namespace zorvane::statistiques {

namespace {

constexpr int NB_NUMEROS = 119; // atomic numbers 1..118, 0 unused

/// The atomic numbers used by one word, as a 128-bit set.
struct Ensemble {
    std::uint64_t bas = 0, haut = 0;
    // Expects n below 128. The split at 64 keeps the shift within the width of the integer: 79
    // sets bit 15 of haut, and 118, the largest number stored here, sets bit 54.
    void ajouter(unsigned n) {
        if (n < 64) {
            bas |= std::uint64_t{1} << n;
        } else {
            haut |= std::uint64_t{1} << (n - 64);
        }
    }
    void unir(const Ensemble& e) {
        bas |= e.bas;
        haut |= e.haut;
    }
    template <class F> void pour_chaque(F&& f) const {
        // b &= b - 1 clears the lowest set bit, so the loop runs once per member and calls f in
        // ascending order.
        for (std::uint64_t b = bas; b != 0; b &= b - 1) {
            f(unsigned(std::countr_zero(b)));
        }
        for (std::uint64_t b = haut; b != 0; b &= b - 1) {
            f(unsigned(std::countr_zero(b)) + 64);
        }
    }
};

/// Distinct words of the results (first appearance order) with the union of their symbols,
/// and the occurrences of every atomic number.
struct Decompte {
    // Views that do not own their bytes: a Decompte must not outlive the results it was built
    // from. ensembles runs parallel to this vector, index for index.
    std::vector<std::string_view> mots;
    std::vector<Ensemble> ensembles;
    std::array<std::int64_t, NB_NUMEROS> occurrences{};
};

// Occurrences grow with each symbol of each decomposition, even for a repeated word, whereas the
// sets of a repeated word are merged. A word listed twice, with one decomposition using the same
// element twice, adds 4 occurrences but counts as 1 word.
Decompte decompter(const solver::Resultats& resultats) {
    Decompte d;
    d.mots.reserve(resultats.size());
    d.ensembles.reserve(resultats.size());
    // The distinct words through an open-addressing table of indices into d.mots: one hash
    // per word and no allocation per word.
    std::size_t capacite = 16;
    // Doubling from 16 keeps the capacity a power of two, which the mask capacite - 1 relies on.
    // It also leaves at least half the slots free, so probing always meets an empty one and ends.
    // For 20 results the capacity goes 16, 32, 64.
    while (capacite < 2 * resultats.size()) {
        capacite *= 2;
    }
    constexpr std::uint32_t LIBRE = 0xFFFFFFFF;
    std::vector<std::uint32_t> table(capacite, LIBRE);
    const std::hash<std::string_view> hacher;
    for (const auto& entree : resultats) {
        Ensemble e;
        for (const auto& decomposition : entree.decompositions) {
            for (std::uint8_t n : decomposition) {
                // Keeps the index inside the array and leaves occurrences[0] at zero, which the
                // searches for a maximum rely on.
                if (n >= 1 && n < NB_NUMEROS) {
                    e.ajouter(n);
                    ++d.occurrences[n];
                }
            }
        }
        const std::string_view mot = entree.mot;
        std::size_t place = hacher(mot) & (capacite - 1);
        // Linear probing: a taken slot holding another word moves the search to the next one,
        // wrapping at the end. The words themselves are compared because different words can share
        // a slot.
        while (table[place] != LIBRE && d.mots[table[place]] != mot) {
            place = (place + 1) & (capacite - 1);
        }
        if (table[place] == LIBRE) {
            // The index is stored before the push, when size() is still the position the new word
            // will take.
            table[place] = std::uint32_t(d.mots.size());
            d.mots.push_back(mot);
            d.ensembles.push_back(e);
        } else {
            d.ensembles[table[place]].unir(e);
        }
    }
    return d;
}

/// Number of distinct words using each atomic number.
std::array<std::int64_t, NB_NUMEROS> compter_mots(const Decompte& d) {
    std::array<std::int64_t, NB_NUMEROS> nb{};
    for (const auto& e : d.ensembles) {
        e.pour_chaque([&](unsigned n) { ++nb[n]; });
    }
    return nb;
}

} // namespace

// Linear search in the line. The pointer returned refers into par_langue and is valid only while
// that vector is left unchanged.
const CompteLangue* LigneMultilingue::compte(std::string_view langue) const {
    for (const auto& [code, compte] : par_langue) {
        if (code == langue) {
            return &compte;
        }
    }
    return nullptr;
}

CarteUtilisation compter_utilisation_elements(const solver::Resultats& resultats) {
    const Decompte d = decompter(resultats);
    std::array<std::vector<std::string_view>, NB_NUMEROS> mots;
    for (std::size_t i = 0; i < d.mots.size(); ++i) {
        d.ensembles[i].pour_chaque([&](unsigned n) { mots[n].push_back(d.mots[i]); });
    }
    CarteUtilisation carte;
    for (const auto& element : elements::ELEMENTS()) {
        const int n = element.numero;
        // An element without occurrences has no words either, so skipping it keeps unused symbols
        // out of the map.
        if (d.occurrences[n] == 0) {
            continue;
        }
        auto& liste = mots[n];
        // Views compare bytes as unsigned values, which for UTF-8 is the same as code-point order.
        // Sorting them before the copy moves no string contents.
        std::sort(liste.begin(), liste.end());
        Utilisation u;
        u.mots.assign(liste.begin(), liste.end());
        u.occurrences = d.occurrences[n];
        carte.emplace(std::string(element.symbole), std::move(u));
    }
    return carte;
}

ResumesUtilisation resumer_utilisation(const solver::Resultats& resultats,
                                       std::size_t nb_exemples) {
    const Decompte d = decompter(resultats);
    const auto nb_mots = compter_mots(d);
    // Each element keeps its smallest words so far, sorted, in a list of at most nb_exemples.
    std::array<std::vector<std::string_view>, NB_NUMEROS> premiers;
    // With zero examples the size test below would hold for an empty list, and back() would then
    // be called on it; this guard prevents that.
    if (nb_exemples > 0) {
        for (std::size_t i = 0; i < d.mots.size(); ++i) {
            const std::string_view mot = d.mots[i];
            d.ensembles[i].pour_chaque([&](unsigned n) {
                auto& liste = premiers[n];
                // A full list turns away a word that is not smaller than its last one. With two
                // examples and the words c, a, b, the list becomes c, then a c, then a b once c is
                // dropped.
                if (liste.size() == nb_exemples && !(mot < liste.back())) {
                    return;
                }
                liste.insert(std::upper_bound(liste.begin(), liste.end(), mot), mot);
                if (liste.size() > nb_exemples) {
                    liste.pop_back();
                }
            });
        }
    }
    ResumesUtilisation resumes;
    for (int n = 1; n < NB_NUMEROS; ++n) {
        auto& r = resumes[static_cast<std::size_t>(n)];
        r.nb_mots = nb_mots[n];
        r.occurrences = d.occurrences[n];
        r.exemples.assign(premiers[n].begin(), premiers[n].end());
    }
    return resumes;
}

// The order of the tests matters: (0, 0) must give 10, so the occurrences are checked before the
// maximum.
int valeur_suggeree(std::int64_t occurrences, std::int64_t occurrences_max) {
    if (occurrences <= 0) {
        return VALEUR_MAX;
    }
    if (occurrences_max <= 0) {
        return VALEUR_MIN;
    }
    // The order of these operations is part of the result: (5, 6) gives t = 1.4999999999999996.
    const double ratio = double(occurrences) / double(occurrences_max);
    const double t = (1.0 - ratio) * double(VALEUR_MAX - VALEUR_MIN);
    // nearbyint follows the current rounding mode, half to even by default. For (1, 2), t is 4.5,
    // rounds to 4 and gives 5. For (5, 6), t falls just under 1.5, rounds to 1 and gives 2, where
    // an exact 1.5 would give 3.
    const double valeur = double(VALEUR_MIN) + std::nearbyint(t);
    // The clamp matters when occurrences exceed the maximum: (12, 6) gives t = -9 and a raw value
    // of -8, brought back to 1.
    return int(std::clamp(valeur, double(VALEUR_MIN), double(VALEUR_MAX)));
}

std::vector<LigneStatistiques> construire_tableau_statistiques(const solver::Resultats& resultats) {
    const Decompte d = decompter(resultats);
    const auto nb_mots = compter_mots(d);
    // The array has a fixed nonzero size, so the iterator can be dereferenced even for empty
    // results. The maximum is then 0 and each line gets the value 10.
    const std::int64_t maximum = *std::max_element(d.occurrences.begin(), d.occurrences.end());
    std::vector<LigneStatistiques> lignes;
    lignes.reserve(elements::ELEMENTS().size());
    for (const auto& element : elements::ELEMENTS()) {
        const int n = element.numero;
        lignes.push_back({n, std::string(element.symbole), std::string(element.famille), nb_mots[n],
                          d.occurrences[n], valeur_suggeree(d.occurrences[n], maximum)});
    }
    return lignes;
}

std::vector<LigneMultilingue> construire_tableau_multilingue(const ResultatsParLangue& resultats) {
    RefsResultatsParLangue refs;
    refs.reserve(resultats.size());
    for (const auto& [code, r] : resultats) {
        // Stores the address of the caller's element, not of a copy; the reference in the loop is
        // what makes this valid for the whole call.
        refs.emplace_back(code, &r);
    }
    return construire_tableau_multilingue_sans_copie(refs);
}

// The pointers must not be null, since each one kept is dereferenced. Codes are held as views into
// the argument until the lines are filled.
std::vector<LigneMultilingue>
construire_tableau_multilingue_sans_copie(const RefsResultatsParLangue& resultats) {
    // A repeated code keeps its first place and takes the later results.
    std::vector<std::pair<std::string_view, const solver::Resultats*>> langues;
    for (const auto& entree : resultats) {
        const std::string_view code = entree.first;
        auto it = std::find_if(langues.begin(), langues.end(),
                               [code](const auto& l) { return l.first == code; });
        if (it == langues.end()) {
            langues.emplace_back(code, entree.second);
        } else {
            // The entries fr with A, en with B, fr with C become fr with C, en with B; A is never
            // counted.
            it->second = entree.second;
        }
    }

    struct Comptes {
        std::array<std::int64_t, NB_NUMEROS> mots, occurrences;
    };
    std::vector<Comptes> comptes;
    comptes.reserve(langues.size());
    std::array<std::int64_t, NB_NUMEROS> totaux{};
    for (const auto& langue : langues) {
        const Decompte d = decompter(*langue.second);
        // comptes follows the order of langues, and the loop that fills the lines pairs the two by
        // index.
        comptes.push_back({compter_mots(d), d.occurrences});
        for (int n = 0; n < NB_NUMEROS; ++n) {
            totaux[n] += d.occurrences[n];
        }
    }
    // Taken over the summed counts, so a language with more occurrences weighs more in the
    // suggested values.
    const std::int64_t maximum = *std::max_element(totaux.begin(), totaux.end());

    std::vector<LigneMultilingue> lignes;
    lignes.reserve(elements::ELEMENTS().size());
    for (const auto& element : elements::ELEMENTS()) {
        const int n = element.numero;
        LigneMultilingue ligne;
        ligne.numero = n;
        ligne.symbole = element.symbole;
        ligne.famille = element.famille;
        ligne.par_langue.reserve(langues.size());
        for (std::size_t i = 0; i < langues.size(); ++i) {
            ligne.par_langue.emplace_back(
                std::string(langues[i].first),
                CompteLangue{comptes[i].mots[n], comptes[i].occurrences[n]});
        }
        ligne.nb_occurrences_total = totaux[n];
        ligne.valeur_suggeree = valeur_suggeree(totaux[n], maximum);
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

} // namespace zorvane::statistiques
