#pragma once
// The statistics table's model: one row per element with its display texts and its family
// colour, and the stable sort of the rows on the displayed text of one column.

#include "core/statistiques.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::gui {

class ModeleStatistiques : public QAbstractTableModel {
    Q_OBJECT

public:
    /// One column: its key ("numero", "mots_fr"…), heading, kind and alignment.
    struct Colonne {
        std::string cle;
        QString entete;
        bool numerique = true;
        Qt::Alignment alignement = Qt::AlignCenter;
    };

    /// The columns in display order for the dictionaries' languages (`mots_` and `occ_` of
    /// each); `textes` gives the headings of a language.
    static std::vector<Colonne> colonnes(const std::vector<std::string>& langues,
                                         std::string_view langue_interface);

    /// Rows in the order of `lignes`: atomic number, symbol, name and family name in
    /// `langue_interface`, words and occurrences of each language, total, value.
    ModeleStatistiques(const std::vector<statistiques::LigneMultilingue>& lignes,
                       const std::vector<std::string>& langues, std::string_view langue_interface,
                       QObject* parent = nullptr);

    /// Logical column of a key; -1 when there is none.
    int colonne(std::string_view cle) const;
    const Colonne& description(int colonne) const { return colonnes_.at(std::size_t(colonne)); }
    /// Displayed text of a cell, in the current row order.
    QString texte(int ligne, int colonne) const;

    /// Puts the rows in the order of one column's displayed text: numeric columns compare
    /// the text read as a number, text columns compare it by code point. Stable: rows with
    /// equal keys keep their current relative order, in both directions.
    void trier(int colonne, bool descendant);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Ligne {
        std::vector<QString> textes;
        QColor fond;
    };
    std::vector<Colonne> colonnes_;
    std::vector<Ligne> lignes_;
};

} // namespace zorvane::gui
