// The statistics window and the main window's command that computes and opens it.

#include "ui/statistiques/fenetre_statistiques.h"

#include "core/dictionary.h"
#include "io/excel_export.h"
#include "ui/commun/constantes.h"
#include "ui/commun/fenetres.h"
#include "ui/statistiques/modele_statistiques.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

namespace zorvane::gui {

namespace {

constexpr int LARGEUR_FENETRE = 1450;
constexpr int HAUTEUR_FENETRE = 650;
constexpr int LARGEUR_MIN = 700;
constexpr int HAUTEUR_MIN = 400;
constexpr int LARGEUR_NOTE = 940;

/// Column width in pixels of a column key.
int largeur_colonne(const std::string& cle) {
    // The keys are those that ModeleStatistiques::colonnes builds. A key that matches no test
    // falls through to 140, so a new column is shown at that width until it gets a case here.
    if (cle == "numero")
        return 55;
    if (cle == "symbole")
        return 95;
    if (cle == "nom")
        return 150;
    if (cle == "famille")
        return 210;
    // One prefix covers the column of each language, so "mots_fr" and "mots_en" both get 115 and
    // no language has to be named here.
    if (cle.starts_with("mots_"))
        return 115;
    // "occ_totales" starts with the same prefix as the language columns. Without its exclusion it
    // would stop here at 100 and never reach its own width of 110.
    if (cle.starts_with("occ_") && cle != "occ_totales")
        return 100;
    if (cle == "occ_totales")
        return 110;
    return 140; // valeur
}

/// Paints the current cell of the focused table inside a frame that reads on every family
/// colour: two black pixels around one white one, where the style's own frame is faint.
class DelegueCadreFocus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works in two passes: the style paints the cell as if it had no focus, then the frame goes on
    // top if the view flagged this cell as the focused one.
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is copied because the focus flag is cleared for the style but still needed
        // from the original just below.
        QStyleOptionViewItem sans_cadre(option);
        sans_cadre.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(peintre, sans_cadre, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        peintre->save();
        peintre->setBrush(Qt::NoBrush);
        peintre->setPen(QPen(Qt::black, 1));
        const QRect r = option.rect;
        // With a one-pixel pen, drawRect reaches one pixel past the rectangle's width and height.
        // The right and bottom edges are therefore pulled in by one more than the left and top
        // ones, and each of the three frames sits one pixel inside the previous one.
        peintre->drawRect(r.adjusted(0, 0, -1, -1));
        peintre->drawRect(r.adjusted(1, 1, -2, -2));
        peintre->setPen(QPen(Qt::white, 1));
        peintre->drawRect(r.adjusted(2, 2, -3, -3));
        peintre->restore();
    }
};

std::vector<std::string> langues_statistiques() {
    return {LANGUES_STATISTIQUES.begin(), LANGUES_STATISTIQUES.end()};
}

} // namespace

// Base classes are initialised before members, so the base reads langue before langue_ moves it
// away.
FenetreStatistiques::FenetreStatistiques(std::vector<statistiques::LigneMultilingue> lignes,
                                         std::string langue, std::shared_ptr<Dialogues> dialogues,
                                         Session* session, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(langue), QStringLiteral("fenetre_statistiques"),
                   QStringLiteral("Zorvane Tally"), parent),
      lignes_(std::move(lignes)), langue_(std::move(langue)), textes_(textes()),
      dialogues_(std::move(dialogues)), session_(session) {
    // The order matters: the connections, the layout and the texts all use the widgets created
    // first.
    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();
}

// Expects a key that the text table holds: the result of the search is read directly, with no
// fallback text.
QString FenetreStatistiques::t(std::string_view cle) const {
    return textes_.find(cle)->second;
}

