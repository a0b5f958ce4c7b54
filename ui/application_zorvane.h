#pragma once
// The main window: language and mode, the module buttons, the word test, the word list,
// the tile display with its code chains, and the status line.

#include "core/solver.h"
#include "ui/dialogues.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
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
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWheelEvent;

namespace zorvane::gui {

class ApplicationZorvane : public QWidget {
    Q_OBJECT

public:
    /// Builds the window, shows it full screen (maximised where refused) and arms the
    /// start-up timers; `dialogues` shows every message box and file dialog.
    explicit ApplicationZorvane(
        std::shared_ptr<Dialogues> dialogues = std::make_shared<DialoguesQt>(),
        QWidget* parent = nullptr);
    ~ApplicationZorvane() override;

    // State read by the tool windows when they open; only the interface thread touches it.
    QWidget* racine;                            ///< the main window itself
    std::string langue = "fr";                  ///< current language code
    std::string mode{solver::MODE_NORMALISE};   ///< current analysis mode
    std::vector<std::string> mots_charges;      ///< words of the loaded dictionary, file order
    solver::Resultats resultats;                ///< current analysis results
    std::optional<std::string> mot_selectionne; ///< word selected in the word list

    /// Shows a text in the status line.
    void _mettre_a_jour_statut(const QString& texte);
    /// Toggles the main window between full screen and windowed (Escape, full-screen button).
    void _basculer_plein_ecran_principal();

    // Operations of the top bar, the module buttons and the word test.
    virtual void exporter_excel();
    virtual void ouvrir_recherche_mots();
    virtual void ouvrir_statistiques();
    virtual void ouvrir_codage();
    virtual void ouvrir_mode_jeu();
    virtual void ouvrir_tableau_periodique();
    virtual void ouvrir_compounds();
    virtual void ouvrir_a_propos();
    virtual void tester_mot();
    virtual void ajouter_mot_au_dictionnaire();
    virtual void retirer_mot_du_dictionnaire();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    /// Loads the current language's dictionary and starts its analysis.
    virtual void _charger_et_analyser();
    /// Analyses the loaded words again in the current mode.
    virtual void _reanalyser();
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

    std::shared_ptr<Dialogues> dialogues;

    // Kept for the word list, the tiles, the word test and the encoding window.
    std::map<const QStandardItem*, std::string> _mot_par_iid;
    const QStandardItem* _iid_mis_en_evidence = nullptr;
    std::vector<solver::Decomposition> _decompositions_affichees;
    std::vector<QWidget*> _canvases;
    std::optional<std::string> _dernier_mot_teste;
    std::vector<solver::Decomposition> _dernieres_decompositions_test;
    QColor _couleur_normale_bouton_ajouter;
    bool _clignotement_ajouter_actif = false;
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
    QStandardItemModel* modele_arbre = nullptr;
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

    void _creer_widgets();
    void _connecter();
    void _disposer();
    /// Sets a module button's text, wrapped at the module buttons' width.
    void _texte_bouton_module(QPushButton* bouton, const QString& texte);

    int _derniere_largeur_canevas = -1;
};

} // namespace zorvane::gui
