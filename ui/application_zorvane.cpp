/*
 * Builds the main window and passes its events on to the analysis, the word tree and the
 * decomposition panel. Construction creates the widgets, connects them, lays them out and fills in
 * their texts, then leaves the first dictionary load to a timer. A new language refreshes the
 * texts and loads again, while a new mode only starts another analysis. The tree is rebuilt from
 * `resultats` and the filter text; selecting a word in it looks up its decompositions in the same
 * `resultats` and hands them to `_panneau`, which draws the tiles and the text chains.
 */
#include "ui/application_zorvane.h"

#include "ui/fenetres.h"
#include "ui/modele_liste_mots.h"
#include "ui/panneau_decompositions.h"
#include "ui/textes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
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

namespace zorvane::gui {

namespace {

constexpr int COLONNE_NB = 0;
constexpr int LARGEUR_TEXTE_BOUTON_MODULE = 160;
constexpr int LARGEUR_MIN_VOLET = 150;
constexpr char COULEUR_TITRE_PANNEAU[] = "#1a3a6e";
constexpr char COULEUR_CONFIRMATION[] = "#2a7a2a";

// The object name given here is what findChild and the capture tool look a control up by, so
// renaming one breaks those lookups. A null parent is allowed when another object takes the widget
// over afterwards.
template <typename Widget> Widget* creer(QWidget* parent, const char* nom) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(nom));
    return widget;
}

// Works on a copy of the palette and changes only WindowText, the role a QLabel draws its text
// with; the other colours stay as they were.
void colorer_texte(QWidget* widget, const char* couleur) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(QString::fromLatin1(couleur)));
    widget->setPalette(palette);
}

/// While a pop-up (an open list, a context menu) is shown, Escape belongs to it: the key is
/// kept from the shortcuts, so that closing the pop-up does not also run a window's Escape
/// shortcut once the pop-up has gone.
class EchapPourLesPopups : public QObject {
public:
    using QObject::QObject;

protected:
    // Qt sends ShortcutOverride before it tries the shortcuts. Accepting it turns the key into an
    // ordinary key press, which the open pop-up then receives and closes on. The type is tested
    // first because the cast to QKeyEvent is valid only for key events.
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
    // A pointer to the window's member that holds the button, so the same table can drive
    // creation, connection, layout and texts in separate loops.
    QPushButton* ApplicationZorvane::*bouton;
    const char* nom;
    const char* fond;
    const char* fond_actif;
    const char* marque;
    const char* cle;
    // Called on the window when the button is clicked; it takes no argument, so the clicked
    // signal's checked flag is dropped.
    void (ApplicationZorvane::*operation)();
};

// The array is static, so the returned span stays valid after the call. The order of its entries
// is the order of the buttons from left to right, and a new module needs an entry here, a member
// for its button and a larger array size.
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
    : QWidget(parent, Qt::Window), racine(this), dialogues(std::move(dialogues_)),
      _analyseur(analyseur_en_cache()) {
    setWindowTitle(texte(langue, "titre"));
    resize(1300, 700);
    setMinimumSize(760, 480);
    _appliquer_icone(this);
    _installer_hauteur_lignes_arbres();
    _ajouter_entete_module(this, QStringLiteral("Zorvane"));

    _afficher_plein_ecran(this);
    // Installed on the application, the filter sees the events of every window, pop-ups included.
    // The main window is its parent and deletes it, which also removes it from the application.
    qApp->installEventFilter(new EchapPourLesPopups(this));
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setObjectName(QStringLiteral("raccourci_echap"));
    connect(echap, &QShortcut::activated, this,
            &ApplicationZorvane::_basculer_plein_ecran_principal);

    // From here on the widget members are set; the focus, the texts and the status below all use
    // them.
    _construire_interface();
    // Typing goes to the word test from the start, not to the language list.
    champ_test->setFocus(Qt::OtherFocusReason);
    _rafraichir_textes();
    _mettre_a_jour_statut(texte(langue, "statut_pret"));

    // The dictionary is read only once the event loop runs, so the window is on screen first.
    QTimer::singleShot(50, this, &ApplicationZorvane::_charger_et_analyser);
    // The split is computed from the splitter's real width, which is known only after the window
    // has been laid out, hence the delay. Both timers have the window as context, so neither fires
    // if it is destroyed before then.
    QTimer::singleShot(150, this, &ApplicationZorvane::_positionner_separateur_initial);
}

