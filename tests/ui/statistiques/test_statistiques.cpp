// The statistics window (computed on opening over the three dictionaries, the sort with its
// one direction flag, the export) and the main window's results export.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/elements.h"
#include "tests/io/lecteur_xlsx.h"
#include "tests/limite_taille_fichier.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "tests/ui/statistiques/principale_statistiques.h"
#include "ui/principale/application_zorvane.h"
#include "ui/statistiques/fenetre_statistiques.h"
#include "ui/statistiques/modele_statistiques.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreStatistiques;
using zorvane::gui::ModeleStatistiques;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
namespace fs = std::filesystem;
namespace solver = zorvane::solver;

using zorvane::tests::ecrire;
using zorvane::tests::lire;
using zorvane::tests::u8;

namespace {

/// The main window, its status texts recorded.
class Fenetre : public zorvane::tests::PrincipaleStatistiques {
public:
    using PrincipaleStatistiques::PrincipaleStatistiques;

    // Texts in the order the window sent them; fenetre_prete() empties the list, so a test finds
    // only what its own actions caused.
    std::vector<QString> statuts;
    // Records the text, then hands it to the base class so that the window goes on as in normal
    // use. A call made while the base constructor is still running does not come here, since C++
    // has not yet built this class.
    void _mettre_a_jour_statut(const QString& texte) override {
        statuts.push_back(texte);
        ApplicationZorvane::_mettre_a_jour_statut(texte);
    }
};

/// The texts of one column, top to bottom.
QStringList colonne(const ModeleStatistiques& m, const char* cle) {
    // Rows are read in the model's current order, so a list taken before a sort is out of date
    // after it and must be fetched again.
    QStringList textes;
    for (int l = 0; l < m.rowCount(); ++l)
        textes << m.texte(l, m.colonne(cle));
    return textes;
}

/// The row of a symbol, in the current order.
int ligne(const ModeleStatistiques& m, const char* symbole) {
    // The whole text must match, so "F" does not find "Fe"; an absent symbol gives -1. The row is
    // good only until the next sort.
    return static_cast<int>(colonne(m, "symbole").indexOf(QString::fromLatin1(symbole)));
}

using zorvane::tests::cliquer_entete;

} // namespace

