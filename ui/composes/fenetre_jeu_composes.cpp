/*
 * Draws a compound to build, gathers clicked or typed element symbols in etat_jeu_.clics and
 * compares the atoms they add up to with those of the challenge. The click list is the single
 * source from which the formula and the verdict are worked out. Cell clicks and typed letters meet
 * in cliquer_element, and an edit by the player ends in _formule_changee, which drops the old
 * verdict and shows the new formula. nouveau_defi empties the list but leaves the score.
 * _ouvrir_jeu_composes loads the compounds and opens the window once it has at least one.
 */
#include "ui/composes/fenetre_jeu_composes.h"

#include "core/elements.h"
#include "core/tableau_periodique.h"
#include "ui/commun/accessibilite.h"
#include "ui/commun/bouton_plat.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zorvane::gui {

namespace {

constexpr const char* VERT = COULEUR_CONFIRMATION;
constexpr const char* ROUGE = COULEUR_ERREUR;

QLabel* creer_label(QWidget* parent, const char* nom, int taille, bool gras = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(nom));
    label->setFont(_police(taille, gras));
    return label;
}

// One element cell: number and symbol on the family colour, raised, with a hand cursor.
QPushButton* creer_case(const elements::Element& element, QWidget* parent) {
    // The line break puts the number above the symbol: "1", then "H" below it.
    auto* bouton = new QPushButton(
        QString::number(element.numero) + u'\n' + depuis_utf8(element.symbole), parent);
    bouton->setObjectName(QStringLiteral("case_") + depuis_utf8(element.symbole));
    bouton->setAccessibleName(depuis_utf8(element.symbole));
    bouton->setFont(_police(9));
    bouton->setCursor(Qt::PointingHandCursor);
    // Typing the symbols is the keyboard's way in; 118 tab stops would only be in the way.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An explicit minimum replaces the button's own size hint, so the text does not stop a cell
    // from shrinking with its row or column.
    bouton->setMinimumSize(1, 1);
    bouton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #000000;"
                                         " border: 1px outset #808080; padding: 0px; }"
                                         "QPushButton:pressed { border-style: inset; }")
                              .arg(depuis_utf8(element.couleur)));
    return bouton;
}

bool est_symbole(const std::string& s) {
    return elements::INDEX_PAR_SYMBOLE.trouver(s) != nullptr;
}

} // namespace

FenetreJeuComposes::FenetreJeuComposes(std::vector<composes::Compose> defis, std::string langue,
                                       std::shared_ptr<Dialogues> dialogues,
                                       std::mt19937 generateur, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(langue), QStringLiteral("fenetre_jeu_compounds"),
                   QStringLiteral("Zorvane Mixes"), parent),
      textes_(textes()), defis_(std::move(defis)), dialogues_(std::move(dialogues)),
      generateur_(generateur) {
    setWindowTitle(textes_.at("titre_jeu_compounds"));
    resize(980, 760);
    setMinimumSize(760, 600);
    setFocusPolicy(Qt::StrongFocus);
    // The order counts: connections, layout and texts use the widgets made here, and nouveau_defi
    // writes into the labels.
    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();
    _rafraichir_score();
    nouveau_defi();
    // The window itself takes the typed symbols: the keyboard starts there, not on a button.
    _definir_focus_initial(this);
}

