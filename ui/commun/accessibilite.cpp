#include "ui/commun/accessibilite.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace zorvane::gui {

namespace {

/// The accessible face of an Activable widget.
class InterfaceActivable : public QAccessibleWidget {
public:
    explicit InterfaceActivable(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    Activable* activable() const { return dynamic_cast<Activable*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        if (const Activable* a = activable(); a != nullptr && a->basculable()) {
            etat.checkable = true;
            etat.checked = a->choisi();
        }
        return etat;
    }
    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            noms.prepend(pressAction());
        return noms;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            if (Activable* a = activable())
                a->activer();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* usine_activables(const QString&, QObject* objet) {
    auto* widget = qobject_cast<QWidget*>(objet);
    if (widget != nullptr && dynamic_cast<Activable*>(widget) != nullptr)
        return new InterfaceActivable(widget);
    return nullptr;
}

} // namespace

void installer_accessibilite_activables() {
    static const bool installee = [] {
        QAccessible::installFactory(usine_activables);
        return true;
    }();
    (void)installee;
}

void signaler_choix(QWidget* activable) {
    QAccessible::State change;
    change.checked = true;
    QAccessibleStateChangeEvent evenement(activable, change);
    QAccessible::updateAccessibility(&evenement);
}

void annoncer(QLabel* label, const QString& texte) {
    // A label without a name of its own announces its new text itself; one with a name does
    // not, and setAccessibleName announces. So a text is named first and then shown, and an
    // empty one shown first and then named: one announcement either way.
    const bool meme = !texte.isEmpty() && label->accessibleName() == texte;
    if (meme) {
        // The same text again is a new result all the same (a second wrong answer).
        label->setText(texte);
        QAccessibleEvent evenement(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&evenement);
    } else if (texte.isEmpty()) {
        label->setText(texte);
        label->setAccessibleName(texte);
    } else {
        label->setAccessibleName(texte);
        label->setText(texte);
    }
}

} // namespace zorvane::gui
