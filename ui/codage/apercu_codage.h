#pragma once
// The coloured preview of the encoding window: the running text with each coded word as an
// inline row of full-size element tiles, wrapped to the box's width. One painted surface
// lays the words out once per width and paints only the lines in view, so a text of tens
// of thousands of words converts and scrolls without a stall.

#include "core/codage.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace zorvane::gui {

/// Inner margin of the preview, extra space above each line and below the paragraph.
inline constexpr int MARGE_APERCU = 6;
inline constexpr int ESPACE_AU_DESSUS_LIGNE = 4;
inline constexpr int ESPACE_SOUS_PARAGRAPHE = 8;

/// Width of a row of `n` paragraph tiles: n × 88 + (n − 1) × 3.
int largeur_rangee_paragraphe(std::size_t n);

/// One piece of the laid-out preview: a run of text, or a row of tiles of one coded word
/// (a row wider than a whole line continues on the next lines).
struct PieceApercu {
    enum class Genre { texte, cases };
    Genre genre = Genre::texte;
    QString texte;                 ///< the text of a text piece
    std::size_t mot = 0;           ///< index of its word in the encoded words
    std::size_t premiere_case = 0; ///< first tile of the word's decomposition (tiles)
    std::size_t nb_cases = 0;      ///< tiles of this piece
    double x = 0;                  ///< left edge, from the text's left margin
    double largeur = 0;
    std::size_t ligne = 0;
};

/// One line: its top from the content's top, its height (the extra space above included)
/// and its pieces [premiere_piece, fin_piece).
struct LigneApercu {
    double y = 0;
    double hauteur = 0;
    std::size_t premiere_piece = 0;
    std::size_t fin_piece = 0;
};

struct DispositionApercu {
    std::vector<PieceApercu> pieces;
    std::vector<LigneApercu> lignes;
    double hauteur = 0; ///< the whole content, the space below the paragraph included
};

/// What the layout needs to know of the text font.
struct MesuresTexte {
    std::function<double(const QString&)> largeur; ///< advance of a text
    double hauteur_ligne = 0;                      ///< line spacing of the font
    double espace = 0;                             ///< advance of one space
};

/// Lays the words out in lines `largeur` pixels wide. Each word is its prefix, then its
/// tile row (coded) or its core, then its suffix, kept together on one line when it fits,
/// followed by three spaces after a coded word and one after any other. A word that does
/// not fit the rest of a line starts the next one; one wider than a whole line breaks its
/// tile row between tiles, and a text wider than a whole line between characters. A line
/// holding tiles is at least one tile high.
DispositionApercu disposer_apercu(const codage::MotsCodes& mots, double largeur,
                                  const MesuresTexte& mesures);

/// The read-only preview box.
class ApercuCodage : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ApercuCodage(QWidget* parent = nullptr);

    /// Shows these words with element names in `langue` (nothing when empty).
    void definir_mots(codage::MotsCodes mots, std::string langue);
    const codage::MotsCodes& mots() const { return mots_; }
    /// The current layout, at the viewport's width.
    const DispositionApercu& disposition() const { return disposition_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    /// Home and End (with or without Ctrl) go to the top and the bottom.
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    /// Lays the words out again at the viewport's width and updates the scroll bar.
    void disposer();
    /// Lays the words out in lines `largeur` pixels wide.
    void disposer_a(double largeur);

    codage::MotsCodes mots_;
    std::string langue_ = "fr";
    DispositionApercu disposition_;
    double largeur_disposee_ = -1;
    QFont police_mesuree_;
    QHash<QString, double> largeurs_; ///< advance of each text of the words shown
};

} // namespace zorvane::gui
