/*
 * Splits a text at white space, strips the punctuation from both ends of each word, decomposes
 * what is left into chemical elements and writes the text again with symbols, numbers, names or
 * element tiles in place of the coded words. Two paths follow the same layout rules: one renders a
 * MotsCodes list held in memory, the other walks the text with Parcours and writes through a
 * Tampon. The Tampon either collects a string or hands pieces to a Destination, and then needs a
 * last vider. The decoding helpers need valid UTF-8, so LectureCodee repairs the text before the
 * walk.
 */
#include "core/codage.h"

#include "core/elements.h"
#include "core/fichiers.h"
#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <tuple>
#include <utility>

namespace zorvane::codage {

namespace fs = std::filesystem;

namespace {

// The two paths to an HTML paragraph share these four pieces of markup, which keeps their output
// alike.
constexpr std::string_view OUVERTURE_PARAGRAPHE =
    "<p style=\"font-family:Arial,sans-serif;font-size:30px;font-weight:bold;line-height:3.0;\">";
constexpr std::string_view FERMETURE_PARAGRAPHE = "</p>";
constexpr std::string_view OUVERTURE_TABLE =
    "<table style=\"display:inline-table;vertical-align:middle;border-collapse:collapse;"
    "margin:0 16px;table-layout:fixed;\" cellspacing=\"0\" cellpadding=\"0\"><tr>";
constexpr std::string_view FERMETURE_TABLE = "</tr></table>";

// The code point starting at byte i of valid UTF-8; i moves past it.
char32_t lire_point(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte gives the length n, and 0x7F >> n keeps its payload bits. For é, bytes C3 A9,
    // n is 2: 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 is 0xE9.
    const std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    char32_t c = b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return c;
}

// Per byte: 0 an ASCII byte of a word, 1 ASCII white space, 2 a byte of a longer sequence.
constexpr std::array<std::uint8_t, 256> GENRES_OCTETS = [] {
    // 2 means undecided, not a letter: those bytes still have to be decoded, since a longer
    // sequence can be a space such as U+00A0.
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = b >= 0x80 ? 2 : (b == ' ' || (b >= 0x09 && b <= 0x0D)) ? 1 : 0;
    return t;
}();

// Unicode white space, answered here below U+1680: ASCII's, U+0085 and U+00A0 are the only
// ones there.
inline bool espace(char32_t c) {
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    if (c < 0x1680)
        return c == 0x85 || c == 0xA0;
    return texte::est_espace(c);
}

// The first byte of the code point that ends at byte `fin` of valid UTF-8.
std::size_t debut_precedent(std::string_view s, std::size_t fin) {
    // Needs fin above 0. Continuation bytes have the form 10xxxxxx, so the walk back stops at the
    // first byte that is not one.
    std::size_t d = fin - 1;
    while (d > 0 && (static_cast<unsigned char>(s[d]) & 0xC0) == 0x80)
        --d;
    return d;
}

// The ASCII punctuation that is stripped, by byte.
constexpr std::array<bool, 128> PONCTUATION_ASCII = [] {
    std::array<bool, 128> t{};
    for (char32_t p : PONCTUATION_A_RETIRER)
        if (p < 128)
            t[p] = true;
    return t;
}();

// Where the core of the word [debut, fin) of valid UTF-8 starts and ends. ASCII, most of a
// text, is answered by the table without decoding.
std::pair<std::size_t, std::size_t> bornes_coeur(std::string_view s, std::size_t debut,
                                                 std::size_t fin) {
    // Trims from the front, then from the back but never past the front mark. «Or» takes 6 bytes
    // and gives 2 and 4; a word of punctuation alone gives fin twice, so it is all prefix with an
    // empty core. Punctuation inside the core stays.
    std::size_t d = debut;
    while (d < fin) {
        if (const auto b = static_cast<unsigned char>(s[d]); b < 0x80) {
            if (!PONCTUATION_ASCII[b])
                break;
            ++d;
            continue;
        }
        // Decodes on a copy of the position: if the code point is not punctuation it belongs to
        // the core and d must not move.
        std::size_t suite = d;
        if (!est_ponctuation(lire_point(s, suite)))
            break;
        d = suite;
    }
    std::size_t f = fin;
    while (f > d) {
        if (const auto b = static_cast<unsigned char>(s[f - 1]); b < 0x80) {
            if (!PONCTUATION_ASCII[b])
                break;
            --f;
            continue;
        }
        std::size_t p = debut_precedent(s, f);
        std::size_t suite = p;
        if (!est_ponctuation(lire_point(s, suite)))
            break;
        f = p;
    }
    return {d, f};
}

// Valid UTF-8 as it is, or the text with U+FFFD in place of each ill-formed byte (`propre`
// then holds it), which is how the encoder reads any text.
std::string_view texte_valide(std::string_view texte_source, std::string& propre) {
    // The result views either the source or propre, so both must outlive it; valid text is
    // returned without a copy.
    if (texte::est_utf8_valide(texte_source))
        return texte_source;
    propre = texte::vers_utf8(texte::vers_points_code(texte_source));
    return propre;
}

// Renders each coded word through `rendu`, keeps the others as typed, joins with spaces.
template <typename Rendu> std::string substituer(const MotsCodes& mots, Rendu rendu) {
    std::string sortie;
    bool premier = true;
    for (const MotCode& mot : mots) {
        // The list does not hold the white space of the source, so two spaces or a line feed
        // between words both come out as one space.
        if (!premier)
            sortie += ' ';
        premier = false;
        sortie += mot.prefixe;
        if (mot.decomposition)
            rendu(sortie, *mot.decomposition);
        else
            sortie += mot.coeur;
        sortie += mot.suffixe;
    }
    return sortie;
}

const elements::Element& element(std::uint8_t numero) {
    return *elements::INDEX_PAR_NUMERO.trouver(numero);
}

void joindre_numeros(std::string& sortie, const solver::Decomposition& d,
                     std::string_view separateur) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0)
            sortie += separateur;
        // to_string is needed because the numbers are bytes: appending one directly would add the
        // character with that code instead of its digits.
        sortie += std::to_string(d[i]);
    }
}

