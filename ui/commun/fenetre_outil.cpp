/*
 * Places tool windows inside the screen, keeps their named text colours readable and runs their
 * timed messages. Placement goes from the available area and the frame margins through plain
 * rectangle arithmetic to a resize and a move; as a window may be framed only after it shows,
 * showEvent checks the result again later, with AttenteCadre waiting for the frame. A named colour
 * is stored as a dynamic property on the widget, from which an event filter derives the drawn
 * colour when the palette changes.
 */
#include "ui/commun/fenetre_outil.h"

#include "ui/commun/fenetres.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

namespace zorvane::gui {

namespace {

std::optional<QRect>& zone_test() {
    static std::optional<QRect> zone;
    return zone;
}

// Both rectangles coincide while no frame is known, which gives null margins. A client at (108,
// 130) in a frame at (100, 100) gives left 8 and top 30.
QMargins marges_de(const QWidget& fenetre) {
    const QRect cadre = fenetre.frameGeometry();
    const QRect client = fenetre.geometry();
    return {client.left() - cadre.left(), client.top() - cadre.top(),
            cadre.right() - client.right(), cadre.bottom() - client.bottom()};
}

// Undoes the sRGB curve on each channel before weighting them: black gives 0 and white 1.
double luminance(const QColor& c) {
    auto canal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

constexpr double CONTRASTE_MIN = 4.5;
const char* const PROPRIETE_COULEUR_NOMMEE = "zorvane_couleur_nommee";

void appliquer_couleur_nommee(QWidget* widget) {
    const QVariant nommee = widget->property(PROPRIETE_COULEUR_NOMMEE);
    if (!nommee.isValid())
        return;
    const QColor voulue =
        _couleur_lisible(nommee.value<QColor>(), widget->palette().color(widget->backgroundRole()));
    // setPalette sends a PaletteChange that leads back here through the event filter; returning
    // when the colour is already in place ends that recursion. The isBrushSet test tells a colour
    // set in the palette from a default that happens to match.
    if (widget->palette().color(QPalette::WindowText) == voulue &&
        widget->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, voulue);
    widget->setPalette(palette);
}

/// Re-derives a named text colour when the widget's palette or the application's changes
/// (a desktop theme switched while the window is open).
class SuiviCouleurNommee : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::PaletteChange ||
            evenement->type() == QEvent::ApplicationPaletteChange) {
            if (auto* widget = qobject_cast<QWidget*>(objet))
                appliquer_couleur_nommee(widget);
        }
        return QObject::eventFilter(objet, evenement);
    }
};

} // namespace

double _contraste(const QColor& a, const QColor& b) {
    // The 0.05 keeps the division defined for black: white on black gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool _palette_sombre(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor _couleur_lisible(const QColor& couleur, const QColor& fond) {
    if (fond.lightness() >= 128 || _contraste(couleur, fond) >= CONTRASTE_MIN)
        return couleur;
    // HSL lightness up in small steps: the hue and saturation stay, so a green
    // confirmation is still green and a red error still red.
    float teinte = 0, saturation = 0, clarte = 0, alpha = 0;
    couleur.toHsl().getHslF(&teinte, &saturation, &clarte, &alpha);
    QColor essai = couleur;
    // Capping the step at 1.0 makes the loop end: #2a7a2a starts near 0.32, then tries 0.34, 0.36
    // and so on. At 1.0 the loop stops and white is returned without another contrast test.
    for (; clarte < 1.0f; clarte = std::min(1.0f, clarte + 0.02f)) {
        essai = QColor::fromHslF(teinte, saturation, clarte, alpha).toRgb();
        if (_contraste(essai, fond) >= CONTRASTE_MIN)
            return essai;
    }
    return QColor(Qt::white);
}

QColor _texte_sur(const QColor& fond) {
    return _contraste(Qt::black, fond) >= _contraste(Qt::white, fond) ? QColor(Qt::black)
                                                                      : QColor(Qt::white);
}

