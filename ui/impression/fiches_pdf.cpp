/*
 * Draws two kinds of PDF in memory, a worksheet of a text coded into element tiles and a poster of
 * the periodic table, and can write either to a file. For the worksheet, disposer_lignes_fiche
 * breaks the words into lines of placed pieces, fiche_pdf wraps titles, lines and key into blocs
 * that know how to draw themselves, and paginer assigns them to pages before anything is painted.
 * The poster is one page, with its sizes derived from the side of a cell. In both, painting must
 * end before the buffer is returned.
 */
#include "ui/impression/fiches_pdf.h"

#include "core/elements.h"
#include "core/fichiers.h"
#include "core/tableau_periodique.h"
#include "core/zorvane_paths.h"
#include "ui/commun/constantes.h"
#include "ui/commun/peintre_cases.h"
#include "ui/commun/textes.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace zorvane::gui {

namespace {

/// The screen's logical resolution: the painter's point sizes keep the proportion to the
/// tiles that the windows show.
constexpr int RESOLUTION_PDF = 96;
/// Window pixels to page units on a worksheet: an 88-pixel tile is 17.5 mm wide.
constexpr double ECHELLE_FICHE = 0.75;
constexpr double MARGE_FICHE_MM = 15;
constexpr double MARGE_AFFICHE_MM = 10;

// Worksheet sizes, in window pixels and points before the scale.
constexpr int TAILLE_TITRE = 20;
constexpr int TAILLE_CONSIGNE = 13;
constexpr int TAILLE_INTERTITRE = 14;
constexpr int TAILLE_SUBSTITUTION = 13;
constexpr int TAILLE_PIED = 10;
constexpr double ESPACE_APRES_LIGNE = 12;
constexpr double ESPACE_APRES_TITRE = 14;
constexpr double ESPACE_AVANT_SECTION = 22;
/// Room under a puzzle's tiles for the answer, and where its line runs.
constexpr double ESPACE_REPONSE = 36;
constexpr double HAUTEUR_LIGNE_REPONSE = 30;
constexpr char COULEUR_TRAIT[] = "#333333";

// Poster sizes, in cells.
constexpr double BANDE_TITRE_AFFICHE = 1.1;
constexpr double RANGEES_AFFICHE = 9.5; // row 8 is half a cell

// Built at the first call and shared afterwards; fiche_pdf copies it into its options.
const ParametresCases& cases_texte() {
    static const ParametresCases p =
        cases_pleines(LARGEUR_CASE_PARAGRAPHE, HAUTEUR_CASE_PARAGRAPHE, ESPACEMENT_CASE_PARAGRAPHE);
    return p;
}

// n tiles have n - 1 gaps between them: three tiles take three widths and two gaps. Zero is
// handled apart, as the formula would give a negative gap.
double largeur_rangee(std::size_t n, double echelle = 1.0) {
    if (n == 0)
        return 0;
    const double nombre = static_cast<double>(n);
    return echelle * (nombre * LARGEUR_CASE_PARAGRAPHE + (nombre - 1) * ESPACEMENT_CASE_PARAGRAPHE);
}

/// The page's own texts are in an interface language.
std::string_view langue_textes(std::string_view langue) {
    // Returns the entry of CODES_LANGUES rather than the argument, so the view does not depend on
    // the caller's string. A language outside the list falls back to French for the page's texts,
    // while the tiles still receive the language asked for.
    for (std::string_view code : CODES_LANGUES)
        if (code == langue)
            return code;
    return "fr";
}

QFont police(double points, bool gras = false) {
    QFont f{QString::fromLatin1(POLICE_PDF)};
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

/// A font whose height is `unites` page units (at RESOLUTION_PDF).
QFont police_unites(double unites, bool gras = false) {
    // A point is 1/72 inch and a unit 1/96 inch, so 16 units give a 12 point font.
    return police(unites * 72.0 / RESOLUTION_PDF, gras);
}

// Callers give the top of the line, but drawText wants the baseline, hence the added ascent. The
// metrics are taken for the painter's device, so they follow the PDF's resolution and not the
// screen's.
void ecrire_ligne(QPainter& p, const QFont& f, const QString& texte, double x, double haut) {
    p.setFont(f);
    p.drawText(QPointF(x, haut + QFontMetricsF(f, p.device()).ascent()), texte);
}

/// The lines of `texte` wrapped at `largeur`, at word boundaries where it can.
QStringList envelopper(const QString& texte, const QFont& f, double largeur,
                       const QPaintDevice* surface) {
    QTextLayout disposition(texte, f, surface);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposition.setTextOption(option);
    QStringList lignes;
    disposition.beginLayout();
    // createLine returns an invalid line once the text is used up. The width must be set on each
    // line before the next is asked for, since it decides where that one starts.
    for (QTextLine ligne = disposition.createLine(); ligne.isValid();
         ligne = disposition.createLine()) {
        ligne.setLineWidth(largeur);
        // Trimming drops the space left at the break, which would otherwise count as part of the
        // line.
        lignes << texte.mid(ligne.textStart(), ligne.textLength()).trimmed();
    }
    disposition.endLayout();
    return lignes;
}

/// A page-wide piece of a document, stacked from the top of the pages.
struct BlocVertical {
    double hauteur = 0; ///< its spacing below included
    std::function<void(QPainter&, double haut)> dessiner;
    bool avec_suivant = false; ///< kept on one page with the next bloc (a heading)
    bool en_pied = false;      ///< at the page's foot when it fits on the current page
};

// A bloc and the top it was given on its page. The pointer leads into the vector passed to
// paginer, which must stay alive and unchanged until the pages are drawn.
struct BlocPlace {
    const BlocVertical* bloc;
    double haut;
};

/// Pages of blocs, each page `hauteur` high. A bloc is never cut: one that does not fit
/// what is left of a page starts the next one.
std::vector<std::vector<BlocPlace>> paginer(const std::vector<BlocVertical>& blocs,
                                            double hauteur) {
    // Starting with one page makes pages.back() valid from the first bloc.
    std::vector<std::vector<BlocPlace>> pages(1);
    double y = 0;
    for (std::size_t i = 0; i < blocs.size(); ++i) {
        const BlocVertical& b = blocs[i];
        double requis = b.hauteur;
        // Looks one bloc ahead: with 30 units left, a heading of 20 followed by a line of 15 needs
        // 35, so both go to the next page.
        if (b.avec_suivant && i + 1 < blocs.size())
            requis += blocs[i + 1].hauteur;
        // A bloc at the top of a page is accepted whatever its height; without this, one taller
        // than a page would leave an empty page before it.
        const bool tient = y == 0 || y + requis <= hauteur;
        if (!tient) {
            pages.emplace_back();
            y = 0;
        }
        // At the foot of the page it fits on; at the top of a page of its own.
        double haut = y;
        // On a page of 900 units filled to 500, a foot bloc of 300 starts at 600. The page then
        // counts as full, so a following bloc would open a new one.
        if (b.en_pied && tient)
            haut = hauteur - b.hauteur;
        pages.back().push_back({&b, haut});
        y = haut + b.hauteur;
    }
    return pages;
}

// The writer keeps a pointer to the buffer, which must be open and outlive it. Resolution and
// layout are set before a painter starts, because they fix the size of the first page.
std::unique_ptr<QPdfWriter> creer_document(QBuffer& tampon, Papier papier,
                                           QPageLayout::Orientation orientation, double marge_mm,
                                           const QString& titre) {
    auto document = std::make_unique<QPdfWriter>(&tampon);
    document->setResolution(RESOLUTION_PDF);
    document->setPageLayout(QPageLayout(taille_page(papier), orientation,
                                        QMarginsF(marge_mm, marge_mm, marge_mm, marge_mm),
                                        QPageLayout::Millimeter));
    document->setTitle(titre);
    document->setCreator(QStringLiteral("Zorvane ") + depuis_utf8(paths::VERSION_ACTUELLE));
    return document;
}

StyleCases style_pdf(bool numeros_seuls = false) {
    StyleCases style;
    style.famille_police = QString::fromLatin1(POLICE_PDF);
    style.numeros_seuls = numeros_seuls;
    return style;
}

/// Height of a cell of the puzzle's key for its width: taller than wide, for larger numbers.
constexpr double PROPORTION_CLE = 1.2;

/// The compact periodic table of the puzzle's key: number and symbol on the family
/// colour, `largeur` wide; its height is RANGEES_AFFICHE cells.
void dessiner_cle(QPainter& p, double largeur, std::string_view langue) {
    // The columns share the width exactly, and the cell's height follows from its width.
    const double cote = largeur / tableau_periodique::NB_COLONNES;
    const double haut = cote * PROPORTION_CLE;
    OptionsCases o;
    // Two units less than the cell, together with the shift of 1 in translate, leave one unit free
    // on every side.
    o.cases.largeur_base = cote - 2;
    o.cases.hauteur_base = haut - 2;
    o.cases.espacement_base = 0;
    // The same minimum and maximum pin the level of detail, whatever the size of the cell.
    o.cases.niveau_minimum = NiveauDetail::moyen;
    o.cases.niveau_maximum = NiveauDetail::moyen;
    const StyleCases style = style_pdf();
    for (const auto& [numero, place] : tableau_periodique::GRILLE_PERIODIQUE()) {
        const elements::Element* e = elements::INDEX_PAR_NUMERO.trouver(numero);
        // Rows after the eighth move up by half a cell: row 9 starts at 7.5 instead of 8, and a
        // row 10 ends at 9.5, the height RANGEES_AFFICHE counts.
        const double rangee = place.rangee - 1 - (place.rangee > 8 ? 0.5 : 0.0);
        // save and restore keep one cell's translation from adding to the next.
        p.save();
        p.translate((place.colonne - 1) * cote + 1, rangee * haut + 1);
        // _peindre_cases draws a run of symbols, so a single cell is passed as a run of one.
        const std::array<std::string_view, 1> symbole{e->symbole};
        _peindre_cases(p, cote - 2, symbole, langue, o, style);
        p.restore();
    }
}

} // namespace

Papier papier_par_defaut(const QLocale& locale) {
    // The territories whose usual paper is US Letter.
    static constexpr std::array LETTRE{
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,      QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela, QLocale::Philippines, QLocale::PuertoRico,
        QLocale::Guatemala,    QLocale::CostaRica, QLocale::Panama,      QLocale::ElSalvador,
        QLocale::Nicaragua,    QLocale::Belize,
    };
    // Any territory outside the list gets A4: Canada gives Letter, France A4.
    return std::find(LETTRE.begin(), LETTRE.end(), locale.territory()) != LETTRE.end()
               ? Papier::letter
               : Papier::a4;
}

QPageSize taille_page(Papier papier) {
    switch (papier) {
    case Papier::letter:
        return QPageSize(QPageSize::Letter);
    case Papier::a3:
        return QPageSize(QPageSize::A3);
    case Papier::a4:
        break;
    }
    return QPageSize(QPageSize::A4);
}

// Fills lines greedily: a word joins the current line if it fits, else starts the next, and one
// wider than a full line is shrunk or cut. Nothing is drawn here: the result depends on the widths
// that `m` measures, which must be in the same unit as `largeur`. No words give no lines.
std::vector<LigneFiche> disposer_lignes_fiche(const codage::MotsCodes& mots, double largeur,
                                              const MesuresFiche& m, VersionFiche version) {
    const double hauteur_cases =
        HAUTEUR_CASE_PARAGRAPHE + (version == VersionFiche::enigme ? ESPACE_REPONSE : 0.0);
    std::vector<LigneFiche> lignes;
    LigneFiche courante;
    double x = 0;
    // Closes the line in progress. The height is settled here, once it is known whether a piece
    // has tiles. An empty line is not added, so calling this twice in a row leaves no blank line.
    const auto terminer = [&] {
        if (!courante.pieces.empty()) {
            courante.hauteur = courante.avec_cases ? hauteur_cases : m.hauteur_ligne;
            lignes.push_back(std::move(courante));
        }
        // The line has just been moved from, so it is given a fresh value before being used again.
        courante = {};
        x = 0;
    };
    // Puts the piece at the current x and moves x past it. Spaces between words are added to x by
    // the main loop and belong to no piece.
    const auto ajouter = [&](PieceFiche piece) {
        piece.x = x;
        x += piece.largeur;
        courante.avec_cases = courante.avec_cases || piece.genre == PieceFiche::Genre::cases;
        courante.pieces.push_back(std::move(piece));
    };
    const auto texte = [&](const QString& t, std::size_t mot) {
        PieceFiche piece;
        piece.texte = t;
        piece.mot = mot;
        piece.largeur = m.largeur(t);
        return piece;
    };
    // The piece names its tiles by word index, first tile and count, so that a word cut over
    // several lines shares one decomposition.
    const auto cases = [&](std::size_t mot, std::size_t premiere, std::size_t nb, double large) {
        PieceFiche piece;
        piece.genre = PieceFiche::Genre::cases;
        piece.mot = mot;
        piece.premiere_case = premiere;
        piece.nb_cases = nb;
        piece.largeur = large;
        return piece;
    };

    for (std::size_t i = 0; i < mots.size(); ++i) {
        const codage::MotCode& mot = mots[i];
        const QString prefixe = depuis_utf8(mot.prefixe);
        const QString coeur = depuis_utf8(mot.coeur);
        const QString suffixe = depuis_utf8(mot.suffixe);
        const double lp = prefixe.isEmpty() ? 0.0 : m.largeur(prefixe);
        const double ls = suffixe.isEmpty() ? 0.0 : m.largeur(suffixe);
        const std::size_t n = mot.code() ? mot.decomposition->size() : 0;
        const double corps = mot.code() ? largeur_rangee(n) : m.largeur(coeur);
        const double total = lp + corps + ls;
        // x > 0 means that something precedes the word on this line. At the start of a line a
        // break would gain nothing, and the branches below deal with a word that is too wide.
        if (x > 0 && x + total > largeur)
            terminer();

        if (total <= largeur) {
            if (!prefixe.isEmpty())
                ajouter(texte(prefixe, i));
            if (mot.code())
                ajouter(cases(i, 0, n, corps));
            else if (!coeur.isEmpty())
                ajouter(texte(coeur, i));
            if (!suffixe.isEmpty())
                ajouter(texte(suffixe, i));
            // A coded word is followed by three spaces and a plain one by a single space: with a
            // space of 4 units, 12 or 4. Passing the edge this way does no harm, as the next word
            // then starts a new line.
            x += (mot.code() ? 3 : 1) * m.espace;
            continue;
        }

        // Wider than a whole line: the word has lines of its own.
        if (mot.code()) {
            if (!prefixe.isEmpty())
                ajouter(texte(prefixe, i));
            const double place = largeur - lp - ls;
            // The whole row is squeezed into the room left beside prefix and suffix if the scale
            // allows it. With a smallest scale of 0.5, a row of 1000 in a room of 700 is drawn at
            // 0.7.
            if (place >= ECHELLE_MIN_MOT * corps) {
                ajouter(cases(i, 0, n, place));
            } else {
                // Past the smallest scale the row is cut between tiles, never inside one.
                const double pas =
                    ECHELLE_MIN_MOT * (LARGEUR_CASE_PARAGRAPHE + ESPACEMENT_CASE_PARAGRAPHE);
                std::size_t debut = 0;
                while (debut < n) {
                    // k tiles need k - 1 gaps, so one gap is added before dividing by the step.
                    // With scaled tiles of 44 and gaps of 4, a room of 188 gives 192 / 48 = 4
                    // tiles, exactly 4 * 44 + 3 * 4.
                    const double disponible =
                        largeur - x + ECHELLE_MIN_MOT * ESPACEMENT_CASE_PARAGRAPHE;
                    // At least one tile is taken each time, so the loop advances even where less
                    // than one fits.
                    std::size_t k = std::max<std::size_t>(
                        1, static_cast<std::size_t>(std::floor(disponible / pas)));
                    // The last run must leave room for the suffix. If it does not, one tile is
                    // held back for the next line, so that the suffix still follows a tile: 8
                    // tiles at 4 per line become 4, 3 and 1. A run of one is not reduced, or the
                    // loop would stall.
                    if (debut + k >= n) {
                        k = n - debut;
                        if (k > 1 && x + largeur_rangee(k, ECHELLE_MIN_MOT) + ls > largeur)
                            --k;
                    }
                    ajouter(cases(i, debut, k, largeur_rangee(k, ECHELLE_MIN_MOT)));
                    debut += k;
                    // The line stays open after the last run, because the suffix goes on it.
                    if (debut < n)
                        terminer();
                }
            }
            if (!suffixe.isEmpty())
                ajouter(texte(suffixe, i));
            terminer();
            continue;
        }
        // A text longer than a line is cut between characters, a surrogate pair kept whole.
        QString reste = prefixe + coeur + suffixe;
        while (!reste.isEmpty()) {
            qsizetype bas = 1, haut = reste.size();
            // Binary search for the longest start of the text that fits. `bas` begins at 1 without
            // being measured, so each pass removes at least one character.
            while (bas < haut) {
                // Rounding up matters: with bas 4 and haut 5 it tries 5, while rounding down would
                // give 4 again and could loop forever.
                const qsizetype milieu = (bas + haut + 1) / 2;
                if (x + m.largeur(reste.left(milieu)) <= largeur)
                    bas = milieu;
                else
                    haut = milieu - 1;
            }
            // A cut after a high surrogate moves back by one unit to keep the pair whole. At the
            // first unit it moves forward instead, as going back would take nothing.
            if (bas < reste.size() && reste[bas - 1].isHighSurrogate())
                bas = bas > 1 ? bas - 1 : bas + 1;
            ajouter(texte(reste.left(bas), i));
            reste = reste.mid(bas);
            // The last part leaves its line open, so the next word can follow it.
            if (!reste.isEmpty())
                terminer();
        }
        x += m.espace;
    }
    terminer();
    return lignes;
}

// Lays out everything in window units, then paginates and paints. A text without words throws
// std::invalid_argument before any drawing.
QByteArray fiche_pdf(const DemandeFiche& demande) {
    const codage::MotsCodes mots = codage::mots_avec_decompositions(demande.texte, demande.mode);
    if (mots.empty())
        throw std::invalid_argument("texte vide : aucun mot à mettre sur la fiche");
    const std::string_view langue = demande.langue;
    const std::string_view lt = langue_textes(langue);
    const bool enigme = demande.version == VersionFiche::enigme;
    const QString titre = texte(lt, enigme ? "titre_enigme_pdf" : "titre_fiche_pdf");

    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        const auto document =
            creer_document(tampon, demande.papier, QPageLayout::Portrait, MARGE_FICHE_MM, titre);
        QPainter p(document.get());
        p.setRenderHint(QPainter::Antialiasing);
        // From here on coordinates are window units, so page lengths are divided by the same
        // scale. An A4 page with 15 mm margins is about 680 units wide, which makes about 907 for
        // the layout.
        p.scale(ECHELLE_FICHE, ECHELLE_FICHE);
        const QPaintDevice* surface = document.get();
        const double largeur = document->width() / ECHELLE_FICHE;
        const QFont f_pied = police(TAILLE_PIED);
        const QFontMetricsF m_pied(f_pied, surface);
        // Two footer lines are kept out of the blocs' height: one stays blank and the page number
        // is written on the other.
        const double hauteur = document->height() / ECHELLE_FICHE - 2 * m_pied.height();

        std::vector<BlocVertical> blocs;
        // Makes one bloc per wrapped line, so a long paragraph can run over several pages. The
        // space after it belongs to its last line alone.
        const auto paragraphe = [&](const QString& t, const QFont& f, double espace_apres,
                                    bool avec_suivant) {
            const QFontMetricsF mf(f, surface);
            const QStringList lignes = envelopper(t, f, largeur, surface);
            for (qsizetype k = 0; k < lignes.size(); ++k) {
                BlocVertical b;
                b.hauteur = mf.lineSpacing() + (k + 1 == lignes.size() ? espace_apres : 0.0);
                b.avec_suivant = avec_suivant;
                // Font and line are captured by value, because the bloc is drawn after this call
                // has returned.
                b.dessiner = [f, ligne = lignes[k]](QPainter& pp, double y) {
                    ecrire_ligne(pp, f, ligne, 0, y);
                };
                blocs.push_back(std::move(b));
            }
        };
        paragraphe(titre, police(TAILLE_TITRE, true), ESPACE_APRES_TITRE, true);
        if (enigme)
            paragraphe(texte(lt, "consigne_enigme_pdf"), police(TAILLE_CONSIGNE),
                       ESPACE_APRES_TITRE, false);

        // The text, in the encoding window's font and tiles.
        const QFont f_texte = police(TAILLE_POLICE_PARAGRAPHE);
        const QFontMetricsF m_texte(f_texte, surface);
        QHash<QString, double> largeurs;
        MesuresFiche mesures;
        // Widths are remembered by text, so a repeated word is measured once. The lambda refers to
        // local variables and must not outlive this block.
        mesures.largeur = [&](const QString& t) {
            const auto trouve = largeurs.constFind(t);
            if (trouve != largeurs.cend())
                return *trouve;
            return *largeurs.insert(t, m_texte.horizontalAdvance(t));
        };
        mesures.hauteur_ligne = m_texte.lineSpacing();
        mesures.espace = m_texte.horizontalAdvance(QLatin1Char(' '));
        OptionsCases options;
        options.cases = cases_texte();
        const StyleCases style = style_pdf(enigme);
        // The lines come from a temporary that lasts for the whole loop, so each one can be moved
        // into its bloc instead of copied.
        for (LigneFiche& ligne : disposer_lignes_fiche(mots, largeur, mesures, demande.version)) {
            BlocVertical b;
            b.hauteur = ligne.hauteur + ESPACE_APRES_LIGNE;
            // The words, options, fonts and metrics are captured by reference: the blocs must be
            // drawn before this block ends, as the page loop below does.
            b.dessiner = [&mots, &options, &style, &f_texte, &m_texte, langue, enigme,
                          ligne = std::move(ligne)](QPainter& pp, double y) {
                // Text sits on the middle of the tile band, or at the top of a text line.
                const double haut_texte =
                    ligne.avec_cases ? y + (HAUTEUR_CASE_PARAGRAPHE - m_texte.height()) / 2 : y;
                for (const PieceFiche& piece : ligne.pieces) {
                    if (piece.genre == PieceFiche::Genre::texte) {
                        pp.setPen(Qt::black);
                        ecrire_ligne(pp, f_texte, piece.texte, piece.x, haut_texte);
                        continue;
                    }
                    // Tile pieces are made only for words that have a decomposition, so it can be
                    // dereferenced here.
                    const solver::Decomposition& d = *mots[piece.mot].decomposition;
                    const auto debut = d.begin() + static_cast<std::ptrdiff_t>(piece.premiere_case);
                    // Only this piece's share of the word is painted: a first tile of 4 and a
                    // count of 3 take the tiles of index 4, 5 and 6.
                    const solver::Decomposition partie(
                        debut, debut + static_cast<std::ptrdiff_t>(piece.nb_cases));
                    pp.save();
                    pp.translate(piece.x, y);
                    // The piece's width may be less than the tiles' natural width; passing it is
                    // what carries the reduction chosen by the layout.
                    _peindre_cases(pp, piece.largeur, partie, langue, options, style);
                    pp.restore();
                    if (enigme) {
                        QPen trait{QColor(QLatin1String(COULEUR_TRAIT))};
                        trait.setWidthF(1.5);
                        pp.setPen(trait);
                        // The answer line runs 30 units below the tiles, within the 36 the layout
                        // reserved, and is as wide as the piece. A word cut over two lines gets an
                        // answer line under each part.
                        const double yl = y + HAUTEUR_CASE_PARAGRAPHE + HAUTEUR_LIGNE_REPONSE;
                        pp.drawLine(QPointF(piece.x, yl), QPointF(piece.x + piece.largeur, yl));
                    }
                }
            };
            blocs.push_back(std::move(b));
        }

        const QFont f_intertitre = police(TAILLE_INTERTITRE, true);
        const QFont f_substitution = police(TAILLE_SUBSTITUTION);
        if (!enigme) {
            // The three substitutions, as the encoding window shows the first two.
            const std::array<std::pair<const char*, std::string>, 3> sections{{
                {"titre_texte_numeros", codage::texte_numeros_substitues(mots)},
                {"titre_texte_noms", codage::texte_noms_substitues(mots, langue)},
                {"titre_texte_symboles", codage::texte_symboles_substitues(mots)},
            }};
            for (const auto& [cle, contenu] : sections) {
                // The space is a bloc of its own, not tied to the heading. If the heading has to
                // change page, the space can stay behind and the heading starts at the very top.
                BlocVertical espace;
                espace.hauteur = ESPACE_AVANT_SECTION;
                espace.dessiner = [](QPainter&, double) {};
                blocs.push_back(std::move(espace));
                // Keeping the heading with the next bloc ensures that it is not left alone at the
                // bottom of a page.
                paragraphe(texte(lt, cle), f_intertitre, 4, true);
                paragraphe(depuis_utf8(contenu), f_substitution, 0, false);
            }
        } else {
            // The key: at the foot of the last page when it fits there, else on a page of
            // its own.
            const double cote = largeur / tableau_periodique::NB_COLONNES;
            const double haut_intertitre = QFontMetricsF(f_intertitre, surface).lineSpacing() + 8;
            BlocVertical cle;
            // Sums what the drawing below uses, in the same order: space, heading, then table. A
            // change to one must be made to the other, or the key would leave its place.
            cle.hauteur =
                ESPACE_AVANT_SECTION + haut_intertitre + RANGEES_AFFICHE * cote * PROPORTION_CLE;
            cle.en_pied = true;
            // haut_intertitre is copied because it belongs to this else branch and is gone when
            // the pages are drawn. What is captured by reference lives in the enclosing scopes.
            cle.dessiner = [&, haut_intertitre](QPainter& pp, double y) {
                pp.setPen(Qt::black);
                ecrire_ligne(pp, f_intertitre, texte(lt, "titre_cle_enigme_pdf"), 0,
                             y + ESPACE_AVANT_SECTION);
                pp.save();
                pp.translate(0, y + ESPACE_AVANT_SECTION + haut_intertitre);
                dessiner_cle(pp, largeur, langue);
                pp.restore();
            };
            blocs.push_back(std::move(cle));
        }

        // All pages are settled before the first is painted, so each footer can give the total.
        // `blocs` must not change any more, since the pages point into it.
        const auto pages = paginer(blocs, hauteur);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            // The writer already has a first page open, so a new one is asked for only between
            // pages.
            if (n > 0)
                document->newPage();
            for (const BlocPlace& place : pages[n]) {
                // The pen is reset for each bloc, as an answer line leaves its own colour and
                // width behind.
                p.setPen(Qt::black);
                place.bloc->dessiner(p, place.haut);
            }
            const QString pied = texte(lt, "pied_page_pdf", {n + 1, pages.size()});
            p.setPen(QColor(QLatin1String(COULEUR_TRAIT)));
            ecrire_ligne(p, f_pied, pied, (largeur - m_pied.horizontalAdvance(pied)) / 2,
                         hauteur + m_pied.height());
        }
        // Painting ends while the document still exists, which completes the PDF in the buffer.
        p.end();
    }
    return tampon.data();
}

