#include "ui/commun/clignotement.h"

#include "ui/commun/fenetre_outil.h"

#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace zorvane::gui {

Clignotement::Clignotement(QPushButton* bouton, const QString& nom_minuteur, QObject* parent)
    // The colours of the enabled button: it blinks only while enabled, and is often made
    // disabled before its blinking is set up.
    : QObject(parent), bouton_(bouton),
      couleur_normale_(bouton->palette().color(QPalette::Active, QPalette::Button)),
      couleur_normale_texte_(bouton->palette().color(QPalette::Active, QPalette::ButtonText)) {
    minuteur_ = new QTimer(this);
    minuteur_->setObjectName(nom_minuteur);
    minuteur_->setSingleShot(true);
    minuteur_->setInterval(PHASE_CLIGNOTEMENT_MS);
    connect(minuteur_, &QTimer::timeout, this, [this] { _clignoter(!phase_visible_); });
}

void Clignotement::demarrer() {
    if (actif_)
        return;
    actif_ = true;
    _clignoter(true);
}

void Clignotement::arreter() {
    actif_ = false;
    minuteur_->stop();
    _colorer(couleur_normale_);
}

void Clignotement::_clignoter(bool visible) {
    if (!actif_) {
        _colorer(couleur_normale_);
        return;
    }
    phase_visible_ = visible;
    _colorer(visible ? QColor(QString::fromLatin1(COULEUR_CLIGNOTEMENT)) : couleur_normale_);
    minuteur_->start();
}

void Clignotement::_colorer(const QColor& couleur) {
    if (!bouton_)
        return;
    QPalette palette = bouton_->palette();
    palette.setColor(QPalette::Button, couleur);
    // The blink colour is light whatever the theme: its text is then dark. The disabled
    // button keeps the style's dimmed text.
    const QColor texte = couleur == couleur_normale_ ? couleur_normale_texte_ : _texte_sur(couleur);
    for (const auto groupe : {QPalette::Active, QPalette::Inactive})
        palette.setColor(groupe, QPalette::ButtonText, texte);
    bouton_->setPalette(palette);
}

} // namespace zorvane::gui
