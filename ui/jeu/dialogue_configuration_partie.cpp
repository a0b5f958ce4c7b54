/*
 * Modal dialog that asks for the number of players, their names and the length of a round, and
 * hands back a filled configuration. Its number boxes let anything be typed, and the dialog works
 * from their text, not from the spin box value, which is clamped. Each change of the player count
 * adds or drops name rows to match. Starting the game stores the result and closes the dialog,
 * which ends the wait in demander(). The rows and the final configuration use the same count
 * reading, so they agree.
 */
#include "ui/jeu/dialogue_configuration_partie.h"

#include "ui/commun/bouton_plat.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zorvane::gui {

namespace {

// These bounds serve both the range of the player box and the clamp in nombre_joueurs(), so the
// arrows and typed text obey the same limits.
constexpr int JOUEURS_MIN = 1;
constexpr int JOUEURS_MAX = 8;
// Used twice: as the starting value of the box, and as the answer when its text can't be read as a
// number.
constexpr int DUREE_DEFAUT_MINUTES = 3;

} // namespace

BoiteEntiereLibre::BoiteEntiereLibre(QWidget* parent) : QSpinBox(parent) {}

// The raw text can differ from value(): with a range of 1 to 30, a typed 45 stays "45" here while
// value() is 30.
QString BoiteEntiereLibre::texte() const {
    return lineEdit()->text();
}

QValidator::State BoiteEntiereLibre::validate(QString&, int&) const {
    // Anything may be typed; the reading decides what it means.
    return QValidator::Acceptable;
}

// Unreadable text leaves the current value as it is. The clamp is done in long long before the
// cast, so a huge entry such as 1e12 ends at maximum() instead of overflowing int.
int BoiteEntiereLibre::valueFromText(const QString& texte) const {
    const auto lu = _lire_nombre(texte);
    if (!lu)
        return value();
    return static_cast<int>(std::clamp<long long>(*lu, minimum(), maximum()));
}

// QSpinBox's own version strips group separators from the input; this empty one leaves the text as
// typed.
void BoiteEntiereLibre::fixup(QString&) const {}

// Calls QWidget's handler directly, skipping the one of QAbstractSpinBox, which interprets the
// text and rewrites it from the value.
void BoiteEntiereLibre::focusOutEvent(QFocusEvent* evenement) {
    // Leaving the box keeps what was typed instead of rewriting it to the clamped value.
    QWidget::focusOutEvent(evenement);
}

void BoiteEntiereLibre::keyPressEvent(QKeyEvent* evenement) {
    // Return would rewrite the text to the clamped value (a typed 45 minutes would become
    // 30); it is left to the dialog instead.
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        // An ignored key event goes up to the parent widgets and reaches the QDialog, which clicks
        // its default button. Accepting it here would stop Return from starting the game.
        evenement->ignore();
        return;
    }
    QSpinBox::keyPressEvent(evenement);
}

// Returns the whole part of the number, or nothing for empty, non-numeric, infinite or oversized
// input. The fraction is dropped towards zero: "2.5" gives 2, "-0.5" gives 0, and "1e3" is read as
// 1000.
std::optional<long long> _lire_nombre(const QString& texte) {
    // Read in the C locale whatever the user's: "2.5" is two and a half everywhere, and
    // hexadecimal is not a number here.
    bool lu = false;
    const double valeur = texte.trimmed().toDouble(&lu);
    if (!lu || !std::isfinite(valeur) || std::fabs(valeur) > 1e15)
        return std::nullopt;
    return static_cast<long long>(std::trunc(valeur));
}

