/*
 * Runs the encoding window: a source text typed at the top is turned into code strings, a text of
 * numbers, a text of names and a coloured preview, each with its own copy button. Converting trims
 * the source and keeps it in dernier_texte_converti_; the colour copy, the save, the copy of
 * everything and the PDF sheet work from that kept text, so edits made since the last conversion
 * do not reach them. The three plain copy buttons read the result boxes instead. The encoding mode
 * is asked of contexte_ again at each action rather than stored, and outcomes are shown in
 * short-lived labels beside the buttons.
 */
#include "ui/codage/fenetre_codage.h"

#include "core/fichiers.h"
#include "core/texte.h"
#include "io/presse_papier.h"
#include "ui/codage/apercu_codage.h"
#include "ui/commun/constantes.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/label_elide.h"
#include "ui/commun/textes.h"
#include "ui/impression/fiches_pdf.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>
#include <exception>

namespace zorvane::gui {

namespace {

constexpr char COULEUR_ECHEC_CODAGE[] = "#b02020";
// Cap on the width of the source title and the info line, in pixels: in the initial 950-pixel
// window they wrap at 860 instead of running the full width.
constexpr int LARGEUR_ENVELOPPE = 860;
// How long each kind of confirmation stays, in milliseconds. Failure messages do not use these:
// they pass 0.
constexpr int DUREE_COPIE_MS = 2000;
constexpr int DUREE_RIEN_A_ENREGISTRER_MS = 2500;
constexpr int DUREE_COPIE_COULEUR_MS = 3000;
constexpr int DUREE_ENREGISTREMENT_MS = 3500;

// Trims through UTF-8. The returned string is built in the same expression as the temporary from
// toStdString(), so it owns its characters and does not depend on that temporary.
std::string rogne(const QString& texte) {
    return std::string(texte::rogner(texte.toStdString()));
}

// Goes through UTF-16 rather than the narrow string, whose encoding depends on the platform, so
// accented letters in a folder name show correctly. On Windows the slashes become backslashes.
QString chemin_affiche(const std::filesystem::path& chemin) {
    return QDir::toNativeSeparators(QString::fromStdU16String(chemin.u16string()));
}

/// A one-line label that ends in "…" when its text does not fit.
LabelElide* creer_elide(QWidget* parent, const char* nom) {
    auto* label = new LabelElide(1, parent);
    label->setObjectName(QString::fromLatin1(nom));
    return label;
}

/// A read-only box `lignes` lines high in a font of `taille` points.
QPlainTextEdit* creer_zone(QWidget* parent, const char* nom, int taille, int lignes) {
    auto* zone = creer<QPlainTextEdit>(parent, nom);
    zone->setReadOnly(true);
    // Long single-paragraph texts: skipping the shaping that Latin text does not need makes
    // their layout about three times faster (scripts that need it are still shaped).
    QFont police = _police(taille);
    police.setStyleStrategy(QFont::PreferNoShaping);
    // The font must be set before the height is computed below, which measures zone->font().
    zone->setFont(police);
    zone->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    zone->setWordWrapMode(QTextOption::WordWrap);
    // Text lines plus the document margin and the frame, each counted at top and bottom. With a
    // line spacing of 20, 5 lines, a margin of 4 and a frame of 1, that is 100 + 8 + 2 = 110
    // pixels. It is computed once, so a later change of font would not adjust it.
    zone->setFixedHeight(QFontMetrics(zone->font()).lineSpacing() * lignes +
                         qRound(zone->document()->documentMargin()) * 2 + zone->frameWidth() * 2);
    return zone;
}

/// A section header: title on the left, copy button then its label on the right.
QHBoxLayout* entete(QLabel* titre, QPushButton* bouton, QLabel* confirmation) {
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(0);
    // The title alone has a stretch, so it takes the spare width and pushes the button and its
    // confirmation to the right.
    ligne->addWidget(titre, 1);
    ligne->addWidget(bouton);
    ligne->addSpacing(8);
    ligne->addWidget(confirmation);
    return ligne;
}

/// Empties a confirmation label and its tooltip.
void effacer(QLabel* label) {
    // The tooltip goes too, because it holds the full text of a message that was cut; left behind,
    // it would still show on an empty label.
    label->clear();
    label->setToolTip(QString());
}

} // namespace

// Copies the coloured form by whichever route the platform offers. The HTML route also returns the
// last error text, read after the attempt; the rich-text route has none to give. That text means
// something only when the copy failed, and copier_couleur reads it only then.
ResultatCopieCouleur copie_couleur_systeme(std::string_view html, std::string_view texte) {
    if (presse_papier::html_disponible()) {
        const bool reussie = presse_papier::copier_html(html, texte);
        return {reussie, presse_papier::derniere_erreur()};
    }
    return {presse_papier::copier_texte_riche(html, texte), std::nullopt};
}

// The base class is initialised before the members, so contexte.langue is called before contexte
// is moved into contexte_. From there on only contexte_ may be used. Without a language callback
// the window is in French.
FenetreCodage::FenetreCodage(ContexteCodage contexte, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(contexte.langue ? contexte.langue() : "fr"),
                   QStringLiteral("fenetre_codage"), QStringLiteral("Zorvane Quill"), parent),
      contexte_(std::move(contexte)), textes_(textes()) {
    setWindowTitle(_t("titre_codage"));
    resize(950, 900);
    setMinimumSize(560, 420);

    // The order matters: connecting and laying out use the widget pointers set by the first call,
    // and filling the texts looks up the scroll area that the layout step creates.
    _creer_widgets();
    _connecter();
    _disposer();
    _remplir_textes();

    // The box is filled first because convertir reads its text from there. With no initial text
    // nothing is converted, so memoriser is not called and the "empty" information line stays.
    champ_source->setPlainText(contexte_.texte_initial);
    if (!contexte_.texte_initial.isEmpty())
        convertir();
}

QString FenetreCodage::_t(std::string_view cle) const {
    return textes_.at(std::string(cle));
}

// Widgets are created in the order they appear on screen. Qt's default tab order follows creation
// order, so a control created out of place would also be reached out of place with Tab.
void FenetreCodage::_creer_widgets() {
    label_texte_source = creer<QLabel>(this, "label_texte_source");
    champ_source = creer<QPlainTextEdit>(this, "champ_source");
    champ_source->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    champ_source->setWordWrapMode(QTextOption::WordWrap);
    champ_source->setFixedHeight(QFontMetrics(champ_source->font()).lineSpacing() * 4 +
                                 qRound(champ_source->document()->documentMargin()) * 2 +
                                 champ_source->frameWidth() * 2);
    // Tab goes on to the buttons instead of typing a tab: a word never holds one.
    champ_source->setTabChangesFocus(true);
    label_texte_source->setBuddy(champ_source);
    label_info = creer<QLabel>(this, "label_info");
    bouton_convertir = creer<QPushButton>(this, "bouton_convertir");
    bouton_enregistrer = creer<QPushButton>(this, "bouton_enregistrer");
    bouton_tout_copier = creer<QPushButton>(this, "bouton_tout_copier");
    bouton_fiche_pdf = creer<QPushButton>(this, "bouton_fiche_pdf");
    // Shared by the save, copy-everything and PDF buttons: the message of one replaces that of
    // another.
    label_sauvegarde = creer_elide(this, "label_sauvegarde");
    for (QLabel* label : {label_texte_source, label_info}) {
        label->setWordWrap(true);
        label->setMaximumWidth(LARGEUR_ENVELOPPE);
    }

    label_titre_chaines = creer<QLabel>(this, "label_titre_chaines");
    label_titre_chaines->setFont(_police(13, true));
    bouton_copier_chaines = creer<QPushButton>(this, "bouton_copier_chaines");
    label_copie_chaines = creer_elide(this, "label_copie_chaines");
    zone_chaines = creer_zone(this, "zone_chaines", 14, 5);
    // A permanent scroll bar keeps the text width constant, so lines do not wrap again when the
    // strings grow past the five visible ones.
    zone_chaines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    label_titre_numeros = creer<QLabel>(this, "label_titre_numeros");
    bouton_copier_numeros = creer<QPushButton>(this, "bouton_copier_numeros");
    label_copie_numeros = creer_elide(this, "label_copie_numeros");
    zone_numeros = creer_zone(this, "zone_numeros", 12, 3);

    label_titre_noms = creer<QLabel>(this, "label_titre_noms");
    bouton_copier_noms = creer<QPushButton>(this, "bouton_copier_noms");
    label_copie_noms = creer_elide(this, "label_copie_noms");
    zone_noms = creer_zone(this, "zone_noms", 12, 3);

    label_apercu = creer<QLabel>(this, "label_apercu_couleur");
    bouton_copier_couleur = creer<QPushButton>(this, "bouton_copier_couleur");
    label_copie_couleur = creer_elide(this, "label_copie_couleur");
    apercu = creer<ApercuCodage>(this, "apercu");

    // A buddy receives the focus when the mnemonic of its label is pressed, if the label's text
    // has one.
    label_titre_chaines->setBuddy(zone_chaines);
    label_titre_numeros->setBuddy(zone_numeros);
    label_titre_noms->setBuddy(zone_noms);
    label_apercu->setBuddy(apercu);
    // No text widens the window past its width: titles wrap onto a second line, and a
    // confirmation too long for a narrow window is cut (in full in its tooltip).
    for (QLabel* label : {label_titre_chaines, label_titre_numeros, label_titre_noms, label_apercu})
        label->setWordWrap(true);
    // An explicit minimum width replaces the one Qt derives from the text, which would otherwise
    // stop the layout from shrinking these labels.
    for (QLabel* label : {label_titre_chaines, label_titre_numeros, label_titre_noms, label_apercu,
                          label_sauvegarde, label_copie_chaines, label_copie_numeros,
                          label_copie_noms, label_copie_couleur})
        label->setMinimumWidth(1);
    for (QLabel* label : {label_sauvegarde, label_copie_chaines, label_copie_numeros,
                          label_copie_noms, label_copie_couleur}) {
        _colorer_texte(label, COULEUR_CONFIRMATION);
        _preparer_confirmation(label, {}, true);
    }
}

void FenetreCodage::_connecter() {
    connect(bouton_convertir, &QPushButton::clicked, this, &FenetreCodage::convertir);
    connect(bouton_enregistrer, &QPushButton::clicked, this,
            &FenetreCodage::enregistrer_maintenant);
    connect(bouton_tout_copier, &QPushButton::clicked, this, &FenetreCodage::tout_copier);
    connect(bouton_fiche_pdf, &QPushButton::clicked, this, &FenetreCodage::fiche_pdf);
    // The three plain copies share one method and differ only in the box read and the label that
    // answers.
    connect(bouton_copier_chaines, &QPushButton::clicked, this,
            [this] { copier_texte_simple(zone_chaines, label_copie_chaines); });
    connect(bouton_copier_numeros, &QPushButton::clicked, this,
            [this] { copier_texte_simple(zone_numeros, label_copie_numeros); });
    connect(bouton_copier_noms, &QPushButton::clicked, this,
            [this] { copier_texte_simple(zone_noms, label_copie_noms); });
    connect(bouton_copier_couleur, &QPushButton::clicked, this, &FenetreCodage::copier_couleur);
    // Ctrl+Return converts from anywhere in the window, the source box included.
    for (const QKeySequence& touches :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        // Qt treats Return on the main keyboard and Enter on the keypad as different keys, so each
        // has its own shortcut. Both carry the same object name.
        auto* raccourci = new QShortcut(touches, this);
        raccourci->setObjectName(QStringLiteral("raccourci_convertir"));
        connect(raccourci, &QShortcut::activated, this, &FenetreCodage::convertir);
    }
}

void FenetreCodage::_disposer() {
    QBoxLayout* principale = _disposition_fenetre();

    // Below the header band the sections scroll as one page: at the minimum size they keep
    // their heights and nothing overlaps; the preview takes whatever height is left.
    auto* defilement = creer<QScrollArea>(this, "defilement_codage");
    defilement->setFrameShape(QFrame::NoFrame);
    // The page follows the size of the viewport. Without this it would keep its own preferred
    // size, and the stretch given to the preview below would have no spare height to hand out.
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own when tabbing: it brings the focused control into view.
    defilement->setFocusPolicy(Qt::NoFocus);
    auto* corps = creer<QWidget>(defilement, "corps_codage");
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    auto* saisie = new QVBoxLayout;
    saisie->setContentsMargins(8, 8, 8, 8);
    saisie->setSpacing(0);
    saisie->addWidget(label_texte_source);
    saisie->addSpacing(4);
    saisie->addWidget(champ_source);
    saisie->addSpacing(4);
    saisie->addWidget(label_info);
    saisie->addSpacing(4);
    auto* boutons = new QHBoxLayout;
    boutons->setSpacing(8);
    boutons->addStretch(1);
    boutons->addWidget(bouton_convertir);
    boutons->addWidget(bouton_enregistrer);
    boutons->addWidget(bouton_tout_copier);
    boutons->addWidget(bouton_fiche_pdf);
    boutons->addWidget(label_sauvegarde, 0);
    saisie->addLayout(boutons);
    colonne->addLayout(saisie);

    // Adds one titled result box to the column, with `ecart` pixels between header and box. The
    // preview is laid out separately because it needs a stretch, which these fixed-height boxes do
    // not.
    const auto section = [&](QLabel* titre, QPushButton* bouton, QLabel* confirmation,
                             QWidget* zone, int ecart) {
        auto* boite = new QVBoxLayout;
        boite->setContentsMargins(8, 4, 8, 0);
        boite->setSpacing(0);
        boite->addLayout(entete(titre, bouton, confirmation));
        boite->addSpacing(ecart);
        boite->addWidget(zone);
        colonne->addLayout(boite);
    };
    section(label_titre_chaines, bouton_copier_chaines, label_copie_chaines, zone_chaines, 0);
    section(label_titre_numeros, bouton_copier_numeros, label_copie_numeros, zone_numeros, 2);
    section(label_titre_noms, bouton_copier_noms, label_copie_noms, zone_noms, 2);

    auto* entete_apercu = entete(label_apercu, bouton_copier_couleur, label_copie_couleur);
    entete_apercu->setContentsMargins(8, 4, 8, 0);
    colonne->addLayout(entete_apercu);
    auto* boite_apercu = new QVBoxLayout;
    boite_apercu->setContentsMargins(8, 8, 8, 8);
    boite_apercu->addWidget(apercu);
    // The only stretched item of the column, so all spare height goes to the preview.
    colonne->addLayout(boite_apercu, 1);
    // At least one full row of tiles stays in view.
    apercu->setMinimumHeight(HAUTEUR_CASE_PARAGRAPHE + 2 * MARGE_APERCU + ESPACE_AU_DESSUS_LIGNE +
                             2 * apercu->frameWidth());

    // Called once the page has its layout: QScrollArea requires the layout to be in place before
    // setWidget, and takes ownership of the page.
    defilement->setWidget(corps);
    principale->addWidget(defilement, 1);
}

void FenetreCodage::_remplir_textes() {
    label_texte_source->setText(_t("label_texte_source"));
    label_info->setText(_t("info_codage_vide"));
    bouton_convertir->setText(_t("bouton_convertir"));
    bouton_enregistrer->setText(_t("bouton_enregistrer"));
    bouton_tout_copier->setText(_t("bouton_tout_copier"));
    bouton_fiche_pdf->setText(_t("bouton_fiche_pdf"));
    label_titre_chaines->setText(_t("titre_chaines"));
    label_titre_numeros->setText(_t("titre_texte_numeros"));
    label_titre_noms->setText(_t("titre_texte_noms"));
    label_apercu->setText(_t("label_apercu_couleur"));
    // Four buttons read "Copier": each one's name says what it copies.
    const std::pair<QPushButton*, const char*> copies[] = {
        {bouton_copier_chaines, "nom_copier_chaines"},
        {bouton_copier_numeros, "nom_copier_numeros"},
        {bouton_copier_noms, "nom_copier_noms"},
        {bouton_copier_couleur, "nom_copier_apercu"}};
    for (const auto& [bouton, nom] : copies) {
        bouton->setText(_t("bouton_copier"));
        bouton->setAccessibleName(_t(nom));
        bouton->setToolTip(_t(nom));
    }
    apercu->setAccessibleName(_t("label_apercu_couleur"));
    // The scroll area is a local variable of _disposer, so it is found again by its object name;
    // the two names must stay identical.
    findChild<QScrollArea*>(QStringLiteral("defilement_codage"))
        ->setAccessibleName(_t("titre_codage"));
}

// Shortens the base class call: a null colour stands for the usual confirmation colour. The
// duration comes before the colour here and after it in the base class.
void FenetreCodage::_confirmer(QLabel* label, const QString& texte, int duree_ms,
                               const char* couleur) {
    FenetreOutil::_confirmer(label, texte, couleur != nullptr ? couleur : COULEUR_CONFIRMATION,
                             duree_ms);
}

// Refreshes every result from the source box in one pass, so strings, numbers, names and preview
// describe the same text and mode. An empty source goes through the same path, which replaces the
// old results instead of leaving them on screen.
void FenetreCodage::convertir() {
    const std::string& langue = FenetreOutil::langue();
    dernier_texte_converti_ = rogne(champ_source->toPlainText());
    if (contexte_.memoriser)
        contexte_.memoriser(depuis_utf8(dernier_texte_converti_));
    // Confirmations beside the result boxes speak of the previous results, so they are cleared as
    // these are replaced. The label shared by the save actions is left alone.
    effacer(label_copie_couleur);
    effacer(label_copie_chaines);

    codage::MotsCodes mots =
        codage::mots_avec_decompositions(dernier_texte_converti_, contexte_.mode());
    std::string chaines;
    std::size_t codes = 0;
    for (const codage::MotCode& mot : mots) {
        if (!mot.code())
            continue;
        // The line break goes before each coded word except the first, so three coded words give
        // two breaks and no blank line at the end. Words without a code add neither a line nor a
        // count.
        if (codes++ > 0)
            chaines += '\n';
        chaines += codage::ligne_chaine(mot, langue);
    }
    zone_chaines->setPlainText(depuis_utf8(chaines));
    zone_numeros->setPlainText(depuis_utf8(codage::texte_numeros_substitues(mots)));
    effacer(label_copie_numeros);
    zone_noms->setPlainText(depuis_utf8(codage::texte_noms_substitues(mots, langue)));
    effacer(label_copie_noms);

    // Counted before the words are moved into the preview, after which `mots` must not be read.
    const std::size_t total = mots.size();
    apercu->definir_mots(std::move(mots), langue);
    // The values are coded words, all words, then words left uncoded: 7 coded out of 10 gives 7,
    // 10 and 3.
    label_info->setText(total == 0 ? _t("info_codage_vide")
                                   : formater(_t("info_codage"), {codes, total, total - codes}));
}

// Copies what the box shows, trimmed. When nothing is left the clipboard keeps its earlier content
// and the label says there was nothing to copy.
void FenetreCodage::copier_texte_simple(QPlainTextEdit* zone, QLabel* label) {
    const QString contenu = depuis_utf8(rogne(zone->toPlainText()));
    if (contenu.isEmpty()) {
        _confirmer(label, _t("rien_a_copier"), DUREE_COPIE_MS);
        return;
    }
    QGuiApplication::clipboard()->setText(contenu);
    _confirmer(label, _t("copie_confirmee"), DUREE_COPIE_MS);
}

void FenetreCodage::copier_couleur() {
    if (dernier_texte_converti_.empty()) {
        _confirmer(label_copie_couleur, _t("rien_a_copier"), DUREE_COPIE_MS);
        return;
    }
    // Decomposed again from the kept text, with the mode in force at the time of the click.
    const codage::MotsCodes mots =
        codage::mots_avec_decompositions(dernier_texte_converti_, contexte_.mode());
    // The Windows clipboard format carries the table fragment; the rich-text clipboard
    // elsewhere the form that pastes as one running line.
    const std::string html = presse_papier::html_disponible()
                                 ? codage::texte_en_html_paragraphe(mots, langue())
                                 : codage::texte_en_html_collage(mots, langue());
    // The plain symbols serve twice: as the text that accompanies the HTML, and as the whole copy
    // if the coloured one fails.
    const std::string secours = codage::texte_symboles_substitues(mots);
    const ResultatCopieCouleur resultat = contexte_.copie_couleur(html, secours);
    if (resultat.reussie) {
        _confirmer(label_copie_couleur, _t("copie_confirmee_couleur"), DUREE_COPIE_COULEUR_MS);
        return;
    }
    // A failed coloured copy still leaves something to paste. The message says that plain text was
    // used, with the system's reason in brackets when there is one.
    QGuiApplication::clipboard()->setText(depuis_utf8(secours));
    QString message = _t("copie_repli_texte");
    if (resultat.erreur)
        message = QStringLiteral("%1 (%2)").arg(message, depuis_utf8(*resultat.erreur));
    _confirmer(label_copie_couleur, message, DUREE_COPIE_COULEUR_MS);
}

void FenetreCodage::enregistrer_maintenant() {
    if (dernier_texte_converti_.empty()) {
        _confirmer(label_sauvegarde, _t("rien_a_enregistrer"), DUREE_RIEN_A_ENREGISTRER_MS);
        return;
    }
    try {
        // An empty history path in the context selects the default one. The function returns the
        // path of the file, which the confirmation shows.
        const std::filesystem::path chemin = codage::enregistrer_phrase(
            dernier_texte_converti_, contexte_.mode(), langue(),
            contexte_.chemin_historique.empty() ? codage::CHEMIN_HISTORIQUE()
                                                : contexte_.chemin_historique);
        _confirmer(label_sauvegarde, formater(_t("phrase_enregistree"), {chemin_affiche(chemin)}),
                   DUREE_ENREGISTREMENT_MS);
    } catch (const std::exception& e) {
        // The reason stays until the next save.
        _confirmer(label_sauvegarde, QString::fromUtf8(e.what()), 0, COULEUR_ECHEC_CODAGE);
    }
}

// Works in two steps: the block goes to the clipboard, then a file is offered. The copy comes
// first so that it holds whether the dialog is cancelled or the write fails, and both of those
// messages mention it.
void FenetreCodage::tout_copier() {
    if (dernier_texte_converti_.empty()) {
        _confirmer(label_sauvegarde, _t("rien_a_enregistrer"), DUREE_RIEN_A_ENREGISTRER_MS);
        return;
    }
    const std::string bloc =
        codage::formater_bloc_sauvegarde(dernier_texte_converti_, contexte_.mode(), langue());
    QGuiApplication::clipboard()->setText(depuis_utf8(bloc));

    const std::optional<QString> choisi = contexte_.dialogues->fichier_a_enregistrer(
        this, {QStringLiteral(".txt"), QStringLiteral("Fichier texte"), QStringLiteral("*.txt"),
               QStringLiteral("zorvane_codage.txt")});
    if (!choisi) {
        _confirmer(label_sauvegarde, _t("copie_confirmee"), DUREE_RIEN_A_ENREGISTRER_MS);
        return;
    }
    // Built from UTF-16 so that a file name with accents does not pass through the platform's
    // narrow encoding.
    const std::filesystem::path chemin(choisi->toStdU16String());
    try {
        // Through the file layer's replace: a failed write leaves an old file whole.
        fichiers::remplacer_fichier(chemin, codage::avec_fins_de_ligne_plateforme(bloc));
        _confirmer(label_sauvegarde,
                   formater(_t("fichier_txt_enregistre"), {chemin_affiche(chemin)}),
                   DUREE_ENREGISTREMENT_MS);
    } catch (const std::exception& e) {
        // The reason, and that the block did reach the clipboard.
        _confirmer(label_sauvegarde,
                   QStringLiteral("%1 %2").arg(QString::fromUtf8(e.what()), _t("copie_confirmee")),
                   0, COULEUR_ECHEC_CODAGE);
    }
}

void FenetreCodage::fiche_pdf() {
    if (dernier_texte_converti_.empty()) {
        _confirmer(label_sauvegarde, _t("rien_a_enregistrer"), DUREE_RIEN_A_ENREGISTRER_MS);
        return;
    }
    const std::optional<FichierChoisi> choisi = contexte_.dialogues->fichier_et_type_a_enregistrer(
        this,
        {QStringLiteral(".pdf"), _t("type_fiche_pdf"), QStringLiteral("*.pdf"),
         QStringLiteral("zorvane_fiche.pdf")},
        {_t("type_enigme_pdf")});
    // Cancelling is silent here, since nothing has been copied or written yet.
    if (!choisi)
        return;
    const std::filesystem::path chemin(choisi->chemin.toStdU16String());
    try {
        // Lives until the end of the try block and is destroyed before the catch body runs, so its
        // effect ends on success and on failure alike.
        const CurseurAttente attente;
        DemandeFiche demande;
        demande.texte = dernier_texte_converti_;
        demande.mode = contexte_.mode();
        demande.langue = langue();
        // The puzzle type is offered second, as the extra entry of the dialog, and is recognised
        // by index 1; any other index gives the ordinary sheet.
        demande.version = choisi->type == 1 ? VersionFiche::enigme : VersionFiche::fiche;
        demande.papier = papier_par_defaut();
        ecrire_fiche_pdf(chemin, demande);
        _confirmer(label_sauvegarde,
                   formater(_t("fiche_pdf_enregistree"), {chemin_affiche(chemin)}),
                   DUREE_ENREGISTREMENT_MS);
    } catch (const std::exception& e) {
        _confirmer(label_sauvegarde, QString::fromUtf8(e.what()), 0, COULEUR_ECHEC_CODAGE);
    }
}

// Goes through closeEvent, so the source text is remembered just as when the user closes the
// window.
void FenetreCodage::fermer_fenetre_codage() {
    close();
}

// Remembers the text now in the source box, converted or not, unlike the actions above. The flag
// makes this happen once even if several close events arrive; the closing itself is never refused.
void FenetreCodage::closeEvent(QCloseEvent* evenement) {
    if (!fermeture_faite_ && contexte_.memoriser)
        contexte_.memoriser(depuis_utf8(rogne(champ_source->toPlainText())));
    fermeture_faite_ = true;
    evenement->accept();
}

} // namespace zorvane::gui