ApplicationZorvane::~ApplicationZorvane() {
    // The viewport outlives this body; it must not call back into a half-destroyed window.
    if (canevas_defilement_decomposition != nullptr)
        canevas_defilement_decomposition->viewport()->removeEventFilter(this);
}

// The order matters: connecting and laying out both use the pointers that _creer_widgets fills in.
void ApplicationZorvane::_construire_interface() {
    _creer_widgets();
    _connecter();
    _disposer();
}

// Nothing is connected yet, so the initial values set here trigger no slot and start no analysis.
void ApplicationZorvane::_creer_widgets() {
    label_langue = creer<QLabel>(this, "label_langue");
    combo_langue = creer<QComboBox>(this, "combo_langue");
    // An entry's row in the list is its index in CODES_LANGUES; _changer_langue relies on this to
    // find the code, so the list must be neither sorted nor filtered.
    for (std::string_view code : CODES_LANGUES)
        combo_langue->addItem(nom_langue(code));
    // The first entry is selected without looking at `langue`, so the language the window starts
    // in has to be the first of CODES_LANGUES.
    combo_langue->setCurrentIndex(0);
    combo_langue->setMinimumContentsLength(12);
    combo_langue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    label_mode = creer<QLabel>(this, "label_mode");
    radio_strict = creer<QRadioButton>(this, "radio_strict");
    radio_normalise = creer<QRadioButton>(this, "radio_normalise");
    // The group makes the two modes exclusive and gives one signal for both, whichever button is
    // clicked.
    groupe_mode = new QButtonGroup(this);
    groupe_mode->setObjectName(QStringLiteral("variable_mode"));
    groupe_mode->addButton(radio_strict);
    groupe_mode->addButton(radio_normalise);
    (mode == solver::MODE_STRICT ? radio_strict : radio_normalise)->setChecked(true);

    bouton_exporter = creer<QPushButton>(this, "bouton_exporter");
    bouton_plein_ecran_principal = creer<QPushButton>(this, "bouton_plein_ecran_principal");
    label_astuce_echap_principal = creer<QLabel>(this, "label_astuce_echap_principal");

    for (const BoutonModule& module : _boutons_modules()) {
        QPushButton* bouton =
            _creer_bouton_colore(QString::fromLatin1(module.nom), QString::fromLatin1(module.fond),
                                 QString::fromLatin1(module.fond_actif), this);
        bouton->setFont(_police(9, true));
        // Stores the button in the member named by the table. _connecter, _disposer and
        // _rafraichir_textes read it back through the same pointer.
        this->*module.bouton = bouton;
    }

    label_tester = creer<QLabel>(this, "label_tester");
    champ_test = creer<QLineEdit>(this, "champ_test");
    champ_test->setFixedWidth(_largeur_caracteres(champ_test, 24) + 12);
    // A pasted text is tested whole, however long: no silent cut at Qt's default length.
    champ_test->setMaxLength(std::numeric_limits<int>::max());
    bouton_tester = creer<QPushButton>(this, "bouton_tester");
    bouton_ajouter_dico = creer<QPushButton>(this, "bouton_ajouter_dico");
    bouton_ajouter_dico->setEnabled(false);
    // Read while the button still has its initial look, before anything can recolour it.
    _couleur_normale_bouton_ajouter = bouton_ajouter_dico->palette().color(QPalette::Button);
    bouton_retirer_dico = creer<QPushButton>(this, "bouton_retirer_dico");
    bouton_retirer_dico->setEnabled(false);
    label_resultat_test = creer<QLabel>(this, "label_resultat_test");
    label_resultat_test->setWordWrap(true);
    // With word wrap on, this cap makes a long result grow downwards instead of widening the row.
    label_resultat_test->setMaximumWidth(520);
    label_resultat_test->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    _cadre_corps = creer<QSplitter>(this, "_cadre_corps");
    _cadre_corps->setOrientation(Qt::Horizontal);

    label_liste = creer<QLabel>(this, "label_liste");
    label_liste->setFont(_police(10, true));
    colorer_texte(label_liste, COULEUR_TITRE_PANNEAU);
    label_filtre_mots = creer<QLabel>(this, "label_filtre_mots");
    champ_filtre_mots = creer<QLineEdit>(this, "champ_filtre_mots");

    arbre = creer<ArbreMots>(this, "arbre");
    // A view does not own the model it is given; having the tree as parent is what frees the
    // model.
    modele_arbre = new ModeleListeMots(arbre);
    modele_arbre->setObjectName(QStringLiteral("modele_arbre"));
    arbre->setModel(modele_arbre);
    arbre->setSelectionMode(QAbstractItemView::SingleSelection);
    arbre->setSelectionBehavior(QAbstractItemView::SelectRows);
    arbre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view measures one row and uses that height for all, which keeps long lists fast but
    // requires every row, groups included, to be equally high.
    arbre->setUniformRowHeights(true);
    arbre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    arbre->header()->setStretchLastSection(false);
    arbre->header()->setSectionResizeMode(COLONNE_NB, QHeaderView::Interactive);
    arbre->setColumnWidth(COLONNE_NB, 90);

    label_decomposition = creer<QLabel>(this, "label_decomposition");
    label_decomposition->setFont(_police(10, true));
    colorer_texte(label_decomposition, COULEUR_TITRE_PANNEAU);

    canevas_defilement_decomposition = creer<QScrollArea>(this, "canevas_defilement_decomposition");
    canevas_defilement_decomposition->setFrameShape(QFrame::NoFrame);
    canevas_defilement_decomposition->setFocusPolicy(Qt::NoFocus);
    // The scroll area must not size the canvas itself: eventFilter sets its width, and the height
    // has to be free to exceed the visible area for scrolling to work.
    canevas_defilement_decomposition->setWidgetResizable(false);
    // Always shown, so the canvas's width does not change when the tiles outgrow its height.
    canevas_defilement_decomposition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    canevas_defilement_decomposition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canevas_defilement_decomposition->verticalScrollBar()->setSingleStep(UNITE_DEFILEMENT);
    // Created without a parent because setWidget below reparents it; the scroll area owns it from
    // then on.
    cadre_canvas = creer<QWidget>(nullptr, "cadre_canvas");
    cadre_canvas->resize(0, 0);
    canevas_defilement_decomposition->setWidget(cadre_canvas);

    label_titre_chaines = creer<QLabel>(this, "label_titre_chaines");
    label_titre_chaines->setFont(_police(13, true));
    // In a narrow pane the title is cut at the right rather than pushing the copy button out.
    label_titre_chaines->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label_copie_chaines = creer<QLabel>(this, "label_copie_chaines");
    colorer_texte(label_copie_chaines, COULEUR_CONFIRMATION);
    bouton_copier_chaines = creer<QPushButton>(this, "bouton_copier_chaines");
    zone_chaines = creer<QPlainTextEdit>(this, "zone_chaines");
    zone_chaines->setReadOnly(true);
    zone_chaines->setFont(_police(14));
    zone_chaines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    zone_chaines->setWordWrapMode(QTextOption::WordWrap);
    zone_chaines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Exactly five lines of text, plus the document margin and the frame, each counted at top and
    // bottom. With a line spacing of 27, a margin of 4 and a frame of 1, that is 135 + 8 + 2 = 145
    // pixels. The font must already be set, since the line spacing comes from it.
    zone_chaines->setFixedHeight(QFontMetrics(zone_chaines->font()).lineSpacing() * 5 +
                                 qRound(zone_chaines->document()->documentMargin()) * 2 +
                                 zone_chaines->frameWidth() * 2);

    label_info = creer<QLabel>(this, "label_info");
    label_info->setWordWrap(true);
    label_info->setMaximumWidth(500);
    label_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The panel works on these five widgets, so all of them must exist by now. The language is
    // passed as a function, not a value: the panel reads the current one at each call and needs no
    // notice when it changes.
    _panneau = new PanneauDecompositions({canevas_defilement_decomposition, cadre_canvas,
                                          zone_chaines, label_copie_chaines, label_info},
                                         [this] { return langue; });

    cadre_statut = creer<QFrame>(this, "cadre_statut");
    cadre_statut->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    barre_statut = creer<QLabel>(cadre_statut, "barre_statut");
    barre_statut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barre_progression = creer<QProgressBar>(cadre_statut, "barre_progression");
    barre_progression->setOrientation(Qt::Horizontal);
    // Progress is given in percent; the bar stays hidden until there is some to show.
    barre_progression->setRange(0, 100);
    barre_progression->setValue(0);
    barre_progression->setTextVisible(false);
    barre_progression->setFixedWidth(180);
    barre_progression->hide();
}

