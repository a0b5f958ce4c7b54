/*
 * Supplies the shared pieces of the program's windows: header band, icon, tree row height, full
 * screen, side-by-side placement, fonts, buttons and text wrapping. Full screen relies on one
 * dynamic property: a refused request is shown maximised and marked, and later calls read the mark
 * to treat that window as full screen. Side-by-side placement leaves full screen first, computes
 * both rectangles, applies them, and asks to be run again if no frame was known. CadreRognant
 * positions its content by hand, so that a narrow frame clips it instead of squeezing it.
 */
#include "ui/commun/fenetres.h"

#include "core/zorvane_paths.h"
#include "ui/commun/constantes.h"
#include "ui/commun/fenetre_outil.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QStyleFactory>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace zorvane::gui {

namespace {

// Set on a window whose last full-screen request ended maximised instead, so that the
// toggle treats that maximised state as "full screen" and can leave it.
constexpr char PROPRIETE_REPLI_MAXIMISE[] = "zorvane_repli_maximise";

// Going through UTF-16 keeps accented paths intact whatever the narrow encoding of the platform.
QString vers_qstring(const std::filesystem::path& chemin) {
    return QString::fromStdU16String(chemin.u16string());
}

// Rows of tree views get a fixed height through the application style rather than a style
// sheet or a delegate: the style is global, so every tree of every later window inherits it
// without a call, and the widgets keep the native look that an application style sheet
// would replace. Item delegates ask the style for their size hint, so custom delegates that
// derive from QStyledItemDelegate keep the height too.
class StyleLignesArbres : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                           const QWidget* widget) const override {
        QSize resultat = QProxyStyle::sizeFromContents(type, option, taille, widget);
        // The base style still decides the width, and views other than trees keep their own
        // height.
        if (type == CT_ItemViewItem && qobject_cast<const QTreeView*>(widget) != nullptr)
            resultat.setHeight(HAUTEUR_LIGNE_ARBRE);
        return resultat;
    }
};

} // namespace

std::filesystem::path DOSSIER_BRANDING() {
    return paths::dossier_programme() / "branding";
}

std::filesystem::path chemin_logo() {
    return DOSSIER_BRANDING() / "logo.png";
}

