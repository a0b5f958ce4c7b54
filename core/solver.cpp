#include "core/solver.h"

#include "core/elements.h"
#include "core/texte.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zorvane::solver {

namespace {

// Accented lower-case letters replaced in "normalise" mode, as UTF-8 pairs.
struct Remplacement {
    std::string_view lettre;
    char par;
};
constexpr std::array<Remplacement, 20> TABLE_NORMALISATION{{
    {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"é", 'e'}, {"è", 'e'}, {"ê", 'e'},
    {"ë", 'e'}, {"í", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"ó", 'o'}, {"ô", 'o'}, {"ö", 'o'},
    {"ú", 'u'}, {"ü", 'u'}, {"û", 'u'}, {"ù", 'u'}, {"ñ", 'n'}, {"ç", 'c'},
}};

// All the 20 letters are two-byte sequences starting with 0xC3; index by the second byte.
constexpr std::array<char, 64> REMPLACEMENTS_C3 = [] {
    std::array<char, 64> t{};
    for (const auto& r : TABLE_NORMALISATION) {
        t[static_cast<unsigned char>(r.lettre[1]) & 0x3F] = r.par;
    }
    return t;
}();
const std::array<char, 64>& remplacements_c3() {
    return REMPLACEMENTS_C3;
}

bool est_normalise(std::string_view mode) {
    return mode == MODE_NORMALISE;
}

bool lettres_unicode(std::string_view mot, std::string_view mode,
                     std::vector<unsigned char>& lettres);

// Lower-case symbols indexed by letters: un[a] and deux[a][b] hold the atomic number, or 0.
struct TableSymboles {
    std::array<std::uint8_t, 26> un{};
    std::array<std::array<std::uint8_t, 26>, 26> deux{};
};
// The tables below are made once, on first use, by a function of their own, so that the
// accessor the solver calls for every word is only the check that they are made.
[[gnu::noinline]] TableSymboles construire_table_symboles() {
    TableSymboles t;
    for (const auto& e : elements::ELEMENTS()) {
        // Symbols are ASCII letters: lowered here, not through the Unicode mapping.
        std::string bas(e.symbole);
        for (char& lettre : bas)
            if (lettre >= 'A' && lettre <= 'Z')
                lettre = static_cast<char>(lettre - 'A' + 'a');
        const auto n = static_cast<std::uint8_t>(e.numero);
        if (bas.size() == 1) {
            t.un[bas[0] - 'a'] = n;
        } else {
            t.deux[bas[0] - 'a'][bas[1] - 'a'] = n;
        }
    }
    return t;
}
inline const TableSymboles& table_symboles() {
    static const TableSymboles table = construire_table_symboles();
    return table;
}

// Letter code 0..25 of each ASCII byte (either case), PAS_UNE_LETTRE for the other ASCII
// bytes, NON_ASCII for the bytes of longer sequences.
constexpr std::uint8_t PAS_UNE_LETTRE = 0xFF;
constexpr std::uint8_t NON_ASCII = 0xFE;
constexpr std::array<std::uint8_t, 256> CODES_OCTETS = [] {
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        t[b] = b >= 0x80 ? NON_ASCII : PAS_UNE_LETTRE;
    }
    for (int c = 0; c < 26; ++c) {
        t['a' + c] = static_cast<std::uint8_t>(c);
        t['A' + c] = static_cast<std::uint8_t>(c);
    }
    return t;
}();

// Letter code of one character of a word in `mode`, read from byte i (moved past it):
// 0..25, or ECHEC when the character is not a-z after normalisation, or UNICODE when it
// needs the full Unicode path. ASCII and Latin-1 letters are mapped here.
constexpr int ECHEC = -1;
constexpr int UNICODE = -2;
inline int lettre_suivante(std::string_view mot, std::size_t& i, bool normalise,
                           const std::array<char, 64>& c3) {
    const auto octet = static_cast<unsigned char>(mot[i]);
    const std::uint8_t code = CODES_OCTETS[octet];
    if (code < 26) {
        ++i;
        return code;
    }
    if (code == PAS_UNE_LETTRE) {
        return ECHEC;
    }
    if (octet != 0xC3 || i + 1 >= mot.size()) {
        return UNICODE;
    }
    // U+00C0..U+00FF: a letter there is never plain a-z, except through the table.
    auto suite = static_cast<unsigned char>(mot[i + 1]);
    if (suite < 0x80 || suite > 0xBF) {
        return ECHEC;
    }
    if (suite <= 0x9E && suite != 0x97) { // upper case À..Þ except ×
        suite += 0x20;
    }
    const char r = normalise ? c3[suite & 0x3F] : 0;
    if (r == 0) {
        return ECHEC;
    }
    i += 2;
    return r - 'a';
}

