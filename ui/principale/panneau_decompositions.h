#pragma once
// The decomposition panel of the main window: one row of tiles per decomposition, all rows
// on one surface inside the scrolling area (only the rows in view are painted), and the
// code chains box with its copy button and confirmation label.

#include "core/solver.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAccessibleInterface;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QWheelEvent;

namespace zorvane::gui {

/// Pixels of one scroll unit of the tile area's scroll bar (its arrows and arrow keys).
inline constexpr int UNITE_DEFILEMENT = 30;

/// Wheel notches of one wheel event, negative towards the first row. The angle delta
/// (120 per notch) gives max(1, |delta| / 120) notches; without one, a pixel delta (touch
/// pads) counts as one notch; neither gives 0.
int crans_molette(int delta_angle, int delta_pixels);

/// Where the wheel takes a scroll position: each notch moves by one row pitch `pas`, and
/// the position lands on the top of a row, so no row shows cut under the panel title.
/// Negative notches go back towards the first row.
int position_apres_molette(int position, int crans, int pas);

/// Symbols of a decomposition written out in its code chain; a longer one (a pasted word
/// of thousands of letters) is cut there and ends in "…", so that the box stays quick.
inline constexpr std::size_t LIMITE_SYMBOLES_CHAINE = 1000;

/// Characters of code chains written into the box in one turn of the event loop.
inline constexpr qsizetype CARACTERES_PAR_TRANCHE = 256 * 1024;

/// One line per decomposition, "{numbers}  ({names})", numbers and names joined by "-",
/// names in `langue`; lines joined by a line feed. Each list stops after
/// LIMITE_SYMBOLES_CHAINE symbols with a last item "…".
QString texte_chaines(const std::vector<solver::Decomposition>& decompositions,
                      std::string_view langue);

/// Lines [debut, fin) of `texte_chaines`, joined by a line feed, none before the first.
QString texte_chaines(const std::vector<solver::Decomposition>& decompositions,
                      std::string_view langue, std::size_t debut, std::size_t fin);

/// What a screen reader says for a row of tiles: the symbols joined by "-", then the
/// element names in `langue` joined by ", " ("Ca-Rb-O-Ne : Calcium, Rubidium, Oxygène,
/// Néon"); both stop after LIMITE_SYMBOLES_CHAINE symbols with "…".
QString texte_accessible_ligne(const solver::Decomposition& decomposition, std::string_view langue);

/// The surface of the tile rows, placed in the frame of the scrolling area and kept as
/// large as that frame. It also drives the code chains box, the copy confirmation label
/// and the information label, which the window owns.
class PanneauDecompositions : public QWidget {
    Q_OBJECT

public:
    /// The controls of the panel that the window creates.
    struct Controles {
        QScrollArea* zone_defilement; ///< the scrolling area, whose widget is `cadre`
        QWidget* cadre;               ///< the frame that receives the rows
        QPlainTextEdit* zone_chaines; ///< the code chains box
        QLabel* label_copie;          ///< the copy confirmation label
        QLabel* label_info;           ///< the information label under the chains
    };
    /// The current interface language, read each time a text or a name is needed.
    using Langue = std::function<std::string()>;

    PanneauDecompositions(const Controles& controles, Langue langue);
    ~PanneauDecompositions() override;

    /// Shows these decompositions: the rows, then the code chains.
    void _afficher_decompositions(const std::vector<solver::Decomposition>& decompositions);
    /// The same, without a copy: the panel reads the caller's list, which must stay as it
    /// is until the panel shows something else or the caller calls `garder_copie()`.
    void _afficher_decompositions_tenues(const std::vector<solver::Decomposition>& decompositions);
    /// Makes the panel hold its own copy of the list it reads, before its owner changes it.
    void garder_copie();
    /// Shows nothing: no rows, an empty chains box, the hint in the information label.
    /// The frame keeps its height until the next rebuild.
    void _effacer_canvases();
    /// Rebuilds the rows of the shown decompositions at the scrolling area's width and
    /// scrolls back to the first row.
    void _redessiner();
    /// Adds row `indice` at y = indice × (hauteur_ligne + espace_ligne), as wide as the
    /// frame; it is painted with the surface's next painting.
    void _dessiner_ligne_decomposition(std::size_t indice, int hauteur_ligne, int espace_ligne);
    /// Fills the code chains box and empties the copy confirmation label. The chains of the
    /// shown decompositions go in by pieces of about CARACTERES_PAR_TRANCHE characters, one
    /// piece per turn of the event loop, so that a long word's five million characters never
    /// hold the interface up; a copy waits for the last piece.
    void _mettre_a_jour_chaines(const std::vector<solver::Decomposition>& decompositions);
    /// Whether pieces of the chains are still to come.
    bool chaines_en_cours() const { return ligne_suivante_ < lignes_a_ecrire_; }
    /// Copies the chains (trimmed) to the clipboard; an empty box copies nothing. Either
    /// way the confirmation label says so for 2000 ms.
    void _copier_chaines();
    /// Scrolls the area by one row per wheel notch, to the top of a row.
    void _sur_molette_decomposition(QWheelEvent* evenement);

    const std::vector<solver::Decomposition>& decompositions_affichees() const {
        return *decompositions_;
    }
    /// The rows currently shown: the place of each on this surface, in row order.
    const std::vector<QRect>& lignes() const { return lignes_; }
    /// The accessible object of row `indice` (one item of the surface's list), made the
    /// first time it is asked for and kept until the rows change.
    QAccessibleInterface* interface_ligne(std::size_t indice) const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;

private:
    Controles controles_;
    Langue langue_;
    std::vector<solver::Decomposition> copie_;
    /// What is shown: `copie_`, or a list the owner holds (`_afficher_decompositions_tenues`).
    const std::vector<solver::Decomposition>* decompositions_ = &copie_;
    std::vector<QRect> lignes_;
    /// The chains' pieces: lines of `decompositions_` written so far and in all; each new
    /// filling changes `remplissage_`, so that a piece scheduled for an older one does nothing.
    std::size_t ligne_suivante_ = 0;
    std::size_t lignes_a_ecrire_ = 0;
    unsigned remplissage_ = 0;

    /// Writes the next piece of the chains and schedules the one after, if any.
    void ecrire_tranche_chaines();

    /// Shows `cle` in the confirmation label and empties it 2000 ms later.
    void confirmer(const char* cle);
    /// Forgets the rows' accessible objects and tells assistive tools the list changed.
    void oublier_lignes_accessibles();

    mutable std::vector<unsigned> interfaces_lignes_; ///< accessible ids by row, 0 if none
};

} // namespace zorvane::gui