void joindre_noms(std::string& sortie, const solver::Decomposition& d, std::string_view langue,
                  std::string_view separateur) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0)
            sortie += separateur;
        sortie += element(d[i]).nom(langue);
    }
}

void ajouter_echappe(std::string& sortie, std::string_view texte) {
    // The five characters are escaped so that the result fits both between tags and inside a
    // quoted attribute, such as the alt of the pasted images.
    for (char c : texte) {
        switch (c) {
        case '&':
            sortie += "&amp;";
            break;
        case '<':
            sortie += "&lt;";
            break;
        case '>':
            sortie += "&gt;";
            break;
        case '"':
            sortie += "&quot;";
            break;
        case '\'':
            sortie += "&#x27;";
            break;
        default:
            sortie += c;
        }
    }
}

// The same width is set by attribute and by style, with equal minimum and maximum, so a long name
// is cut off instead of widening its tile. The colour goes in unescaped, so it must be plain CSS.
void ajouter_cellule(std::string& sortie, const elements::Element& e, std::string_view langue) {
    const std::string largeur = std::to_string(LARGEUR_CASE_PX);
    sortie += "<td width=\"";
    sortie += largeur;
    sortie += "\" style=\"width:";
    sortie += largeur;
    sortie += "px;min-width:";
    sortie += largeur;
    sortie += "px;max-width:";
    sortie += largeur;
    sortie += "px;background:";
    sortie += e.couleur;
    sortie += ";background-color:";
    sortie += e.couleur;
    sortie += ";border:1px solid #333333;text-align:center;vertical-align:middle;"
              "padding:4px 2px;font-family:Arial,sans-serif;font-size:11px;line-height:1.3;"
              "overflow:hidden;white-space:nowrap;\">";
    sortie += std::to_string(e.numero);
    sortie += "<br><span style=\"font-size:18px;font-weight:bold;\">";
    ajouter_echappe(sortie, e.symbole);
    sortie += "</span><br>";
    ajouter_echappe(sortie, e.nom(langue));
    sortie += "</td>";
}

