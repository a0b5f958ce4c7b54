#pragma once
// The blinking of an add button: its background alternates between a light highlight and its
// normal colour every 500 ms until stopped.

#include <QColor>
#include <QObject>
#include <QPointer>

class QPushButton;
class QTimer;

namespace zorvane::gui {

/// Highlight colour of a blinking button, light in every theme.
inline constexpr const char* COULEUR_CLIGNOTEMENT = "#FFD35C";
/// Length of one blink phase.
inline constexpr int PHASE_CLIGNOTEMENT_MS = 500;

class Clignotement : public QObject {
    Q_OBJECT

public:
    /// Blinks `bouton`, whose current palette gives its normal colours; the phases are
    /// timed by a child timer named `nom_minuteur`, the whole a child of `parent`.
    Clignotement(QPushButton* bouton, const QString& nom_minuteur, QObject* parent);

    /// Starts the blinking, highlighted at once (nothing if it already blinks).
    void demarrer();
    /// Stops the blinking and restores the normal colour at once.
    void arreter();
    bool actif() const { return actif_; }
    /// The button's background colour when it does not blink.
    const QColor& couleur_normale() const { return couleur_normale_; }

private:
    /// One blink step; the opposite one follows a phase later while the blinking is on.
    void _clignoter(bool visible);
    void _colorer(const QColor& couleur);

    QPointer<QPushButton> bouton_;
    QTimer* minuteur_ = nullptr;
    QColor couleur_normale_;
    QColor couleur_normale_texte_;
    bool actif_ = false;
    bool phase_visible_ = false;
};

} // namespace zorvane::gui
