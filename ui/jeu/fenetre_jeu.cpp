/*
 * Runs a timed word game played with a hand of element tiles. The tile numbers, drawn or typed, go
 * through _recalculer, which turns them into symboles_, empties selection_, rebuilds the tile
 * widgets and finds the playable words. Clicks and keys then change selection_, a list of
 * positions in symboles_, and two refresh methods redraw the highlights and the built word from
 * it. _attribuer turns a valid word into points for a player. A one-second-style countdown,
 * re-armed by its own handler, draws a new series when it runs out. Positions are meaningful for
 * the current hand only, so a new hand must clear them.
 */
#include "ui/jeu/fenetre_jeu.h"

#include "core/cache_analyse.h"
#include "core/elements.h"
#include "core/texte.h"
#include "ui/commun/bouton_plat.h"
#include "ui/commun/constantes.h"
#include "ui/commun/disposition_fluide.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/rangee.h"
#include "ui/commun/textes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvane::gui {

namespace {

constexpr int LARGEUR_ENVELOPPE = 780;
constexpr int ANNEAU = 3;      // ring around a hand tile
// The ring and this space frame the tile on its four sides. sizeHint, paintEvent and the minimum
// height of the hand's frame use both values, so a change here moves the three together.
constexpr int MARGE_TUILE = 2; // space around the ring
// Each keystroke in the tile entry restarts this delay, so the hand is rebuilt 300 ms after the
// last key and not for half-typed numbers.
constexpr int DELAI_SAISIE_MS = 300;
/// Widest a player's name is shown on its button before it is cut.
constexpr int LARGEUR_NOM_JOUEUR_MAX = 180;
constexpr int HAUTEUR_MIN_RESULTATS = 180;
constexpr int MARGE_X_BOUTON_JOUEUR = 12;
constexpr int MARGE_Y_BOUTON_JOUEUR = 8;

constexpr int MARGE = 8;
constexpr int ESPACE = 4;
constexpr int ESPACE_LARGE = 8;
constexpr int ESPACE_BOUTONS_MOT = 10;
constexpr int ESPACE_USAGE = 12;
// QMargins takes left, top, right, bottom. The sets with a zero top or bottom leave that gap to
// the neighbouring block, since the page's own layout has no spacing.
constexpr QMargins MARGES_PLEINES(MARGE, MARGE, MARGE, MARGE);
constexpr QMargins MARGES_BARRE(MARGE, MARGE, MARGE, 0);
constexpr QMargins MARGES_TITRE(MARGE, ESPACE, MARGE, 0);
constexpr QMargins MARGES_COTES(MARGE, 0, MARGE, 0);
constexpr QMargins MARGES_BLOC_MOT(MARGE, 0, MARGE, ESPACE);
constexpr QMargins MARGES_RANGEE_RESULTATS(MARGE, ESPACE, MARGE, ESPACE);
constexpr QMargins MARGES_MEILLEUR_MOT(MARGE, 0, 0, 0);

// The result holds the address of the table, not a copy: the caller must keep the table alive and
// in place as long as the options are used.
OptionsCases options_jeu(const jeu::TableValeurs& valeurs) {
    return {cases_pleines(LARGEUR_CASE_JEU, HAUTEUR_CASE_JEU, ESPACEMENT_CASE_JEU), &valeurs};
}

/// Number of leading code points two texts share.
std::size_t prefixe_commun(std::string_view a, std::string_view b) {
    // Counting bytes would be wrong for accented letters: "é" and "è" start with the same UTF-8
    // byte but are different letters, and here they count as 0 in common.
    const std::u32string pa = texte::vers_points_code(a);
    const std::u32string pb = texte::vers_points_code(b);
    std::size_t n = 0;
    while (n < pa.size() && n < pb.size() && pa[n] == pb[n])
        ++n;
    return n;
}

} // namespace

// Finds the word sharing the longest start with the candidate without scanning the list, because
// in a sorted list that word is next to the candidate's insertion point. The list must be sorted
// by std::string's own order. With "banane", "bande", "carte" and the candidate "bano", the
// insertion point is "carte" (0 in common), the word before it is "bande" (3 in common), and
// "bande" is returned.
std::optional<std::string> _mot_le_plus_proche(const std::vector<std::string>& mots_tries,
                                               std::string_view candidat) {
    if (mots_tries.empty() || candidat.empty())
        return std::nullopt;
    const auto it = std::lower_bound(mots_tries.begin(), mots_tries.end(), candidat);
    std::optional<std::string> meilleur;
    std::size_t meilleur_prefixe = 0;
    auto examiner = [&](const std::string& mot) {
        const std::size_t p = prefixe_commun(mot, candidat);
        // The strict comparison does two things: a word with no common start is never kept, so the
        // result can be nullopt, and on a tie the word at the insertion point wins over the one
        // before it.
        if (p > meilleur_prefixe) {
            meilleur_prefixe = p;
            meilleur = mot;
        }
    };
    // The insertion point can be the end of the list (candidate after the last word) or its
    // beginning (nothing before it), so each neighbour is tested before it is read.
    if (it != mots_tries.end())
        examiner(*it);
    if (it != mots_tries.begin())
        examiner(*std::prev(it));
    return meilleur;
}

// Replaces rows and headers between the two reset calls, so that an attached view drops its old
// indexes and never reads a half-changed table.
void ModeleResultatsJeu::definir(std::vector<LigneResultatJeu> lignes, QStringList entetes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    entetes_ = std::move(entetes);
    endResetModel();
}

