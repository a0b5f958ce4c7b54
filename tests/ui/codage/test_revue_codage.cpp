// The encoding window as a class uses it: Tab leaves the source box, Ctrl+Return converts,
// Home and End move through the preview, the four copy buttons say what they copy, an
// error too long for a narrow window ends in "…", and the window at a small screen's sizes.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/codage/apercu_codage.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/constantes.h"
#include "ui/commun/label_elide.h"
#include "ui/commun/textes.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace zorvane;
using gui::ApercuCodage;
using gui::FenetreCodage;
using tests::DialoguesFactices;
using tests::EnvironnementTest;

namespace {

// Expected wording is looked up by key in the program's own French table, so a reworded text does
// not break a test; only showing the wrong key does.
QString fr(const char* cle) {
    return gui::texte("fr", cle);
}

} // namespace

// QTest calls init() before and cleanup() after each test function, and again for each data row,
// so no row sees the window or environment of another. A slot ending in _data supplies the rows
// for the slot of the same name.
class TestRevueCodage : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // A QPointer turns null when the window is destroyed, so cleanup() can delete it even if a
    // test stopped before opening one.
    QPointer<FenetreCodage> fenetre;

    void ouvrir(const std::filesystem::path& historique = {}) {
        gui::ContexteCodage c;
        c.langue = [] { return std::string("fr"); };
        c.mode = [] { return std::string("normalise"); };
        c.dialogues = std::make_shared<DialoguesFactices>();
        c.chemin_historique = historique;
        fenetre = new FenetreCodage(std::move(c));
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks need this wait.
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
    }
    // Finds a child at any depth by object name and type. A wrong type counts as not found, just
    // as a wrong name does.
    template <typename Widget> Widget* controle(const char* nom) {
        auto* widget = fenetre->findChild<Widget*>(QString::fromLatin1(nom));
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // pointer; qFatal stops the whole run instead of letting a null pointer through.
        if (widget == nullptr)
            qFatal("contrôle introuvable : %s", nom);
        return widget;
    }
    // Asks Qt's accessibility layer, the route a screen reader takes, rather than the widget's
    // property. The interface belongs to Qt's cache and must not be deleted here.
    QString nom_accessible(QWidget* widget) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        return interface != nullptr ? interface->text(QAccessible::Name) : QString();
    }

