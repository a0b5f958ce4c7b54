/*
 * Shows the periodic table as a grid of cells beside a detail pane and drives both from the mouse,
 * the keyboard and screen readers. Choosing an element goes through _marquer, which moves the
 * grid's single focus stop, and afficher_detail, which fills the pane; the arrows only move the
 * mark. Two values last between events: the marked number and the characters typed so far. The
 * event filter receives keys, clicks, focus changes and resizes, and a resize rescales the cells
 * or rearranges the pane. The constructor's steps build on one another and keep their order.
 */
#include "ui/tableau/fenetre_tableau_periodique.h"

#include "core/elements.h"
#include "core/tableau_periodique.h"
#include "ui/commun/accessibilite.h"
#include "ui/commun/disposition_fluide.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/rangee.h"
#include "ui/commun/textes.h"
#include "ui/impression/fiches_pdf.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <numeric>

namespace zorvane::gui {

namespace {

// Layout of the top bar and the body: the window's margin, the space after a label, between
// the display modes and between the bar's groups.
constexpr int MARGE = 8;
constexpr int ESPACE_LIBELLE = 4;
constexpr int ESPACE_MODES = 10;
constexpr int ESPACE_GROUPES = MARGE + 16;

constexpr int ESPACE_AUTOUR_CELLULE = 1;
// The usual width for wrapping a name is 2 pixels less than the inside of the frame:
// TAILLE_CELLULE - 6 against TAILLE_CELLULE - 4.
constexpr int LARGEUR_ENVELOPPE_CELLULE = TAILLE_CELLULE - 6;
constexpr double PAS_POLICE_NOM = 0.5;
constexpr int TAILLE_POLICE_TITRE = 22;
constexpr int TAILLE_POLICE_TITRE_MIN = 14;
/// Inside a cell's frame: its place less the space around it and the 1-pixel border.
constexpr int LARGEUR_INTERIEURE_CELLULE = TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE - 2 * 1;
constexpr int TAILLE_TUILE_DETAIL = 170;
constexpr int LIGNES_DESCRIPTION = 11;
constexpr std::size_t EXEMPLES_MAX = 8;
// Three characters are enough for the highest number the grid can mark, 118.
constexpr int LONGUEUR_SAISIE_MAX = 3;
constexpr char COULEUR_MARQUE[] = "#1a3a6e";

// The palette colour alone would not show: a plain widget paints its background only with
// autoFillBackground on. The text is set to black with it, so it does not follow the theme.
void colorer_fond(QWidget* widget, std::string_view couleur) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(depuis_utf8(couleur)));
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Repeated spaces give no empty words, and an empty name gives an empty list.
QStringList mots_de(const QString& nom) {
    return nom.split(u' ', Qt::SkipEmptyParts);
}

/// The font of a name: the largest size, down to the floor, at which every word fits.
QFont police_nom(const QString& nom) {
    QFont police = _police(static_cast<int>(TAILLE_POLICE_CELLULE));
    const QStringList mots = mots_de(nom);
    // Tries sizes from the normal one down in half points. Each word is measured on its own
    // because a name can be wrapped between its words.
    for (double taille = TAILLE_POLICE_CELLULE; taille > TAILLE_POLICE_NOM_MIN;
         taille -= PAS_POLICE_NOM) {
        police.setPointSizeF(taille);
        const QFontMetricsF metriques(police);
        if (std::all_of(mots.begin(), mots.end(), [&](const QString& mot) {
                return metriques.horizontalAdvance(mot) <= LARGEUR_ENVELOPPE_CELLULE;
            }))
            return police;
    }
    // Reached when no larger size fits. The floor itself is not measured here, so a word may still
    // be too wide, and lignes_cellule measures again for that reason.
    police.setPointSizeF(TAILLE_POLICE_NOM_MIN);
    return police;
}

} // namespace

// Gives each line of the text the normal font, except the line equal to nom, which gets a font of
// its own and may become several lines. The name is found by comparison, so nom must be exactly
// the string inside texte.
std::vector<LigneCellule> lignes_cellule(const QString& texte, const QString& nom) {
    const QFont police = _police(static_cast<int>(TAILLE_POLICE_CELLULE));
    std::vector<LigneCellule> lignes;
    for (const QString& ligne : texte.split(u'\n')) {
        // An empty nom means that names are hidden; all the lines then keep the normal font.
        if (nom.isEmpty() || ligne != nom) {
            lignes.push_back({ligne, police});
            continue;
        }
        const QFont petite = police_nom(nom);
        const QFontMetricsF metriques(petite);
        // At the smallest size a word may use the cell's whole inside before it is broken.
        const QStringList mots = mots_de(nom);
        const bool tient = std::all_of(mots.begin(), mots.end(), [&](const QString& mot) {
            return metriques.horizontalAdvance(mot) <= LARGEUR_ENVELOPPE_CELLULE;
        });
        for (const QString& morceau : envelopper_nom(
                 nom, metriques, tient ? LARGEUR_ENVELOPPE_CELLULE : LARGEUR_INTERIEURE_CELLULE))
            lignes.push_back({morceau, petite});
    }
    return lignes;
}

/// One element of the grid: a raised label on the family colour that a click chooses and
/// that shows the keyboard's focus mark. Its text is the cell's text; it paints its lines,
/// the name in a font of its own, centred in the cell, scaled down with the cell when the
/// grid is narrow. The marked cell takes the keyboard's focus, and screen readers read each
/// cell as a button named by its text, whose press action shows the element.
class CelluleElement : public QLabel, public Activable {
public:
    // A cell starts outside the Tab order. _marquer gives the focus policy to the marked cell and
    // takes it from the former one.
    CelluleElement(int numero, std::function<void(int)> activation, QWidget* parent)
        : QLabel(parent), numero_(numero), activation_(std::move(activation)) {
        setFocusPolicy(Qt::NoFocus);
    }