std::string base64(std::string_view octets) {
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string sortie;
    sortie.reserve((octets.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        std::uint32_t bloc = 0;
        // A short last group is filled with zero bytes, and n bytes give n + 1 digits before the =
        // signs: the single byte "M" (0x4D) gives "TQ==".
        for (std::size_t j = 0; j < 3; ++j)
            bloc = bloc << 8 | (j < n ? std::uint8_t(octets[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            sortie += j <= n ? ALPHABET[(bloc >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return sortie;
}

// One coded word as an SVG row of tiles, the layout of the HTML paragraph's cells: a
// 1-pixel #333333 frame on the element's colour, the number and the name at 11 px and the
// symbol at 18 px bold between them, centred.
std::string svg_cases(const solver::Decomposition& d, std::string_view langue) {
    // The tiles touch, so the row is as wide as their count times LARGEUR_CASE_PX;
    // texte_en_html_collage states the same size on the image and must follow a change here.
    const int largeur = LARGEUR_CASE_PX * int(d.size());
    const std::string h = std::to_string(HAUTEUR_CASE_COLLAGE_PX);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(largeur) + "\" height=\"" + h + "\" viewBox=\"0 0 " +
                      std::to_string(largeur) + " " + h + "\" font-family=\"Arial,sans-serif\"" +
                      " text-anchor=\"middle\" fill=\"#000000\">";
    int x = 0;
    for (std::uint8_t numero : d) {
        const elements::Element& e = element(numero);
        const std::string centre = std::to_string(x + LARGEUR_CASE_PX / 2);
        // The half-pixel offset puts the 1-pixel stroke, which is centred on the path, exactly on
        // a row of pixels; the size less 1 keeps the far edge inside the tile.
        svg += "<rect x=\"" + std::to_string(x) + ".5\" y=\"0.5\" width=\"" +
               std::to_string(LARGEUR_CASE_PX - 1) + "\" height=\"" +
               std::to_string(HAUTEUR_CASE_COLLAGE_PX - 1) + "\" fill=\"";
        svg += e.couleur;
        svg += "\" stroke=\"#333333\"/>";
        auto ligne = [&](int y, const char* style, std::string_view texte) {
            svg += "<text x=\"" + centre + "\" y=\"" + std::to_string(y) + "\" " + style + ">";
            ajouter_echappe(svg, texte);
            svg += "</text>";
        };
        // The y values are text baselines counted from the top of the row, so a change of
        // HAUTEUR_CASE_COLLAGE_PX means moving them too.
        ligne(17, "font-size=\"11\"", std::to_string(e.numero));
        ligne(38, "font-size=\"18\" font-weight=\"bold\"", e.symbole);
        ligne(55, "font-size=\"11\"", e.nom(langue));
        x += LARGEUR_CASE_PX;
    }
    svg += "</svg>";
    return svg;
}

// The history text as it goes to disk.
std::string bloc_pour_historique(std::string_view bloc, bool apres_contenu) {
    std::string sortie;
    // The block does not end with a line end, so the first of the two closes the last line of the
    // file and the second leaves an empty line. A new or empty file gets none.
    if (apres_contenu) {
        sortie += fichiers::FIN_LIGNE;
        sortie += fichiers::FIN_LIGNE;
    }
    sortie += avec_fins_de_ligne_plateforme(bloc);
    return sortie;
}

// Collects a form; with a destination, hands it over each time it holds TAILLE bytes.
class Tampon {
public:
    static constexpr std::size_t TAILLE = std::size_t{1} << 16;
    // With a destination the buffer starts a little over TAILLE, so small pieces reach the
    // threshold without a resize; without one it starts empty and grows.
    explicit Tampon(const Destination* destination)
        : destination_(destination), texte_(destination != nullptr ? TAILLE + 1024 : 0, '\0') {}
    // The text is kept as long as it may get, its first `taille_` bytes written: most pieces
    // are a few bytes, copied here without a call.
    void operator+=(std::string_view morceau) {
        const std::size_t n = morceau.size();
        if (taille_ + n > texte_.size())
            texte_.resize(std::max(texte_.size() * 2, taille_ + n));
        char* fin = texte_.data() + taille_;
        if (n <= 8) {
            for (std::size_t k = 0; k < n; ++k)
                fin[k] = morceau[k];
        } else {
            std::memcpy(fin, morceau.data(), n);
        }
        taille_ += n;
        // The test comes after the copy, so a piece is never split between two calls, and a call
        // can receive more than TAILLE bytes.
        if (destination_ != nullptr && taille_ >= TAILLE)
            vider();
    }
    void operator+=(char c) {
        if (taille_ == texte_.size())
            texte_.resize(std::max<std::size_t>(texte_.size() * 2, 64));
        texte_[taille_++] = c;
        if (destination_ != nullptr && taille_ >= TAILLE)
            vider();
    }
    // The view handed over is good only during the call: the buffer is written again from its
    // start afterwards. Without a destination nothing happens, and the text waits for prendre.
    void vider() {
        if (destination_ != nullptr && taille_ > 0) {
            (*destination_)(std::string_view(texte_.data(), taille_));
            taille_ = 0;
        }
    }
    // Cuts the buffer to the bytes written, because its size includes room not yet used, then
    // gives it away. Meant for a Tampon without destination, where it holds the whole text.
    std::string prendre() {
        texte_.resize(taille_);
        taille_ = 0;
        return std::move(texte_);
    }

private:
    const Destination* destination_;
    std::string texte_;
    std::size_t taille_ = 0;
};

// Atomic numbers in decimal and symbols, by atomic number.
const std::array<std::string, 119>& numeros_decimaux() {
    // There are 119 places for numbers 1 to 118; place 0 stays empty. The strings live in a
    // static, so views of them outlast a rendering.
    static const std::array<std::string, 119> table = [] {
        std::array<std::string, 119> t;
        for (std::size_t n = 1; n < t.size(); ++n)
            t[n] = std::to_string(n);
        return t;
    }();
    return table;
}

// The words of a text of valid UTF-8 in order, one at a time: where each lies, and the
// atomic numbers of its first decomposition when it has one. Only the word at hand is held.
// With a record (the numbers of each word followed by a 0, as `enregistrer` makes it), the
// numbers are read from it instead of being made again.
class Parcours {
public:
    // Keeps views of the lecture and a bare pointer into the record, so both must outlive the walk
    // and the record must not grow meanwhile.
    Parcours(const LectureCodee& lecture, const std::vector<std::uint8_t>* rejeu = nullptr)
        : t_(lecture.texte()), mode_(lecture.mode()),
          rejeu_(rejeu != nullptr ? rejeu->data() : nullptr) {}

    // Moves to the next word; false past the last one.
    bool suivant();
    std::string_view prefixe() const { return t_.substr(debut_, debut_coeur_ - debut_); }
    std::string_view coeur() const { return t_.substr(debut_coeur_, fin_coeur_ - debut_coeur_); }
    std::string_view suffixe() const { return t_.substr(fin_coeur_, fin_ - fin_coeur_); }
    // The whole word, punctuation included.
    std::string_view mot() const { return t_.substr(debut_, fin_ - debut_); }
    bool code() const { return !numeros_.empty(); }
    std::span<const std::uint8_t> numeros() const { return numeros_; }
    // Appends the word's numbers and a 0 to `record`.
    void enregistrer(std::vector<std::uint8_t>& record) const {
        // An uncoded word leaves just its 0, so the record has one run for each word. 0 can mark
        // the end because atomic numbers start at 1.
        record.insert(record.end(), numeros_.begin(), numeros_.end());
        record.push_back(0);
    }

private:
    std::string_view t_;
    std::string_view mode_;
    const std::uint8_t* rejeu_;
    std::size_t i_ = 0, debut_ = 0, debut_coeur_ = 0, fin_coeur_ = 0, fin_ = 0;
    std::span<const std::uint8_t> numeros_;
    solver::Decomposeur decomposeur_;
};

// Skips white space, finds the end of the word, trims its punctuation, then takes its numbers from
// the record or from decomposeur_. The offsets and numbers of the word are changed only when one
// was found.
bool Parcours::suivant() {
    const std::string_view t = t_;
    std::size_t i = i_;
    // White space first; ASCII bytes, most of a text, are answered without decoding.
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (GENRES_OCTETS[b] == 0)
            break;
        if (GENRES_OCTETS[b] == 1) {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (!espace(lire_point(t, j)))
            break;
        i = j;
    }
    if (i == t.size()) {
        i_ = i;
        return false;
    }
    std::size_t fin = i;
    while (fin < t.size()) {
        // The ASCII bytes of a word in a tight loop.
        while (fin < t.size() && GENRES_OCTETS[static_cast<unsigned char>(t[fin])] == 0)
            ++fin;
        if (fin == t.size() || GENRES_OCTETS[static_cast<unsigned char>(t[fin])] == 1)
            break;
        std::size_t apres = fin;
        // A space beyond ASCII, such as U+00A0, ends the word before itself; fin moves only over
        // code points that belong to the word.
        if (espace(lire_point(t, apres)))
            break;
        fin = apres;
    }
    debut_ = i;
    fin_ = fin;
    std::tie(debut_coeur_, fin_coeur_) = bornes_coeur(t, i, fin);
    i_ = fin;
    if (rejeu_ != nullptr) {
        // Reads up to the 0 and leaves rejeu_ just after it. With a record of 8 92 0 0 6 0, the
        // first word gets 8 and 92, the second none and the third 6, which holds only if the same
        // text is walked again.
        const std::uint8_t* f = rejeu_;
        while (*f != 0)
            ++f;
        numeros_ = {rejeu_, f};
        rejeu_ = f + 1;
        return true;
    }
    // Cleared first, or a word without decomposition would keep the numbers of the one before. An
    // empty core, from a word of punctuation alone, is not decomposed.
    numeros_ = {};
    if (fin_coeur_ > debut_coeur_) {
        if (const solver::Decomposition* d = decomposeur_.premiere(coeur(), mode_))
            numeros_ = *d;
    }
    return true;
}

// Follows the same spacing as the MotsCodes version: one space between words, whatever the source
// had, and none at the end. It uses up the walk, so each rendering needs a Parcours of its own.
template <typename Rendu> void substituer(Parcours& parcours, Tampon& tampon, Rendu rendu) {
    bool premier = true;
    while (parcours.suivant()) {
        if (!premier)
            tampon += ' ';
        premier = false;
        if (parcours.code()) {
            tampon += parcours.prefixe();
            rendu(parcours.numeros());
            tampon += parcours.suffixe();
        } else {
            tampon += parcours.mot();
        }
    }
}

// Joins the texts of the numbers with a separator.
template <typename Texte>
void joindre(Tampon& tampon, std::span<const std::uint8_t> numeros, std::string_view separateur,
             Texte texte_de) {
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        if (i > 0)
            tampon += separateur;
        tampon += texte_de(numeros[i]);
    }
}

void rendre_symboles(Parcours parcours, Tampon& tampon, std::string_view separateur) {
    // Built once for the process, because symbols do not depend on the language; names do, so
    // noms_en is called for each rendering.
    static const std::array<std::string_view, 119> symboles = [] {
        std::array<std::string_view, 119> t{};
        for (const auto& e : elements::ELEMENTS())
            t[static_cast<std::size_t>(e.numero)] = e.symbole;
        return t;
    }();
    substituer(parcours, tampon, [&](std::span<const std::uint8_t> numeros) {
        joindre(tampon, numeros, separateur, [&](std::uint8_t n) { return symboles[n]; });
    });
}

void rendre_numeros(Parcours parcours, Tampon& tampon, std::string_view separateur) {
    const auto& decimaux = numeros_decimaux();
    substituer(parcours, tampon, [&](std::span<const std::uint8_t> numeros) {
        joindre(tampon, numeros, separateur,
                [&](std::uint8_t n) { return std::string_view(decimaux[n]); });
    });
}

// The element names of one language by atomic number.
std::array<std::string_view, 119> noms_en(std::string_view langue) {
    std::array<std::string_view, 119> noms{};
    for (const auto& e : elements::ELEMENTS())
        noms[static_cast<std::size_t>(e.numero)] = e.nom(langue);
    return noms;
}

void rendre_noms(Parcours parcours, Tampon& tampon, std::string_view langue,
                 std::string_view separateur) {
    const auto noms = noms_en(langue);
    substituer(parcours, tampon, [&](std::span<const std::uint8_t> numeros) {
        joindre(tampon, numeros, separateur, [&](std::uint8_t n) { return noms[n]; });
    });
}

// Copies the stretches between special characters whole: a<b goes in as three pieces, the middle
// one escaped. Text without any goes in as one piece through the last line.
void echapper_dans(Tampon& tampon, std::string_view texte_source) {
    std::size_t debut = 0;
    for (std::size_t i = 0; i < texte_source.size(); ++i) {
        const char c = texte_source[i];
        if (c != '&' && c != '<' && c != '>' && c != '"' && c != '\'')
            continue;
        tampon += texte_source.substr(debut, i - debut);
        std::string echappe;
        ajouter_echappe(echappe, texte_source.substr(i, 1));
        tampon += echappe;
        debut = i + 1;
    }
    tampon += texte_source.substr(debut);
}

void rendre_html(Parcours parcours, Tampon& tampon, std::string_view langue) {
    // Each element's cell is made once, on its first use.
    std::array<std::string, 119> cellules;
    tampon += OUVERTURE_PARAGRAPHE;
    while (parcours.suivant()) {
        echapper_dans(tampon, parcours.prefixe());
        if (parcours.code()) {
            tampon += ESPACE_INSECABLE;
            tampon += OUVERTURE_TABLE;
            for (std::uint8_t n : parcours.numeros()) {
                // An empty string marks a cell not made yet, which works because a finished cell
                // has text in it. The cache is local since names, and so cells, depend on the
                // language.
                if (cellules[n].empty())
                    ajouter_cellule(cellules[n], element(n), langue);
                tampon += cellules[n];
            }
            tampon += FERMETURE_TABLE;
            tampon += ESPACE_INSECABLE;
        } else {
            echapper_dans(tampon, parcours.coeur());
        }
        echapper_dans(tampon, parcours.suffixe());
        // The space follows each word, the last included, unlike in substituer; paragraphe does
        // the same.
        tampon += ' ';
    }
    tampon += FERMETURE_PARAGRAPHE;
}

void rendre_bloc(std::string_view texte_source, const LectureCodee& lecture, Tampon& tampon,
                 std::string_view langue) {
    const auto& decimaux = numeros_decimaux();
    const auto noms = noms_en(langue);
    // The block opens with the text as given, while the words come from lecture, which may hold a
    // repaired copy; both must stem from the same text.
    tampon += texte_source;
    // The three substitutions that follow read the decompositions made here from their
    // record, a byte a number and one a word.
    std::vector<std::uint8_t> record;
    Parcours parcours(lecture);
    while (parcours.suivant()) {
        // Recorded before the test below: a word without numbers must leave its 0 too, or the
        // replays would give each later word the numbers of another.
        parcours.enregistrer(record);
        if (!parcours.code())
            continue;
        // A coded core gives a line with its numbers, such as 8-92, then their names in brackets
        // in the same order; a core that occurs twice in the text gets two lines.
        tampon += '\n';
        tampon += parcours.coeur();
        tampon += " : ";
        joindre(tampon, parcours.numeros(), "-",
                [&](std::uint8_t n) { return std::string_view(decimaux[n]); });
        tampon += "  (";
        joindre(tampon, parcours.numeros(), "-", [&](std::uint8_t n) { return noms[n]; });
        tampon += ')';
    }
    tampon += '\n';
    // Three fresh walks replay the record, complete by now, so that the decomposition is done once
    // for the four passes.
    rendre_numeros(Parcours(lecture, &record), tampon, "-");
    tampon += '\n';
    rendre_noms(Parcours(lecture, &record), tampon, langue, "-");
    tampon += '\n';
    rendre_symboles(Parcours(lecture, &record), tampon, "-");
}

} // namespace

bool est_ponctuation(char32_t c) {
    // ASCII through a table made from the set; the four others compared one by one.
    if (c < 128)
        return PONCTUATION_ASCII[c];
    // Must match PONCTUATION_A_RETIRER: the table is made from that set but keeps its ASCII part
    // only, so another mark beyond ASCII has to be added here as well.
    return c == U'\u00AB' || c == U'\u00BB' || c == U'\u2026' || c == U'\u2014';
}

const fs::path& CHEMIN_HISTORIQUE() {
    return paths::CHEMIN_HISTORIQUE_CODAGE();
}

Decoupage decouper_ponctuation(std::string_view mot) {
    // propre is declared here because m may view it; the parts are copied before it goes. Joined,
    // they give back the word, repaired if it was ill-formed.
    std::string propre;
    const std::string_view m = texte_valide(mot, propre);
    const auto [debut, fin] = bornes_coeur(m, 0, m.size());
    return {std::string(m.substr(0, debut)), std::string(m.substr(debut, fin - debut)),
            std::string(m.substr(fin))};
}

LectureCodee::LectureCodee(std::string_view texte_source, std::string_view mode)
    : valide_(texte::est_utf8_valide(texte_source)), texte_(texte_source), mode_(mode) {
    if (!valide_)
        texte_ = texte_valide(texte_source, propre_);
}

MotsCodes mots_avec_decompositions(std::string_view texte_source, std::string_view mode) {
    const LectureCodee lecture(texte_source, mode);
    MotsCodes mots;
    Parcours parcours(lecture);
    while (parcours.suivant()) {
        MotCode mot{std::string(parcours.prefixe()), std::string(parcours.coeur()), std::nullopt,
                    std::string(parcours.suffixe())};
        if (parcours.code()) {
            const auto numeros = parcours.numeros();
            // The numbers are copied because the next suivant replaces them; the strings are
            // copies too, so the list does not depend on the source text afterwards.
            mot.decomposition.emplace(numeros.begin(), numeros.end());
        }
        mots.push_back(std::move(mot));
    }
    return mots;
}

std::string texte_symboles_substitues(const MotsCodes& mots, std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        sortie += solver::joindre(d, separateur);
    });
}

std::string texte_numeros_substitues(const MotsCodes& mots, std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        joindre_numeros(sortie, d, separateur);
    });
}

std::string texte_noms_substitues(const MotsCodes& mots, std::string_view langue,
                                  std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        joindre_noms(sortie, d, langue, separateur);
    });
}

