#include "ui/commun/bouton_plat.h"

#include "ui/commun/fenetres.h"

#include <QPushButton>
#include <algorithm>

namespace zorvane::gui {

namespace {
constexpr int BORD_FOCUS = 2;
} // namespace

QPushButton* _creer_bouton_plat(const QString& nom, const StyleBoutonPlat& style, QWidget* parent) {
    auto* bouton = new QPushButton(parent);
    bouton->setObjectName(nom);
    bouton->setCursor(Qt::PointingHandCursor);
    if (style.taille > 0)
        bouton->setFont(_police(style.taille, style.gras));
    // A border in the background's colour, taken out of the padding, turns to the text's
    // colour while the button has the focus: the keyboard user sees it, and nothing moves.
    const int bord = std::min({BORD_FOCUS, style.marge_x, style.marge_y});
    bouton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: %7px solid %1;"
                       " padding: %5px %6px; }"
                       "QPushButton:hover, QPushButton:pressed { background-color: %3;"
                       " color: %4; border-color: %3; }"
                       "QPushButton:focus { border-color: %2; }"
                       "QPushButton:focus:hover, QPushButton:focus:pressed { border-color: %4; }"
                       "QPushButton:disabled { background-color: #b8b8b8; color: #eeeeee;"
                       " border-color: #b8b8b8; }")
            .arg(style.fond, style.texte, style.fond_actif, style.texte_actif)
            .arg(style.marge_y - bord)
            .arg(style.marge_x - bord)
            .arg(bord));
    return bouton;
}

} // namespace zorvane::gui
