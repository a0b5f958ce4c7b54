#pragma once
// What a screen reader sees: the accessibility events the interface sends, caught by an
// update handler, and the accessible face of a widget.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <vector>

// Qt sends accessibility events only while its platform says an assistive tool listens,
// which the AT-SPI bridge does when a screen reader starts. The offscreen platform has no
// bridge, only Qt's base platform accessibility; the tests switch its flag themselves,
// through these two entry points of Qt's platform interface.
QT_BEGIN_NAMESPACE
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};
QT_END_NAMESPACE

namespace zorvane::tests {

/// Says that a screen reader listens (or no longer does).
inline void activer_accessibilite(bool active) {
    if (QGuiApplicationPrivate::platform_integration != nullptr)
        if (QPlatformAccessibility* a =
                QGuiApplicationPrivate::platform_integration->accessibility())
            a->setActive(active);
}

/// Records every accessibility event while it lives, with the name and description its
/// object has at that moment.
class EcouteAccessible {
public:
    struct Evenement {
        QAccessible::Event type;
        QPointer<QObject> objet;
        QString nom;
        QString description;
    };

    EcouteAccessible() {
        courante() = this;
        activer_accessibilite(true);
        QAccessible::installUpdateHandler(&EcouteAccessible::recevoir);
    }
    ~EcouteAccessible() {
        QAccessible::installUpdateHandler(nullptr);
        activer_accessibilite(false);
        courante() = nullptr;
    }
    /// Whether events reach the handler (the platform's flag could be switched).
    static bool active() { return QAccessible::isActive(); }
    EcouteAccessible(const EcouteAccessible&) = delete;
    EcouteAccessible& operator=(const EcouteAccessible&) = delete;

    void vider() { evenements.clear(); }

    /// The names `objet` was announced with by events of `type`, in order.
    QStringList noms(const QObject* objet, QAccessible::Event type) const {
        QStringList trouves;
        for (const Evenement& e : evenements)
            if (e.objet == objet && e.type == type)
                trouves << e.nom;
        return trouves;
    }
    /// Whether an event of `type` came for `objet`.
    bool recu(const QObject* objet, QAccessible::Event type) const {
        for (const Evenement& e : evenements)
            if (e.objet == objet && e.type == type)
                return true;
        return false;
    }

    std::vector<Evenement> evenements;

private:
    static EcouteAccessible*& courante() {
        static EcouteAccessible* ecoute = nullptr;
        return ecoute;
    }
    static void recevoir(QAccessibleEvent* evenement) {
        EcouteAccessible* ecoute = courante();
        if (ecoute == nullptr)
            return;
        Evenement e{evenement->type(), evenement->object(), {}, {}};
        if (QAccessibleInterface* interface = evenement->accessibleInterface()) {
            e.nom = interface->text(QAccessible::Name);
            e.description = interface->text(QAccessible::Description);
        }
        ecoute->evenements.push_back(e);
    }
};

/// The accessible name of a widget, as a screen reader reads it.
inline QString nom_lu(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface != nullptr ? interface->text(QAccessible::Name) : QString();
}

/// The widgets Tab goes through from `depart` until it comes back (at most 100 stops).
inline QList<QWidget*> arrets_de_tab(QWidget* depart) {
    QList<QWidget*> arrets;
    depart->setFocus(Qt::TabFocusReason);
    QWidget* courant = QApplication::focusWidget();
    for (int i = 0; i < 100 && courant != nullptr; ++i) {
        arrets << courant;
        QTest::keyClick(courant, Qt::Key_Tab);
        courant = QApplication::focusWidget();
        if (courant == arrets.front())
            break;
    }
    return arrets;
}

/// Runs an accessibility action on a widget, as a screen reader or a switch device does;
/// false when the widget does not offer it.
inline bool action_accessible(QWidget* widget, const QString& action) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions =
        interface != nullptr ? interface->actionInterface() : nullptr;
    if (actions == nullptr || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

} // namespace zorvane::tests