namespace {

// The paragraph of the words: each coded word between no-break spaces, written by `code`,
// the others as typed; prefixes, suffixes and uncoded words escaped.
template <typename Code> std::string paragraphe(const MotsCodes& mots, Code code) {
    std::string sortie(OUVERTURE_PARAGRAPHE);
    for (const MotCode& mot : mots) {
        ajouter_echappe(sortie, mot.prefixe);
        if (mot.decomposition) {
            sortie += ESPACE_INSECABLE;
            code(sortie, *mot.decomposition);
            sortie += ESPACE_INSECABLE;
        } else {
            ajouter_echappe(sortie, mot.coeur);
        }
        ajouter_echappe(sortie, mot.suffixe);
        sortie += ' ';
    }
    sortie += FERMETURE_PARAGRAPHE;
    return sortie;
}

} // namespace

std::string texte_en_html_paragraphe(const MotsCodes& mots, std::string_view langue) {
    return paragraphe(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        sortie += OUVERTURE_TABLE;
        for (std::uint8_t numero : d)
            ajouter_cellule(sortie, element(numero), langue);
        sortie += FERMETURE_TABLE;
    });
}

std::string texte_en_html_collage(const MotsCodes& mots, std::string_view langue) {
    // Tables and blocks end the paragraph when pasted (a browser closes it before a table, a
    // word processor makes each table a block), an image stays in the line everywhere.
    return paragraphe(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        sortie += "<img src=\"data:image/svg+xml;base64,";
        sortie += base64(svg_cases(d, langue));
        sortie += "\" width=\"" + std::to_string(LARGEUR_CASE_PX * int(d.size())) + "\" height=\"" +
                  std::to_string(HAUTEUR_CASE_COLLAGE_PX) + "\" alt=\"";
        // The symbols joined by hyphens stand in for the picture where only text can be shown.
        ajouter_echappe(sortie, solver::joindre(d, "-"));
        sortie += "\" style=\"vertical-align:middle;\">";
    });
}

