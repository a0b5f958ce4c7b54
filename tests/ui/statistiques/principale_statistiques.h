#pragma once
// What the statistics window's tests share: the main window with its analysis step, its
// status line and the statistics windows it opened within reach, and a click on a heading.

#include "ui/principale/application_zorvane.h"
#include "ui/statistiques/fenetre_statistiques.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace zorvane::tests {

class PrincipaleStatistiques : public gui::ApplicationZorvane {
public:
    using ApplicationZorvane::_analyseur;
    using ApplicationZorvane::ApplicationZorvane;

    QString statut() { return findChild<QLabel*>(QStringLiteral("barre_statut"))->text(); }
    /// The statistics window opened last.
    gui::FenetreStatistiques* statistiques() {
        const auto fenetres = findChildren<gui::FenetreStatistiques*>();
        return fenetres.isEmpty() ? nullptr : fenetres.back();
    }
};

/// A click in the middle height of a column's heading, near its left edge.
inline void cliquer_entete(QTableView* tableau, int section) {
    QHeaderView* h = tableau->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(section) + 10, h->height() / 2));
}

} // namespace zorvane::tests
