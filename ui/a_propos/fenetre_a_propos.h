#pragma once
// The About window: the banner of the interface language at half size, the product's name
// and running version, its tagline and the list of its modules.

#include "ui/commun/fenetre_outil.h"

#include <QImage>
#include <QWidget>
#include <string>

namespace zorvane::gui {

class FenetreAPropos : public FenetreOutil {
    Q_OBJECT

public:
    /// The brand names of the modules with the text keys of their descriptions, in order.
    struct Module {
        const char* marque;
        const char* cle_description;
    };
    static const Module MODULES[6];

    /// The window in the texts of `langue`, over `parent`; its size follows its content.
    explicit FenetreAPropos(const std::string& langue, QWidget* parent = nullptr);

    /// The banner shown, at half size (null when none could be read).
    const QImage& banniere() const { return banniere_; }

private:
    QImage banniere_;
};

} // namespace zorvane::gui