    int numero() const { return numero_; }
    // Serves the press action of screen readers. Mouse clicks do not pass here: the window's event
    // filter handles them, because they must also bring the focus to the grid.
    void activer() override { activation_(numero_); }
    // The plain text stays in the label while the prepared lines are what is painted. Their
    // heights are computed here once, so painting does not measure fonts again.
    void definir_lignes(const QString& texte, std::vector<LigneCellule> lignes) {
        setText(texte);
        lignes_ = std::move(lignes);
        hauteurs_.clear();
        for (const LigneCellule& ligne : lignes_)
            hauteurs_.push_back(QFontMetricsF(ligne.police).lineSpacing());
        // Asked for explicitly because the fonts or the line breaks can change while the text
        // stays the same.
        update();
    }
    const std::vector<LigneCellule>& lignes() const { return lignes_; }
    /// The cell's place in the grid, whatever its text.
    QSize sizeHint() const override { return {taille_, taille_}; }
    // Equal to the size hint, so the layout neither squeezes a cell nor widens it for a long text.
    QSize minimumSizeHint() const override { return sizeHint(); }
    // updateGeometry tells the layout that the size hint has changed; the early return spares it a
    // useless pass.
    void definir_taille(int taille) {
        if (taille == taille_)
            return;
        taille_ = taille;
        updateGeometry();
        update();
    }
    void definir_marque(bool marque) {
        if (marque != marque_) {
            marque_ = marque;
            update();
        }
    }
    bool marque() const { return marque_; }

protected:
    // QLabel's own painting is not called, otherwise its text would appear under these lines. Only
    // its frame is drawn through drawFrame.
    void paintEvent(QPaintEvent* /*evenement*/) override {
        QPainter peintre(this);
        drawFrame(&peintre);
        {
            // The lines are laid out for a full-size cell and scaled to this one.
            const double echelle =
                static_cast<double>(width()) / (TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE);
            // The scale is undone before the mark is drawn, so the mark keeps its pen widths in a
            // small cell. At full size the scale is 1.
            peintre.save();
            peintre.scale(echelle, echelle);
            // Leaves out the 1-pixel frame on each side, in full-size coordinates.
            const QRectF zone(1, 1, TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE - 2,
                              TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE - 2);
            // Centres the block of lines: a zone 60 high with 48 of lines starts 6 below the top.
            // Lines taller than the zone overflow equally above and below.
            double y =
                zone.top() +
                (zone.height() - std::accumulate(hauteurs_.begin(), hauteurs_.end(), 0.0)) / 2;
            peintre.setPen(palette().color(QPalette::WindowText));
            for (std::size_t i = 0; i < lignes_.size(); ++i) {
                peintre.setFont(lignes_[i].police);
                peintre.drawText(QRectF(zone.left(), y, zone.width(), hauteurs_[i]),
                                 Qt::AlignHCenter | Qt::AlignTop, lignes_[i].texte);
                y += hauteurs_[i];
            }
            peintre.restore();
        }
        if (!marque_)
            return;
        // A dark frame with a white line inside stays visible on every family colour.
        peintre.setPen(QPen(QColor(QString::fromLatin1(COULEUR_MARQUE)), 3));
        // A pen of 3 centred one pixel inside covers the three outer pixels of the cell; the white
        // line, inset by 3, lies just inside them.
        peintre.drawRect(rect().adjusted(1, 1, -2, -2));
        peintre.setPen(QPen(Qt::white, 1));
        peintre.drawRect(rect().adjusted(3, 3, -4, -4));
    }

private:
    int numero_;
    std::function<void(int)> activation_;
    int taille_ = TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE;
    bool marque_ = false;
    std::vector<LigneCellule> lignes_;
    std::vector<double> hauteurs_;
};

// The base reads langue before langue_ takes it. etats_ is computed from langue_, so langue_ must
// be declared before it in the class, since members are initialised in declaration order. The
// window's own texts stay in this language, while the element names ask langue_courante_ each
// time.
FenetreTableauPeriodique::FenetreTableauPeriodique(const solver::Resultats& resultats,
                                                   std::string langue,
                                                   LangueCourante langue_courante, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(langue), QStringLiteral("fenetre_tableau_periodique"),
                   QStringLiteral("Zorvane Atlas"), parent),
      langue_(std::move(langue)), langue_courante_(std::move(langue_courante)), textes_(textes()),
      etats_(etats_physiques(langue_)),
      utilisation_(statistiques::resumer_utilisation(resultats, EXEMPLES_MAX)) {
    // Without results the value table stays empty, and the detail pane then shows 0 as the value
    // of each element.
    if (!resultats.empty())
        table_valeurs_ = jeu::construire_table_valeurs(resultats);
    // Without a callback the names stay in the window's language. The lambda holds its own copy of
    // the code, so it does not depend on the window.
    if (!langue_courante_)
        langue_courante_ = [langue = langue_] { return langue; };

    setWindowTitle(textes_.at("titre_tableau_periodique"));
    resize(1200, 820);
    setMinimumSize(820, 560);
    _appliquer_icone(this);
    installer_accessibilite_activables();

    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();
    // Comes after the texts because it copies the cell's accessible name, which _remplir_textes
    // has just set.
    _marquer(1);
    _definir_focus_initial(grille);

    // Delayed so that the divider is placed from the width the window has once shown. With this as
    // its context, the timer does nothing if the window is destroyed first.
    QTimer::singleShot(150, this, &FenetreTableauPeriodique::_positionner_separateur_tableau);
}

