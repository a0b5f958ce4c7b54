/*
 * Turns the multilingual statistics into a read-only Qt table of ready-made strings. The
 * constructor builds the column descriptions first, then one row of texts per element in exactly
 * the same order, so one column index is valid in both. The view's questions are answered from
 * these stored values, and sorting reads its keys back from the texts instead of the source rows.
 * A new column therefore needs its description and its text at the same position.
 */
#include "ui/statistiques/modele_statistiques.h"

#include "core/elements.h"
#include "ui/commun/textes.h"

#include <QBrush>
#include <algorithm>
#include <numeric>
#include <variant>

namespace zorvane::gui {

std::vector<ModeleStatistiques::Colonne>
ModeleStatistiques::colonnes(const std::vector<std::string>& langues,
                             std::string_view langue_interface) {
    auto t = [&](std::string_view cle) { return gui::texte(langue_interface, cle); };
    const Qt::Alignment gauche = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<Colonne> c{
        {"numero", t("colonne_numero"), true, Qt::AlignCenter},
        {"symbole", t("colonne_symbole"), false, Qt::AlignCenter},
        {"nom", t("colonne_nom"), false, gauche},
        {"famille", t("colonne_famille"), false, gauche},
    };
    for (const std::string& langue : langues) {
        const QString code = depuis_utf8(langue).toUpper();
        // The kind and the alignment are left out, so the defaults of Colonne apply: numeric and
        // centred.
        c.push_back({"mots_" + langue, formater(t("colonne_mots_generique"), {code})});
        c.push_back({"occ_" + langue, formater(t("colonne_occ_generique"), {code})});
    }
    c.push_back({"occ_totales", t("colonne_occ_totales")});
    c.push_back({"valeur", t("colonne_valeur")});
    return c;
}

ModeleStatistiques::ModeleStatistiques(const std::vector<statistiques::LigneMultilingue>& lignes,
                                       const std::vector<std::string>& langues,
                                       std::string_view langue_interface, QObject* parent)
    : QAbstractTableModel(parent), colonnes_(colonnes(langues, langue_interface)) {
    lignes_.reserve(lignes.size());
    for (const auto& l : lignes) {
        // A symbol without an entry gives a null pointer; its name and family then become empty
        // texts and the row is kept.
        const elements::Element* e = elements::INDEX_PAR_SYMBOLE.trouver(l.symbole);
        // The texts are pushed in the order of colonnes(). With three languages that makes 4 + 3 ×
        // 2 + 2 = 12 per row.
        Ligne ligne;
        ligne.textes.reserve(colonnes_.size());
        ligne.textes.push_back(QString::number(l.numero));
        ligne.textes.push_back(depuis_utf8(l.symbole));
        ligne.textes.push_back(e ? depuis_utf8(e->nom(langue_interface)) : QString());
        ligne.textes.push_back(e ? depuis_utf8(e->nom_famille(langue_interface)) : QString());
        for (const std::string& langue : langues) {
            const statistiques::CompteLangue* compte = l.compte(langue);
            // A language without a count for this element gives 0, so the row keeps its full
            // length and the later columns do not shift.
            ligne.textes.push_back(QString::number(compte ? compte->nb_mots : 0));
            ligne.textes.push_back(QString::number(compte ? compte->nb_occurrences : 0));
        }
        ligne.textes.push_back(QString::number(l.nb_occurrences_total));
        ligne.textes.push_back(QString::number(l.valeur_suggeree));
        ligne.fond = QColor(depuis_utf8(elements::couleur_famille(l.famille)));
        lignes_.push_back(std::move(ligne));
    }
}

int ModeleStatistiques::colonne(std::string_view cle) const {
    for (std::size_t i = 0; i < colonnes_.size(); ++i) {
        if (colonnes_[i].cle == cle)
            return static_cast<int>(i);
    }
    return -1;
}

// Both indexes are checked by at(): one out of range, negative included, throws std::out_of_range.
QString ModeleStatistiques::texte(int ligne, int colonne) const {
    return lignes_.at(std::size_t(ligne)).textes.at(std::size_t(colonne));
}

void ModeleStatistiques::trier(int colonne, bool descendant) {
    if (colonne < 0 || colonne >= columnCount())
        return;
    const auto c = std::size_t(colonne);
    // The keys are read once from the displayed texts: a number, or UTF-8 bytes, whose
    // order is the code-point order.
    using Cle = std::variant<double, std::string>;
    std::vector<Cle> cles;
    cles.reserve(lignes_.size());
    for (const Ligne& l : lignes_) {
        // Numbers are compared as such because as text "10" would come before "9". One sort fills
        // the variants with a single kind, so the comparison is between values, not kinds.
        if (colonnes_[c].numerique)
            cles.emplace_back(l.textes[c].toDouble());
        else
            cles.emplace_back(l.textes[c].toStdString());
    }
    // Positions are sorted rather than rows, which keeps each key matched to its row and moves
    // each row once at the end.
    std::vector<std::size_t> ordre(lignes_.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    // Descending swaps the operands instead of reversing the result, which would reverse ties too.
    // With A = 5, B = 5 and C = 7 it gives C, A, B.
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
        return descendant ? cles[b] < cles[a] : cles[a] < cles[b];
    });

    emit layoutAboutToBeChanged();
    std::vector<Ligne> triees;
    triees.reserve(lignes_.size());
    for (std::size_t i : ordre)
        triees.push_back(std::move(lignes_[i]));
    lignes_ = std::move(triees);
    // No persistent indexes are kept on this table (no selection, no editing).
    emit layoutChanged();
}

// A valid parent is a cell, and the cells of a table have no children, hence 0.
int ModeleStatistiques::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModeleStatistiques::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colonnes_.size());
}

Qt::ItemFlags ModeleStatistiques::flags(const QModelIndex& index) const {
    // Shown only: rows are neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ModeleStatistiques::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Ligne& ligne = lignes_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ligne.textes[std::size_t(index.column())];
    case Qt::BackgroundRole:
        // An invalid colour gives an empty answer, which leaves the view's own background.
        return ligne.fond.isValid() ? QVariant(QBrush(ligne.fond)) : QVariant();
    case Qt::ForegroundRole:
        // The family colours are all light: black text stays readable on any theme.
        return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
        return static_cast<int>(colonnes_[std::size_t(index.column())].alignement);
    default:
        return {};
    }
}

QVariant ModeleStatistiques::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return colonnes_[std::size_t(section)].entete;
    return {};
}

} // namespace zorvane::gui
