#include "ui/principale/application_zorvane.h"

#include "ui/commun/disposition_fluide.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/label_elide.h"
#include "ui/commun/rangee.h"
#include "ui/commun/textes.h"
#include "ui/principale/modele_liste_mots.h"
#include "ui/principale/panneau_decompositions.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace zorvane::gui {

namespace {

/// The count column, alone (so logical 0) until the word column comes in front of it.
constexpr int COLONNE_NB = 0;
constexpr int LARGEUR_TEXTE_BOUTON_MODULE = 160;
constexpr int LARGEUR_MIN_VOLET = 150;
constexpr char COULEUR_TITRE_PANNEAU[] = "#1a3a6e";
constexpr int LARGEUR_COLONNE_NB = 90;
constexpr int LARGEUR_MAX_INFO = 500;
constexpr int LARGEUR_PROGRESSION = 180;
constexpr int CARACTERES_CHAMP_TEST = 24;
constexpr int MARGE_CHAMP_TEST = 12;

constexpr int MARGE = 8;
constexpr int ESPACE = 4;
constexpr int ESPACE_LARGE = 8;
constexpr int ESPACE_GROUPE = 16;
constexpr int ESPACE_AVANT_CHAINES = 6;
constexpr int MARGE_STATUT = 4;
constexpr int ESPACE_SOUS_TITRE = 2;
constexpr QMargins MARGES_BARRE_HAUT(MARGE, MARGE, MARGE, ESPACE);
constexpr QMargins MARGES_RANGEE(MARGE, 0, MARGE, ESPACE);
constexpr QMargins MARGES_BAS(MARGE, 0, MARGE, MARGE);
constexpr QMargins MARGES_VOLET_LISTE(0, 0, ESPACE, 0);
constexpr QMargins MARGES_FILTRE(0, ESPACE_SOUS_TITRE, 0, ESPACE);
constexpr QMargins MARGES_VOLET_DECOMPOSITION(ESPACE, 0, 0, 0);
constexpr QMargins MARGES_STATUT(MARGE_STATUT, MARGE_STATUT, MARGE_STATUT, MARGE_STATUT);
constexpr QMargins MARGES_COPIE_CHAINES(ESPACE_LARGE, 0, 0, 0);

/// A label of `lignes` lines whose text is cut with "…" (and shown whole as its tooltip)
/// where it does not fit.
LabelElide* creer_label_elide(QWidget* parent, const char* nom, int lignes) {
    auto* label = new LabelElide(lignes, parent);
    label->setObjectName(QString::fromLatin1(nom));
    return label;
}

/// A label's text as the accessible name of the control it introduces: "Filtrer :" gives
/// "Filtrer".
QString nom_accessible(QString libelle) {
    while (!libelle.isEmpty() && (libelle.back().isSpace() || libelle.back() == u':'))
        libelle.chop(1);
    return libelle;
}

/// A plain container for one row of the window, under a stable name.
QWidget* creer_rangee(QWidget* parent, const char* nom) {
    return creer<QWidget>(parent, nom);
}

/// While a pop-up (an open list, a context menu) is shown, Escape belongs to it: the key is
/// kept from the shortcuts, so that closing the pop-up does not also run a window's Escape
/// shortcut once the pop-up has gone.
class EchapPourLesPopups : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget() != nullptr) {
            evenement->accept();
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }
};

} // namespace

/// A module button: its look, its brand line (empty for About), its text key and what it opens.
struct ApplicationZorvane::BoutonModule {
    QPushButton* ApplicationZorvane::*bouton;
    const char* nom;
    const char* fond;
    const char* fond_actif;
    const char* marque;
    const char* cle;
    void (ApplicationZorvane::*operation)();
};

