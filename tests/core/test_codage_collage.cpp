// The pasting form of the coloured paragraph: one paragraph with nothing that ends it (no
// table, block or line break), each coded word one inline image in the running text, and
// in each image the tiles with their colours and their three lines.
#include "core/codage.h"
#include "core/elements.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace zorvane;

// Each base64 character adds six bits, and a byte is taken out as soon as eight or more are
// waiting. For "TWFu", T is 19 and W is 22, so after two characters twelve bits wait: the top
// eight give 77, which is 'M', and four stay for the next byte.
std::string depuis_base64(const std::string& texte) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string octets;
    std::uint32_t bloc = 0;
    int bits = 0;
    for (char c : texte) {
        // Padding carries no data. The two or four bits still waiting at that point are filler and
        // are dropped.
        if (c == '=')
            break;
        const auto v = alphabet.find(c);
        // An ASSERT_ macro cannot stand here, since it needs a function that returns void.
        EXPECT_NE(v, std::string::npos) << c;
        // Bits already used are never cleared from the block. They move up and fall off the
        // unsigned value, and at most twelve low bits are ever waiting.
        bloc = bloc << 6 | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            octets += char((bloc >> bits) & 0xFF);
        }
    }
    return octets;
}

// The matches hold iterators into the searched text, so that text must outlive the returned
// vector. The regex is needed only during the call and may be a temporary.
std::vector<std::smatch> tous(const std::string& texte, const std::regex& motif) {
    std::vector<std::smatch> r;
    for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif);
         it != std::sregex_iterator(); ++it)
        r.push_back(*it);
    return r;
}

struct Image {
    std::string alt, svg;
    int largeur = 0, hauteur = 0;
};

// The pattern fixes the order and spelling of the attributes. An image written in another way is
// not found, and shows up as a wrong count in the calling test.
std::vector<Image> images(const std::string& html) {
    std::vector<Image> r;
    const std::regex img(
        "<img src=\"data:image/svg\\+xml;base64,([A-Za-z0-9+/=]+)\" width=\"(\\d+)\" "
        "height=\"(\\d+)\" alt=\"([^\"]*)\" style=\"vertical-align:middle;\">");
    for (const auto& m : tous(html, img))
        r.push_back({m[4], depuis_base64(m[1]), std::stoi(m[2]), std::stoi(m[3])});
    return r;
}

TEST(CodageCollage, UnSeulParagrapheDontLesMotsCodesSontDesImagesEnLigne) {
    const std::string html = codage::texte_en_html_collage("Cette fois, sois précis.");
    // One paragraph, the paragraph of the table fragment, and nothing inside that ends it.
    EXPECT_EQ(html.rfind("<p style=\"font-family:Arial,sans-serif;font-size:30px;"
                         "font-weight:bold;line-height:3.0;\">",
                         0),
              0u);
    EXPECT_TRUE(html.ends_with(" </p>"));
    // The pattern needs a letter or digit right after "<", so closing tags are not among the
    // matches.
    const auto balises = tous(html, std::regex("<([a-zA-Z0-9]+)"));
    for (const auto& b : balises)
        EXPECT_TRUE(b[1] == "p" || b[1] == "img") << b[1];
    EXPECT_EQ(tous(html, std::regex("<p[ >]")).size(), 1u);

    // The words that are not coded and the punctuation stay text of the same paragraph.
    const std::string texte = std::regex_replace(html, std::regex("<[^>]*>"), "");
    // Removing the tags also removes the images, which leaves the eight non-breaking spaces that
    // go with each coded word, whether it has four tiles or five.
    EXPECT_EQ(texte, "Cette &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;, "
                     "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; "
                     "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;. ");

    const auto mots = images(html);
    // The size is asserted because the next lines index the first three images.
    ASSERT_EQ(mots.size(), 3u);
    EXPECT_EQ(mots[0].alt, "F-O-I-S");
    EXPECT_EQ(mots[1].alt, "S-O-I-S");
    EXPECT_EQ(mots[2].alt, "P-Re-C-I-S");
    for (const auto& m : mots) {
        // The letter runs between hyphens are counted as tiles. "P-Re-C-I-S" gives five, so that
        // image must be five tile widths wide.
        const auto n = tous(m.alt, std::regex("[A-Za-z]+")).size();
        EXPECT_EQ(m.largeur, int(n) * codage::LARGEUR_CASE_PX) << m.alt;
        EXPECT_EQ(m.hauteur, codage::HAUTEUR_CASE_COLLAGE_PX) << m.alt;
        // The picture's own size must agree with the tag's attributes, or it would be scaled when
        // displayed.
        EXPECT_NE(m.svg.find("width=\"" + std::to_string(m.largeur) + "\" height=\"" +
                             std::to_string(m.hauteur) + "\""),
                  std::string::npos);
    }
}