int ModeleResultatsJeu::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a row, and rows have no children. Without this test a
    // tree view would find the whole table again under each row.
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModeleResultatsJeu::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ModeleResultatsJeu::data(const QModelIndex& index, int role) const {
    // An index past the last row gives an empty value, which protects the unchecked vector access
    // that follows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LigneResultatJeu& ligne = lignes_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return ligne.mot;
        case 1:
            return ligne.tuiles;
        // Column 2 falls here. The score is returned as a number, not as text.
        default:
            return ligne.score;
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModeleResultatsJeu::headerData(int section, Qt::Orientation orientation, int role) const {
    // Until definir has supplied headers, entetes_ is empty and this test answers for all
    // sections.
    if (orientation != Qt::Horizontal || section < 0 || section >= entetes_.size())
        return {};
    if (role == Qt::DisplayRole)
        return entetes_[section];
    if (role == Qt::TextAlignmentRole)
        return section == 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The tile knows nothing of the game: it gets its language and its accessible name through the two
// functions. nom_accessible_ is already called in this constructor, so whatever it reads must be
// ready before the tile is created.
TuileMain::TuileMain(std::string symbole, const jeu::TableValeurs& valeurs,
                     std::function<std::string()> langue,
                     std::function<QString(bool)> nom_accessible, QWidget* parent)
    : QWidget(parent), symbole_(std::move(symbole)), valeurs_(valeurs), langue_(std::move(langue)),
      nom_accessible_(std::move(nom_accessible)) {
    setCursor(Qt::PointingHandCursor);
    // The window makes one tile of the hand its Tab stop; a click focuses any.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(sizeHint());
    setAccessibleName(nom_accessible_(false));
}

QSize TuileMain::sizeHint() const {
    // Ring and space on both sides: 2 * (3 + 2) = 10 pixels more than the painted case in width
    // and in height.
    const int bord = 2 * (ANNEAU + MARGE_TUILE);
    return {LARGEUR_CASE_JEU + bord, HAUTEUR_CASE_JEU + bord};
}

void TuileMain::definir_choisie(bool choisie) {
    // The window calls this for the whole hand after a change of selection. Leaving early keeps
    // the unchanged tiles from being repainted and from signalling a choice that did not happen.
    if (choisie == choisie_)
        return;
    choisie_ = choisie;
    setAccessibleName(nom_accessible_(choisie_));
    signaler_choix(this);
    update();
}

void TuileMain::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    if (choisie_) {
        // The green is filled as a full rectangle 2 pixels in from the edge. The case painted
        // afterwards starts 5 pixels in and covers the middle, which leaves a 3-pixel ring; the
        // order of the two paintings matters.
        peintre.fillRect(
            QRect(MARGE_TUILE, MARGE_TUILE, width() - 2 * MARGE_TUILE, height() - 2 * MARGE_TUILE),
            QColor(QStringLiteral("#2a9d3f")));
    }
    if (hasFocus()) {
        // The keyboard's mark, in the space around the ring.
        peintre.setPen(QPen(QColor(QStringLiteral("#2a5a9e")), 1, Qt::DotLine));
        // drawRect draws its right and bottom lines one pixel beyond the rectangle's size, so the
        // rectangle is made one pixel smaller to keep them inside the widget.
        peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    peintre.translate(MARGE_TUILE + ANNEAU, MARGE_TUILE + ANNEAU);
    const std::array<std::string_view, 1> symboles{symbole_};
    _peindre_cases(peintre, LARGEUR_CASE_JEU, symboles, langue_(), options_jeu(valeurs_));
}

void TuileMain::mousePressEvent(QMouseEvent* evenement) {
    // The tile does not change its own state: it reports the click, and the window answers through
    // definir_choisie once selection_ is updated.
    if (evenement->button() == Qt::LeftButton)
        emit cliquee();
}

void TuileMain::focusInEvent(QFocusEvent* evenement) {
    QWidget::focusInEvent(evenement);
    // paintEvent draws the dotted mark from hasFocus, so gaining or losing the focus has to ask
    // for a repaint.
    update();
}

void TuileMain::focusOutEvent(QFocusEvent* evenement) {
    QWidget::focusOutEvent(evenement);
    update();
}

// Prepares the game's data first, then builds the widgets, connects them, lays them out and writes
// their texts, in that order because each step uses the pointers the earlier ones set. The hand
// starts empty: the first series comes from the button, from typing or from the end of the
// countdown.
FenetreJeu::FenetreJeu(Session& session, ConfigurationPartie configuration,
                       solver::Resultats resultats_jeu, int intervalle_tic_ms,
                       std::mt19937* generateur, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(session.langue()), QStringLiteral("fenetre_jeu"),
                   QStringLiteral("Zorvane Tiles"), parent),
      langue_(session.langue()), mots_(new MotsDeLangue(session, langue_, this)), textes_(textes()),
      configuration_(std::move(configuration)), resultats_jeu_(std::move(resultats_jeu)),
      generateur_(generateur) {
    // The values and the draw weights are both derived from the playable words, so they are read
    // from the member: the parameter has been moved from by now.
    valeurs_ = jeu::construire_table_valeurs(resultats_jeu_);
    poids_ = jeu::construire_poids_tirage(resultats_jeu_);
    mots_valides_jeu_.reserve(resultats_jeu_.size());
    for (const auto& r : resultats_jeu_)
        mots_valides_jeu_.push_back(r.mot);
    // _mot_le_plus_proche does a binary search in this list and needs it sorted.
    std::sort(mots_valides_jeu_.begin(), mots_valides_jeu_.end());
    // One score per name, in the same order: a player's index is the same in the names, in scores_
    // and in boutons_joueurs_.
    scores_.assign(static_cast<std::size_t>(configuration_.noms.size()), 0);
    temps_restant_ = configuration_.duree_secondes;
    // Single shot: _tic_minuterie starts it again when its work is done, so ticks do not pile up
    // while a new series is being built.
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(intervalle_tic_ms);
    minuterie_recalcul_.setSingleShot(true);
    minuterie_recalcul_.setInterval(DELAI_SAISIE_MS);
    installer_accessibilite_activables();

    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();

    resize(820, 720);
    setMinimumSize(560, 480);
    _appliquer_icone(this);
    label_compteur->setText(t("aucune_tuile"));
    label_erreur_saisie->hide();
    _rafraichir_mot_construit();
    bouton_annuler_tuile->hide();
    // Called directly to write the countdown for the first time and to start the timer, which
    // nothing else starts.
    _tic_minuterie();
    _definir_focus_initial(champ_tuiles);
}

void FenetreJeu::_creer_widgets() {
    auto nommer = [](QWidget* w, const char* nom) {
        w->setObjectName(QString::fromLatin1(nom));
        return w;
    };
    bouton_retour = new QPushButton(this);
    nommer(bouton_retour, "bouton_retour_principal");
    label_astuce_echap = new QLabel(this);
    nommer(label_astuce_echap, "astuce_echap_retour");
    label_tuiles_main = new QLabel(this);
    nommer(label_tuiles_main, "label_tuiles_main");
    bouton_nouvelle_serie = new QPushButton(this);
    nommer(bouton_nouvelle_serie, "bouton_nouvelle_serie");
    champ_tuiles = new QLineEdit(this);
    nommer(champ_tuiles, "champ_tuiles");
    label_mode_usage = new QLabel(this);
    nommer(label_mode_usage, "label_mode_usage");
    radio_usage_unique = new QRadioButton(this);
    nommer(radio_usage_unique, "usage_unique");
    radio_usage_multiple = new QRadioButton(this);
    nommer(radio_usage_multiple, "usage_multiple");
    groupe_usage = new QButtonGroup(this);
    groupe_usage->addButton(radio_usage_unique);
    groupe_usage->addButton(radio_usage_multiple);
    // Checked before _connecter runs, so this first choice does not trigger a recalculation on
    // widgets that are still being created.
    radio_usage_unique->setChecked(true);
    label_erreur_saisie = new QLabel(this);
    nommer(label_erreur_saisie, "label_erreur_saisie");
    label_titre_tuiles = new QLabel(this);
    nommer(label_titre_tuiles, "titre_tuiles_actuelles");
    label_astuce_clic = new QLabel(this);
    nommer(label_astuce_clic, "astuce_clic_tuiles");
    cadre_tuiles_main = new QFrame(this);
    nommer(cadre_tuiles_main, "cadre_tuiles_main");
    // A Tab stop once the hand holds tiles (its current tile takes the focus).
    cadre_tuiles_main->setFocusPolicy(Qt::NoFocus);
    bouton_effacer_mot = new QPushButton(this);
    nommer(bouton_effacer_mot, "bouton_effacer_mot");
    bouton_annuler_tuile = new QPushButton(this);
    nommer(bouton_annuler_tuile, "bouton_annuler_tuile");
    label_score = new QLabel(this);
    nommer(label_score, "label_score");
    // The surface receives the address of valeurs_ through its options, so the table must stay a
    // member that lives as long as the window.
    surface_mot_construit =
        new SurfaceCases([langue = langue_] { return langue; }, options_jeu(valeurs_), this);
    nommer(surface_mot_construit, "surface_mot_construit");
    label_suggestion = new QLabel(this);
    nommer(label_suggestion, "label_suggestion");
    cadre_joueurs = new QGroupBox(this);
    nommer(cadre_joueurs, "cadre_joueurs");
    label_minuterie = new QLabel(cadre_joueurs);
    nommer(label_minuterie, "label_minuterie");
    bouton_nouvelle_partie = _creer_bouton_plat(QStringLiteral("bouton_nouvelle_partie"),
                                                {.fond = QStringLiteral("#607080"),
                                                 .fond_actif = QStringLiteral("#4a5866"),
                                                 .taille = 10,
                                                 .gras = true},
                                                cadre_joueurs);
    menu_nouvelle_partie = new QMenu(this);
    nommer(menu_nouvelle_partie, "menu_nouvelle_partie");
    for (qsizetype i = 0; i < configuration_.noms.size(); ++i) {
        // The colours are reused from the first one when there are more players than colours, so
        // the index stays in range for any number of names.
        const QString couleur = QString::fromLatin1(
            COULEURS_JOUEURS[static_cast<std::size_t>(i) % COULEURS_JOUEURS.size()]);
        boutons_joueurs_.push_back(_creer_bouton_plat(QStringLiteral("bouton_joueur_%1").arg(i + 1),
                                                      {.fond = couleur,
                                                       .fond_actif = couleur,
                                                       .marge_x = MARGE_X_BOUTON_JOUEUR,
                                                       .marge_y = MARGE_Y_BOUTON_JOUEUR,
                                                       .taille = 10,
                                                       .gras = true},
                                                      cadre_joueurs));
    }
    label_compteur = new QLabel(this);
    nommer(label_compteur, "label_compteur");
    bouton_voir_mots = new QPushButton(this);
    nommer(bouton_voir_mots, "bouton_voir_mots");
    bouton_indice = new QPushButton(this);
    nommer(bouton_indice, "bouton_indice");
    label_meilleur_mot = new QLabel(this);
    nommer(label_meilleur_mot, "label_meilleur_mot");
    cadre_resultats = new QWidget(this);
    nommer(cadre_resultats, "cadre_resultats");
    arbre_resultats = new QTreeView(cadre_resultats);
    nommer(arbre_resultats, "arbre_resultats");
    modele_resultats = new ModeleResultatsJeu(arbre_resultats);
    arbre_resultats->setModel(modele_resultats);
}

void FenetreJeu::_connecter() {
    connect(bouton_retour, &QPushButton::clicked, this, &FenetreJeu::_fermer);
    connect(bouton_nouvelle_serie, &QPushButton::clicked, this, &FenetreJeu::_nouvelle_serie);
    // Typing waits for a pause; a series written by the program recalculates at once.
    connect(champ_tuiles, &QLineEdit::textEdited, this, [this] { minuterie_recalcul_.start(); });
    connect(&minuterie_recalcul_, &QTimer::timeout, this, &FenetreJeu::_recalculer);
    // A change of mode toggles both radio buttons, one off and one on. Reacting only to the one
    // switched on runs _mode_usage_change once per change.
    connect(radio_usage_unique, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            _mode_usage_change();
    });
    connect(radio_usage_multiple, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            _mode_usage_change();
    });
    connect(bouton_effacer_mot, &QPushButton::clicked, this, &FenetreJeu::_effacer_mot);
    connect(bouton_annuler_tuile, &QPushButton::clicked, this, &FenetreJeu::_annuler_tuile);
    connect(&minuterie_, &QTimer::timeout, this, &FenetreJeu::_tic_minuterie);
    connect(bouton_nouvelle_partie, &QPushButton::clicked, this,
            &FenetreJeu::_ouvrir_menu_nouvelle_partie);
    // The index is captured by value, as the loop variable is gone when the click comes. It stays
    // right because the buttons are created once and keep their order.
    for (std::size_t i = 0; i < boutons_joueurs_.size(); ++i)
        connect(boutons_joueurs_[i], &QPushButton::clicked, this, [this, i] { _attribuer(i); });
    connect(bouton_voir_mots, &QPushButton::clicked, this, [this] { _afficher_resultats(false); });
    connect(bouton_indice, &QPushButton::clicked, this, [this] { _afficher_resultats(true); });
    // The filter lets the window handle the hand's keys in eventFilter without a class of its own
    // for the frame.
    cadre_tuiles_main->installEventFilter(this);
}

