#pragma once
// The tiles game window: a hand of element tiles typed or drawn, a word built by clicking
// tiles and checked against the dictionary, the words the hand allows (shown or masked), the
// players with their scores, and the countdown that draws a new series.

#include "core/jeu.h"
#include "core/solver.h"
#include "ui/commun/accessibilite.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/session.h"
#include "ui/commun/textes.h"
#include "ui/jeu/dialogue_configuration_partie.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;
class QWidget;

namespace zorvane::gui {

class DispositionFluide;
class SurfaceCases;

/// Button colours of the players by position (position modulo 8).
inline constexpr std::array<const char*, 8> COULEURS_JOUEURS{
    "#1a8a8a", "#2a5a9e", "#e67e22", "#6a3aad", "#2a9e4f", "#b8336a", "#c0392b", "#16697a"};

/// The word of `mots_tries` (code-point order) that shares the longest prefix with
/// `candidat`, looking only at the two neighbours of its insertion point; on a tie the one
/// sorting at or after it. None when nothing shares even a first character.
std::optional<std::string> _mot_le_plus_proche(const std::vector<std::string>& mots_tries,
                                               std::string_view candidat);

/// One row of the results table.
struct LigneResultatJeu {
    QString mot;
    QString tuiles;
    int score = 0;
};

/// The results table: word, tiles (or tile count) and points.
class ModeleResultatsJeu : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void definir(std::vector<LigneResultatJeu> lignes, QStringList entetes);
    const std::vector<LigneResultatJeu>& lignes() const { return lignes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<LigneResultatJeu> lignes_;
    QStringList entetes_;
};

/// One hand tile: the painted element with its points inside a ring that turns green while
/// the tile is chosen. It takes the focus (a dotted frame shows it) and screen readers read
/// it as a toggle button named by its position, symbol, element name, points and state.
class TuileMain : public QWidget, public Activable {
    Q_OBJECT

public:
    /// `nom_accessible` gives the tile's name for its chosen state.
    TuileMain(std::string symbole, const jeu::TableValeurs& valeurs,
              std::function<std::string()> langue, std::function<QString(bool)> nom_accessible,
              QWidget* parent = nullptr);
    void definir_choisie(bool choisie);
    bool choisie() const { return choisie_; }
    const std::string& symbole() const { return symbole_; }
    QSize sizeHint() const override;

    void activer() override { emit cliquee(); }
    bool basculable() const override { return true; }
    bool choisi() const override { return choisie_; }

signals:
    void cliquee();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    std::string symbole_;
    const jeu::TableValeurs& valeurs_;
    std::function<std::string()> langue_;
    std::function<QString(bool)> nom_accessible_;
    bool choisie_ = false;
};

class FenetreJeu : public FenetreOutil {
    Q_OBJECT

public:
    /// The window of one game; `resultats_jeu` are the analysis of the main window's words at
    /// opening. `intervalle_tic_ms` is the countdown step (tests shorten it); `generateur`,
    /// when given, draws the series instead of the program's generator.
    FenetreJeu(Session& session, ConfigurationPartie configuration, solver::Resultats resultats_jeu,
               int intervalle_tic_ms = 1000, std::mt19937* generateur = nullptr,
               QWidget* parent = nullptr);

    // Operations of the game, also driven by the players' block and the tests.
    /// Reads the hand entry again and recomputes everything that follows from the hand.
    void _recalculer();
    /// Draws a new hand by weight, writes it in the entry and recalculates at once.
    void _nouvelle_serie();
    /// Chooses or takes back the tile at `position` (by the usage mode's rule).
    void _basculer_tuile(std::size_t position);
    void _effacer_mot();
    void _annuler_tuile();
    /// Repaints the built word, its points, its colours and the suggestion.
    void _rafraichir_mot_construit();
    /// Green rings on the chosen hand tiles.
    void _rafraichir_surbrillance();
    /// Chooses, by a typed letter, the first hand tile of the symbol typed so far that is not
    /// chosen yet (any tile of it in multiple use): "f" then "e" gives Fe when the hand holds
    /// Fe, else F then nothing; a capital always starts a new symbol. True when it was a letter.
    bool _taper_symbole(const QString& texte);
    /// Fills the results table, words shown or masked.
    void _afficher_resultats(bool masques);
    /// Gives the built word's points to the player of row `joueur` when it is a valid word.
    void _attribuer(std::size_t joueur);
    /// One countdown step: one second less, a new series when it runs out, the next step armed.
    void _tic_minuterie();
    /// Same players: scores to 0, the countdown from the full duration, a new series.
    void _memes_joueurs();
    /// New players: this window goes and the game is set up again.
    void _nouveaux_joueurs();
    /// Stops the timers and closes the window.
    void _fermer();