void FenetreStatistiques::_creer_widgets() {
    bouton_export_stats = new QPushButton(this);
    bouton_export_stats->setObjectName(QStringLiteral("bouton_export_stats"));

    // The model builds display rows of its own from lignes_. Sorting the table therefore leaves
    // lignes_ in its opening order, and that is the order handed to the export.
    modele_ = new ModeleStatistiques(lignes_, langues_statistiques(), langue_, this);
    tableau_statistiques = new QTableView(this);
    tableau_statistiques->setObjectName(QStringLiteral("tableau_statistiques"));
    tableau_statistiques->setModel(modele_);
    // Without selection the view still keeps a current cell, which the delegate frames and the
    // sorting keys read.
    tableau_statistiques->setSelectionMode(QAbstractItemView::NoSelection);
    tableau_statistiques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keyboard moves through the cells (the view scrolls with them) and sorts; Tab and
    // Shift+Tab leave the table for the window's other controls.
    tableau_statistiques->setFocusPolicy(Qt::StrongFocus);
    tableau_statistiques->setTabKeyNavigation(false);
    tableau_statistiques->setItemDelegate(new DelegueCadreFocus(tableau_statistiques));
    tableau_statistiques->setShowGrid(false);
    tableau_statistiques->setWordWrap(false);
    tableau_statistiques->setSortingEnabled(false); // sorting is ours, on heading clicks
    tableau_statistiques->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tableau_statistiques->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tableau_statistiques->verticalHeader()->hide();
    tableau_statistiques->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableau_statistiques->verticalHeader()->setMinimumSectionSize(HAUTEUR_LIGNE_ARBRE);
    tableau_statistiques->verticalHeader()->setDefaultSectionSize(HAUTEUR_LIGNE_ARBRE);
    QHeaderView* entetes = tableau_statistiques->horizontalHeader();
    entetes->setSectionsClickable(true);
    entetes->setStretchLastSection(false);
    entetes->setSectionResizeMode(QHeaderView::Interactive);
    entetes->setHighlightSections(false);
    // The last sort's column shows its direction; none before the first sort.
    entetes->setSortIndicatorShown(true);
    entetes->setSortIndicator(-1, Qt::AscendingOrder);
    // Set after setModel because the header's sections come from the model's columns. These are
    // starting widths only: the Interactive mode lets the user drag them.
    for (int c = 0; c < modele_->columnCount(); ++c)
        tableau_statistiques->setColumnWidth(c, largeur_colonne(modele_->description(c).cle));

    label_note_statistiques = new QLabel(this);
    label_note_statistiques->setObjectName(QStringLiteral("label_note_statistiques"));
    label_note_statistiques->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped at LARGEUR_NOTE, or narrower when the window is: the whole note stays visible.
    label_note_statistiques->setWordWrap(true);
    // Together with the Expanding policy below, the note grows with the window up to this width
    // and then stops.
    label_note_statistiques->setMaximumWidth(LARGEUR_NOTE);
    label_note_statistiques->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FenetreStatistiques::_connecter() {
    connect(bouton_export_stats, &QPushButton::clicked, this,
            &FenetreStatistiques::_exporter_statistiques);
    // sectionClicked gives the logical index, which is the model's column. It is turned into a key
    // so that clicks and keyboard share one sorting method.
    connect(
        tableau_statistiques->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int colonne) { _trier_tableau_statistiques(modele_->description(colonne).cle); });
    // Key presses go to the table that has the focus, not to the window, so the window has to
    // watch them from outside.
    tableau_statistiques->installEventFilter(this);
}

bool FenetreStatistiques::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == tableau_statistiques && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        const QModelIndex courant = tableau_statistiques->currentIndex();
        // With no current cell there is no column to sort by, and the key goes on to the table.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) &&
            courant.isValid()) {
            _trier_tableau_statistiques(modele_->description(courant.column()).cle);
            // Consumes the key, so the table does not handle the same press a second time.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void FenetreStatistiques::_disposer() {
    QBoxLayout* disposition = _disposition_fenetre();

    auto* haut = new QHBoxLayout;
    haut->setContentsMargins(8, 8, 8, 0);
    haut->addStretch(1);
    haut->addWidget(bouton_export_stats);
    disposition->addLayout(haut);

    auto* cadre = new QVBoxLayout;
    cadre->setContentsMargins(8, 8, 8, 8);
    cadre->addWidget(tableau_statistiques);
    // Only this row has a stretch factor, so the table takes the spare height and the button and
    // the note keep theirs.
    disposition->addLayout(cadre, 1);

    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(8, 8, 8, 8);
    bas->addWidget(label_note_statistiques, 1);
    bas->addStretch(0);
    disposition->addLayout(bas);

    resize(LARGEUR_FENETRE, HAUTEUR_FENETRE);
    setMinimumSize(LARGEUR_MIN, HAUTEUR_MIN);
}

void FenetreStatistiques::_remplir_textes() {
    setWindowTitle(t("titre_statistiques"));
    bouton_export_stats->setText(t("bouton_export_stats"));
    tableau_statistiques->setAccessibleName(t("titre_statistiques"));
    const QString note = t("note_statistiques");
    label_note_statistiques->setText(note);
    label_note_statistiques->setAccessibleName(note);
}

// An unknown key returns before the flag is inverted, so it does not use up a direction.
void FenetreStatistiques::_trier_tableau_statistiques(std::string_view cle) {
    const int colonne = modele_->colonne(cle);
    if (colonne < 0)
        return;
    // The sort and the arrow both read the flag before it is inverted. From the start, "nom" sorts
    // ascending, then "valeur" descending, then "valeur" again ascending.
    modele_->trier(colonne, sens_descendant_);
    // Only draws the arrow: the view's own sorting is disabled, so this does not start a second
    // sort.
    tableau_statistiques->horizontalHeader()->setSortIndicator(
        colonne, sens_descendant_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    sens_descendant_ = !sens_descendant_;
}

void FenetreStatistiques::_exporter_statistiques() {
    const std::optional<QString> chemin = dialogues_->fichier_a_enregistrer(
        this, {QStringLiteral(".xlsx"), QStringLiteral("Classeur Excel"), QStringLiteral("*.xlsx"),
               QStringLiteral("zorvane_statistiques.xlsx")});
    if (!chemin || chemin->isEmpty())
        return;
    try {
        // Lives inside the try block, so it is destroyed before the handler opens the error dialog
        // as well as after a successful export.
        const CurseurAttente attente;
        // The path is built from UTF-16, so accented file names do not pass through a narrow local
        // encoding.
        excel_export::exporter_statistiques(lignes_,
                                            std::filesystem::path(chemin->toStdU16String()));
    } catch (const std::exception& e) {
        // The former file is untouched and the status line keeps its text.
        dialogues_->erreur(this, t("titre"), QString::fromUtf8(e.what()));
        return;
    }
    // session_ is a QPointer and turns null if the session is destroyed first; the export is then
    // finished without a status message.
    if (session_)
        session_->annoncer(formater(t("statut_export_stats"), {*chemin}));
}

} // namespace zorvane::gui