void FenetreJeu::_disposer() {
    using E = ElementRangee;
    QBoxLayout* fenetre = _disposition_fenetre();
    // Below the band everything scrolls, so a small window never squeezes the tiles.
    auto* defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("defilement_jeu"));
    // Not a Tab stop: it scrolls to whatever control takes the focus.
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* contenu = new QWidget(defilement);
    contenu->setObjectName(QStringLiteral("contenu_jeu"));
    defilement->setWidget(contenu);
    fenetre->addWidget(defilement, 1);
    auto* disposition = new QVBoxLayout(contenu);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    disposition->addLayout(
        _rangee(MARGES_BARRE, -1,
                {bouton_retour, E::vide(ESPACE_LARGE), label_astuce_echap, E::ressort(1)}));

    label_tuiles_main->setWordWrap(true);
    label_tuiles_main->setMaximumWidth(LARGEUR_ENVELOPPE);
    // The label as buddy lets a mnemonic in its text, if there is one, send the focus to the
    // entry.
    label_tuiles_main->setBuddy(champ_tuiles);
    label_erreur_saisie->setWordWrap(true);
    label_erreur_saisie->setMaximumWidth(LARGEUR_ENVELOPPE);
    _colorer_texte(label_erreur_saisie, QColor(QString::fromLatin1(COULEUR_ERREUR)));
    auto* saisie = _remplir_rangee(new QVBoxLayout, MARGES_PLEINES, ESPACE, {label_tuiles_main});
    saisie->addLayout(
        _rangee(QMargins(), -1, {bouton_nouvelle_serie, E::vide(ESPACE), {champ_tuiles, 1}}));
    saisie->addLayout(_rangee(QMargins(), 0,
                              {label_mode_usage, E::vide(ESPACE_LARGE), radio_usage_unique,
                               E::vide(ESPACE_USAGE), radio_usage_multiple, E::ressort(1)}));
    saisie->addWidget(label_erreur_saisie);
    disposition->addLayout(saisie);

    label_titre_tuiles->setContentsMargins(MARGES_TITRE);
    disposition->addWidget(label_titre_tuiles);
    label_astuce_clic->setContentsMargins(MARGES_COTES);
    _colorer_texte(label_astuce_clic, QColor(QStringLiteral("#555555")));
    disposition->addWidget(label_astuce_clic);
    // A long hand carries on on a new row rather than widen the page past the window.
    disposition_tuiles_main = new DispositionFluide(cadre_tuiles_main, 0);
    disposition_tuiles_main->setContentsMargins(MARGES_PLEINES);
    // Room for one row of tiles even when the hand is empty, so the blocks below do not jump when
    // the first tiles arrive: the case height, 10 pixels of ring and space, and 16 of margins.
    cadre_tuiles_main->setMinimumHeight(HAUTEUR_CASE_JEU + 2 * (ANNEAU + MARGE_TUILE) + 2 * MARGE);
    // The rule selects by object name, so it depends on the name given in _creer_widgets and
    // leaves other frames inside this one without a border.
    cadre_tuiles_main->setStyleSheet(
        QStringLiteral("QFrame#cadre_tuiles_main:focus { border: 1px dotted #2a5a9e; }"));
    disposition->addWidget(cadre_tuiles_main);

    label_score->setFont(_police(18, true));
    surface_mot_construit->setFixedHeight(HAUTEUR_CASE_JEU);
    label_suggestion->setFont(_police(11));
    label_suggestion->setStyleSheet(
        QStringLiteral("QLabel { background-color: #fff6d5; color: #7a5c00; padding: 3px 8px; }"));
    auto* bloc_mot = new QVBoxLayout;
    bloc_mot->setContentsMargins(MARGES_BLOC_MOT);
    bloc_mot->setSpacing(ESPACE);
    bloc_mot->addLayout(_rangee(QMargins(), 0,
                                {bouton_effacer_mot,
                                 E::vide(ESPACE_BOUTONS_MOT),
                                 bouton_annuler_tuile,
                                 E::vide(ESPACE_BOUTONS_MOT),
                                 {label_score, 1}}));
    // Aligned left because _rafraichir_mot_construit gives the surface a fixed width that changes
    // with the word's length.
    bloc_mot->addWidget(surface_mot_construit, 0, Qt::AlignLeft);
    bloc_mot->addWidget(label_suggestion);
    disposition->addLayout(bloc_mot);

    // Players: the countdown and the new-game button, then one button per player.
    auto* marge_joueurs = _rangee(MARGES_TITRE, -1, {cadre_joueurs});
    auto* joueurs = new QVBoxLayout(cadre_joueurs);
    joueurs->setContentsMargins(MARGES_PLEINES);
    joueurs->setSpacing(ESPACE_LARGE);
    label_minuterie->setFont(_police(14, true));
    _colorer_texte(label_minuterie, QColor(QStringLiteral("#1a3a6e")));
    joueurs->addLayout(
        _rangee(QMargins(), -1, {label_minuterie, E::ressort(1), bouton_nouvelle_partie}));
    // The buttons carry on on a new line rather than widen the page.
    auto* rangee = new QWidget(cadre_joueurs);
    rangee->setObjectName(QStringLiteral("rangee_joueurs"));
    auto* rangee_joueurs = new DispositionFluide(rangee, ESPACE_LARGE);
    rangee_joueurs->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* bouton : boutons_joueurs_)
        rangee_joueurs->ajouter(bouton, ESPACE_LARGE);
    joueurs->addWidget(rangee);
    disposition->addLayout(marge_joueurs);

    label_compteur->setFont(_police(13, true));
    label_compteur->setContentsMargins(MARGES_TITRE);
    disposition->addWidget(label_compteur);
    label_meilleur_mot->setContentsMargins(MARGES_MEILLEUR_MOT);
    disposition->addLayout(
        _rangee(MARGES_RANGEE_RESULTATS, 0,
                {bouton_voir_mots, E::vide(ESPACE_LARGE), bouton_indice, {label_meilleur_mot, 1}}));

    _remplir_rangee(new QVBoxLayout(cadre_resultats), MARGES_PLEINES, -1, {arbre_resultats});
    arbre_resultats->setRootIsDecorated(false);
    arbre_resultats->setMinimumHeight(HAUTEUR_MIN_RESULTATS);
    arbre_resultats->setUniformRowHeights(true);
    arbre_resultats->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The columns keep the widths set in _afficher_resultats, 540 pixels together. The last one is
    // not stretched, and a narrow window gets a horizontal scroll bar instead of squeezed columns.
    arbre_resultats->header()->setStretchLastSection(false);
    arbre_resultats->header()->setSectionResizeMode(QHeaderView::Fixed);
    disposition->addWidget(cadre_resultats, 1);
    cadre_resultats->hide();
    // Without the results, the free space stays under the blocks.
    disposition->addStretch(0);
}

