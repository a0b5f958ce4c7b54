/*
 * Paints rows of element tiles and decides which texts fit in them. The _peindre_cases overloads
 * turn symbols or atomic numbers into element pointers and hand them to peindre_elements, which
 * first asks disposer_rangee for the geometry and the fitted names, then draws the tiles in view.
 * Names are all or nothing for a row: ajuster_noms finds one size that suits every tile, or the
 * whole row falls back to the moyen level. Measuring and drawing must use the same device and the
 * same fonts, which is why both go through police_cases. SurfaceCases is a widget that stores
 * symbols and repaints them this way.
 */
#include "ui/commun/peintre_cases.h"

#include "core/elements.h"
#include "ui/commun/fenetres.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace zorvane::gui {

namespace {

using elements::Element;

constexpr char COULEUR_CONTOUR[] = "#333333";

// The length is passed along because a string_view need not end with a null character.
QColor couleur(std::string_view texte) {
    return QColor(QLatin1String(texte.data(), static_cast<qsizetype>(texte.size())));
}

/// A font of one text of the row, with its metrics on the painted device.
struct PoliceTexte {
    QFont police;
    QFontMetricsF metriques;
    QColor couleur;
};

/// Draws lines centred on (centre_x, centre_y) as one block.
void dessiner_lignes(QPainter& peintre, const QStringList& lignes, const QFontMetricsF& m,
                     double centre_x, double centre_y) {
    const double hauteur_ligne = m.height();
    // The block is centred, then shifted by the ascent to the first baseline: two lines of height
    // 10 with ascent 8 around 50 span 40 to 60, with baselines at 48 and 58.
    double ligne_de_base =
        centre_y - hauteur_ligne * static_cast<double>(lignes.size()) / 2 + m.ascent();
    for (const QString& ligne : lignes) {
        peintre.drawText(QPointF(centre_x - m.horizontalAdvance(ligne) / 2, ligne_de_base), ligne);
        ligne_de_base += hauteur_ligne;
    }
}

// Without a surface the metrics are those of Qt's default resolution, so a layout computed that
// way may differ slightly from one made for a printer or an image.
QFontMetricsF metriques(const QFont& police, const QPaintDevice* surface) {
    // QFontMetricsF takes a non-const device but only reads its resolution.
    return surface != nullptr ? QFontMetricsF(police, const_cast<QPaintDevice*>(surface))
                              : QFontMetricsF(police);
}

/// The font of a text of the row: the interface font, or the family the options name.
QFont police_cases(const StyleCases& style, int taille, bool gras) {
    QFont police = _police(taille, gras);
    // Only the family is replaced; the size and the weight set by _police stay.
    if (!style.famille_police.isEmpty())
        police.setFamily(style.famille_police);
    return police;
}

// Returns a pointer into g.textes, valid as long as that vector is left alone, or null when the
// level has no text of this kind.
const TexteCase* texte_de_genre(const GeometrieRangee& g, GenreTexte genre) {
    for (const TexteCase& t : g.textes)
        if (t.genre == genre)
            return &t;
    return nullptr;
}

/// The names at the largest size from the level's down to the floor at which every one
/// fits; none when even the floor is too large for one of them.
std::optional<NomsRangee> ajuster_noms(std::span<const Element* const> cases,
                                       const GeometrieRangee& g, std::string_view langue,
                                       const StyleCases& style, const QPaintDevice* surface) {
    const TexteCase* nom = texte_de_genre(g, GenreTexte::nom);
    if (nom == nullptr)
        return std::nullopt;
    // The band a name may fill: under the symbol's baseline, above the tile's bottom border
    // or the top of the value line's figures.
    double haut = g.haut + g.epaisseur_contour;
    double bas = g.haut + g.hauteur - g.epaisseur_contour;
    if (const TexteCase* symbole = texte_de_genre(g, GenreTexte::symbole)) {
        const QFontMetricsF m =
            metriques(police_cases(style, symbole->taille, symbole->gras), surface);
        // Same baseline formula as dessiner_lignes for a single line, so the limit matches where
        // the symbol is really drawn.
        haut = std::max(haut, symbole->centre_y - m.height() / 2 + m.ascent());
    }
    if (const TexteCase* valeur = texte_de_genre(g, GenreTexte::valeur)) {
        const QFontMetricsF m =
            metriques(police_cases(style, valeur->taille, valeur->gras), surface);
        // The baseline of the value minus the height of a capital: the figures have no descender,
        // and the empty space above them is left to the name.
        bas = std::min(bas, valeur->centre_y - m.height() / 2 + m.ascent() - m.capHeight());
    }

    // A name's lines and size depend on its element only: each element of the row is measured
    // once per font size, however many tiles it has (a very long word has thousands).
    struct Mesure {
        QStringList lignes;
        double largeur = 0;
        double hauteur = 0;
        bool faite = false;
    };
    // The min makes the loop run at least once when the level's size is already below the floor.
    // With a size of 8 and a floor of 5 it would try 8, 7, 6, then 5.
    for (int taille = nom->taille; taille >= std::min(nom->taille, TAILLE_MIN_NOM); --taille) {
        const QFontMetricsF m = metriques(police_cases(style, taille, nom->gras), surface);
        // One slot per atomic number, 0 to 118. It is rebuilt for each size, since widths and line
        // breaks change with the font.
        std::array<Mesure, 119> mesures;
        NomsRangee noms;
        noms.taille = taille;
        noms.lignes.reserve(cases.size());
        noms.rectangles.reserve(cases.size());
        bool tiennent = true;
        for (std::size_t i = 0; i < cases.size() && tiennent; ++i) {
            // An empty entry keeps lignes and rectangles aligned with the tile indices, which the
            // drawing loop relies on.
            if (cases[i] == nullptr) {
                noms.lignes.emplace_back();
                noms.rectangles.emplace_back();
                continue;
            }
            const auto numero = static_cast<std::size_t>(cases[i]->numero);
            // A number outside the table borrows slot 0 and is measured again each time, so it
            // never picks up the lines of another element.
            Mesure& mesure = mesures[numero < mesures.size() ? numero : 0];
            if (!mesure.faite || numero >= mesures.size()) {
                // Gives no line at all when a word is wider than the tile allows, which the test
                // below takes as a failure at this size.
                mesure.lignes = envelopper_nom_entier(
                    texte_case(GenreTexte::nom, *cases[i], langue, nullptr), m, g.largeur_nom);
                mesure.largeur = 0;
                for (const QString& ligne : mesure.lignes)
                    mesure.largeur = std::max(mesure.largeur, m.horizontalAdvance(ligne));
                mesure.hauteur = m.height() * static_cast<double>(mesure.lignes.size());
                mesure.faite = true;
            }
            // The block centred on the tile horizontally and on the name's place vertically, just
            // as dessiner_lignes will draw it.
            const QRectF rectangle(g.x[i] + g.largeur / 2 - mesure.largeur / 2,
                                   nom->centre_y - mesure.hauteur / 2, mesure.largeur,
                                   mesure.hauteur);
            // A first failure ends the loop over the tiles: the partly filled noms is dropped and
            // the next smaller size is tried.
            tiennent =
                !mesure.lignes.isEmpty() && rectangle.top() >= haut && rectangle.bottom() <= bas;
            noms.lignes.push_back(mesure.lignes);
            noms.rectangles.push_back(rectangle);
        }
        if (tiennent)
            return noms;
    }
    return std::nullopt;
}

void peindre_elements(QPainter& peintre, double largeur, std::span<const Element* const> cases,
                      std::string_view langue, const OptionsCases& options,
                      const StyleCases& style) {
    // Laid out for the device being painted, so that the fitted names match the metrics used
    // below.
    const RangeePeinte rangee =
        disposer_rangee(cases, largeur, langue, options, peintre.device(), style);
    const GeometrieRangee& g = rangee.geometrie;
    if (g.x.empty())
        return;

    // Pens, brushes and fonts change for each tile; the matching restore at the end gives the
    // caller its painter back unchanged.
    peintre.save();
    QPen contour{QColor(QLatin1String(COULEUR_CONTOUR))};
    contour.setWidth(g.epaisseur_contour);
    contour.setJoinStyle(Qt::MiterJoin);
    // A puzzle tile draws its number alone, where the symbol would be, as large as the
    // symbol or less, so that any three-digit number fits inside its tile: every row of a
    // page shows its numbers in one size.
    std::vector<TexteCase> textes = g.textes;
    // disposer_rangee fits no names in this mode, so the single text built here is all a tile
    // shows.
    if (style.numeros_seuls) {
        textes.clear();
        if (const TexteCase* symbole = texte_de_genre(g, GenreTexte::symbole)) {
            TexteCase numero = *symbole;
            numero.genre = GenreTexte::numero;
            const auto tient = [&] {
                const QFontMetricsF m(police_cases(style, numero.taille, numero.gras),
                                      peintre.device());
                return m.horizontalAdvance(QStringLiteral("118")) <= g.largeur_nom;
            };
            // Tests "118" rather than the numbers present, so the size depends on the tile and the
            // font, not on the content of the row. It stops at the floor even if the number is
            // still too wide.
            while (numero.taille > TAILLE_MIN_NOM && !tient())
                --numero.taille;
            textes.push_back(numero);
        }
    }
    std::vector<PoliceTexte> polices;
    polices.reserve(textes.size());
    for (const TexteCase& t : textes) {
        // Names take the size that ajuster_noms settled on; the other texts keep the size of their
        // level. polices runs parallel to textes, index for index.
        const int taille =
            t.genre == GenreTexte::nom && rangee.noms ? rangee.noms->taille : t.taille;
        const QFont police = police_cases(style, taille, t.gras);
        polices.push_back({police, QFontMetricsF(police, peintre.device()), couleur(t.couleur)});
    }

    // Only the tiles that reach the painted area are drawn: a row far wider than the
    // surface (a very long word at the smallest scale) costs what is in view, not its length.
    const QPaintDevice* surface = peintre.device();
    // Both branches give a rectangle in the painter's logical coordinates, the same as g.x: the
    // clip as it is, the device's area brought back through the inverse transform.
    const QRectF zone = peintre.hasClipping()
                            ? peintre.clipBoundingRect()
                            : peintre.worldTransform().inverted().mapRect(QRectF(
                                  0, 0, surface != nullptr ? surface->width() : largeur,
                                  surface != nullptr ? surface->height() : g.haut + g.hauteur));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Left edges increase along the row, so every later tile is out of view too.
        if (g.x[i] > zone.right())
            break;
        const Element* element = cases[i];
        // A null element draws nothing but keeps its place, so the tiles after it do not shift.
        if (element == nullptr || g.x[i] + g.largeur < zone.left())
            continue;
        // Set again for each tile, because the texts of the previous one changed the pen.
        peintre.setPen(contour);
        peintre.setBrush(couleur(element->couleur));
        peintre.drawRect(QRectF(g.x[i], g.haut, g.largeur, g.hauteur));

        const double centre_x = g.x[i] + g.largeur / 2;
        for (std::size_t k = 0; k < textes.size(); ++k) {
            const TexteCase& t = textes[k];
            const PoliceTexte& p = polices[k];
            peintre.setFont(p.police);
            peintre.setPen(p.couleur);
            if (t.genre == GenreTexte::nom) {
                // Draws the lines already wrapped by ajuster_noms instead of wrapping again, so
                // what was checked is what appears.
                if (rangee.noms)
                    dessiner_lignes(peintre, rangee.noms->lignes[i], p.metriques, centre_x,
                                    t.centre_y);
                continue;
            }
            dessiner_lignes(
                peintre, QStringList{texte_case(t.genre, *element, langue, options.table_valeurs)},
                p.metriques, centre_x, t.centre_y);
        }
    }
    peintre.restore();
}

} // namespace