std::string ligne_chaine(const MotCode& mot, std::string_view langue) {
    std::string ligne = mot.coeur;
    ligne += " : ";
    // A word without decomposition gives its core and " : " with nothing after;
    // formater_bloc_sauvegarde skips such words before calling.
    if (mot.decomposition) {
        joindre_numeros(ligne, *mot.decomposition, "-");
        ligne += "  (";
        joindre_noms(ligne, *mot.decomposition, langue, "-");
        ligne += ')';
    }
    return ligne;
}

std::string formater_bloc_sauvegarde(std::string_view texte_source, const MotsCodes& mots,
                                     std::string_view langue) {
    std::string bloc(texte_source);
    for (const MotCode& mot : mots) {
        if (!mot.decomposition)
            continue;
        bloc += '\n';
        bloc += ligne_chaine(mot, langue);
    }
    // Three renderings of the whole text end the block: numbers, names, symbols, in the order
    // rendre_bloc uses, so both versions have to change together.
    bloc += '\n';
    bloc += texte_numeros_substitues(mots);
    bloc += '\n';
    bloc += texte_noms_substitues(mots, langue);
    bloc += '\n';
    bloc += texte_symboles_substitues(mots);
    return bloc;
}

std::string texte_symboles_substitues(std::string_view texte_source, std::string_view mode,
                                      std::string_view separateur_symboles) {
    Tampon tampon(nullptr);
    // lecture is a named object because the Parcours views its text: it has to last until the
    // rendering is done. The same holds for the functions below that are built this way.
    const LectureCodee lecture(texte_source, mode);
    rendre_symboles(Parcours(lecture), tampon, separateur_symboles);
    return tampon.prendre();
}

