// The word search as a class uses it: a pasted word longer than a line edit's default
// limit, pasted two-line words, the main window's status line after each add or removal,
// the focus stops a screen reader hears, and the window at the sizes a small screen gives.

#include "core/dictionary.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/modele_liste_mots.h"
#include "ui/recherche/fenetre_recherche.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreRecherche;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::u8;
namespace fs = std::filesystem;

namespace {

// Decomposable: fer, carbone, chat, ni; not: sel.
constexpr char FIXTURE[] = "fer\ncarbone\nchat\nni\nsel\n";

// Looks a descendant up by its object name and aborts the whole run through qFatal when there is
// none, so callers can dereference the result unchecked. The requested type must match as well: a
// widget of the right name but another class counts as not found.
template <typename W> W* controle(const QWidget* fenetre, const char* nom) {
    auto* widget = fenetre->findChild<W*>(QString::fromLatin1(nom));
    if (widget == nullptr)
        qFatal("contrôle introuvable : %s", nom);
    return widget;
}

// Expected messages come from the same text lookup by key as the interface uses, so a reworded
// French text does not break the comparisons. The order of the values matters.
QString fr(const char* cle, std::initializer_list<zorvane::gui::Valeur> valeurs = {}) {
    return zorvane::gui::texte("fr", cle, valeurs);
}

/// Pastes `texte` into `champ` the way a user does: clipboard, then Ctrl+V.
void coller(QLineEdit* champ, const QString& texte) {
    QApplication::clipboard()->setText(texte);
    champ->setFocus();
    // With everything selected, the paste replaces what the field held instead of being inserted
    // into it.
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Every test starts from a new environment, application and search window, because Qt Test runs
// init before and cleanup after each test function and each data row. Edits to the dictionary
// therefore never carry over from one row to the next.
class TestRevueRecherche : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationZorvane> principale;
    // Not owned: init finds it among the top-level widgets, and it dies with the main window, so
    // cleanup clears the pointer.
    FenetreRecherche* fenetre = nullptr;

    // The copy that edits reach, under the data directory. The fixture itself is written under the
    // program directory, so a test that reads the wrong one would miss the change.
    fs::path dico_utilisateur() const {
        return zorvane::tests::chemin(env->donnees.path()) / "dictionaries" / "fr.txt";
    }
    QString statut() const { return controle<QLabel>(principale.get(), "barre_statut")->text(); }
    QString resultat() const {
        return controle<QLabel>(fenetre, "label_resultat_recherche")->text();
    }
    QLineEdit* champ() const { return controle<QLineEdit>(fenetre, "champ_recherche"); }

private slots:
    void init() {
        env = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        // The dictionary has to be on disk before the application is built, since the counts
        // awaited below come from it.
        zorvane::tests::ecrire(
            zorvane::tests::chemin(env->programme.path()) / "dictionaries" / "fr.txt", FIXTURE);
        principale = std::make_unique<ApplicationZorvane>(dialogues);
        // Runs the event loop until the status line reports the finished analysis: 4 decomposable
        // words out of 5 loaded, "sel" being the one left out. Opening the search earlier could
        // let a test see partial results.
        QTRY_COMPARE(statut(), fr("statut_analyse", {4, 5}));
        principale->ouvrir_recherche_mots();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FenetreRecherche*>(w))
                fenetre = f;
        QVERIFY(fenetre != nullptr);
        fenetre->showNormal();
        // Key events and focusWidget() depend on an active window, so the tests wait for
        // activation before they send any key.
        QApplication::setActiveWindow(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
    }
    void cleanup() {
        principale.reset(); // takes the search window with it
        fenetre = nullptr;
        // The directories go only once the application that works in them has been destroyed.
        env.reset();
    }

    void un_long_mot_colle_reste_entier() {
        // 40,000 characters, past a line edit's default limit of 32,767.
        const QString mot = QStringLiteral("fe").repeated(20000);
        coller(champ(), mot);
        QCOMPARE(champ()->text().size(), mot.size());
        QTest::keyClick(champ(), Qt::Key_Return);
        QCOMPARE(resultat(), fr("mot_absent", {mot, "Français"}));
        // "fe" can only be read as the symbol Fe, so the word gives 20,000 tiles, and joining them
        // takes 19,999 hyphens. A word cut at the default limit would give fewer.
        QCOMPARE(controle<QWidget>(fenetre, "canevas_recherche")->accessibleName().count(u'-'),
                 19999);

        auto* ajouter = controle<QPushButton>(fenetre, "bouton_ajouter_dico");
        // The button is pressed from the keyboard, and Space acts on the widget that has the
        // focus.
        ajouter->setFocus();
        QTest::keyClick(ajouter, Qt::Key_Space);
        QCOMPARE(principale->mots_charges.back(), mot.toStdString());
        // The addition goes on its own line at the end, and the existing words keep their order
        // and content.
        QCOMPARE(zorvane::tests::lire(dico_utilisateur()),
                 std::string(FIXTURE) + mot.toStdString() + "\n");
    }

    void un_mot_colle_sur_deux_lignes_est_refuse_et_la_recherche_dit_pourquoi() {
        coller(champ(), QStringLiteral("hibou\ncocon"));
        // The line break must survive the paste, otherwise the field would hold a plain one-line
        // word and the refusal below would not be exercised.
        QVERIFY(champ()->text().contains(u'\n'));
        QTest::keyClick(champ(), Qt::Key_Return);
        auto* ajouter = controle<QPushButton>(fenetre, "bouton_ajouter_dico");
        // The search still offers the addition; the refusal comes at the click, which then
        // disables the button.
        QVERIFY(ajouter->isVisible() && ajouter->isEnabled());
        const QString statut_avant = statut();

        ajouter->click();
        QCOMPARE(resultat(), fr("mot_sur_plusieurs_lignes", {"Français"}));
        QVERIFY(!ajouter->isEnabled());
        // A refusal leaves no trace: the file, the loaded words and the main status line all stay
        // as they were.
        QCOMPARE(zorvane::tests::lire(dico_utilisateur()), std::string(FIXTURE));
        QCOMPARE(principale->mots_charges.size(), std::size_t(5));
        QCOMPARE(statut(), statut_avant);
    }

    // Counts start from 4 decomposable out of 5. Adding "bacon" (Ba, Co, N) gives 5 out of 6, and
    // removing "fer" gives 3 out of 4. When the file was already changed elsewhere the two cases
    // differ: the add leaves the loaded list at 4 out of 5, while the removal still drops the word
    // from it, giving 3 out of 4.
    void chaque_ajout_ou_retrait_se_lit_dans_la_ligne_d_etat_principale_data() {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("ajout");
        QTest::addColumn<bool>("deja_fait"); ///< the file already had it done by someone else
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("decomposables");
        QTest::addColumn<int>("charges");
        QTest::addColumn<QString>("ligne_resultat");
        QTest::newRow("ajout") << "bacon" << true << false
                               << fr("mot_ajoute", {"bacon", "Français"}) << 5 << 6
                               << fr("mot_trouve", {"bacon", ""});
        QTest::newRow("ajout déjà fait ailleurs")
            << "bacon" << true << true << fr("mot_deja_present", {"bacon", "Français"}) << 4 << 5
            << fr("mot_absent", {"bacon", "Français"});
        QTest::newRow("retrait") << "fer" << false << false << fr("mot_retire", {"fer", "Français"})
                                 << 3 << 4 << fr("mot_absent", {"fer", "Français"});
        QTest::newRow("retrait déjà fait ailleurs")
            << "fer" << false << true << fr("mot_pas_dans_dico", {"fer", "Français"}) << 3 << 4
            << fr("mot_absent", {"fer", "Français"});
    }
    void chaque_ajout_ou_retrait_se_lit_dans_la_ligne_d_etat_principale() {
        QFETCH(QString, mot);
        QFETCH(bool, ajout);
        QFETCH(bool, deja_fait);
        QFETCH(QString, message);
        QFETCH(int, decomposables);
        QFETCH(int, charges);
        QFETCH(QString, ligne_resultat);
        // An earlier edit from the main window leaves its own message in the status line.
        principale->_mettre_a_jour_statut(fr("mot_ajoute", {"chat", "Français"}));

        champ()->setText(mot);
        QTest::keyClick(champ(), Qt::Key_Return);
        // The file is changed behind the windows after the search and before the click, so the
        // button on offer still reflects the older state.
        if (deja_fait) {
            if (ajout)
                QVERIFY(zorvane::dictionary::ajouter_mot("fr", mot.toStdString()));
            else
                QVERIFY(zorvane::dictionary::retirer_mot("fr", mot.toStdString()));
        }
        controle<QPushButton>(fenetre, ajout ? "bouton_ajouter_dico" : "bouton_retirer_dico")
            ->click();

        // The full comparison also proves that the earlier message about "chat" was replaced, not
        // kept in front of the new one.
        QCOMPARE(statut(), message + u' ' + fr("statut_analyse", {decomposables, charges}));
        QCOMPARE(int(principale->resultats.size()), decomposables);
        QCOMPARE(int(principale->mots_charges.size()), charges);
        // The window's own result line says the same as the status line.
        QVERIFY2(resultat().startsWith(ligne_resultat), qPrintable(resultat()));
    }

    void chaque_arret_de_tabulation_a_un_nom() {
        controle<QTreeView>(fenetre, "tableau_grammaire")->setFocus(Qt::TabFocusReason);
        QWidget* premier = QApplication::focusWidget();
        QVERIFY(premier != nullptr);
        QStringList vus;
        // The bound keeps a focus chain that never returns to its start from looping forever.
        for (int i = 0; i < 40; ++i) {
            QWidget* arret = QApplication::focusWidget();
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(arret);
            const QString nom =
                interface != nullptr ? interface->text(QAccessible::Name) : QString();
            QVERIFY2(!nom.trimmed().isEmpty(),
                     qPrintable(QStringLiteral("arrêt sans nom : %1 (%2)")
                                    .arg(arret->objectName(), arret->metaObject()->className())));
            QVERIFY2(arret->window() == fenetre, qPrintable(arret->objectName()));
            vus << arret->objectName();
            QTest::keyClick(arret, Qt::Key_Tab);
            if (QApplication::focusWidget() == premier)
                break;
        }
        // Tells a closed loop from one that ran out of its 40 steps.
        QCOMPARE(QApplication::focusWidget(), premier);
        // The scroll area itself must not be a stop, while the copy button inside it must be
        // reachable.
        QVERIFY2(!vus.contains(QStringLiteral("defilement_mot_liste")), qPrintable(vus.join(u' ')));
        QVERIFY(vus.contains(QStringLiteral("bouton_copier")));
    }

    void aux_tailles_d_un_petit_ecran_copier_reste_entier_data() {
        QTest::addColumn<QSize>("taille");
        // What 1024 × 700 and 1366 × 768 screens leave below a title bar, and the minimum.
        QTest::newRow("1024x700") << QSize(880, 640);
        QTest::newRow("1366x768") << QSize(880, 710);
        QTest::newRow("minimum") << QSize(680, 480);
    }
    void aux_tailles_d_un_petit_ecran_copier_reste_entier() {
        QFETCH(QSize, taille);
        fenetre->resize(taille);
        // A window system may apply a resize late or refuse it, so the size is awaited before
        // anything is measured.
        QTRY_COMPARE(fenetre->size(), taille);
        // A word is listed and shown in tiles, the copy button under them.
        auto* tableau = controle<QTreeView>(fenetre, "tableau_grammaire");
        // Finds the row by the key in its user role, not by its displayed text. Without the
        // recursive flag, only top-level rows are searched.
        const QModelIndexList noms =
            tableau->model()->match(tableau->model()->index(0, 0), Qt::UserRole,
                                    QStringLiteral("nom"), 1, Qt::MatchExactly);
        QCOMPARE(noms.size(), 1);
        tableau->setCurrentIndex(noms.front());
        auto* liste = controle<QListView>(fenetre, "liste_mots_categorie");
        QVERIFY(liste->model()->rowCount() > 0);
        liste->setCurrentIndex(liste->model()->index(0, 0));
        // Lets pending layout work finish, so the positions read below are the final ones.
        QCoreApplication::processEvents();

        auto* copier = controle<QPushButton>(fenetre, "bouton_copier");
        auto* defilement = controle<QScrollArea>(fenetre, "defilement_mot_liste");
        // Viewport coordinates show what scrolling hides. A button 30 px high at y = 460 in a view
        // of 480 px would end at 490 and fail the check.
        const QRect dans_la_vue(copier->mapTo(defilement->viewport(), QPoint(0, 0)),
                                copier->size());
        QVERIFY2(defilement->viewport()->rect().contains(dans_la_vue),
                 qPrintable(QStringLiteral("Copier en %1,%2 %3×%4 dans une vue de %5 px")
                                .arg(dans_la_vue.x())
                                .arg(dans_la_vue.y())
                                .arg(dans_la_vue.width())
                                .arg(dans_la_vue.height())
                                .arg(defilement->viewport()->height())));
        // Being inside the viewport is not enough, as the viewport could itself reach past the
        // window's edge.
        const QRect dans_la_fenetre(copier->mapTo(fenetre, QPoint(0, 0)), copier->size());
        QVERIFY(fenetre->rect().contains(dans_la_fenetre));
        // The search bar and the search tiles stay in the window too.
        for (const char* nom : {"champ_recherche", "bouton_chercher", "canevas_recherche"}) {
            auto* widget = controle<QWidget>(fenetre, nom);
            QVERIFY2(fenetre->rect().contains(
                         QRect(widget->mapTo(fenetre, QPoint(0, 0)), widget->size())),
                     nom);
        }
    }
};

// Supplies a main() that creates the QApplication these widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestRevueRecherche)
#include "test_revue_recherche.moc"
