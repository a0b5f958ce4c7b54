/*
 * Creates a flat, borderless push button from a style record. A font size of zero or less leaves
 * the default font, and disabled buttons look the same whatever the style.
 */
#include "ui/bouton_plat.h"

#include "ui/fenetres.h"

#include <QPushButton>

namespace zorvane::gui {

QPushButton* _creer_bouton_plat(const QString& nom, const StyleBoutonPlat& style, QWidget* parent) {
    auto* bouton = new QPushButton(parent);
    bouton->setObjectName(nom);
    bouton->setCursor(Qt::PointingHandCursor);
    if (style.taille > 0)
        bouton->setFont(_police(style.taille, style.gras));
    // The four colours fill %1 to %4 together; each later arg fills the lowest marker left, so
    // marge_y must come before marge_x.
    bouton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                       " padding: %5px %6px; }"
                       "QPushButton:hover, QPushButton:pressed { background-color: %3;"
                       " color: %4; }"
                       "QPushButton:disabled { background-color: #b8b8b8; color: #eeeeee; }")
            .arg(style.fond, style.texte, style.fond_actif, style.texte_actif)
            .arg(style.marge_y)
            .arg(style.marge_x));
    return bouton;
}

} // namespace zorvane::gui