std::string texte_numeros_substitues(std::string_view texte_source, std::string_view mode,
                                     std::string_view separateur) {
    Tampon tampon(nullptr);
    const LectureCodee lecture(texte_source, mode);
    rendre_numeros(Parcours(lecture), tampon, separateur);
    return tampon.prendre();
}

std::string texte_noms_substitues(std::string_view texte_source, std::string_view mode,
                                  std::string_view langue, std::string_view separateur) {
    Tampon tampon(nullptr);
    const LectureCodee lecture(texte_source, mode);
    rendre_noms(Parcours(lecture), tampon, langue, separateur);
    return tampon.prendre();
}

std::string texte_en_html_paragraphe(std::string_view texte_source, std::string_view mode,
                                     std::string_view langue) {
    Tampon tampon(nullptr);
    const LectureCodee lecture(texte_source, mode);
    rendre_html(Parcours(lecture), tampon, langue);
    return tampon.prendre();
}

std::string texte_en_html_collage(std::string_view texte_source, std::string_view mode,
                                  std::string_view langue) {
    return texte_en_html_collage(mots_avec_decompositions(texte_source, mode), langue);
}

std::string formater_bloc_sauvegarde(std::string_view texte_source, std::string_view mode,
                                     std::string_view langue) {
    Tampon tampon(nullptr);
    const LectureCodee lecture(texte_source, mode);
    rendre_bloc(texte_source, lecture, tampon, langue);
    return tampon.prendre();
}