// Several widgets are first created as children of the window and move to the information panel in
// _disposer.
void FenetreTableauPeriodique::_creer_widgets() {
    bouton_retour_principal = creer<QPushButton>(this, "bouton_retour_principal");
    bouton_imprimer_tableau = creer<QPushButton>(this, "bouton_imprimer_tableau");
    astuce_echap_retour = creer<QLabel>(this, "astuce_echap_retour");
    label_mode_affichage = creer<QLabel>(this, "label_mode_affichage");
    mode_tout_afficher = creer<QRadioButton>(this, "mode_tout_afficher");
    mode_sans_noms = creer<QRadioButton>(this, "mode_sans_noms");
    mode_sans_symboles = creer<QRadioButton>(this, "mode_sans_symboles");
    groupe_affichage = new QButtonGroup(this);
    groupe_affichage->setObjectName(QStringLiteral("mode_affichage"));
    for (QRadioButton* radio : {mode_tout_afficher, mode_sans_noms, mode_sans_symboles})
        groupe_affichage->addButton(radio);
    // Checked before _connecter runs, so this first toggle does not ask for the texts of cells
    // that do not exist yet.
    mode_tout_afficher->setChecked(true);
    label_saisie_clavier = creer<QLabel>(this, "label_saisie_clavier");
    label_saisie_clavier->setFont(_police(12, true));

    panneau_tableau = creer<QSplitter>(this, "panneau_tableau");
    panneau_tableau->setOrientation(Qt::Horizontal);
    // Keeps the divider from hiding either side completely.
    panneau_tableau->setChildrenCollapsible(false);

    defilement_grille = creer<QScrollArea>(panneau_tableau, "defilement_grille");
    defilement_grille->setFrameShape(QFrame::NoFrame);
    defilement_grille->setWidgetResizable(true);
    // Not a Tab stop of its own: the grid's marked cell is.
    defilement_grille->setFocusPolicy(Qt::NoFocus);
    // Resizes of this area make the cells shrink or grow through _ajuster_cellules.
    defilement_grille->installEventFilter(this);
    grille = creer<QWidget>(defilement_grille, "grille_tableau");
    // The keys reach the grid from its marked cell, which takes the focus for it.
    grille->setFocusPolicy(Qt::StrongFocus);
    grille->installEventFilter(this);

    const QFont police_cellule = _police(static_cast<int>(TAILLE_POLICE_CELLULE));
    for (const auto& element : elements::ELEMENTS()) {
        auto* cellule = new CelluleElement(
            element.numero,
            [this](int numero) {
                // Choosing an element drops a half-typed entry, whose characters would otherwise
                // begin the next one.
                saisie_.clear();
                label_saisie_clavier->clear();
                _marquer(numero);
                afficher_detail(numero);
            },
            grille);
        cellule->setObjectName(QStringLiteral("cellule_%1").arg(element.numero));
        cellule->setFont(police_cellule);
        cellule->setFrameStyle(QFrame::Panel | QFrame::Raised);
        cellule->setLineWidth(1);
        cellule->setCursor(Qt::PointingHandCursor);
        colorer_fond(cellule, element.couleur);
        // Lets the window see the cell's clicks and focus changes; its keys are watched on the
        // grid, to which they propagate.
        cellule->installEventFilter(this);
        // Indexed by the atomic number itself: element 26 is in slot 26. Loops over the whole
        // array must expect a slot without a cell.
        cellules_[static_cast<std::size_t>(element.numero)] = cellule;
    }

    defilement_infos = creer<QScrollArea>(panneau_tableau, "defilement_infos");
    defilement_infos->setFrameShape(QFrame::NoFrame);
    defilement_infos->setWidgetResizable(true);
    defilement_infos->setMinimumWidth(LARGEUR_MIN_PANNEAU_INFOS);
    canevas_element = creer<QLabel>(this, "canevas_element");
    canevas_element->setFixedHeight(TAILLE_TUILE_DETAIL);
    // The painted image is as wide as the label. With the width ignored, that image does not keep
    // the pane from becoming narrower.
    canevas_element->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    canevas_element->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canevas_element->setFocusPolicy(Qt::NoFocus);
    label_titre_element = creer<QLabel>(this, "label_titre_element");
    label_titre_element->setFont(_police(TAILLE_POLICE_TITRE, true));
    label_titre_element->setWordWrap(true);
    // Lets the pane become narrower than the longest word; _ajuster_titre then reduces the font.
    label_titre_element->setMinimumWidth(1);
    label_titre_element->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    texte_description = creer<QPlainTextEdit>(this, "texte_description");
    texte_description->setFont(_police(13));
    texte_description->setFrameShape(QFrame::NoFrame);
    texte_description->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    texte_description->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    texte_description->setReadOnly(true);
    // Room for LIGNES_DESCRIPTION lines plus the document's margin above and below. With a spacing
    // of 20 and a margin of 4 this gives 11 × 20 + 8 = 228 pixels.
    texte_description->setFixedHeight(
        qRound(LIGNES_DESCRIPTION * QFontMetricsF(texte_description->font()).lineSpacing() +
               2 * texte_description->document()->documentMargin()));
    label_titre_legende = creer<QLabel>(this, "titre_legende_familles");
    label_titre_legende->setFont(_police(14, true));
    label_titre_legende->setWordWrap(true);
    label_titre_legende->setMinimumWidth(1);
    cadre_legende = creer<QWidget>(this, "legende_familles");
}

void FenetreTableauPeriodique::_connecter() {
    connect(bouton_retour_principal, &QPushButton::clicked, this, &QWidget::close);
    connect(bouton_imprimer_tableau, &QPushButton::clicked, this,
            &FenetreTableauPeriodique::imprimer_tableau);
    // Any way of choosing a mode (click, arrow keys, code) goes through the toggle.
    connect(groupe_affichage, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton*, bool choisi) {
                // A change of mode toggles two buttons, the one left and the one chosen. Reacting
                // only to the chosen one refreshes the cells once.
                if (choisi)
                    basculer_affichage_noms();
            });
}