void ApplicationZorvane::_connecter() {
    // activated is emitted only for a choice made by the user, not by setCurrentIndex, and also
    // when the same language is chosen again, which then loads its dictionary anew.
    connect(combo_langue, &QComboBox::activated, this, &ApplicationZorvane::_changer_langue);
    // Setting a radio button from code does not emit this signal; only a click does, so a mode set
    // that way starts no analysis.
    connect(groupe_mode, &QButtonGroup::buttonClicked, this, &ApplicationZorvane::_changer_mode);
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

    // Emitted on each keystroke and also when code changes the text, so the tree follows the field
    // in both cases.
    connect(champ_filtre_mots, &QLineEdit::textChanged, this,
            &ApplicationZorvane::_filtre_mots_change);
    // The selection model exists only since setModel in _creer_widgets. Giving the tree another
    // model would replace it and silently end this connection.
    connect(arbre->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ApplicationZorvane::_selection_changee);
    // Resizes and wheel turns of the tile area arrive through eventFilter.
    canevas_defilement_decomposition->viewport()->installEventFilter(this);
    connect(bouton_copier_chaines, &QPushButton::clicked, this,
            &ApplicationZorvane::_copier_chaines);
}

void ApplicationZorvane::_disposer() {
    // The three rows clip what does not fit in a narrow window instead of squeezing it.
    auto* principale = qobject_cast<QBoxLayout*>(layout());
    // A widget can have only one layout. If the window already has a box layout, the rows are
    // appended below what it holds; otherwise one is created here.
    if (principale == nullptr) {
        principale = new QVBoxLayout(this);
        principale->setContentsMargins(0, 0, 0, 0);
        principale->setSpacing(0);
    }

    auto* barre_haut = creer<CadreRognant>(this, "cadre_barre_haut");
    // The layout goes on contenu(), the inner widget, not on the clipping frame itself.
    auto* haut = new QHBoxLayout(barre_haut->contenu());
    haut->setContentsMargins(8, 8, 8, 4);
    haut->setSpacing(0);
    haut->addWidget(label_langue);
    haut->addSpacing(4);
    haut->addWidget(combo_langue);
    haut->addSpacing(16);
    haut->addWidget(label_mode);
    haut->addSpacing(4);
    haut->addWidget(radio_strict);
    haut->addSpacing(4);
    haut->addWidget(radio_normalise);
    haut->addSpacing(16);
    haut->addWidget(bouton_exporter);
    haut->addSpacing(8);
    // Takes up the free width, which pushes the Escape hint and the full-screen button to the
    // right edge.
    haut->addStretch(1);
    haut->addWidget(label_astuce_echap_principal);
    haut->addSpacing(8);
    haut->addWidget(bouton_plein_ecran_principal);
    principale->addWidget(barre_haut);

    auto* rangee_modules = creer<CadreRognant>(this, "cadre_boutons_modules");
    auto* modules = new QHBoxLayout(rangee_modules->contenu());
    modules->setContentsMargins(8, 0, 8, 4);
    modules->setSpacing(0);
    for (const BoutonModule& module : _boutons_modules()) {
        modules->addWidget(this->*module.bouton);
        modules->addSpacing(8);
    }
    modules->addStretch(1);
    principale->addWidget(rangee_modules);

    auto* rangee_test = creer<CadreRognant>(this, "cadre_test");
    auto* test = new QHBoxLayout(rangee_test->contenu());
    test->setContentsMargins(8, 0, 8, 8);
    test->setSpacing(0);
    test->addWidget(label_tester);
    test->addSpacing(4);
    test->addWidget(champ_test);
    test->addSpacing(4);
    test->addWidget(bouton_tester);
    test->addSpacing(4);
    test->addWidget(bouton_ajouter_dico);
    test->addSpacing(8);
    test->addWidget(bouton_retirer_dico);
    test->addSpacing(8);
    // The result label keeps at most its wrap width; any further width stays empty after it.
    test->addWidget(label_resultat_test, 1);
    test->addStretch(1);
    principale->addWidget(rangee_test);

    auto* volet_gauche = creer<QWidget>(_cadre_corps, "volet_liste");
    auto* gauche = new QVBoxLayout(volet_gauche);
    gauche->setContentsMargins(0, 0, 4, 0);
    gauche->setSpacing(0);
    gauche->addWidget(label_liste);
    auto* filtre = new QHBoxLayout;
    filtre->setContentsMargins(0, 2, 0, 4);
    filtre->setSpacing(0);
    filtre->addWidget(label_filtre_mots);
    filtre->addSpacing(4);
    filtre->addWidget(champ_filtre_mots, 1);
    gauche->addLayout(filtre);
    gauche->addWidget(arbre, 1);

    auto* volet_droit = creer<QWidget>(_cadre_corps, "volet_decomposition");
    auto* droite = new QVBoxLayout(volet_droit);
    droite->setContentsMargins(4, 0, 0, 0);
    droite->setSpacing(0);
    droite->addWidget(label_decomposition);
    droite->addWidget(canevas_defilement_decomposition, 1);
    droite->addSpacing(6);
    auto* entete_chaines = new QHBoxLayout;
    entete_chaines->setSpacing(0);
    entete_chaines->addWidget(label_titre_chaines, 1);
    entete_chaines->addWidget(bouton_copier_chaines);
    entete_chaines->addSpacing(8);
    entete_chaines->addWidget(label_copie_chaines);
    droite->addLayout(entete_chaines);
    droite->addWidget(zone_chaines);
    droite->addSpacing(6);
    droite->addWidget(label_info);

    // The panes may get narrower than their content, as in a paned window, so the divider
    // goes where it is asked even on a small screen; the overflow is clipped.
    volet_gauche->setMinimumWidth(LARGEUR_MIN_VOLET);
    volet_droit->setMinimumWidth(LARGEUR_MIN_VOLET);
    // Dragging the divider stops at a pane's minimum width of 150 instead of hiding the pane.
    _cadre_corps->setChildrenCollapsible(false);
    _cadre_corps->addWidget(volet_gauche);
    _cadre_corps->addWidget(volet_droit);
    // These factors govern how a change of width is shared out; the starting widths come from
    // _positionner_separateur_initial.
    _cadre_corps->setStretchFactor(0, 1);
    _cadre_corps->setStretchFactor(1, 2);
    auto* corps = new QVBoxLayout;
    corps->setContentsMargins(8, 0, 8, 8);
    corps->addWidget(_cadre_corps);
    // The only row with a stretch factor, so the body takes the extra height and the bars keep
    // theirs.
    principale->addLayout(corps, 1);

    auto* statut = new QHBoxLayout(cadre_statut);
    statut->setContentsMargins(4, 4, 4, 4);
    statut->addWidget(barre_statut, 1);
    statut->addWidget(barre_progression);
    principale->addWidget(cadre_statut);
}

