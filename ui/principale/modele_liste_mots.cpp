/*
 * Presents a word list to Qt's tree views, either as flat rows or as words nested under letter
 * groups, with an optional word column before the count column. A rebuild replaces the whole view,
 * and the words stay in one flat array that each group covers by a start and an end position.
 * Model indexes, the highlight and the nearest-word search all come down to a position in that
 * array, so a position means nothing after the next rebuild. The tree paints the highlight under
 * its branches too, and a helper object keeps one column filling the width the others leave.
 */
#include "ui/principale/modele_liste_mots.h"

#include "ui/commun/constantes.h"
#include "ui/commun/textes.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

namespace zorvane::gui {

ModeleListeMots::ModeleListeMots(QObject* parent) : QAbstractItemModel(parent) {}

// The new view and its group labels are computed before the reset begins, so an exception while
// building them leaves the old content whole. Each label receives the group's letter and its word
// count, fin - debut.
void ModeleListeMots::reconstruire(const solver::Resultats& resultats, std::string_view filtre,
                                   const QString& texte_groupe) {
    liste_mots::Vue vue = index_.construire_vue(resultats, filtre);
    std::vector<QString> textes;
    textes.reserve(vue.groupes.size());
    for (const liste_mots::Groupe& groupe : vue.groupes) {
        textes.push_back(formater(texte_groupe, {groupe.lettre, groupe.fin - groupe.debut}));
    }
    beginResetModel();
    vue_ = std::move(vue);
    textes_groupes_ = std::move(textes);
    // The cached order and the highlight hold positions in the old word array, so they go with it.
    ordre_.reset();
    mis_en_evidence_.reset();
    endResetModel();
}

void ModeleListeMots::vider() {
    beginResetModel();
    vue_ = {};
    textes_groupes_.clear();
    ordre_.reset();
    mis_en_evidence_.reset();
    endResetModel();
}

// The column is inserted once; later calls just change its heading. The flag changes between the
// begin and end calls because columnCount() reads it, and Qt expects the count to change there.
void ModeleListeMots::afficher_colonne_mot(const QString& entete) {
    if (!colonne_mot_) {
        beginInsertColumns({}, 0, 0);
        colonne_mot_ = true;
        endInsertColumns();
    }
    definir_entete(COLONNE_MOT, entete);
}

void ModeleListeMots::definir_entete(int colonne, const QString& entete) {
    (colonne == COLONNE_MOT ? entete_mot_ : entete_nb_) = entete;
    if (const int section = section_de(colonne); section >= 0)
        emit headerDataChanged(Qt::Horizontal, section, section);
}

// Maps a logical column to its section in the header. The count column is the last one: section 0
// while the word column is absent, 1 once it is there. An absent word column gives -1, which
// callers must test.
int ModeleListeMots::section_de(int colonne) const {
    if (colonne == COLONNE_MOT)
        return colonne_mot_ ? COLONNE_MOT : -1;
    return columnCount() - 1;
}

// An internal id of 0 marks a top-level row, which is a group in a grouped view and a word in a
// flat one. A word inside group g carries g + 1.
bool ModeleListeMots::est_groupe(const QModelIndex& index) const {
    return index.isValid() && index.internalId() == 0 && vue_.groupee &&
           static_cast<std::size_t>(index.row()) < vue_.groupes.size();
}

// Turns an index into a position in the flat word array, or nothing for a group, a foreign index
// or a row out of range. With groups covering 0 to 3 and 3 to 5 (end excluded), row 1 with id 2
// gives 3 + 1 = 4.
std::optional<std::size_t> ModeleListeMots::ligne_mot(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || est_groupe(index))
        return std::nullopt;
    const auto ligne = static_cast<std::size_t>(index.row());
    const quintptr groupe = index.internalId();
    if (groupe > vue_.groupes.size())
        return std::nullopt;
    const std::size_t n = groupe == 0 ? ligne : vue_.groupes[groupe - 1].debut + ligne;
    if (n >= vue_.mots.size())
        return std::nullopt;
    return n;
}