void ecrire_symboles_substitues(const LectureCodee& lecture, const Destination& destination,
                                std::string_view separateur) {
    Tampon tampon(&destination);
    rendre_symboles(Parcours(lecture), tampon, separateur);
    // Hands over what is left below the threshold. Without this last call a result under 65536
    // bytes would never reach the destination; the other ecrire functions end the same way.
    tampon.vider();
}

void ecrire_numeros_substitues(const LectureCodee& lecture, const Destination& destination,
                               std::string_view separateur) {
    Tampon tampon(&destination);
    rendre_numeros(Parcours(lecture), tampon, separateur);
    tampon.vider();
}

void ecrire_noms_substitues(const LectureCodee& lecture, const Destination& destination,
                            std::string_view langue, std::string_view separateur) {
    Tampon tampon(&destination);
    rendre_noms(Parcours(lecture), tampon, langue, separateur);
    tampon.vider();
}

void ecrire_html_paragraphe(const LectureCodee& lecture, const Destination& destination,
                            std::string_view langue) {
    Tampon tampon(&destination);
    rendre_html(Parcours(lecture), tampon, langue);
    tampon.vider();
}

// texte_source must be the text that lecture was made from. It is written as it is, in one piece,
// so the first call to the destination can be much larger than TAILLE.
void ecrire_bloc_sauvegarde(std::string_view texte_source, const LectureCodee& lecture,
                            const Destination& destination, std::string_view langue) {
    Tampon tampon(&destination);
    rendre_bloc(texte_source, lecture, tampon, langue);
    tampon.vider();
}

