#pragma once
// The tile painter shared by every window that shows element tiles: a decomposition as a
// centred row of periodic-table cells (number, symbol, name) on their family colours.

#include "core/solver.h"
#include "ui/commun/geometrie_cases.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QFontMetricsF;
class QPaintDevice;
class QPainter;

namespace zorvane::elements {
struct Element;
}

namespace zorvane::gui {

/// Game points of official symbols.
using TableValeurs = std::map<std::string, int, std::less<>>;

/// Everything the painter takes besides the symbols and the language.
struct OptionsCases {
    ParametresCases cases;
    /// When given, the grand level shows each tile's points ("0pts" for a missing symbol).
    /// Must outlive the painting.
    const TableValeurs* table_valeurs = nullptr;
};

/// How printed tiles differ from those of the windows.
struct StyleCases {
    /// Font family of every text; the interface font's when empty. Printed pages name
    /// theirs, so that they do not depend on the desktop's font.
    QString famille_police;
    /// Each tile shows its atomic number alone, in the symbol's place and font: the tiles
    /// of a decoding puzzle.
    bool numeros_seuls = false;
};

/// Paints `symboles` as a row of tiles on a surface `largeur_disponible` pixels wide, the
/// tiles centred in a band from the surface's top. A symbol the element table lacks leaves
/// an empty slot. Names are in `langue`. Draws over what the surface holds.
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    std::span<const std::string_view> symboles, std::string_view langue,
                    const OptionsCases& options = {});
/// The same for a decomposition given by atomic numbers.
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    const solver::Decomposition& decomposition, std::string_view langue,
                    const OptionsCases& options = {});
/// The same in a printed style.
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    std::span<const std::string_view> symboles, std::string_view langue,
                    const OptionsCases& options, const StyleCases& style);
void _peindre_cases(QPainter& peintre, double largeur_disponible,
                    const solver::Decomposition& decomposition, std::string_view langue,
                    const OptionsCases& options, const StyleCases& style);

/// The width a surface offers the painter: its width, or its requested width while it is
/// not laid out yet (1 pixel or less).
double largeur_disponible(const QWidget& surface);

/// The text a tile shows for one kind of text.
QString texte_case(GenreTexte genre, const elements::Element& element, std::string_view langue,
                   const TableValeurs* table_valeurs);

/// The lines of an element name, none wider than `largeur`: broken at spaces, and inside a
/// word only where the word alone is too wide (at least one character per line).
QStringList envelopper_nom(const QString& nom, const QFontMetricsF& metriques, double largeur);

/// The lines of an element name, none wider than `largeur`, broken at spaces only; empty
/// when one of its words alone is wider. The tiles use it: a name is never broken inside a
/// word there.
QStringList envelopper_nom_entier(const QString& nom, const QFontMetricsF& metriques,
                                  double largeur);

/// Smallest font size an element name is shrunk to before the row drops its names.
inline constexpr int TAILLE_MIN_NOM = 6;

/// The element names of a row as painted: one font size for the whole row, and for each
/// tile its lines and the rectangle they fill (an empty rectangle for an empty slot).
struct NomsRangee {
    int taille = 0;
    std::vector<QStringList> lignes;
    std::vector<QRectF> rectangles;
};

/// Everything the painter draws a row with: its geometry and, when it shows names, where
/// they go. The names get the level's font size, or less, down to TAILLE_MIN_NOM, so that
/// each one fits inside its tile (within w - 6, under the symbol, above the tile's bottom
/// border or the value line); where even that size is too large for one of them, the row
/// drops to the "moyen" level, without names. `surface` gives the font metrics (the
/// screen's when null).
struct RangeePeinte {
    GeometrieRangee geometrie;
    std::optional<NomsRangee> noms;
};
RangeePeinte disposer_rangee(std::span<const elements::Element* const> cases, double largeur,
                             std::string_view langue, const OptionsCases& options,
                             const QPaintDevice* surface, const StyleCases& style = {});

/// A surface showing one row of tiles, repainted from scratch at every paint: the names
/// follow the language `langue` gives at that moment.
class SurfaceCases : public QWidget {
    Q_OBJECT

public:
    using Langue = std::function<std::string()>;

    explicit SurfaceCases(Langue langue, OptionsCases options = {}, QWidget* parent = nullptr);

    /// Shows these symbols (empty: nothing) and repaints.
    void definir_symboles(std::vector<std::string> symboles);
    const std::vector<std::string>& symboles() const { return symboles_; }

    /// The base size of the row, the size the surface asks for.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    Langue langue_;
    OptionsCases options_;
    std::vector<std::string> symboles_;
};

} // namespace zorvane::gui