// Meant to run once, after the widgets exist: it also adds the two menu entries and connects them,
// so a second call would double them.
void FenetreJeu::_remplir_textes() {
    setWindowTitle(t("titre_jeu"));
    auto texte_accessible = [](auto* w, const QString& texte) {
        w->setText(texte);
        w->setAccessibleName(texte);
    };
    texte_accessible(bouton_retour, t("bouton_retour_principal"));
    label_astuce_echap->setText(t("astuce_echap_retour"));
    label_tuiles_main->setText(t("label_tuiles_main"));
    champ_tuiles->setAccessibleName(t("label_tuiles_main"));
    texte_accessible(bouton_nouvelle_serie, t("bouton_nouvelle_serie"));
    label_mode_usage->setText(t("label_mode_usage"));
    texte_accessible(radio_usage_unique, t("usage_unique"));
    texte_accessible(radio_usage_multiple, t("usage_multiple"));
    label_titre_tuiles->setText(t("titre_tuiles_actuelles"));
    label_astuce_clic->setText(t("astuce_clic_tuiles"));
    label_astuce_clic->setToolTip(t("astuce_clavier_tuiles"));
    cadre_tuiles_main->setAccessibleName(t("titre_tuiles_actuelles"));
    texte_accessible(bouton_effacer_mot, t("bouton_effacer_mot"));
    texte_accessible(bouton_annuler_tuile, t("bouton_annuler_tuile"));
    cadre_joueurs->setTitle(t("titre_joueurs"));
    texte_accessible(bouton_nouvelle_partie, t("bouton_nouvelle_partie"));
    QAction* memes = menu_nouvelle_partie->addAction(t("option_memes_joueurs"));
    memes->setObjectName(QStringLiteral("option_memes_joueurs"));
    connect(memes, &QAction::triggered, this, &FenetreJeu::_memes_joueurs);
    QAction* nouveaux = menu_nouvelle_partie->addAction(t("option_nouveaux_joueurs"));
    nouveaux->setObjectName(QStringLiteral("option_nouveaux_joueurs"));
    connect(nouveaux, &QAction::triggered, this, &FenetreJeu::_nouveaux_joueurs);
    texte_accessible(bouton_voir_mots, t("bouton_voir_mots"));
    texte_accessible(bouton_indice, t("bouton_indice"));
    arbre_resultats->setAccessibleName(t("bouton_voir_mots"));
    _reecrire_boutons_joueurs();
}