std::string echapper_html(std::string_view texte_source) {
    std::string sortie;
    ajouter_echappe(sortie, texte_source);
    return sortie;
}

std::string avec_fins_de_ligne_plateforme(std::string_view texte_source) {
    std::string sortie;
    sortie.reserve(texte_source.size());
    for (std::size_t i = 0; i < texte_source.size(); ++i) {
        const char c = texte_source[i];
        if (c == '\r') {
            // Takes the line feed of a CR LF pair with it, so the pair gives one line end, not
            // two; a lone CR or LF counts as one as well.
            if (i + 1 < texte_source.size() && texte_source[i + 1] == '\n')
                ++i;
            sortie += fichiers::FIN_LIGNE;
        } else if (c == '\n') {
            sortie += fichiers::FIN_LIGNE;
        } else {
            sortie += c;
        }
    }
    return sortie;
}

fs::path enregistrer_phrase(std::string_view texte_source, std::string_view mode,
                            std::string_view langue, const fs::path& chemin) {
    // The block is made before the append begins, so the file's lock is not held during the
    // decomposition.
    const std::string bloc = formater_bloc_sauvegarde(texte_source, mode, langue);
    // Appended under the file's lock and cut back on failure, so that a failed append never
    // takes another process's block with it.
    fichiers::ajouter_au_fichier(
        chemin, [&](std::uintmax_t taille) { return bloc_pour_historique(bloc, taille > 0); });
    return chemin;
}

fs::path enregistrer_phrase(std::string_view texte_source, std::string_view mode,
                            std::string_view langue) {
    return enregistrer_phrase(texte_source, mode, langue, CHEMIN_HISTORIQUE());
}

} // namespace zorvane::codage
