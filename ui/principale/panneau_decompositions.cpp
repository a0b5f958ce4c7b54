/*
 * Shows a list of decompositions twice: as painted rows of tiles and as text lines in a box beside
 * them. Both read the list through decompositions_, which points either at the panel's own copy or
 * at a list the caller keeps alive. Showing a list first rebuilds the row rectangles, which
 * painting, wheel steps and screen reader items rely on, then starts the text. The text is written
 * in slices between turns of the event loop, and a fill number makes slices of an earlier fill
 * stop. Copying writes the remaining slices first.
 */
#include "ui/principale/panneau_decompositions.h"

#include "core/elements.h"
#include "core/langues.h"
#include "ui/commun/constantes.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/textes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace zorvane::gui {

namespace {

// Qt gives wheel angles in eighths of a degree, and a usual mouse notch of 15 degrees is therefore
// 120.
constexpr int DELTA_PAR_CRAN = 120;
constexpr int DELAI_CONFIRMATION_MS = 2000;

/// The main window's rows: base 104 × 124, gap 8, always number, symbol and name.
OptionsCases options_lignes() {
    OptionsCases options;
    options.cases.hauteur_base = HAUTEUR_LIGNE_CANVAS;
    options.cases.niveau_minimum = NiveauDetail::grand;
    return options;
}

/// A row of tiles as a screen reader sees it: an item of the surface's list, read as
/// its symbols and element names.
class LigneAccessible : public QAccessibleInterface {
public:
    // Holds an index, not a rectangle or a decomposition, so everything is looked up in the panel
    // when asked. The language is the one in force when the interface was created.
    LigneAccessible(const PanneauDecompositions* panneau, std::size_t indice, std::string langue)
        : panneau_(panneau), indice_(indice), langue_(std::move(langue)) {}

    // The QPointer turns null when the panel is destroyed, and the index falls out of range when
    // the rows are cleared. The other methods test this before they index.
    bool isValid() const override {
        return panneau_ != nullptr && indice_ < panneau_->lignes().size();
    }
    // A row is not a QObject, so Qt cannot find or delete this interface through one. It lives
    // under an identifier registered by interface_ligne, and the panel deletes it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return panneau_ ? panneau_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(const_cast<PanneauDecompositions*>(
            static_cast<const PanneauDecompositions*>(panneau_)));
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text genre) const override {
        if (!isValid() || (genre != QAccessible::Name && genre != QAccessible::Description))
            return {};
        // isValid checked the index against the row rectangles. _redessiner makes one rectangle
        // per decomposition, so the same index also fits the list.
        return texte_accessible_ligne(panneau_->decompositions_affichees()[indice_], langue_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // Row rectangles are in the panel's coordinates, while accessibility clients expect screen
        // coordinates.
        const QRect ligne = panneau_->lignes()[indice_];
        return QRect(panneau_->mapToGlobal(ligne.topLeft()), ligne.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State etat;
        etat.readOnly = true;
        // A row scrolled out of the tile area is off screen.
        if (isValid()) {
            // Two parents up: the panel's parent is the frame, and the frame's parent is the area
            // against which the row is tested. Without that widget the row is not reported as off
            // screen.
            const QWidget* vue =
                panneau_->parentWidget() ? panneau_->parentWidget()->parentWidget() : nullptr;
            const QRect ligne = rect();
            etat.offscreen = vue != nullptr &&
                             !QRect(vue->mapToGlobal(QPoint(0, 0)), vue->size()).intersects(ligne);
        }
        return etat;
    }

private:
    QPointer<const PanneauDecompositions> panneau_;
    std::size_t indice_;
    std::string langue_;
};

/// The tile surface as a list of its rows.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(PanneauDecompositions* panneau)
        : QAccessibleWidget(panneau, QAccessible::List) {}

    // The rectangles decide the number of children, so the list is already empty for a screen
    // reader as soon as lignes_ is cleared.
    int childCount() const override { return static_cast<int>(panneau()->lignes().size()); }
    QAccessibleInterface* child(int indice) const override {
        if (indice < 0 || indice >= childCount())
            return nullptr;
        return panneau()->interface_ligne(static_cast<std::size_t>(indice));
    }
    // Comparing pointers works because interface_ligne gives back the same registered object for a
    // row until the rows are forgotten. The search creates the interfaces it passes over.
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == enfant)
                return i;
        return -1;
    }
    // A point in the gap between two rows belongs to no rectangle and gives no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = panneau()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (panneau()->lignes()[static_cast<std::size_t>(i)].contains(point))
                return child(i);
        return nullptr;
    }