void FenetreTableauPeriodique::_disposer() {
    using E = ElementRangee;
    QBoxLayout* disposition = _disposition_fenetre();

    // The top bar carries the display modes onto a second line in a narrow window, so that
    // no text of it is cut.
    auto* barre = creer<QWidget>(this, "barre_haut_tableau");
    auto* fluide = new DispositionFluide(barre);
    fluide->setContentsMargins(MARGE, MARGE, MARGE, 0);
    auto* retour = creer<QWidget>(barre, "barre_retour");
    _remplir_rangee(new QHBoxLayout(retour), QMargins(), 0,
                    {bouton_retour_principal, E::vide(MARGE), astuce_echap_retour});
    fluide->ajouter(retour, 0);
    auto* modes = creer<QWidget>(barre, "barre_modes_affichage");
    _remplir_rangee(new QHBoxLayout(modes), QMargins(), 0,
                    {label_mode_affichage, E::vide(ESPACE_LIBELLE), mode_tout_afficher,
                     E::vide(ESPACE_MODES), mode_sans_noms, E::vide(ESPACE_MODES),
                     mode_sans_symboles});
    fluide->ajouter(modes, ESPACE_GROUPES);
    fluide->ajouter(bouton_imprimer_tableau, ESPACE_GROUPES);
    fluide->ajouter(label_saisie_clavier, MARGE, true);
    disposition->addWidget(barre);

    disposition->addLayout(_remplir_rangee(new QVBoxLayout, QMargins(MARGE, MARGE, MARGE, MARGE),
                                           -1, {panneau_tableau}),
                           1);

    // The grid keeps its cells at their size in the top left corner; the extra row and
    // column take what space is left.
    auto* grille_cellules = new QGridLayout(grille);
    grille_cellules->setContentsMargins(ESPACE_AUTOUR_CELLULE, ESPACE_AUTOUR_CELLULE,
                                        ESPACE_AUTOUR_CELLULE, ESPACE_AUTOUR_CELLULE);
    // Each of two neighbours gives its share of the space between them, and the margins add the
    // outer share. A column thus takes exactly TAILLE_CELLULE: the cell's TAILLE_CELLULE - 2 and 2
    // of space.
    grille_cellules->setSpacing(2 * ESPACE_AUTOUR_CELLULE);
    // Minimum sizes are set on the rows and columns themselves, so places without an element keep
    // their room and the gaps of the table stay in shape.
    for (int rangee = 1; rangee <= tableau_periodique::NB_RANGEES; ++rangee)
        grille_cellules->setRowMinimumHeight(rangee - 1,
                                             TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE);
    for (int colonne = 1; colonne <= tableau_periodique::NB_COLONNES; ++colonne)
        grille_cellules->setColumnMinimumWidth(colonne - 1,
                                               TAILLE_CELLULE - 2 * ESPACE_AUTOUR_CELLULE);
    grille_cellules->setRowStretch(tableau_periodique::NB_RANGEES, 1);
    grille_cellules->setColumnStretch(tableau_periodique::NB_COLONNES, 1);
    // Places are counted from 1 in the periodic table and from 0 in the layout.
    for (const auto& [numero, place] : tableau_periodique::GRILLE_PERIODIQUE())
        grille_cellules->addWidget(cellules_[static_cast<std::size_t>(numero)], place.rangee - 1,
                                   place.colonne - 1);
    // Given to the scroll area only once its layout is in place, as QScrollArea requires. The area
    // then owns the grid.
    defilement_grille->setWidget(grille);

    auto* infos = new QWidget;
    infos->setObjectName(QStringLiteral("panneau_infos"));
    auto* colonne = new QVBoxLayout(infos);
    // The left margin of 12 is the 12 subtracted from the viewport's width in _disposer_legende,
    // _ajuster_titre and afficher_detail; they must change together.
    colonne->setContentsMargins(12, 0, 0, 0);
    colonne->setSpacing(0);
    canevas_element->setParent(infos);
    colonne->addWidget(canevas_element);
    colonne->addSpacing(10);
    label_titre_element->setParent(infos);
    colonne->addWidget(label_titre_element);
    colonne->addSpacing(4);
    texte_description->setParent(infos);
    colonne->addWidget(texte_description);
    colonne->addSpacing(12);
    label_titre_legende->setParent(infos);
    colonne->addWidget(label_titre_legende);
    colonne->addSpacing(6);
    cadre_legende->setParent(infos);
    colonne->addWidget(cadre_legende);
    colonne->addStretch(1);
    defilement_infos->setWidget(infos);

    // Entry i goes to row i / 2, column i % 2 (row i in one column), in family order.
    auto* legende = new QGridLayout(cadre_legende);
    legende->setContentsMargins(0, 0, 0, 0);
    legende->setSpacing(0);
    const QFont police_legende = _police(12);
    for (std::size_t i = 0; i < elements::COULEURS_FAMILLES.size(); ++i) {
        const auto& famille = elements::COULEURS_FAMILLES[i];
        const QString nom = depuis_utf8(elements::nom_famille(famille.famille, langue_));
        auto* entree = new QWidget(cadre_legende);
        entree->setObjectName(QStringLiteral("legende_") + depuis_utf8(famille.famille));
        auto* ligne = new QHBoxLayout(entree);
        // The 16 on the right separates the two columns of the legend and is counted again in the
        // entry's width below.
        ligne->setContentsMargins(0, 4, 16, 4);
        ligne->setSpacing(0);
        auto* pastille = new QLabel(QStringLiteral("   "), entree);
        pastille->setObjectName(QStringLiteral("pastille"));
        pastille->setFrameStyle(QFrame::Panel | QFrame::Raised);
        pastille->setLineWidth(1);
        // The swatch holds only spaces, so its family name has to be given to screen readers.
        pastille->setAccessibleName(nom);
        colorer_fond(pastille, famille.couleur);
        auto* etiquette = new QLabel(QStringLiteral(" ") + nom, entree);
        etiquette->setObjectName(QStringLiteral("nom_famille"));
        etiquette->setFont(police_legende);
        // A name wraps rather than widen the pane past its width.
        etiquette->setWordWrap(true);
        etiquette->setMinimumWidth(1);
        ligne->addWidget(pastille, 0, Qt::AlignVCenter);
        ligne->addWidget(etiquette, 1);
        entrees_legende_.push_back(entree);
        // The width the entry needs on one line: swatch, name rounded up, right margin and one
        // pixel to spare. It is recorded here because a label that wraps, with a minimum width of
        // 1, no longer tells the layout its natural width.
        largeurs_legende_.push_back(
            pastille->sizeHint().width() +
            qCeil(QFontMetricsF(police_legende).horizontalAdvance(etiquette->text())) + 16 + 1);
    }
    // Places the entries for the first time. The filter is installed just after, so a resize
    // cannot ask for this before the entries exist.
    _disposer_legende();
    defilement_infos->viewport()->installEventFilter(this);

    panneau_tableau->addWidget(defilement_grille);
    panneau_tableau->addWidget(defilement_infos);
    // Shares later width changes 3 to 2 between grid and pane; the starting position comes from
    // _positionner_separateur_tableau.
    panneau_tableau->setStretchFactor(0, 3);
    panneau_tableau->setStretchFactor(1, 2);
}