bool FenetreJeu::usage_multiple() const {
    return radio_usage_multiple->isChecked();
}

// Gives the symbols in the order they were chosen, not in the order of the hand. In multiple use a
// position can be there more than once, and its symbol is then repeated. The positions are not
// checked here: _recalculer keeps them valid by clearing selection_ whenever symboles_ changes.
std::vector<std::string> FenetreJeu::_symboles_choisis() const {
    std::vector<std::string> choisis;
    choisis.reserve(selection_.size());
    for (std::size_t position : selection_)
        choisis.push_back(symboles_[position]);
    return choisis;
}

// The chosen symbols put end to end in small letters, as the word lookup takes them: "C" then "Os"
// gives "cos". An empty selection gives an empty text.
std::string FenetreJeu::_candidat() const {
    std::string candidat;
    for (const std::string& symbole : _symboles_choisis())
        candidat += texte::minuscules(symbole);
    return candidat;
}

// Rebuilds all that depends on the tile entry or on the mode of use. Rejected pieces are listed in
// the error label but do not stop the rest: the numbers that were understood still form the hand.
void FenetreJeu::_recalculer() {
    // A direct call, from a new series or a change of mode, can come while a typing delay is still
    // running. Without this stop the timer would fire afterwards and wipe what the player has
    // chosen since.
    minuterie_recalcul_.stop();
    const jeu::SaisieTuiles saisie =
        jeu::analyser_saisie_tuiles(champ_tuiles->text().toStdString());
    label_erreur_saisie->setVisible(!saisie.rejets.empty());
    if (saisie.rejets.empty()) {
        label_erreur_saisie->clear();
    } else {
        QStringList morceaux;
        for (const std::string& rejet : saisie.rejets)
            morceaux << depuis_utf8(rejet);
        label_erreur_saisie->setText(
            formater(t("jetons_invalides"), {morceaux.join(QStringLiteral(", "))}));
    }
    // The order counts: the new tiles read symboles_ as they are built, and the old positions in
    // selection_ must be gone before the built word is drawn from them.
    symboles_ = jeu::tuiles_vers_symboles(saisie.numeros);
    selection_.clear();
    _reconstruire_tuiles_main();
    _rafraichir_mot_construit();
    // The list on screen belongs to the previous hand, so it is hidden until the player asks
    // again.
    cadre_resultats->hide();
    label_meilleur_mot->clear();
    // With no tile there is nothing to search. trouvailles_ must still be emptied, or the results
    // buttons would list the words of the previous hand.
    if (symboles_.empty()) {
        annoncer(label_compteur, t("aucune_tuile"));
        trouvailles_.clear();
        return;
    }
    trouvailles_ = usage_multiple() ? jeu::mots_possibles_usage_multiple(resultats_jeu_, symboles_)
                                    : jeu::mots_possibles(resultats_jeu_, symboles_);
    annoncer(label_compteur,
             formater(t("nb_mots_possibles"), {static_cast<std::int64_t>(trouvailles_.size())}));
}

void FenetreJeu::_nouvelle_serie() {
    // With a generator supplied by the caller, the draws follow its state and can be repeated from
    // a known seed; with none, the drawing function is called without one.
    const std::vector<int> numeros =
        generateur_ ? jeu::tirer_nouvelle_serie(jeu::NOMBRE_TUILES_PAR_DEFAUT, poids_, *generateur_)
                    : jeu::tirer_nouvelle_serie(jeu::NOMBRE_TUILES_PAR_DEFAUT, poids_);
    QStringList textes;
    for (int n : numeros)
        textes << QString::number(n);
    // setText does not emit textEdited, so the typing delay does not start and _recalculer has to
    // be called here.
    champ_tuiles->setText(textes.join(u' '));
    _recalculer();
}