void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    std::span<const std::string_view> symboles, std::string_view langue,
                    const OptionsCases& options) {
    _peindre_cases(peintre, largeur_disponible, symboles, langue, options, StyleCases{});
}

void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    const solver::Decomposition& decomposition, std::string_view langue,
                    const OptionsCases& options) {
    _peindre_cases(peintre, largeur_disponible, decomposition, langue, options, StyleCases{});
}

// A symbol for which the index gives null still takes a place in the row, left blank by
// peindre_elements.
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    std::span<const std::string_view> symboles, std::string_view langue,
                    const OptionsCases& options, const StyleCases& style) {
    std::vector<const Element*> cases;
    cases.reserve(symboles.size());
    for (std::string_view symbole : symboles)
        cases.push_back(elements::INDEX_PAR_SYMBOLE.trouver(symbole));
    peindre_elements(peintre, largeur_disponible, cases, langue, options, style);
}

// Same path as for symbols, with a lookup by atomic number; repeated numbers give repeated tiles,
// in the order of the decomposition.
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    const solver::Decomposition& decomposition, std::string_view langue,
                    const OptionsCases& options, const StyleCases& style) {
    std::vector<const Element*> cases;
    cases.reserve(decomposition.size());
    for (std::uint8_t numero : decomposition)
        cases.push_back(elements::INDEX_PAR_NUMERO.trouver(numero));
    peindre_elements(peintre, largeur_disponible, cases, langue, options, style);
}

