#pragma once
// What screen readers need beyond Qt's own widgets: painted cells and tiles that take the
// focus and can be pressed through the accessibility bus, and feedback labels whose new
// text is announced as it changes.

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

namespace zorvane::gui {

/// A painted widget that a click activates (a periodic-table cell, a hand tile). It is
/// exposed as a button, a toggle button when it has a chosen state, whose press action does
/// what a click does; its name is the widget's accessible name.
class Activable {
public:
    virtual ~Activable() = default;
    /// What a click does.
    virtual void activer() = 0;
    /// Whether it can be chosen and taken back, and whether it is chosen now.
    virtual bool basculable() const { return false; }
    virtual bool choisi() const { return false; }
};

/// Makes Qt expose every Activable widget as above; installed once per process, called by
/// the windows that hold such widgets.
void installer_accessibilite_activables();

/// Sends the state change of an Activable's chosen state to assistive tools.
void signaler_choix(QWidget* activable);

/// Shows `texte` in a feedback label and announces it: the label's accessible name becomes
/// the text and a name-changed event goes out, even when the text is the same as before (a
/// second wrong answer is a new result).
void annoncer(QLabel* label, const QString& texte);

} // namespace zorvane::gui
