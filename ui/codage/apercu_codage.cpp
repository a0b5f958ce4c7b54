/*
 * Lays out coded words as a paragraph of text pieces and tile rows, then paints it in a scrolling,
 * read-only area. Setting the words or changing the width runs disposer_apercu, which measures
 * each word and has Metteur gather its pieces into lines; painting then draws just the lines that
 * meet the exposed zone. Layout coordinates leave out the margin and the scroll position, which
 * are applied when painting. Pieces refer to words by index, so a layout is valid only for the
 * word list it was made from.
 */
#include "ui/codage/apercu_codage.h"

#include "ui/commun/constantes.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/textes.h"

#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zorvane::gui {

namespace {

// Pixels moved by one press of an arrow key.
constexpr int PAS_DEFILEMENT = 30;

/// The tile painter's settings for the preview: full-size tiles with every text.
OptionsCases options_paragraphe() {
    return {cases_pleines(LARGEUR_CASE_PARAGRAPHE, HAUTEUR_CASE_PARAGRAPHE,
                          ESPACEMENT_CASE_PARAGRAPHE)};
}

/// Builds the lines one piece at a time.
class Metteur {
public:
    Metteur(double largeur, const MesuresTexte& mesures) : largeur_(largeur), mesures_(mesures) {}

    double x() const { return x_; }
    double largeur() const { return largeur_; }
    // Turns negative when the space after a word runs past the right edge, since avancer does not
    // check the width.
    double reste() const { return largeur_ - x_; }
    void avancer(double dx) { x_ += dx; }

    // Does not check that the piece fits: callers break the line beforehand. The first piece opens
    // the line and fixes where its range of pieces starts.
    void placer(PieceApercu piece) {
        if (!ouverte_) {
            ouverte_ = true;
            ligne_.premiere_piece = d_.pieces.size();
        }
        piece.x = x_;
        piece.ligne = d_.lignes.size();
        x_ += piece.largeur;
        avec_cases_ = avec_cases_ || piece.genre == PieceApercu::Genre::cases;
        d_.pieces.push_back(std::move(piece));
    }

    // Closes the line as the half-open range from premiere_piece to fin_piece and starts the next
    // one at its bottom. If no piece was placed, it just returns to the left edge, so no empty
    // line is stored and a repeated call changes nothing.
    void nouvelle_ligne() {
        if (!ouverte_) {
            x_ = 0;
            return;
        }
        ligne_.fin_piece = d_.pieces.size();
        ligne_.hauteur =
            ESPACE_AU_DESSUS_LIGNE +
            std::max(mesures_.hauteur_ligne, avec_cases_ ? double(HAUTEUR_CASE_PARAGRAPHE) : 0.0);
        d_.lignes.push_back(ligne_);
        ligne_ = LigneApercu{};
        ligne_.y = d_.lignes.back().y + d_.lignes.back().hauteur;
        ouverte_ = false;
        avec_cases_ = false;
        x_ = 0;
    }

    // Once the last line is closed, ligne_.y is the bottom of the text; with no line at all the
    // height is 0. The layout is moved out, so this must be the last call.
    DispositionApercu terminer() {
        nouvelle_ligne();
        d_.hauteur = d_.lignes.empty() ? 0.0 : ligne_.y + ESPACE_SOUS_PARAGRAPHE;
        return std::move(d_);
    }

private:
    double largeur_;
    // Held by reference, so the measures must outlive this object.
    const MesuresTexte& mesures_;
    DispositionApercu d_;
    LigneApercu ligne_;
    bool ouverte_ = false;
    bool avec_cases_ = false;
    double x_ = 0;
};

/// Places a text piece; one wider than a whole line (a long address) is cut between
/// characters over as many lines as it needs, so none of it runs past the right edge.
void placer_texte(Metteur& m, PieceApercu p, const MesuresTexte& mesures) {
    if (p.largeur > m.largeur() && p.texte.size() > 1) {
        if (m.x() > 0)
            m.nouvelle_ligne();
        while (p.largeur > m.largeur() && p.texte.size() > 1) {
            // The longest start that fits, at least one character, never half a pair.
            qsizetype bas = 1;
            qsizetype haut = p.texte.size() - 1;
            // Binary search on the length. Rounding milieu up lets bas advance when the two differ
            // by one, or the loop would not end. With 10 characters of which 4 fit, milieu goes 5,
            // 3, 4 and bas stops at 4.
            while (bas < haut) {
                const qsizetype milieu = (bas + haut + 1) / 2;
                if (mesures.largeur(p.texte.left(milieu)) <= m.largeur())
                    bas = milieu;
                else
                    haut = milieu - 1;
            }
            if (bas > 1 && p.texte.at(bas - 1).isHighSurrogate())
                --bas;
            PieceApercu morceau = p;
            morceau.texte = p.texte.left(bas);
            morceau.largeur = mesures.largeur(morceau.texte);
            m.placer(std::move(morceau));
            m.nouvelle_ligne();
            p.texte = p.texte.mid(bas);
            p.largeur = mesures.largeur(p.texte);
        }
    }
    m.placer(std::move(p));
}

} // namespace