// The wrapping is measured with the button's own font, so the font must be set before the text, as
// _creer_widgets does.
void ApplicationZorvane::_texte_bouton_module(QPushButton* bouton, const QString& texte) {
    bouton->setText(
        _envelopper_texte(texte, QFontMetrics(bouton->font()), LARGEUR_TEXTE_BOUTON_MODULE));
}

// Rewrites the fixed texts in the current `langue`; the constructor and _changer_langue both call
// it. A control added to the window needs its line here, or it keeps the old language after a
// change.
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
        // Two lines, the brand above the module's name; the About button has an empty brand and
        // gets its text alone, without a leading line break.
        _texte_bouton_module(this->*module.bouton,
                             marque.isEmpty() ? t(module.cle) : marque + u'\n' + t(module.cle));
    }
    label_tester->setText(t("tester_label"));
    bouton_tester->setText(t("bouton_tester"));
    bouton_ajouter_dico->setText(t("bouton_ajouter_dico"));
    bouton_retirer_dico->setText(t("bouton_retirer_dico"));
    // Only the count column is titled here; the heading of the word column is set in
    // _remplir_colonne_mot.
    modele_arbre->definir_entete(ModeleListeMots::COLONNE_NB, t("colonne_nb"));
    label_liste->setText(t("titre_liste"));
    label_filtre_mots->setText(t("label_filtre_mots"));
    label_decomposition->setText(t("titre_decomposition"));
    // Goes back to the text for no selection, whatever was shown before.
    label_info->setText(t("aucune_selection"));
}

