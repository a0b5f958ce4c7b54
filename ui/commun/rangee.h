#pragma once
// Rows of a window's layout written as a list: widgets with their stretch, fixed spaces and
// stretches, in order, in a box with its margins and spacing.

#include <QBoxLayout>
#include <QMargins>
#include <initializer_list>

namespace zorvane::gui {

/// One item of a row: a widget (with its stretch factor), a fixed space, or a stretch.
struct ElementRangee {
    QWidget* widget = nullptr;
    int etirement = 0;
    int espace = 0;

    ElementRangee(QWidget* w, int e = 0) : widget(w), etirement(e) {}
    /// A space of `pixels`.
    static ElementRangee vide(int pixels) { return ElementRangee(nullptr, 0, pixels); }
    /// A stretch of factor `facteur`.
    static ElementRangee ressort(int facteur) { return ElementRangee(nullptr, facteur, 0); }

private:
    ElementRangee(QWidget* w, int e, int s) : widget(w), etirement(e), espace(s) {}
};

/// Adds the items to `boite` in order and returns it; `espacement` < 0 keeps the style's.
template <class Boite>
Boite* _remplir_rangee(Boite* boite, const QMargins& marges, int espacement,
                       std::initializer_list<ElementRangee> elements) {
    boite->setContentsMargins(marges);
    if (espacement >= 0)
        boite->setSpacing(espacement);
    for (const ElementRangee& element : elements) {
        if (element.widget != nullptr)
            boite->addWidget(element.widget, element.etirement);
        else if (element.espace > 0)
            boite->addSpacing(element.espace);
        else
            boite->addStretch(element.etirement);
    }
    return boite;
}

/// A new horizontal row of `elements`.
inline QHBoxLayout* _rangee(const QMargins& marges, int espacement,
                            std::initializer_list<ElementRangee> elements) {
    return _remplir_rangee(new QHBoxLayout, marges, espacement, elements);
}

} // namespace zorvane::gui
