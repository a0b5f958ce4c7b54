/*
 * Prepares the word list for display, either grouped by first letter or filtered by a piece of
 * text, and finds the word closest to a typed one. The index keeps each word, its lower-case form
 * and its letter code in three parallel arrays, so that a new view recomputes only the words after
 * the first change. Building a view always synchronises these arrays with the results first, then
 * reads them by result position. The closest-word search is separate: it relies on a sorted list
 * of positions and compares the two neighbours of the typed text.
 */
#include "core/liste_mots.h"

#include "core/texte.h"

#include <algorithm>
#include <numeric>

namespace zorvane::liste_mots {

// Returns the heading a word is filed under: the capital of the first character of its normalised
// form, or "#" when that is not a letter or nothing is left.
std::string _lettre_groupe(std::string_view mot) {
    if (mot.empty())
        return "#";
    const std::string normalise = solver::normaliser(mot, solver::MODE_NORMALISE);
    if (normalise.empty())
        return "#";
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
    // ASCII test below.
    const auto premier_octet = static_cast<unsigned char>(normalise[0]);
    if (premier_octet < 0x80) {
        // Most words start with a plain letter: no need for the Unicode tables.
        if (premier_octet >= 'a' && premier_octet <= 'z')
            return std::string(1, static_cast<char>(premier_octet - 'a' + 'A'));
        if (premier_octet >= 'A' && premier_octet <= 'Z')
            return std::string(1, static_cast<char>(premier_octet));
        return "#";
    }
    // A character takes at most four bytes; anything cut after it does not matter.
    const std::u32string debut = texte::vers_points_code(std::string_view(normalise).substr(0, 4));
    const std::string majuscule = texte::majuscules(texte::vers_utf8(debut.substr(0, 1)));
    const std::u32string points = texte::vers_points_code(majuscule);
    // In Unicode a capital can take several characters, as "ß" gives "SS", so every one is tested.
    // The empty check is needed because std::all_of accepts an empty range.
    const bool lettres =
        !points.empty() && std::all_of(points.begin(), points.end(), texte::est_lettre);
    return lettres ? majuscule : "#";
}

// Trims and lower-cases the filter once, so that it can be compared with many lower-cased words.
std::string preparer_filtre(std::string_view filtre) {
    return texte::minuscules(texte::rogner(filtre));
}

// The filter must already be prepared, since only the word is lower-cased here: "CH" would never
// match "chat". An empty filter matches every word.
bool correspond(std::string_view mot, std::string_view filtre_prepare) {
    return texte::minuscules(mot).find(filtre_prepare) != std::string::npos;
}

// A code is a position in lettres_connues_, given in order of first appearance and not
// alphabetically. Entries may only be appended while codes are in use, or the stored codes would
// point to other letters.
std::uint32_t IndexMots::code_lettre(const std::string& lettre) {
    const auto trouve = std::find(lettres_connues_.begin(), lettres_connues_.end(), lettre);
    if (trouve != lettres_connues_.end())
        return static_cast<std::uint32_t>(trouve - lettres_connues_.begin());
    lettres_connues_.push_back(lettre);
    return static_cast<std::uint32_t>(lettres_connues_.size() - 1);
}

void IndexMots::synchroniser(const solver::Resultats& resultats) {
    // Results are replaced whole or extended at the end: keep the longest unchanged start.
    const std::size_t commun = std::min(mots_.size(), resultats.size());
    std::size_t garde = 0;
    // Only the words are compared. With "a", "b", "c" stored and "a", "b", "d" received, garde is
    // 2 and just the last word is recomputed.
    while (garde < commun && mots_[garde] == resultats[garde].mot)
        ++garde;
    // All three arrays are cut to the same length, so that one index keeps naming one word in
    // each.
    mots_.resize(garde);
    minuscules_.resize(garde);
    lettres_.resize(garde);
    // Letters can be forgotten only when no word is kept, because kept words still refer to their
    // codes. Otherwise a letter may remain with no word left under it.
    if (garde == 0)
        lettres_connues_.clear();

    mots_.reserve(resultats.size());
    minuscules_.reserve(resultats.size());
    lettres_.reserve(resultats.size());
    // One word after another starts with the same letter: remember the last lookup.
    std::string derniere_lettre;
    std::uint32_t dernier_code = 0;
    for (std::size_t i = garde; i < resultats.size(); ++i) {
        const std::string& mot = resultats[i].mot;
        mots_.push_back(mot);
        minuscules_.push_back(texte::minuscules(mot));
        std::string lettre = _lettre_groupe(mot);
        // The first pass always looks the letter up, as dernier_code does not hold a real code
        // yet.
        if (lettre != derniere_lettre || i == garde) {
            dernier_code = code_lettre(lettre);
            // The move comes after code_lettre, which still needs the text.
            derniere_lettre = std::move(lettre);
        }
        lettres_.push_back(dernier_code);
    }
}

Vue IndexMots::construire_vue(const solver::Resultats& resultats, std::string_view filtre) {
    // Must run first: the loops below index minuscules_ and lettres_ by result position.
    // Decomposition counts are not cached but read from the results.
    synchroniser(resultats);
    const std::string prepare = preparer_filtre(filtre);
    Vue vue;

    // A filter made only of white space is empty once prepared and gives the grouped view. A
    // filtered view is a flat list in results order, without groups.
    if (!prepare.empty()) {
        vue.groupee = false;
        for (std::size_t i = 0; i < resultats.size(); ++i) {
            if (minuscules_[i].find(prepare) == std::string::npos)
                continue;
            vue.mots.push_back(resultats[i].mot);
            vue.nb_decompositions.push_back(
                static_cast<std::uint32_t>(resultats[i].decompositions.size()));
        }
        return vue;
    }

    // Grouped view: a counting sort by letter, which keeps the results' order in each group.
    std::vector<std::size_t> effectifs(lettres_connues_.size(), 0);
    for (const std::uint32_t code : lettres_)
        ++effectifs[code];
    std::vector<std::uint32_t> codes;
    // Skips letters left over from earlier results, which would otherwise show up as empty groups.
    for (std::uint32_t code = 0; code < effectifs.size(); ++code)
        if (effectifs[code] > 0)
            codes.push_back(code);
    // Order is by UTF-8 bytes, so "#" comes before "A" and accented capitals come after "Z".
    std::sort(codes.begin(), codes.end(), [this](std::uint32_t a, std::uint32_t b) {
        return lettres_connues_[a] < lettres_connues_[b];
    });

    std::vector<std::size_t> prochaine_place(lettres_connues_.size(), 0);
    std::size_t debut = 0;
    vue.groupes.reserve(codes.size());
    for (const std::uint32_t code : codes) {
        // Each group is a half-open range of positions in vue.mots: two words under A and one
        // under B give 0 to 2 and 2 to 3.
        vue.groupes.push_back({lettres_connues_[code], debut, debut + effectifs[code]});
        prochaine_place[code] = debut;
        debut += effectifs[code];
    }
    // Sized in advance because the places are not filled in order. With those groups, "bac",
    // "abc", "axe" go to places 2, 0 and 1.
    vue.mots.resize(resultats.size());
    vue.nb_decompositions.resize(resultats.size());
    for (std::size_t i = 0; i < resultats.size(); ++i) {
        const std::size_t place = prochaine_place[lettres_[i]]++;
        vue.mots[place] = resultats[i].mot;
        vue.nb_decompositions[place] =
            static_cast<std::uint32_t>(resultats[i].decompositions.size());
    }
    return vue;
}

// Builds a fresh index on each call, so nothing is reused; a caller that refreshes often should
// keep an IndexMots.
Vue construire_vue(const solver::Resultats& resultats, std::string_view filtre) {
    IndexMots index;
    return index.construire_vue(resultats, filtre);
}

// Returns positions in mots and leaves the words where they are. Equal words keep their input
// order.
std::vector<std::size_t> ordre_alphabetique(std::span<const std::string> mots) {
    std::vector<std::size_t> ordre(mots.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    // std::string compares its bytes as unsigned, which is code-point order in UTF-8.
    std::stable_sort(ordre.begin(), ordre.end(),
                     [mots](std::size_t a, std::size_t b) { return mots[a] < mots[b]; });
    return ordre;
}

// Counts characters, not bytes: "é" and "è" share their first UTF-8 byte but give 0. The
// four-iterator std::mismatch stops at the end of the shorter text.
std::size_t prefixe_commun(std::string_view a, std::string_view b) {
    const std::u32string pa = texte::vers_points_code(a);
    const std::u32string pb = texte::vers_points_code(b);
    const auto [fin_a, fin_b] = std::mismatch(pa.begin(), pa.end(), pb.begin(), pb.end());
    return static_cast<std::size_t>(fin_a - pa.begin());
}

// The order must be that of ordre_alphabetique for these same words, since the binary search
// depends on it. The result is a position in mots, not in ordre.
std::optional<std::size_t> mot_proche(std::span<const std::string> mots,
                                      std::span<const std::size_t> ordre, std::string_view texte) {
    if (mots.empty())
        return std::nullopt;
    const auto place = std::lower_bound(
        ordre.begin(), ordre.end(), texte,
        [mots](std::size_t i, std::string_view t) { return std::string_view(mots[i]) < t; });
    const bool a_suivant = place != ordre.end();
    const bool a_precedent = place != ordre.begin();
    // The search lands on the first word not below the text, so among duplicates the earliest in
    // mots is returned.
    if (a_suivant && mots[*place] == texte)
        return *place;
    // With no word before it, place is the first entry, which exists because the list is not
    // empty.
    if (!a_precedent)
        return *place;
    if (!a_suivant)
        return *(place - 1);
    const std::size_t suivant = *place;
    const std::size_t precedent = *(place - 1);
    // In sorted order, no word shares a longer start with the text than its two neighbours. For
    // "chaud" between "chat" and "chien", the shared lengths are 3 and 2, so "chat" wins; a tie
    // goes to the following word.
    return prefixe_commun(mots[precedent], texte) > prefixe_commun(mots[suivant], texte) ? precedent
                                                                                         : suivant;
}

// Sorts the whole list on each call; for repeated searches, compute the order once and use the
// other overload.
std::optional<std::size_t> mot_proche(std::span<const std::string> mots, std::string_view texte) {
    return mot_proche(mots, ordre_alphabetique(mots), texte);
}

} // namespace zorvane::liste_mots