// A widget that has not been laid out yet can report a width of 1 or less; its size hint stands in
// for it, so the row is not squeezed to the minimum scale.
double largeur_disponible(const QWidget& surface) {
    return surface.width() > 1 ? surface.width() : surface.sizeHint().width();
}

QString texte_case(GenreTexte genre, const Element& element, std::string_view langue,
                   const TableValeurs* table_valeurs) {
    switch (genre) {
    case GenreTexte::numero:
        return QString::number(element.numero);
    case GenreTexte::symbole:
        return QString::fromUtf8(element.symbole.data(),
                                 static_cast<qsizetype>(element.symbole.size()));
    case GenreTexte::nom: {
        const std::string_view nom = element.nom(langue);
        return QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size()));
    }
    case GenreTexte::valeur:
        break;
    }
    // Without a table, or for a symbol it does not hold, the text is "0pts".
    int points = 0;
    if (table_valeurs != nullptr) {
        const auto trouve = table_valeurs->find(element.symbole);
        if (trouve != table_valeurs->end())
            points = trouve->second;
    }
    return QStringLiteral("%1pts").arg(points);
}

// Fills lines greedily and cuts a word that is too wide for one. At one unit per character and a
// width of 5, "abcdefgh ij" gives "abcde", "fgh", "ij": the rest of a cut word starts the next
// line and can be joined by the following word if it fits.
QStringList envelopper_nom(const QString& nom, const QFontMetricsF& m, double largeur) {
    QStringList lignes;
    QString courante;
    // Starts a line with a word, first cutting off the lines it fills on its own.
    const auto commencer_par = [&](QString mot) {
        while (mot.size() > 1 && m.horizontalAdvance(mot) > largeur) {
            // Takes at least one character, so the loop advances even when the width is smaller
            // than a single glyph, and leaves at least one for the next line.
            qsizetype n = 1;
            while (n + 1 < mot.size() && m.horizontalAdvance(mot.left(n + 1)) <= largeur)
                ++n;
            lignes << mot.left(n);
            mot = mot.mid(n);
        }
        courante = mot;
    };
    for (const QString& mot : nom.split(u' ', Qt::SkipEmptyParts)) {
        if (courante.isEmpty()) {
            commencer_par(mot);
            continue;
        }
        const QString essai = courante + u' ' + mot;
        if (m.horizontalAdvance(essai) <= largeur) {
            courante = essai;
        } else {
            lignes << courante;
            commencer_par(mot);
        }
    }
    if (!courante.isEmpty())
        lignes << courante;
    return lignes;
}