std::span<const ApplicationZorvane::BoutonModule> ApplicationZorvane::_boutons_modules() {
    static constexpr std::array<BoutonModule, 7> boutons{{
        {&ApplicationZorvane::bouton_recherche, "bouton_recherche", "#1a8a8a", "#136868",
         "Zorvane Seek", "recherche", &ApplicationZorvane::ouvrir_recherche_mots},
        {&ApplicationZorvane::bouton_statistiques, "bouton_statistiques", "#2a5a9e", "#1f4478",
         "Zorvane Tally", "statistiques", &ApplicationZorvane::ouvrir_statistiques},
        {&ApplicationZorvane::bouton_codage, "bouton_codage", "#6a3aad", "#502c82", "Zorvane Quill",
         "codage", &ApplicationZorvane::ouvrir_codage},
        {&ApplicationZorvane::bouton_jeu, "bouton_jeu", "#e67e22", "#b8631a", "Zorvane Tiles",
         "mode_jeu", &ApplicationZorvane::ouvrir_mode_jeu},
        {&ApplicationZorvane::bouton_tableau_periodique, "bouton_tableau_periodique", "#2a9e4f",
         "#1f7a3c", "Zorvane Atlas", "bouton_tableau_periodique",
         &ApplicationZorvane::ouvrir_tableau_periodique},
        {&ApplicationZorvane::bouton_compounds, "bouton_compounds", "#b8336a", "#8f2751",
         "Zorvane Mixes", "compounds_titre", &ApplicationZorvane::ouvrir_compounds},
        {&ApplicationZorvane::bouton_a_propos, "bouton_a_propos", "#607080", "#4a5866", "",
         "bouton_a_propos", &ApplicationZorvane::ouvrir_a_propos},
    }};
    return boutons;
}

ApplicationZorvane::ApplicationZorvane(std::shared_ptr<Dialogues> dialogues_, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(new Session(this)), racine(this),
      langue(session_->etat().langue), mode(session_->etat().mode),
      mots_charges(session_->etat().mots_charges), resultats(session_->etat().resultats),
      dialogues(std::move(dialogues_)), _analyseur(analyseur_en_cache()),
      _langue_chargee(session_->etat().langue_chargee) {
    setWindowTitle(texte(langue, "titre"));
    resize(1300, 700);
    setMinimumSize(760, 480);
    _appliquer_icone(this);
    _installer_hauteur_lignes_arbres();
    _ajouter_entete_module(this, QStringLiteral("Zorvane"));

    _afficher_plein_ecran(this);
    qApp->installEventFilter(new EchapPourLesPopups(this));
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setObjectName(QStringLiteral("raccourci_echap"));
    connect(echap, &QShortcut::activated, this,
            &ApplicationZorvane::_basculer_plein_ecran_principal);

    _construire_interface();
    // Typing goes to the word test from the start, not to the language list.
    champ_test->setFocus(Qt::OtherFocusReason);
    _rafraichir_textes();
    _mettre_a_jour_statut(texte(langue, "statut_pret"));

    // The dictionary is read only once the event loop runs, so the window is on screen first.
    QTimer::singleShot(50, this, &ApplicationZorvane::_charger);
    QTimer::singleShot(150, this, &ApplicationZorvane::_positionner_separateur_initial);
}

ApplicationZorvane::~ApplicationZorvane() {
    // The viewport outlives this body; it must not call back into a half-destroyed window.
    if (canevas_defilement_decomposition != nullptr)
        canevas_defilement_decomposition->viewport()->removeEventFilter(this);
}

void ApplicationZorvane::_construire_interface() {
    _creer_widgets();
    _connecter();
    _disposer();
    _ordonner_tabulation();
}

void ApplicationZorvane::_ordonner_tabulation() {
    // Tab follows the screen: rows from top to bottom, each from left to right. It enters
    // the mode buttons at the checked one (see eventFilter).
    std::vector<QWidget*> ordre{combo_langue, radio_strict, radio_normalise, bouton_exporter,
                                bouton_plein_ecran_principal};
    for (const BoutonModule& module : _boutons_modules())
        ordre.push_back(this->*module.bouton);
    ordre.insert(ordre.end(), {champ_test, bouton_tester, bouton_ajouter_dico, bouton_retirer_dico,
                               champ_filtre_mots, arbre, bouton_copier_chaines, zone_chaines});
    for (std::size_t i = 0; i + 1 < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i], ordre[i + 1]);
}