DialogueConfigurationPartie::DialogueConfigurationPartie(const std::string& langue, QWidget* parent)
    : QDialog(parent), langue_(langue) {
    setObjectName(QStringLiteral("dialogue_configuration_partie"));
    label_nb_joueurs = new QLabel(this);
    label_nb_joueurs->setObjectName(QStringLiteral("label_nb_joueurs"));
    spin_nb_joueurs = new BoiteEntiereLibre(this);
    spin_nb_joueurs->setObjectName(QStringLiteral("spin_nb_joueurs"));
    spin_nb_joueurs->setRange(JOUEURS_MIN, JOUEURS_MAX);
    spin_nb_joueurs->setValue(1);
    cadre_noms = new QWidget(this);
    cadre_noms->setObjectName(QStringLiteral("cadre_noms"));
    disposition_noms = new QVBoxLayout(cadre_noms);
    disposition_noms->setContentsMargins(0, 0, 0, 0);
    disposition_noms->setSpacing(4);
    label_duree_ronde = new QLabel(this);
    label_duree_ronde->setObjectName(QStringLiteral("label_duree_ronde"));
    spin_duree_ronde = new BoiteEntiereLibre(this);
    spin_duree_ronde->setObjectName(QStringLiteral("spin_duree_ronde"));
    // The range limits the arrows and value(), not what may be typed: duree_minutes() reads the
    // text, so 45 minutes can be entered by hand.
    spin_duree_ronde->setRange(1, 30);
    spin_duree_ronde->setValue(DUREE_DEFAUT_MINUTES);
    label_aide_duree = new QLabel(this);
    label_aide_duree->setObjectName(QStringLiteral("label_aide_duree"));
    label_aide_duree->setWordWrap(true);
    bouton_commencer = _creer_bouton_plat(QStringLiteral("bouton_commencer_partie"),
                                          {.fond = QStringLiteral("#e67e22"),
                                           .fond_actif = QStringLiteral("#b8631a"),
                                           .marge_x = 20,
                                           .marge_y = 10,
                                           .taille = 12,
                                           .gras = true},
                                          this);
    // The default button: Return starts the game from any field of the dialog.
    bouton_commencer->setAutoDefault(false);
    bouton_commencer->setDefault(true);

    // Typing changes the text, the arrows the value (the box rewrites its text silently).
    connect(spin_nb_joueurs->champ(), &QLineEdit::textChanged, this,
            &DialogueConfigurationPartie::_reconstruire_lignes_noms);
    // The slot takes no argument, so the new text or value is dropped and the count is read again
    // from the box. The signals are connected after the initial setValue() calls and once every
    // widget the slot touches exists.
    connect(spin_nb_joueurs, &QSpinBox::valueChanged, this,
            &DialogueConfigurationPartie::_reconstruire_lignes_noms);
    connect(bouton_commencer, &QPushButton::clicked, this,
            &DialogueConfigurationPartie::_commencer);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    _ajouter_entete_module(this, QStringLiteral("Zorvane Tiles"));
    auto* cadre = new QWidget(this);
    cadre->setObjectName(QStringLiteral("cadre_configuration"));
    auto* contenu = new QVBoxLayout(cadre);
    contenu->setContentsMargins(16, 16, 16, 16);
    contenu->setSpacing(0);
    contenu->addWidget(label_nb_joueurs, 0, Qt::AlignLeft);
    contenu->addSpacing(4);
    contenu->addWidget(spin_nb_joueurs, 0, Qt::AlignLeft);
    contenu->addSpacing(12);
    contenu->addWidget(cadre_noms);
    contenu->addSpacing(12);
    contenu->addWidget(label_duree_ronde, 0, Qt::AlignLeft);
    contenu->addSpacing(4);
    contenu->addWidget(spin_duree_ronde, 0, Qt::AlignLeft);
    contenu->addSpacing(4);
    contenu->addWidget(label_aide_duree);
    contenu->addSpacing(16);
    contenu->addWidget(bouton_commencer);
    contenu->addStretch(1);
    disposition->addWidget(cadre, 1);

    label_nb_joueurs->setFont(_police(11, true));
    label_nb_joueurs->setBuddy(spin_nb_joueurs);
    spin_nb_joueurs->setFont(_police(11));
    spin_nb_joueurs->setFixedWidth(_largeur_caracteres(spin_nb_joueurs, 5) + 28);
    label_duree_ronde->setFont(_police(11, true));
    label_duree_ronde->setBuddy(spin_duree_ronde);
    spin_duree_ronde->setFont(_police(11));
    spin_duree_ronde->setFixedWidth(_largeur_caracteres(spin_duree_ronde, 6) + 28);
    _colorer_texte(label_aide_duree, QColor(QStringLiteral("#666666")));

    const TextesLangue t = textes_langue(langue_);
    setWindowTitle(t.at("titre_config_multijoueur"));
    label_nb_joueurs->setText(t.at("label_nb_joueurs"));
    label_duree_ronde->setText(t.at("label_duree_ronde"));
    label_aide_duree->setText(t.at("aide_duree_ronde"));
    bouton_commencer->setText(t.at("bouton_commencer_partie"));
    bouton_commencer->setAccessibleName(t.at("bouton_commencer_partie"));
    spin_nb_joueurs->setAccessibleName(t.at("label_nb_joueurs"));
    spin_duree_ronde->setAccessibleName(t.at("label_duree_ronde"));
    _appliquer_icone(this);
    setFixedSize(440, 560);
    setModal(true);
    // No signal has built the rows yet, since the starting values were set before the connections;
    // this call makes the first one.
    _reconstruire_lignes_noms();
}

// Blocks until the dialog closes. In this code only _commencer() writes resultat_, so closing the
// dialog any other way leaves it as it was.
std::optional<ConfigurationPartie> DialogueConfigurationPartie::demander() {
    exec();
    return resultat_;
}