void FenetreTableauPeriodique::_disposer_legende() {
    // Two columns when both fit the pane's width, else one.
    const int disponible = defilement_infos->viewport()->width() - 12;
    // Adds up the widest entry of the even positions and that of the odd ones. Widths of 100, 120,
    // 90 and 150 need 100 + 150 = 250 pixels, so a pane offering 249 gets a single column.
    int deux_colonnes = 0;
    for (int colonne = 0; colonne < 2; ++colonne) {
        int large = 0;
        for (std::size_t i = static_cast<std::size_t>(colonne); i < largeurs_legende_.size();
             i += 2)
            large = std::max(large, largeurs_legende_[i]);
        deux_colonnes += large;
    }
    const int colonnes = deux_colonnes <= disponible ? 2 : 1;
    auto* legende = qobject_cast<QGridLayout*>(cadre_legende->layout());
    // Most resizes leave the number of columns unchanged and end here. The count test lets the
    // first call through, when the layout is still empty.
    if (colonnes == colonnes_legende_ && legende->count() > 0)
        return;
    colonnes_legende_ = colonnes;
    // Takes the entries out of the layout only; they remain children of cadre_legende and are
    // added again below.
    for (QWidget* entree : entrees_legende_)
        legende->removeWidget(entree);
    for (std::size_t i = 0; i < entrees_legende_.size(); ++i)
        legende->addWidget(entrees_legende_[i], static_cast<int>(i) / colonnes,
                           static_cast<int>(i) % colonnes);
    legende->setColumnStretch(0, 1);
    // Must go back to 0 for one column, otherwise the empty second column would keep its share of
    // the width.
    legende->setColumnStretch(1, colonnes == 2 ? 1 : 0);
}

void FenetreTableauPeriodique::_ajuster_titre() {
    // 22 points, less when a word of the title would not fit the pane, down to 14.
    const int disponible = defilement_infos->viewport()->width() - 12;
    // The label wraps between words, so the longest word decides and not the whole title.
    const QStringList mots = label_titre_element->text().split(u' ', Qt::SkipEmptyParts);
    QFont police = _police(TAILLE_POLICE_TITRE, true);
    // If no size fits, the last pass has already set 14 and the font stays there.
    for (int taille = TAILLE_POLICE_TITRE; taille >= TAILLE_POLICE_TITRE_MIN; --taille) {
        police.setPointSize(taille);
        const QFontMetricsF metriques(police);
        if (std::all_of(mots.begin(), mots.end(), [&](const QString& mot) {
                return metriques.horizontalAdvance(mot) <= disponible;
            }))
            break;
    }
    // Setting a font asks for a new layout, so an unchanged one is left alone.
    if (police != label_titre_element->font())
        label_titre_element->setFont(police);
}

void FenetreTableauPeriodique::_remplir_textes() {
    bouton_retour_principal->setText(textes_.at("bouton_retour_principal"));
    bouton_imprimer_tableau->setText(textes_.at("bouton_imprimer_tableau"));
    astuce_echap_retour->setText(textes_.at("astuce_echap_retour"));
    label_mode_affichage->setText(textes_.at("label_mode_affichage"));
    mode_tout_afficher->setText(textes_.at("mode_tout_afficher"));
    mode_sans_noms->setText(textes_.at("mode_sans_noms"));
    mode_sans_symboles->setText(textes_.at("mode_sans_symboles"));
    label_titre_element->setText(textes_.at("titre_details_element"));
    label_titre_legende->setText(textes_.at("titre_legende_familles"));
    label_mode_affichage->setBuddy(mode_tout_afficher);
    // A starting name: afficher_detail replaces it with the symbol of the element shown.
    canevas_element->setAccessibleName(textes_.at("titre_details_element"));
    texte_description->setAccessibleName(textes_.at("titre_details_element"));
    grille->setAccessibleName(textes_.at("titre_tableau_periodique"));
    defilement_grille->setAccessibleName(textes_.at("titre_tableau_periodique"));
    defilement_infos->setAccessibleName(textes_.at("titre_details_element"));
    cadre_legende->setAccessibleName(textes_.at("titre_legende_familles"));
    // Gives the cells their first texts. The initial mode was checked before its signal was
    // connected, so nothing has filled them yet.
    basculer_affichage_noms();
}

