#pragma once
// The message boxes and the save-file dialog, behind one small interface so that tests
// replace them and never block on a modal box.

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

class QWidget;

namespace zorvane::gui {

/// What a save-file dialog proposes: one file type and an initial name.
struct DemandeEnregistrement {
    QString extension_defaut; ///< added when the chosen name has none: ".xlsx"
    QString nom_type;         ///< "Classeur Excel"
    QString motif;            ///< "*.xlsx"
    QString nom_initial;      ///< "zorvane_resultats.xlsx"
};

/// A chosen file and the file type chosen with it, when the dialog also chooses what is
/// written ("Fiche PDF" or "Énigme PDF"): 0 for the demand's `nom_type`, i + 1 for the i-th
/// of the other types offered.
struct FichierChoisi {
    QString chemin;
    int type = 0;
};

class Dialogues {
public:
    virtual ~Dialogues() = default;
    /// Information message box over `parent`.
    virtual void information(QWidget* parent, const QString& titre, const QString& message) = 0;
    /// Error message box over `parent`.
    virtual void erreur(QWidget* parent, const QString& titre, const QString& message) = 0;
    /// Yes/no question over `parent`; true for "yes".
    virtual bool question_oui_non(QWidget* parent, const QString& titre,
                                  const QString& message) = 0;
    /// Save-file dialog over `parent`; the chosen path, or nullopt when cancelled.
    virtual std::optional<QString> fichier_a_enregistrer(QWidget* parent,
                                                         const DemandeEnregistrement& demande) = 0;
    /// Save-file dialog offering `demande.nom_type` and then `autres_types`, all of the
    /// demand's motif; the chosen path with the chosen type, or nullopt when cancelled. By
    /// default fichier_a_enregistrer, type 0.
    virtual std::optional<FichierChoisi>
    fichier_et_type_a_enregistrer(QWidget* parent, const DemandeEnregistrement& demande,
                                  const QStringList& autres_types);
};

/// Makes Qt's own texts (the buttons of message boxes, the file dialog, context menus)
/// follow the interface language ("fr", "en", "es"), from the translations installed with
/// Qt. True when Qt speaks that language afterwards: always for "en", else when its
/// translation file was found.
bool installer_traductions_qt(std::string_view langue);

/// The real, modal Qt dialogs. A yes/no question answers "no" to Return and Escape unless
/// the user picks "yes": a permanent action is never confirmed by a reflex key.
class DialoguesQt : public Dialogues {
public:
    void information(QWidget* parent, const QString& titre, const QString& message) override;
    void erreur(QWidget* parent, const QString& titre, const QString& message) override;
    bool question_oui_non(QWidget* parent, const QString& titre, const QString& message) override;
    std::optional<QString> fichier_a_enregistrer(QWidget* parent,
                                                 const DemandeEnregistrement& demande) override;
    std::optional<FichierChoisi>
    fichier_et_type_a_enregistrer(QWidget* parent, const DemandeEnregistrement& demande,
                                  const QStringList& autres_types) override;
};

} // namespace zorvane::gui