// The inverse of ligne_mot(): with those same groups, position 4 becomes row 1 with id 2. An
// absent column or a position past the end gives an invalid index.
QModelIndex ModeleListeMots::index_mot(std::size_t n, int colonne) const {
    colonne = section_de(colonne);
    if (n >= vue_.mots.size() || colonne < 0 || colonne >= columnCount())
        return {};
    if (!vue_.groupee)
        return createIndex(static_cast<int>(n), colonne, quintptr{0});
    // The group whose range holds n: the last one starting at or before it.
    const auto groupe = std::upper_bound(
        vue_.groupes.begin(), vue_.groupes.end(), n,
        [](std::size_t valeur, const liste_mots::Groupe& g) { return valeur < g.debut; });
    // The step back needs a group starting at or before n, so the first group has to start at 0.
    const auto g = static_cast<std::size_t>(groupe - vue_.groupes.begin()) - 1;
    return createIndex(static_cast<int>(n - vue_.groupes[g].debut), colonne,
                       static_cast<quintptr>(g + 1));
}

// A word's identifier is built from its position, so the same word can get another one after a
// rebuild with a different filter.
QString ModeleListeMots::identifiant(const QModelIndex& index) const {
    if (est_groupe(index))
        return QStringLiteral("lettre_") +
               QString::fromStdString(vue_.groupes[static_cast<std::size_t>(index.row())].lettre);
    if (const auto n = ligne_mot(index))
        return QStringLiteral("mot") + QString::number(*n);
    return {};
}

// The alphabetical order is computed on the first search after a rebuild, then reused until the
// next one.
std::optional<std::size_t> ModeleListeMots::mot_proche(std::string_view texte) const {
    if (!ordre_)
        ordre_ = liste_mots::ordre_alphabetique(vue_.mots);
    return liste_mots::mot_proche(vue_.mots, *ordre_, texte);
}

void ModeleListeMots::changer_evidence(std::optional<std::size_t> n) {
    if (!n)
        return;
    // The count column is the last section, so the range from section 0 to it covers the full row
    // with one column or two.
    const QModelIndex droite = index_mot(*n, COLONNE_NB);
    const QModelIndex gauche = droite.siblingAtColumn(0);
    if (gauche.isValid())
        emit dataChanged(gauche, droite, {Qt::BackgroundRole});
}

void ModeleListeMots::mettre_en_evidence(std::optional<std::size_t> n) {
    if (n && *n >= vue_.mots.size())
        n.reset();
    const std::optional<std::size_t> ancien = mis_en_evidence_;
    // The new value is stored before either signal, since views read the background again through
    // data(): the old row must already answer as plain.
    mis_en_evidence_ = n;
    changer_evidence(ancien);
    changer_evidence(n);
}

QModelIndex ModeleListeMots::index(int ligne, int colonne, const QModelIndex& parent) const {
    if (ligne < 0 || colonne < 0 || colonne >= columnCount())
        return {};
    if (!parent.isValid()) {
        const std::size_t nombre = vue_.groupee ? vue_.groupes.size() : vue_.mots.size();
        if (static_cast<std::size_t>(ligne) >= nombre)
            return {};
        return createIndex(ligne, colonne, quintptr{0});
    }
    // Children hang from column 0 alone, as Qt's tree models do by convention; rowCount() applies
    // the same test.
    if (!est_groupe(parent) || parent.column() != 0)
        return {};
    const liste_mots::Groupe& groupe = vue_.groupes[static_cast<std::size_t>(parent.row())];
    if (static_cast<std::size_t>(ligne) >= groupe.fin - groupe.debut)
        return {};
    return createIndex(ligne, colonne, static_cast<quintptr>(parent.row() + 1));
}

// Undoes the g + 1 encoding: a word with id 3 has the group at row 2 as its parent.
QModelIndex ModeleListeMots::parent(const QModelIndex& enfant) const {
    if (!enfant.isValid() || enfant.internalId() == 0)
        return {};
    return createIndex(static_cast<int>(enfant.internalId() - 1), 0, quintptr{0});
}

int ModeleListeMots::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(vue_.groupee ? vue_.groupes.size() : vue_.mots.size());
    if (!est_groupe(parent) || parent.column() != 0)
        return 0;
    const liste_mots::Groupe& groupe = vue_.groupes[static_cast<std::size_t>(parent.row())];
    return static_cast<int>(groupe.fin - groupe.debut);
}

int ModeleListeMots::columnCount(const QModelIndex& /*parent*/) const {
    return colonne_mot_ ? 2 : 1;
}

bool ModeleListeMots::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

Qt::ItemFlags ModeleListeMots::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!est_groupe(index))
        drapeaux |= Qt::ItemNeverHasChildren;
    return drapeaux;
}

