#pragma once
// A layout that places its widgets left to right and carries on on a new line when the
// next one does not fit, so a row of controls stays whole and reachable in a narrow window.

#include <QLayout>
#include <vector>

namespace zorvane::gui {

class DispositionFluide : public QLayout {
public:
    /// `espacement_vertical`: pixels between two lines.
    explicit DispositionFluide(QWidget* parent = nullptr, int espacement_vertical = 4);
    ~DispositionFluide() override;

    /// Adds a widget after the others. `espace_avant`: pixels before it when it does not
    /// start a line. `a_droite`: placed against the right edge of its line.
    /// `compressible`: to stay on a line it may get less than its size hint, down to its
    /// minimum; otherwise it starts a new line when its size hint does not fit.
    void ajouter(QWidget* widget, int espace_avant, bool a_droite = false,
                 bool compressible = false);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& zone) override;

private:
    struct Element {
        QLayoutItem* item;
        int espace_avant;
        bool a_droite;
        bool compressible;
    };
    /// Lays the items out in `zone` (placing them when `placer`); returns the height used.
    int disposer(const QRect& zone, bool placer) const;

    std::vector<Element> elements_;
    int espacement_vertical_;
};

} // namespace zorvane::gui
