#pragma once
// Helpers that every window uses: the module header band, the window icon, full screen,
// side-by-side placement, the tree-row height and the flat coloured buttons.

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <filesystem>
#include <functional>

class QFontMetrics;
class QPushButton;
class QWidget;

namespace zorvane::gui {

/// `branding` folder of the program folder: the logo and the About banners.
std::filesystem::path DOSSIER_BRANDING();
/// `logo.png` of DOSSIER_BRANDING.
std::filesystem::path chemin_logo();

/// Keeps every `pas`-th pixel of every `pas`-th row, starting with the first:
/// a 320-pixel side becomes 32, a 25-pixel side becomes 3.
QImage _sous_echantillonner(const QImage& image, int pas);

/// Adds the module header band at the top of `fenetre` (the logo reduced to a tenth, then
/// the module name in bold, against the right edge) and returns it. `fenetre` has no layout
/// yet or a QBoxLayout; the band goes first in it. Without a readable logo, the name alone.
QFrame* _ajouter_entete_module(QWidget* fenetre, const QString& nom_module);

/// Sets the logo as the icon of `fenetre` and the default icon of every later window.
/// Without a readable logo, nothing changes.
void _appliquer_icone(QWidget* fenetre);

/// Gives every tree view of the application rows of HAUTEUR_LIGNE_ARBRE pixels.
/// Safe to call more than once.
void _installer_hauteur_lignes_arbres();

/// Whether the window reached full-screen state after asking for it.
using TestPleinEcran = std::function<bool(const QWidget&)>;
/// The window state as reported back to Qt.
bool _plein_ecran_atteint(const QWidget& fenetre);

/// Shows the window full screen; if that state was not reached, maximised instead.
void _afficher_plein_ecran(QWidget* fenetre, const TestPleinEcran& atteint = _plein_ecran_atteint);
/// Full screen, or maximised because full screen was refused.
bool _est_plein_ecran(const QWidget& fenetre);
/// Leaves full screen (to the normal state) or enters it (maximised where refused).
void _basculer_plein_ecran(QWidget* fenetre, const TestPleinEcran& atteint = _plein_ecran_atteint);
/// A tool window opening full screen (maximised where refused) that Escape closes, through
/// `fermer` when given, else close(). Set its windowed size before: Qt restores it on leaving.
void _afficher_plein_ecran_outil(QWidget* fenetre, std::function<void()> fermer = {});

/// The two halves of a screen W × H: both half × H with half = W / 2 rounded down,
/// the left one at (0, 0), the right one at (half, 0).
struct GeometrieCoteACote {
    QRect gauche;
    QRect droite;
};
GeometrieCoteACote _geometrie_cote_a_cote(int largeur_ecran, int hauteur_ecran);
/// The same halves of `zone` (a screen's available area) as client geometries inside a
/// frame of `cadre`. Where one window's minimum width does not fit its half, it gets the
/// room it needs against its edge, and the other keeps what is left down to its own
/// minimum, so that it is covered no more than necessary.
GeometrieCoteACote _geometrie_cote_a_cote(const QRect& zone, const QSize& minimum_gauche,
                                          const QSize& minimum_droite, const QMargins& cadre);
/// Takes both windows out of full screen and puts each on one half of the available area
/// of the left one's screen, frames included; where a minimum makes them overlap, the right
/// one stays in front.
void _placer_cote_a_cote(QWidget* fenetre_gauche, QWidget* fenetre_droite);

/// The default interface font at `taille` points.
QFont _police(int taille, bool gras = false);
/// Width of `n` digits "0" in the widget's font, the unit of entry and list widths.
int _largeur_caracteres(const QWidget* widget, int n);

/// A flat button with white text on `fond`, `fond_actif` while hovered or pressed, inner
/// padding 10 × 6 and a hand cursor.
QPushButton* _creer_bouton_colore(const QString& nom, const QString& fond,
                                  const QString& fond_actif, QWidget* parent);
/// Breaks each line of `texte` at spaces so that no line is wider than `largeur` pixels
/// (a single longer word stays whole).
QString _envelopper_texte(const QString& texte, const QFontMetrics& metriques, int largeur);

/// The wait cursor over the whole application while the object lives: a long call on the
/// interface thread (an analysis, a workbook, the version check). Restored on every way out.
class CurseurAttente {
public:
    CurseurAttente();
    ~CurseurAttente();
    CurseurAttente(const CurseurAttente&) = delete;
    CurseurAttente& operator=(const CurseurAttente&) = delete;
};

/// A frame whose content keeps at least its minimum width: when the frame is narrower, the
/// content is clipped at the right edge instead of being squeezed until texts overlap.
/// Lay the content out on `contenu()`.
class CadreRognant : public QFrame {
public:
    explicit CadreRognant(QWidget* parent = nullptr);
    QWidget* contenu() const { return contenu_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;

protected:
    bool event(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    int largeur_contenu(int largeur) const;
    void placer_contenu();

    QWidget* contenu_;
};

} // namespace zorvane::gui