void FenetreJeuComposes::_creer_widgets() {
    grille_ = new QWidget(this);
    grille_->setObjectName(QStringLiteral("grille_elements"));
    // Each button is stored under its symbol, the key that _connecter passes to the click and
    // _disposer looks up to place the cell.
    for (const elements::Element& element : elements::ELEMENTS())
        cases_.emplace(std::string(element.symbole), creer_case(element, grille_));

    label_consigne = creer_label(this, "label_consigne", 18, true);
    label_consigne->setWordWrap(true);
    label_consigne->setMaximumWidth(760);
    bouton_aide =
        _creer_bouton_plat(QStringLiteral("bouton_aide_jeu_compounds"),
                           {QStringLiteral("#1a6fa8"), QStringLiteral("#145581"),
                            QStringLiteral("#ffffff"), QStringLiteral("#ffffff"), 12, 4, 11, true},
                           this);
    label_score = creer_label(this, "label_score", 13);
    label_formule = creer_label(this, "label_formule", 16, true);
    label_retour = creer_label(this, "label_retour", 14);
    label_retour->setWordWrap(true);
    label_retour->setMaximumWidth(900);

    // Background and text colour are each passed twice, so these buttons keep one pair where the
    // help button has two backgrounds.
    const auto bouton = [this](const char* nom, const char* fond, const char* texte) {
        const QString f = QString::fromLatin1(fond);
        const QString t = QString::fromLatin1(texte);
        return _creer_bouton_plat(QString::fromLatin1(nom), {f, f, t, t, 16, 8, 13, true}, this);
    };
    bouton_annuler = bouton("bouton_annuler_compose", "#e8e8e8", "#1a2333");
    bouton_effacer = bouton("bouton_effacer_compose", "#e8e8e8", "#1a2333");
    bouton_valider = bouton("bouton_valider_compose", VERT, "#ffffff");
    bouton_nouveau_defi = bouton("bouton_nouveau_defi", "#e8e8e8", "#1a2333");
}

void FenetreJeuComposes::_connecter() {
    // The lambda holds its own copy of the symbol, so a later click does not depend on the loop's
    // bindings.
    for (const auto& [symbole, bouton] : cases_)
        connect(bouton, &QPushButton::clicked, this, [this, s = symbole] { cliquer_element(s); });
    connect(bouton_aide, &QPushButton::clicked, this, &FenetreJeuComposes::afficher_aide);
    connect(bouton_annuler, &QPushButton::clicked, this, &FenetreJeuComposes::annuler);
    connect(bouton_effacer, &QPushButton::clicked, this, &FenetreJeuComposes::effacer);
    connect(bouton_valider, &QPushButton::clicked, this, &FenetreJeuComposes::valider);
    connect(bouton_nouveau_defi, &QPushButton::clicked, this, &FenetreJeuComposes::nouveau_defi);
}

void FenetreJeuComposes::_disposer() {
    QBoxLayout* principale = _disposition_fenetre();

    auto* grille = new QGridLayout(grille_);
    grille->setContentsMargins(8, 8, 8, 8);
    grille->setSpacing(2); // one pixel around each cell
    for (int rangee = 1; rangee <= tableau_periodique::NB_RANGEES; ++rangee) {
        // Table places count from 1 and QGridLayout from 0, hence the - 1 here and below. Every
        // row gets a height and a stretch, so one without cells still keeps its gap.
        grille->setRowMinimumHeight(rangee - 1, TAILLE_CELLULE);
        grille->setRowStretch(rangee - 1, 1);
    }
    for (int colonne = 1; colonne <= tableau_periodique::NB_COLONNES; ++colonne) {
        grille->setColumnMinimumWidth(colonne - 1, TAILLE_CELLULE);
        grille->setColumnStretch(colonne - 1, 1);
    }
    for (const auto& [numero, place] : tableau_periodique::GRILLE_PERIODIQUE()) {
        // Each number of the grid must be in the element index, and its symbol must have a button:
        // at() throws std::out_of_range otherwise.
        const elements::Element* element = elements::INDEX_PAR_NUMERO.trouver(numero);
        grille->addWidget(cases_.at(std::string(element->symbole)), place.rangee - 1,
                          place.colonne - 1);
    }
    // The grid takes the height the texts below leave: in a small window its cells shrink
    // rather than the instruction and the feedback being cut.
    grille_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    principale->addWidget(grille_, 1);

    auto* bas = new QVBoxLayout;
    bas->setContentsMargins(12, 12, 12, 12);
    bas->setSpacing(0);
    auto* consigne = new QHBoxLayout;
    consigne->addWidget(label_consigne, 1);
    consigne->addWidget(bouton_aide, 0, Qt::AlignRight | Qt::AlignTop);
    bas->addLayout(consigne);
    bas->addSpacing(4);
    bas->addWidget(label_score);
    bas->addSpacing(8);
    bas->addWidget(label_formule);
    bas->addSpacing(8);
    bas->addWidget(label_retour);
    bas->addSpacing(8);
    auto* boutons = new QHBoxLayout;
    boutons->setSpacing(0);
    for (QPushButton* b : {bouton_annuler, bouton_effacer, bouton_valider, bouton_nouveau_defi}) {
        boutons->addWidget(b);
        boutons->addSpacing(10);
    }
    // The stretch takes the width left over and keeps the four buttons together on the left.
    boutons->addStretch(1);
    bas->addLayout(boutons);
    principale->addLayout(bas);
}