namespace {

enum class GenreLigne { numero, symbole, nom, masse };

struct LigneAffiche {
    GenreLigne genre;
    QString texte;
};

/// The lines of a cell in a display mode, as the periodic table window writes them.
std::vector<LigneAffiche> lignes_cellule(const elements::Element& e, std::string_view affichage,
                                         std::string_view langue) {
    // Number and mass are in every mode; the two display modes tested below drop the symbol or the
    // name. An element with no known mass shows "?".
    std::vector<LigneAffiche> lignes{{GenreLigne::numero, QString::number(e.numero)}};
    if (affichage != AFFICHE_SANS_SYMBOLES)
        lignes.push_back({GenreLigne::symbole, depuis_utf8(e.symbole)});
    if (affichage != AFFICHE_SANS_NOMS)
        lignes.push_back({GenreLigne::nom, depuis_utf8(e.nom(langue))});
    const std::string_view masse = elements::masse_atomique(e.numero);
    lignes.push_back({GenreLigne::masse, masse.empty() ? QStringLiteral("?") : depuis_utf8(masse)});
    return lignes;
}

/// One cell of the poster, `cote` units wide, its top left corner at the origin.
void dessiner_cellule(QPainter& p, const elements::Element& e, double cote,
                      std::string_view affichage, std::string_view langue) {
    // The border grows with the cell but stays at least one unit thick: 2 for a side of 90, 1 for
    // a side of 40.
    const double bord = std::max(1.0, cote / 45);
    QPen contour{QColor(QLatin1String(COULEUR_TRAIT))};
    contour.setWidthF(bord);
    p.setPen(contour);
    p.setBrush(QColor(depuis_utf8(e.couleur)));
    p.drawRect(QRectF(1, 1, cote - 2, cote - 2));

    // The width a name may use, inside the cell's margin, both borders and a little padding: for a
    // side of 90, 90 - 2 - 4 - 4 = 80.
    const double interieur = cote - 2 - 2 * bord - 4;
    struct Bloc {
        QFont police;
        QStringList lignes;
    };
    std::vector<Bloc> blocs;
    for (const LigneAffiche& ligne : lignes_cellule(e, affichage, langue)) {
        switch (ligne.genre) {
        case GenreLigne::numero:
            blocs.push_back({police_unites(0.16 * cote), {ligne.texte}});
            break;
        case GenreLigne::symbole:
            blocs.push_back({police_unites(0.34 * cote, true), {ligne.texte}});
            break;
        case GenreLigne::masse:
            blocs.push_back({police_unites(0.12 * cote), {ligne.texte}});
            break;
        case GenreLigne::nom: {
            // The largest size down to the floor at which the name fits on one line; past
            // it, broken at spaces or inside the word.
            double taille = 0.14 * cote;
            QFont f = police_unites(taille);
            // For a side of 100 the size goes from 14 down to about 9 in steps of 0.5, stopping as
            // soon as the name fits.
            while (taille > 0.09 * cote &&
                   QFontMetricsF(f, p.device()).horizontalAdvance(ligne.texte) > interieur) {
                taille -= 0.005 * cote;
                f = police_unites(taille);
            }
            blocs.push_back(
                {f, envelopper_nom(ligne.texte, QFontMetricsF(f, p.device()), interieur)});
            break;
        }
        }
    }
    double total = 0;
    for (const Bloc& b : blocs)
        total +=
            QFontMetricsF(b.police, p.device()).height() * static_cast<double>(b.lignes.size());
    // n blocs have n + 1 equal gaps, counting those at the top and bottom: 20 units left over
    // around four blocs make gaps of 4. When the text is taller than the cell the gap is 0, so the
    // lines do not overlap.
    const double ecart = std::max(0.0, (cote - 2 - total) / static_cast<double>(blocs.size() + 1));
    double y = 1 + ecart;
    p.setPen(Qt::black);
    for (const Bloc& b : blocs) {
        const QFontMetricsF m(b.police, p.device());
        for (const QString& ligne : b.lignes) {
            ecrire_ligne(p, b.police, ligne, (cote - m.horizontalAdvance(ligne)) / 2, y);
            y += m.height();
        }
        y += ecart;
    }
}

} // namespace

