// The word list of the main window: the grouped and filtered views, the selection, the
// navigation to the nearest word with its highlight, and the word column.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/modele_liste_mots.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::ModeleListeMots;
using zorvane::solver::Decomposition;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

namespace {

/// The main window recording what the tiles panel is asked to show and how often the
/// selection handler runs.
class ApplicationListe : public ApplicationZorvane {
public:
    using ApplicationZorvane::_iid_mis_en_evidence;
    using ApplicationZorvane::_mot_par_iid;
    using ApplicationZorvane::_naviguer_vers_mot_proche;
    using ApplicationZorvane::_reconstruire_arbre_mots;
    using ApplicationZorvane::_remplir_colonne_mot;
    using ApplicationZorvane::ApplicationZorvane;

    // One entry per display request, in order, whichever of the two overrides received it. An
    // empty entry is a request to show no tiles.
    std::vector<std::vector<Decomposition>> affichages;
    // Runs of the selection handler, which lets a test prove that navigation never triggers it.
    int selections = 0;

protected:
    // Neither display override calls the base class: the request is recorded and no tiles are
    // drawn.
    void _afficher_decompositions(const std::vector<Decomposition>& decompositions) override {
        affichages.push_back(decompositions);
    }
    void
    _afficher_decompositions_tenues(const std::vector<Decomposition>& decompositions) override {
        affichages.push_back(decompositions);
    }
    // Counts, then runs the real handler, so `mot_selectionne` and the display requests still
    // follow the selection.
    void _selection_changee() override {
        ++selections;
        ApplicationZorvane::_selection_changee();
    }
};

/// Results of real analyses, in this order.
zorvane::solver::Resultats analyser(const std::vector<std::string>& mots) {
    // Keeps the order of `mots`, which the views must respect, and runs the real solver, so the
    // solution counts shown are genuine.
    zorvane::solver::Resultats resultats;
    for (const std::string& mot : mots)
        resultats.push_back({mot, zorvane::solver::decomposer(mot)});
    return resultats;
}

// Deliberately out of alphabetical order, so results order and row order differ: "carbone" is
// result 1 but row "mot3" once grouped. "ça" checks that a cedilla still files under C. Tests
// index the results by position, so reordering this list breaks them.
const std::vector<std::string> MOTS_FIXTURE{"fer",   "carbone", "bac",   "ça", "acier",
                                            "nacre", "bas",     "sacre", "ni"};

} // namespace

// Each test gets a fresh window whose loading is left out. Results are placed in it directly, then
// the view is read through the model and the tree rather than through the window's internals.
class TestListeMots : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // Owns the tree and the model that the two pointers below refer to; they are valid only
    // between init and cleanup.
    std::unique_ptr<ApplicationListe> fenetre;
    QTreeView* arbre = nullptr;
    ModeleListeMots* modele = nullptr;

    // Stands in for loading and analysis: the results must be in the window before the rows are
    // built from them. Passing an empty list empties the view.
    void remplir(const zorvane::solver::Resultats& resultats) {
        fenetre->resultats = resultats;
        fenetre->_reconstruire_arbre_mots();
        fenetre->_remplir_colonne_mot();
    }
    // Accepts an index on either cell of a row and reads the requested column of that row.
    QString texte(const QModelIndex& index, int colonne) const {
        return index.siblingAtColumn(colonne).data().toString();
    }
    // Gives "lettre_B" for a group row and "mot3" for a word row.
    QString identifiant(const QModelIndex& index) const {
        return index.data(ModeleListeMots::ROLE_IDENTIFIANT).toString();
    }
    // A cell without a background yields a default brush, whose color is black, so it counts as
    // not highlighted.
    bool mis_en_evidence(const QModelIndex& index) const {
        return index.data(Qt::BackgroundRole).value<QBrush>().color() == QColor("#FFF2A8");
    }
    /// The word row whose identifier is "mot<n>".
    QModelIndex ligne(std::size_t n) const { return modele->index_mot(n); }
    /// The row lies within the list's height, with its word at the left edge.
    bool en_vue(const QModelIndex& index) const {
        // The rectangle is in viewport coordinates: a negative top or left means scrolled out. A
        // row inside a closed group has an empty rectangle that also passes, so callers check that
        // its group is open as well.
        const QRect mot = arbre->visualRect(index.siblingAtColumn(ModeleListeMots::COLONNE_MOT));
        return mot.top() >= 0 && mot.bottom() < arbre->viewport()->height() && mot.left() >= 0;
    }
    // Checks the top-level rows only, which is enough since words have no children.
    bool aucun_groupe_ouvert() const {
        for (int g = 0; g < modele->rowCount(); ++g)
            if (arbre->isExpanded(modele->index(g, 0)))
                return false;
        return true;
    }

