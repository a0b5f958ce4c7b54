#pragma once
// A label with a fixed number of lines: its text wraps at word boundaries into those lines
// and the last one ends in "…" when the text goes on, the whole text then shown as its
// tooltip. Its height never depends on its text, so nothing around it moves, and a huge
// text costs only what is shown.

#include <QLabel>
#include <QStringList>

namespace zorvane::gui {

class LabelElide : public QLabel {
    Q_OBJECT

public:
    explicit LabelElide(int lignes = 1, QWidget* parent = nullptr);

    /// The lines shown at the current width, the last one elided when the text goes on.
    QStringList lignes_affichees() const;
    /// Whether the text is cut at the current width.
    bool est_coupe() const;

    /// As wide as the text on one line, as high as the lines; no width without a text.
    QSize sizeHint() const override;
    /// A few characters wide (none without a text), as high as the lines.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    struct Mise {
        QStringList lignes;
        bool coupe = false;
    };
    Mise mettre_en_lignes(int largeur) const;
    int hauteur_lignes() const;

    int lignes_;
};

} // namespace zorvane::gui
