#pragma once
// The modal dialog that sets up a tiles game: how many players, their names, and how long
// a series lasts.

#include <QDialog>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zorvane::gui {

/// What the dialog returns: 1 to 8 non-empty names in row order, and the series duration
/// in seconds (a multiple of 60, at least 60).
struct ConfigurationPartie {
    QStringList noms;
    int duree_secondes = 180;
    bool operator==(const ConfigurationPartie&) const = default;
};

/// A spin box whose typed text is kept as typed, even past its arrows' range or when it is
/// not a number: the dialog reads the text itself (a typed 45 minutes stays 45).
class BoiteEntiereLibre : public QSpinBox {
public:
    explicit BoiteEntiereLibre(QWidget* parent = nullptr);
    /// The text as shown in the box.
    QString texte() const;
    /// The box's text entry.
    QLineEdit* champ() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& texte, int& position) const override;
    int valueFromText(const QString& texte) const override;
    void fixup(QString& texte) const override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
};

/// A spin box's text read as a number cut to its integer part; nullopt for a text that is
/// not a number (empty, letters).
std::optional<long long> _lire_nombre(const QString& texte);

class DialogueConfigurationPartie : public QDialog {
    Q_OBJECT

public:
    /// Builds the dialog in `langue`'s texts, with one player and 3 minutes.
    explicit DialogueConfigurationPartie(const std::string& langue, QWidget* parent = nullptr);

    /// Shows it modal and waits; the setup, or nullopt when the window was closed.
    std::optional<ConfigurationPartie> demander();
    /// The setup once the start button was pressed, else nullopt.
    const std::optional<ConfigurationPartie>& resultat() const { return resultat_; }

    /// Player count as read from its box, clamped to 1..8 (1 when unreadable).
    int nombre_joueurs() const;
    /// Duration in minutes as read from its box, at least 1 (3 when unreadable).
    int duree_minutes() const;
    /// The name entries in row order.
    std::vector<QLineEdit*> champs_noms() const;

    /// Start button: reads the boxes and names, keeps the setup and closes.
    void _commencer();

private:
    /// Rebuilds the name rows for the current count; rows that remain keep their text.
    void _reconstruire_lignes_noms();
    QString _nom_defaut(int position) const;

    std::string langue_;
    std::optional<ConfigurationPartie> resultat_;
    QLabel* label_nb_joueurs = nullptr;
    BoiteEntiereLibre* spin_nb_joueurs = nullptr;
    QWidget* cadre_noms = nullptr;
    QVBoxLayout* disposition_noms = nullptr;
    QLabel* label_duree_ronde = nullptr;
    BoiteEntiereLibre* spin_duree_ronde = nullptr;
    QLabel* label_aide_duree = nullptr;
    QPushButton* bouton_commencer = nullptr;
    std::vector<QLabel*> labels_joueurs_;
    std::vector<QLineEdit*> champs_noms_;
};

} // namespace zorvane::gui