void _colorer_texte(QWidget* widget, const QColor& couleur) {
    // Tested before the property is written: a widget that already carries a named colour has its
    // filter, and only the stored value changes.
    if (!widget->property(PROPRIETE_COULEUR_NOMMEE).isValid())
        widget->installEventFilter(new SuiviCouleurNommee(widget));
    widget->setProperty(PROPRIETE_COULEUR_NOMMEE, couleur);
    appliquer_couleur_nommee(widget);
}

void _colorer_texte(QWidget* widget, const char* couleur) {
    _colorer_texte(widget, QColor(QString::fromLatin1(couleur)));
}

void _texte_de_la_palette(QWidget* widget) {
    // The property goes first: setPalette triggers a PaletteChange, and the filter would otherwise
    // put the named colour back.
    widget->setProperty(PROPRIETE_COULEUR_NOMMEE, QVariant());
    widget->setPalette(QPalette());
}

// souhaitee and the result are client rectangles, but the clamping is done on the frame. In a 1000
// by 800 zone at (0, 0), with a frame of 30 above and 8 on the other sides, a wanted 1200 by 600
// at (100, 100) is cut to 984 wide; its frame corner moves from (92, 70) to (0, 70), so the client
// lands at (8, 100).
QRect _geometrie_dans_zone(const QRect& zone, const QRect& souhaitee, const QSize& minimum,
                           const QMargins& cadre) {
    const int bords_x = cadre.left() + cadre.right();
    const int bords_y = cadre.top() + cadre.bottom();
    const int largeur =
        std::max(std::min(souhaitee.width(), zone.width() - bords_x), minimum.width());
    const int hauteur =
        std::max(std::min(souhaitee.height(), zone.height() - bords_y), minimum.height());
    // The frame's corner: pulled back from the right and bottom edges first, then from the
    // left and top ones, which win when the window is larger than the zone.
    int x = souhaitee.x() - cadre.left();
    int y = souhaitee.y() - cadre.top();
    x = std::max(std::min(x, zone.x() + zone.width() - (largeur + bords_x)), zone.x());
    y = std::max(std::min(y, zone.y() + zone.height() - (hauteur + bords_y)), zone.y());
    return {x + cadre.left(), y + cadre.top(), largeur, hauteur};
}

// Centres the frame, not the client: 600 by 400 in a 1000 by 800 zone, with a frame of 30 above
// and 8 elsewhere, leaves 384 and 362 free, so the client starts at (200, 211).
QRect _geometrie_centree(const QRect& zone, const QSize& taille, const QSize& minimum,
                         const QMargins& cadre) {
    const int largeur_cadre = taille.width() + cadre.left() + cadre.right();
    const int hauteur_cadre = taille.height() + cadre.top() + cadre.bottom();
    const QPoint coin(zone.x() + (zone.width() - largeur_cadre) / 2 + cadre.left(),
                      zone.y() + (zone.height() - hauteur_cadre) / 2 + cadre.top());
    return _geometrie_dans_zone(zone, QRect(coin, taille), minimum, cadre);
}

QRect _zone_disponible(const QWidget& fenetre) {
    if (zone_test())
        return *zone_test();
    const QScreen* ecran = fenetre.screen();
    if (ecran == nullptr)
        ecran = QGuiApplication::primaryScreen();
    return ecran != nullptr ? ecran->availableGeometry() : QRect();
}

void _definir_zone_ecran_test(std::optional<QRect> zone) {
    zone_test() = zone;
}

QMargins _marges_cadre(const QWidget& fenetre, const QWidget* reference) {
    QMargins propres = marges_de(fenetre);
    if (propres.isNull() && fenetre.windowHandle() != nullptr)
        propres = fenetre.windowHandle()->frameMargins();
    if (!propres.isNull() || reference == nullptr)
        return propres;
    // A full-screen or maximised main window shows no frame: it says nothing of ours.
    const QWidget* autre = reference->window();
    if (autre->isFullScreen() || autre->isMaximized())
        return propres;
    return marges_de(*autre);
}