void FenetreJeu::_reconstruire_tuiles_main() {
    // A keyboard user on the hand stays on it when a new hand replaces the tiles.
    QWidget* focus = QApplication::focusWidget();
    // Read before the tiles are deleted: if the focus is on one of them, deleting it loses that
    // information.
    const bool main_focalisee =
        focus != nullptr && (focus == cadre_tuiles_main || cadre_tuiles_main->isAncestorOf(focus));
    // The proxy is one of the tiles about to be deleted, so the frame lets go of it first.
    cadre_tuiles_main->setFocusProxy(nullptr);
    for (TuileMain* tuile : tuiles_main_)
        delete tuile;
    tuiles_main_.clear();
    // The current tile and the pending letter refer to positions in the old hand. Kept, they could
    // make the next key act on an unrelated tile.
    tuile_courante_ = 0;
    lettre_en_attente_.clear();
    position_en_attente_.reset();
    QWidget* precedent = cadre_tuiles_main;
    for (std::size_t i = 0; i < symboles_.size(); ++i) {
        auto* tuile = new TuileMain(
            symboles_[i], valeurs_, [langue = langue_] { return langue; },
            [this, i](bool choisie) { return _nom_accessible_tuile(i, choisie); },
            cadre_tuiles_main);
        tuile->setObjectName(QStringLiteral("tuile_main_%1").arg(i + 1));
        tuile->setToolTip(t("astuce_clavier_tuiles"));
        connect(tuile, &TuileMain::cliquee, this, [this, i] {
            _focaliser_tuile(i);
            _basculer_tuile(i);
        });
        disposition_tuiles_main->ajouter(tuile, 0);
        // Shown at once (a layout shows new widgets later), so that the focus can go there.
        tuile->setVisible(cadre_tuiles_main->isVisible());
        // New widgets go to the end of the focus chain; the hand's place is after its entry.
        setTabOrder(precedent, tuile);
        precedent = tuile;
        tuiles_main_.push_back(tuile);
    }
    // The hand is one Tab stop: its current tile; an empty hand is none.
    cadre_tuiles_main->setFocusPolicy(tuiles_main_.empty() ? Qt::NoFocus : Qt::StrongFocus);
    if (!tuiles_main_.empty()) {
        // Sets the first tile as the Tab stop and as the frame's proxy. The focus itself is given
        // separately below, since it was on a tile that no longer exists.
        _focaliser_tuile(0);
        if (main_focalisee)
            tuiles_main_.front()->setFocus(Qt::OtherFocusReason);
    } else if (main_focalisee) {
        // An empty hand cannot keep the focus, so it goes back to the entry where new tiles are
        // typed.
        champ_tuiles->setFocus(Qt::OtherFocusReason);
    }
}

// Builds the text a screen reader gets for a tile: its place counted from 1, its symbol, its
// element's name and its points. A symbol without a known element is named by the symbol itself,
// and one without a value counts 0.
QString FenetreJeu::_nom_accessible_tuile(std::size_t position, bool choisie) const {
    const std::string& symbole = symboles_[position];
    const elements::Element* e = elements::INDEX_PAR_SYMBOLE.trouver(symbole);
    const std::string langue = langue_;
    const auto valeur = valeurs_.find(symbole);
    const QString nom = formater(t("tuile_main_accessible"),
                                 {position + 1, symbole,
                                  e != nullptr ? depuis_utf8(e->nom(langue)) : depuis_utf8(symbole),
                                  valeur == valeurs_.end() ? 0 : valeur->second});
    return choisie ? nom + t("tuile_choisie") : nom;
}

// Makes one tile the hand's current tile: the former one goes back to click focus, the new one
// takes the Tab stop and becomes the frame's proxy. A position past the hand is ignored, which
// lets the digit keys call this without a check.
void FenetreJeu::_focaliser_tuile(std::size_t position) {
    if (position >= tuiles_main_.size())
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool main_focalisee =
        focus != nullptr && (focus == cadre_tuiles_main || cadre_tuiles_main->isAncestorOf(focus));
    if (tuile_courante_ < tuiles_main_.size())
        tuiles_main_[tuile_courante_]->setFocusPolicy(Qt::ClickFocus);
    tuile_courante_ = position;
    TuileMain* tuile = tuiles_main_[position];
    tuile->setFocusPolicy(Qt::StrongFocus);
    cadre_tuiles_main->setFocusProxy(tuile);
    // The focus moves only if it was already in the hand, so rebuilding the tiles while the player
    // types does not take it from the entry.
    if (main_focalisee)
        tuile->setFocus(Qt::OtherFocusReason);
}

// Finds the tile a typed symbol should act on. In single use it skips tiles already chosen: with
// the hand O, C, O and position 0 chosen, "O" gives position 2, and once both are chosen it gives
// nullopt. In multiple use the first match is always returned, since it can be chosen again.
std::optional<std::size_t> FenetreJeu::_tuile_du_symbole(std::string_view symbole) const {
    std::optional<std::size_t> premiere;
    for (std::size_t i = 0; i < symboles_.size(); ++i) {
        if (symboles_[i] != symbole)
            continue;
        if (!premiere)
            premiere = i;
        if (usage_multiple() ||
            std::find(selection_.begin(), selection_.end(), i) == selection_.end())
            return i;
    }
    // Every tile of it chosen already: in single use, nothing more to choose.
    return usage_multiple() ? premiere : std::nullopt;
}

// Chooses tiles by typing their symbols, and returns whether the key was used. A letter acts at
// once and is also remembered, because the next one may make a two-letter symbol with it. With C
// and Cl in the hand, "c" chooses C; "l" then puts C back and chooses Cl. Without Cl, "l" is
// treated as a new symbol, L.
bool FenetreJeu::_taper_symbole(const QString& texte) {
    // Only a single unaccented Latin letter is taken. Keys that give no text, such as Shift alone,
    // stop here and leave the pending letter as it is.
    if (texte.size() != 1 || !texte.front().isLetter() || texte.front().unicode() > 0x7F)
        return false;
    const QChar lettre = texte.front();
    // The pending letter is copied and then cleared at once, so it serves for the very next letter
    // only, whichever way the method goes on.
    const QString en_attente = lettre_en_attente_;
    const std::optional<std::size_t> choisie = position_en_attente_;
    lettre_en_attente_.clear();
    position_en_attente_.reset();
    // A small letter may complete the letter just typed into a two-letter symbol of the
    // hand; the one-letter tile that letter chose then goes back.
    if (!en_attente.isEmpty() && lettre.isLower()) {
        if (const auto position = _tuile_du_symbole((en_attente + lettre).toStdString())) {
            // The one-letter tile is removed only if it is still the last one chosen. A click or a
            // Backspace between the two letters may have changed the selection, and another tile
            // must not be taken away.
            if (choisie && !selection_.empty() && selection_.back() == *choisie)
                selection_.pop_back();
            _focaliser_tuile(*position);
            _basculer_tuile(*position);
            return true;
        }
    }
    const QString seule = lettre.toUpper();
    // The letter is kept even when no tile bears it alone: with only Cl in the hand, "c" chooses
    // nothing but "l" then completes it.
    lettre_en_attente_ = seule;
    position_en_attente_ = _tuile_du_symbole(seule.toStdString());
    if (position_en_attente_) {
        _focaliser_tuile(*position_en_attente_);
        _basculer_tuile(*position_en_attente_);
    }
    return true;
}