// Qt Test runs init() before and cleanup() after each test function, so every test starts with a
// new environment, new fake dialogues and the same three dictionaries. A test that needs other
// files or cache records writes them before it calls fenetre_prete(), because the window analyses
// its dictionary on starting.
class TestStatistiques : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    // Shared with the window under test: the window calls it, while the test sets the file to
    // choose and reads the recorded requests and messages.
    std::shared_ptr<DialoguesFactices> dialogues;

    fs::path programme() { return zorvane::tests::chemin(env->programme.path()); }
    fs::path donnees() { return zorvane::tests::chemin(env->donnees.path()); }
    // Replaces all three files at once; an empty string leaves a dictionary without words. Call it
    // before fenetre_prete() if the start-up analysis is to see the new words.
    void dictionnaires(const std::string& fr, const std::string& en, const std::string& es) {
        ecrire(programme() / "dictionaries" / "fr.txt", fr);
        ecrire(programme() / "dictionaries" / "en.txt", en);
        ecrire(programme() / "dictionaries" / "es.txt", es);
    }
    /// A main window whose start-up analysis is over.
    std::unique_ptr<Fenetre> fenetre_prete() {
        auto f = std::make_unique<Fenetre>(dialogues);
        // On failure QTRY_VERIFY executes a plain return, which would not compile in a function
        // that returns a pointer, hence the void lambda. It also runs the event loop while
        // waiting. After a timeout the test is marked as failed, but the window is still returned.
        [&] { QTRY_VERIFY(f->statut().contains(u8("sur"))); }();
        // Drops the start-up texts so that tests can count from zero.
        f->statuts.clear();
        return f;
    }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        // The words are picked for their formulas: "fer" gives F-Er, "carbone" gives both
        // Ca-Rb-O-Ne and C-Ar-B-O-Ne, "café" gives Ca-Fe once its accent is dropped, and "sel"
        // gives none. Later tests rely on these exact counts, so a changed word means changed
        // expectations.
        dictionnaires("fer\ncarbone\nsel\ncafé\n", "iron\ncarbon\nbacon\n", "hierro\nniño\nfe\n");
    }
    // Each window is a local of its test function and so is already destroyed when the environment
    // goes.
    void cleanup() { env.reset(); }

    // The language is changed on a window that is already started, so the same words are counted
    // in both passes and only the displayed texts differ.
    void ouverture_en_francais_et_en_anglais() {
        struct Cas {
            const char* langue;
            const char* titre;
            QStringList entetes;
            const char* nom_fe;
            const char* famille_fe;
        };
        const Cas cas[] = {
            {"fr",
             "Zorvane Tally — Statistiques d'utilisation des éléments",
             {u8("N°"), "Symbole", "Nom", "Famille", "Mots (FR)", "Occ. (FR)", "Mots (EN)",
              "Occ. (EN)", "Mots (ES)", "Occ. (ES)", "Occ. totales", u8("Valeur suggérée")},
             "Fer",
             "Métal de transition"},
            {"en",
             "Zorvane Tally — Element usage statistics",
             {"No.", "Symbol", "Name", "Family", "Words (FR)", "Occ. (FR)", "Words (EN)",
              "Occ. (EN)", "Words (ES)", "Occ. (ES)", "Total occ.", "Suggested value"},
             "Iron",
             "Transition metal"},
        };
        // Both passes share one environment, since init() does not run between them; each has its
        // own main window.
        for (const Cas& c : cas) {
            auto f = fenetre_prete();
            f->langue = c.langue;
            f->ouvrir_statistiques();
            FenetreStatistiques* s = f->statistiques();
            QVERIFY(s);
            // Exactly two texts, the computing notice and then the ready one; this count holds
            // only because fenetre_prete() emptied the list.
            QCOMPARE(f->statuts.size(), std::size_t{2});
            QCOMPARE(f->statuts[0], zorvane::gui::texte(c.langue, "statut_calcul_stats"));
            QCOMPARE(f->statuts[1], zorvane::gui::texte(c.langue, "statut_pret"));
            QVERIFY(s->isVisible());
            QVERIFY(s->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(s->windowTitle(), u8(c.titre));
            QCOMPARE(s->size(), QSize(1450, 650));
            QCOMPARE(s->minimumSize(), QSize(700, 400));
            auto* tableau = s->findChild<QTableView*>(QStringLiteral("tableau_statistiques"));
            QVERIFY(tableau);
            QCOMPARE(tableau->selectionMode(), QAbstractItemView::NoSelection);
            QCOMPARE(tableau->verticalHeader()->defaultSectionSize(), 26);
            QCOMPARE(tableau->columnWidth(0), 55);
            QCOMPARE(tableau->columnWidth(3), 210);
            QCOMPARE(tableau->columnWidth(11), 140);

            const ModeleStatistiques& m = *s->modele();
            QCOMPARE(m.rowCount(), 118);
            QStringList entetes;
            for (int i = 0; i < m.columnCount(); ++i)
                entetes << m.headerData(i, Qt::Horizontal).toString();
            QCOMPARE(entetes, c.entetes);
            // fer, café (F, Er / Ca, Fe) in French; none in English; hierro, fe in Spanish.
            const int fe = ligne(m, "Fe");
            // Before any sort the rows follow the atomic number from row 0, so iron, number 26, is
            // in row 25.
            QCOMPARE(fe, 25);
            QCOMPARE(m.texte(fe, m.colonne("nom")), u8(c.nom_fe));
            QCOMPARE(m.texte(fe, m.colonne("famille")), u8(c.famille_fe));
            QCOMPARE(m.texte(fe, m.colonne("mots_fr")), QStringLiteral("1"));
            QCOMPARE(m.texte(fe, m.colonne("mots_en")), QStringLiteral("0"));
            QCOMPARE(m.texte(fe, m.colonne("mots_es")), QStringLiteral("1"));
            QCOMPARE(m.data(m.index(fe, 0), Qt::BackgroundRole).value<QBrush>().color(),
                     QColor(QStringLiteral("#FFC0C0")));
            // Words are aligned left and figures centred; the flags are compared as integers
            // because the model returns them in a QVariant.
            QCOMPARE(m.data(m.index(fe, m.colonne("nom")), Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignLeft | Qt::AlignVCenter));
            QCOMPARE(m.data(m.index(fe, m.colonne("valeur")), Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignCenter));
            // An element no dictionary uses: zeros and the highest value.
            const int og = ligne(m, "Og");
            QStringList zeros;
            for (const char* cle :
                 {"mots_fr", "occ_fr", "mots_en", "occ_en", "mots_es", "occ_es", "occ_totales"})
                zeros << m.texte(og, m.colonne(cle));
            // Seven zeros: a word count and an occurrence count for each of three languages, then
            // the total.
            QCOMPARE(zeros, QStringList(7, QStringLiteral("0")));
            QCOMPARE(m.texte(og, m.colonne("valeur")), QStringLiteral("10"));
            QCOMPARE(
                s->findChild<QLabel*>(QStringLiteral("label_note_statistiques"))->accessibleName(),
                zorvane::gui::texte(c.langue, "note_statistiques"));
            // With WA_DeleteOnClose, closing also schedules the deletion of the window, so neither
            // s nor m may be used past this point.
            s->close();
        }
    }

    void note_entiere_a_toute_taille() {
        // Wrapped at 940 pixels when the window is wide, narrower at its minimum size: the
        // whole note stays inside the window.
        auto f = fenetre_prete();
        f->ouvrir_statistiques();
        FenetreStatistiques* s = f->statistiques();
        auto* note = s->findChild<QLabel*>(QStringLiteral("label_note_statistiques"));
        for (const QSize taille : {QSize(1450, 650), QSize(700, 400)}) {
            s->resize(taille);
            // Carries out any pending layout now rather than at a later turn of the event loop;
            // the geometries read below then belong to the new size.
            s->layout()->activate();
            QCOMPARE(s->size(), taille);
            // QRect::right() is the last pixel inside the label, left + width - 1. At a width of
            // 700 it may be 692 at most, which leaves pixels 693 to 699 free as a margin.
            QVERIFY2(note->geometry().right() < s->width() - 8 + 1,
                     qPrintable(QStringLiteral("%1 wide").arg(note->width())));
            // Squeezed below what its lines need, a label cuts them.
            QVERIFY2(note->minimumSizeHint().width() <= note->width(),
                     qPrintable(QStringLiteral("%1 needed").arg(note->minimumSizeHint().width())));
            QVERIFY(note->width() <= 940);
            // heightForWidth() is the height the text needs once wrapped at this width; a smaller
            // label would hide its last lines.
            QVERIFY(note->height() >= note->heightForWidth(note->width()));
            QVERIFY(note->geometry().bottom() < s->height());
        }
        // simplified() turns each run of white space, line breaks included, into one space, so the
        // way the note is wrapped does not matter but every word still does.
        QCOMPARE(note->text().simplified(),
                 zorvane::gui::texte("fr", "note_statistiques").simplified());
    }

    void analyses_en_cache_non_recalculees() {
        // Cache records whose content no analysis would give: if the window shows it, the
        // window read the cache instead of decomposing again.
        namespace cache = zorvane::cache_analyse;
        for (const char* langue : {"fr", "en"}) {
            // The record carries a fingerprint of the words, so they are read from the same file
            // the window will read; with another fingerprint the record would not count as
            // current.
            const auto mots = zorvane::dictionary::lire_mots(
                lire(programme() / "dictionaries" / (std::string(langue) + ".txt")));
            // One invented word made of element 118 twice: Og then has 1 word but 2 occurrences in
            // each planted language, and 2 + 2 + 0 = 4 in total.
            const solver::Resultats faux{{"planté", {{118, 118}}}};
            QVERIFY(cache::ecrire_cache(cache::DOSSIER_CACHE() /
                                            cache::nom_fichier_cache(langue, "normalise"),
                                        cache::empreinte(mots), "normalise", faux));
        }
        const fs::path cache_es = cache::DOSSIER_CACHE() / "es_normalise.zca";
        // Removing a file that does not exist is no error here. The file has to be gone first, or
        // its presence at the end would prove nothing.
        fs::remove(cache_es);
        auto f = fenetre_prete();
        f->ouvrir_statistiques();
        const ModeleStatistiques& m = *f->statistiques()->modele();
        const int og = ligne(m, "Og");
        QCOMPARE(m.texte(og, m.colonne("mots_fr")), QStringLiteral("1"));
        QCOMPARE(m.texte(og, m.colonne("occ_fr")), QStringLiteral("2"));
        QCOMPARE(m.texte(og, m.colonne("occ_en")), QStringLiteral("2"));
        QCOMPARE(m.texte(og, m.colonne("occ_totales")), QStringLiteral("4"));
        // A real analysis would give 1 here, for "café"; 0 shows that the planted French record
        // was used.
        QCOMPARE(m.texte(ligne(m, "Fe"), m.colonne("mots_fr")), QStringLiteral("0"));
        // The Spanish dictionary had no cache: computed, and its cache written.
        QCOMPARE(m.texte(ligne(m, "Fe"), m.colonne("mots_es")), QStringLiteral("1"));
        QVERIFY(fs::exists(cache_es));
    }

    void les_resultats_d_un_dictionnaire_inchange_servent_a_l_ouverture_suivante() {
        auto f = fenetre_prete();
        std::vector<std::string> appels;
        // Wraps the real caching analyser, so the results stay true while each request is logged.
        // It is installed after start-up, so the main window's first analysis is not in the log.
        // The log counts requests made to the analyser, including those it can answer from its
        // cache.
        f->_analyseur = [&appels, cache = zorvane::gui::analyseur_en_cache()](
                            const std::vector<std::string>& mots, const std::string& langue,
                            const std::string& mode) {
            appels.push_back(langue + " " + mode);
            return cache(mots, langue, mode);
        };
        // The current language's results are the main window's, its file unchanged since
        // it was read.
        f->ouvrir_statistiques();
        // French is absent because the main window already holds its results; the other two are
        // requested in the order en, es.
        QCOMPARE(appels, (std::vector<std::string>{"en normalise", "es normalise"}));
        f->ouvrir_statistiques();
        // Still two: the second opening asks for nothing.
        QCOMPARE(appels.size(), std::size_t{2});

        // An edited dictionary is read again, and only that one.
        QVERIFY(zorvane::dictionary::ajouter_mot("es", "fer"));
        // "fer" reads F-Er, so this opening must request Spanish again and give Er one Spanish
        // word, while English is reused.
        f->ouvrir_statistiques();
        QCOMPARE(appels.size(), std::size_t{3});
        QCOMPARE(appels.back(), std::string("es normalise"));
        const ModeleStatistiques& m = *f->statistiques()->modele();
        QCOMPARE(m.texte(ligne(m, "Er"), m.colonne("mots_es")), QStringLiteral("1"));

        // The French file changed behind the main window: its words are no longer the file's,
        // which is read.
        QCOMPARE(m.texte(ligne(m, "Re"), m.colonne("mots_fr")), QStringLiteral("0"));
        // "bore" reads B-O-Re, the first French word to use Re. The word goes straight into the
        // file and the main window is not told, so its own results are now out of date.
        QVERIFY(zorvane::dictionary::ajouter_mot("fr", "bore"));
        f->ouvrir_statistiques();
        QCOMPARE(appels.size(), std::size_t{4});
        QCOMPARE(appels.back(), std::string("fr normalise"));
        // m was taken from the window opened before this change, so the model is fetched again
        // from the newest one.
        const ModeleStatistiques& apres = *f->statistiques()->modele();
        QCOMPARE(apres.texte(ligne(apres, "Re"), apres.colonne("mots_fr")), QStringLiteral("1"));

        // Another mode is another analysis of each dictionary.
        f->mode = "strict";
        f->ouvrir_statistiques();
        QCOMPARE(appels.size(), std::size_t{7});
        QCOMPARE(appels.back(), std::string("es strict"));
        // Deletes every statistics window at once. findChildren() returns a separate list, and
        // each window leaves its parent when destroyed, so the main window does not delete it a
        // second time.
        qDeleteAll(f->findChildren<FenetreStatistiques*>());
    }

    void tri_avec_un_seul_sens_partage() {
        auto f = fenetre_prete();
        f->ouvrir_statistiques();
        FenetreStatistiques* s = f->statistiques();
        auto* tableau = s->findChild<QTableView*>(QStringLiteral("tableau_statistiques"));
        const ModeleStatistiques& m = *s->modele();
        // The flag tells the direction of the next sort, not of the last one: false at opening
        // means that the first sort is ascending, and each sort then reverses it.
        QVERIFY(!s->sens_descendant());

        // "Symbole", A to Z, by code point.
        cliquer_entete(tableau, m.colonne("symbole"));
        QVERIFY(s->sens_descendant());
        QStringList symboles = colonne(m, "symbole");
        QStringList attendus = symboles;
        // toStdString() gives UTF-8, whose byte order is the same as code point order; a
        // locale-aware comparison could place accents and capitals differently.
        std::sort(attendus.begin(), attendus.end(), [](const QString& a, const QString& b) {
            return a.toStdString() < b.toStdString();
        });
        QCOMPARE(symboles, attendus);
        QCOMPARE(symboles.front(), QStringLiteral("Ac"));

        // "Valeur suggérée" next: descending because the flag is shared, 10 down to 1, and
        // stable: the rows of one value keep the symbol order of the previous sort.
        cliquer_entete(tableau, m.colonne("valeur"));
        QVERIFY(!s->sens_descendant());
        const QStringList valeurs = colonne(m, "valeur");
        QCOMPARE(valeurs.front(), QStringLiteral("10"));
        QCOMPARE(valeurs.back(), QStringLiteral("1"));
        // Checks each neighbouring pair: values never rise, and on equal values the symbols must
        // rise. A descending sort made by reversing an ascending one would fail here, as it would
        // turn the symbols round within each value.
        for (int l = 1; l < m.rowCount(); ++l) {
            const int avant = valeurs[l - 1].toInt(), apres = valeurs[l].toInt();
            QVERIFY(avant >= apres);
            if (avant == apres)
                QVERIFY(m.texte(l - 1, 1).toStdString() < m.texte(l, 1).toStdString());
        }

        // "N°" compares numbers: 9 before 10, 1 to 118.
        s->_trier_tableau_statistiques("numero");
        QStringList numeros;
        for (int n = 1; n <= 118; ++n)
            numeros << QString::number(n);
        QCOMPARE(colonne(m, "numero"), numeros);
        // The next sort, on the same column, is descending.
        s->_trier_tableau_statistiques("numero");
        QCOMPARE(colonne(m, "numero").front(), QStringLiteral("118"));

        // From the keyboard: Return sorts by the current cell's column, with the same flag.
        tableau->setFocus();
        tableau->setCurrentIndex(m.index(0, m.colonne("symbole")));
        // Fifth sort, so ascending; Space makes the sixth, descending, and starts from "Zr". The
        // current cell is still in the symbol column for both keys.
        QTest::keyClick(tableau, Qt::Key_Return);
        QCOMPARE(colonne(m, "symbole").front(), QStringLiteral("Ac"));
        QTest::keyClick(tableau, Qt::Key_Space);
        QCOMPARE(colonne(m, "symbole").front(), QStringLiteral("Zr"));
        QVERIFY(tableau->focusPolicy() & Qt::TabFocus);

        // "Nom" by code point: "Étain" after every name starting with an unaccented "Z".
        s->_trier_tableau_statistiques("nom");
        const QStringList noms = colonne(m, "nom");
        // "É" is U+00C9, above "Z" at U+005A, so "Étain" comes right after "Zirconium", the last
        // of the plain names. If the name were absent, the index would be -1 and the next
        // comparison would fail.
        const auto etain = noms.indexOf(u8("Étain"));
        QCOMPARE(noms.indexOf(QStringLiteral("Zirconium")), etain - 1);
        // After "Étain", a name that starts with a letter must start with one above "Z".
        for (qsizetype i = etain + 1; i < noms.size(); ++i)
            QVERIFY(!noms[i].front().isLetter() || noms[i].front().unicode() > 'Z');
    }

    void export_des_statistiques() {
        auto f = fenetre_prete();
        f->ouvrir_statistiques();
        FenetreStatistiques* s = f->statistiques();
        const QString statut = f->statut();
        const fs::path cible = donnees() / "stats.xlsx";

        // Cancelled: nothing written, no message, status unchanged.
        s->findChild<QPushButton*>(QStringLiteral("bouton_export_stats"))->click();
        QCOMPARE(dialogues->demandes_enregistrement.size(), std::size_t{1});
        // A reference into the recorded list: another export can add to the list and move its
        // elements, so it is read only before the next one.
        const auto& demande = dialogues->demandes_enregistrement[0];
        QCOMPARE(demande.extension_defaut, QStringLiteral(".xlsx"));
        QCOMPARE(demande.nom_type, QStringLiteral("Classeur Excel"));
        QCOMPARE(demande.motif, QStringLiteral("*.xlsx"));
        QCOMPARE(demande.nom_initial, QStringLiteral("zorvane_statistiques.xlsx"));
        QCOMPARE(f->statut(), statut);
        // The one recorded call is the save request itself, so no message box was shown.
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QVERIFY(!fs::exists(cible));

        // A failed write: the old file stays, an error box, the status unchanged.
        const QString chemin = QString::fromStdU16String(cible.u16string());
        ecrire(cible, "ancien classeur");
        dialogues->fichier_choisi = chemin;
        {
            // The workbook needs more than 1024 bytes, so writing it fails part way. The braces
            // end the limit before the file is read back and before the export that has to
            // succeed.
            const zorvane::tests::LimiteTailleFichier limite(1024);
            s->_exporter_statistiques();
        }
        // The earlier content must survive whole: a failed export may not leave a truncated file
        // in its place.
        QCOMPARE(lire(cible), std::string("ancien classeur"));
        QCOMPARE(dialogues->appels.back().genre, QStringLiteral("erreur"));
        QCOMPARE(dialogues->appels.back().titre, u8("ZORVANE - Analyseur de mots chimiques"));
        QVERIFY(dialogues->appels.back().message.contains(chemin));
        QCOMPARE(f->statut(), statut);
        QVERIFY(s->isVisible());

        // Written: the rows computed at opening, with the six languages' columns.
        s->_trier_tableau_statistiques("symbole"); // the display order is not the export's
        s->_exporter_statistiques();
        const auto classeur = zorvane::tests::lire_xlsx(cible);
        QCOMPARE(classeur.feuilles, std::vector<std::string>{"Statistiques"});
        // One header row and 118 elements.
        QCOMPARE(classeur.lignes.size(), std::size_t{119});
        QCOMPARE(classeur.lignes[0].size(), std::size_t{20});
        // Row and column indexes start at 0 with the headers in row 0, so row n holds element n: H
        // in row 1 and Fe in row 26. Had the export followed the display just sorted by symbol,
        // row 1 would hold "Ac".
        QCOMPARE(classeur.cellule(1, 1).valeur, std::string("H"));
        QCOMPARE(classeur.cellule(26, 6).valeur, std::string("1")); // Fe: Mots (FR)
        QCOMPARE(f->statut(), u8("Statistiques exportées vers %1.").arg(chemin));
    }

    void dictionnaire_illisible() {
        // The byte 0xFF never occurs in valid UTF-8, so this file cannot be decoded. It is the
        // Spanish one, which the French start-up does not need, so the error appears only when the
        // statistics are requested.
        ecrire(programme() / "dictionaries" / "es.txt", "hierro\n\xff\xfe\n");
        auto f = fenetre_prete();
        const QString statut = f->statut();
        f->ouvrir_statistiques();
        // One unreadable dictionary is enough to prevent the opening: no window with partial
        // counts, a single error box naming the file, and the earlier status text back in place.
        QVERIFY(!f->statistiques());
        QCOMPARE(dialogues->appels.size(), std::size_t{1});
        QCOMPARE(dialogues->appels[0].genre, QStringLiteral("erreur"));
        QCOMPARE(dialogues->appels[0].titre, u8("ZORVANE - Analyseur de mots chimiques"));
        QVERIFY(dialogues->appels[0].message.contains(QStringLiteral("es.txt")));
        QCOMPARE(f->statut(), statut);
    }

    void export_des_resultats() {
        auto f = fenetre_prete();
        const fs::path cible = donnees() / "resultats.xlsx";
        const QString chemin = QString::fromStdU16String(cible.u16string());
        const QString statut = f->statut();

        // Cancelled.
        f->findChild<QPushButton*>(QStringLiteral("bouton_exporter"))->click();
        QCOMPARE(dialogues->demandes_enregistrement.size(), std::size_t{1});
        const auto& demande = dialogues->demandes_enregistrement[0];
        QCOMPARE(demande.extension_defaut, QStringLiteral(".xlsx"));
        QCOMPARE(demande.nom_type, QStringLiteral("Classeur Excel"));
        QCOMPARE(demande.motif, QStringLiteral("*.xlsx"));
        QCOMPARE(demande.nom_initial, QStringLiteral("zorvane_resultats.xlsx"));
        QCOMPARE(f->statut(), statut);
        QVERIFY(!fs::exists(cible));

        // Failed: the old file stays.
        ecrire(cible, "ancien classeur");
        dialogues->fichier_choisi = chemin;
        {
            const zorvane::tests::LimiteTailleFichier limite(1024);
            // Called directly this time, with a file now chosen, so the path goes through the save
            // request and on to the failing write.
            f->exporter_excel();
        }
        QCOMPARE(lire(cible), std::string("ancien classeur"));
        QCOMPARE(dialogues->appels.back().genre, QStringLiteral("erreur"));
        QCOMPARE(dialogues->appels.back().titre, u8("ZORVANE - Analyseur de mots chimiques"));
        QCOMPARE(f->statut(), statut);

        // Written, in English too with the French headers.
        f->langue = "en";
        f->exporter_excel();
        const auto classeur = zorvane::tests::lire_xlsx(cible);
        QCOMPARE(classeur.feuilles, std::vector<std::string>{"ZORVANE"});
        // There are as many solution columns as the word with the most formulas needs: two,
        // because of "carbone".
        QCOMPARE(classeur.textes_ligne(0), (std::vector<std::string>{"Mot", "Nombre de solutions",
                                                                     "Solution 1", "Solution 2"}));
        QCOMPARE(classeur.textes_ligne(2),
                 (std::vector<std::string>{"carbone", "2", "Ca-Rb-O-Ne", "C-Ar-B-O-Ne"}));
        // The header row, then "fer", "carbone" and "café"; "sel" has no formula and gets no row.
        QCOMPARE(classeur.lignes.size(), std::size_t{4});
        QCOMPARE(f->statut(), QStringLiteral("Results exported to %1.").arg(chemin));
    }

    void export_sans_resultats() {
        // Replaces the lists written by init(). "sel" cannot be written with element symbols, so
        // the analysis ends normally but with nothing to export.
        dictionnaires("sel\n", "", "");
        auto f = fenetre_prete();
        f->exporter_excel();
        // Save requests are recorded here too, so an empty list means that the export stopped
        // before asking for a file.
        QVERIFY(dialogues->appels.empty());
        QCOMPARE(f->statut(), u8("Aucun résultat à exporter. Lancez d'abord une analyse."));
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStatistiques)
#include "test_statistiques.moc"
