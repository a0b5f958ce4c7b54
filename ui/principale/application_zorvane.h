#pragma once
// The main window: language and mode, the module buttons, the word test, the word list,
// the tile display with its code chains, and the status line.

#include "core/solver.h"
#include "ui/commun/clignotement.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/resultats_tenus.h"
#include "ui/commun/session.h"
#include "ui/jeu/dialogue_configuration_partie.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
namespace zorvane::gui {
class EtirementColonne;
class ModeleListeMots;
} // namespace zorvane::gui
class QTreeView;
class QWheelEvent;

namespace zorvane::gui {

class PanneauDecompositions;

/// The mailbox of one analysis run: its worker puts exactly one value (results or error)
/// there, and the interface thread takes it without waiting.
struct FileResultats;

/// Analyses a word list for a language and mode (the cached analysis, or a test double).
using Analyseur = std::function<solver::Resultats(
    const std::vector<std::string>& mots, const std::string& langue, const std::string& mode)>;

/// The analysis with its on-disk cache.
Analyseur analyseur_en_cache();

/// Number of analysis workers still running; the program does not wait for them at exit.
int analyses_en_cours();

class ApplicationZorvane : public QWidget {
    Q_OBJECT

public:
    /// Builds the window, shows it full screen (maximised where refused) and arms the
    /// start-up timers; `dialogues` shows every message box and file dialog.
    explicit ApplicationZorvane(
        std::shared_ptr<Dialogues> dialogues = std::make_shared<DialoguesQt>(),
        QWidget* parent = nullptr);
    ~ApplicationZorvane() override;

private:
    Session* const session_; ///< shared with the tool windows; a child of this window

public:
    /// The language, mode, words and results that the tool windows take.
    Session& session() const { return *session_; }

    // The main window's state, held by the session; only the interface thread touches it.
    QWidget* racine;                            ///< the main window itself
    std::string& langue;                        ///< current language code
    std::string& mode;                          ///< current analysis mode
    std::vector<std::string>& mots_charges;     ///< words of the loaded dictionary, file order
    solver::Resultats& resultats;               ///< current analysis results
    std::optional<std::string> mot_selectionne; ///< word selected in the word list

    /// Shows a text in the status line.
    virtual void _mettre_a_jour_statut(const QString& texte);
    /// Shows the progress bar (determinate or animated) at the right of the status bar, or
    /// hides it, and lets the window repaint at once.
    void _afficher_progression(bool visible, bool indeterminee = false);
    /// Toggles the main window between full screen and windowed (Escape, full-screen button).
    void _basculer_plein_ecran_principal();

    // Operations of the top bar, the module buttons and the word test.
    virtual void exporter_excel();
    virtual void ouvrir_recherche_mots();
    virtual void ouvrir_statistiques();
    virtual void ouvrir_codage();
    virtual void ouvrir_mode_jeu();
    /// Shows the game setup dialog and waits: the setup, or nullopt when it was closed.
    virtual std::optional<ConfigurationPartie> _demander_configuration_multijoueur();
    virtual void ouvrir_tableau_periodique();
    virtual void ouvrir_compounds();
    /// Opens a compound game for the current language and returns its window; with no
    /// compound in the list, says so in the status line and returns nullptr.
    virtual QWidget* ouvrir_jeu_compounds();
    virtual void ouvrir_a_propos();
    virtual void tester_mot();
    virtual void ajouter_mot_au_dictionnaire();
    virtual void retirer_mot_du_dictionnaire();

    /// When set, runs in place of the dictionary loading (at start-up and on a language
    /// change): tests that give the window its words and results themselves set it.
    std::function<void()> chargeur;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    /// Loads the current language's dictionary and starts its analysis.
    virtual void _charger_et_analyser();
    /// After a dictionary failed to load: keeps the loaded words, returns the language to
    /// theirs, says so in the status line and shows the error.
    void _echec_chargement(const QString& message);
    /// Analyses the loaded words again in the current mode, on a worker thread.
    virtual void _reanalyser();
    /// One poll of a run's mailbox; drops results whose language or mode is no longer current.
    void _verifier_analyse_terminee(std::shared_ptr<FileResultats> file_resultats,
                                    const std::string& langue_capturee,
                                    const std::string& mode_capture);
    /// Installs new results: word list, tiles cleared, status line.
    void _appliquer_resultats_analyse(solver::Resultats nouveaux);