QByteArray affiche_pdf(const DemandeAffiche& demande) {
    const std::string_view langue = demande.langue;
    const std::string_view lt = langue_textes(langue);
    const QString titre = texte(lt, "titre_tableau_periodique");
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        const auto document =
            creer_document(tampon, demande.papier, QPageLayout::Landscape, MARGE_AFFICHE_MM, titre);
        QPainter p(document.get());
        p.setRenderHint(QPainter::Antialiasing);
        const double largeur = document->width();
        const double hauteur = document->height();
        // Cells are square, so the tighter direction decides. On A4 with 10 mm margins, 277 mm
        // over 18 columns gives about 15.4 mm and 190 mm over 10.6 cells about 17.9 mm: the width
        // wins.
        const double cote = std::min(largeur / tableau_periodique::NB_COLONNES,
                                     hauteur / (BANDE_TITRE_AFFICHE + RANGEES_AFFICHE));
        const double x0 = (largeur - cote * tableau_periodique::NB_COLONNES) / 2;
        // Title band and table are centred as one block; y0 is the top of the table, below the
        // band.
        const double y0 = (hauteur - cote * (BANDE_TITRE_AFFICHE + RANGEES_AFFICHE)) / 2 +
                          BANDE_TITRE_AFFICHE * cote;

        const QFont f_titre = police_unites(0.45 * cote, true);
        const QFontMetricsF m_titre(f_titre, document.get());
        p.setPen(Qt::black);
        ecrire_ligne(p, f_titre, titre, (largeur - m_titre.horizontalAdvance(titre)) / 2,
                     y0 - BANDE_TITRE_AFFICHE * cote +
                         (BANDE_TITRE_AFFICHE * cote - m_titre.height()) / 2);

        for (const auto& [numero, place] : tableau_periodique::GRILLE_PERIODIQUE()) {
            // The same half-cell shift as in dessiner_cle, so the total height matches
            // RANGEES_AFFICHE.
            const double rangee = place.rangee - 1 - (place.rangee > 8 ? 0.5 : 0.0);
            p.save();
            p.translate(x0 + (place.colonne - 1) * cote, y0 + rangee * cote);
            dessiner_cellule(p, *elements::INDEX_PAR_NUMERO.trouver(numero), cote,
                             demande.affichage, langue);
            p.restore();
        }

        // The family legend fills the empty block above the transition metals (columns 3
        // to 12 of rows 1 to 3), in two columns of five, in family order.
        const double lx = x0 + 2.3 * cote;
        // The legend starts 0.1 cell down and takes 2.8 cells, heading included, so it ends at
        // 2.9, above the fourth row.
        const double ly = y0 + 0.1 * cote;
        const double l_largeur = 9.4 * cote;
        const QFont f_legende_titre = police_unites(0.26 * cote, true);
        const QFont f_legende = police_unites(0.21 * cote);
        const double haut_titre = QFontMetricsF(f_legende_titre, document.get()).lineSpacing();
        p.setPen(Qt::black);
        ecrire_ligne(p, f_legende_titre, texte(lt, "titre_legende_familles"), lx, ly);
        // Five lines share what the heading leaves, which has room for ten families.
        const double pas = (2.8 * cote - haut_titre) / 5;
        const QFontMetricsF m_legende(f_legende, document.get());
        const double pastille = 0.6 * pas;
        for (std::size_t i = 0; i < elements::COULEURS_FAMILLES.size(); ++i) {
            const auto& famille = elements::COULEURS_FAMILLES[i];
            // Families fill the legend from left to right, then down: index 3 goes to the second
            // column of the second line.
            const double x = lx + static_cast<double>(i % 2) * l_largeur / 2;
            const double y = ly + haut_titre + static_cast<double>(i / 2) * pas;
            QPen contour{QColor(QLatin1String(COULEUR_TRAIT))};
            contour.setWidthF(1);
            p.setPen(contour);
            p.setBrush(QColor(depuis_utf8(famille.couleur)));
            // The colour square takes 0.6 of the line height and is centred in it: for a line of
            // 10 units, a side of 6 with 2 above and below.
            p.drawRect(QRectF(x, y + (pas - pastille) / 2, pastille, pastille));
            p.setPen(Qt::black);
            ecrire_ligne(p, f_legende, depuis_utf8(elements::nom_famille(famille.famille, langue)),
                         x + pastille + 0.15 * cote, y + (pas - m_legende.height()) / 2);
        }
        p.end();
    }
    return tampon.data();
}

// Both go through the file layer's atomic replace: a temporary file of the same folder,
// renamed over the target once complete.
void ecrire_fiche_pdf(const std::filesystem::path& chemin, const DemandeFiche& demande) {
    // The bytes are complete before the file layer is called, so a text without words throws while
    // the target is still untouched.
    const QByteArray octets = fiche_pdf(demande);
    fichiers::remplacer_fichier(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void ecrire_affiche_pdf(const std::filesystem::path& chemin, const DemandeAffiche& demande) {
    const QByteArray octets = affiche_pdf(demande);
    fichiers::remplacer_fichier(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

} // namespace zorvane::gui