// The range is checked before the cast, as a negative index would become a huge one. `langue` is
// changed first because the texts, the panel and the load that follow all read it.
void ApplicationZorvane::_changer_langue(int index) {
    if (index < 0 || index >= static_cast<int>(CODES_LANGUES.size()))
        return;
    langue = std::string(CODES_LANGUES[static_cast<std::size_t>(index)]);
    _rafraichir_textes();
    _reinitialiser_zone_test();
    _charger_et_analyser();
}

void ApplicationZorvane::_changer_mode() {
    // The mode is read from the radio button's state rather than from the signal, so it matches
    // what the window shows.
    mode = std::string(radio_strict->isChecked() ? solver::MODE_STRICT : solver::MODE_NORMALISE);
    _reinitialiser_zone_test();
    _reanalyser();
}

void ApplicationZorvane::_mettre_a_jour_statut(const QString& texte) {
    barre_statut->setText(texte);
}

void ApplicationZorvane::_basculer_plein_ecran_principal() {
    _basculer_plein_ecran(this);
}

// Gives the word list 540 pixels and the rest to the decompositions. A splitter 1280 wide with a
// handle of 5 leaves 1280 - 5 - 540 = 735; one 500 wide would give -45, which is raised to 0
// before the sizes are set.
void ApplicationZorvane::_positionner_separateur_initial() {
    const int reste = _cadre_corps->width() - _cadre_corps->handleWidth() - 540;
    _cadre_corps->setSizes({540, std::max(0, reste)});
}