// Counts n tiles and the n - 1 gaps between them; zero is handled apart, as the formula would give
// a negative gap.
int largeur_rangee_paragraphe(std::size_t n) {
    const int nombre = static_cast<int>(n);
    return n == 0 ? 0
                  : nombre * LARGEUR_CASE_PARAGRAPHE + (nombre - 1) * ESPACEMENT_CASE_PARAGRAPHE;
}

// Turns each word into a group of up to three pieces (prefix, tiles, suffix) and keeps the group
// on one line where it can. A word without a decomposition is a single text piece.
DispositionApercu disposer_apercu(const codage::MotsCodes& mots, double largeur,
                                  const MesuresTexte& mesures) {
    Metteur m(largeur, mesures);
    std::vector<PieceApercu> groupe;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const codage::MotCode& mot = mots[i];
        groupe.clear();
        const auto texte = [&](const std::string& s) {
            if (s.empty())
                return;
            PieceApercu p;
            p.texte = depuis_utf8(s);
            p.mot = i;
            p.largeur = mesures.largeur(p.texte);
            groupe.push_back(std::move(p));
        };
        if (mot.decomposition) {
            texte(mot.prefixe);
            PieceApercu p;
            p.genre = PieceApercu::Genre::cases;
            p.mot = i;
            p.nb_cases = mot.decomposition->size();
            p.largeur = largeur_rangee_paragraphe(p.nb_cases);
            groupe.push_back(std::move(p));
            texte(mot.suffixe);
        } else {
            texte(mot.prefixe + mot.coeur + mot.suffixe);
        }
        double total = 0;
        for (const PieceApercu& p : groupe)
            total += p.largeur;

        // Breaks only if something precedes the group. With a width of 200 and x at 150, a group
        // of 80 exceeds the 50 left and starts a new line.
        if (m.x() > 0 && total > m.reste())
            m.nouvelle_ligne();
        if (total <= m.reste()) {
            for (PieceApercu& p : groupe)
                m.placer(std::move(p));
        } else {
            // Wider than a whole line: the tile row continues on the next lines.
            for (PieceApercu& p : groupe) {
                if (p.genre == PieceApercu::Genre::texte) {
                    placer_texte(m, std::move(p), mesures);
                    continue;
                }
                std::size_t restantes = p.nb_cases;
                std::size_t premiere = 0;
                while (restantes > 0) {
                    const double pas = LARGEUR_CASE_PARAGRAPHE + ESPACEMENT_CASE_PARAGRAPHE;
                    // The last tile needs no gap after it, so one gap is added before dividing. If
                    // tiles were 40 wide and gaps 4, the 84 left would give 88 / 44 = 2 tiles;
                    // without the addition, only 1.
                    auto tiennent = static_cast<std::size_t>(
                        std::max(0.0, std::floor((m.reste() + ESPACEMENT_CASE_PARAGRAPHE) / pas)));
                    if (tiennent == 0 && m.x() > 0) {
                        m.nouvelle_ligne();
                        continue;
                    }
                    // Forces at least one tile onto an empty line, even one narrower than a tile;
                    // otherwise restantes would never fall and the loop would not end.
                    tiennent = std::clamp<std::size_t>(tiennent, 1, restantes);
                    PieceApercu morceau = p;
                    morceau.premiere_case = premiere;
                    morceau.nb_cases = tiennent;
                    morceau.largeur = largeur_rangee_paragraphe(tiennent);
                    m.placer(std::move(morceau));
                    premiere += tiennent;
                    restantes -= tiennent;
                    if (restantes > 0)
                        m.nouvelle_ligne();
                }
            }
        }
        // The space is a mere advance, not a piece, so it vanishes at a line break. It is three
        // times wider after a word shown as tiles.
        m.avancer(mesures.espace * (mot.decomposition ? 3 : 1));
    }
    return m.terminer();
}

ApercuCodage::ApercuCodage(QWidget* parent) : QAbstractScrollArea(parent) {
    // Latin text needs no shaping; skipping it makes measuring a long text several times
    // faster, and scripts that need it are still shaped.
    QFont police = _police(TAILLE_POLICE_PARAGRAPHE);
    police.setStyleStrategy(QFont::PreferNoShaping);
    setFont(police);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went would change the viewport's width, and with it the line breaks that
    // decide whether the bar is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(PAS_DEFILEMENT);
}

void ApercuCodage::definir_mots(codage::MotsCodes mots, std::string langue) {
    mots_ = std::move(mots);
    langue_ = std::move(langue);
    largeurs_.clear(); // the widths of the words shown, not of every text ever shown
    // No real width equals -1, as disposer uses at least 1, so the new words are laid out even
    // when the size has not changed.
    largeur_disposee_ = -1;
    disposer();
    verticalScrollBar()->setValue(0);
    // The words are only painted, so this description is what assistive tools can read.
    setAccessibleDescription(depuis_utf8(codage::texte_symboles_substitues(mots_)));
    viewport()->update();
}