// Whether the letters can be covered by symbols. The walk marks the positions reachable
// from the start and stops as soon as two positions in a row are unreachable, which is
// where most words fail. No recursion at any length.
bool couvrable(const TableSymboles& t, const unsigned char* lettres, std::size_t n) {
    if (n == 0) {
        return false;
    }
    bool ici = true;      // position p reachable
    bool suivant = false; // position p + 1 reachable through what lies before p
    for (std::size_t p = 0; p < n; ++p) {
        const unsigned char a = lettres[p];
        bool apres = false; // position p + 2
        if (ici) {
            suivant = suivant || t.un[a] != 0;
            apres = p + 1 < n && t.deux[a][lettres[p + 1]] != 0;
        } else if (!suivant) {
            return false;
        }
        ici = suivant;
        suivant = apres;
    }
    return ici;
}

bool lettres_unicode_couvrables(const TableSymboles& t, std::string_view mot, std::string_view mode,
                                std::vector<unsigned char>& lettres, std::size_t& n) {
    const bool ok = lettres_unicode(mot, mode, lettres);
    n = lettres.size();
    return ok && couvrable(t, lettres.data(), n);
}

// The reachability walk as an automaton over letters. After letter k the state holds that
// letter and whether positions k and k + 1 can be reached from the start: 26 x 4 states, and
// one more before the first letter. A state where neither can be reached is MORT: no
// decomposition covers the word, whatever follows.
constexpr std::uint8_t DEPART = 104;
constexpr std::uint8_t MORT = 0xFF;
struct Automate {
    std::array<std::array<std::uint8_t, 26>, 105> suivant{};
};
[[gnu::noinline]] Automate construire_automate() {
    const auto& t = table_symboles();
    const auto etat = [](unsigned lettre, bool ici, bool apres) -> std::uint8_t {
        if (!ici && !apres) {
            return MORT;
        }
        return static_cast<std::uint8_t>(lettre * 4 + (ici ? 2 : 0) + (apres ? 1 : 0));
    };
    Automate r;
    for (unsigned x = 0; x < 26; ++x) {
        for (unsigned atteints = 0; atteints < 4; ++atteints) {
            const bool ici = atteints & 2, apres = atteints & 1;
            for (unsigned y = 0; y < 26; ++y) {
                // Position k + 2, after a one-letter symbol at k + 1 or a two-letter one at k.
                const bool loin = (apres && t.un[y] != 0) || (ici && t.deux[x][y] != 0);
                r.suivant[x * 4 + atteints][y] = etat(y, apres, loin);
            }
        }
    }
    for (unsigned y = 0; y < 26; ++y) {
        r.suivant[DEPART][y] = etat(y, true, t.un[y] != 0);
    }
    return r;
}
inline const Automate& automate() {
    static const Automate a = construire_automate();
    return a;
}