// Sets the fixed texts alone; the labels depend on the state of the game and are filled by the
// refresh methods and nouveau_defi.
void FenetreJeuComposes::_remplir_textes() {
    bouton_aide->setText(textes_.at("bouton_aide_jeu_compounds"));
    bouton_annuler->setText(textes_.at("bouton_annuler_compose"));
    bouton_effacer->setText(textes_.at("bouton_effacer_compose"));
    bouton_valider->setText(textes_.at("bouton_valider_compose"));
    bouton_nouveau_defi->setText(textes_.at("bouton_nouveau_defi"));
}

// Recounted from the clicks at each call, so an undo has just one entry to drop. The clicks H, H,
// O give two H and one O.
composes::Atomes FenetreJeuComposes::atomes_construits() const {
    composes::Atomes atomes;
    for (const std::string& symbole : etat_jeu_.clics)
        atomes.ajouter(symbole, 1);
    return atomes;
}

void FenetreJeuComposes::_rafraichir_formule() {
    // With no click there is no formula to insert, so a text of its own is shown.
    annoncer(label_formule, etat_jeu_.clics.empty()
                                ? textes_.at("formule_construite_vide")
                                : formater(textes_.at("formule_construite"),
                                           {composes::formater_formule(atomes_construits())}));
}

void FenetreJeuComposes::_rafraichir_score() {
    annoncer(label_score, formater(textes_.at("score_compounds"),
                                   {etat_jeu_.score_correct, etat_jeu_.score_total}));
}

void FenetreJeuComposes::_formule_changee() {
    // The verdict was on the formula validated; once it changes, it no longer holds.
    if (!label_retour->text().isEmpty())
        annoncer(label_retour, QString());
    _rafraichir_formule();
}

// The symbol is not checked here: the cells pass their own key, and keyPressEvent tests
// est_symbole before calling.
void FenetreJeuComposes::cliquer_element(const std::string& symbole) {
    etat_jeu_.clics.push_back(symbole);
    _formule_changee();
}

void FenetreJeuComposes::annuler() {
    // Returning early leaves a verdict on an empty formula in place, since nothing has changed.
    if (etat_jeu_.clics.empty())
        return;
    etat_jeu_.clics.pop_back();
    _formule_changee();
}

void FenetreJeuComposes::effacer() {
    if (etat_jeu_.clics.empty())
        return;
    etat_jeu_.clics.clear();
    _formule_changee();
}

// Every call counts, with no limit per challenge: a wrong try followed by a right one gives 1 out
// of 2. The target is set from the constructor on, so it can be dereferenced.
void FenetreJeuComposes::valider() {
    ++etat_jeu_.score_total;
    const composes::Compose& cible = *etat_jeu_.cible;
    // The atoms are compared, not the written formulas; cible.formule serves for display.
    if (atomes_construits() == cible.atomes) {
        ++etat_jeu_.score_correct;
        QString retour = formater(textes_.at("reponse_correcte"), {cible.nom, cible.formule});
        if (!cible.explication.empty())
            retour += QStringLiteral("\n💡 ") + depuis_utf8(cible.explication);
        _colorer_texte(label_retour, VERT);
        annoncer(label_retour, retour);
    } else {
        _colorer_texte(label_retour, ROUGE);
        annoncer(label_retour, textes_.at("reponse_incorrecte"));
    }
    _rafraichir_score();
}