// Lines come in the order number, symbol, name, mass. The number and the mass stay in each mode:
// with names hidden, iron gives 26, Fe and its mass.
QString FenetreTableauPeriodique::texte_cellule(int numero,
                                                const elements::Element& element) const {
    QStringList lignes{QString::number(numero)};
    if (mode_affichage_ != AFFICHAGE_SANS_SYMBOLES)
        lignes << depuis_utf8(element.symbole);
    if (mode_affichage_ != AFFICHAGE_SANS_NOMS)
        lignes << depuis_utf8(element.nom(langue_courante_()));
    // An element without a known mass shows "?", so its cell keeps the same number of lines as the
    // others.
    const std::string_view masse = elements::masse_atomique(numero);
    lignes << (masse.empty() ? QStringLiteral("?") : depuis_utf8(masse));
    return lignes.join(u'\n');
}

void FenetreTableauPeriodique::basculer_affichage_noms() {
    if (groupe_affichage->checkedButton() == mode_sans_noms)
        mode_affichage_ = AFFICHAGE_SANS_NOMS;
    else if (groupe_affichage->checkedButton() == mode_sans_symboles)
        mode_affichage_ = AFFICHAGE_SANS_SYMBOLES;
    else
        mode_affichage_ = AFFICHAGE_TOUT;

    const std::string langue = langue_courante_();
    for (const auto& element : elements::ELEMENTS()) {
        CelluleElement* cellule = cellules_[static_cast<std::size_t>(element.numero)];
        const QString texte = texte_cellule(element.numero, element);
        // Must be the very string that texte_cellule put in the text, since lignes_cellule
        // recognises the name line by equality.
        const QString nom =
            mode_affichage_ == AFFICHAGE_SANS_NOMS ? QString() : depuis_utf8(element.nom(langue));
        cellule->definir_lignes(texte, lignes_cellule(texte, nom));
        // One line of words instead of several, for screen readers.
        cellule->setAccessibleName(QString(texte).replace(u'\n', u' '));
    }
    // Marks the same cell again to refresh the grid's accessible description, a copy of the cell
    // name that has just changed.
    _marquer(numero_marque_);
}

const std::vector<LigneCellule>& FenetreTableauPeriodique::lignes_affichees(int numero) const {
    return cellules_.at(static_cast<std::size_t>(numero))->lignes();
}

// An unknown number leaves the pane as it is. The lookup also protects the indexing by number that
// follows.
void FenetreTableauPeriodique::afficher_detail(int numero) {
    const elements::Element* element = elements::INDEX_PAR_NUMERO.trouver(numero);
    if (element == nullptr)
        return;
    const std::string langue = langue_courante_();

    const statistiques::ResumeUtilisation& usage = utilisation_[static_cast<std::size_t>(numero)];
    // The first words of the word set in code-point order.
    QStringList exemples;
    for (const std::string& mot : usage.exemples)
        exemples << depuis_utf8(mot);
    const QString texte_exemples =
        exemples.isEmpty() ? textes_.at("aucun_exemple_mot") : exemples.join(QStringLiteral(", "));

    // The state is translated with the table built for the window's language, while the element's
    // name follows the current one.
    QString etat = etats_.at(std::string(elements::etat_physique(numero)));
    if (numero >= elements::SEUIL_ETAT_THEORIQUE)
        etat += textes_.at("etat_theorique_suffixe");

    const QString nom = depuis_utf8(element->nom(langue));
    // Announced: the element shown is the result of the click, Return or Space.
    annoncer(label_titre_element,
             QStringLiteral("%1 -- %2 (%3)").arg(numero).arg(depuis_utf8(element->symbole), nom));
    // Has to follow the new title, because it measures the words the label holds.
    _ajuster_titre();

    // The tile is painted once, for the canvas width of this moment.
    const qreal ratio = canevas_element->devicePixelRatioF();
    // The width in view: the pane may be narrower than its content.
    const int largeur = std::max(1, std::min(static_cast<int>(largeur_disponible(*canevas_element)),
                                             defilement_infos->viewport()->width() - 12));
    // The image is allocated in device pixels and then given its ratio, so painting stays in
    // logical units. At a ratio of 2 the height of 170 takes 340 device pixels, and the tile stays
    // sharp.
    QPixmap image(QSize(largeur, TAILLE_TUILE_DETAIL) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the label takes the image.
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        const std::array<std::string_view, 1> symboles{element->symbole};
        _peindre_cases(peintre, largeur, symboles, langue,
                       {cases_pleines(TAILLE_TUILE_DETAIL, TAILLE_TUILE_DETAIL)});
    }
    canevas_element->setPixmap(image);
    canevas_element->setAccessibleName(depuis_utf8(element->symbole));

    // A symbol absent from the table is shown with the value 0.
    const auto valeur = table_valeurs_.find(element->symbole);
    texte_description->clear();
    texte_description->setPlainText(formater(
        textes_.at("detail_element_court"),
        {depuis_utf8(element->nom_fr), depuis_utf8(element->nom_en), depuis_utf8(element->nom_es),
         depuis_utf8(element->nom_famille(langue)),
         elements::masse_atomique(numero).empty() ? QStringLiteral("?")
                                                  : depuis_utf8(elements::masse_atomique(numero)),
         etat, valeur == table_valeurs_.end() ? 0 : valeur->second, nom_langue(langue),
         usage.nb_mots, usage.occurrences, texte_exemples}));
    texte_description->setReadOnly(true);
}

// The grid first gets what the pane's preferred width leaves, but not less than its reduced
// minimum. The outer std::min decides last, so in a tight window the pane's minimum wins over the
// grid's.
void FenetreTableauPeriodique::_positionner_separateur_tableau() {
    // Applies any pending layout first; otherwise the width read below could be out of date.
    if (layout() != nullptr)
        layout()->activate();
    const int largeur = panneau_tableau->width();
    const int poignee = panneau_tableau->handleWidth();
    // The grid's cells shrink first; the pane keeps a readable width, and when even the
    // smallest cells leave it less, the grid scrolls.
    const int position =
        std::min(std::max(LARGEUR_MIN_GRILLE_REDUITE, largeur - LARGEUR_PANNEAU_INFOS),
                 largeur - poignee - LARGEUR_MIN_PANNEAU_INFOS);
    const int reste = largeur - poignee - position;
    // Too narrow for the divider's place: it stays where it is.
    if (position <= 0 || reste <= 0)
        return;
    panneau_tableau->setSizes({position, reste});
}