private:
    const PanneauDecompositions* panneau() const {
        // The cast holds because the constructor accepts nothing but a PanneauDecompositions.
        return static_cast<const PanneauDecompositions*>(widget());
    }
};

// Qt calls factories with class names, so this string must stay equal to the panel's full class
// name, namespace included. Returning null for other classes leaves them to other factories and to
// Qt's own interfaces.
QAccessibleInterface* fabrique_accessible(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("zorvane::gui::PanneauDecompositions") && objet != nullptr &&
        objet->isWidgetType())
        return new SurfaceAccessible(static_cast<PanneauDecompositions*>(objet));
    return nullptr;
}

} // namespace

QString texte_accessible_ligne(const solver::Decomposition& decomposition,
                               std::string_view langue) {
    QStringList symboles;
    QStringList noms;
    // Both lists stop at the same limit, so symbols and names still match one to one. With {8, 6}
    // in English and ": " as the colon text, the result is "O-C: Oxygen, Carbon". A cut row ends
    // both halves with an ellipsis.
    const std::size_t montres = std::min(decomposition.size(), LIMITE_SYMBOLES_CHAINE);
    for (std::size_t i = 0; i < montres; ++i) {
        const elements::Element* element = elements::INDEX_PAR_NUMERO.trouver(decomposition[i]);
        // An unknown number adds an empty string rather than being skipped, which keeps the two
        // halves aligned.
        symboles << (element != nullptr ? depuis_utf8(element->symbole) : QString());
        noms << (element != nullptr ? depuis_utf8(element->nom(langue)) : QString());
    }
    if (montres < decomposition.size()) {
        symboles << QStringLiteral("…");
        noms << QStringLiteral("…");
    }
    // French puts a space before the colon.
    const langues::Langue* ligne = langues::trouver(langue);
    // A language missing from the table falls back to a colon and a space.
    const QString deux_points = depuis_utf8(ligne != nullptr ? ligne->deux_points : ": ");
    return symboles.join(u'-') + deux_points + noms.join(QStringLiteral(", "));
}

// Turns a wheel movement into signed row steps, positive towards the bottom, the opposite of Qt's
// sign. The angle wins over pixels when both are given: 240 gives -2, and -30 gives 1, since a
// small movement still counts as one notch. A movement known only in pixels is one notch whatever
// its size.
int crans_molette(int delta_angle, int delta_pixels) {
    if (delta_angle != 0) {
        const int crans = std::max(1, std::abs(delta_angle) / DELTA_PAR_CRAN);
        return delta_angle > 0 ? -crans : crans;
    }
    if (delta_pixels != 0)
        return delta_pixels > 0 ? -1 : 1;
    return 0;
}

// Lands on a row top in either direction. With a step of 132 and a position of 200, one notch down
// rounds to row 1 and goes to 264, while one notch up rounds to row 2 and goes to 132. The result
// is kept at 0 or above here; the upper end is left to the scroll bar, which limits its own value.
int position_apres_molette(int position, int crans, int pas) {
    if (crans == 0 || pas <= 0)
        return position;
    // From a position between two row tops, the first notch goes to the next top in its
    // direction.
    const int rangee = crans > 0 ? position / pas : (position + pas - 1) / pas;
    return std::max(0, (rangee + crans) * pas);
}

namespace {

/// Writes code chain lines. Each element's number and name are converted once; the lines are
/// written straight into one text, which for 500 long decompositions holds half a million
/// of them.
class EcrivainChaines {
public:
    // Keeps only a view of the language, so the caller's string must outlive the writer.
    explicit EcrivainChaines(std::string_view langue) : langue_(langue) {}