void ApplicationZorvane::_creer_widgets() {
    label_langue = creer<QLabel>(this, "label_langue");
    combo_langue = creer<QComboBox>(this, "combo_langue");
    for (std::string_view code : CODES_LANGUES)
        combo_langue->addItem(nom_langue(code));
    combo_langue->setCurrentIndex(0);
    combo_langue->setMinimumContentsLength(12);
    combo_langue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    label_mode = creer<QLabel>(this, "label_mode");
    radio_strict = creer<QRadioButton>(this, "radio_strict");
    radio_normalise = creer<QRadioButton>(this, "radio_normalise");
    groupe_mode = new QButtonGroup(this);
    groupe_mode->setObjectName(QStringLiteral("variable_mode"));
    groupe_mode->addButton(radio_strict);
    groupe_mode->addButton(radio_normalise);
    (mode == solver::MODE_STRICT ? radio_strict : radio_normalise)->setChecked(true);

    bouton_exporter = creer<QPushButton>(this, "bouton_exporter");
    bouton_plein_ecran_principal = creer<QPushButton>(this, "bouton_plein_ecran_principal");
    label_astuce_echap_principal = creer_label_elide(this, "label_astuce_echap_principal", 1);
    label_astuce_echap_principal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (const BoutonModule& module : _boutons_modules()) {
        QPushButton* bouton =
            _creer_bouton_colore(QString::fromLatin1(module.nom), QString::fromLatin1(module.fond),
                                 QString::fromLatin1(module.fond_actif), this);
        bouton->setFont(_police(9, true));
        this->*module.bouton = bouton;
    }

    label_tester = creer<QLabel>(this, "label_tester");
    champ_test = creer<QLineEdit>(this, "champ_test");
    champ_test->setFixedWidth(_largeur_caracteres(champ_test, CARACTERES_CHAMP_TEST) +
                              MARGE_CHAMP_TEST);
    // A pasted text is tested whole, however long: no silent cut at Qt's default length.
    champ_test->setMaxLength(std::numeric_limits<int>::max());
    bouton_tester = creer<QPushButton>(this, "bouton_tester");
    bouton_ajouter_dico = creer<QPushButton>(this, "bouton_ajouter_dico");
    bouton_ajouter_dico->setEnabled(false);
    clignotement_ajouter_ = new Clignotement(bouton_ajouter_dico,
                                             QStringLiteral("minuteur_clignotement_ajouter"), this);
    bouton_retirer_dico = creer<QPushButton>(this, "bouton_retirer_dico");
    bouton_retirer_dico->setEnabled(false);
    // Two lines under the test row, whatever the result: the body below never moves.
    label_resultat_test = creer_label_elide(this, "label_resultat_test", 2);
    label_resultat_test->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    _cadre_corps = creer<QSplitter>(this, "_cadre_corps");
    _cadre_corps->setOrientation(Qt::Horizontal);

    label_liste = creer<QLabel>(this, "label_liste");
    label_liste->setFont(_police(10, true));
    _colorer_texte(label_liste, COULEUR_TITRE_PANNEAU);
    label_filtre_mots = creer<QLabel>(this, "label_filtre_mots");
    champ_filtre_mots = creer<QLineEdit>(this, "champ_filtre_mots");

    arbre = creer<ArbreMots>(this, "arbre");
    modele_arbre = new ModeleListeMots(arbre);
    modele_arbre->setObjectName(QStringLiteral("modele_arbre"));
    arbre->setModel(modele_arbre);
    arbre->setSelectionMode(QAbstractItemView::SingleSelection);
    arbre->setSelectionBehavior(QAbstractItemView::SelectRows);
    arbre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbre->setUniformRowHeights(true);
    arbre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    arbre->header()->setStretchLastSection(false);
    arbre->header()->setSectionResizeMode(COLONNE_NB, QHeaderView::Interactive);
    arbre->setColumnWidth(COLONNE_NB, LARGEUR_COLONNE_NB);

    label_decomposition = creer<QLabel>(this, "label_decomposition");
    label_decomposition->setFont(_police(10, true));
    _colorer_texte(label_decomposition, COULEUR_TITRE_PANNEAU);

    canevas_defilement_decomposition = creer<QScrollArea>(this, "canevas_defilement_decomposition");
    canevas_defilement_decomposition->setFrameShape(QFrame::NoFrame);
    canevas_defilement_decomposition->setFocusPolicy(Qt::NoFocus);
    canevas_defilement_decomposition->setWidgetResizable(false);
    // Always shown, so the canvas's width does not change when the tiles outgrow its height.
    canevas_defilement_decomposition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    canevas_defilement_decomposition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canevas_defilement_decomposition->verticalScrollBar()->setSingleStep(UNITE_DEFILEMENT);
    cadre_canvas = creer<QWidget>(nullptr, "cadre_canvas");
    cadre_canvas->resize(0, 0);
    canevas_defilement_decomposition->setWidget(cadre_canvas);

    // In a narrow pane the title is cut with "…" rather than pushed under the copy button.
    label_titre_chaines = creer_label_elide(this, "label_titre_chaines", 1);
    label_titre_chaines->setFont(_police(13, true));
    label_titre_chaines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_titre_chaines->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label_copie_chaines = creer_label_elide(this, "label_copie_chaines", 1);
    _colorer_texte(label_copie_chaines, COULEUR_CONFIRMATION);
    label_copie_chaines->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_copie_chaines->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Opaque, so that it reads clearly over the end of the title.
    label_copie_chaines->setAutoFillBackground(true);
    label_copie_chaines->setContentsMargins(MARGES_COPIE_CHAINES);
    bouton_copier_chaines = creer<QPushButton>(this, "bouton_copier_chaines");
    zone_chaines = creer<QPlainTextEdit>(this, "zone_chaines");
    zone_chaines->setReadOnly(true);
    zone_chaines->setFont(_police(14));
    zone_chaines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    zone_chaines->setWordWrapMode(QTextOption::WordWrap);
    zone_chaines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Five lines high, down to two when the window is too short for the tiles to keep a row.
    const auto hauteur_chaines = [this](int lignes) {
        return QFontMetrics(zone_chaines->font()).lineSpacing() * lignes +
               qRound(zone_chaines->document()->documentMargin()) * 2 +
               zone_chaines->frameWidth() * 2;
    };
    zone_chaines->setMinimumHeight(hauteur_chaines(2));
    zone_chaines->setMaximumHeight(hauteur_chaines(5));
    zone_chaines->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    label_info = creer_label_elide(this, "label_info", 1);
    label_info->setMaximumWidth(LARGEUR_MAX_INFO);
    label_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _panneau = new PanneauDecompositions({canevas_defilement_decomposition, cadre_canvas,
                                          zone_chaines, label_copie_chaines, label_info},
                                         [this] { return langue; });

    cadre_statut = creer<QFrame>(this, "cadre_statut");
    cadre_statut->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    barre_statut = creer_label_elide(cadre_statut, "barre_statut", 1);
    barre_statut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barre_progression = creer<QProgressBar>(cadre_statut, "barre_progression");
    barre_progression->setOrientation(Qt::Horizontal);
    barre_progression->setRange(0, 100);
    barre_progression->setValue(0);
    barre_progression->setTextVisible(false);
    barre_progression->setFixedWidth(LARGEUR_PROGRESSION);
    barre_progression->hide();
}

