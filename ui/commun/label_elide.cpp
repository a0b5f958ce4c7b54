/*
 * Lays a text out into a fixed number of lines and paints them itself instead of leaving it to
 * QLabel. mettre_en_lignes does the wrapping and the cutting for a given width; the painting and
 * both public queries go through it, so they agree on what is shown. Nothing is cached: the layout
 * is redone at each call from the current text, font and width. The size hints skip it and depend
 * on the number of lines for their height.
 */
#include "ui/commun/label_elide.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace zorvane::gui {

namespace {

/// Characters at most taken from a text for one line of this many pixels: no glyph is
/// narrower than 2 pixels, so a longer text cannot be shown anyway.
int caracteres_par_ligne(int largeur) {
    // The 16 extra leave some margin for narrow widths: 100 pixels allow 66 characters.
    return std::max(1, largeur) / 2 + 16;
}

/// The longest tooltip shown for a cut text.
constexpr qsizetype LIMITE_INFOBULLE = 2000;

} // namespace

LabelElide::LabelElide(int lignes, QWidget* parent) : QLabel(parent), lignes_(std::max(1, lignes)) {
    // Markup in the text is shown literally, which the character count and the eliding rely on.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int LabelElide::hauteur_lignes() const {
    const QMargins m = contentsMargins();
    return QFontMetrics(font()).lineSpacing() * lignes_ + m.top() + m.bottom();
}

QSize LabelElide::sizeHint() const {
    if (text().isEmpty())
        return {0, hauteur_lignes()};
    const QFontMetrics metriques(font());
    // Measures 2016 characters at most, so a huge text does not slow the layout down. Line breaks
    // count as spaces, since the hint is for a single line.
    const QString debut = text().left(caracteres_par_ligne(4000)).replace(u'\n', u' ');
    const QMargins m = contentsMargins();
    return {metriques.horizontalAdvance(debut) + m.left() + m.right() + 1, hauteur_lignes()};
}

QSize LabelElide::minimumSizeHint() const {
    if (text().isEmpty())
        return {0, hauteur_lignes()};
    const QFontMetrics metriques(font());
    return {metriques.horizontalAdvance(QStringLiteral("Mmm…")), hauteur_lignes()};
}

LabelElide::Mise LabelElide::mettre_en_lignes(int largeur) const {
    Mise mise;
    QString source = text();
    if (source.isEmpty() || largeur <= 0)
        return mise;
    // Bounds the work before any shaping: 3 lines of 100 pixels keep 198 characters. Dropping the
    // rest already counts as a cut.
    const qsizetype borne = static_cast<qsizetype>(lignes_) * caracteres_par_ligne(largeur);
    if (source.size() > borne) {
        source.truncate(borne);
        mise.coupe = true;
    }
    // QTextLayout breaks a line at this separator, not at a plain newline. The swap is one for
    // one, so positions in the text do not move.
    source.replace(u'\n', QChar::LineSeparator);

    QTextLayout disposition(source, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposition.setTextOption(option);
    disposition.beginLayout();
    int debut_derniere = 0;
    int fin = 0;
    for (int i = 0; i < lignes_; ++i) {
        QTextLine ligne = disposition.createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(largeur);
        debut_derniere = ligne.textStart();
        fin = ligne.textStart() + ligne.textLength();
        QString texte = source.mid(ligne.textStart(), ligne.textLength());
        while (!texte.isEmpty() && (texte.back().isSpace() || texte.back() == QChar::LineSeparator))
            texte.chop(1);
        mise.lignes << texte;
    }
    disposition.endLayout();
    // The lines ran out before the text did.
    if (fin < source.size())
        mise.coupe = true;
    if (mise.coupe && !mise.lignes.isEmpty()) {
        // Elides everything from the start of the last line, not just what wrapped into it, so the
        // line is filled up to the ellipsis even in the middle of a word.
        QString reste = source.mid(debut_derniere);
        reste.replace(QChar::LineSeparator, u' ');
        // The ellipsis must show even when the last line happens to fit exactly.
        QString elide =
            QFontMetrics(font()).elidedText(reste + QStringLiteral("…"), Qt::ElideRight, largeur);
        mise.lignes.back() = elide;
    }
    return mise;
}

QStringList LabelElide::lignes_affichees() const {
    const QMargins m = contentsMargins();
    return mettre_en_lignes(width() - m.left() - m.right()).lignes;
}

bool LabelElide::est_coupe() const {
    const QMargins m = contentsMargins();
    return mettre_en_lignes(width() - m.left() - m.right()).coupe;
}

void LabelElide::paintEvent(QPaintEvent* /*evenement*/) {
    const QRect zone = contentsRect();
    const Mise mise = mettre_en_lignes(zone.width());
    // The full text is a tooltip away whenever the lines cut it.
    const QString infobulle =
        mise.coupe
            ? (text().size() > LIMITE_INFOBULLE ? text().left(LIMITE_INFOBULLE) + u'…' : text())
            : QString();
    // Set only on a change, because setToolTip sends an event each time. A tooltip set from
    // outside is replaced here at the next paint.
    if (toolTip() != infobulle)
        setToolTip(infobulle);

    QPainter peintre(this);
    peintre.setFont(font());
    peintre.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetrics metriques(font());
    const int hauteur = metriques.lineSpacing() * static_cast<int>(mise.lignes.size());
    int y = zone.top();
    if (alignment() & Qt::AlignVCenter)
        y += (zone.height() - hauteur) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += zone.height() - hauteur;
    for (const QString& ligne : mise.lignes) {
        int x = zone.left();
        // QRect::right() is left + width - 1, hence the + 1 to reach the true edge.
        if (alignment() & Qt::AlignRight)
            x = zone.right() + 1 - metriques.horizontalAdvance(ligne);
        else if (alignment() & Qt::AlignHCenter)
            x = zone.left() + (zone.width() - metriques.horizontalAdvance(ligne)) / 2;
        // drawText takes the baseline, which lies one ascent below the top of the line.
        peintre.drawText(QPoint(x, y + metriques.ascent()), ligne);
        y += metriques.lineSpacing();
    }
}

} // namespace zorvane::gui