QImage _sous_echantillonner(const QImage& image, int pas) {
    if (image.isNull() || pas <= 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Rounds up so that a partial last block still gives a pixel: 105 wide with a step of 10 gives
    // 11 columns, the last read at x = 100, inside the source.
    QImage resultat((source.width() + pas - 1) / pas, (source.height() + pas - 1) / pas,
                    QImage::Format_ARGB32);
    for (int y = 0; y < resultat.height(); ++y)
        for (int x = 0; x < resultat.width(); ++x)
            resultat.setPixel(x, y, source.pixel(x * pas, y * pas));
    return resultat;
}

QFrame* _ajouter_entete_module(QWidget* fenetre, const QString& nom_module) {
    auto* bande = new QFrame(fenetre);
    bande->setObjectName(QStringLiteral("entete_module"));
    bande->setFrameShape(QFrame::NoFrame);
    auto* interieur = new QFrame(bande);
    interieur->setObjectName(QStringLiteral("entete_module_interieur"));

    auto* disposition_interieur = new QHBoxLayout(interieur);
    disposition_interieur->setContentsMargins(0, 0, 0, 0);
    disposition_interieur->setSpacing(0);
    // The window keeps its reduced logo through the label's pixmap.
    const QImage logo = _sous_echantillonner(QImage(vers_qstring(chemin_logo())), 10);
    if (!logo.isNull()) {
        auto* image = new QLabel(interieur);
        image->setObjectName(QStringLiteral("logo_entete"));
        image->setPixmap(QPixmap::fromImage(logo));
        // The module name beside it says what the band shows; the logo reads as the product.
        image->setAccessibleName(QStringLiteral("Zorvane"));
        disposition_interieur->addWidget(image);
        disposition_interieur->addSpacing(6);
    }
    auto* nom = new QLabel(nom_module, interieur);
    nom->setObjectName(QStringLiteral("nom_module_entete"));
    nom->setFont(_police(11, true));
    disposition_interieur->addWidget(nom);

    auto* disposition_bande = new QHBoxLayout(bande);
    disposition_bande->setContentsMargins(10, 6, 10, 6);
    disposition_bande->addStretch(1);
    disposition_bande->addWidget(interieur);

    // The band goes above whatever a box layout already holds. A window without a layout gets a
    // vertical one; in a layout of another kind the band is not inserted, only returned.
    auto* disposition = qobject_cast<QBoxLayout*>(fenetre->layout());
    if (fenetre->layout() == nullptr) {
        disposition = new QVBoxLayout(fenetre);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(0);
    }
    if (disposition != nullptr)
        disposition->insertWidget(0, bande);
    return bande;
}

// Sets the icon of this window and the application's default; an image that cannot be loaded
// leaves both unchanged.
void _appliquer_icone(QWidget* fenetre) {
    const QPixmap image(vers_qstring(chemin_logo()));
    if (image.isNull())
        return;
    const QIcon icone(image);
    fenetre->setWindowIcon(icone);
    QApplication::setWindowIcon(icone);
}

void _installer_hauteur_lignes_arbres() {
    if (dynamic_cast<StyleLignesArbres*>(QApplication::style()) != nullptr)
        return;
    // QApplication owns its style and deletes the old one in setStyle, so the proxy gets a new
    // instance created by name instead of wrapping the current object. The early return keeps a
    // second call from replacing a proxy already in place.
    QApplication::setStyle(
        new StyleLignesArbres(QStyleFactory::create(QApplication::style()->name())));
}

bool _plein_ecran_atteint(const QWidget& fenetre) {
    return fenetre.windowState().testFlag(Qt::WindowFullScreen);
}

// Asks for full screen, then lets atteint judge whether it was obtained. The mark is written in
// both cases, so a successful request also erases the one left by an earlier refusal.
void _afficher_plein_ecran(QWidget* fenetre, const TestPleinEcran& atteint) {
    fenetre->showFullScreen();
    const bool refuse = !atteint(*fenetre);
    fenetre->setProperty(PROPRIETE_REPLI_MAXIMISE, refuse);
    if (refuse)
        fenetre->showMaximized();
}

bool _est_plein_ecran(const QWidget& fenetre) {
    // A window maximised without the mark is not counted as full screen.
    return fenetre.isFullScreen() ||
           (fenetre.isMaximized() && fenetre.property(PROPRIETE_REPLI_MAXIMISE).toBool());
}

void _basculer_plein_ecran(QWidget* fenetre, const TestPleinEcran& atteint) {
    if (_est_plein_ecran(*fenetre)) {
        fenetre->setProperty(PROPRIETE_REPLI_MAXIMISE, false);
        fenetre->showNormal();
    } else {
        _afficher_plein_ecran(fenetre, atteint);
    }
}

void _afficher_plein_ecran_outil(QWidget* fenetre, std::function<void()> fermer) {
    _afficher_plein_ecran(fenetre);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    // Calling an empty std::function throws, so close() takes its place before the connection is
    // made.
    if (!fermer)
        fermer = [fenetre] { fenetre->close(); };
    QObject::connect(echap, &QShortcut::activated, fenetre, std::move(fermer));
}

GeometrieCoteACote _geometrie_cote_a_cote(int largeur_ecran, int hauteur_ecran) {
    // A default QSize is -1 by -1, so with no borders neither side asks for more than its half.
    return _geometrie_cote_a_cote(QRect(0, 0, largeur_ecran, hauteur_ecran), {}, {}, {});
}

// Shares out frame widths and turns them into client rectangles at the end. In a zone 1000 wide,
// with borders of 8 and 8 and a right minimum of 600, the right window takes 616 and the left the
// remaining 384. A left minimum of 400 would need 416: the windows then overlap by 32 rather than
// go below a minimum.
GeometrieCoteACote _geometrie_cote_a_cote(const QRect& zone, const QSize& minimum_gauche,
                                          const QSize& minimum_droite, const QMargins& cadre) {
    const int bords_x = cadre.left() + cadre.right();
    const int bords_y = cadre.top() + cadre.bottom();
    const int moitie = zone.width() / 2;
    // Frame widths: half each, unless a minimum asks for more.
    int gauche = moitie;
    int droite = moitie;
    const int besoin_gauche = minimum_gauche.width() + bords_x;
    const int besoin_droite = minimum_droite.width() + bords_x;
    if (besoin_droite > droite) {
        droite = besoin_droite;
        gauche = std::max(zone.width() - droite, besoin_gauche);
    } else if (besoin_gauche > gauche) {
        gauche = besoin_gauche;
        droite = std::max(zone.width() - gauche, besoin_droite);
    }
    const int hauteur_gauche = std::max(zone.height() - bords_y, minimum_gauche.height());
    const int hauteur_droite = std::max(zone.height() - bords_y, minimum_droite.height());
    const bool moities = gauche == moitie && droite == moitie;
    // With equal halves the right window starts where the left one ends, so an odd width leaves
    // its spare pixel at the far right: 1367 gives 683 and 683. Otherwise it is aligned with the
    // zone's right edge.
    const int x_droite = moities ? zone.x() + moitie : zone.x() + zone.width() - droite;
    return {QRect(zone.x() + cadre.left(), zone.y() + cadre.top(), std::max(gauche - bords_x, 0),
                  hauteur_gauche),
            QRect(x_droite + cadre.left(), zone.y() + cadre.top(), std::max(droite - bords_x, 0),
                  hauteur_droite)};
}

void _placer_cote_a_cote(QWidget* fenetre_gauche, QWidget* fenetre_droite) {
    for (QWidget* fenetre : {fenetre_gauche, fenetre_droite}) {
        // A full-screen or marked window returns to normal first, so that the size and position
        // set below apply to it.
        if (_est_plein_ecran(*fenetre)) {
            fenetre->setProperty(PROPRIETE_REPLI_MAXIMISE, false);
            fenetre->showNormal();
        }
    }
    const QRect zone = _zone_disponible(*fenetre_gauche);
    const QMargins cadre = _marges_cadre(*fenetre_gauche, fenetre_droite);
    const GeometrieCoteACote geometrie = _geometrie_cote_a_cote(
        zone, fenetre_gauche->minimumSize(), fenetre_droite->minimumSize(), cadre);
    const QPoint coin(cadre.left(), cadre.top());
    fenetre_gauche->resize(geometrie.gauche.size());
    fenetre_gauche->move(geometrie.gauche.topLeft() - coin);
    fenetre_droite->resize(geometrie.droite.size());
    fenetre_droite->move(geometrie.droite.topLeft() - coin);
    fenetre_droite->raise();
    // Placed before the window system framed them: the halves are shared again once it has.
    if (cadre.isNull()) {
        // The wait may outlast either window, so both are held by QPointer. It is set on both
        // because either may be framed first, and the lambda repeats the margin test made above,
        // so it places them again only once a frame is known.
        const QPointer<QWidget> gauche(fenetre_gauche), droite(fenetre_droite);
        const auto repartir = [gauche, droite] {
            if (gauche && droite && !_marges_cadre(*gauche, droite).isNull())
                _placer_cote_a_cote(gauche, droite);
        };
        _replacer_une_fois_encadree(fenetre_gauche, repartir);
        _replacer_une_fois_encadree(fenetre_droite, repartir);
    }
}

QFont _police(int taille, bool gras) {
    QFont police = QApplication::font();
    police.setPointSize(taille);
    police.setBold(gras);
    return police;
}

int _largeur_caracteres(const QWidget* widget, int n) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * n;
}