// A resize is only observed and still reaches the viewport, whereas a wheel turn is consumed by
// returning true, so the scroll area does not scroll a second time on its own.
bool ApplicationZorvane::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == canevas_defilement_decomposition->viewport()) {
        if (evenement->type() == QEvent::Resize) {
            // Only a change of width repaints: the tile rows shrink to fit the width alone.
            const int largeur = static_cast<QResizeEvent*>(evenement)->size().width();
            if (largeur != _derniere_largeur_canevas) {
                _derniere_largeur_canevas = largeur;
                // The canvas takes the new width before the redraw and keeps its height.
                cadre_canvas->resize(largeur, cadre_canvas->height());
                _redessiner();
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
    // Selecting a row selects its cell in each column, so the list may hold several indexes, all
    // of the same row; the first is enough.
    const QModelIndexList choisis = arbre->selectionModel()->selectedIndexes();
    // Cleared first, so that an empty selection or a group row leaves no word selected.
    mot_selectionne.reset();
    if (choisis.isEmpty()) {
        _afficher_decompositions({});
        return;
    }
    // Gives a position in the model's `mots`, or nothing for a group row.
    if (const std::optional<std::size_t> n = modele_arbre->ligne_mot(choisis.front()))
        mot_selectionne = modele_arbre->vue().mots[*n];
    // The decompositions of the first entry with that word; a group row shows none.
    std::vector<solver::Decomposition> decompositions;
    if (mot_selectionne) {
        const auto entree =
            std::find_if(resultats.begin(), resultats.end(), [this](const solver::ResultatMot& r) {
                return r.mot == *mot_selectionne;
            });
        if (entree != resultats.end())
            decompositions = entree->decompositions;
    }
    _afficher_decompositions(decompositions);
}
// Like the other short methods below that call `_panneau`, this only forwards: the panel holds the
// displayed decompositions, and the window keeps no copy.
void ApplicationZorvane::_redessiner() {
    _panneau->_redessiner();
}
void ApplicationZorvane::_sur_molette_decomposition(QWheelEvent* evenement) {
    _panneau->_sur_molette_decomposition(evenement);
}
void ApplicationZorvane::_copier_chaines() {
    _panneau->_copier_chaines();
}
// Empties the tree before refilling it, so the previous selection does not survive a new filter
// text. It reads the stored `resultats` and runs no analysis.
void ApplicationZorvane::_reconstruire_arbre_mots() {
    _vider_arbre();
    modele_arbre->reconstruire(resultats, champ_filtre_mots->text().toStdString(),
                               texte(langue, "groupe_lettre"));
}
// The remembered word goes with the rows; otherwise it could name a word that the tree no longer
// shows.
void ApplicationZorvane::_vider_arbre() {
    modele_arbre->vider();
    mot_selectionne.reset();
}
void ApplicationZorvane::_remplir_colonne_mot() {
    constexpr int largeur = 420;
    constexpr int largeur_minimale = 200;
    modele_arbre->afficher_colonne_mot(texte(langue, "colonne_mot"));
    // The words, with the tree's branches, come first; the counts stay on their right.
    QHeaderView* entete = arbre->header();
    // Moves the column on screen only; its logical index, used everywhere else, does not change.
    // The current position is asked for each time, so a second call moves it from 0 to 0.
    entete->moveSection(entete->visualIndex(ModeleListeMots::COLONNE_MOT), 0);
    // By default the branches are drawn in logical column 0, which is no longer the leftmost one.
    arbre->setTreePosition(ModeleListeMots::COLONNE_MOT);
    entete->setSectionResizeMode(ModeleListeMots::COLONNE_MOT, QHeaderView::Interactive);
    // Created on the first call only, so that repeated calls do not leave several objects
    // adjusting the same column.
    if (_etirement_colonne_mot == nullptr)
        _etirement_colonne_mot =
            new EtirementColonne(arbre, ModeleListeMots::COLONNE_MOT, largeur_minimale);
    arbre->setColumnWidth(ModeleListeMots::COLONNE_MOT, largeur);
    _etirement_colonne_mot->ajuster();
}
// Brings the entry that the model finds closest to the tested text into view and marks it. The
// mark is separate from the selection, so the decompositions on display do not change. When the
// model finds none, the earlier mark and the scroll position stay.
void ApplicationZorvane::_naviguer_vers_mot_proche(const std::string& texte_teste) {
    const std::optional<std::size_t> cible = modele_arbre->mot_proche(texte_teste);
    if (!cible)
        return;
    modele_arbre->mettre_en_evidence(cible);
    // Opening the group and scrolling leave the selection as it is.
    const QModelIndex index = modele_arbre->index_mot(*cible);
    // A row without a parent is not inside a group and has nothing to open.
    if (index.parent().isValid())
        arbre->expand(index.parent());
    // Centred rather than at an edge: the word test's result may wrap onto more lines right
    // after and shorten the list, which would hide a row left at the bottom edge.
    arbre->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Scrolling to a row must not scroll sideways: the start of every word and the
    // heading stay in view, even when the pane is narrower than the columns.
    arbre->horizontalScrollBar()->setValue(0);
}
// A position in this vector is the number that ligne_mot returns and index_mot takes. The
// reference leads into the model, so its content changes when the tree is rebuilt; a position must
// not be kept across a rebuild.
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