// In single use a second press takes the tile back, wherever it is in the word: from 0, 2, 1,
// pressing 2 leaves 0, 1. In multiple use each press adds the tile again, so pressing 2 twice
// gives 2, 2.
void FenetreJeu::_basculer_tuile(std::size_t position) {
    if (position >= symboles_.size())
        return;
    const auto it = std::find(selection_.begin(), selection_.end(), position);
    if (!usage_multiple() && it != selection_.end())
        selection_.erase(it);
    else
        selection_.push_back(position);
    _rafraichir_surbrillance();
    _rafraichir_mot_construit();
}

void FenetreJeu::_effacer_mot() {
    selection_.clear();
    _rafraichir_surbrillance();
    _rafraichir_mot_construit();
}

// Removes the latest choice only, one occurrence of a repeated tile. An empty selection is left as
// it is.
void FenetreJeu::_annuler_tuile() {
    if (!selection_.empty())
        selection_.pop_back();
    _rafraichir_surbrillance();
    _rafraichir_mot_construit();
}

// A tile is marked as long as its position is in selection_ at least once, so in multiple use a
// tile chosen twice stays marked after one undo.
void FenetreJeu::_rafraichir_surbrillance() {
    for (std::size_t i = 0; i < tuiles_main_.size(); ++i)
        tuiles_main_[i]->definir_choisie(std::find(selection_.begin(), selection_.end(), i) !=
                                         selection_.end());
}

// Redraws the built word from selection_: its cases, its points and whether it is a word. There
// are three outcomes: nothing chosen, a valid word, or an invalid one with a suggestion if a near
// word exists. Each path sets both the colour and the suggestion's visibility, so nothing stays
// from the previous state.
void FenetreJeu::_rafraichir_mot_construit() {
    const std::vector<std::string> choisis = _symboles_choisis();
    surface_mot_construit->definir_symboles(choisis);
    const int n = static_cast<int>(choisis.size());
    // One case per symbol with gaps only between them: three symbols take three widths and two
    // gaps. Zero symbols must be handled apart, since the formula would give a negative width.
    surface_mot_construit->setFixedWidth(
        n > 0 ? n * LARGEUR_CASE_JEU + (n - 1) * ESPACEMENT_CASE_JEU : 0);
    surface_mot_construit->setVisible(n > 0);
    QStringList symboles_texte;
    for (const std::string& s : choisis)
        symboles_texte << depuis_utf8(s);
    surface_mot_construit->setAccessibleName(symboles_texte.join(u'-'));

    auto colorer = [this](const QString& fond, const QString& texte) {
        label_score->setStyleSheet(
            QStringLiteral("QLabel { background-color: %1; color: %2; padding: 4px 10px; }")
                .arg(fond, texte));
    };
    if (choisis.empty()) {
        // The window's own palette is used for the empty state, so the label blends with the
        // background in light and dark themes.
        _annoncer_mot(t("mot_construit_vide"));
        colorer(palette().color(QPalette::Window).name(),
                palette().color(QPalette::WindowText).name());
        label_suggestion->hide();
        return;
    }
    const int points = jeu::valeur_mot(choisis, valeurs_);
    const std::string candidat = _candidat();
    // Validity is asked of mots_, while the suggestion comes from mots_valides_jeu_, the words of
    // the game's own results.
    const bool valide = mots_->contient(candidat);
    if (valide) {
        _annoncer_mot(formater(t("mot_construit_valide"), {candidat, points}));
        colorer(QStringLiteral("#c8f0c8"), QStringLiteral("#1a5c1a"));
        label_suggestion->hide();
        return;
    }
    _annoncer_mot(formater(t("mot_construit_invalide"), {candidat, points}));
    colorer(QStringLiteral("#f5c6c6"), QStringLiteral("#8a1111"));
    const auto proche = _mot_le_plus_proche(mots_valides_jeu_, candidat);
    // The nearest word can be the candidate itself when the two word sources differ, and
    // suggesting what the player has just built would not help.
    if (proche && *proche != candidat) {
        label_suggestion->setText(formater(t("suggestion_mot_proche"), {*proche}));
        label_suggestion->show();
    } else {
        label_suggestion->hide();
    }
}

void FenetreJeu::_annoncer_mot(const QString& texte) {
    annoncer(label_score, texte);
    // The focused tile carries the result too, so that a screen reader on the hand reads it.
    for (TuileMain* tuile : tuiles_main_)
        tuile->setAccessibleDescription(texte);
}

