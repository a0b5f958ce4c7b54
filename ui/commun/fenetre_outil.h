#pragma once
// The base of every tool window: window flags and the one lifetime rule, the texts of the language
// it opened in, the named feedback colours, the timed confirmation label, where the window first
// opens and where its keyboard focus starts.

#include "core/langues.h"
#include "ui/commun/textes.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QLabel;
class QTimer;

namespace zorvane::gui {

/// Text colour of a confirmation (copied, added, saved).
inline constexpr const char* COULEUR_CONFIRMATION = "#2a7a2a";
/// Text colour of an error or a refusal.
inline constexpr const char* COULEUR_ERREUR = "#a03030";

/// Contrast ratio of two colours from their relative luminances, from 1 to 21.
double _contraste(const QColor& a, const QColor& b);
/// Whether a palette is a dark theme's: its window colour is darker than mid-grey.
bool _palette_sombre(const QPalette& palette);
/// The colour in which text named `couleur` is drawn over `fond`: the named colour itself on
/// a light background; on a dark one, the same hue lightened until it reads at 4.5 : 1.
QColor _couleur_lisible(const QColor& couleur, const QColor& fond);
/// Black or white, whichever reads better on `fond` (text on a fixed background).
QColor _texte_sur(const QColor& fond);

/// Sets the text colour of a label (or any widget's WindowText) to a named colour, made
/// readable on the widget's background (_couleur_lisible) and kept so when the palette
/// changes.
void _colorer_texte(QWidget* widget, const QColor& couleur);
/// The same for a colour given by name ("#2a7a2a").
void _colorer_texte(QWidget* widget, const char* couleur);
/// Gives the widget back the palette it inherits, and so the palette's text colour.
void _texte_de_la_palette(QWidget* widget);

/// A new `Widget` child of `parent`, named `nom` (the name tests and styles find it by).
template <typename Widget> Widget* creer(QWidget* parent, const char* nom) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(nom));
    return widget;
}

/// Where a window first opens in `zone`, the screen's available area: `cadre` is its frame
/// around the client area. The client size is cut to what fits with the frame (never below
/// `minimum`) and the frame is moved inside the zone; where it cannot fit, its top-left
/// corner stays inside, so the title bar is reachable. Returns the client geometry.
QRect _geometrie_dans_zone(const QRect& zone, const QRect& souhaitee, const QSize& minimum,
                           const QMargins& cadre);
/// The client geometry of a window of `taille` centred in `zone`, then kept inside.
QRect _geometrie_centree(const QRect& zone, const QSize& taille, const QSize& minimum,
                         const QMargins& cadre);

/// The screen's available area for `fenetre` (its screen, else the primary one), or the
/// area a test set with _definir_zone_ecran_test.
QRect _zone_disponible(const QWidget& fenetre);
/// Test-only: every window takes `zone` as its screen's available area; nullopt undoes it.
void _definir_zone_ecran_test(std::optional<QRect> zone);
/// The frame a window will get: its own once the window system framed it, else the one of
/// `reference` (the main window), else none.
QMargins _marges_cadre(const QWidget& fenetre, const QWidget* reference);
/// Cuts a window's size and minimum size to the available area and moves its frame inside
/// it, centred; its parent's frame stands for its own until it has one.
void _placer_dans_ecran(QWidget* fenetre);
/// Calls `replacer` once, when the window system has framed `fenetre`, which some do only
/// well after the window shows; a newer call replaces a pending one.
void _replacer_une_fois_encadree(QWidget* fenetre, std::function<void()> replacer);

class FenetreOutil : public QWidget {
    Q_OBJECT

public:
    /// A top-level window over `parent` (the main window), deleted when closed and with its
    /// parent; its texts are those of `langue`, kept while it is open. Its layout starts with
    /// the header band of `nom_module`; the caller titles it and adds its widgets below.
    FenetreOutil(langues::CodeLangue langue, const QString& nom_objet, const QString& nom_module,
                 QWidget* parent);

    /// The language the window opened in, which every operation of it keeps.
    const std::string& langue() const { return langue_fenetre_; }

    /// Shows the window windowed: its size cut to the screen's available area, centred in
    /// it with its frame, the focus on the widget set by _definir_focus_initial.
    void afficher();
    /// Shows it full screen (maximised where refused), Escape closing it through `fermer`
    /// (close() when empty); its windowed size is first kept inside the available area.
    void afficher_plein_ecran(std::function<void()> fermer = {});

    /// The widget that gets the keyboard focus when the window first shows.
    void _definir_focus_initial(QWidget* widget);
    QWidget* focus_initial() const { return focus_initial_; }

protected:
    /// The window's vertical layout, without margins or spacing, the header band on top.
    QBoxLayout* _disposition_fenetre() const;
    /// A text of the window's language with its placeholders filled.
    QString _texte(std::string_view cle, std::initializer_list<Valeur> valeurs = {}) const;
    const TextesLangue& textes() const { return textes_fenetre_; }
    /// Gives `label` its clearing timer, a child of the window named `nom_minuteur`
    /// ("minuteur_" and the label's name when empty); `avec_infobulle`: each confirmation
    /// also shows in the label's tooltip, emptied with it. Optional: _confirmer prepares a
    /// label it meets first with the defaults.
    void _preparer_confirmation(QLabel* label, const QString& nom_minuteur = {},
                                bool avec_infobulle = false);
    /// Shows `texte` in `label` in `couleur`, emptied `delai_ms` later by the label's timer
    /// (a newer confirmation restarts it; 0 keeps the text; it stops with the window).
    void _confirmer(QLabel* label, const QString& texte, const char* couleur, int delai_ms);
    /// Stops every pending clearing (the texts stay).
    void _arreter_confirmations();

    void showEvent(QShowEvent* evenement) override;

private:
    std::string langue_fenetre_;
    TextesLangue textes_fenetre_;
    QPointer<QWidget> focus_initial_;
    bool deja_montree_ = false;
    struct Confirmation {
        QPointer<QLabel> label;
        QTimer* minuteur;
        bool avec_infobulle;
    };
    std::vector<Confirmation> confirmations_;
};

} // namespace zorvane::gui