void ApplicationZorvane::_connecter() {
    connect(combo_langue, &QComboBox::activated, this, &ApplicationZorvane::_changer_langue);
    // The mode follows the buttons' state however it changes: a click (also on the button
    // already checked, which changes no state) analyses at once; a change without a click
    // (an accessibility action that only toggles) analyses once the event loop runs, unless
    // a click has taken it meanwhile.
    auto bascule_en_attente = std::make_shared<bool>(false);
    connect(groupe_mode, &QButtonGroup::buttonToggled, this,
            [this, bascule_en_attente](QAbstractButton*, bool coche) {
                if (!coche)
                    return;
                *bascule_en_attente = true;
                QTimer::singleShot(0, this, [this, bascule_en_attente] {
                    if (std::exchange(*bascule_en_attente, false))
                        _changer_mode();
                });
            });
    connect(groupe_mode, &QButtonGroup::buttonClicked, this, [this, bascule_en_attente] {
        *bascule_en_attente = false;
        _changer_mode();
    });
    connect(bouton_exporter, &QPushButton::clicked, this, &ApplicationZorvane::exporter_excel);
    connect(bouton_plein_ecran_principal, &QPushButton::clicked, this,
            &ApplicationZorvane::_basculer_plein_ecran_principal);
    for (const BoutonModule& module : _boutons_modules())
        connect(this->*module.bouton, &QPushButton::clicked, this, module.operation);

    connect(champ_test, &QLineEdit::returnPressed, this, &ApplicationZorvane::tester_mot);
    connect(bouton_tester, &QPushButton::clicked, this, &ApplicationZorvane::tester_mot);
    connect(bouton_ajouter_dico, &QPushButton::clicked, this,
            &ApplicationZorvane::ajouter_mot_au_dictionnaire);
    connect(bouton_retirer_dico, &QPushButton::clicked, this,
            &ApplicationZorvane::retirer_mot_du_dictionnaire);

    connect(champ_filtre_mots, &QLineEdit::textChanged, this,
            &ApplicationZorvane::_filtre_mots_change);
    connect(arbre->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ApplicationZorvane::_selection_changee);
    // Resizes and wheel turns of the tile area arrive through eventFilter.
    canevas_defilement_decomposition->viewport()->installEventFilter(this);
    radio_strict->installEventFilter(this);
    radio_normalise->installEventFilter(this);
    label_langue->setBuddy(combo_langue);
    label_tester->setBuddy(champ_test);
    label_filtre_mots->setBuddy(champ_filtre_mots);
    label_titre_chaines->setBuddy(zone_chaines);
    connect(bouton_copier_chaines, &QPushButton::clicked, this,
            &ApplicationZorvane::_copier_chaines);

    // A word added or removed here or in the word search: the word list follows; an added
    // word is listed at the end of its letter group until the next analysis re-sorts it.
    // The decompositions panel may be showing a word's decompositions where the results
    // hold them: it keeps a copy before they move.
    connect(session_, &Session::resultatsVontChanger, this, [this] { _panneau->garder_copie(); });
    connect(session_, &Session::motAjoute, this, [this](const std::string&, bool decomposable) {
        if (!decomposable)
            return;
        _remplir_colonne_mot();
        _reconstruire_arbre_mots();
    });
    connect(session_, &Session::motRetire, this,
            [this] { _reconstruire_arbre_mots(); }); // also forgets the highlight
    connect(session_, &Session::messageStatut, this,
            [this](const QString& message) { _mettre_a_jour_statut(message); });
}