// Breaks the lines again only for a new width, but resets the scroll range each time because it
// also depends on the height: content of 500 in a viewport of 300 scrolls from 0 to 200.
void ApercuCodage::disposer() {
    const double largeur = std::max(1, viewport()->width() - 2 * MARGE_APERCU);
    if (largeur != largeur_disposee_)
        disposer_a(largeur);
    const int contenu = static_cast<int>(std::ceil(disposition_.hauteur)) + 2 * MARGE_APERCU;
    verticalScrollBar()->setRange(0, std::max(0, contenu - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ApercuCodage::disposer_a(double largeur) {
    largeur_disposee_ = largeur;
    // Most words of a long text come back again, and a new width lays out the same words:
    // each distinct text is measured once for the font.
    const QFontMetricsF metriques(font());
    // Cached widths hold for one font only, so another font empties the cache.
    if (police_mesuree_ != font()) {
        police_mesuree_ = font();
        largeurs_.clear();
    }
    MesuresTexte mesures;
    mesures.largeur = [&](const QString& s) {
        auto trouve = largeurs_.constFind(s);
        if (trouve == largeurs_.constEnd())
            trouve = largeurs_.insert(s, metriques.horizontalAdvance(s));
        return *trouve;
    };
    mesures.hauteur_ligne = metriques.lineSpacing();
    mesures.espace = metriques.horizontalAdvance(QLatin1Char(' '));
    disposition_ = disposer_apercu(mots_, largeur, mesures);
}

// Keeps the scroll offset in pixels, as far as the new range allows; the text at the top may
// differ once lines break elsewhere.
void ApercuCodage::resizeEvent(QResizeEvent* evenement) {
    QAbstractScrollArea::resizeEvent(evenement);
    const int haut = verticalScrollBar()->value();
    disposer();
    verticalScrollBar()->setValue(haut);
}

void ApercuCodage::keyPressEvent(QKeyEvent* evenement) {
    // A read-only surface without a cursor: the line and the document ends are the same.
    const auto modificateurs = evenement->modifiers() & ~Qt::KeypadModifier;
    // The keypad flag is masked out, so the keypad's Home and End count too; with Shift or Alt the
    // key goes to the base class.
    if ((evenement->key() == Qt::Key_Home || evenement->key() == Qt::Key_End) &&
        (modificateurs == Qt::NoModifier || modificateurs == Qt::ControlModifier)) {
        verticalScrollBar()->triggerAction(evenement->key() == Qt::Key_Home
                                               ? QAbstractSlider::SliderToMinimum
                                               : QAbstractSlider::SliderToMaximum);
        evenement->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(evenement);
}

void ApercuCodage::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(viewport());
    const QRect zone = evenement->rect();
    if (disposition_.lignes.empty())
        return;
    // Added to a viewport height, it gives a layout height: scrolled by 100 with a margin of 10,
    // the viewport's top is at 90 in the layout.
    const double decalage = verticalScrollBar()->value() - MARGE_APERCU;
    const double haut = zone.top() + decalage;
    // QRect::bottom() is the last row inside the rectangle, hence the 1 to get an exclusive edge.
    const double bas = zone.bottom() + 1 + decalage;
    // First line whose bottom is below the top of the zone.
    const auto& lignes = disposition_.lignes;
    // The binary search relies on lines being stored from top to bottom without overlap.
    auto ligne = std::partition_point(lignes.begin(), lignes.end(), [&](const LigneApercu& l) {
        return l.y + l.hauteur <= haut;
    });
    const QFontMetricsF metriques(font(), viewport());
    const OptionsCases options = options_paragraphe();
    peintre.setFont(font());
    for (; ligne != lignes.end() && ligne->y < bas; ++ligne) {
        const double contenu = ligne->hauteur - ESPACE_AU_DESSUS_LIGNE;
        const double dessus = ligne->y + ESPACE_AU_DESSUS_LIGNE - decalage;
        // drawText takes a baseline, so the text height is centred in the line and the ascent
        // added: content 60, spacing 20 and ascent 15 put it 35 below dessus.
        const double ligne_de_base =
            dessus + (contenu - metriques.lineSpacing()) / 2 + metriques.ascent();
        for (std::size_t i = ligne->premiere_piece; i < ligne->fin_piece; ++i) {
            const PieceApercu& p = disposition_.pieces[i];
            const double x = MARGE_APERCU + p.x;
            if (p.genre == PieceApercu::Genre::texte) {
                peintre.setPen(palette().color(QPalette::Text));
                peintre.drawText(QPointF(x, ligne_de_base), p.texte);
                continue;
            }
            // Tile pieces are made only for words that have a decomposition, so it can be
            // dereferenced while the layout matches mots_.
            const solver::Decomposition& d = *mots_[p.mot].decomposition;
            const solver::Decomposition morceau(
                d.begin() + static_cast<std::ptrdiff_t>(p.premiere_case),
                d.begin() + static_cast<std::ptrdiff_t>(p.premiere_case + p.nb_cases));
            peintre.save();
            peintre.translate(x, dessus + (contenu - HAUTEUR_CASE_PARAGRAPHE) / 2);
            _peindre_cases(peintre, p.largeur, morceau, langue_, options);
            peintre.restore();
            peintre.setFont(font());
        }
    }
}

} // namespace zorvane::gui