namespace {

// A word as its row shows it. The view elides a word wider than its column, and eliding
// measures the whole text: a word of thousands of letters is cut beforehand, far past
// anything a column can show, so that painting its row stays quick.
constexpr std::size_t OCTETS_AFFICHES_MAX = 2048;

QString texte_affiche(const std::string& mot) {
    if (mot.size() <= OCTETS_AFFICHES_MAX)
        return QString::fromStdString(mot);
    std::size_t fin = OCTETS_AFFICHES_MAX;
    // The byte at fin is the first one dropped. While it is a UTF-8 continuation byte, the cut
    // would split a character, so it moves back: a two-byte character at bytes 2047 and 2048 is
    // dropped whole and 2047 bytes remain.
    while (fin > 0 && (static_cast<unsigned char>(mot[fin]) & 0xC0) == 0x80)
        --fin;
    return QString::fromUtf8(mot.data(), static_cast<qsizetype>(fin)) + QChar(0x2026);
}

} // namespace

QVariant ModeleListeMots::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return est_colonne_nb(index.column()) ? QVariant(int(Qt::AlignCenter)) : QVariant();
    // Answered before groups and words part ways, since both have an identifier.
    if (role == ROLE_IDENTIFIANT)
        return identifiant(index);

    if (est_groupe(index)) {
        if (role == Qt::DisplayRole && est_colonne_mot(index.column()))
            return textes_groupes_[static_cast<std::size_t>(index.row())];
        return {};
    }
    const std::optional<std::size_t> n = ligne_mot(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (est_colonne_mot(index.column()))
            return texte_affiche(vue_.mots[*n]);
        return static_cast<int>(vue_.nb_decompositions[*n]);
    case Qt::BackgroundRole:
        // n holds a value here, so it never equals an empty highlight.
        if (n == mis_en_evidence_)
            return QBrush(QColor(QString::fromLatin1(COULEUR_MIS_EN_EVIDENCE)));
        return {};
    case Qt::ForegroundRole:
        // The highlight is light in every theme: its text is dark.
        if (n == mis_en_evidence_)
            return QBrush(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant ModeleListeMots::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractItemModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return est_colonne_mot(section) ? entete_mot_ : entete_nb_;
    if (role == Qt::TextAlignmentRole && est_colonne_nb(section))
        return int(Qt::AlignCenter);
    return {};
}

void ArbreMots::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    // A selected row keeps the style's selection colour there.
    const QVariant fond = index.data(Qt::BackgroundRole);
    // Filled before the base class draws, so that the branch lines and arrows stay visible over
    // the highlight.
    if (fond.canConvert<QBrush>() && !selectionModel()->isSelected(index))
        painter->fillRect(rect, fond.value<QBrush>());
    QTreeView::drawBranches(painter, rect, index);
}

// The view is the parent and so owns this object. Resizes of the managed column are ignored,
// because ajuster() causes them itself and would otherwise be called again from its own change.
EtirementColonne::EtirementColonne(QTreeView* vue, int colonne, int minimum)
    : QObject(vue), vue_(vue), viewport_(vue->viewport()), colonne_(colonne), minimum_(minimum) {
    viewport_->installEventFilter(this);
    connect(vue_->header(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
        if (section != colonne_)
            ajuster();
    });
    connect(vue_->header(), &QHeaderView::sectionCountChanged, this, &EtirementColonne::ajuster);
}

void EtirementColonne::ajuster() {
    // A view never shown has no width of its own yet; its first resize brings one.
    QHeaderView* entete = vue_->header();
    if (!vue_->isVisible() || colonne_ >= entete->count())
        return;
    int autres = 0;
    for (int section = 0; section < entete->count(); ++section)
        if (section != colonne_ && !entete->isSectionHidden(section))
            autres += entete->sectionSize(section);
    // With a viewport of 400 and other columns totalling 80, the column gets 320; with a minimum
    // of 350 it gets 350 and the columns run past the viewport.
    const int largeur = std::max(minimum_, vue_->viewport()->width() - autres);
    if (entete->sectionSize(colonne_) != largeur)
        entete->resizeSection(colonne_, largeur);
}

// The resize is observed, not consumed: the base class's answer lets the viewport handle it as
// usual.
bool EtirementColonne::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == viewport_ && evenement->type() == QEvent::Resize)
        ajuster();
    return QObject::eventFilter(objet, evenement);
}

} // namespace zorvane::gui