void ApplicationZorvane::_disposer() {
    using E = ElementRangee;
    auto* principale = qobject_cast<QBoxLayout*>(layout());
    if (principale == nullptr) {
        principale = new QVBoxLayout(this);
        principale->setContentsMargins(0, 0, 0, 0);
        principale->setSpacing(0);
    }

    // The rows above the body wrap onto further lines in a narrow window, so that every
    // control stays on screen.
    auto* barre_haut = creer_rangee(this, "cadre_barre_haut");
    auto* haut = new DispositionFluide(barre_haut);
    haut->setContentsMargins(MARGES_BARRE_HAUT);
    auto* reglages = creer_rangee(barre_haut, "reglages");
    _remplir_rangee(new QHBoxLayout(reglages), QMargins(), 0,
                    {label_langue, E::vide(ESPACE), combo_langue, E::vide(ESPACE_GROUPE),
                     label_mode, E::vide(ESPACE), radio_strict, E::vide(ESPACE), radio_normalise,
                     E::vide(ESPACE_GROUPE), bouton_exporter});
    haut->ajouter(reglages, 0);
    auto* plein_ecran = creer_rangee(barre_haut, "plein_ecran");
    _remplir_rangee(
        new QHBoxLayout(plein_ecran), QMargins(), 0,
        {{label_astuce_echap_principal, 1}, E::vide(ESPACE_LARGE), bouton_plein_ecran_principal});
    // The hint gives way first: cut with "…" before the button leaves the line.
    haut->ajouter(plein_ecran, ESPACE_LARGE, true, true);
    principale->addWidget(barre_haut);

    auto* rangee_modules = creer_rangee(this, "cadre_boutons_modules");
    auto* modules = new DispositionFluide(rangee_modules, ESPACE_LARGE);
    modules->setContentsMargins(MARGES_RANGEE);
    for (const BoutonModule& module : _boutons_modules())
        modules->ajouter(this->*module.bouton, ESPACE_LARGE);
    principale->addWidget(rangee_modules);

    auto* rangee_test = creer_rangee(this, "cadre_test");
    auto* test = new DispositionFluide(rangee_test);
    test->setContentsMargins(MARGES_RANGEE);
    auto* saisie = creer_rangee(rangee_test, "saisie_test");
    _remplir_rangee(new QHBoxLayout(saisie), QMargins(), 0,
                    {label_tester, E::vide(ESPACE), champ_test});
    test->ajouter(saisie, 0);
    test->ajouter(bouton_tester, ESPACE);
    test->ajouter(bouton_ajouter_dico, ESPACE);
    test->ajouter(bouton_retirer_dico, ESPACE_LARGE);
    principale->addWidget(rangee_test);
    // The result has the full width under the test row, on lines of its own.
    principale->addLayout(_rangee(MARGES_BAS, -1, {label_resultat_test}));

    auto* volet_gauche = creer<QWidget>(_cadre_corps, "volet_liste");
    auto* gauche_corps =
        _remplir_rangee(new QVBoxLayout(volet_gauche), MARGES_VOLET_LISTE, 0, {label_liste});
    gauche_corps->addLayout(
        _rangee(MARGES_FILTRE, 0, {label_filtre_mots, E::vide(ESPACE), {champ_filtre_mots, 1}}));
    gauche_corps->addWidget(arbre, 1);

    auto* volet_droit = creer<QWidget>(_cadre_corps, "volet_decomposition");
    auto* droite = _remplir_rangee(new QVBoxLayout(volet_droit), MARGES_VOLET_DECOMPOSITION, 0,
                                   {label_decomposition,
                                    {canevas_defilement_decomposition, 1},
                                    E::vide(ESPACE_AVANT_CHAINES)});
    // The confirmation has a place of its own, against the button's left over the end of
    // the title line: the button never moves and the title keeps its width.
    auto* entete_chaines = new QGridLayout;
    entete_chaines->setContentsMargins(0, 0, 0, 0);
    entete_chaines->setHorizontalSpacing(ESPACE_LARGE);
    entete_chaines->addWidget(label_titre_chaines, 0, 0);
    entete_chaines->addWidget(label_copie_chaines, 0, 0, Qt::AlignRight);
    entete_chaines->addWidget(bouton_copier_chaines, 0, 1);
    entete_chaines->setColumnStretch(0, 1);
    droite->addLayout(entete_chaines);
    droite->addWidget(zone_chaines);
    droite->addSpacing(ESPACE_AVANT_CHAINES);
    droite->addWidget(label_info);

    // The panes may get narrower than their content, as in a paned window, so the divider
    // goes where it is asked even on a small screen; the overflow is clipped.
    volet_gauche->setMinimumWidth(LARGEUR_MIN_VOLET);
    volet_droit->setMinimumWidth(LARGEUR_MIN_VOLET);
    _cadre_corps->setChildrenCollapsible(false);
    _cadre_corps->addWidget(volet_gauche);
    _cadre_corps->addWidget(volet_droit);
    _cadre_corps->setStretchFactor(0, 1);
    _cadre_corps->setStretchFactor(1, 2);
    principale->addLayout(_remplir_rangee(new QVBoxLayout, MARGES_BAS, -1, {_cadre_corps}), 1);

    _remplir_rangee(new QHBoxLayout(cadre_statut), MARGES_STATUT, -1,
                    {{barre_statut, 1}, barre_progression});
    // As high with the progress bar as without it.
    cadre_statut->setFixedHeight(
        std::max(barre_statut->sizeHint().height(), barre_progression->sizeHint().height()) +
        2 * MARGE_STATUT + 2 * cadre_statut->frameWidth());
    principale->addWidget(cadre_statut);
}

