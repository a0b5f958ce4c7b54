/*
 * Shows the compound list of one language, lets the user add and remove compounds, and prepares a
 * mail proposing one of them. The constructor settles the services, then creates, connects, lays
 * out and labels the widgets before the first table fill, since each step uses what the earlier
 * ones made. Edits go through the composes functions first and the table is then read again in
 * full, so the rows come from the stored list and not from the form. That refresh also picks the
 * compound to propose, in _dernier_compose_ajoute. A submission runs in two halves, one before and
 * one after the version check, and _verification_en_cours keeps the button disabled between them.
 */
#include "ui/composes/fenetre_composes.h"

#include "core/composes.h"
#include "core/texte.h"
#include "ui/commun/accessibilite.h"
#include "ui/commun/bouton_plat.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"
#include "ui/composes/fenetre_jeu_composes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <vector>

namespace zorvane::gui {

namespace {

constexpr const char* ROUGE = COULEUR_ERREUR;
constexpr const char* VERT = COULEUR_CONFIRMATION;
constexpr char ORANGE[] = "#a06a00";
constexpr int LARGEUR_IMAGE_MAX = 260;

// Counterpart of depuis_utf8: the composes functions and the explanation map work on UTF-8
// std::string, the widgets on QString.
std::string vers_utf8(const QString& s) {
    return s.toStdString();
}

// Goes through UTF-16 because path::string() uses the narrow code page on Windows, where accented
// folder names could be lost.
QString chemin_qt(const std::filesystem::path& chemin) {
    return QString::fromStdU16String(chemin.u16string());
}

} // namespace

// The returned launcher owns verifier and can be called repeatedly; each call creates its own
// watcher, which deletes itself after its answer.
LanceurVerification _lanceur_en_arriere_plan(VerificateurVersion verifier) {
    return [verifier = std::move(verifier)](QObject* contexte, FinVerification fin) {
        // The watcher belongs to the window: a window closed meanwhile hears nothing.
        auto* veilleur = new QFutureWatcher<mise_a_jour::Verification>(contexte);
        // Connected before setFuture, so that a check that ends at once cannot finish before
        // anyone listens.
        QObject::connect(veilleur, &QFutureWatcherBase::finished, contexte,
                         [veilleur, fin = std::move(fin)] {
                             // The answer is copied out and the watcher's deletion is left to the
                             // event loop, because this lambda, with the fin it holds, belongs to
                             // a connection of that same watcher.
                             const mise_a_jour::Verification reponse = veilleur->result();
                             veilleur->deleteLater();
                             fin(reponse);
                         });
        // run takes its own copy of verifier, so the worker needs neither the launcher nor the
        // window while it runs.
        veilleur->setFuture(QtConcurrent::run(verifier));
    };
}

// The language is taken from the session once and handed to the base class; everything below uses
// langue(), so a later language change in the session does not mix two lists in one window.
FenetreComposes::FenetreComposes(Session& session, std::shared_ptr<Dialogues> dialogues,
                                 ServicesComposes services, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(session.langue()), QStringLiteral("fenetre_compounds"),
                   QStringLiteral("Zorvane Mixes"), parent),
      session_(&session), dialogues_(std::move(dialogues)), services_(std::move(services)),
      textes_(textes()) {
    if (!services_.ouvrir_url)
        services_.ouvrir_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // A given lancer wins over a given verifier; the worker-thread default comes last and applies
    // only when both are empty.
    if (!services_.lancer && services_.verifier) {
        // A check given alone is asked here and waited for.
        services_.lancer = [verifier = services_.verifier](QObject*, FinVerification fin) {
            // Declared outside the inner block so that the wait cursor's scope ends before fin
            // runs, which may go on to open the mail link.
            mise_a_jour::Verification reponse;
            {
                const CurseurAttente attente;
                reponse = verifier();
            }
            fin(reponse);
        };
    }
    if (!services_.lancer)
        services_.lancer =
            _lanceur_en_arriere_plan([] { return mise_a_jour::verifier_nouvelle_version(); });
    setWindowTitle(textes_.at("titre_compounds"));
    resize(900, 800);
    setMinimumSize(520, 480);
    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();
    _rafraichir_table();
    // Comes last because the table must already exist and be filled.
    _definir_focus_initial(table);
}

// The quotient plus one keeps the reduced width within the limit: 260 gives 1, 261 gives 2 (about
// 131 pixels), 520 gives 3 (about 174), 1000 gives 4 (250). The result is at least 1, so it can
// serve as a sampling step.
int FenetreComposes::facteur_reduction(int largeur) {
    return largeur > LARGEUR_IMAGE_MAX ? largeur / LARGEUR_IMAGE_MAX + 1 : 1;
}

// Creates the widgets without texts or positions; _remplir_textes and _disposer add those. Most
// take this window as parent for now and move under the scrolled content once the layouts receive
// them.
void FenetreComposes::_creer_widgets() {
    bouton_retour = creer<QPushButton>(this, "bouton_retour_principal");
    label_astuce = creer<QLabel>(this, "label_astuce_echap_retour");
    bouton_jouer = creer<QPushButton>(this, "bouton_jouer_compounds");

    table = creer<QTreeView>(this, "table_composes");
    // Column 0 holds the name and column 1 the formula; _sur_selection and retirer read them back
    // by these numbers. The table owns the model.
    modele = new QStandardItemModel(0, 2, table);
    table->setModel(modele);
    // Without branch marks and expansion the tree view looks like a flat two-column table.
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setUniformRowHeights(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells must stay read-only: the name in a cell is the key used to find the explanation
    // and to remove the compound.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* entete = table->header();
    // Stretching the last section would override the fixed width of the formula column; here the
    // name column takes the remaining room instead.
    entete->setStretchLastSection(false);
    entete->setMinimumSectionSize(110);
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    entete->setSectionResizeMode(1, QHeaderView::Fixed);
    entete->resizeSection(1, 110);
    // Room for 220 pixels of name, the 110 of the formula column, the scroll bar, which is always
    // shown, and 4 for the frame: a 17-pixel bar gives 351.
    table->setMinimumWidth(220 + 110 + table->verticalScrollBar()->sizeHint().width() + 4);

    label_titre = creer<QLabel>(this, "label_titre_compose");
    label_titre->setFont(_police(12, true));
    label_image = creer<QLabel>(this, "label_image_compose");
    label_explication = creer<QLabel>(this, "label_explication_compose");
    label_explication->setWordWrap(true);
    // Wider than the widest picture (260), so choosing a compound with a picture does not push
    // this column wider than its text.
    label_explication->setFixedWidth(280);
    label_explication->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _colorer_texte(label_explication, "#333333");
    label_protection = creer<QLabel>(this, "label_protection_compose");
    QFont italique = _police(9);
    italique.setItalic(true);
    label_protection->setFont(italique);
    _colorer_texte(label_protection, "#888888");
    bouton_retirer =
        _creer_bouton_plat(QStringLiteral("bouton_retirer_compose"),
                           {QStringLiteral("#c0392b"), QStringLiteral("#962d22"),
                            QStringLiteral("#ffffff"), QStringLiteral("#ffffff"), 12, 6, 10, false},
                           this);

    auto* groupe = creer<QGroupBox>(this, "cadre_ajouter_compose");
    // The member is a plain QWidget pointer; _remplir_textes casts it back to QGroupBox to set the
    // title.
    cadre_ajout = groupe;
    label_nom = creer<QLabel>(groupe, "label_nom_compose");
    label_formule = creer<QLabel>(groupe, "label_formule_compose");
    label_explication_saisie = creer<QLabel>(groupe, "label_explication_saisie_compose");
    champ_nom = creer<QLineEdit>(groupe, "champ_nom_compose");
    champ_formule = creer<QLineEdit>(groupe, "champ_formule_compose");
    champ_explication = creer<QLineEdit>(groupe, "champ_explication_compose");
    // The buddy lets a label's shortcut key focus its field, and the common width of 26 characters
    // lines up the left edges of the three fields.
    for (auto [label, champ] : {std::pair{label_nom, champ_nom},
                                {label_formule, champ_formule},
                                {label_explication_saisie, champ_explication}}) {
        label->setBuddy(champ);
        label->setFixedWidth(_largeur_caracteres(label, 26));
    }
    label_resultat = creer<QLabel>(groupe, "label_resultat_compose");
    label_resultat->setWordWrap(true);
    label_resultat->setMaximumWidth(560);
    bouton_ajouter = creer<QPushButton>(groupe, "bouton_ajouter_compose");
    label_soumission = creer<QLabel>(groupe, "label_statut_soumission");
    label_soumission->setWordWrap(true);
    label_soumission->setMaximumWidth(560);
    _colorer_texte(label_soumission, "#666666");
    bouton_soumettre =
        _creer_bouton_plat(QStringLiteral("bouton_soumettre_zorvane"),
                           {QStringLiteral("#1a6fa8"), QStringLiteral("#145581"),
                            QStringLiteral("#ffffff"), QStringLiteral("#ffffff"), 14, 8, 10, true},
                           groupe);
    // Stays disabled until _rafraichir_table finds a compound to propose.
    bouton_soumettre->setEnabled(false);
}

void FenetreComposes::_connecter() {
    connect(bouton_retour, &QPushButton::clicked, this, &QWidget::close);
    connect(bouton_jouer, &QPushButton::clicked, this, &FenetreComposes::jouer);
    // The selection model exists only since setModel in _creer_widgets. Setting another model
    // later would replace it and silently drop this connection.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreComposes::_sur_selection);
    connect(bouton_retirer, &QPushButton::clicked, this, &FenetreComposes::retirer);
    connect(bouton_ajouter, &QPushButton::clicked, this, &FenetreComposes::ajouter);
    for (QLineEdit* champ : {champ_nom, champ_formule, champ_explication})
        connect(champ, &QLineEdit::returnPressed, this, &FenetreComposes::ajouter);
    connect(bouton_soumettre, &QPushButton::clicked, this, &FenetreComposes::soumettre_a_zorvane);
}

void FenetreComposes::_disposer() {
    // Below the band everything scrolls: a small window never squeezes the table over the
    // detail panel or the add form.
    auto* defilement = creer<QScrollArea>(this, "defilement_compounds");
    // Not a Tab stop: it scrolls to whatever control takes the focus.
    defilement->setFocusPolicy(Qt::NoFocus);
    // Makes the content follow the width of the visible area; otherwise it would keep its
    // preferred size and the stretches below would have no effect.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* contenu = creer<QWidget>(defilement, "contenu_compounds");
    defilement->setWidget(contenu);
    _disposition_fenetre()->addWidget(defilement, 1);
    auto* principale = new QVBoxLayout(contenu);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(0);

    auto* haut = new QHBoxLayout;
    haut->setContentsMargins(8, 8, 8, 0);
    haut->setSpacing(0);
    haut->addWidget(bouton_retour);
    haut->addSpacing(8);
    haut->addWidget(label_astuce);
    haut->addSpacing(8);
    haut->addSpacing(16);
    haut->addWidget(bouton_jouer);
    haut->addStretch(1);
    principale->addLayout(haut);

    auto* liste = new QHBoxLayout;
    liste->setContentsMargins(8, 8, 8, 8);
    liste->setSpacing(0);
    // The table and the detail column have equal stretch and share the extra width; the row itself
    // takes the extra height of the page.
    liste->addWidget(table, 1);
    auto* detail = new QVBoxLayout;
    detail->setContentsMargins(12, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(label_titre);
    detail->addSpacing(8);
    detail->addWidget(label_image);
    detail->addSpacing(8);
    detail->addWidget(label_explication);
    detail->addSpacing(10);
    detail->addWidget(label_protection);
    detail->addSpacing(6);
    detail->addWidget(bouton_retirer, 0, Qt::AlignLeft);
    // Takes the spare height, so the detail widgets stay together at the top beside the table.
    detail->addStretch(1);
    liste->addLayout(detail, 1);
    principale->addLayout(liste, 1);

    auto* ajout = new QVBoxLayout(cadre_ajout);
    ajout->setContentsMargins(12, 12, 12, 12);
    ajout->setSpacing(0);
    for (auto [label, champ] : {std::pair{label_nom, champ_nom},
                                {label_formule, champ_formule},
                                {label_explication_saisie, champ_explication}}) {
        auto* rangee = new QHBoxLayout;
        rangee->setSpacing(0);
        rangee->addWidget(label);
        rangee->addWidget(champ, 1);
        ajout->addLayout(rangee);
        ajout->addSpacing(6);
    }
    ajout->addWidget(label_resultat);
    ajout->addSpacing(6);
    ajout->addWidget(bouton_ajouter, 0, Qt::AlignRight);
    ajout->addSpacing(10);
    ajout->addWidget(label_soumission);
    ajout->addSpacing(4);
    ajout->addWidget(bouton_soumettre, 0, Qt::AlignRight);
    auto* marge = new QVBoxLayout;
    marge->setContentsMargins(8, 8, 8, 8);
    marge->addWidget(cadre_ajout);
    principale->addLayout(marge);
}

void FenetreComposes::_remplir_textes() {
    // at() throws std::out_of_range for an absent key, so a mistyped key stops the construction of
    // the window instead of leaving a blank label.
    const auto t = [this](const char* cle) { return textes_.at(cle); };
    bouton_retour->setText(t("bouton_retour_principal"));
    label_astuce->setText(t("astuce_echap_retour"));
    bouton_jouer->setText(t("bouton_jouer_compounds"));
    modele->setHorizontalHeaderLabels({t("colonne_nom_compose"), t("colonne_formule_compose")});
    // The header item exists only once setHorizontalHeaderLabels has created it, so this line must
    // follow it.
    modele->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    table->setAccessibleName(t("colonne_nom_compose") + QStringLiteral(" / ") +
                             t("colonne_formule_compose"));
    // The button shows no text until the first selection, when _sur_selection sets it; the
    // accessible name tells screen readers what it is from the start.
    bouton_retirer->setAccessibleName(t("bouton_retirer_compose"));
    qobject_cast<QGroupBox*>(cadre_ajout)->setTitle(t("titre_ajouter_compose"));
    label_nom->setText(t("label_nom_compose"));
    label_formule->setText(t("label_formule_compose"));
    label_explication_saisie->setText(t("label_explication_compose"));
    bouton_ajouter->setText(t("bouton_ajouter_compose"));
    bouton_soumettre->setText(t("bouton_soumettre_zorvane"));
}

// Puts the panel in its "nothing selected" state. The stored image is reset with the label, so
// image_affichee() agrees with what is shown.
void FenetreComposes::_vider_detail() {
    label_titre->clear();
    label_image->clear();
    label_image->setAccessibleName(QString());
    _images_diagrammes = QImage();
    label_explication->setText(textes_.at("invite_clic_compose"));
    label_protection->clear();
    bouton_retirer->setEnabled(false);
}

void FenetreComposes::_rafraichir_table() {
    // Removes only the rows; clear() would also drop the header labels and their alignment.
    modele->removeRows(0, modele->rowCount());
    _explications_par_nom.clear();
    // Lives outside the try because the choice of the proposed compound reads it afterwards. If
    // loading throws, it stays empty, so no compound is proposed and the submit button is
    // disabled.
    std::vector<composes::Compose> liste;
    try {
        liste = composes::charger_composes(langue());
        for (const composes::Compose& c : liste) {
            auto* nom = new QStandardItem(depuis_utf8(c.nom));
            auto* formule = new QStandardItem(depuis_utf8(c.formule));
            formule->setTextAlignment(Qt::AlignCenter);
            // The model takes ownership of both items.
            modele->appendRow({nom, formule});
            _explications_par_nom[c.nom] = c.explication;
        }
    } catch (const std::exception& e) {
        // The user's folder cannot be made: an empty table and the reason.
        _afficher_resultat(QString::fromUtf8(e.what()), ROUGE);
    }
    // What the submit button proposes: the compound added here while it is in the list,
    // else the user's own compound added last (new ones go to the end of the list), in an
    // earlier window or an earlier run.
    const auto present = [&](const std::string& nom) {
        // Compares names only, the same key that removal uses.
        return std::any_of(liste.begin(), liste.end(),
                           [&](const composes::Compose& c) { return c.nom == nom; });
    };
    // With a list of base compounds followed by the user's X and Y, Y is proposed; once Y is
    // removed, the search from the end passes over no base compound and stops at X. With only base
    // compounds left, nothing is proposed.
    if (!_dernier_compose_ajoute || !present(_dernier_compose_ajoute->nom)) {
        _dernier_compose_ajoute.reset();
        for (auto c = liste.rbegin(); c != liste.rend(); ++c) {
            if (!composes::est_compose_de_base(langue(), c->nom)) {
                _dernier_compose_ajoute = ComposeAjoute{c->nom, c->formule, c->explication};
                break;
            }
        }
    }
    // A refresh during a running check must not enable the button; _terminer_soumission does that
    // when the answer arrives.
    bouton_soumettre->setEnabled(_dernier_compose_ajoute.has_value() && !_verification_en_cours);
    // Needed explicitly, because _sur_selection returns early on an empty selection and would
    // leave the details of a removed row on screen.
    _vider_detail();
}

// Also runs when the selection becomes empty, for example while rows are being removed; the panel
// is then left as it is.
void FenetreComposes::_sur_selection() {
    const QModelIndexList lignes = table->selectionModel()->selectedRows();
    if (lignes.isEmpty())
        return;
    const int ligne = lignes.front().row();
    const std::string nom = vers_utf8(modele->item(ligne, 0)->text());
    const std::string formule = vers_utf8(modele->item(ligne, 1)->text());
    label_titre->setText(depuis_utf8(nom) + QStringLiteral(" (") + depuis_utf8(formule) + u')');

    // Reset first, so that a compound without a picture file and one whose file cannot be read
    // both end with a null image and an empty label, never the previous picture.
    _images_diagrammes = QImage();
    if (const auto chemin = composes::chemin_diagramme(formule)) {
        const QImage image(chemin_qt(*chemin));
        // A picture 600 pixels wide has the factor 600 / 260 + 1 = 3 and is shown about 200 wide.
        // Only the width decides; the height is reduced by the same factor.
        if (!image.isNull())
            _images_diagrammes = _sous_echantillonner(image, facteur_reduction(image.width()));
    }
    if (_images_diagrammes.isNull()) {
        label_image->clear();
        label_image->setAccessibleName(QString());
    } else {
        label_image->setPixmap(QPixmap::fromImage(_images_diagrammes));
        label_image->setAccessibleName(depuis_utf8(formule));
    }

    // Uses find, as operator[] would insert an empty entry for an unknown name. A missing and an
    // empty explanation show the same replacement text.
    const auto explication = _explications_par_nom.find(nom);
    label_explication->setText(explication == _explications_par_nom.end() ||
                                       explication->second.empty()
                                   ? textes_.at("aucune_explication_compose")
                                   : depuis_utf8(explication->second));

    bouton_retirer->setText(textes_.at("bouton_retirer_compose"));
    const bool de_base = composes::est_compose_de_base(langue(), nom);
    label_protection->setText(de_base ? textes_.at("compose_protege") : QString());
    bouton_retirer->setEnabled(!de_base);
}

void FenetreComposes::retirer() {
    const QModelIndexList lignes = table->selectionModel()->selectedRows();
    if (lignes.isEmpty())
        return;
    // The name is read from the row before the refresh deletes it.
    const std::string nom = vers_utf8(modele->item(lignes.front().row(), 0)->text());
    // Repeats the check behind the disabled button, because this public slot can also be called
    // directly.
    if (composes::est_compose_de_base(langue(), nom))
        return;
    try {
        composes::retirer_compose(langue(), nom);
    } catch (const std::exception& e) {
        // The table is not refreshed on failure, so the selection and the details remain and the
        // user can try again.
        _afficher_resultat(QString::fromUtf8(e.what()), ROUGE);
        return;
    }
    _rafraichir_table();
}

// Sets text and colour together, so a success never appears in the red of an earlier error.
void FenetreComposes::_afficher_resultat(const QString& texte, const char* couleur) {
    label_resultat->setText(texte);
    _colorer_texte(label_resultat, couleur);
}

// Ends in one of three ways: an exception, false for a compound that already exists, or true. The
// fields are cleared only in the last case, so the user can correct a refused entry.
void FenetreComposes::ajouter() {
    const std::string nom(texte::rogner(vers_utf8(champ_nom->text())));
    const std::string formule(texte::rogner(vers_utf8(champ_formule->text())));
    const std::string explication(texte::rogner(vers_utf8(champ_explication->text())));
    // Tested after trimming, so a name of spaces counts as empty. The explanation may be empty.
    if (nom.empty() || formule.empty()) {
        _afficher_resultat(textes_.at("compose_champs_vides"), ROUGE);
        return;
    }
    bool ajoute = false;
    try {
        ajoute = composes::ajouter_compose(langue(), nom, formule, explication);
    } catch (const std::exception& e) {
        // An invalid formula, a name that would not read back, or a file that cannot be
        // written: the file is as it was.
        _afficher_resultat(QString::fromUtf8(e.what()), ROUGE);
        return;
    }
    if (!ajoute) {
        _afficher_resultat(formater(textes_.at("compose_deja_existant"), {nom}), ROUGE);
        return;
    }
    _afficher_resultat(formater(textes_.at("compose_ajoute"), {nom}), VERT);
    // Must be set before _rafraichir_table, which keeps this compound if its name is in the
    // reloaded list and otherwise searches for another.
    _dernier_compose_ajoute = ComposeAjoute{nom, formule, explication};
    bouton_soumettre->setEnabled(!_verification_en_cours);
    // The submission message on screen concerned an earlier compound.
    label_soumission->clear();
    champ_nom->clear();
    champ_formule->clear();
    champ_explication->clear();
    // Runs after the success message; if the list cannot be read again, its error message replaces
    // that one.
    _rafraichir_table();
}

void FenetreComposes::soumettre_a_zorvane() {
    if (!_dernier_compose_ajoute || _verification_en_cours)
        return;
    // A copy, because the user can add or remove compounds during the check; the mail carries the
    // compound that was proposed at the click.
    const ComposeAjoute compose = *_dernier_compose_ajoute;

    // The check runs while the window and every other window keep working; the button
    // stays disabled meanwhile so that a second click cannot start a second check.
    _verification_en_cours = true;
    // Flag, button and cursor are set before the launch because a launcher that waits calls back
    // before it returns. Set afterwards, they would undo the reset in _terminer_soumission and
    // leave the window busy for good.
    bouton_soumettre->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The launcher can be replaced from outside and may not honour the context object, so the
    // callback checks for itself that the window still exists.
    const QPointer<FenetreComposes> vivante(this);
    services_.lancer(this, [vivante, compose](const mise_a_jour::Verification& verification) {
        if (vivante) // closed while waiting: nothing more
            vivante->_terminer_soumission(compose, verification);
    });
}

void FenetreComposes::_terminer_soumission(const ComposeAjoute& compose,
                                           const mise_a_jour::Verification& verification) {
    // Reset before the switch, whose offline case returns early; otherwise that case would block
    // further submissions.
    _verification_en_cours = false;
    unsetCursor();
    // Looks at the present proposal, not at compose: the user may have removed the last own
    // compound during the check.
    bouton_soumettre->setEnabled(_dernier_compose_ajoute.has_value());

    QString notice;
    // Offline ends the submission without a mail. A newer version only adds a notice and the mail
    // still opens; an up-to-date program leaves the notice empty.
    switch (verification.etat) {
    case mise_a_jour::EtatVersion::hors_ligne:
        _colorer_texte(label_soumission, ROUGE);
        annoncer(label_soumission, textes_.at("soumission_hors_ligne"));
        return;
    case mise_a_jour::EtatVersion::nouvelle:
        notice =
            formater(textes_.at("nouvelle_version_disponible"),
                     {mise_a_jour::version_affichable(verification.version_distante.value_or(""))});
        _colorer_texte(label_soumission, ORANGE);
        break;
    case mise_a_jour::EtatVersion::a_jour:
        break;
    }
    annoncer(label_soumission, notice);
    const std::string lien = mise_a_jour::construire_lien_soumission(
        langue(), compose.nom, compose.formule, compose.explication);
    // The link is already percent-encoded, so it is parsed as encoded and strictly: a malformed
    // link becomes an invalid URL instead of being silently repaired into a different one.
    if (services_.ouvrir_url(QUrl::fromEncoded(QByteArray::fromStdString(lien), QUrl::StrictMode)))
        return;
    // No mail program took the link: say so, and where to write instead.
    const QString sans_messagerie = formater(textes_.at("soumission_sans_messagerie"),
                                             {std::string(mise_a_jour::ADRESSE_SOUMISSION())});
    // Red replaces the orange of a version notice, since one label shows both. The notice stays as
    // the first line, so the failed mail does not hide it.
    _colorer_texte(label_soumission, ROUGE);
    annoncer(label_soumission,
             notice.isEmpty() ? sans_messagerie : notice + u'\n' + sans_messagerie);
}

void FenetreComposes::jouer() {
    // session_ is a QPointer and becomes null if the session is destroyed before this window.
    if (!session_)
        return;
    // The game gets this window's language, not the session's current one, so both windows show
    // the same language. A null result means there is no window to place.
    if (QWidget* jeu = _ouvrir_jeu_composes(*session_, langue(), dialogues_, parentWidget()))
        _placer_cote_a_cote(this, jeu);
}

} // namespace zorvane::gui
