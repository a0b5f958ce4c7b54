#pragma once
// The word search window: the decomposable words of the current dictionary counted by
// grammatical category, verb tense and theme, the words of one row listed with the tiles of
// the chosen word, and the look-up of one typed word with its addition to or removal from
// the dictionary.

#include "core/solver.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/session.h"
#include "ui/commun/textes.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTimer;
class QTreeView;

namespace zorvane::gui {

class Clignotement;
class SurfaceCases;
class ModeleMotsCategorie;

class FenetreRecherche : public FenetreOutil {
    Q_OBJECT

public:
    /// Builds the window over the session's current dictionary and fills both count
    /// tables. It keeps the language current now for its texts, look-ups and edits; the
    /// window deletes itself when closed, and with `parent` (the main window).
    FenetreRecherche(Session& session, std::shared_ptr<Dialogues> dialogues,
                     QWidget* parent = nullptr);
    ~FenetreRecherche() override;

    /// Builds one count table inside a notebook tab and returns it.
    QTreeView* _construire_tableau_categories(QWidget* onglet, const char* nom);
    /// Fills the grammar table again from the current analysis results.
    void _remplir_tableau_grammaire(QTreeView* tableau);
    /// Fills the theme table again from the current analysis results.
    void _remplir_tableau_themes(QTreeView* tableau);

    /// Shows a list of words under a title naming the label and the count; forgets the word
    /// shown in tiles.
    void afficher_liste_categorie(const std::string& libelle, std::vector<std::string> mots);
    /// Lists the words of the selected row of the grammar table.
    void selection_categorie_grammaire();
    /// Lists the words of the selected row of the theme table.
    void selection_categorie_theme();
    /// Lists the words of the selected row of `tableau`, the theme table or the grammar one.
    void lister_ligne_choisie(const QTreeView* tableau, bool themes);
    /// Shows the first decomposition of the word selected in the list.
    void selection_mot_categorie();
    /// Copies the listed word's decomposition as text, and says so for 2000 ms.
    void copier_decomposition_liste();
    /// Looks up the entry's word: presence, tiles, classification, add or remove button.
    void lancer_recherche();
    /// Paints the first decomposition on the search canvas, or clears it.
    void afficher_decomposition_recherche(const std::vector<solver::Decomposition>& decompositions);
    /// Adds the entry's word to the dictionary, the main window's words and its list.
    void ajouter_depuis_recherche();
    /// After a yes to the question, removes the entry's word from the dictionary, the main
    /// window's words and its list.
    void retirer_depuis_recherche();

    /// Starts the blinking, highlighted at once (nothing if it already blinks).
    void demarrer_clignotement();
    /// Stops the blinking and restores the normal colour at once.
    void arreter_clignotement();
    bool clignotement_actif() const;

    /// The word whose tiles the list canvas shows, with its first decomposition.
    const std::optional<std::pair<std::string, solver::Decomposition>>& mot_liste_affiche() const {
        return mot_liste_affiche_;
    }

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();
    /// The entry's text without surrounding white space.
    std::string _mot_saisi() const;
    /// Shows a text in the copy confirmation label, in `couleur`, for 2000 ms.
    void _confirmer(const char* cle, const char* couleur);
    /// Tells the main window's status line what an add or removal did, with the new count.
    void _annoncer_edition(const char* cle, const std::string& mot);

    QPointer<Session> session_;
    std::shared_ptr<Dialogues> dialogues_;
    /// The words and results of the window's language, kept when the session switches.
    MotsDeLangue* mots_ = nullptr;

    std::optional<std::pair<std::string, solver::Decomposition>> mot_liste_affiche_;
    Clignotement* clignotement_ = nullptr; ///< the add button's blinking

    QPushButton* bouton_fermer_fenetre = nullptr;
    QSplitter* separateur_vertical = nullptr;
    QTabWidget* carnet_categories = nullptr;
    QWidget* onglet_grammaire = nullptr;
    QWidget* onglet_themes = nullptr;
    QTreeView* tableau_grammaire = nullptr;
    QTreeView* tableau_themes = nullptr;
    QLabel* label_liste_categorie = nullptr;
    QSplitter* separateur_liste = nullptr;
    QListView* liste_mots_categorie = nullptr;
    ModeleMotsCategorie* modele_liste = nullptr;
    QLabel* label_mot_liste = nullptr;
    SurfaceCases* canevas_liste = nullptr;
    QLabel* label_copie = nullptr;
    QPushButton* bouton_copier = nullptr;
    QLabel* label_resultat_recherche = nullptr;
    QLabel* label_chercher = nullptr;
    QLineEdit* champ_recherche = nullptr;
    QPushButton* bouton_chercher = nullptr;
    QPushButton* bouton_ajouter_dico = nullptr;
    QPushButton* bouton_retirer_dico = nullptr;
    SurfaceCases* canevas_recherche = nullptr;
};

} // namespace zorvane::gui