// Greedy like envelopper_nom, but never cuts a word: one that is too wide empties the whole
// result. At one unit per character and a width of 5, "ab cd ef" gives "ab cd", "ef", while
// "abcdef" gives an empty list. A blank name gives an empty list as well.
QStringList envelopper_nom_entier(const QString& nom, const QFontMetricsF& m, double largeur) {
    QStringList lignes;
    QString courante;
    for (const QString& mot : nom.split(u' ', Qt::SkipEmptyParts)) {
        if (m.horizontalAdvance(mot) > largeur)
            return {};
        const QString essai = courante.isEmpty() ? mot : courante + u' ' + mot;
        if (courante.isEmpty() || m.horizontalAdvance(essai) <= largeur) {
            courante = essai;
        } else {
            lignes << courante;
            courante = mot;
        }
    }
    if (!courante.isEmpty())
        lignes << courante;
    return lignes;
}

RangeePeinte disposer_rangee(std::span<const Element* const> cases, double largeur,
                             std::string_view langue, const OptionsCases& options,
                             const QPaintDevice* surface, const StyleCases& style) {
    // A table reserves the value line in the grand level, which also narrows the band left for
    // names.
    const bool avec_valeurs = options.table_valeurs != nullptr;
    RangeePeinte rangee{calculer_geometrie(cases.size(), largeur, options.cases, avec_valeurs),
                        std::nullopt};
    if (rangee.geometrie.x.empty() || style.numeros_seuls ||
        texte_de_genre(rangee.geometrie, GenreTexte::nom) == nullptr)
        return rangee;
    rangee.noms = ajuster_noms(cases, rangee.geometrie, langue, style, surface);
    if (!rangee.noms) {
        // Names that cannot fit are dropped with the level: number and symbol only.
        ParametresCases sans_noms = options.cases;
        // The maximum is applied after the minimum in calculer_geometrie, so this holds even for
        // options that force the grand level. The value line goes away with the names, as the
        // moyen level has none.
        sans_noms.niveau_maximum = NiveauDetail::moyen;
        rangee.geometrie = calculer_geometrie(cases.size(), largeur, sans_noms, avec_valeurs);
    }
    return rangee;
}