// Returns the number it was given if there is no neighbour in that direction, for a number without
// a place in the grid and for any other key. Callers can therefore mark the result without testing
// it.
int FenetreTableauPeriodique::voisin(int numero, int direction_touche) {
    const auto depart = tableau_periodique::position(numero);
    if (!depart)
        return numero;
    int rangee = depart->rangee;
    int colonne = depart->colonne;
    const int nb_rangees = tableau_periodique::NB_RANGEES;
    const int nb_colonnes = tableau_periodique::NB_COLONNES;
    switch (direction_touche) {
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // Reading order: the end of a row continues on the next one.
        const int pas = direction_touche == Qt::Key_Right ? 1 : -1;
        // Numbers the places row by row from 0: row 2, column 1 has the index nb_colonnes. One
        // step past the end of a row thus lands on the start of the next.
        int indice = (rangee - 1) * nb_colonnes + (colonne - 1) + pas;
        // Empty places give 0 and are passed over. The search ends at the first and last places
        // without going round to the other end.
        for (; indice >= 0 && indice < nb_rangees * nb_colonnes; indice += pas) {
            if (const int trouve = tableau_periodique::numero_en(indice / nb_colonnes + 1,
                                                                 indice % nb_colonnes + 1))
                return trouve;
        }
        return numero;
    }
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int pas = direction_touche == Qt::Key_Down ? 1 : -1;
        // Stays in the same column and jumps over its gaps, up to the edge of the grid.
        for (rangee += pas; rangee >= 1 && rangee <= nb_rangees; rangee += pas) {
            if (const int trouve = tableau_periodique::numero_en(rangee, colonne))
                return trouve;
        }
        return numero;
    }
    default:
        return numero;
    }
}

// A number outside 1 to 118, or without a cell, is ignored and the former mark remains.
void FenetreTableauPeriodique::_marquer(int numero) {
    CelluleElement* nouvelle =
        numero >= 1 && numero <= 118 ? cellules_[static_cast<std::size_t>(numero)] : nullptr;
    if (nouvelle == nullptr)
        return;
    CelluleElement* ancienne = cellules_[static_cast<std::size_t>(numero_marque_)];
    // The grid's focus is its marked cell's: one Tab stop, which the arrows move.
    const bool focalisee = grille->hasFocus();
    // Updated before the focus moves, because the event filter compares the cell that gains the
    // focus with this number.
    numero_marque_ = numero;
    // The cell must accept the focus before it becomes the grid's proxy and receives it.
    nouvelle->setFocusPolicy(Qt::StrongFocus);
    // The focus was read before this line on purpose: a widget with a proxy answers hasFocus for
    // the proxy, so the grid would now answer for the new cell.
    grille->setFocusProxy(nouvelle);
    if (focalisee)
        nouvelle->setFocus(Qt::OtherFocusReason);
    // Marking the same cell again is allowed, and without this test it would lose the focus policy
    // it has just been given.
    if (ancienne != nouvelle) {
        ancienne->definir_marque(false);
        ancienne->setFocusPolicy(Qt::NoFocus);
    }
    // The frame is painted only while the grid has the keyboard; without it the number is still
    // remembered, and the frame appears when the focus arrives.
    nouvelle->definir_marque(focalisee);
    grille->setAccessibleDescription(nouvelle->accessibleName());
    defilement_grille->ensureWidgetVisible(nouvelle, 0, 0);
}

void FenetreTableauPeriodique::_ajuster_cellules() {
    // The width the grid may take without scrolling, its vertical scroll bar set aside so
    // that showing it does not change the cells again.
    const int barre = defilement_grille->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int disponible = defilement_grille->width() - barre - 2 * ESPACE_AUTOUR_CELLULE;
    // The division rounds down, so the columns together do not exceed the room: 1000 pixels over
    // 18 columns would give 55 each, 990 in all. At the lower bound the grid may be wider than its
    // area and scrolls.
    const int taille = std::clamp(disponible / tableau_periodique::NB_COLONNES, TAILLE_CELLULE_MIN,
                                  TAILLE_CELLULE);
    if (taille == taille_cellule_)
        return;
    taille_cellule_ = taille;
    auto* disposition = qobject_cast<QGridLayout*>(grille->layout());
    // taille is the whole step from one cell to the next; the cell gets it less the space on both
    // sides.
    for (int rangee = 0; rangee < tableau_periodique::NB_RANGEES; ++rangee)
        disposition->setRowMinimumHeight(rangee, taille - 2 * ESPACE_AUTOUR_CELLULE);
    for (int colonne = 0; colonne < tableau_periodique::NB_COLONNES; ++colonne)
        disposition->setColumnMinimumWidth(colonne, taille - 2 * ESPACE_AUTOUR_CELLULE);
    for (CelluleElement* cellule : cellules_)
        if (cellule != nullptr)
            cellule->definir_taille(taille - 2 * ESPACE_AUTOUR_CELLULE);
}

// Reads the typed characters as an atomic number or a symbol; 0 means that they name no element.
int FenetreTableauPeriodique::_element_saisi() const {
    if (saisie_.isEmpty())
        return 0;
    bool nombre = false;
    const int numero = saisie_.toInt(&nombre);
    // Digits are not tried as a symbol: "26" gives 26, and "999" gives 0.
    if (nombre)
        return elements::INDEX_PAR_NUMERO.trouver(numero) != nullptr ? numero : 0;
    // The index is keyed by lower-case symbols, so "fe", "Fe" and "FE" find the same element.
    const elements::Element* element =
        elements::INDEX_PAR_SYMBOLE_MINUSCULE.trouver(saisie_.toLower().toStdString());
    return element != nullptr ? element->numero : 0;
}