// The letters of the normalised word (`n` of them at the start of `lettres`) and whether
// symbols can cover them, in one walk: each character is mapped and fed to the automaton, so
// a word is rejected as soon as it cannot go on, usually well before its end. A word with a
// character outside ASCII and Latin-1 takes the full Unicode path instead; the letters before
// that character are the same on both paths, so an earlier rejection stands.
inline bool lettres_couvrables(const TableSymboles& t, std::string_view mot, std::string_view mode,
                               std::vector<unsigned char>& lettres, std::size_t& n) {
    n = 0;
    if (mot.empty()) {
        return false;
    }
    if (lettres.size() < mot.size()) {
        lettres.resize(mot.size());
    }
    unsigned char* l = lettres.data();
    const bool normalise = est_normalise(mode);
    const auto& a = automate().suivant;
    std::uint8_t etat = DEPART;
    std::size_t i = 0, k = 0; // k letters so far, kept out of memory in the loop
    while (i < mot.size()) {
        const std::uint8_t code = CODES_OCTETS[static_cast<unsigned char>(mot[i])];
        int lettre;
        if (code < 26) {
            lettre = code;
            ++i;
        } else {
            lettre = lettre_suivante(mot, i, normalise, REMPLACEMENTS_C3);
            if (lettre < 0) {
                return lettre == UNICODE && lettres_unicode_couvrables(t, mot, mode, lettres, n);
            }
        }
        l[k++] = static_cast<unsigned char>(lettre);
        etat = a[etat][lettre];
        if (etat == MORT) {
            n = k;
            return false;
        }
    }
    n = k;
    // The end is reached when position n is: the state's last flag.
    return (etat & 1) != 0;
}

// Length of each element's symbol by atomic number: 1 or 2.
const std::array<std::uint8_t, 119>& longueurs_symboles() {
    static const std::array<std::uint8_t, 119> table = [] {
        std::array<std::uint8_t, 119> t{};
        for (const auto& e : elements::ELEMENTS()) {
            t[static_cast<std::size_t>(e.numero)] = static_cast<std::uint8_t>(e.symbole.size());
        }
        return t;
    }();
    return table;
}

} // namespace

std::string normaliser(std::string_view mot, std::string_view mode) {
    std::string bas = texte::minuscules(mot);
    if (!est_normalise(mode)) {
        return bas;
    }
    const auto& c3 = remplacements_c3();
    std::string out;
    out.reserve(bas.size());
    for (std::size_t i = 0; i < bas.size(); ++i) {
        const auto b = static_cast<unsigned char>(bas[i]);
        if (b == 0xC3 && i + 1 < bas.size()) {
            const char r = c3[static_cast<unsigned char>(bas[i + 1]) & 0x3F];
            if (r != 0 && (static_cast<unsigned char>(bas[i + 1]) & 0xC0) == 0x80) {
                out.push_back(r);
                ++i;
                continue;
            }
        }
        out.push_back(bas[i]);
    }
    return out;
}

namespace {

// The general path: full Unicode normalisation, then the same letter check.
bool lettres_unicode(std::string_view mot, std::string_view mode,
                     std::vector<unsigned char>& lettres) {
    lettres.clear();
    if (!texte::est_utf8_valide(mot)) {
        return false;
    }
    const std::string normalise = normaliser(mot, mode);
    for (char c : normalise) {
        if (c < 'a' || c > 'z') {
            return false;
        }
        lettres.push_back(static_cast<unsigned char>(c - 'a'));
    }
    return true;
}

} // namespace

// The decompositions come in the order of a walk from the start that tries the two-letter
// symbol before the one-letter one and skips the branches from which the end cannot be
// reached; the first LIMITE_SOLUTIONS are kept. Only the one being walked is held.

inline bool Decomposeur::commencer(std::string_view mot, std::string_view mode) {
    total_ = 0;
    rendues_ = 0;
    courante_.clear();
    if (!lettres_couvrables(table_symboles(), mot, mode, lettres_, n_)) {
        n_ = 0;
        return false;
    }
    if (issue_.size() < n_ + 2) {
        issue_.resize(n_ + 2);
    }
    issue_[n_] = 1;
    issue_[n_ + 1] = 0;
    return true;
}

std::size_t Decomposeur::preparer(std::string_view mot, std::string_view mode) {
    if (!commencer(mot, mode)) {
        return 0;
    }
    const auto& t = table_symboles();
    const std::size_t n = n_;
    const unsigned char* l = lettres_.data();
    // Decompositions from p + 1 and p + 2, capped: counting needs only the two before.
    std::size_t de_un = 1, de_deux = 0;
    for (std::size_t p = n; p-- > 0;) {
        std::size_t ici = t.un[l[p]] != 0 ? de_un : 0;
        if (p + 1 < n && t.deux[l[p]][l[p + 1]] != 0) {
            ici += de_deux;
        }
        ici = std::min(LIMITE_SOLUTIONS, ici);
        issue_[p] = ici > 0;
        de_deux = de_un;
        de_un = ici;
    }
    total_ = de_un;
    // The shortest decomposition has half the letters, rounded up.
    courante_.reserve(n / 2 + 1);
    return total_;
}