namespace {

/// Waits for the frame of the window it watches, then calls its function once and goes.
/// The frame is looked for on the window's moves and resizes, and every 50 ms for 3 s: some
/// window systems frame a window without moving it.
class AttenteCadre : public QObject {
public:
    // As a child of the window, the waiter dies with it. Its object name is how
    // _replacer_une_fois_encadree finds a pending one.
    AttenteCadre(QWidget* fenetre, std::function<void()> replacer)
        : QObject(fenetre), fenetre_(fenetre), replacer_(std::move(replacer)) {
        setObjectName(QStringLiteral("attente_cadre"));
        fenetre->installEventFilter(this);
        auto* minuteur = new QTimer(this);
        connect(minuteur, &QTimer::timeout, this, [this] {
            // The 61st tick gives up without calling the function.
            if (++essais_ > 60)
                deleteLater();
            else
                verifier();
        });
        minuteur->start(50);
    }
    void remplacer(std::function<void()> replacer) { replacer_ = std::move(replacer); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == fenetre_ &&
            (evenement->type() == QEvent::Move || evenement->type() == QEvent::Resize))
            verifier();
        return false;
    }

private:
    void verifier() {
        const QWindow* fenetre_systeme = fenetre_->windowHandle();
        if (replacer_ == nullptr || fenetre_systeme == nullptr ||
            fenetre_systeme->frameMargins().isNull())
            return;
        fenetre_->removeEventFilter(this);
        // This may run inside a move or resize event, so the call is put off to the event loop;
        // with the window as context, it is dropped if the window is destroyed first.
        QTimer::singleShot(0, fenetre_, std::move(replacer_));
        // deleteLater does not act at once: the emptied function makes a further timer tick return
        // early instead of scheduling a second call.
        replacer_ = nullptr;
        deleteLater();
    }

    QWidget* fenetre_;
    std::function<void()> replacer_;
    int essais_ = 0;
};

} // namespace

void _replacer_une_fois_encadree(QWidget* fenetre, std::function<void()> replacer) {
    if (auto* attente = fenetre->findChild<AttenteCadre*>(QStringLiteral("attente_cadre"),
                                                          Qt::FindDirectChildrenOnly))
        attente->remplacer(std::move(replacer));
    else
        new AttenteCadre(fenetre, std::move(replacer));
}

// langue_fenetre_ is declared before textes_fenetre_, so the language is ready when the texts are
// fetched with it. Deletion on close requires the window to be created with new.
FenetreOutil::FenetreOutil(langues::CodeLangue langue, const QString& nom_objet,
                           const QString& nom_module, QWidget* parent)
    : QWidget(parent, Qt::Window), langue_fenetre_(langue.texte()),
      textes_fenetre_(textes_langue(langue_fenetre_)) {
    setObjectName(nom_objet);
    setAttribute(Qt::WA_DeleteOnClose);
    _ajouter_entete_module(this, nom_module);
}

QBoxLayout* FenetreOutil::_disposition_fenetre() const {
    return qobject_cast<QBoxLayout*>(layout());
}

// A key absent from the window's own texts falls back to texte(). Without values the model is
// returned as it is, placeholders included.
QString FenetreOutil::_texte(std::string_view cle, std::initializer_list<Valeur> valeurs) const {
    const auto trouve = textes_fenetre_.find(cle);
    const QString modele =
        trouve != textes_fenetre_.end() ? trouve->second : texte(langue_fenetre_, cle);
    return valeurs.size() == 0 ? modele : formater(modele, valeurs);
}

// The window owns the timer, but the label is the connection's context, so a timeout cannot reach
// a destroyed label. The default name reads the label's object name now, so name the label first.
// _confirmer uses the first entry it finds, so call this before the label's first message.
void FenetreOutil::_preparer_confirmation(QLabel* label, const QString& nom_minuteur,
                                          bool avec_infobulle) {
    auto* minuteur = new QTimer(this);
    minuteur->setObjectName(
        nom_minuteur.isEmpty() ? QStringLiteral("minuteur_") + label->objectName() : nom_minuteur);
    minuteur->setSingleShot(true);
    connect(minuteur, &QTimer::timeout, label, [label, avec_infobulle] {
        label->clear();
        if (avec_infobulle)
            label->setToolTip(QString());
    });
    confirmations_.push_back({label, minuteur, avec_infobulle});
}