// Reads the text and clamps it: "12" gives 8, "0" gives 1, and an empty or unreadable box counts
// as one player. The result is therefore at least 1, even halfway through typing.
int DialogueConfigurationPartie::nombre_joueurs() const {
    const auto lu = _lire_nombre(spin_nb_joueurs->texte());
    return lu ? static_cast<int>(std::clamp<long long>(*lu, JOUEURS_MIN, JOUEURS_MAX))
              : JOUEURS_MIN;
}

// Unlike the player count, unreadable text falls back to the default of 3 minutes, while "0" or a
// negative number becomes 1. The upper limit keeps the seconds within int: 1,000,000 minutes make
// 60,000,000 seconds.
int DialogueConfigurationPartie::duree_minutes() const {
    const auto lu = _lire_nombre(spin_duree_ronde->texte());
    if (!lu)
        return DUREE_DEFAUT_MINUTES;
    // No upper bound beyond what the seconds can hold.
    return static_cast<int>(std::clamp<long long>(*lu, 1, 1'000'000));
}

// The list is a copy, but the fields still belong to their rows: lowering the player count deletes
// those past it, so the pointers shouldn't be kept across such a change.
std::vector<QLineEdit*> DialogueConfigurationPartie::champs_noms() const {
    return champs_noms_;
}

// Positions start at 1, as in the row labels.
QString DialogueConfigurationPartie::_nom_defaut(int position) const {
    return texte(langue_, "nom_joueur_defaut", {position});
}

// Brings the rows to the current count by trimming or adding at the end only. A second call for
// the same count changes no row, so it doesn't matter that one edit can trigger both signals.
// champs_noms_ and labels_joueurs_ must keep the same length and order.
void DialogueConfigurationPartie::_reconstruire_lignes_noms() {
    const int nombre = nombre_joueurs();
    // Rows past the new count go; the rows that remain keep what was typed in them.
    while (static_cast<int>(champs_noms_.size()) > nombre) {
        // The row widget is reached through its field, so it must be fetched before the pop.
        // Deleting it also deletes its label and field, which is why both pointers leave their
        // lists first.
        QWidget* ligne = champs_noms_.back()->parentWidget();
        champs_noms_.pop_back();
        labels_joueurs_.pop_back();
        disposition_noms->removeWidget(ligne);
        delete ligne;
    }
    while (static_cast<int>(champs_noms_.size()) < nombre) {
        // Numbered from the rows already present: with two rows, the next is 3. Since rows go only
        // from the end, numbers stay consecutive.
        const int position = static_cast<int>(champs_noms_.size()) + 1;
        auto* ligne = new QWidget(cadre_noms);
        ligne->setObjectName(QStringLiteral("ligne_joueur_%1").arg(position));
        auto* disposition = new QHBoxLayout(ligne);
        disposition->setContentsMargins(0, 2, 0, 2);
        auto* label = new QLabel(texte(langue_, "label_joueur", {position}), ligne);
        label->setObjectName(QStringLiteral("label_joueur_%1").arg(position));
        label->setFixedWidth(_largeur_caracteres(label, 14));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* champ = new QLineEdit(_nom_defaut(position), ligne);
        champ->setObjectName(QStringLiteral("champ_joueur_%1").arg(position));
        label->setBuddy(champ);
        champ->setAccessibleName(label->text());
        disposition->addWidget(label);
        disposition->addWidget(champ, 1);
        disposition_noms->addWidget(ligne);
        labels_joueurs_.push_back(label);
        champs_noms_.push_back(champ);
    }
    // Rows are made after the other controls: Tab follows the screen's order instead.
    QWidget* precedent = spin_nb_joueurs;
    // Chains each field after the previous one, starting from the player box, then on to the
    // duration box and the button. It is redone on each call because new rows would otherwise come
    // last.
    for (QLineEdit* champ : champs_noms_) {
        setTabOrder(precedent, champ);
        precedent = champ;
    }
    setTabOrder(precedent, spin_duree_ronde);
    setTabOrder(spin_duree_ronde, bouton_commencer);
}

// Fills the configuration from the fields as they stand. A name that is empty or only spaces is
// replaced by the default for its position, so index 1 left blank gets the default name of player
// 2.
void DialogueConfigurationPartie::_commencer() {
    ConfigurationPartie configuration;
    const int nombre = nombre_joueurs();
    for (int i = 0; i < nombre && i < static_cast<int>(champs_noms_.size()); ++i) {
        const QString nom = champs_noms_[static_cast<std::size_t>(i)]->text().trimmed();
        configuration.noms << (nom.isEmpty() ? _nom_defaut(i + 1) : nom);
    }
    configuration.duree_secondes = duree_minutes() * 60;
    // Stored before accept(), which ends the exec() in demander(); that method returns resultat_
    // right afterwards.
    resultat_ = configuration;
    accept();
}

} // namespace zorvane::gui
