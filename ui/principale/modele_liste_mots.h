#pragma once
// The word list's model: the group rows and word rows of a liste_mots::Vue, served on
// demand so that a rebuild costs one model reset, not one item per word; its tree view and
// the stretching of its word column.

#include "core/liste_mots.h"
#include "core/solver.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QTreeView>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvane::gui {

/// Two columns in the screen's order, as screen readers read them: the word column
/// (logical 0, added in front by afficher_colonne_mot), which carries the tree, then `nb`
/// (alone, so logical 0, until then; logical 1 after). Top-level rows are the group
/// rows in the grouped view and the word rows in the filtered view; word rows of the
/// grouped view are children of their group row. A word row's identifier is "mot<N>", N its
/// place in Vue::mots; a group row's is "lettre_" and its letter.
class ModeleListeMots : public QAbstractItemModel {
    Q_OBJECT

public:
    /// The columns once both are shown.
    static constexpr int COLONNE_MOT = 0;
    static constexpr int COLONNE_NB = 1;
    /// Role of a row's identifier, "mot<N>" or "lettre_<L>".
    static constexpr int ROLE_IDENTIFIANT = Qt::UserRole;

    explicit ModeleListeMots(QObject* parent = nullptr);

    /// Shows the view of `resultats` for a raw filter text, every group closed and nothing
    /// highlighted. `texte_groupe` is the group row text with "{0}" (letter), "{1}" (count).
    void reconstruire(const solver::Resultats& resultats, std::string_view filtre,
                      const QString& texte_groupe);
    /// Removes every row.
    void vider();

    /// Adds the word column (the first time) and sets its heading.
    void afficher_colonne_mot(const QString& entete);
    /// Sets the heading of the word column (COLONNE_MOT) or of `nb` (COLONNE_NB), wherever
    /// it stands now.
    void definir_entete(int colonne, const QString& entete);

    /// What is shown: Vue::mots maps each word row identifier N to its word.
    const liste_mots::Vue& vue() const { return vue_; }
    /// N of a word row, none for a group row or an invalid index.
    std::optional<std::size_t> ligne_mot(const QModelIndex& index) const;
    /// The index of word row N in a column (COLONNE_NB: the counts, wherever they stand).
    QModelIndex index_mot(std::size_t n, int colonne = COLONNE_NB) const;
    /// The identifier of a row: "mot<N>" or "lettre_<L>"; empty for an invalid index.
    QString identifiant(const QModelIndex& index) const;

    /// The word row equal to the text or its nearest neighbour (liste_mots::mot_proche);
    /// the alphabetical order of the rows is computed once per rebuild.
    std::optional<std::size_t> mot_proche(std::string_view texte) const;
    /// Gives word row N the highlight background, taking it from the row that had it.
    void mettre_en_evidence(std::optional<std::size_t> n);
    std::optional<std::size_t> mot_mis_en_evidence() const { return mis_en_evidence_; }

    QModelIndex index(int ligne, int colonne, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& enfant) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // internalId 0: a top-level row; g + 1: a word row of group g.
    bool est_groupe(const QModelIndex& index) const;
    bool est_colonne_mot(int colonne) const { return colonne_mot_ && colonne == COLONNE_MOT; }
    bool est_colonne_nb(int colonne) const { return colonne == columnCount() - 1; }
    /// The logical column of COLONNE_MOT or COLONNE_NB now; -1 for the word column while it
    /// is not shown.
    int section_de(int colonne) const;
    void changer_evidence(std::optional<std::size_t> n);

    liste_mots::IndexMots index_;
    liste_mots::Vue vue_{};
    std::vector<QString> textes_groupes_;
    mutable std::optional<std::vector<std::size_t>> ordre_;
    std::optional<std::size_t> mis_en_evidence_;
    bool colonne_mot_ = false;
    QString entete_nb_;
    QString entete_mot_;
};

/// The word list's tree view: a row's background also fills its indentation and branch area,
/// so that a highlighted row is coloured across its whole width.
class ArbreMots : public QTreeView {
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
};

/// Keeps one column of a tree view as wide as the viewport leaves it beside the other
/// columns, never narrower than a minimum: it follows every change of the view's width and
/// of the other columns' widths. Does nothing while the column does not exist.
class EtirementColonne : public QObject {
    Q_OBJECT

public:
    EtirementColonne(QTreeView* vue, int colonne, int minimum);
    /// Applies the rule now.
    void ajuster();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QTreeView* vue_;
    /// The view's viewport, kept apart: while the view is being destroyed its viewport
    /// still sends events, and the view may then no longer be asked for it.
    QWidget* viewport_;
    int colonne_;
    int minimum_;
};

} // namespace zorvane::gui