TEST(CodageCollage, ChaqueCaseASaCouleurEtSesTroisLignes) {
    struct Cas {
        const char* texte;
        const char* langue;
        std::vector<const char*> symboles;
    };
    // The symbols are listed in reading order. The third row shows that quotation marks around a
    // word add no tile.
    const Cas cas[] = {
        {"fer", "fr", {"F", "Er"}},
        {"carbone", "en", {"Ca", "Rb", "O", "Ne"}},
        {"«niche»", "pt", {"Ni", "C", "He"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto mots = images(codage::texte_en_html_collage(c.texte, "normalise", c.langue));
        ASSERT_EQ(mots.size(), 1u);
        const std::string& svg = mots[0].svg;
        // The captured x is the whole part before ".5", so it compares directly with a multiple of
        // the tile width.
        const auto cases = tous(svg, std::regex("<rect x=\"(\\d+)\\.5\" y=\"0\\.5\" width=\"107\" "
                                                "height=\"61\" fill=\"(#[0-9A-Fa-f]{6})\" "
                                                "stroke=\"#333333\"/>"));
        const auto lignes = tous(svg, std::regex("<text x=\"(\\d+)\" y=\"(\\d+)\" "
                                                 "font-size=\"(\\d+)\"( font-weight=\"bold\")?>"
                                                 "([^<]*)</text>"));
        ASSERT_EQ(cases.size(), c.symboles.size());
        // The texts come tile after tile, three for each: tile 2 owns matches 6, 7 and 8. The
        // indexing below relies on this count.
        ASSERT_EQ(lignes.size(), 3 * c.symboles.size());
        for (std::size_t i = 0; i < c.symboles.size(); ++i) {
            const auto* e = elements::INDEX_PAR_SYMBOLE.trouver(c.symboles[i]);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(std::stoi(cases[i][1]), int(i) * codage::LARGEUR_CASE_PX);
            EXPECT_EQ(cases[i][2], std::string(e->couleur));
            // Number, symbol and name, top to bottom, centred in the tile.
            const auto& numero = lignes[3 * i];
            const auto& symbole = lignes[3 * i + 1];
            const auto& nom = lignes[3 * i + 2];
            EXPECT_EQ(numero[5], std::to_string(e->numero));
            EXPECT_EQ(symbole[5], std::string(e->symbole));
            EXPECT_EQ(nom[5], std::string(e->nom(c.langue)));
            EXPECT_EQ(numero[3], "11");
            EXPECT_EQ(symbole[3], "18");
            EXPECT_EQ(symbole[4], " font-weight=\"bold\"");
            EXPECT_EQ(nom[3], "11");
            // In SVG, y grows downwards, so a smaller y is a higher line.
            EXPECT_LT(std::stoi(numero[2]), std::stoi(symbole[2]));
            EXPECT_LT(std::stoi(symbole[2]), std::stoi(nom[2]));
            for (const auto* l : {&numero, &symbole, &nom})
                EXPECT_EQ(std::stoi((*l)[1]),
                          int(i) * codage::LARGEUR_CASE_PX + codage::LARGEUR_CASE_PX / 2);
        }
    }
}

} // namespace