void ApplicationZorvane::_texte_bouton_module(QPushButton* bouton, const QString& texte) {
    bouton->setText(
        _envelopper_texte(texte, QFontMetrics(bouton->font()), LARGEUR_TEXTE_BOUTON_MODULE));
}

void ApplicationZorvane::_rafraichir_textes() {
    const auto t = [this](const char* cle) { return texte(langue, cle); };
    installer_traductions_qt(langue);
    setWindowTitle(t("titre"));
    label_langue->setText(t("langue"));
    label_titre_chaines->setText(t("titre_chaines"));
    bouton_copier_chaines->setText(t("bouton_copier"));
    label_mode->setText(t("mode"));
    radio_strict->setText(t("mode_strict"));
    radio_normalise->setText(t("mode_normalise"));
    bouton_exporter->setText(t("exporter"));
    bouton_plein_ecran_principal->setText(t("bouton_plein_ecran"));
    label_astuce_echap_principal->setText(t("astuce_echap"));
    for (const BoutonModule& module : _boutons_modules()) {
        const QString marque = QString::fromLatin1(module.marque);
        _texte_bouton_module(this->*module.bouton,
                             marque.isEmpty() ? t(module.cle) : marque + u'\n' + t(module.cle));
    }
    label_tester->setText(t("tester_label"));
    bouton_tester->setText(t("bouton_tester"));
    bouton_ajouter_dico->setText(t("bouton_ajouter_dico"));
    bouton_retirer_dico->setText(t("bouton_retirer_dico"));
    modele_arbre->definir_entete(ModeleListeMots::COLONNE_NB, t("colonne_nb"));
    label_liste->setText(t("titre_liste"));
    label_filtre_mots->setText(t("label_filtre_mots"));
    label_decomposition->setText(t("titre_decomposition"));
    label_info->setText(t("aucune_selection"));

    // Controls that show no text of their own are named after their label or title.
    combo_langue->setAccessibleName(nom_accessible(t("langue")));
    champ_test->setAccessibleName(nom_accessible(t("tester_label")));
    champ_filtre_mots->setAccessibleName(nom_accessible(t("label_filtre_mots")));
    arbre->setAccessibleName(t("titre_liste"));
    canevas_defilement_decomposition->setAccessibleName(t("titre_decomposition"));
    _panneau->setAccessibleName(t("titre_decomposition"));
    zone_chaines->setAccessibleName(nom_accessible(t("titre_chaines")));
}

