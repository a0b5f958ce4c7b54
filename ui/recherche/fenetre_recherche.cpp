/*
 * Lets the user browse the words of one language by category or theme, see a word split into
 * symbol tiles, and search for, add or remove words. Choosing a table row lists its words,
 * choosing a word decomposes it in the session's mode, and the copy button takes the decomposition
 * on show. A search decides which of the add and remove buttons appears; an edit goes to the
 * dictionary first, then to the loaded words in mots_, then to the status line, the search result
 * and both tables. The handlers that work on words test session_ before using it, since the
 * session can disappear while the window is open.
 */
#include "ui/recherche/fenetre_recherche.h"

#include "core/categories.h"
#include "core/dictionary.h"
#include "core/recherche_mots.h"
#include "core/texte.h"
#include "ui/commun/clignotement.h"
#include "ui/commun/constantes.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/label_elide.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/rangee.h"
#include "ui/commun/textes.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <limits>

namespace zorvane::gui {

namespace {

// Sizes in pixels: the window opens at 880 by 780 and can be shrunk to 680 by 480, below which the
// panes would have to give up more room.
constexpr int LARGEUR_FENETRE = 880;
constexpr int HAUTEUR_FENETRE = 780;
constexpr int LARGEUR_MIN = 680;
constexpr int HAUTEUR_MIN = 480;
constexpr int LARGEUR_COLONNE_CATEGORIE = 280;
constexpr int LARGEUR_COLONNE_NOMBRE = 140;
// Widest the search result may grow before its text wraps onto another line.
constexpr int LARGEUR_RESULTAT = 520;
constexpr int DELAI_CONFIRMATION_MS = 2000;
// Layout: the window's margin, the space between a label and its control, the rows' margins.
constexpr int MARGE = 8;
constexpr int ESPACE = 4;
constexpr int ESPACE_AVANT_CASES = 6;
// QMargins takes left, top, right, bottom. MARGES_HAUT leaves the bottom at 0 and MARGES_BAS the
// top, so two stacked rows of the same kind get 8 pixels between them from their margins rather
// than 16.
constexpr QMargins MARGES_HAUT(MARGE, MARGE, MARGE, 0);
constexpr QMargins MARGES_BAS(MARGE, 0, MARGE, MARGE);
constexpr QMargins MARGES_LISTE_CATEGORIE(0, 6, 0, 0);
constexpr QMargins MARGES_MOT_LISTE(MARGE, 0, 0, 0);
constexpr QMargins MARGES_CASES_RECHERCHE(MARGE, ESPACE, MARGE, ESPACE);
constexpr const char* COULEUR_RIEN_A_COPIER = COULEUR_ERREUR;
/// Role of a count table row's identifier: category key, "temps_<tense>" or theme key.
constexpr int ROLE_IDENTIFIANT = Qt::UserRole;

/// A one-shot timer owned by the window: it stops and goes with it.
/// The symbols of a decomposition as the tile surface takes them.
std::vector<std::string> symboles_de(const solver::Decomposition& decomposition) {
    // The symbols come as views, while the tile surface takes a vector of strings, so each one is
    // copied into a string of its own.
    std::vector<std::string> symboles;
    for (const std::string_view s : solver::symboles(decomposition))
        symboles.emplace_back(s);
    return symboles;
}

/// A count table row: the label in the tree column, the count centred beside it.
QList<QStandardItem*> rangee_compte(const recherche_mots::LigneCompte& ligne) {
    // The identifier travels with the label item in column 0, hidden from the user, because the
    // visible text is a translated label. lister_ligne_choisie reads it back from that same
    // column, so the two must stay in step.
    auto* libelle = new QStandardItem(depuis_utf8(ligne.texte));
    libelle->setData(depuis_utf8(ligne.identifiant), ROLE_IDENTIFIANT);
    libelle->setEditable(false);
    auto* nombre = new QStandardItem(QString::number(ligne.nombre));
    nombre->setTextAlignment(Qt::AlignCenter);
    nombre->setEditable(false);
    // The items have no owner until the caller appends the list to a model or to a parent item,
    // which then deletes them.
    return {libelle, nombre};
}

/// Paints list rows without the focus frame around the current row.
class DelegueSansCadreFocus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills the state from the view, so the focus bit has to be cleared after
        // this call; clearing it earlier would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

/// The words of one listed category, served on demand: a list of tens of thousands of words
/// costs one model reset.
class ModeleMotsCategorie : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the whole list between the two reset calls, so views drop the indexes they held. A
    // reset also clears the view's selection without emitting selectionChanged, which is why
    // afficher_liste_categorie empties the word's pane itself instead of relying on
    // selection_mot_categorie.
    void definir(std::vector<std::string> mots) {
        beginResetModel();
        mots_ = std::move(mots);
        endResetModel();
    }
    // No range check here: ligne must lie in [0, rowCount()). The callers pass the row of a
    // selected index or one that data() has just checked. The reference lasts until the next
    // definir.
    const std::string& mot(int ligne) const { return mots_[static_cast<std::size_t>(ligne)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A list has no nested rows, so a valid parent, meaning an item of the list, has 0
        // children.
        return parent.isValid() ? 0 : static_cast<int>(mots_.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        // Answers the display and accessible text roles with the word itself and other roles with
        // an empty value, which leaves fonts, colours and the like to the view's defaults. The
        // conversion to QString is done per request, so words out of view cost nothing.
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        return depuis_utf8(mot(index.row()));
    }

private:
    std::vector<std::string> mots_;
};

// mots_ is built with langue(), which the base class already knows by then, and takes the window
// as its parent.
FenetreRecherche::FenetreRecherche(Session& session, std::shared_ptr<Dialogues> dialogues,
                                   QWidget* parent)
    : FenetreOutil(langues::CodeLangue(session.langue()), QStringLiteral("fenetre_recherche"),
                   QStringLiteral("Zorvane Seek"), parent),
      session_(&session), dialogues_(std::move(dialogues)),
      mots_(new MotsDeLangue(session, langue(), this)) {
    resize(LARGEUR_FENETRE, HAUTEUR_FENETRE);
    setMinimumSize(LARGEUR_MIN, HAUTEUR_MIN);

    // The order matters: _connecter needs the selection models, which exist once _creer_widgets
    // has given the views their models, and _remplir_textes names tabs by index, so _disposer must
    // have added them. The tables come last, being the step that reads the words.
    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();
    _remplir_tableau_grammaire(tableau_grammaire);
    _remplir_tableau_themes(tableau_themes);
    _definir_focus_initial(champ_recherche);
}

FenetreRecherche::~FenetreRecherche() {
    // The views go with the window's children, after this part of the window: their
    // selections must not call back into it on the way.
    for (QAbstractItemView* vue : std::initializer_list<QAbstractItemView*>{
             tableau_grammaire, tableau_themes, liste_mots_categorie})
        QObject::disconnect(vue->selectionModel(), nullptr, this, nullptr);
}

// Creates the controls and sets their behaviour, without placing them or giving them their
// translated texts. The tab pages come before the tables because each table is built inside its
// page.
void FenetreRecherche::_creer_widgets() {
    bouton_fermer_fenetre = creer<QPushButton>(this, "bouton_fermer_fenetre");

    separateur_vertical = new QSplitter(Qt::Vertical, this);
    separateur_vertical->setObjectName(QStringLiteral("separateur_vertical"));
    separateur_vertical->setChildrenCollapsible(false);
    carnet_categories = creer<QTabWidget>(separateur_vertical, "carnet_categories");
    onglet_grammaire = creer<QWidget>(carnet_categories, "onglet_grammaire");
    onglet_themes = creer<QWidget>(carnet_categories, "onglet_themes");
    tableau_grammaire = _construire_tableau_categories(onglet_grammaire, "tableau_grammaire");
    tableau_themes = _construire_tableau_categories(onglet_themes, "tableau_themes");

    label_liste_categorie = creer<QLabel>(this, "label_liste_categorie");
    label_liste_categorie->setFont(_police(10, true));
    label_liste_categorie->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    separateur_liste = new QSplitter(Qt::Horizontal, this);
    separateur_liste->setObjectName(QStringLiteral("separateur_liste"));
    separateur_liste->setChildrenCollapsible(false);
    liste_mots_categorie = creer<QListView>(this, "liste_mots_categorie");
    // The view is the model's parent, so the two go together.
    modele_liste = new ModeleMotsCategorie(liste_mots_categorie);
    modele_liste->setObjectName(QStringLiteral("modele_liste_mots_categorie"));
    // Setting a model gives the view a new selection model, so a connection made to the selection
    // before this line would be left on the old one.
    liste_mots_categorie->setModel(modele_liste);
    // With equal row heights the view can measure one row and apply it to the rest, which matters
    // for lists of tens of thousands of words.
    liste_mots_categorie->setUniformItemSizes(true);
    liste_mots_categorie->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_mots_categorie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_mots_categorie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    liste_mots_categorie->setItemDelegate(new DelegueSansCadreFocus(liste_mots_categorie));
    {
        // The chosen word stays plainly selected while the focus is elsewhere.
        QPalette palette = liste_mots_categorie->palette();
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        liste_mots_categorie->setPalette(palette);
    }

    const auto langue_courante = [this] { return langue(); };
    label_mot_liste = creer<QLabel>(this, "label_mot_liste");
    label_mot_liste->setFont(_police(11, true));
    label_mot_liste->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Long hints wrap rather than widen their pane past its half.
    label_mot_liste->setWordWrap(true);
    canevas_liste = new SurfaceCases(langue_courante, {}, this);
    canevas_liste->setObjectName(QStringLiteral("canevas_liste"));
    // One line beside the button, cut with "…" in a narrow pane (whole in its tooltip).
    label_copie = new LabelElide(1, this);
    label_copie->setObjectName(QStringLiteral("label_copie"));
    _colorer_texte(label_copie, COULEUR_CONFIRMATION);
    bouton_copier = creer<QPushButton>(this, "bouton_copier");

    label_resultat_recherche = creer<QLabel>(this, "label_resultat_recherche");
    label_resultat_recherche->setWordWrap(true);
    label_resultat_recherche->setMaximumWidth(LARGEUR_RESULTAT);
    label_resultat_recherche->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_chercher = creer<QLabel>(this, "label_chercher");
    champ_recherche = creer<QLineEdit>(this, "champ_recherche");
    // A pasted word is taken whole, as in the main window's test field.
    champ_recherche->setMaxLength(std::numeric_limits<int>::max());
    // As the label's buddy, the field takes the focus when the label's shortcut key is used, if
    // its text defines one.
    label_chercher->setBuddy(champ_recherche);
    bouton_chercher = creer<QPushButton>(this, "bouton_chercher");
    bouton_ajouter_dico = creer<QPushButton>(this, "bouton_ajouter_dico");
    clignotement_ =
        new Clignotement(bouton_ajouter_dico, QStringLiteral("minuteur_clignotement"), this);
    bouton_retirer_dico = creer<QPushButton>(this, "bouton_retirer_dico");
    // Neither button makes sense before a search has told whether the word is in the dictionary;
    // lancer_recherche then shows one and hides the other.
    bouton_ajouter_dico->hide();
    bouton_retirer_dico->hide();
    canevas_recherche = new SurfaceCases(langue_courante, {}, this);
    canevas_recherche->setObjectName(QStringLiteral("canevas_recherche"));

    for (SurfaceCases* canevas : {canevas_liste, canevas_recherche}) {
        // As wide as the window gives, never wider: the tiles shrink to fit.
        canevas->setFixedHeight(HAUTEUR_CASE_BASE);
        // Ignored makes the layout disregard the surface's preferred width, so a long
        // decomposition cannot push the window or its pane wider.
        canevas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        canevas->setFocusPolicy(Qt::NoFocus);
    }

    _preparer_confirmation(label_copie, QStringLiteral("minuteur_confirmation"));
}

// Builds one two-column table inside a frame that fills the tab page, and returns the view. Its
// model is a QStandardItemModel owned by the view; the code that fills the tables and their
// headers casts to that type without a check, so changing it here means changing it there.
QTreeView* FenetreRecherche::_construire_tableau_categories(QWidget* onglet, const char* nom) {
    auto* cadre = new QFrame(onglet);
    cadre->setObjectName(QStringLiteral("cadre_") + QString::fromLatin1(nom));
    auto* tableau = creer<QTreeView>(cadre, nom);
    auto* modele = new QStandardItemModel(0, 2, tableau);
    modele->setObjectName(QStringLiteral("modele_") + QString::fromLatin1(nom));
    tableau->setModel(modele);
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau->setUniformRowHeights(true);
    tableau->setAllColumnsShowFocus(true);
    tableau->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* entete = tableau->header();
    // The last column must not stretch: the category column takes whatever the count column's
    // fixed 140 pixels leave. In a 600 pixel wide view that is 460 for the labels.
    entete->setStretchLastSection(false);
    entete->setDefaultAlignment(Qt::AlignCenter);
    tableau->setColumnWidth(0, LARGEUR_COLONNE_CATEGORIE);
    tableau->setColumnWidth(1, LARGEUR_COLONNE_NOMBRE);
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    entete->setSectionResizeMode(1, QHeaderView::Fixed);

    auto* dans_cadre = new QVBoxLayout(cadre);
    dans_cadre->setContentsMargins(0, 0, 0, 0);
    dans_cadre->addWidget(tableau);
    auto* dans_onglet = new QVBoxLayout(onglet);
    dans_onglet->setContentsMargins(6, 6, 6, 6);
    dans_onglet->addWidget(cadre);
    return tableau;
}

// Links the controls to their handlers. It runs once, after the models are set; setting another
// model on a view later would require connecting its new selection model as well.
void FenetreRecherche::_connecter() {
    connect(bouton_fermer_fenetre, &QPushButton::clicked, this, &QWidget::close);
    connect(tableau_grammaire->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreRecherche::selection_categorie_grammaire);
    connect(tableau_themes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreRecherche::selection_categorie_theme);
    connect(liste_mots_categorie->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreRecherche::selection_mot_categorie);
    connect(bouton_copier, &QPushButton::clicked, this,
            &FenetreRecherche::copier_decomposition_liste);
    // The button and the Enter key in the field start the same search, so both obey the same
    // checks.
    connect(bouton_chercher, &QPushButton::clicked, this, &FenetreRecherche::lancer_recherche);
    connect(champ_recherche, &QLineEdit::returnPressed, this, &FenetreRecherche::lancer_recherche);
    connect(bouton_ajouter_dico, &QPushButton::clicked, this,
            &FenetreRecherche::ajouter_depuis_recherche);
    connect(bouton_retirer_dico, &QPushButton::clicked, this,
            &FenetreRecherche::retirer_depuis_recherche);
}

void FenetreRecherche::_disposer() {
    using E = ElementRangee;
    QBoxLayout* principale = _disposition_fenetre();

    principale->addLayout(_rangee(MARGES_HAUT, -1, {E::ressort(1), bouton_fermer_fenetre}));

    // The tabs start without a title; _remplir_textes names them by position, so grammar must stay
    // at index 0 and themes at index 1.
    carnet_categories->addTab(onglet_grammaire, QString());
    carnet_categories->addTab(onglet_themes, QString());

    auto* volet_bas = creer<QWidget>(separateur_vertical, "volet_liste_categorie");
    _remplir_rangee(new QVBoxLayout(volet_bas), MARGES_LISTE_CATEGORIE, 0,
                    {label_liste_categorie, E::vide(ESPACE), {separateur_liste, 1}});

    // In a small window the word's pane scrolls instead of letting its tiles overlap.
    auto* defilement_mot = creer<QScrollArea>(separateur_liste, "defilement_mot_liste");
    // Not a stop of its own when tabbing: it brings its focused copy button into view.
    defilement_mot->setFocusPolicy(Qt::NoFocus);
    defilement_mot->setFrameShape(QFrame::NoFrame);
    // The pane follows the width of the scrolling area, which with the horizontal bar turned off
    // makes its hints wrap and its tiles shrink instead of running out of sight. Only the height
    // scrolls.
    defilement_mot->setWidgetResizable(true);
    defilement_mot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* volet_mot = creer<QWidget>(defilement_mot, "volet_mot_liste");
    auto* mot = _remplir_rangee(new QVBoxLayout(volet_mot), MARGES_MOT_LISTE, 0,
                                {label_mot_liste, E::vide(ESPACE)});
    // The copy button and its confirmation come right under the word, above its tiles: a
    // short window still shows them whole, the tiles scrolling below.
    mot->addLayout(_rangee(QMargins(), MARGE, {bouton_copier, {label_copie, 1}}));
    mot->addSpacing(ESPACE_AVANT_CASES);
    mot->addWidget(canevas_liste);
    // Takes up the spare height, so the word, its button and its tiles stay together at the top of
    // the pane.
    mot->addStretch(1);
    // These calls fix the order of the panes, the list first and the word second. The scrolling
    // area was already created as a child of this splitter, and adding it again after the list
    // puts it in its place.
    separateur_liste->addWidget(liste_mots_categorie);
    defilement_mot->setWidget(volet_mot);
    separateur_liste->addWidget(defilement_mot);
    // Equal factors share a change of window size evenly between the two panes.
    separateur_liste->setStretchFactor(0, 1);
    separateur_liste->setStretchFactor(1, 1);

    separateur_vertical->addWidget(carnet_categories);
    separateur_vertical->addWidget(volet_bas);
    separateur_vertical->setStretchFactor(0, 1);
    separateur_vertical->setStretchFactor(1, 1);
    // Equal sizes, scaled to the splitters' real sizes when they are laid out.
    separateur_vertical->setSizes({1000, 1000});
    separateur_liste->setSizes({1000, 1000});
    principale->addLayout(_remplir_rangee(new QVBoxLayout, MARGES_HAUT, -1, {separateur_vertical}),
                          1);

    // The label takes the width up to its wrap width (it has the only stretch); any further
    // width stays empty after it.
    principale->addLayout(_rangee(MARGES_BAS, -1, {{label_resultat_recherche, 1}, E::ressort(0)}));
    // The add and remove buttons sit side by side at the end of the row, but a search shows one at
    // a time, so the field gets back the width of the hidden one.
    principale->addLayout(_rangee(MARGES_BAS, 0,
                                  {label_chercher,
                                   E::vide(ESPACE),
                                   {champ_recherche, 1},
                                   E::vide(ESPACE),
                                   bouton_chercher,
                                   E::vide(ESPACE),
                                   bouton_ajouter_dico,
                                   bouton_retirer_dico}));
    principale->addLayout(
        _remplir_rangee(new QVBoxLayout, MARGES_CASES_RECHERCHE, -1, {canevas_recherche}));
}

// Sets the texts in the window's language. It puts the category prompt back in the list's title
// without emptying the list, so it suits a window where no category has been chosen yet.
void FenetreRecherche::_remplir_textes() {
    setWindowTitle(_texte("titre_recherche"));
    bouton_fermer_fenetre->setText(_texte("bouton_fermer_fenetre"));
    carnet_categories->setTabText(0, _texte("onglet_grammaire"));
    carnet_categories->setTabText(1, _texte("onglet_themes"));
    tableau_grammaire->setAccessibleName(_texte("onglet_grammaire"));
    tableau_themes->setAccessibleName(_texte("onglet_themes"));
    // Both models were created as QStandardItemModel in _construire_tableau_categories, which is
    // what makes this cast valid.
    for (QTreeView* tableau : {tableau_grammaire, tableau_themes})
        static_cast<QStandardItemModel*>(tableau->model())
            ->setHorizontalHeaderLabels({_texte("colonne_categorie"), _texte("colonne_nombre")});
    label_liste_categorie->setText(_texte("invite_liste_categorie"));
    // Read back from the label so that a screen reader announces the list by the title shown above
    // it; afficher_liste_categorie does the same after changing the title.
    liste_mots_categorie->setAccessibleName(label_liste_categorie->text());
    bouton_copier->setText(_texte("bouton_copier"));
    label_chercher->setText(_texte("label_chercher"));
    bouton_chercher->setText(_texte("bouton_chercher"));
    bouton_ajouter_dico->setText(_texte("bouton_ajouter_dico"));
    bouton_retirer_dico->setText(_texte("bouton_retirer_dico"));
}

// Search, add and remove each read the field through here, so they agree on the word, surrounding
// blanks removed. A field holding just blanks gives an empty word, which the three of them ignore.
std::string FenetreRecherche::_mot_saisi() const {
    return std::string(texte::rogner(champ_recherche->text().toStdString()));
}

// Rebuilds the table from the loaded results, so it can be called again after an edit. Rows with
// children become a parent with its details beneath, shown open.
void FenetreRecherche::_remplir_tableau_grammaire(QTreeView* tableau) {
    auto* modele = static_cast<QStandardItemModel*>(tableau->model());
    // Removing the rows, unlike clearing the model, keeps the header labels set by
    // _remplir_textes. It also drops the selection; the handler then finds no chosen row and
    // returns, so the words listed below stay on screen.
    modele->removeRows(0, modele->rowCount());
    if (!session_)
        return;
    const auto distincts = recherche_mots::mots_decomposables(mots_->resultats());
    for (const recherche_mots::LigneCompte& ligne :
         recherche_mots::tableau_grammaire(langue(), distincts)) {
        const QList<QStandardItem*> rangee = rangee_compte(ligne);
        for (const recherche_mots::LigneCompte& enfant : ligne.enfants)
            rangee.front()->appendRow(rangee_compte(enfant));
        // The row must enter the model before it is expanded: an item outside a model has no valid
        // index, and expanding that would do nothing.
        modele->appendRow(rangee);
        if (!ligne.enfants.empty())
            tableau->expand(rangee.front()->index());
    }
}

// Works like the grammar table but stays flat: the children of a line, if it had some, are not
// shown.
void FenetreRecherche::_remplir_tableau_themes(QTreeView* tableau) {
    auto* modele = static_cast<QStandardItemModel*>(tableau->model());
    modele->removeRows(0, modele->rowCount());
    if (!session_)
        return;
    const auto distincts = recherche_mots::mots_decomposables(mots_->resultats());
    for (const recherche_mots::LigneCompte& ligne :
         recherche_mots::tableau_themes(langue(), distincts))
        modele->appendRow(rangee_compte(ligne));
}

// Shows a new list and forgets the word chosen in the previous one: tiles, accessible name and
// remembered decomposition go together, so that the copy button cannot copy a word that is no
// longer displayed.
void FenetreRecherche::afficher_liste_categorie(const std::string& libelle,
                                                std::vector<std::string> mots) {
    // The count has to be read here, before the words are moved into the model below.
    label_liste_categorie->setText(_texte("titre_liste_categorie", {libelle, mots.size()}));
    liste_mots_categorie->setAccessibleName(label_liste_categorie->text());
    modele_liste->definir(std::move(mots));
    canevas_liste->definir_symboles({});
    canevas_liste->setAccessibleName(QString());
    label_mot_liste->setText(_texte("invite_clic_mot_liste"));
    mot_liste_affiche_.reset();
}

void FenetreRecherche::selection_categorie_grammaire() {
    lister_ligne_choisie(tableau_grammaire, false);
}

void FenetreRecherche::selection_categorie_theme() {
    lister_ligne_choisie(tableau_themes, true);
}

// Shared by both tables; themes selects which function turns the identifier into words. An empty
// selection, as when the table is being refilled, leaves the present list alone.
void FenetreRecherche::lister_ligne_choisie(const QTreeView* tableau, bool themes) {
    const QModelIndexList choisis = tableau->selectionModel()->selectedRows(0);
    if (!session_ || choisis.isEmpty())
        return;
    const std::string identifiant = choisis.front().data(ROLE_IDENTIFIANT).toString().toStdString();
    // Worked out anew from the loaded results at each choice, so a word added or removed since the
    // last one is taken into account.
    const auto distincts = recherche_mots::mots_decomposables(mots_->resultats());
    // Both functions have the same signature, so one pointer can hold either and the call below is
    // written once.
    const auto lister = themes ? &recherche_mots::liste_theme : &recherche_mots::liste_grammaire;
    recherche_mots::ListeCategorie liste = lister(langue(), distincts, identifiant);
    afficher_liste_categorie(liste.libelle, std::move(liste.mots));
}

void FenetreRecherche::selection_mot_categorie() {
    const QModelIndexList choisis = liste_mots_categorie->selectionModel()->selectedRows();
    if (!session_ || choisis.isEmpty())
        return;
    // A copy, so the word stays valid whatever happens to the model's list afterwards.
    const std::string mot = modele_liste->mot(choisis.front().row());
    // The word is decomposed again in the session's current mode rather than taken from the
    // results behind the list. That is why a listed word may still end up with no decomposition,
    // handled just below.
    const std::vector<solver::Decomposition> decompositions =
        solver::decomposer(mot, session_->mode());
    if (decompositions.empty()) {
        canevas_liste->definir_symboles({});
        canevas_liste->setAccessibleName(QString());
        label_mot_liste->setText(_texte("mot_non_decomposable", {mot}));
        mot_liste_affiche_.reset();
        return;
    }
    label_mot_liste->setText(depuis_utf8(mot));
    canevas_liste->definir_symboles(symboles_de(decompositions.front()));
    canevas_liste->setAccessibleName(depuis_utf8(solver::joindre(decompositions.front())));
    // Keeps the very decomposition on show, the first one found, so that copying does not depend
    // on a mode changed in the meantime.
    mot_liste_affiche_.emplace(mot, decompositions.front());
}

void FenetreRecherche::_confirmer(const char* cle, const char* couleur) {
    // The base class must be named: this method has the same name and hides the base one.
    FenetreOutil::_confirmer(label_copie, _texte(cle), couleur, DELAI_CONFIRMATION_MS);
}

// Copies what selection_mot_categorie remembered. With no word on show, or the session gone, the
// clipboard is left untouched and the label says there is nothing to copy.
void FenetreRecherche::copier_decomposition_liste() {
    if (!mot_liste_affiche_ || !session_) {
        _confirmer("rien_a_copier", COULEUR_RIEN_A_COPIER);
        return;
    }
    const auto& [mot, decomposition] = *mot_liste_affiche_;
    QGuiApplication::clipboard()->setText(
        depuis_utf8(recherche_mots::texte_copie(mot, decomposition, langue())));
    _confirmer("copie_confirmee", COULEUR_CONFIRMATION);
}

// Shows the first decomposition, as the list's pane does. An empty result clears the tiles and
// their accessible name, so nothing remains from the previous search.
void FenetreRecherche::afficher_decomposition_recherche(
    const std::vector<solver::Decomposition>& decompositions) {
    if (decompositions.empty()) {
        canevas_recherche->definir_symboles({});
        canevas_recherche->setAccessibleName(QString());
        return;
    }
    canevas_recherche->definir_symboles(symboles_de(decompositions.front()));
    canevas_recherche->setAccessibleName(depuis_utf8(solver::joindre(decompositions.front())));
}

// Looks the typed word up and brings the tiles, the buttons and the result text in line with it.
// Being in the dictionary and being decomposable are separate questions: a word can have tiles and
// be absent, or be present without tiles. Both edit handlers call it again to refresh the display.
void FenetreRecherche::lancer_recherche() {
    const std::string mot = _mot_saisi();
    if (!session_ || mot.empty())
        return;
    const bool present = mots_->contient(mot);
    const std::vector<solver::Decomposition> decompositions =
        solver::decomposer(mot, session_->mode());
    afficher_decomposition_recherche(decompositions);

    // Three outcomes: a present word offers removal; an absent word that can be decomposed offers
    // a blinking add button; an absent word with no decomposition offers the add button without
    // blinking.
    if (present) {
        arreter_clignotement();
        bouton_ajouter_dico->hide();
        bouton_retirer_dico->show();
    } else {
        bouton_retirer_dico->hide();
        bouton_ajouter_dico->show();
        // ajouter_depuis_recherche disables this button, so each search that shows it has to
        // enable it again.
        bouton_ajouter_dico->setEnabled(true);
        if (decompositions.empty())
            arreter_clignotement();
        else
            demarrer_clignotement();
    }

    if (!present) {
        label_resultat_recherche->setText(_texte("mot_absent", {mot, nom_langue(langue())}));
        return;
    }
    // Reached for words in the dictionary; an absent word has already had its message and is not
    // classified.
    const categories::Classification classement = categories::classifier_mot(langue(), mot);
    QString resultat =
        _texte("mot_trouve", {mot, recherche_mots::texte_categorie(langue(), classement)});
    const std::string themes = recherche_mots::texte_themes(langue(), classement);
    if (!themes.empty())
        resultat += _texte("et_thames", {themes});
    label_resultat_recherche->setText(resultat);
}

// Writes the typed word to the dictionary, then updates the loaded words and the display. The file
// comes first, so a failed write leaves the rest of the program as it was.
void FenetreRecherche::ajouter_depuis_recherche() {
    const std::string mot = _mot_saisi();
    if (!session_ || mot.empty())
        return;
    if (dictionary::sur_plusieurs_lignes(mot)) {
        // Refused before the file is touched, and said so where the user looks.
        arreter_clignotement();
        // Stays disabled until another search shows the button again, which prevents repeating the
        // same refused request.
        bouton_ajouter_dico->setEnabled(false);
        label_resultat_recherche->setText(
            _texte("mot_sur_plusieurs_lignes", {nom_langue(langue())}));
        return;
    }
    bool ajoute = false;
    try {
        ajoute = dictionary::ajouter_mot(langue(), mot);
    } catch (const std::exception& e) {
        // Nothing was written: the words, the results and both windows stay as they were.
        dialogues_->erreur(this, _texte("titre"), QString::fromUtf8(e.what()));
        return;
    }
    // False means the dictionary did not take the word because it already had it; the loaded words
    // are then left alone and the status line says so.
    if (ajoute) {
        std::vector<solver::Decomposition> decompositions =
            solver::decomposer(mot, session_->mode());
        mots_->ajouter_mot(mot, std::move(decompositions));
    }
    // The message includes the session's counts, so it is sent after the loaded words have taken
    // the edit.
    _annoncer_edition(ajoute ? "mot_ajoute" : "mot_deja_present", mot);
    arreter_clignotement();
    bouton_ajouter_dico->setEnabled(false);
    // Searches again now that the word is loaded, which swaps the add button for the remove button
    // and shows the word's category.
    lancer_recherche();
    _remplir_tableau_grammaire(tableau_grammaire);
    _remplir_tableau_themes(tableau_themes);
}

// Asks for confirmation, removes the word from the dictionary, then from the loaded words. An
// error while removing from the file stops before the loaded words are touched.
void FenetreRecherche::retirer_depuis_recherche() {
    const std::string mot = _mot_saisi();
    if (!session_ || mot.empty())
        return;
    const bool oui = dialogues_->question_oui_non(
        this, _texte("titre"), _texte("confirmer_retrait", {mot, nom_langue(langue())}));
    // The main window may have gone while the question was open.
    if (!oui || !session_)
        return;
    bool retire = false;
    try {
        // False when the file no longer held the word: the loaded words follow it either way.
        retire = dictionary::retirer_mot(langue(), mot);
    } catch (const std::exception& e) {
        dialogues_->erreur(this, _texte("titre"), QString::fromUtf8(e.what()));
        return;
    }
    // The file holds no copy of the word (any more); neither do the loaded words.
    mots_->retirer_mot(mot);
    _annoncer_edition(retire ? "mot_retire" : "mot_pas_dans_dico", mot);
    // The word still stands in the field, so this search now finds it absent and offers to add it
    // back.
    lancer_recherche();
    _remplir_tableau_grammaire(tableau_grammaire);
    _remplir_tableau_themes(tableau_themes);
}

void FenetreRecherche::_annoncer_edition(const char* cle, const std::string& mot) {
    // The main window's status line, in its own language, with its count brought up to date.
    if (!session_)
        return;
    // The sentence is in the session's language, which may differ from this window's;
    // nom_langue(langue()) inside it still names the language whose dictionary was edited.
    const std::string& langue_session = session_->langue();
    session_->annoncer(texte(langue_session, cle, {mot, nom_langue(langue())}) + u' ' +
                       texte(langue_session, "statut_analyse",
                             {session_->resultats().size(), session_->mots_charges().size()}));
}

void FenetreRecherche::demarrer_clignotement() {
    clignotement_->demarrer();
}

void FenetreRecherche::arreter_clignotement() {
    clignotement_->arreter();
}

bool FenetreRecherche::clignotement_actif() const {
    return clignotement_->actif();
}

// Closing a Qt widget merely hides it unless it is set to be deleted, so the blinking and the
// pending confirmations are stopped by hand rather than left running behind a hidden window.
void FenetreRecherche::closeEvent(QCloseEvent* evenement) {
    arreter_clignotement();
    _arreter_confirmations();
    QWidget::closeEvent(evenement);
}

} // namespace zorvane::gui