void FenetreJeuComposes::nouveau_defi() {
    // Both bounds are included, hence size() - 1. An empty list would wrap that to a huge value,
    // which is why _ouvrir_jeu_composes refuses one.
    std::uniform_int_distribution<std::size_t> tirage(0, defis_.size() - 1);
    // The target is a copy, so etat_jeu_ holds no reference into defis_.
    etat_jeu_.cible = defis_[tirage(generateur_)];
    etat_jeu_.clics.clear();
    label_consigne->setText(formater(textes_.at("consigne_jeu_compounds"), {etat_jeu_.cible->nom}));
    annoncer(label_retour, QString());
    _rafraichir_formule();
}

void FenetreJeuComposes::afficher_aide() {
    dialogues_->information(this, textes_.at("titre_aide_jeu_compounds"),
                            textes_.at("texte_aide_jeu_compounds"));
}

void FenetreJeuComposes::keyPressEvent(QKeyEvent* evenement) {
    const QString texte = evenement->text();
    const int touche = evenement->key();
    // The waiting letter is copied and cleared before anything else, so it lasts for one key
    // press: after "C" then Backspace, a typed "a" no longer makes Ca. Only the capital branch
    // below sets it again.
    const bool attente = !lettre_en_attente_.empty();
    const std::string en_attente = lettre_en_attente_;
    const bool cliquee = attente_cliquee_;
    lettre_en_attente_.clear();
    attente_cliquee_ = false;

    if (touche == Qt::Key_Backspace) {
        annuler();
        return;
    }
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        valider();
        return;
    }
    // Anything but one ASCII letter, such as an arrow, a digit or an accented letter, goes to
    // QWidget. This also guarantees that the cast to char and the later arithmetic on it hold.
    if (texte.size() != 1 || !texte.front().isLetter() || texte.front().unicode() > 0x7F) {
        QWidget::keyPressEvent(evenement);
        return;
    }
    const char lettre = static_cast<char>(texte.front().unicode());
    if (texte.front().isUpper()) {
        // A capital starts a symbol; a small letter typed next may still complete it.
        lettre_en_attente_ = std::string(1, lettre);
        // Some capitals are no symbol: "M" adds nothing yet, but is kept so that "g" can make Mg.
        attente_cliquee_ = est_symbole(lettre_en_attente_);
        if (attente_cliquee_)
            cliquer_element(lettre_en_attente_);
        return;
    }
    // "C" has already added carbon, so "a" takes it back and adds Ca. After "M" there is nothing
    // to take back. The direct pop_back, rather than annuler, lets the formula be refreshed once,
    // by cliquer_element.
    if (attente && est_symbole(en_attente + lettre)) {
        if (cliquee)
            etat_jeu_.clics.pop_back();
        cliquer_element(en_attente + lettre);
        return;
    }
    // A small letter with nothing to complete stands for its capital ("h" types H), and
    // completes nothing itself, so "hho" gives H, H, O rather than H, Ho.
    const std::string seule(1, static_cast<char>(lettre - 'a' + 'A'));
    // After "C", an "h" finds no symbol Ch and lands here: C stays and H is added. An "a" alone
    // becomes "A", which is no symbol, and is ignored.
    if (est_symbole(seule))
        cliquer_element(seule);
}

QWidget* _ouvrir_jeu_composes(Session& session, const std::string& langue,
                              std::shared_ptr<Dialogues> dialogues, QWidget* parent) {
    std::vector<composes::Compose> defis;
    try {
        // A list that cannot be loaded throws; the message goes to the session and no window is
        // created.
        defis = composes::charger_composes(langue);
    } catch (const std::exception& e) {
        session.annoncer(QString::fromUtf8(e.what()));
        return nullptr;
    }
    // Must come before the constructor, which draws a challenge at once.
    if (defis.empty()) {
        session.annoncer(texte(langue, "aucun_compose_disponible"));
        return nullptr;
    }
    auto* jeu = new FenetreJeuComposes(std::move(defis), langue, std::move(dialogues),
                                       std::mt19937(std::random_device{}()), parent);
    // Placed before show(), so the window does not appear in one spot and then move.
    _placer_dans_ecran(jeu);
    jeu->show();
    return jeu;
}

} // namespace zorvane::gui
