#pragma once
// The compounds window: the compound list of the main window's current language with the
// picture and explanation of the selected compound, a form that adds compounds, the
// proposal of the last added compound by e-mail, and the formula game beside the list.

#include "io/mise_a_jour.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/session.h"
#include "ui/commun/textes.h"

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace zorvane::gui {

/// Hands a link to the system's URL opener (a "mailto:" link starts the mail program).
using OuvreurUrl = std::function<bool(const QUrl&)>;
/// Asks whether a newer version is published; blocks for at most its time-out.
using VerificateurVersion = std::function<mise_a_jour::Verification()>;
/// What to do with the answer of a check.
using FinVerification = std::function<void(const mise_a_jour::Verification&)>;
/// Starts a check without waiting; `fin` gets its answer on the interface thread, unless
/// `contexte` has gone by then.
using LanceurVerification = std::function<void(QObject* contexte, FinVerification fin)>;

/// A launcher that asks `verifier` on a worker thread: the interface never waits, so two
/// windows checking at once do not wait on each other.
LanceurVerification _lanceur_en_arriere_plan(VerificateurVersion verifier);

/// What the window asks of the outside world; tests replace them.
struct ServicesComposes {
    OuvreurUrl ouvrir_url; ///< QDesktopServices::openUrl when empty
    /// When given without `lancer`, asked on the interface thread, which waits for it.
    VerificateurVersion verifier;
    /// When empty and no `verifier` is given: verifier_nouvelle_version(URL_VERSION()) on a
    /// worker thread.
    LanceurVerification lancer;
};

class FenetreComposes : public FenetreOutil {
    Q_OBJECT

public:
    /// Builds the window over the session's current language, which it keeps for its texts,
    /// its list and its edits, and fills the table; it is not shown yet.
    FenetreComposes(Session& session, std::shared_ptr<Dialogues> dialogues,
                    ServicesComposes services = {}, QWidget* parent = nullptr);

    /// The compound last added in this window, which the submit button proposes.
    struct ComposeAjoute {
        std::string nom;
        std::string formule;
        std::string explication;
    };

    /// Empties and fills the table again from the window's language's list and resets the
    /// detail panel.
    void _rafraichir_table();
    /// Shows the selected compound in the detail panel.
    void _sur_selection();
    /// Adds the compound of the form.
    void ajouter();
    /// Removes the selected compound, unless it is a base compound.
    void retirer();
    /// Checks for a newer version, then opens the proposal mail for the last added compound.
    void soumettre_a_zorvane();
    /// Opens the formula game and puts the two windows side by side.
    void jouer();

    /// The picture shown in the detail panel (null when none).
    const QImage& image_affichee() const { return _images_diagrammes; }
    const std::optional<ComposeAjoute>& dernier_compose_ajoute() const {
        return _dernier_compose_ajoute;
    }

    /// The shrinking of a picture of `largeur` pixels: 1 up to 260 pixels, otherwise
    /// largeur / 260 + 1 (one pixel out of that many is kept in both directions).
    static int facteur_reduction(int largeur);

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();
    void _vider_detail();
    void _afficher_resultat(const QString& texte, const char* couleur);
    /// The end of a submission once the check has answered: its notice, then the mail.
    void _terminer_soumission(const ComposeAjoute& compose,
                              const mise_a_jour::Verification& verification);

    QPointer<Session> session_;
    std::shared_ptr<Dialogues> dialogues_;
    ServicesComposes services_;
    const TextesLangue& textes_;

    std::map<std::string, std::string> _explications_par_nom;
    QImage _images_diagrammes;
    std::optional<ComposeAjoute> _dernier_compose_ajoute;
    bool _verification_en_cours = false;

    QPushButton* bouton_retour = nullptr;
    QLabel* label_astuce = nullptr;
    QPushButton* bouton_jouer = nullptr;
    QTreeView* table = nullptr;
    QStandardItemModel* modele = nullptr;
    QLabel* label_titre = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_explication = nullptr;
    QLabel* label_protection = nullptr;
    QPushButton* bouton_retirer = nullptr;
    QWidget* cadre_ajout = nullptr;
    QLabel* label_nom = nullptr;
    QLabel* label_formule = nullptr;
    QLabel* label_explication_saisie = nullptr;
    QLineEdit* champ_nom = nullptr;
    QLineEdit* champ_formule = nullptr;
    QLineEdit* champ_explication = nullptr;
    QLabel* label_resultat = nullptr;
    QPushButton* bouton_ajouter = nullptr;
    QLabel* label_soumission = nullptr;
    QPushButton* bouton_soumettre = nullptr;
};

} // namespace zorvane::gui
