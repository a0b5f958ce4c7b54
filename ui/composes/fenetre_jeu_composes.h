#pragma once
// The compound building game: the game names a compound of the list, the player builds
// its formula by clicking elements of a periodic table (one click per atom) or by typing
// their symbols, then validates; a running score is kept.

#include "core/composes.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/session.h"
#include "ui/commun/textes.h"

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace zorvane::gui {

class FenetreJeuComposes : public FenetreOutil {
    Q_OBJECT

public:
    /// Minimum width and height of every row and column of the element grid.
    static constexpr int TAILLE_CELLULE = 48;

    /// The state of a game.
    struct EtatJeu {
        std::optional<composes::Compose> cible; ///< the current challenge
        std::vector<std::string> clics;         ///< symbols clicked, in click order
        int score_correct = 0;
        int score_total = 0;
    };

    /// A game over `defis` (not empty) with the texts of `langue`; the challenges are drawn
    /// with `generateur`. Builds the window (windowed, not shown) and draws a first challenge.
    FenetreJeuComposes(std::vector<composes::Compose> defis, std::string langue,
                       std::shared_ptr<Dialogues> dialogues,
                       std::mt19937 generateur = std::mt19937(std::random_device{}()),
                       QWidget* parent = nullptr);

    const EtatJeu& etat_jeu() const { return etat_jeu_; }
    /// The atoms of the clicks, each symbol counted in the order of its first click.
    composes::Atomes atomes_construits() const;

    /// One click on an element: one more atom of it.
    void cliquer_element(const std::string& symbole);
    /// Removes the last click, if any.
    void annuler();
    /// Removes every click.
    void effacer();
    /// Counts one validation and says whether the built atoms are the challenge's.
    void valider();
    /// Draws a challenge uniformly from the list (repeats allowed) and empties the clicks.
    void nouveau_defi();
    /// The help message box.
    void afficher_aide();

protected:
    /// Letters type element symbols ("H", "H", "O"; "C" then "a" gives Ca), Backspace
    /// undoes, Return validates.
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();
    void _rafraichir_formule();
    void _rafraichir_score();
    /// After a click, an undo or a clear: the verdict goes, the formula is shown.
    void _formule_changee();

    const TextesLangue& textes_;
    std::vector<composes::Compose> defis_;
    std::shared_ptr<Dialogues> dialogues_;
    std::mt19937 generateur_;
    EtatJeu etat_jeu_;
    /// Keyboard typing: the capital letter just typed, which a small letter may complete
    /// into a two-letter symbol, and whether it was clicked as a symbol of its own.
    std::string lettre_en_attente_;
    bool attente_cliquee_ = false;

    std::map<std::string, QPushButton*, std::less<>> cases_;
    QWidget* grille_ = nullptr;
    QLabel* label_consigne = nullptr;
    QPushButton* bouton_aide = nullptr;
    QLabel* label_score = nullptr;
    QLabel* label_formule = nullptr;
    QLabel* label_retour = nullptr;
    QPushButton* bouton_annuler = nullptr;
    QPushButton* bouton_effacer = nullptr;
    QPushButton* bouton_valider = nullptr;
    QPushButton* bouton_nouveau_defi = nullptr;
};

/// Opens a formula game over `parent` with the compound list of `langue` and returns it;
/// with no compound in the list (or a list that cannot be read), says so in the session's
/// status line and returns nullptr.
QWidget* _ouvrir_jeu_composes(Session& session, const std::string& langue,
                              std::shared_ptr<Dialogues> dialogues, QWidget* parent);

} // namespace zorvane::gui