    /// Characters of the line of `d`.
    qsizetype longueur(const solver::Decomposition& d) {
        const std::size_t montres = std::min(d.size(), LIMITE_SYMBOLES_CHAINE);
        // Eight covers the fixed parts: two spaces and the opening bracket, the closing bracket,
        // and "-…" twice. The 2 added per element covers its two hyphens, and the hyphens the
        // first element does not need leave room for the line feed. Two elements with one-digit
        // numbers and seven-letter names count 28, for 22 characters written.
        qsizetype longueur = 8;
        for (std::size_t i = 0; i < montres; ++i) {
            preparer(d[i]);
            if (d[i] < numeros_.size())
                longueur += numeros_[d[i]].size() + noms_[d[i]].size() + 2;
        }
        return longueur;
    }

    /// Lines [debut, fin) joined by a line feed, allocated once.
    QString lignes(const std::vector<solver::Decomposition>& decompositions, std::size_t debut,
                   std::size_t fin) {
        // This first pass is needed for more than the size: it prepares every element that the
        // second pass writes.
        qsizetype total = 0;
        for (std::size_t l = debut; l < fin; ++l)
            total += longueur(decompositions[l]);
        QString texte;
        texte.reserve(total);
        for (std::size_t l = debut; l < fin; ++l) {
            if (l > debut)
                texte += u'\n';
            ecrire(texte, decompositions[l]);
        }
        return texte;
    }

private:
    std::string_view langue_;
    // Indexed directly by atomic number, 0 to 118. Every access tests the bound first, since a
    // std::uint8_t can go up to 255.
    std::array<QString, 119> numeros_;
    std::array<QString, 119> noms_;

    void preparer(std::uint8_t n) {
        // An empty number text marks an entry not converted yet. The name cannot serve as the
        // mark, because it stays empty for a number the element table does not know.
        if (n < numeros_.size() && numeros_[n].isEmpty()) {
            numeros_[n] = QString::number(n);
            const elements::Element* element = elements::INDEX_PAR_NUMERO.trouver(n);
            noms_[n] = element != nullptr ? depuis_utf8(element->nom(langue_)) : QString();
        }
    }

    // Writes the numbers, then the names in brackets, both cut at the same limit. It is const and
    // converts nothing: an entry that was not prepared would come out blank.
    void ecrire(QString& texte, const solver::Decomposition& d) const {
        const std::size_t montres = std::min(d.size(), LIMITE_SYMBOLES_CHAINE);
        for (std::size_t i = 0; i < montres; ++i) {
            if (i > 0)
                texte += u'-';
            if (d[i] < numeros_.size())
                texte += numeros_[d[i]];
        }
        if (montres < d.size())
            texte += QStringLiteral("-…");
        texte += QStringLiteral("  (");
        for (std::size_t i = 0; i < montres; ++i) {
            if (i > 0)
                texte += u'-';
            if (d[i] < noms_.size())
                texte += noms_[d[i]];
        }
        if (montres < d.size())
            texte += QStringLiteral("-…");
        texte += u')';
    }
};

} // namespace

QString texte_chaines(const std::vector<solver::Decomposition>& decompositions,
                      std::string_view langue, std::size_t debut, std::size_t fin) {
    // The end is brought back to the list's size, so a caller may ask for more lines than there
    // are. An empty or reversed range gives an empty text.
    fin = std::min(fin, decompositions.size());
    if (debut >= fin)
        return {};
    return EcrivainChaines(langue).lignes(decompositions, debut, fin);
}

QString texte_chaines(const std::vector<solver::Decomposition>& decompositions,
                      std::string_view langue) {
    return texte_chaines(decompositions, langue, 0, decompositions.size());
}

PanneauDecompositions::PanneauDecompositions(const Controles& controles, Langue langue)
    : QWidget(controles.cadre), controles_(controles), langue_(std::move(langue)) {
    setObjectName(QStringLiteral("surface_decompositions"));
    // Rows and gaps on the window's background, as cut-out cells on a page.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setGeometry(controles_.cadre->rect());
    // The panel is a child of the frame but in no layout here, so it learns of new frame sizes
    // through this filter.
    controles_.cadre->installEventFilter(this);
    // The factory is global to the application, so the static makes the first panel install it and
    // later panels skip it.
    static const bool fabrique_installee = [] {
        QAccessible::installFactory(fabrique_accessible);
        return true;
    }();
    (void)fabrique_installee;
    // A child widget created after its parent is already visible stays hidden until it is shown.
    show();
}

