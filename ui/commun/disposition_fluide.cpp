/*
 * Breaks a row of items into lines that fit the width, then stacks the lines from the top.
 * Measuring and placing go through the same function, disposer, so the height announced by
 * heightForWidth matches what setGeometry lays out for the same width. Both size functions and
 * disposer skip items that report themselves empty, such as hidden widgets, which then take
 * neither width nor gap. The layout owns its items until takeAt hands them over.
 */
#include "ui/commun/disposition_fluide.h"

#include <QWidget>
#include <algorithm>

namespace zorvane::gui {

DispositionFluide::DispositionFluide(QWidget* parent, int espacement_vertical)
    : QLayout(parent), espacement_vertical_(espacement_vertical) {
    setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items only; the widgets they wrap belong to their parent widget.
DispositionFluide::~DispositionFluide() {
    for (const Element& element : elements_)
        delete element.item;
}

void DispositionFluide::ajouter(QWidget* widget, int espace_avant, bool a_droite,
                                bool compressible) {
    addChildWidget(widget);
    elements_.push_back({new QWidgetItem(widget), espace_avant, a_droite, compressible});
    invalidate();
}

void DispositionFluide::addItem(QLayoutItem* item) {
    // An item that arrives through Qt's generic interface gets no gap before it, stays on the left
    // and never shrinks.
    elements_.push_back({item, 0, false, false});
    invalidate();
}

int DispositionFluide::count() const {
    return static_cast<int>(elements_.size());
}

QLayoutItem* DispositionFluide::itemAt(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return elements_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* DispositionFluide::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    // The caller now owns the item: once erased from the list, the destructor no longer deletes
    // it.
    QLayoutItem* item = elements_[static_cast<std::size_t>(index)].item;
    elements_.erase(elements_.begin() + index);
    invalidate();
    return item;
}

Qt::Orientations DispositionFluide::expandingDirections() const {
    return {};
}

bool DispositionFluide::hasHeightForWidth() const {
    return true;
}

int DispositionFluide::heightForWidth(int largeur) const {
    return disposer(QRect(0, 0, largeur, 0), false);
}

// The height is that of the tallest single item; the extra height of wrapped lines is reported by
// heightForWidth alone.
QSize DispositionFluide::minimumSize() const {
    // As narrow as the widest item that cannot shrink; as high as one line.
    int largeur = 0;
    int hauteur = 0;
    for (const Element& e : elements_) {
        if (e.item->isEmpty())
            continue;
        const QSize taille = e.compressible ? e.item->minimumSize() : e.item->sizeHint();
        largeur = std::max(largeur, taille.width());
        hauteur = std::max(hauteur, e.item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {largeur + m.left() + m.right(), hauteur + m.top() + m.bottom()};
}

QSize DispositionFluide::sizeHint() const {
    // Everything on one line.
    int largeur = 0;
    int hauteur = 0;
    bool premier = true;
    for (const Element& e : elements_) {
        if (e.item->isEmpty())
            continue;
        largeur += (premier ? 0 : e.espace_avant) + e.item->sizeHint().width();
        hauteur = std::max(hauteur, e.item->sizeHint().height());
        premier = false;
    }
    const QMargins m = contentsMargins();
    return {largeur + m.left() + m.right(), hauteur + m.top() + m.bottom()};
}

void DispositionFluide::setGeometry(const QRect& zone) {
    QLayout::setGeometry(zone);
    disposer(zone, true);
}

// Works in two passes, because the right-hand group and the vertical centring can only be placed
// once a line's full content is known. The first pass shares items among lines and fixes their
// widths, the second computes heights and, if asked, sets geometries.
int DispositionFluide::disposer(const QRect& zone, bool placer) const {
    const QRect interieur = zone.marginsRemoved(contentsMargins());
    const int largeur_ligne = std::max(0, interieur.width());

    struct Place {
        const Element* element;
        int espace; ///< pixels before it on its line
        int largeur;
    };
    std::vector<std::vector<Place>> lignes(1);
    int utilise = 0;
    for (const Element& e : elements_) {
        if (e.item->isEmpty())
            continue;
        const int souhaitee = e.item->sizeHint().width();
        const int minimale =
            e.compressible ? std::min(souhaitee, e.item->minimumSize().width()) : souhaitee;
        int espace = lignes.back().empty() ? 0 : e.espace_avant;
        // A line is broken on the item's minimal width, not its wished one. The first item of a
        // line is accepted whatever its width, so one wider than the whole layout overflows its
        // line instead of leaving an empty one before it.
        if (!lignes.back().empty() && utilise + espace + minimale > largeur_ligne) {
            lignes.emplace_back();
            utilise = 0;
            espace = 0;
        }
        // A compressible item takes what is left, between its minimum and its hint. With a line of
        // 300, 180 used, a gap of 10, a minimum of 80 and a hint of 200, it stays on the line (270
        // fits) and gets 110.
        const int reste = largeur_ligne - utilise - espace;
        const int largeur =
            e.compressible ? std::max(minimale, std::min(souhaitee, reste)) : souhaitee;
        lignes.back().push_back({&e, espace, largeur});
        utilise += espace + largeur;
    }

    int y = interieur.top();
    bool premiere = true;
    for (const std::vector<Place>& ligne : lignes) {
        // Only happens when there is no visible item at all, since the list starts with one empty
        // line.
        if (ligne.empty())
            continue;
        if (!premiere)
            y += espacement_vertical_;
        premiere = false;
        int hauteur = 0;
        for (const Place& p : ligne) {
            // The height is asked for the width actually granted, as a shrunk item that wraps its
            // text may need to be taller.
            QLayoutItem* item = p.element->item;
            hauteur = std::max(hauteur, item->hasHeightForWidth() ? item->heightForWidth(p.largeur)
                                                                  : item->sizeHint().height());
        }
        if (placer) {
            // Items for the right edge are packed there, in their order.
            int a_droite = 0;
            for (const Place& p : ligne)
                if (p.element->a_droite)
                    a_droite += p.espace + p.largeur;
            int x_gauche = interieur.left();
            // The right-hand group starts where its total width, gaps included, just reaches the
            // right edge: 100 pixels of it in a line of 300 start at 200. Left and right items
            // then advance separate positions while keeping their order.
            int x_droite = interieur.left() + std::max(0, largeur_ligne - a_droite);
            for (const Place& p : ligne) {
                int& x = p.element->a_droite ? x_droite : x_gauche;
                x += p.espace;
                QLayoutItem* item = p.element->item;
                const int h =
                    std::min(hauteur, item->hasHeightForWidth() ? item->heightForWidth(p.largeur)
                                                                : item->sizeHint().height());
                // Centred vertically in its line: an item 24 high in a line of 40 is moved down by
                // 8.
                item->setGeometry(QRect(x, y + (hauteur - h) / 2, p.largeur, h));
                x += p.largeur;
            }
        }
        y += hauteur;
    }
    // The top margin is already counted, because y started below it; with no visible item the
    // result is just the two vertical margins.
    return y - zone.top() + contentsMargins().bottom();
}

} // namespace zorvane::gui
