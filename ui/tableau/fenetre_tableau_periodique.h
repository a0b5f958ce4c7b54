#pragma once
// The periodic table window: the 118 elements in the 18-column layout coloured by family,
// three display modes, and the details of a chosen element with its game value and its use
// in the dictionary of the main window at the moment the window opened.

#include "core/jeu.h"
#include "core/solver.h"
#include "core/statistiques.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/textes.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;

namespace zorvane::elements {
struct Element;
}

namespace zorvane::gui {

class CelluleElement;

inline constexpr int TAILLE_CELLULE = 72;
/// Point sizes of a cell's text, and the smallest its name may take to keep its words whole.
inline constexpr double TAILLE_POLICE_CELLULE = 9;
inline constexpr double TAILLE_POLICE_NOM_MIN = 7;

/// One line of a cell as painted, in its font.
struct LigneCellule {
    QString texte;
    QFont police;
};

/// The lines of a cell as painted: each line of `texte` at 9 points, except the line equal to
/// `nom` (none when empty), which takes the largest size from 9 down to 7 points, by half
/// points, at which each of its words fits the cell's 66 pixels, and is broken at its spaces;
/// at 7 points a word may fill the 68 pixels inside the cell's border, and only a word wider
/// still is broken inside.
std::vector<LigneCellule> lignes_cellule(const QString& texte, const QString& nom);
inline constexpr int LARGEUR_MIN_GRILLE = 18 * TAILLE_CELLULE + 40;
inline constexpr int LARGEUR_PANNEAU_INFOS = 480;
/// The smallest place of a cell: below the grid's width at 72 pixels its cells shrink, text
/// and all, down to this, before the information pane gives up any width.
inline constexpr int TAILLE_CELLULE_MIN = 52;
inline constexpr int LARGEUR_MIN_GRILLE_REDUITE = 18 * TAILLE_CELLULE_MIN + 40;
/// The information pane never gets narrower than this: its description stays readable, and
/// a narrower window scrolls the grid instead.
inline constexpr int LARGEUR_MIN_PANNEAU_INFOS = 360;

inline constexpr std::string_view AFFICHAGE_TOUT = "tout";
inline constexpr std::string_view AFFICHAGE_SANS_NOMS = "sans_noms";
inline constexpr std::string_view AFFICHAGE_SANS_SYMBOLES = "sans_symboles";

class FenetreTableauPeriodique : public FenetreOutil {
    Q_OBJECT

public:
    /// The main window's interface language at the moment of asking.
    using LangueCourante = std::function<std::string()>;

    /// Builds the window over the analysis results of the main window's dictionary (empty
    /// when none is loaded), with the texts of `langue` and the element names of
    /// `langue_courante` at each click or mode change. Schedules the divider's placement;
    /// showing the window is the caller's.
    FenetreTableauPeriodique(const solver::Resultats& resultats, std::string langue,
                             LangueCourante langue_courante, QWidget* parent = nullptr);

    /// Text of a cell in the current display mode: number, symbol, name, mass (or "?"),
    /// one per line.
    QString texte_cellule(int numero, const elements::Element& element) const;
    /// Recomputes every cell's text for the display mode chosen.
    void basculer_affichage_noms();
    /// Shows an element as a large tile with its description; nothing for a number that
    /// names no element.
    void afficher_detail(int numero);
    /// Puts the divider at max(LARGEUR_MIN_GRILLE_REDUITE, width - LARGEUR_PANNEAU_INFOS), the
    /// grid's cells shrinking to fit it, but never leaves the pane less than
    /// LARGEUR_MIN_PANNEAU_INFOS (the grid then scrolls); left as it is when the paned window
    /// is too narrow for that.
    void _positionner_separateur_tableau();
    /// Saves the table in the current display mode as a one-page landscape PDF poster, A4 or
    /// A3 as chosen in the save dialog.
    void imprimer_tableau();

    /// The save dialog and message boxes of the poster.
    std::shared_ptr<Dialogues> dialogues;

    std::string_view mode_affichage() const { return mode_affichage_; }
    /// The place of a cell at the grid's width, TAILLE_CELLULE_MIN to TAILLE_CELLULE.
    int taille_cellule() const { return taille_cellule_; }
    /// Atomic number of the element under the keyboard's focus mark.
    int numero_marque() const { return numero_marque_; }
    /// The lines the cell of an element paints.
    const std::vector<LigneCellule>& lignes_affichees(int numero) const;
    /// What has been typed on the grid since the last jump ("Fe", "26").
    const QString& saisie_clavier() const { return saisie_; }

    /// The element reached from `numero` by an arrow key: along the row (continuing on the
    /// next or previous row) for left and right, down or up the column for the others,
    /// skipping empty places. `numero` itself when nothing lies that way.
    static int voisin(int numero, int direction_touche);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();

    /// Gives the element's title a smaller font when one of its words is wider than the pane.
    void _ajuster_titre();
    /// Lays the family legend out in two columns, or in one when two do not fit the pane.
    void _disposer_legende();
    /// Gives the cells the place the grid's width allows.
    void _ajuster_cellules();
    /// Moves the focus mark, and the keyboard's focus when the grid has it, to an element and
    /// keeps its cell in view.
    void _marquer(int numero);
    /// Handles a key pressed while the grid has focus; true when it was used.
    bool _touche_grille(int touche, const QString& texte);
    /// The element named by the typed text (symbol in any case, or atomic number), or 0.
    int _element_saisi() const;

    std::string langue_;
    LangueCourante langue_courante_;
    const TextesLangue& textes_;
    EtatsPhysiques etats_;
    statistiques::ResumesUtilisation utilisation_;
    jeu::TableValeurs table_valeurs_;
    std::string mode_affichage_{AFFICHAGE_TOUT};
    int numero_marque_ = 1;
    int taille_cellule_ = TAILLE_CELLULE;
    QString saisie_;

    QPushButton* bouton_retour_principal = nullptr;
    QPushButton* bouton_imprimer_tableau = nullptr;
    QLabel* astuce_echap_retour = nullptr;
    QLabel* label_mode_affichage = nullptr;
    QRadioButton* mode_tout_afficher = nullptr;
    QRadioButton* mode_sans_noms = nullptr;
    QRadioButton* mode_sans_symboles = nullptr;
    QButtonGroup* groupe_affichage = nullptr;
    QLabel* label_saisie_clavier = nullptr;
    QSplitter* panneau_tableau = nullptr;
    QScrollArea* defilement_grille = nullptr;
    QWidget* grille = nullptr;
    std::array<CelluleElement*, 119> cellules_{};
    QScrollArea* defilement_infos = nullptr;
    QLabel* canevas_element = nullptr;
    QLabel* label_titre_element = nullptr;
    QPlainTextEdit* texte_description = nullptr;
    QLabel* label_titre_legende = nullptr;
    QWidget* cadre_legende = nullptr;
    std::vector<QWidget*> entrees_legende_;
    std::vector<int> largeurs_legende_; ///< each entry's width on one line
    int colonnes_legende_ = 2;
};

} // namespace zorvane::gui