    // Word test.
    /// Enables or disables the add or remove button; one that loses the focus this way gives
    /// it to the word-test field.
    void _activer_bouton_edition(QPushButton* bouton, bool actif);
    /// Starts the add button's blinking (nothing if it already blinks).
    void _demarrer_clignotement_ajouter();
    /// Stops the blinking and restores the normal colour at once.
    void _arreter_clignotement_ajouter();
    bool _clignotement_ajouter_actif() const { return clignotement_ajouter_->actif(); }
    /// The add button's background colour when it does not blink.
    const QColor& _couleur_normale_bouton_ajouter() const {
        return clignotement_ajouter_->couleur_normale();
    }
    /// Clears the word test's result and disables its add and remove buttons.
    virtual void _reinitialiser_zone_test();
    /// Rebuilds the word list when the filter text changes.
    virtual void _filtre_mots_change();
    /// Shows the decompositions of the word selected in the word list.
    virtual void _selection_changee();
    /// Repaints the tile rows for the current canvas width.
    virtual void _redessiner();
    /// Scrolls the tile area.
    virtual void _sur_molette_decomposition(QWheelEvent* evenement);
    /// Copies the code chains to the clipboard.
    virtual void _copier_chaines();

    // Word list.
    /// Empties the word list and fills it again from `resultats` and the filter text.
    virtual void _reconstruire_arbre_mots();
    /// Shows the word column with its heading in the current language.
    virtual void _remplir_colonne_mot();
    /// Highlights and scrolls to the word row equal to the text, or the nearest one,
    /// without touching the selection.
    virtual void _naviguer_vers_mot_proche(const std::string& texte);
    /// Deletes every row; forgets the selected word and the highlight.
    void _vider_arbre();
    /// Word of each word row, in insertion order: entry N is the row "mot<N>".
    const std::vector<std::string>& _mot_par_iid() const;
    /// N of the highlighted word row "mot<N>", or none.
    std::optional<std::size_t> _iid_mis_en_evidence() const;

    // Tile display.
    /// Paints a list of decompositions as tile rows and fills the code chains.
    virtual void _afficher_decompositions(const std::vector<solver::Decomposition>& decompositions);
    /// The same for decompositions held in `resultats`: the panel reads them there, without
    /// a copy, until the results change.
    virtual void
    _afficher_decompositions_tenues(const std::vector<solver::Decomposition>& decompositions);
    /// Clears the tile rows and the code chains.
    virtual void _effacer_canvases();
    /// Fills the code chains box with the decompositions' numbers and names.
    void _mettre_a_jour_chaines(const std::vector<solver::Decomposition>& decompositions);

    /// Handler of a choice in the language list (also when the choice is the current one).
    void _changer_langue(int index);
    /// Handler of both analysis mode buttons (also a click on the selected one).
    void _changer_mode();
    /// Writes the texts of the current language into the window's widgets.
    void _rafraichir_textes();
    /// Puts the body's divider 540 pixels from its left edge.
    void _positionner_separateur_initial();
    /// Creates, connects and lays out every control of the window.
    void _construire_interface();
    /// Sets the Tab order to follow the screen.
    void _ordonner_tabulation();