QPushButton* _creer_bouton_colore(const QString& nom, const QString& fond,
                                  const QString& fond_actif, QWidget* parent) {
    auto* bouton = new QPushButton(parent);
    bouton->setObjectName(nom);
    bouton->setCursor(Qt::PointingHandCursor);
    // The two-argument arg() fills both places in one pass: fond at rest, fond_actif under the
    // pointer or while pressed.
    bouton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: #ffffff; border: none;"
                       " padding: 6px 10px; }"
                       "QPushButton:hover, QPushButton:pressed { background-color: %2;"
                       " color: #ffffff; }")
            .arg(fond, fond_actif));
    return bouton;
}

// Fills each line greedily, measuring it with the next word added. At 10 pixels a character and a
// width of 100, "fermer la fenetre" becomes "fermer la" (90) and "fenetre". A word wider than the
// limit gets a line to itself uncut, existing line breaks and empty lines stay, and repeated
// spaces shrink to one.
QString _envelopper_texte(const QString& texte, const QFontMetrics& metriques, int largeur) {
    QStringList lignes;
    for (const QString& ligne : texte.split(u'\n')) {
        QString courante;
        for (const QString& mot : ligne.split(u' ', Qt::SkipEmptyParts)) {
            const QString essai = courante.isEmpty() ? mot : courante + u' ' + mot;
            if (courante.isEmpty() || metriques.horizontalAdvance(essai) <= largeur) {
                courante = essai;
            } else {
                lignes << courante;
                courante = mot;
            }
        }
        lignes << courante;
    }
    return lignes.join(u'\n');
}

// Qt stacks override cursors, so nested objects work as long as each constructor is matched by its
// destructor.
CurseurAttente::CurseurAttente() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CurseurAttente::~CurseurAttente() {
    QApplication::restoreOverrideCursor();
}

CadreRognant::CadreRognant(QWidget* parent) : QFrame(parent), contenu_(new QWidget(this)) {
    contenu_->setObjectName(QStringLiteral("contenu"));
}

QSize CadreRognant::sizeHint() const {
    return contenu_->sizeHint();
}

QSize CadreRognant::minimumSizeHint() const {
    // A minimum width of 0 lets a parent layout make the frame narrower than its content.
    return {0, contenu_->minimumSizeHint().height()};
}

bool CadreRognant::hasHeightForWidth() const {
    return contenu_->hasHeightForWidth();
}

int CadreRognant::heightForWidth(int largeur) const {
    return contenu_->heightForWidth(largeur_contenu(largeur));
}

bool CadreRognant::event(QEvent* evenement) {
    // The content's layout asks its parent to lay out again when its size hint changes.
    if (evenement->type() == QEvent::LayoutRequest) {
        // The new hint may leave the frame's size unchanged and so bring no resizeEvent, hence the
        // direct call to place the content.
        updateGeometry();
        placer_contenu();
    }
    return QFrame::event(evenement);
}

void CadreRognant::resizeEvent(QResizeEvent* evenement) {
    QFrame::resizeEvent(evenement);
    placer_contenu();
}

// The content never gets less than its minimum width: with a minimum of 260 in a frame of 200, it
// is 260 wide and its right 60 pixels are clipped. heightForWidth uses the same width, so the
// height matches what is laid out.
int CadreRognant::largeur_contenu(int largeur) const {
    return std::max(largeur, contenu_->minimumSizeHint().width());
}

void CadreRognant::placer_contenu() {
    contenu_->setGeometry(0, 0, largeur_contenu(width()), height());
}

} // namespace zorvane::gui