private slots:
    void init() { environnement = std::make_unique<EnvironnementTest>(); }
    void cleanup() {
        // The window goes first, while the environment it was opened in still exists.
        delete fenetre.data();
        environnement.reset();
    }

    void tab_quitte_la_zone_source_et_ctrl_entree_convertit() {
        ouvrir();
        auto* source = controle<QPlainTextEdit>("champ_source");
        source->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(source, QStringLiteral("fer sel"));
        QTest::keyClick(source, Qt::Key_Tab);
        // Had the box kept the Tab key, the text would now end in a tab character.
        QCOMPARE(source->toPlainText(), QStringLiteral("fer sel"));
        QCOMPARE(QApplication::focusWidget(), controle<QPushButton>("bouton_convertir"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), source);

        // Qt gives the main key and the keypad key separate codes, so each must trigger the
        // conversion.
        for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
            // The text changes between passes: if Ctrl+Enter did nothing, the last converted text
            // would still be "fer sel" and the comparison with "fer" would fail.
            source->setPlainText(touche == Qt::Key_Return ? QStringLiteral("fer sel")
                                                          : QStringLiteral("fer"));
            QTest::keyClick(source, touche, Qt::ControlModifier);
            QCOMPARE(fenetre->dernier_texte_converti(),
                     touche == Qt::Key_Return ? std::string("fer sel") : std::string("fer"));
            QVERIFY(!source->toPlainText().contains(u'\n'));
        }
        // The label describes the last pass, the conversion of "fer".
        QCOMPARE(controle<QLabel>("label_info")->text(),
                 gui::formater(fr("info_codage"), {1, 1, 0}));
    }

    void debut_et_fin_dans_l_apercu_data() {
        // Key and modifiers travel as int, and QFETCH must name that same type; they are cast back
        // when the key is sent.
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("vers_la_fin");
        QTest::newRow("Début") << int(Qt::Key_Home) << int(Qt::NoModifier) << false;
        QTest::newRow("Fin") << int(Qt::Key_End) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Début") << int(Qt::Key_Home) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Fin") << int(Qt::Key_End) << int(Qt::ControlModifier) << true;
    }
    void debut_et_fin_dans_l_apercu() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(bool, vers_la_fin);
        ouvrir();
        controle<QPlainTextEdit>("champ_source")
            ->setPlainText(QStringLiteral("fer ").repeated(200));
        fenetre->convertir();
        auto* apercu = controle<ApercuCodage>("apercu");
        QScrollBar* barre = apercu->verticalScrollBar();
        // Makes sure there is enough to scroll. With a page step of 100 the maximum must exceed
        // 200, so the start at the middle is at least 100 from either end and a small scroll step
        // cannot pass for a jump.
        QVERIFY(barre->maximum() > 2 * barre->pageStep());
        barre->setValue(barre->maximum() / 2);
        apercu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(apercu, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(barre->value(), vers_la_fin ? barre->maximum() : 0);
    }

    void chaque_bouton_copier_dit_ce_qu_il_copie() {
        ouvrir();
        const std::pair<const char*, const char*> boutons[] = {
            {"bouton_copier_chaines", "nom_copier_chaines"},
            {"bouton_copier_numeros", "nom_copier_numeros"},
            {"bouton_copier_noms", "nom_copier_noms"},
            {"bouton_copier_couleur", "nom_copier_apercu"}};
        QStringList noms;
        for (const auto& [nom, cle] : boutons) {
            auto* bouton = controle<QPushButton>(nom);
            QCOMPARE(bouton->text(), fr("bouton_copier")); // what the screen shows
            QCOMPARE(nom_accessible(bouton), fr(cle));     // what a screen reader says
            noms << nom_accessible(bouton);
        }
        // Four names remain only if no two are alike; the count drops to 3 as soon as one pair
        // matches.
        noms.removeDuplicates();
        QCOMPARE(noms.size(), 4);
        // The names exist in the three languages, and differ in each.
        for (const char* langue : {"en", "es"}) {
            // These languages are checked in the text table alone; the window is opened only in
            // French.
            QStringList traduits;
            for (const auto& [nom, cle] : boutons)
                traduits << gui::texte(langue, cle);
            traduits.removeDuplicates();
            QCOMPARE(traduits.size(), 4);
        }
    }

    void une_erreur_trop_longue_se_termine_par_des_points_de_suspension_data() {
        QTest::addColumn<int>("largeur");
        QTest::newRow("940") << 940;
        QTest::newRow("760") << 760;
        QTest::newRow("minimum") << 560;
    }
    void une_erreur_trop_longue_se_termine_par_des_points_de_suspension() {
        QFETCH(int, largeur);
        // A folder where the history file should be: the save fails with a reason.
        const auto dossier =
            tests::chemin(environnement->donnees.path()) / "un_dossier_au_nom_long";
        std::filesystem::create_directories(dossier);
        // The path given is the folder itself, which cannot be opened as a file for writing. It
        // has to exist before the save is tried.
        ouvrir(dossier);
        controle<QPlainTextEdit>("champ_source")->setPlainText(QStringLiteral("fer"));
        fenetre->convertir();
        fenetre->resize(largeur, 700);
        // The window system may apply a resize late, so the width is polled. A window whose
        // minimum width were above 560 would fail the last row here.
        QTRY_COMPARE(fenetre->width(), largeur);
        QTest::mouseClick(controle<QPushButton>("bouton_enregistrer"), Qt::LeftButton);
        auto* erreur = controle<gui::LabelElide>("label_sauvegarde");
        QVERIFY(!erreur->text().isEmpty());
        // Lets the layout settle around the new message before its cut and position are measured.
        QCoreApplication::processEvents();

        // At 940 the message may fit or be cut; at 760 and 560 it has to be cut.
        const bool coupe = erreur->est_coupe();
        if (coupe) {
            QVERIFY(erreur->lignes_affichees().back().endsWith(QStringLiteral("…")));
            // Paints at once, so the tooltip is read after a paint at the final width.
            erreur->repaint();
            QCOMPARE(erreur->toolTip(), erreur->text());
        }
        // Cut or not, it stays on its line beside the buttons, inside the window, and a
        // screen reader reads it whole.
        QVERIFY(largeur > 900 || coupe);
        // Label coordinates are converted to the window's, whatever containers lie between them.
        const QRect place(erreur->mapTo(fenetre, QPoint(0, 0)), erreur->size());
        QVERIFY(fenetre->rect().contains(place));
        QCOMPARE(nom_accessible(erreur), erreur->text());
        for (const char* nom : {"bouton_convertir", "bouton_enregistrer", "bouton_tout_copier"}) {
            auto* bouton = controle<QPushButton>(nom);
            // A long message must not take its room from the buttons: each keeps at least its
            // preferred width. The name is passed along so that a failure tells which button it
            // was.
            QVERIFY2(bouton->width() >= bouton->sizeHint().width(), nom);
            QVERIFY2(!bouton->geometry().intersects(erreur->geometry()), nom);
        }
    }

    void aux_tailles_d_un_petit_ecran_tout_reste_joignable_data() {
        QTest::addColumn<QSize>("taille");
        // What 900-pixel, 1024 × 700 and 1366 × 768 screens leave, and the minimum.
        QTest::newRow("écran de 900") << QSize(950, 860);
        QTest::newRow("1024x700") << QSize(950, 640);
        QTest::newRow("1366x768") << QSize(950, 710);
        QTest::newRow("minimum") << QSize(560, 420);
    }
    void aux_tailles_d_un_petit_ecran_tout_reste_joignable() {
        QFETCH(QSize, taille);
        ouvrir();
        controle<QPlainTextEdit>("champ_source")
            ->setPlainText(QStringLiteral("Cette fois, sois précis."));
        fenetre->convertir();
        fenetre->resize(taille);
        // Also shows that the window accepts the size: a larger minimum would hold it above 560 ×
        // 420.
        QTRY_COMPARE(fenetre->size(), taille);
        QCoreApplication::processEvents();
        auto* page = controle<QScrollArea>("defilement_codage");
        // Nothing wider than the window: the page scrolls only up and down.
        QVERIFY(page->widget()->width() <= page->viewport()->width());
        // Every control can be brought into view, whole, by the keyboard's focus.
        for (const char* nom :
             {"champ_source", "bouton_convertir", "bouton_tout_copier", "bouton_copier_chaines",
              "bouton_copier_noms", "bouton_copier_couleur", "apercu"}) {
            auto* widget = controle<QWidget>(nom);
            widget->setFocus(Qt::TabFocusReason);
            // Margins of 0 scroll just far enough to show the control, with no extra space asked
            // around it.
            page->ensureWidgetVisible(widget, 0, 0);
            QCoreApplication::processEvents();
            // Position is taken relative to the visible area, after scrolling. A control taller
            // than that area can never fit whole, so it is let through; one that is merely too
            // wide still fails.
            const QRect dans_la_page(widget->mapTo(page->viewport(), QPoint(0, 0)), widget->size());
            QVERIFY2(page->viewport()->rect().contains(dans_la_page) ||
                         dans_la_page.height() > page->viewport()->height(),
                     nom);
        }
        // The preview keeps one whole row of tiles in view.
        auto* apercu = controle<ApercuCodage>("apercu");
        // The viewport is measured because the widget's own height also counts its frame.
        QVERIFY(apercu->viewport()->height() >= gui::HAUTEUR_CASE_PARAGRAPHE);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRevueCodage)
#include "test_revue_codage.moc"
