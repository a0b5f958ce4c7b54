#pragma once
// Flat buttons with their own colours, padding and font, as the compounds windows and the
// About window draw them.

#include <QString>

class QPushButton;
class QWidget;

namespace zorvane::gui {

/// Look of a flat button: colours normal and while hovered or pressed, inner padding across
/// and down, font size in points (0 keeps the default) and weight.
struct StyleBoutonPlat {
    QString fond;
    QString fond_actif;
    QString texte = QStringLiteral("#ffffff");
    QString texte_actif = QStringLiteral("#ffffff");
    int marge_x = 10;
    int marge_y = 6;
    int taille = 0;
    bool gras = false;
};

/// A flat button named `nom` with that look and a hand cursor. A disabled one is grey, so
/// that it does not pass for one that can be pressed.
QPushButton* _creer_bouton_plat(const QString& nom, const StyleBoutonPlat& style, QWidget* parent);

} // namespace zorvane::gui