// The options hold a pointer to the value table, which is read at each paint: the table must
// outlive the widget or its last paint.
SurfaceCases::SurfaceCases(Langue langue, OptionsCases options, QWidget* parent)
    : QWidget(parent), langue_(std::move(langue)), options_(options) {}

// The number of symbols changes the size hint, so the layout is told first; update() then repaints
// even if the size stays the same.
void SurfaceCases::definir_symboles(std::vector<std::string> symboles) {
    symboles_ = std::move(symboles);
    updateGeometry();
    update();
}

// The size at full scale, rounded up so that the row is not shrunk for a fraction of a pixel: 3
// tiles of 60 with gaps of 4 ask for 188. Without symbols the width is 0 but the height is kept.
QSize SurfaceCases::sizeHint() const {
    const ParametresCases& p = options_.cases;
    const double n = static_cast<double>(symboles_.size());
    const double largeur = n > 0 ? n * p.largeur_base + (n - 1) * p.espacement_base : 0.0;
    return {static_cast<int>(std::ceil(largeur)),
            static_cast<int>(std::ceil(p.hauteur_canvas.value_or(p.hauteur_base)))};
}

void SurfaceCases::paintEvent(QPaintEvent* /*evenement*/) {
    QPainter peintre(this);
    // Views into symboles_, needed only for the duration of this call.
    const std::vector<std::string_view> vues(symboles_.begin(), symboles_.end());
    // The language is asked for at each paint, so a change shows at the next repaint; "fr" serves
    // when no function was given.
    _peindre_cases(peintre, largeur_disponible(*this), vues, langue_ ? langue_() : "fr", options_);
}

} // namespace zorvane::gui