void Decomposeur::prolonger(std::size_t p) {
    const auto& t = table_symboles();
    const std::size_t n = n_;
    const unsigned char* l = lettres_.data();
    while (p < n) {
        const std::uint8_t deux = p + 1 < n ? t.deux[l[p]][l[p + 1]] : 0;
        if (deux != 0 && issue_[p + 2]) {
            courante_.push_back(deux);
            p += 2;
        } else {
            courante_.push_back(t.un[l[p]]);
            p += 1;
        }
    }
}

bool Decomposeur::suivante() {
    if (rendues_ >= total_) {
        return false;
    }
    if (rendues_++ == 0) {
        prolonger(0);
        return true;
    }
    // Back to the last two-letter symbol a one-letter one can replace, then on from there.
    const auto& t = table_symboles();
    const auto& longueurs = longueurs_symboles();
    const unsigned char* l = lettres_.data();
    std::size_t p = n_;
    while (!courante_.empty()) {
        const std::size_t longueur = longueurs[courante_.back()];
        courante_.pop_back();
        p -= longueur;
        if (longueur == 2 && t.un[l[p]] != 0 && issue_[p + 1]) {
            courante_.push_back(t.un[l[p]]);
            prolonger(p + 1);
            return true;
        }
    }
    // Not reached: the count says there is one more.
    total_ = rendues_ - 1;
    return false;
}

const Decomposition* Decomposeur::premiere(std::string_view mot, std::string_view mode) {
    // What `preparer` and the first `suivante` do, without counting: only whether the end
    // can be reached from each position is needed. The count stays 0: the others are not
    // handed out.
    if (!commencer(mot, mode)) {
        return nullptr;
    }
    const auto& t = table_symboles();
    const std::size_t n = n_;
    const unsigned char* l = lettres_.data();
    for (std::size_t p = n; p-- > 0;) {
        issue_[p] = (t.un[l[p]] != 0 && issue_[p + 1]) ||
                    (p + 1 < n && t.deux[l[p]][l[p + 1]] != 0 && issue_[p + 2]);
    }
    courante_.reserve(n / 2 + 1);
    prolonger(0);
    return &courante_;
}

std::span<const Decomposition> Decomposeur::decomposer(std::string_view mot,
                                                       std::string_view mode) {
    const std::size_t total = preparer(mot, mode);
    if (tampon_.size() < total) {
        tampon_.resize(total);
    }
    std::size_t k = 0;
    parcourir([&](const Decomposition& d) { tampon_[k++] = d; });
    return {tampon_.data(), total};
}

bool Decomposeur::est_decomposable(std::string_view mot, std::string_view mode) {
    return lettres_couvrables(table_symboles(), mot, mode, lettres_, n_);
}

std::vector<Decomposition> decomposer(std::string_view mot, std::string_view mode) {
    Decomposeur d;
    const auto ds = d.decomposer(mot, mode);
    return {ds.begin(), ds.end()};
}

bool est_decomposable(std::string_view mot, std::string_view mode) {
    return Decomposeur().est_decomposable(mot, mode);
}

Resultats analyser_mots(const std::vector<std::string>& mots, std::string_view mode) {
    Resultats resultats;
    Decomposeur decomposeur;
    for (const auto& mot : mots) {
        const auto ds = decomposeur.decomposer(mot, mode);
        if (!ds.empty()) {
            resultats.push_back({mot, {ds.begin(), ds.end()}});
        }
    }
    return resultats;
}

std::vector<std::string_view> symboles(const Decomposition& d) {
    std::vector<std::string_view> out;
    out.reserve(d.size());
    for (auto numero : d) {
        out.push_back(elements::INDEX_PAR_NUMERO.trouver(numero)->symbole);
    }
    return out;
}

std::string joindre(const Decomposition& d, std::string_view separateur) {
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0) {
            out += separateur;
        }
        out += elements::INDEX_PAR_NUMERO.trouver(d[i])->symbole;
    }
    return out;
}

} // namespace zorvane::solver