void ApplicationZorvane::_changer_langue(int index) {
    if (index < 0 || index >= static_cast<int>(CODES_LANGUES.size()))
        return;
    session_->definir_langue(langues::LANGUES[static_cast<std::size_t>(index)]);
    _rafraichir_textes();
    _reinitialiser_zone_test();
    _charger();
}

void ApplicationZorvane::_charger() {
    if (chargeur)
        chargeur();
    else
        _charger_et_analyser();
}

void ApplicationZorvane::_changer_mode() {
    session_->definir_mode(
        std::string(radio_strict->isChecked() ? solver::MODE_STRICT : solver::MODE_NORMALISE));
    _reinitialiser_zone_test();
    _reanalyser();
}

void ApplicationZorvane::_mettre_a_jour_statut(const QString& texte) {
    barre_statut->setText(texte);
    // The progress bar tells what it measures: the status line's task.
    barre_progression->setAccessibleName(texte);
}

void ApplicationZorvane::_basculer_plein_ecran_principal() {
    _basculer_plein_ecran(this);
}

void ApplicationZorvane::_positionner_separateur_initial() {
    const int reste = _cadre_corps->width() - _cadre_corps->handleWidth() - 540;
    _cadre_corps->setSizes({540, std::max(0, reste)});
}

bool ApplicationZorvane::eventFilter(QObject* objet, QEvent* evenement) {
    if ((objet == radio_strict || objet == radio_normalise) &&
        evenement->type() == QEvent::FocusIn) {
        // Qt enters a group of radio buttons at the one that last had the focus; the
        // keyboard should land on the checked one.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        auto* bouton = static_cast<QRadioButton*>(objet);
        if ((raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason) &&
            !bouton->isChecked()) {
            QRadioButton* coche = bouton == radio_strict ? radio_normalise : radio_strict;
            QTimer::singleShot(0, coche, [coche, raison] { coche->setFocus(raison); });
        }
    }
    if (objet == canevas_defilement_decomposition->viewport()) {
        if (evenement->type() == QEvent::Resize) {
            // Only a change of width repaints: the tile rows shrink to fit the width alone.
            const int largeur = static_cast<QResizeEvent*>(evenement)->size().width();
            if (largeur != _derniere_largeur_canevas) {
                _derniere_largeur_canevas = largeur;
                cadre_canvas->resize(largeur, cadre_canvas->height());
                _redessiner();
            } else {
                // The rows stay; their tiles are painted again to the new visible height.
                _panneau->update();
            }
        } else if (evenement->type() == QEvent::Wheel) {
            _sur_molette_decomposition(static_cast<QWheelEvent*>(evenement));
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void ApplicationZorvane::_filtre_mots_change() {
    _reconstruire_arbre_mots();
}
void ApplicationZorvane::_selection_changee() {
    const QModelIndexList choisis = arbre->selectionModel()->selectedIndexes();
    mot_selectionne.reset();
    if (choisis.isEmpty()) {
        _afficher_decompositions({});
        return;
    }
    if (const std::optional<std::size_t> n = modele_arbre->ligne_mot(choisis.front()))
        mot_selectionne = modele_arbre->vue().mots[*n];
    // The decompositions of the first entry with that word; a group row shows none. The panel
    // reads them where they are (a long word's are tens of megabytes) until the results change.
    static const std::vector<solver::Decomposition> aucune;
    const std::vector<solver::Decomposition>* decompositions = &aucune;
    if (mot_selectionne) {
        const auto entree =
            std::find_if(resultats.begin(), resultats.end(), [this](const solver::ResultatMot& r) {
                return r.mot == *mot_selectionne;
            });
        if (entree != resultats.end())
            decompositions = &entree->decompositions;
    }
    _afficher_decompositions_tenues(*decompositions);
}
void ApplicationZorvane::_redessiner() {
    _panneau->_redessiner();
}
void ApplicationZorvane::_sur_molette_decomposition(QWheelEvent* evenement) {
    _panneau->_sur_molette_decomposition(evenement);
}
void ApplicationZorvane::_copier_chaines() {
    _panneau->_copier_chaines();
}
void ApplicationZorvane::_reconstruire_arbre_mots() {
    _vider_arbre();
    modele_arbre->reconstruire(resultats, champ_filtre_mots->text().toStdString(),
                               texte(langue, "groupe_lettre"));
}
void ApplicationZorvane::_vider_arbre() {
    modele_arbre->vider();
    mot_selectionne.reset();
}
void ApplicationZorvane::_remplir_colonne_mot() {
    constexpr int largeur = 420;
    constexpr int largeur_minimale = 200;
    modele_arbre->afficher_colonne_mot(texte(langue, "colonne_mot"));
    // The words, with the tree's branches, come first (the model puts them in front, so the
    // screen and a screen reader's table agree); the counts stay on their right.
    QHeaderView* entete = arbre->header();
    arbre->setTreePosition(ModeleListeMots::COLONNE_MOT);
    entete->setSectionResizeMode(ModeleListeMots::COLONNE_MOT, QHeaderView::Interactive);
    if (_etirement_colonne_mot == nullptr)
        _etirement_colonne_mot =
            new EtirementColonne(arbre, ModeleListeMots::COLONNE_MOT, largeur_minimale);
    arbre->setColumnWidth(ModeleListeMots::COLONNE_MOT, largeur);
    _etirement_colonne_mot->ajuster();
}
void ApplicationZorvane::_naviguer_vers_mot_proche(const std::string& texte_teste) {
    const std::optional<std::size_t> cible = modele_arbre->mot_proche(texte_teste);
    if (!cible)
        return;
    modele_arbre->mettre_en_evidence(cible);
    // Opening the group and scrolling leave the selection as it is.
    const QModelIndex index = modele_arbre->index_mot(*cible);
    if (index.parent().isValid())
        arbre->expand(index.parent());
    // Centred rather than at an edge: the word test's result may wrap onto more lines right
    // after and shorten the list, which would hide a row left at the bottom edge.
    arbre->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Scrolling to a row must not scroll sideways: the start of every word and the
    // heading stay in view, even when the pane is narrower than the columns.
    arbre->horizontalScrollBar()->setValue(0);
}
const std::vector<std::string>& ApplicationZorvane::_mot_par_iid() const {
    return modele_arbre->vue().mots;
}
std::optional<std::size_t> ApplicationZorvane::_iid_mis_en_evidence() const {
    return modele_arbre->mot_mis_en_evidence();
}
void ApplicationZorvane::_afficher_decompositions(
    const std::vector<solver::Decomposition>& decompositions) {
    _panneau->_afficher_decompositions(decompositions);
}
void ApplicationZorvane::_afficher_decompositions_tenues(
    const std::vector<solver::Decomposition>& decompositions) {
    _panneau->_afficher_decompositions_tenues(decompositions);
}
void ApplicationZorvane::_effacer_canvases() {
    _panneau->_effacer_canvases();
}
const std::vector<solver::Decomposition>& ApplicationZorvane::_decompositions_affichees() const {
    return _panneau->decompositions_affichees();
}
const std::vector<QRect>& ApplicationZorvane::_canvases() const {
    return _panneau->lignes();
}

void ApplicationZorvane::_mettre_a_jour_chaines(
    const std::vector<solver::Decomposition>& decompositions) {
    _panneau->_mettre_a_jour_chaines(decompositions);
}

} // namespace zorvane::gui