    std::shared_ptr<Dialogues> dialogues;
    /// What `_reanalyser` runs on its worker; the cached analysis unless a test replaces it.
    Analyseur _analyseur;
    /// What `resultats` were computed from, for the windows that open over the same words.
    OrigineResultats _origine_resultats;
    /// The three dictionaries' results of the statistics window, kept while their files stay.
    MemoResultatsDictionnaires _memo_statistiques;
    /// The dictionary file `mots_charges` were read from, as it was then.
    std::optional<LectureDictionnaire> _lecture_mots_charges;
    /// Whether `resultats` are the analysis of the current language's dictionary file as it
    /// now is: those of `mots_charges`, read from the file, which has not changed since.
    bool _resultats_du_fichier() const;

    /// The decompositions the tile rows show (empty when nothing is shown).
    const std::vector<solver::Decomposition>& _decompositions_affichees() const;
    /// The tile rows shown: each one's place on the rows surface, in row order.
    const std::vector<QRect>& _canvases() const;

    // Kept for the word test and the encoding window.
    std::optional<std::string> _dernier_mot_teste;
    std::vector<solver::Decomposition> _dernieres_decompositions_test;
    Clignotement* clignotement_ajouter_ = nullptr; ///< the add button's blinking
    QString _dernier_texte_codage;

    // Controls, under the names they carry as object names.
    QLabel* label_langue = nullptr;
    QComboBox* combo_langue = nullptr;
    QLabel* label_mode = nullptr;
    QRadioButton* radio_strict = nullptr;
    QRadioButton* radio_normalise = nullptr;
    QButtonGroup* groupe_mode = nullptr;
    QPushButton* bouton_exporter = nullptr;
    QPushButton* bouton_plein_ecran_principal = nullptr;
    QLabel* label_astuce_echap_principal = nullptr;
    QPushButton* bouton_recherche = nullptr;
    QPushButton* bouton_statistiques = nullptr;
    QPushButton* bouton_codage = nullptr;
    QPushButton* bouton_jeu = nullptr;
    QPushButton* bouton_tableau_periodique = nullptr;
    QPushButton* bouton_compounds = nullptr;
    QPushButton* bouton_a_propos = nullptr;
    QLabel* label_tester = nullptr;
    QLineEdit* champ_test = nullptr;
    QPushButton* bouton_tester = nullptr;
    QPushButton* bouton_ajouter_dico = nullptr;
    QPushButton* bouton_retirer_dico = nullptr;
    QLabel* label_resultat_test = nullptr;
    QSplitter* _cadre_corps = nullptr;
    QLabel* label_liste = nullptr;
    QLabel* label_filtre_mots = nullptr;
    QLineEdit* champ_filtre_mots = nullptr;
    QTreeView* arbre = nullptr;
    ModeleListeMots* modele_arbre = nullptr;
    EtirementColonne* _etirement_colonne_mot = nullptr; ///< the word column fills the tree
    QLabel* label_decomposition = nullptr;
    QScrollArea* canevas_defilement_decomposition = nullptr;
    QWidget* cadre_canvas = nullptr;
    QLabel* label_titre_chaines = nullptr;
    QLabel* label_copie_chaines = nullptr;
    QPushButton* bouton_copier_chaines = nullptr;
    QPlainTextEdit* zone_chaines = nullptr;
    QLabel* label_info = nullptr;
    QFrame* cadre_statut = nullptr;
    QLabel* barre_statut = nullptr;
    QProgressBar* barre_progression = nullptr;

private:
    struct BoutonModule;
    /// The seven module buttons in row order.
    static std::span<const BoutonModule> _boutons_modules();
    /// The loading step: `chargeur` when set, `_charger_et_analyser` otherwise.
    void _charger();

    void _creer_widgets();
    void _connecter();
    void _disposer();
    /// Sets a module button's text, wrapped at the module buttons' width.
    void _texte_bouton_module(QPushButton* bouton, const QString& texte);

    int _derniere_largeur_canevas = -1;
    /// Language of `mots_charges`; none until a dictionary has loaded.
    std::optional<std::string>& _langue_chargee;
    /// The tile rows and code chains, inside `cadre_canvas`.
    PanneauDecompositions* _panneau = nullptr;
};

} // namespace zorvane::gui