// Lists the words found for the hand, highest score first. As a hint (masques) the words are
// hidden and the second column gives only the number of tiles. It reads trouvailles_ and does not
// search again, so it shows the hand of the last _recalculer.
void FenetreJeu::_afficher_resultats(bool masques) {
    // Points computed once per word; equal points keep the dictionary order.
    std::vector<std::pair<int, const jeu::MotJouable*>> classes;
    classes.reserve(trouvailles_.size());
    // The pointers refer to elements of trouvailles_ and hold only while that vector is unchanged,
    // which is the case until the end of this method.
    for (const jeu::MotJouable& m : trouvailles_)
        classes.emplace_back(jeu::valeur_mot(m.decomposition, valeurs_), &m);
    std::stable_sort(classes.begin(), classes.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LigneResultatJeu> lignes;
    lignes.reserve(classes.size());
    for (const auto& [score, m] : classes) {
        if (masques)
            lignes.push_back({t("mot_masque"), QString::number(m->decomposition.size()), score});
        else
            lignes.push_back(
                {depuis_utf8(m->mot), depuis_utf8(solver::joindre(m->decomposition)), score});
    }
    const QStringList entetes{t("colonne_mot_jeu"),
                              masques ? t("colonne_nb_tuiles_jeu") : t("colonne_tuiles_jeu"),
                              t("colonne_score_jeu")};
    const bool meilleur = !masques && !lignes.empty();
    // Must come before the rows are moved into the model, as it reads the first one. The sort has
    // put the best score there. For a hint or an empty list the text is emptied, so the answer is
    // not given away.
    annoncer(label_meilleur_mot,
             meilleur ? formater(t("meilleur_mot"), {lignes.front().mot, lignes.front().score})
                      : QString());
    modele_resultats->definir(std::move(lignes), entetes);
    arbre_resultats->setColumnWidth(0, 180);
    arbre_resultats->setColumnWidth(1, 280);
    arbre_resultats->setColumnWidth(2, 80);
    cadre_resultats->show();
}

// Rewrites names and scores together, so it is called after a change in scores_. It expects the
// names, scores_ and boutons_joueurs_ to have the same length.
void FenetreJeu::_reecrire_boutons_joueurs() {
    for (std::size_t i = 0; i < boutons_joueurs_.size(); ++i) {
        QPushButton* bouton = boutons_joueurs_[i];
        const QString nom = configuration_.noms[static_cast<qsizetype>(i)];
        // A long name is cut with "…"; the tooltip and screen readers get it whole, with the
        // player's position, so that two players of the same name stay apart.
        const QString court =
            bouton->fontMetrics().elidedText(nom, Qt::ElideRight, LARGEUR_NOM_JOUEUR_MAX);
        bouton->setText(court + u'\n' + QString::number(scores_[i]));
        bouton->setToolTip(nom);
        bouton->setAccessibleName(
            formater(t("joueur_accessible"), {static_cast<std::int64_t>(i + 1), nom, scores_[i]}));
    }
}

// Gives the built word's points to a player. Nothing happens for an empty selection or a word that
// is not valid, so the player buttons can stay enabled all the time.
void FenetreJeu::_attribuer(std::size_t joueur) {
    if (joueur >= scores_.size() || selection_.empty())
        return;
    const std::string candidat = _candidat();
    if (!mots_->contient(candidat))
        return;
    // The points are counted before the selection is emptied. Clearing it afterwards means that a
    // second click on a player gives nothing.
    scores_[joueur] += jeu::valeur_mot(_symboles_choisis(), valeurs_);
    _reecrire_boutons_joueurs();
    selection_.clear();
    _rafraichir_surbrillance();
    _rafraichir_mot_construit();
}

void FenetreJeu::_afficher_minuterie() {
    // Kept at 0 or more so that no negative time is shown. 125 seconds left gives 2 and 5.
    const int restant = std::max(temps_restant_, 0);
    label_minuterie->setText(formater(t("minuterie_ronde"), {restant / 60, restant % 60}));
}

// One step of the countdown. At zero a new series replaces the hand, even in the middle of a word,
// and the full duration is set again before the label is written, so 0 is not shown.
void FenetreJeu::_tic_minuterie() {
    --temps_restant_;
    if (temps_restant_ <= 0) {
        _nouvelle_serie();
        temps_restant_ = configuration_.duree_secondes;
    }
    _afficher_minuterie();
    minuterie_.start();
}

// Starts over with the same names: scores back to 0, full duration and a new hand. The timer is
// not touched, as the tick already under way goes on counting down from the new value.
void FenetreJeu::_memes_joueurs() {
    std::fill(scores_.begin(), scores_.end(), 0);
    _reecrire_boutons_joueurs();
    temps_restant_ = configuration_.duree_secondes;
    _nouvelle_serie();
}

// The window does not set up the next game itself: it closes, then emits the signal for its owner
// to act on.
void FenetreJeu::_nouveaux_joueurs() {
    _fermer();
    emit nouveauxJoueursDemandes();
}

void FenetreJeu::_ouvrir_menu_nouvelle_partie() {
    // popup returns at once, unlike exec; the choice arrives later through the triggered signals
    // of the two entries.
    menu_nouvelle_partie->popup(
        bouton_nouvelle_partie->mapToGlobal(bouton_nouvelle_partie->rect().bottomLeft()));
}

void FenetreJeu::_mode_usage_change() {
    // Undo is offered in multiple use only, because there a second press on a tile adds it again
    // instead of taking it back.
    bouton_annuler_tuile->setVisible(usage_multiple());
    // The words that can be made depend on the mode, so they are searched again, and the current
    // selection is lost.
    _recalculer();
}

void FenetreJeu::_fermer() {
    minuterie_.stop();
    minuterie_recalcul_.stop();
    close();
}

void FenetreJeu::closeEvent(QCloseEvent* evenement) {
    // Closing by the window's own frame does not go through _fermer, so the timers are stopped
    // here too. Otherwise a hidden window would go on drawing series.
    minuterie_.stop();
    minuterie_recalcul_.stop();
    QWidget::closeEvent(evenement);
}

bool FenetreJeu::eventFilter(QObject* objet, QEvent* evenement) {
    // Keys pressed on a hand tile come up to the hand's frame.
    if (objet == cadre_tuiles_main && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const int k = touche->key();
        // Combinations with these modifiers are left to shortcuts. Shift is not in the list, since
        // capital letters need it.
        if (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return QWidget::eventFilter(objet, evenement);
        if (k >= Qt::Key_1 && k <= Qt::Key_9) {
            // Keys 1 to 9 stand for positions 0 to 8, and 0 below for the tenth tile, position 9.
            // A digit beyond the hand's size does nothing, but the key still counts as handled.
            const auto position = static_cast<std::size_t>(k - Qt::Key_1);
            _focaliser_tuile(position);
            _basculer_tuile(position);
            return true;
        }
        if (k == Qt::Key_0) {
            _focaliser_tuile(9);
            _basculer_tuile(9);
            return true;
        }
        if (k == Qt::Key_Backspace) {
            _annuler_tuile();
            return true;
        }
        // The keys below need a current tile, and dernier would wrap around to a huge number if
        // the hand were empty.
        if (tuiles_main_.empty())
            return QWidget::eventFilter(objet, evenement);
        const std::size_t dernier = tuiles_main_.size() - 1;
        switch (k) {
        case Qt::Key_Left:
            // The arrows stop at the ends of the hand and do not wrap around: Left on the first
            // tile and Right on the last one stay there.
            _focaliser_tuile(tuile_courante_ == 0 ? 0 : tuile_courante_ - 1);
            return true;
        case Qt::Key_Right:
            _focaliser_tuile(std::min(tuile_courante_ + 1, dernier));
            return true;
        case Qt::Key_Home:
            _focaliser_tuile(0);
            return true;
        case Qt::Key_End:
            _focaliser_tuile(dernier);
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            _basculer_tuile(tuile_courante_);
            return true;
        default:
            // Letters are tried last. A key that _taper_symbole does not take goes on to the
            // normal handling, so Tab still moves the focus.
            if (_taper_symbole(touche->text()))
                return true;
            break;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

} // namespace zorvane::gui
