#pragma once
// The statistics window: one row per element with its use in the French, English and
// Spanish dictionaries and its suggested value over the three, sortable on any column and
// exportable as a workbook. A snapshot computed when it opens, never refreshed.

#include "core/langues.h"
#include "core/statistiques.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/session.h"
#include "ui/commun/textes.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace zorvane::gui {

class ModeleStatistiques;

/// The dictionaries the window compares, in column order.
inline constexpr std::array<std::string_view, langues::NOMBRE_LANGUES> LANGUES_STATISTIQUES =
    langues::codes();

class FenetreStatistiques : public FenetreOutil {
    Q_OBJECT

public:
    /// A top-level window over `parent` (the main window, closed with it) showing `lignes`
    /// with the texts of `langue`; its messages go to the session's status line.
    FenetreStatistiques(std::vector<statistiques::LigneMultilingue> lignes, std::string langue,
                        std::shared_ptr<Dialogues> dialogues, Session* session,
                        QWidget* parent = nullptr);

    /// Sorts the rows by a column key ("numero", "valeur"…), ascending when the direction
    /// flag is false, descending when true, then inverts the flag: the flag belongs to the
    /// table, so consecutive sorts alternate whatever their columns.
    void _trier_tableau_statistiques(std::string_view cle);
    /// Asks for a file name and writes the rows computed at opening as a workbook.
    void _exporter_statistiques();

    /// The direction of the next sort: false ascending, true descending.
    bool sens_descendant() const { return sens_descendant_; }
    const std::vector<statistiques::LigneMultilingue>& lignes() const { return lignes_; }
    ModeleStatistiques* modele() const { return modele_; }

protected:
    /// Return or Space in the table sorts by the column of its current cell.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString t(std::string_view cle) const;
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();

    std::vector<statistiques::LigneMultilingue> lignes_;
    std::string langue_;
    const TextesLangue& textes_;
    std::shared_ptr<Dialogues> dialogues_;
    QPointer<Session> session_;
    bool sens_descendant_ = false;

    QPushButton* bouton_export_stats = nullptr;
    QTableView* tableau_statistiques = nullptr;
    ModeleStatistiques* modele_ = nullptr;
    QLabel* label_note_statistiques = nullptr;
};

} // namespace zorvane::gui