    /// The chosen tiles' symbols in order, and their lower-case concatenation.
    std::vector<std::string> _symboles_choisis() const;
    std::string _candidat() const;

    // State, read by tests.
    const std::vector<std::string>& symboles() const { return symboles_; }
    const std::vector<std::size_t>& selection() const { return selection_; }
    const std::vector<jeu::MotJouable>& trouvailles() const { return trouvailles_; }
    const std::vector<int>& scores() const { return scores_; }
    int temps_restant() const { return temps_restant_; }
    bool usage_multiple() const;
    const QTimer& minuterie() const { return minuterie_; }
    const QTimer& minuterie_recalcul() const { return minuterie_recalcul_; }

signals:
    /// New players were asked for: the window has closed, the setup is to open again.
    void nouveauxJoueursDemandes();

protected:
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();
    void _reconstruire_tuiles_main();
    void _reecrire_boutons_joueurs();
    void _afficher_minuterie();
    void _mode_usage_change();
    void _ouvrir_menu_nouvelle_partie();
    /// Moves the keyboard's focus to the hand tile at `position`, which becomes the hand's
    /// only Tab stop.
    void _focaliser_tuile(std::size_t position);
    /// The tile of `symbole` (exact case) that typing chooses; none when the hand has none.
    std::optional<std::size_t> _tuile_du_symbole(std::string_view symbole) const;
    /// Shows the built word's result in the score label and announces it.
    void _annoncer_mot(const QString& texte);
    /// A hand tile's accessible name for its chosen state.
    QString _nom_accessible_tuile(std::size_t position, bool choisie) const;
    QString t(std::string_view cle) const { return textes_.at(std::string(cle)); }

    std::string langue_;
    /// The words of the game's language, kept when the session switches language.
    MotsDeLangue* mots_ = nullptr;
    const TextesLangue& textes_;
    ConfigurationPartie configuration_;
    solver::Resultats resultats_jeu_;
    jeu::TableValeurs valeurs_;
    jeu::PoidsTirage poids_;
    std::vector<std::string> mots_valides_jeu_;
    std::mt19937* generateur_;

    std::vector<jeu::MotJouable> trouvailles_;
    std::vector<std::string> symboles_;
    std::vector<std::size_t> selection_;
    std::vector<TuileMain*> tuiles_main_;
    std::size_t tuile_courante_ = 0;
    /// The letter just typed on the hand, which a next small letter may complete, and the
    /// position it chose (none when it named no tile).
    QString lettre_en_attente_;
    std::optional<std::size_t> position_en_attente_;
    std::vector<int> scores_;
    int temps_restant_ = 0;
    QTimer minuterie_;
    QTimer minuterie_recalcul_;

    // Controls, by their object names.
    QPushButton* bouton_retour = nullptr;
    QLabel* label_astuce_echap = nullptr;
    QLabel* label_tuiles_main = nullptr;
    QPushButton* bouton_nouvelle_serie = nullptr;
    QLineEdit* champ_tuiles = nullptr;
    QLabel* label_mode_usage = nullptr;
    QRadioButton* radio_usage_unique = nullptr;
    QRadioButton* radio_usage_multiple = nullptr;
    QButtonGroup* groupe_usage = nullptr;
    QLabel* label_erreur_saisie = nullptr;
    QLabel* label_titre_tuiles = nullptr;
    QLabel* label_astuce_clic = nullptr;
    QFrame* cadre_tuiles_main = nullptr;
    DispositionFluide* disposition_tuiles_main = nullptr;
    QPushButton* bouton_effacer_mot = nullptr;
    QPushButton* bouton_annuler_tuile = nullptr;
    QLabel* label_score = nullptr;
    SurfaceCases* surface_mot_construit = nullptr;
    QLabel* label_suggestion = nullptr;
    QGroupBox* cadre_joueurs = nullptr;
    QLabel* label_minuterie = nullptr;
    QPushButton* bouton_nouvelle_partie = nullptr;
    QMenu* menu_nouvelle_partie = nullptr;
    std::vector<QPushButton*> boutons_joueurs_;
    QLabel* label_compteur = nullptr;
    QPushButton* bouton_voir_mots = nullptr;
    QPushButton* bouton_indice = nullptr;
    QLabel* label_meilleur_mot = nullptr;
    QWidget* cadre_resultats = nullptr;
    QTreeView* arbre_resultats = nullptr;
    ModeleResultatsJeu* modele_resultats = nullptr;
};

} // namespace zorvane::gui