private slots:
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        // The window comes without its start-up load, so no late result can replace those a test
        // puts in.
        fenetre = zorvane::tests::fenetre_sans_chargement<ApplicationListe>(
            std::make_shared<DialoguesFactices>());
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        arbre = fenetre->findChild<QTreeView*>(QStringLiteral("arbre"));
        QVERIFY(arbre != nullptr);
        // The cast confirms that the tree shows the window's own model directly, with no proxy
        // between them; indexes can therefore pass from one to the other.
        modele = qobject_cast<ModeleListeMots*>(arbre->model());
        QVERIFY(modele != nullptr);
        QCOMPARE(modele->objectName(), QStringLiteral("modele_arbre"));
        // A word with no decomposition would silently upset the expected counts and rows, so a
        // change in the solver shows up here first.
        for (const std::string& mot : MOTS_FIXTURE)
            QVERIFY2(!zorvane::solver::decomposer(mot).empty(), mot.c_str());
    }
    void cleanup() {
        // The window goes before the environment it was created in.
        fenetre.reset();
        environnement.reset();
    }

    void vue_groupee_en_groupes_fermes() {
        remplir(analyser(MOTS_FIXTURE));
        const int mot = ModeleListeMots::COLONNE_MOT;
        const int nb = ModeleListeMots::COLONNE_NB;

        // One group per initial present, in alphabetical order, with no empty group for the other
        // letters. The counts add up to the nine fixture words.
        const QStringList groupes{"A  —  1 mot(s)", "B  —  2 mot(s)", "C  —  2 mot(s)",
                                  "F  —  1 mot(s)", "N  —  2 mot(s)", "S  —  1 mot(s)"};
        const QStringList lettres{"lettre_A", "lettre_B", "lettre_C",
                                  "lettre_F", "lettre_N", "lettre_S"};
        QCOMPARE(modele->rowCount(), groupes.size());
        QStringList vus, ids, mots;
        for (int g = 0; g < modele->rowCount(); ++g) {
            const QModelIndex groupe = modele->index(g, 0);
            vus << texte(groupe, mot);
            ids << identifiant(groupe);
            QCOMPARE(texte(groupe, nb), QString());
            QVERIFY(!arbre->isExpanded(groupe));
            // Each word is folded into one string, as in "bac=2@mot1" for word, solution count and
            // identifier, so a single comparison covers content and order.
            for (int r = 0; r < modele->rowCount(groupe); ++r) {
                const QModelIndex enfant = modele->index(r, 0, groupe);
                mots << texte(enfant, mot) + u'=' + texte(enfant, nb) + u'@' + identifiant(enfant);
                QCOMPARE(modele->rowCount(enfant), 0);
            }
        }
        QCOMPARE(vus, groupes);
        QCOMPARE(ids, lettres);
        // Results order within a group, one running index across the groups.
        QCOMPARE(mots, (QStringList{"acier=1@mot0", "bac=2@mot1", "bas=2@mot2", "carbone=2@mot3",
                                    "ça=1@mot4", "fer=1@mot5", "nacre=2@mot6", "ni=2@mot7",
                                    "sacre=1@mot8"}));
        // Position n in this list is the word of row "mot<n>". It follows the order of the view,
        // not that of the results, where "bac" comes third.
        const std::vector<std::string> par_iid{"acier", "bac",   "bas", "carbone", "ça",
                                               "fer",   "nacre", "ni",  "sacre"};
        QCOMPARE(fenetre->_mot_par_iid(), par_iid);
        // Row 2 is group C, so this is the count cell of "carbone".
        QCOMPARE(modele->index(0, nb, modele->index(2, 0)).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));

        // In English, once rebuilt, the texts follow.
        fenetre->langue = "en";
        fenetre->_reconstruire_arbre_mots();
        fenetre->_remplir_colonne_mot();
        QCOMPARE(texte(modele->index(1, 0), mot), QStringLiteral("B  —  2 word(s)"));
        QCOMPARE(modele->headerData(mot, Qt::Horizontal).toString(), QStringLiteral("Word"));
    }

    void la_colonne_des_mots_vient_en_premier_et_s_etire() {
        remplir(analyser(MOTS_FIXTURE));
        const int mot = ModeleListeMots::COLONNE_MOT;
        const int nb = ModeleListeMots::COLONNE_NB;
        QHeaderView* entete = arbre->header();
        QCOMPARE(modele->columnCount(), 2);
        QCOMPARE(modele->headerData(mot, Qt::Horizontal).toString(), QStringLiteral("Mot"));
        QCOMPARE(modele->headerData(nb, Qt::Horizontal).toString(), QStringLiteral("Solutions"));
        QCOMPARE(entete->visualIndex(mot), 0);
        QCOMPARE(arbre->columnWidth(nb), 90);
        // With this option on, Qt would hand the spare width to the last column, the counts,
        // instead of the words.
        QVERIFY(!entete->stretchLastSection());

        // The word column takes what the counts leave, never under 200 pixels.
        auto* volet = arbre->parentWidget();
        auto* separateur = qobject_cast<QSplitter*>(volet->parentWidget());
        QVERIFY(separateur != nullptr);
        // The last width is the one that reaches the floor: a viewport of at most 200 pixels
        // leaves at most 110 beside the 90 of the counts, so the word column stays at 200.
        // Resizing takes effect through events, hence the retried comparison.
        for (const int largeur : {540, 700, 200}) {
            separateur->setSizes({largeur, separateur->width() - largeur});
            QTRY_COMPARE(arbre->columnWidth(mot),
                         std::max(200, arbre->viewport()->width() - arbre->columnWidth(nb)));
        }
        QCOMPARE(arbre->columnWidth(mot), 200);
        separateur->setSizes({700, separateur->width() - 700});
        // Leaves the floor again: 700 less the counts column is about 600, well above 420, so the
        // column grows back after having been at its minimum.
        QTRY_VERIFY(arbre->columnWidth(mot) > 420);

        // A second call keeps the order and the widths.
        fenetre->_remplir_colonne_mot();
        QCOMPARE(modele->columnCount(), 2);
        QCOMPARE(entete->visualIndex(mot), 0);
        QCOMPARE(arbre->columnWidth(nb), 90);
        // No floor needed in this comparison, the pane being still 700 pixels wide.
        QCOMPARE(arbre->columnWidth(mot), arbre->viewport()->width() - 90);
    }

    void vue_filtree_a_plat_dans_l_ordre_des_resultats() {
        remplir(analyser(MOTS_FIXTURE));
        auto* filtre = fenetre->findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"));
        // Spaces around the filter and its case are ignored. "ac" matches anywhere in the word, so
        // "bac" and "nacre" stay while "carbone", which has "ca", goes.
        filtre->setText(QStringLiteral(" AC "));
        QStringList mots;
        for (int r = 0; r < modele->rowCount(); ++r) {
            const QModelIndex index = modele->index(r, 0);
            QVERIFY(!modele->hasChildren(index));
            mots << texte(index, ModeleListeMots::COLONNE_MOT) + u'@' + identifiant(index);
        }
        // The order is that of the results, not the alphabet: "bac" comes before "acier". Rows are
        // numbered again from 0, so an identifier is only meaningful for the view that produced
        // it.
        QCOMPARE(mots, (QStringList{"bac@mot0", "acier@mot1", "nacre@mot2", "sacre@mot3"}));

        // The cedilla counts here: "bac" and "acier" have a plain c and are left out, although
        // grouping files "ça" under C.
        filtre->setText(QStringLiteral("ç"));
        QCOMPARE(modele->rowCount(), 1);
        QCOMPARE(texte(modele->index(0, 0), ModeleListeMots::COLONNE_MOT), QStringLiteral("ça"));
        // A filter made of spaces is no filter at all, so the six groups return.
        filtre->setText(QStringLiteral("   "));
        QCOMPARE(identifiant(modele->index(0, 0)), QStringLiteral("lettre_A"));
        QCOMPARE(modele->rowCount(), 6);
    }

    void la_selection_montre_les_decompositions_du_mot() {
        const auto resultats = analyser(MOTS_FIXTURE);
        remplir(resultats);
        auto* selection = arbre->selectionModel();
        // Replaces the previous selection and covers both cells of the row, as a click on it
        // would.
        const auto choisir = [&](const QModelIndex& index) {
            selection->select(index,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };

        choisir(ligne(3)); // carbone, in a closed group
        QCOMPARE(fenetre->mot_selectionne, std::optional<std::string>("carbone"));
        // Row 3 of the view is result 1: the window has to go through the word, not reuse the row
        // number as a position in the results.
        QCOMPARE(fenetre->affichages.back(), resultats[1].decompositions);
        QCOMPARE(fenetre->affichages.back().size(), std::size_t{2});

        // A group row carries no word, so selecting it clears the tiles instead of leaving those
        // of "carbone".
        choisir(modele->index(1, 0)); // the group row B
        QCOMPARE(fenetre->mot_selectionne, std::nullopt);
        QVERIFY(fenetre->affichages.back().empty());

        // Selecting through the word cell must work like selecting through the first cell. "ni" is
        // row 7 but result 8.
        choisir(ligne(7).siblingAtColumn(ModeleListeMots::COLONNE_MOT)); // ni
        QCOMPARE(fenetre->mot_selectionne, std::optional<std::string>("ni"));
        QCOMPARE(fenetre->affichages.back(), resultats[8].decompositions);

        selection->clearSelection();
        QCOMPARE(fenetre->mot_selectionne, std::nullopt);
        QVERIFY(fenetre->affichages.back().empty());

        // A rebuild forgets the selected word.
        choisir(ligne(3));
        // Row numbers may designate other words after a rebuild, so keeping the selection could
        // show the wrong one.
        fenetre->_reconstruire_arbre_mots();
        QCOMPARE(fenetre->mot_selectionne, std::nullopt);
        QVERIFY(!selection->hasSelection());
    }

    void un_mot_de_milliers_de_lettres_est_coupe_a_l_affichage_seulement() {
        // 3000 times "é" (6000 bytes): cut on a character, past anything a column shows.
        QString long_mot;
        for (int i = 0; i < 3000; ++i)
            long_mot += QChar(0x00E9);
        const std::string mot = long_mot.toStdString();
        // The decompositions are supplied by hand, since only the display of the word matters
        // here.
        remplir({{"fer", {{9, 68}}}, {mot, {{1}}}});
        const auto& mots = modele->vue().mots;
        // The row number depends on where grouping puts the "é" word, so it is looked up in the
        // view rather than assumed.
        const auto n =
            static_cast<std::size_t>(std::find(mots.begin(), mots.end(), mot) - mots.begin());
        QVERIFY(n < mots.size());
        const QModelIndex index = ligne(n);
        const QString affiche = texte(index, ModeleListeMots::COLONNE_MOT);
        // The first 1024 characters and an ellipsis, 1025 in all.
        QCOMPARE(affiche, long_mot.left(1024) + QChar(0x2026));
        arbre->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        // The cut is for display only: the selection gives back all 3000 characters, so later
        // steps work on the real word.
        QCOMPARE(fenetre->mot_selectionne, std::optional<std::string>(mot));
    }

    void naviguer_ouvre_le_groupe_defile_et_met_en_evidence() {
        // A list wide enough for both columns, so the whole row is in view.
        QTRY_COMPARE(
            fenetre->findChild<QSplitter*>(QStringLiteral("_cadre_corps"))->sizes().value(0), 540);
        // Enough rows that the last letters lie below the visible part of the list.
        zorvane::solver::Resultats resultats;
        // 26 letters of 30 words each, "amot100" to "zmot129". Their decomposition is a
        // placeholder, as navigation looks only at the words.
        for (char lettre = 'a'; lettre <= 'z'; ++lettre)
            for (int i = 0; i < 30; ++i)
                resultats.push_back({std::string(1, lettre) + "mot" + std::to_string(100 + i),
                                     {Decomposition{26}}});
        resultats.push_back({"fer", zorvane::solver::decomposer("fer")});
        remplir(resultats);
        // Starting from the top, a scroll position above 0 later on can only come from the
        // navigation.
        QCOMPARE(arbre->verticalScrollBar()->value(), 0);

        // The spy and the number of display requests are taken before navigating, to prove
        // afterwards that neither moved.
        QSignalSpy changements(arbre->selectionModel(), &QItemSelectionModel::selectionChanged);
        const auto affichages = fenetre->affichages.size();
        fenetre->_naviguer_vers_mot_proche("ymot115x"); // between ymot115 and ymot116

        // 24 letters precede y, which makes 720 words; "fer" adds one and "ymot115" is the 16th of
        // its group, so row 736.
        const std::size_t cible = 24 * 30 + 1 + 15; // "ymot115", after "fer" in group F
        QCOMPARE(fenetre->_iid_mis_en_evidence(), std::optional<std::size_t>(cible));
        const QModelIndex index = ligne(cible);
        QCOMPARE(texte(index, ModeleListeMots::COLONNE_MOT), QStringLiteral("ymot115"));
        QVERIFY(arbre->isExpanded(index.parent()));
        QCOMPARE(identifiant(index.parent()), QStringLiteral("lettre_Y"));
        // Group 24 is Y; the navigation opens that group and no other.
        for (int g = 0; g < modele->rowCount(); ++g)
            if (g != 24)
                QVERIFY(!arbre->isExpanded(modele->index(g, 0)));
        QVERIFY(arbre->verticalScrollBar()->value() > 0);
        QVERIFY(en_vue(index));

        // Both cells carry the highlight, and it is painted.
        QVERIFY(mis_en_evidence(index));
        QVERIFY(mis_en_evidence(index.siblingAtColumn(ModeleListeMots::COLONNE_MOT)));
        // The next row, "ymot116", is the other neighbour of the searched text and must stay
        // plain.
        QVERIFY(!mis_en_evidence(ligne(cible + 1)));
        // The word column carries the tree: the counts cell is whole, the word indented.
        const QRect cellule = arbre->visualRect(index); // the counts column
        QCOMPARE(cellule.width(), 90);
        QVERIFY(
            arbre->visualRect(index.siblingAtColumn(ModeleListeMots::COLONNE_MOT)).left() >
            arbre->visualRect(index.parent().siblingAtColumn(ModeleListeMots::COLONNE_MOT)).left());
        // The highlight spans the row, from the branch area on the left to the counts.
        const QImage image = arbre->viewport()->grab().toImage();
        // x = 2 falls in the indentation left of the word, which belongs to no cell's text; the
        // other two points lie 3 pixels inside the edges of the counts cell. Reading the painted
        // image catches a highlight that the model reports but the view doesn't draw across the
        // row.
        for (const int x : {2, cellule.left() + 3, cellule.right() - 3})
            QCOMPARE(image.pixelColor(x, cellule.top() + 3), QColor("#FFF2A8"));

        // The selection is left alone: no change, no handler, no tiles.
        QVERIFY(!arbre->selectionModel()->hasSelection());
        // Highlight and selection are separate: navigating must not replace the tiles the user is
        // looking at.
        QCOMPARE(changements.count(), 0);
        QCOMPARE(fenetre->selections, 0);
        QCOMPARE(fenetre->affichages.size(), affichages);

        // The next navigation moves the highlight.
        fenetre->_naviguer_vers_mot_proche("fer");
        // Letters a to e make 150 words, then the thirty "fmot" words come first because "fer" was
        // appended last to the results: row 180.
        const std::size_t fer = 5 * 30 + 30; // after the thirty "fmot" words
        QCOMPARE(fenetre->_iid_mis_en_evidence(), std::optional<std::size_t>(fer));
        QVERIFY(mis_en_evidence(ligne(fer)));
        // At most one row is highlighted, so the earlier one must have lost its background.
        QVERIFY(!mis_en_evidence(ligne(cible)));
        QVERIFY(arbre->isExpanded(ligne(fer).parent()));
        QVERIFY(en_vue(ligne(fer)));
        QCOMPARE(changements.count(), 0);

        // A rebuild forgets it and closes the groups.
        fenetre->_reconstruire_arbre_mots();
        // The highlight is kept as a row number, which a rebuild may give to another word, so it
        // has to be dropped.
        QCOMPARE(fenetre->_iid_mis_en_evidence(), std::nullopt);
        QVERIFY(!mis_en_evidence(ligne(fer)));
        QVERIFY(aucun_groupe_ouvert());
    }

    void dans_un_volet_etroit_la_liste_reste_a_son_bord_gauche() {
        fenetre->showNormal();
        // A normal window of known size, so that the divider positions set below give a pane that
        // is really narrow.
        fenetre->resize(1000, 600);
        auto* corps = fenetre->findChild<QSplitter*>(QStringLiteral("_cadre_corps"));
        QTest::qWait(200); // past the divider's first placement
        corps->setSizes({200, 800});
        // The resize arrives through events. Under 200 pixels, the viewport can't hold even the
        // word column at its minimum.
        QTRY_VERIFY(arbre->viewport()->width() < 200);
        zorvane::solver::Resultats resultats;
        // All 200 words share group F, "fer1000" to "fer1199", so the target at row 150 is far
        // below the visible part.
        for (int i = 0; i < 200; ++i)
            resultats.push_back({"fer" + std::to_string(1000 + i), {Decomposition{26, 68}}});
        remplir(resultats);
        // The word column keeps its minimum: the list can scroll sideways.
        QVERIFY(arbre->horizontalScrollBar()->maximum() > 0);

        // Bringing a cell into view can scroll a tree sideways as well as down. Here the list must
        // move down only, so the start of the words stays visible.
        fenetre->_naviguer_vers_mot_proche("fer1150");
        QCOMPARE(texte(ligne(*fenetre->_iid_mis_en_evidence()), ModeleListeMots::COLONNE_MOT),
                 QStringLiteral("fer1150"));
        QVERIFY(arbre->verticalScrollBar()->value() > 0);
        QCOMPARE(arbre->horizontalScrollBar()->value(), 0);
        // The header has its own offset; at 0 like the scroll bar, the headings stay aligned with
        // their columns.
        QCOMPARE(arbre->header()->offset(), 0);
    }

    void naviguer_ne_voit_que_les_lignes_presentes() {
        remplir(analyser(MOTS_FIXTURE));
        // In character order "F" comes before "a", so "Fer" precedes the whole list and the search
        // isn't case-insensitive, unlike the filter.
        fenetre->_naviguer_vers_mot_proche("Fer"); // capitals sort first: the first word
        QCOMPARE(fenetre->_iid_mis_en_evidence(), std::optional<std::size_t>(0));
        QCOMPARE(texte(ligne(0), ModeleListeMots::COLONNE_MOT), QStringLiteral("acier"));

        // Filtered on "ac": acier, bac, nacre, sacre; "fer" ties between bac and nacre.
        fenetre->findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"))
            ->setText(QStringLiteral("ac"));
        // "fer" is in the results but hidden by the filter, so it can't be the target. Between the
        // two tied neighbours, the later one in order wins.
        fenetre->_naviguer_vers_mot_proche("fer");
        QCOMPARE(texte(ligne(*fenetre->_iid_mis_en_evidence()), ModeleListeMots::COLONNE_MOT),
                 QStringLiteral("nacre"));

        // With no row to go to, the navigation leaves no highlight and the identifier is empty,
        // which is why it must be tested before being dereferenced.
        remplir({});
        fenetre->_naviguer_vers_mot_proche("fer");
        QCOMPARE(fenetre->_iid_mis_en_evidence(), std::nullopt);
        QCOMPARE(modele->rowCount(), 0);
    }

    void taper_puis_effacer_un_filtre_ferme_les_groupes() {
        remplir(analyser(MOTS_FIXTURE));
        // Opens groups B and N, so there is an open state that the filter could wrongly bring
        // back.
        arbre->expand(modele->index(1, 0));
        arbre->expand(modele->index(4, 0));
        QVERIFY(!aucun_groupe_ouvert());
        auto* filtre = fenetre->findChild<QLineEdit*>(QStringLiteral("champ_filtre_mots"));
        // Typed key by key, so the view goes through each intermediate filter: "b", then "ba",
        // which keeps "bac" and "bas".
        QTest::keyClicks(filtre, QStringLiteral("ba"));
        QCOMPARE(modele->rowCount(), 2);
        // Two deletions go back through "b" to an empty filter and the grouped view, where B and N
        // must not be open again.
        QTest::keyClick(filtre, Qt::Key_Backspace);
        QTest::keyClick(filtre, Qt::Key_Backspace);
        QCOMPARE(modele->rowCount(), 6);
        QVERIFY(aucun_groupe_ouvert());
    }

    void un_mot_ajoute_vient_en_fin_de_son_groupe() {
        auto resultats = analyser(MOTS_FIXTURE);
        remplir(resultats);
        // Appended to the window's results, as a newly added word would be.
        fenetre->resultats.push_back({"baba", zorvane::solver::decomposer("baba")});
        // The reverse of the order used by `remplir`: filling the columns before rebuilding the
        // rows must give the same list.
        fenetre->_remplir_colonne_mot();
        fenetre->_reconstruire_arbre_mots();
        const QModelIndex b = modele->index(1, 0);
        QCOMPARE(texte(b, ModeleListeMots::COLONNE_MOT), QStringLiteral("B  —  3 mot(s)"));
        // "baba" would come before "bac" alphabetically, but a group keeps the order of the
        // results, so it is third.
        QCOMPARE(texte(modele->index(2, 0, b), ModeleListeMots::COLONNE_MOT),
                 QStringLiteral("baba"));
        // One word in A, then "bac" and "bas", make "baba" number 3. That was the identifier of
        // "carbone", which moves on by one: no identifier may be kept across a rebuild.
        QCOMPARE(identifiant(modele->index(2, 0, b)), QStringLiteral("mot3"));
    }

    // The stretched column's filter sees the viewport's last events while the view is
    // already half destroyed (the sanitizer build catches any call into the view then).
    void une_vue_etiree_se_detruit_proprement() {
        // On the stack and declared before the view, so the model outlives the view deleted at the
        // end.
        QStandardItemModel modele_nu(3, 2);
        auto* vue = new zorvane::gui::ArbreMots;
        vue->setModel(&modele_nu);
        // Otherwise the header would itself widen the last column and compete with the stretching
        // of column 0.
        vue->header()->setStretchLastSection(false);
        new zorvane::gui::EtirementColonne(vue, 0, 50);
        vue->resize(400, 200);
        vue->show();
        QVERIFY(QTest::qWaitForWindowExposed(vue));
        // Waits until the column has really been stretched, which shows that the filter is in
        // place and receiving events before the view is destroyed.
        QTRY_COMPARE(vue->columnWidth(0), vue->viewport()->width() - vue->columnWidth(1));
        vue->resize(300, 200);
        QTRY_COMPARE(vue->columnWidth(0), vue->viewport()->width() - vue->columnWidth(1));
        // Deleted while still shown, so that its destruction sends the viewport the events this
        // test is about. There is no assertion after it: the test passes if the destruction
        // completes.
        delete vue;
    }
};

QTEST_MAIN(TestListeMots)
#include "test_liste_mots.moc"