void FenetreOutil::_confirmer(QLabel* label, const QString& texte, const char* couleur,
                              int delai_ms) {
    auto trouve = std::find_if(confirmations_.begin(), confirmations_.end(),
                               [label](const Confirmation& c) { return c.label == label; });
    if (trouve == confirmations_.end()) {
        _preparer_confirmation(label);
        // push_back may have moved the storage, so the old iterator cannot be used; the new entry
        // is the last.
        trouve = confirmations_.end() - 1;
    }
    _colorer_texte(label, couleur);
    label->setText(texte);
    if (trouve->avec_infobulle)
        label->setToolTip(texte);
    // Starting a running timer restarts its delay, so an older message cannot clear a newer one
    // early; a delay of 0 stops it for the same reason.
    if (delai_ms > 0)
        trouve->minuteur->start(delai_ms);
    else
        trouve->minuteur->stop();
}

void FenetreOutil::_arreter_confirmations() {
    for (const Confirmation& confirmation : confirmations_)
        confirmation.minuteur->stop();
}

// Qt remembers a focus set before the window is active and applies it on activation. A null widget
// clears the stored choice without moving the focus.
void FenetreOutil::_definir_focus_initial(QWidget* widget) {
    focus_initial_ = widget;
    if (widget != nullptr)
        widget->setFocus(Qt::OtherFocusReason);
}

void _placer_dans_ecran(QWidget* fenetre) {
    const QRect zone = _zone_disponible(*fenetre);
    if (!zone.isValid())
        return;
    // WA_Resized marks a size asked for explicitly, which is kept; otherwise the size hint is
    // used, never below the minimum.
    if (!fenetre->testAttribute(Qt::WA_Resized))
        fenetre->resize(fenetre->sizeHint().expandedTo(fenetre->minimumSize()));
    const QMargins cadre = _marges_cadre(*fenetre, fenetre->parentWidget());
    // A minimum larger than the screen would push part of the window out of reach.
    fenetre->setMinimumSize(
        std::min(fenetre->minimumWidth(), zone.width() - cadre.left() - cadre.right()),
        std::min(fenetre->minimumHeight(), zone.height() - cadre.top() - cadre.bottom()));
    const QRect geometrie =
        _geometrie_centree(zone, fenetre->size(), fenetre->minimumSize(), cadre);
    // resize takes the client size but move takes the frame's corner, hence the subtraction. The
    // minimum has to be lowered beforehand, since resize cannot go below it.
    fenetre->resize(geometrie.size());
    fenetre->move(geometrie.topLeft() - QPoint(cadre.left(), cadre.top()));
}

void FenetreOutil::afficher() {
    _placer_dans_ecran(this);
    show();
    activateWindow();
}

void FenetreOutil::afficher_plein_ecran(std::function<void()> fermer) {
    _placer_dans_ecran(this);
    _afficher_plein_ecran_outil(this, std::move(fermer));
}

void FenetreOutil::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (deja_montree_)
        return;
    deja_montree_ = true;
    // The window system may frame the window only once it shows, or later still: a frame
    // that then reaches past the available area is brought back inside.
    const auto ramener = [this] {
        if (isFullScreen() || isMaximized())
            return;
        const QRect zone = _zone_disponible(*this);
        if (zone.isValid() && !zone.contains(frameGeometry()))
            _placer_dans_ecran(this);
    };
    // Checks when the frame arrives, if none is known yet, and in any case on the next turn of the
    // event loop. A check that finds the frame inside the zone changes nothing.
    if (marges_de(*this).isNull())
        _replacer_une_fois_encadree(this, ramener);
    QTimer::singleShot(0, this, ramener);
}

} // namespace zorvane::gui