// Returns true for the keys it handles, after refreshing the typed-text label. On false the caller
// passes the event on, which leaves Tab and Escape to the window.
bool FenetreTableauPeriodique::_touche_grille(int touche, const QString& texte) {
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Moving the mark abandons the entry.
        saisie_.clear();
        _marquer(voisin(numero_marque_, touche));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With an entry, Return marks and shows the element it names; with none, it shows the
        // marked one.
        if (!saisie_.isEmpty()) {
            const int numero = _element_saisi();
            // Cleared before the test, so an entry that names nothing disappears too, and the mark
            // and the pane stay as they were.
            saisie_.clear();
            if (numero == 0)
                break;
            _marquer(numero);
        }
        afficher_detail(numero_marque_);
        break;
    case Qt::Key_Space:
        // Unlike Return, Space ignores what was typed and shows the marked element.
        saisie_.clear();
        afficher_detail(numero_marque_);
        break;
    case Qt::Key_Backspace:
        saisie_.chop(1);
        break;
    default: {
        // Only ASCII letters are taken, so an accented letter is not added to the entry.
        const bool lettre = texte.size() == 1 && texte[0].isLetter() && texte[0].unicode() < 0x80;
        const bool chiffre = texte.size() == 1 && texte[0] >= u'0' && texte[0] <= u'9';
        if (!lettre && !chiffre)
            return false;
        // A new kind of character starts a new entry: "Fe" and "26" never mix.
        if (!saisie_.isEmpty() && saisie_.back().isDigit() != chiffre)
            saisie_.clear();
        // Keeps the last three characters: "2" typed after "118" leaves "182".
        saisie_ = (saisie_ + texte).right(LONGUEUR_SAISIE_MAX);
        break;
    }
    }
    // The keyboard sign tells what the typed text is for, in every language.
    label_saisie_clavier->setText(saisie_.isEmpty() ? QString()
                                                    : QStringLiteral("\u2328 ") + saisie_);
    // Screen readers get the typed characters without the keyboard sign.
    label_saisie_clavier->setAccessibleName(saisie_);
    return true;
}

bool FenetreTableauPeriodique::eventFilter(QObject* objet, QEvent* evenement) {
    // The filter is already installed on the grid and its cells while the widgets are being
    // created, before the information pane exists; that is why the next branch tests its pointer.
    if (objet == defilement_grille) {
        if (evenement->type() == QEvent::Resize)
            _ajuster_cellules();
    } else if (defilement_infos != nullptr && objet == defilement_infos->viewport()) {
        if (evenement->type() == QEvent::Resize) {
            // The pane's width decides both the legend's columns and the title's size, so both are
            // computed again.
            _disposer_legende();
            _ajuster_titre();
        }
    } else if (objet == grille) {
        switch (evenement->type()) {
        case QEvent::KeyPress: {
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            // Combinations with Ctrl, Alt or Meta are left for shortcuts and are not taken as
            // typed letters.
            if (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                break;
            if (_touche_grille(touche->key(), touche->text()))
                return true;
            break;
        }
        default:
            break;
        }
    } else if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut) {
        // The mark shows where the keyboard is, while the grid has it.
        if (auto* cellule = dynamic_cast<CelluleElement*>(objet))
            cellule->definir_marque(evenement->type() == QEvent::FocusIn &&
                                    cellule->numero() == numero_marque_);
    } else if (evenement->type() == QEvent::MouseButtonPress) {
        const auto* clic = static_cast<QMouseEvent*>(evenement);
        if (auto* cellule = dynamic_cast<CelluleElement*>(objet);
            cellule != nullptr && clic->button() == Qt::LeftButton) {
            saisie_.clear();
            label_saisie_clavier->clear();
            // Done before the new mark: the focus first reaches the former marked cell through the
            // proxy, then _marquer finds the grid focused and carries the focus to the clicked
            // cell.
            grille->setFocus(Qt::MouseFocusReason);
            _marquer(cellule->numero());
            afficher_detail(cellule->numero());
            // Consumed here, so the label does not handle the same press again.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void FenetreTableauPeriodique::imprimer_tableau() {
    // Printing needs the dialogs to ask for a file; without them the command does nothing.
    if (!dialogues)
        return;
    const std::optional<FichierChoisi> choisi = dialogues->fichier_et_type_a_enregistrer(
        this,
        {QStringLiteral(".pdf"), textes_.at("type_affiche_a4"), QStringLiteral("*.pdf"),
         QStringLiteral("zorvane_tableau.pdf")},
        {textes_.at("type_affiche_a3")});
    if (!choisi)
        return;
    const std::filesystem::path chemin(choisi->chemin.toStdU16String());
    try {
        DemandeAffiche demande;
        demande.langue = langue_courante_();
        // The poster follows the window's present state: the current language and the display mode
        // chosen for the cells.
        demande.affichage = mode_affichage_;
        // Type 1 is the A3 entry, offered after the A4 one; any other value gives A4.
        demande.papier = choisi->type == 1 ? Papier::a3 : Papier::a4;
        ecrire_affiche_pdf(chemin, demande);
        // Shown only once the writing has returned without an exception; a failure goes to the
        // handler below and its message is shown instead.
        dialogues->information(this, windowTitle(),
                               formater(textes_.at("affiche_pdf_enregistree"),
                                        {QDir::toNativeSeparators(choisi->chemin)}));
    } catch (const std::exception& e) {
        dialogues->erreur(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

} // namespace zorvane::gui