PanneauDecompositions::~PanneauDecompositions() {
    // The row interfaces have no QObject behind them, so nothing else would release them with the
    // panel.
    for (unsigned id : interfaces_lignes_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* PanneauDecompositions::interface_ligne(std::size_t indice) const {
    if (indice >= lignes_.size())
        return nullptr;
    // Interfaces are created on demand, one per row asked for, and 0 marks a row that has none
    // yet. A long list thus costs nothing until a screen reader walks through it.
    if (interfaces_lignes_.size() < lignes_.size())
        interfaces_lignes_.resize(lignes_.size(), 0);
    unsigned& id = interfaces_lignes_[indice];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new LigneAccessible(this, indice, langue_()));
    return QAccessible::accessibleInterface(id);
}

// Callers empty lignes_ first. A screen reader that answers the event by asking for children then
// finds none, instead of getting interfaces for old rows.
void PanneauDecompositions::oublier_lignes_accessibles() {
    for (unsigned id : interfaces_lignes_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    interfaces_lignes_.clear();
    QAccessibleEvent evenement(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&evenement);
}

bool PanneauDecompositions::eventFilter(QObject* objet, QEvent* evenement) {
    // The surface always covers the whole frame, whoever resizes the frame.
    if (objet == controles_.cadre && evenement->type() == QEvent::Resize)
        setGeometry(controles_.cadre->rect());
    return QWidget::eventFilter(objet, evenement);
}

void PanneauDecompositions::_afficher_decompositions(
    const std::vector<solver::Decomposition>& decompositions) {
    // The list may be the one shown: copied before the old copy goes.
    std::vector<solver::Decomposition> copie = decompositions;
    copie_ = std::move(copie);
    decompositions_ = &copie_;
    _redessiner();
    _mettre_a_jour_chaines(*decompositions_);
}

void PanneauDecompositions::_afficher_decompositions_tenues(
    const std::vector<solver::Decomposition>& decompositions) {
    // Only the address is kept, which spares a copy of a long list. The caller's list must stay
    // alive and in place until another list is shown, the panel is cleared or garder_copie is
    // called.
    decompositions_ = &decompositions;
    copie_.clear();
    _redessiner();
    _mettre_a_jour_chaines(*decompositions_);
}

// Ends the dependence on the caller's list, so it must be called while that list still exists. The
// contents are the same, so the rows stay valid and pending text slices carry on from the copy.
void PanneauDecompositions::garder_copie() {
    if (decompositions_ == &copie_)
        return;
    copie_ = *decompositions_;
    decompositions_ = &copie_;
}

void PanneauDecompositions::_effacer_canvases() {
    lignes_.clear();
    oublier_lignes_accessibles();
    copie_.clear();
    decompositions_ = &copie_;
    controles_.label_info->setText(texte(langue_(), "aucune_selection"));
    // The temporary list has another address than decompositions_, so the text box is emptied at
    // once, and the new fill number stops any slice still waiting.
    _mettre_a_jour_chaines({});
    update();
}

void PanneauDecompositions::_redessiner() {
    lignes_.clear();
    oublier_lignes_accessibles();
    QWidget* cadre = controles_.cadre;
    if (decompositions_->empty()) {
        controles_.label_info->setText(texte(langue_(), "aucune_selection"));
        // A height of 1 leaves nothing to scroll.
        cadre->resize(cadre->width(), 1);
        update();
        return;
    }
    const int largeur = std::max(1, controles_.zone_defilement->viewport()->width());
    // The width must be set before the rows are built, because each rectangle takes the frame's
    // width. The height is known only afterwards.
    cadre->resize(largeur, cadre->height());
    lignes_.reserve(decompositions_->size());
    for (std::size_t i = 0; i < decompositions_->size(); ++i)
        _dessiner_ligne_decomposition(i, HAUTEUR_LIGNE_CANVAS, ESPACE_ENTRE_LIGNES);

    // Each row counts with its gap, the last one too: three rows of 124 with gaps of 8 make 396.
    const int total =
        static_cast<int>(decompositions_->size()) * (HAUTEUR_LIGNE_CANVAS + ESPACE_ENTRE_LIGNES);
    cadre->resize(largeur, std::max(1, total));
    controles_.zone_defilement->verticalScrollBar()->setValue(0);
    controles_.label_info->clear();
    // One painting for all the rows, by the event loop; only the rows in view get painted.
    update();
}

void PanneauDecompositions::_dessiner_ligne_decomposition(std::size_t indice, int hauteur_ligne,
                                                          int espace_ligne) {
    // Tops grow with the index, and paintEvent's binary search depends on that order. With a
    // height of 124 and a gap of 8, row 2 starts at 264.
    const QRect ligne(0, static_cast<int>(indice) * (hauteur_ligne + espace_ligne),
                      controles_.cadre->width(), hauteur_ligne);
    lignes_.push_back(ligne);
}

void PanneauDecompositions::_mettre_a_jour_chaines(
    const std::vector<solver::Decomposition>& decompositions) {
    // A new number makes timers started for the previous text do nothing when they fire.
    ++remplissage_;
    ligne_suivante_ = 0;
    lignes_a_ecrire_ = 0;
    // Addresses are compared, not contents: only the list behind decompositions_ can still be read
    // by later slices.
    if (&decompositions == decompositions_) {
        // The first slice is written right away, so the box never shows the old text beside the
        // new rows. An empty list passes here too and clears the box.
        lignes_a_ecrire_ = decompositions.size();
        ecrire_tranche_chaines();
    } else {
        // Another list than the shown one is not kept: it goes in whole.
        controles_.zone_chaines->setPlainText(texte_chaines(decompositions, langue_()));
    }
    controles_.label_copie->clear();
}

void PanneauDecompositions::ecrire_tranche_chaines() {
    const std::vector<solver::Decomposition>& decompositions = *decompositions_;
    // A list held by address may have become shorter since the last slice.
    lignes_a_ecrire_ = std::min(lignes_a_ecrire_, decompositions.size());
    const std::string langue = langue_();
    EcrivainChaines ecrivain(langue);
    const std::size_t debut = ligne_suivante_;
    std::size_t fin = debut;
    // The size is tested before each line is added, so the line that crosses the limit is still
    // included and a very long line cannot block progress.
    for (qsizetype taille = 0; fin < lignes_a_ecrire_ && taille < CARACTERES_PAR_TRANCHE; ++fin)
        taille += ecrivain.longueur(decompositions[fin]);
    const QString lignes = ecrivain.lignes(decompositions, debut, fin);
    ligne_suivante_ = fin;
    QPlainTextEdit* zone = controles_.zone_chaines;
    if (debut == 0) {
        zone->setPlainText(lignes);
    } else {
        // At the end of the text, through a cursor of its own: the box's cursor, selection
        // and scroll position stay where the user has them.
        QTextDocument* document = zone->document();
        // With undo off, the added lines do not enter the undo history. The previous setting is
        // put back afterwards.
        const bool annulation = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        QTextCursor curseur(document);
        curseur.movePosition(QTextCursor::End);
        // Slices do not end with a line feed, so each later one brings the separator in front.
        curseur.insertText(u'\n' + lignes);
        document->setUndoRedoEnabled(annulation);
    }
    if (chaines_en_cours()) {
        const unsigned remplissage = remplissage_;
        // A zero delay lets the event loop handle input and painting between slices. The timer is
        // dropped if the panel is destroyed, and it does nothing if another fill has begun or if
        // _copier_chaines has already written the rest.
        QTimer::singleShot(0, this, [this, remplissage] {
            if (remplissage == remplissage_ && chaines_en_cours())
                ecrire_tranche_chaines();
        });
    }
}

void PanneauDecompositions::confirmer(const char* cle) {
    // The label is also the timer's context object, so a label destroyed before the delay ends is
    // not touched.
    QLabel* label = controles_.label_copie;
    label->setText(texte(langue_(), cle));
    // Each attempt has its own timer, which empties the label whatever it shows by then.
    QTimer::singleShot(DELAI_CONFIRMATION_MS, label, [label] { label->clear(); });
}

void PanneauDecompositions::_copier_chaines() {
    // Without this loop, a copy made while the box is still filling would hold only the first
    // slices.
    while (chaines_en_cours())
        ecrire_tranche_chaines();
    const QString contenu = controles_.zone_chaines->toPlainText().trimmed();
    // Tested before the clipboard is cleared, so an empty box leaves the user's clipboard as it
    // was.
    if (contenu.isEmpty()) {
        confirmer("rien_a_copier");
        return;
    }
    QClipboard* presse_papier = QGuiApplication::clipboard();
    presse_papier->clear();
    presse_papier->setText(contenu);
    // Pending events run now, but mouse and keyboard input is held back, so a second click cannot
    // enter this method again from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    confirmer("copie_confirmee");
}

void PanneauDecompositions::_sur_molette_decomposition(QWheelEvent* evenement) {
    if (evenement == nullptr)
        return;
    const int crans = crans_molette(evenement->angleDelta().y(), evenement->pixelDelta().y());
    if (crans == 0)
        return;
    QScrollBar* barre = controles_.zone_defilement->verticalScrollBar();
    barre->setValue(
        position_apres_molette(barre->value(), crans, HAUTEUR_LIGNE_CANVAS + ESPACE_ENTRE_LIGNES));
}

void PanneauDecompositions::wheelEvent(QWheelEvent* evenement) {
    _sur_molette_decomposition(evenement);
    // Accepted even when nothing moved. Otherwise the event would go on to the parent widgets, and
    // the scroll area could scroll a second time by its own step.
    evenement->accept();
}

void PanneauDecompositions::paintEvent(QPaintEvent* evenement) {
    if (lignes_.empty())
        return;
    // Names can spill below a row of tiny tiles: a row is repainted when the exposed
    // area comes within one row pitch of it.
    const int pas = HAUTEUR_LIGNE_CANVAS + ESPACE_ENTRE_LIGNES;
    // With a pitch of 132, an exposed band from 264 to 395 becomes 132 to 527. Row 0 ends at 123
    // and is skipped, rows 1 to 3 are painted, and row 4 starts at 528, just outside.
    const QRect expose = evenement->rect().adjusted(0, -pas, 0, pas);
    const auto premiere =
        std::lower_bound(lignes_.begin(), lignes_.end(), expose.top(),
                         [](const QRect& ligne, int haut) { return ligne.bottom() < haut; });

    const std::string langue = langue_();
    OptionsCases options = options_lignes();
    // An area shorter than a row (a small window) shows whole tiles, smaller, rather than
    // the top half of full-size ones.
    const int visible = controles_.zone_defilement->viewport()->height();
    if (visible > 0 && visible < HAUTEUR_LIGNE_CANVAS) {
        // Two pixels spare for the outline, drawn astride the tiles' edges.
        const double rapport = std::max(1, visible - 2) / static_cast<double>(HAUTEUR_LIGNE_CANVAS);
        // Width, height and spacing shrink by the same ratio, so tiles keep their proportions. A
        // 64-pixel viewport with 124-pixel rows gives 62 / 124, or 0.5. The row rectangles do not
        // change, so scrolling and screen reader positions stay the same.
        options.cases.largeur_base *= rapport;
        options.cases.hauteur_base *= rapport;
        options.cases.espacement_base *= rapport;
    }
    QPainter peintre(this);
    for (auto ligne = premiere; ligne != lignes_.end() && ligne->top() <= expose.bottom();
         ++ligne) {
        const auto indice = static_cast<std::size_t>(ligne - lignes_.begin());
        // Tiles are drawn from the origin, moved here to the row's corner. Without the save and
        // restore, each row's offset would add to the previous ones.
        peintre.save();
        peintre.translate(ligne->topLeft());
        _peindre_cases(peintre, ligne->width(), (*decompositions_)[indice], langue, options);
        peintre.restore();
    }
}

} // namespace zorvane::gui
