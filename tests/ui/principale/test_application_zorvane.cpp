// The main window: its state and controls at start, its texts in two languages, the window
// each module button opens, the wiring of the other commands, the full-screen toggle and the
// tile area's resize rule.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using zorvane::gui::ApplicationZorvane;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::Logo;

namespace {

/// The main window with a loading step that only counts its runs, and the tile redraw and
/// the wheel handler replaced by counters; everything else runs for real.
class ApplicationEspionne : public ApplicationZorvane {
public:
    using ApplicationZorvane::_analyseur;
    using ApplicationZorvane::_mettre_a_jour_statut;
    using ApplicationZorvane::_reconstruire_arbre_mots;

    // The loading step can be replaced here because the window runs it from a timer, once events
    // are processed, and not from its constructor. The lambda keeps this, which holds as long as
    // the step belongs to the same window.
    explicit ApplicationEspionne(std::shared_ptr<zorvane::gui::Dialogues> d)
        : ApplicationZorvane(std::move(d)) {
        chargeur = [this] { ++chargements; };
    }

    int chargements = 0; ///< runs of the loading step
    // Counts by method name. Reading a name that was never called creates it at 0, so a test may
    // take a starting value without checking that the entry exists.
    std::map<std::string, int> appels;

protected:
    // Nothing is drawn: tests of this window can count redraws but cannot check what the tiles
    // look like.
    void _redessiner() override { ++appels["_redessiner"]; }
    void _sur_molette_decomposition(QWheelEvent*) override {
        ++appels["_sur_molette_decomposition"];
    }
};

/// The text a control shows: "titre" is the window title, "colonne_nb" the word list heading.
QString texte_affiche(const QWidget& fenetre, const QString& nom) {
    // The two names handled first are not child widgets with a text: one is the window's own
    // title, the other a header held by the list's model.
    if (nom == QLatin1String("titre"))
        return fenetre.windowTitle();
    if (nom == QLatin1String("colonne_nb"))
        return fenetre.findChild<QTreeView*>(QStringLiteral("arbre"))
            ->model()
            ->headerData(0, Qt::Horizontal)
            .toString();
    const auto* widget = fenetre.findChild<QWidget*>(nom);
    // Going through the property system lets one lookup serve labels, push buttons and radio
    // buttons without knowing their class. A missing widget gives a marker that matches no
    // expected text, so the test fails with a readable message instead of dereferencing null.
    return widget != nullptr ? widget->property("text").toString() : QStringLiteral("<absent>");
}

} // namespace

// Each test gets a fresh environment, set of fake dialogs and window from init(). cleanup() also
// checks that no recorded dialog call is left, so a test that expects one must examine it and
// clear the list before it ends.
class TestApplicationZorvane : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // Kept here as well as in the window, so cleanup() can still read the calls after the window
    // has been destroyed.
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationEspionne> fenetre;

    // The order matters: the old window goes before the environment it used, and the new
    // environment is in place before the new window reads it. init() calls this, and a test may
    // call it again to start over with other settings.
    void ouvrir(Logo logo = Logo::present) {
        fenetre.reset();
        environnement = std::make_unique<EnvironnementTest>(logo);
        dialogues = std::make_shared<DialoguesFactices>();
        fenetre = std::make_unique<ApplicationEspionne>(dialogues);
        // Waiting for exposure processes events, so the loading timer may or may not have fired
        // when a test begins. Tests that depend on it therefore first wait for chargements to
        // reach 1.
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    template <typename Widget> Widget* controle(const char* nom) {
        return zorvane::tests::enfant<Widget>(*fenetre, nom);
    }
    // Focus and keyboard shortcuts work only in an active window; being exposed is not enough.
    // Tests that read the focus widget or rely on Escape call this first.
    void activer() {
        QApplication::setActiveWindow(fenetre.get());
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    /// Tests "fer", not in the (empty) dictionary: a result and the add button show.
    void tester_fer() {
        // The word must not be in mots_charges when this runs, or the add button would stay
        // disabled and the last check would fail.
        controle<QLineEdit>("champ_test")->setText(QStringLiteral("fer"));
        controle<QPushButton>("bouton_tester")->click();
        QVERIFY(!controle<QLabel>("label_resultat_test")->text().isEmpty());
        QVERIFY(controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
    }
    /// The word-test area as a reset leaves it.
    void verifier_zone_test_videe() {
        QVERIFY(controle<QLabel>("label_resultat_test")->text().isEmpty());
        QVERIFY(!controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        QVERIFY(!controle<QPushButton>("bouton_retirer_dico")->isEnabled());
    }

private slots:
    void init() { ouvrir(); }
    // Takes things down in the reverse of the order ouvrir() used. The check on the dialogs comes
    // last so that one opened while the window closes is caught as well.
    void cleanup() {
        fenetre.reset();
        environnement.reset();
        QVERIFY(dialogues->appels.empty());
    }

    void etat_au_demarrage() {
        // Checked right after construction, before the event loop has run.
        fenetre = std::make_unique<ApplicationEspionne>(dialogues);
        QCOMPARE(controle<QLabel>("barre_statut")->text(), QStringLiteral("Prêt."));
        // The counter belongs to the window just built in place of the one from init(), so 0 shows
        // that construction by itself loads nothing.
        QCOMPARE(fenetre->chargements, 0);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));

        QCOMPARE(fenetre->langue, std::string("fr"));
        QCOMPARE(fenetre->mode, std::string("normalise"));
        QVERIFY(fenetre->mots_charges.empty());
        QVERIFY(fenetre->resultats.empty());
        QVERIFY(!fenetre->mot_selectionne.has_value());
        // The window is its own root: the member points back to the object that holds it.
        QCOMPARE(fenetre->racine, fenetre.get());

        auto* combo = controle<QComboBox>("combo_langue");
        QCOMPARE(combo->currentText(), QStringLiteral("Français"));
        QStringList entrees;
        for (int i = 0; i < combo->count(); ++i)
            entrees << combo->itemText(i);
        QCOMPARE(entrees, (QStringList{QStringLiteral("Français"), QStringLiteral("English"),
                                       QStringLiteral("Español")}));
        QVERIFY(controle<QRadioButton>("radio_normalise")->isChecked());
        QVERIFY(!controle<QRadioButton>("radio_strict")->isChecked());
        QVERIFY(!controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        QVERIFY(!controle<QPushButton>("bouton_retirer_dico")->isEnabled());
        QVERIFY(controle<QPlainTextEdit>("zone_chaines")->isReadOnly());
        QVERIFY(controle<QLabel>("label_copie_chaines")->text().isEmpty());

        auto* progression = controle<QProgressBar>("barre_progression");
        QVERIFY(progression->isHidden());
        QCOMPARE(progression->width(), 180);
        // A progress bar whose minimum and maximum are both 0 shows an endless busy animation, so
        // this makes sure that the bar starts with a range it can count through.
        QVERIFY(progression->maximum() > progression->minimum());

        QCOMPARE(fenetre->minimumSize(), QSize(760, 480));
        QVERIFY(fenetre->isFullScreen());
        QVERIFY(!fenetre->windowIcon().isNull());

        // The header band is the topmost strip: the logo, then the name.
        auto* bande = controle<QFrame>("entete_module");
        QCOMPARE(fenetre->layout()->itemAt(0)->widget(), bande);
        QCOMPARE(controle<QLabel>("nom_module_entete")->text(), QStringLiteral("Zorvane"));
        QCOMPARE(controle<QLabel>("logo_entete")->pixmap().size(), QSize(32, 32));

        // The loading starts once, from the 50 ms timer.
        QTRY_COMPARE(fenetre->chargements, 1);
    }

    void la_liste_de_mots_ne_montre_que_l_entete_solutions() {
        auto* arbre = controle<QTreeView>("arbre");
        QCOMPARE(arbre->model()->columnCount(), 1);
        QCOMPARE(arbre->model()->rowCount(), 0);
        QVERIFY(!arbre->isHeaderHidden());
        QCOMPARE(arbre->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Solutions"));
        QCOMPARE(arbre->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
        QCOMPARE(arbre->columnWidth(0), 90);
        // With stretching on, the only column would fill the width of the view and the 90 pixels
        // checked above would not hold.
        QVERIFY(!arbre->header()->stretchLastSection());
        QCOMPARE(arbre->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // Qt Test calls this first, then runs the test of the same name, without _data, once per row,
    // with init() and cleanup() around each. Every control is therefore looked for in a new
    // window, under its own name in the report.
    void chaque_controle_porte_son_nom_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("classe");
        const std::pair<const char*, const char*> controles[] = {
            {"label_langue", "QLabel"},
            {"combo_langue", "QComboBox"},
            {"label_mode", "QLabel"},
            {"radio_strict", "QRadioButton"},
            {"radio_normalise", "QRadioButton"},
            {"bouton_exporter", "QPushButton"},
            {"bouton_plein_ecran_principal", "QPushButton"},
            {"label_astuce_echap_principal", "QLabel"},
            {"bouton_recherche", "QPushButton"},
            {"bouton_statistiques", "QPushButton"},
            {"bouton_codage", "QPushButton"},
            {"bouton_jeu", "QPushButton"},
            {"bouton_tableau_periodique", "QPushButton"},
            {"bouton_compounds", "QPushButton"},
            {"bouton_a_propos", "QPushButton"},
            {"label_tester", "QLabel"},
            {"champ_test", "QLineEdit"},
            {"bouton_tester", "QPushButton"},
            {"bouton_ajouter_dico", "QPushButton"},
            {"bouton_retirer_dico", "QPushButton"},
            {"label_resultat_test", "QLabel"},
            {"_cadre_corps", "QSplitter"},
            {"label_liste", "QLabel"},
            {"label_filtre_mots", "QLabel"},
            {"champ_filtre_mots", "QLineEdit"},
            {"arbre", "QTreeView"},
            {"label_decomposition", "QLabel"},
            {"canevas_defilement_decomposition", "QScrollArea"},
            {"cadre_canvas", "QWidget"},
            {"label_titre_chaines", "QLabel"},
            {"label_copie_chaines", "QLabel"},
            {"bouton_copier_chaines", "QPushButton"},
            {"zone_chaines", "QPlainTextEdit"},
            {"label_info", "QLabel"},
            {"barre_statut", "QLabel"},
            {"barre_progression", "QProgressBar"},
        };
        for (const auto& [nom, classe] : controles)
            QTest::newRow(nom) << QString::fromLatin1(nom) << QString::fromLatin1(classe);
    }
    void chaque_controle_porte_son_nom() {
        QFETCH(QString, nom);
        QFETCH(QString, classe);
        // Searches the whole tree below the window. Exactly one match is required because the
        // tests find controls by name, and with a duplicate a lookup would return whichever came
        // first.
        const QList<QWidget*> trouves = fenetre->findChildren<QWidget*>(nom);
        QCOMPARE(trouves.size(), 1);
        // inherits() also accepts subclasses, so a control may be a specialised version of the
        // class listed.
        QVERIFY(trouves.front()->inherits(classe.toLatin1().constData()));
        // The progress bar is the one control hidden at the start. isVisibleTo() asks whether the
        // widget would show if the window did, so it depends on the widget and its parents up to
        // the window, not on the screen.
        if (nom != QLatin1String("barre_progression"))
            QVERIFY2(trouves.front()->isVisibleTo(fenetre.get()), qPrintable(nom));
    }

    // Each row has a control name, as texte_affiche() understands it, then its French and English
    // texts. Module buttons have two lines, a name that stays the same and a caption that is
    // translated.
    void textes_en_francais_puis_en_anglais_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("francais");
        QTest::addColumn<QString>("anglais");
        const char* const textes[][3] = {
            {"titre", "ZORVANE - Analyseur de mots chimiques", "ZORVANE - Chemical Word Analyzer"},
            {"label_langue", "Langue", "Language"},
            {"label_mode", "Mode d'analyse", "Analysis mode"},
            {"radio_strict", "Strict", "Strict"},
            {"radio_normalise", "Normalisé", "Normalized"},
            {"bouton_exporter", "Export résultats", "Export results"},
            {"bouton_plein_ecran_principal", "Quitter le plein écran / Plein écran",
             "Exit fullscreen / Fullscreen"},
            {"label_astuce_echap_principal", "(la touche Échap bascule aussi le plein écran)",
             "(the Escape key also toggles fullscreen)"},
            {"label_tester", "Tester un nouveau mot :", "Test a new word:"},
            {"bouton_tester", "Tester", "Test"},
            {"bouton_ajouter_dico", "Ajouter au dictionnaire", "Add to dictionary"},
            {"bouton_retirer_dico", "Retirer du dictionnaire", "Remove from dictionary"},
            {"colonne_nb", "Solutions", "Solutions"},
            {"label_liste", "Mots trouvés", "Words found"},
            {"label_filtre_mots", "Filtrer :", "Filter:"},
            {"label_decomposition", "Décomposition(s)", "Decomposition(s)"},
            {"label_info", "Sélectionnez un mot dans la liste pour afficher ses décompositions.",
             "Select a word in the list to display its decompositions."},
            {"label_titre_chaines", "Chaînes de codes (numéros et noms des éléments) :",
             "Code chains (element numbers and names):"},
            {"bouton_copier_chaines", "Copier", "Copy"},
            {"bouton_recherche", "Zorvane Seek\nRecherche de mots", "Zorvane Seek\nWord search"},
            {"bouton_statistiques", "Zorvane Tally\nStatistiques", "Zorvane Tally\nStatistics"},
            {"bouton_codage", "Zorvane Quill\nCodage de texte", "Zorvane Quill\nText encoding"},
            {"bouton_jeu", "Zorvane Tiles\nMode jeu", "Zorvane Tiles\nGame mode"},
            {"bouton_tableau_periodique", "Zorvane Atlas\nTableau périodique",
             "Zorvane Atlas\nPeriodic table"},
            {"bouton_compounds", "Zorvane Mixes\nComposés chimiques",
             "Zorvane Mixes\nChemical compounds"},
            {"bouton_a_propos", "À propos", "About"},
        };
        // The texts hold accented letters, so they are decoded as UTF-8; reading them as Latin-1
        // would turn each accented letter into two wrong characters.
        for (const auto& ligne : textes)
            QTest::newRow(ligne[0]) << QString::fromUtf8(ligne[0]) << QString::fromUtf8(ligne[1])
                                    << QString::fromUtf8(ligne[2]);
    }
    void textes_en_francais_puis_en_anglais() {
        QFETCH(QString, nom);
        QFETCH(QString, francais);
        QFETCH(QString, anglais);
        QCOMPARE(texte_affiche(*fenetre, nom), francais);

        auto* combo = controle<QComboBox>("combo_langue");
        combo->setFocus();
        // From "Français" at index 0, one Down press selects "English" at index 1. A key press
        // counts as a choice by the user, so activated is emitted, which a plain setCurrentIndex()
        // would not do.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(fenetre->langue, std::string("en"));
        QCOMPARE(texte_affiche(*fenetre, nom), anglais);
        // Language names are never translated.
        QCOMPARE(combo->currentText(), QStringLiteral("English"));
        QCOMPARE(combo->itemText(0), QStringLiteral("Français"));
    }

    // For each module button: its background at rest, its background while pressed, and the class
    // name, with its namespace, of the window it must open. The class is compared as text, so no
    // header of those windows is needed here.
    void boutons_de_module_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("fond");
        QTest::addColumn<QString>("fond_actif");
        QTest::addColumn<QString>("fenetre_ouverte");
        const char* const boutons[][4] = {
            {"bouton_recherche", "#1a8a8a", "#136868", "zorvane::gui::FenetreRecherche"},
            {"bouton_statistiques", "#2a5a9e", "#1f4478", "zorvane::gui::FenetreStatistiques"},
            {"bouton_codage", "#6a3aad", "#502c82", "zorvane::gui::FenetreCodage"},
            {"bouton_jeu", "#e67e22", "#b8631a", "zorvane::gui::DialogueConfigurationPartie"},
            {"bouton_tableau_periodique", "#2a9e4f", "#1f7a3c",
             "zorvane::gui::FenetreTableauPeriodique"},
            {"bouton_compounds", "#b8336a", "#8f2751", "zorvane::gui::FenetreComposes"},
            {"bouton_a_propos", "#607080", "#4a5866", "zorvane::gui::FenetreAPropos"},
        };
        for (const auto& ligne : boutons)
            QTest::newRow(ligne[0])
                << QString::fromLatin1(ligne[0]) << QString::fromLatin1(ligne[1])
                << QString::fromLatin1(ligne[2]) << QString::fromLatin1(ligne[3]);
    }
    void boutons_de_module() {
        QFETCH(QString, nom);
        QFETCH(QString, fond);
        QFETCH(QString, fond_actif);
        QFETCH(QString, fenetre_ouverte);
        auto* bouton = fenetre->findChild<QPushButton*>(nom);
        QVERIFY(bouton != nullptr);
        QVERIFY(bouton->font().bold());
        QCOMPARE(bouton->font().pointSize(), 9);
        QCOMPARE(bouton->cursor().shape(), Qt::PointingHandCursor);
        // The pixels below are read from a grabbed image of the button, so it needs a real size
        // from the layout first.
        QTRY_VERIFY(bouton->width() > 0);

        // Takes a pixel 3 in from the top left corner, past the very edge and far from the centred
        // caption. The check that follows reads the opposite corner, so a gradient or a
        // half-painted background fails too.
        const auto couleur_fond = [bouton] { return bouton->grab().toImage().pixelColor(3, 3); };
        QCOMPARE(couleur_fond(), QColor(fond));
        QCOMPARE(bouton->grab().toImage().pixelColor(bouton->width() - 3, bouton->height() - 3),
                 QColor(fond));
        QTRY_COMPARE(fenetre->chargements, 1);

        // Loaded words, and the dictionaries the statistics read, so that every tool opens.
        const auto programme = zorvane::tests::chemin(environnement->programme.path());
        for (const char* code : {"fr", "en", "es"})
            zorvane::tests::ecrire(programme / "dictionaries" / (std::string(code) + ".txt"),
                                   "fer\nsel\n");
        // Set directly, because the loading step of this test window only counts and fills
        // nothing.
        fenetre->mots_charges = {"fer", "sel"};
        // A picture of the windows that exist before the click; those that appear afterwards are
        // found by comparison with it.
        const QWidgetList avant = QApplication::topLevelWidgets();
        // The game's setup dialog waits for an answer: it is noted and closed.
        QStringList dialogues_modaux;
        // A modal dialog runs its own event loop, so the mouse release below does not return until
        // the dialog closes. This timer keeps firing inside that loop, which is the only place
        // from which the test can still act.
        QTimer guetteur;
        guetteur.setInterval(10);
        // Closing the dialog ends its loop and lets the click return. The class name is noted
        // first, because by the time the windows are compared this dialog is no longer visible.
        connect(&guetteur, &QTimer::timeout, this, [&dialogues_modaux] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
                dialogues_modaux << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        // Press and release are sent separately so that the pressed colour can be read between
        // them. The button acts on the release, hence the watcher is started only just before it.
        QTest::mousePress(bouton, Qt::LeftButton);
        QCOMPARE(couleur_fond(), QColor(fond_actif));
        guetteur.start();
        QTest::mouseRelease(bouton, Qt::LeftButton);
        guetteur.stop();

        // That button's window, and no other, opens.
        QStringList ouvertes = dialogues_modaux;
        // Adds the windows that stay open to the dialogs already noted. Hidden top-level widgets
        // are skipped, since they may be created along the way without having been opened for the
        // user.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!avant.contains(w) && w->isVisible())
                ouvertes << QString::fromLatin1(w->metaObject()->className());
        QCOMPARE(ouvertes, QStringList{fenetre_ouverte});
    }

    void chaque_commande_produit_son_effet() {
        QTRY_COMPARE(fenetre->chargements, 1);
        auto& appels = fenetre->appels;
        // Takes the expected wording from the same table as the window, so these checks are about
        // which message appears, not about how it is phrased.
        const auto fr = [](const char* cle) { return zorvane::gui::texte("fr", cle); };

        // Export: without results it says so; with results it writes the file chosen.
        auto* statut = controle<QLabel>("barre_statut");
        controle<QPushButton>("bouton_exporter")->click();
        QCOMPARE(statut->text(), fr("statut_aucun_resultat"));
        QVERIFY(dialogues->appels.empty());
        // Results are placed by hand as no analysis ran: one word with one decomposition of two
        // elements. That is enough for the export to go on to asking for a file.
        fenetre->resultats = {{"fer", {{9, 68}}}};
        const QString classeur = environnement->donnees.filePath(QStringLiteral("r.xlsx"));
        // The answer the fake save dialog will give, inside the test's own data folder. It must be
        // set before the click, which asks for the file at once.
        dialogues->fichier_choisi = classeur;
        controle<QPushButton>("bouton_exporter")->click();
        QVERIFY(QFileInfo::exists(classeur));
        QCOMPARE(dialogues->appels.size(), 1u);
        QCOMPARE(dialogues->appels[0].genre, QStringLiteral("enregistrer"));
        // The call has been checked, so it is removed; otherwise the next count in this test, and
        // the check in cleanup(), would still see it.
        dialogues->appels.clear();
        fenetre->resultats.clear();

        // The word test, by its button and by Return in its field.
        auto* resultat = controle<QLabel>("label_resultat_test");
        auto* champ = controle<QLineEdit>("champ_test");
        controle<QPushButton>("bouton_tester")->click();
        QCOMPARE(resultat->text(), fr("test_vide"));
        QVERIFY(!controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        champ->setText(QStringLiteral("fer"));
        QTest::keyClick(champ, Qt::Key_Return);
        // Only the difference from the empty-entry text matters here: it shows that Return ran a
        // test on the word.
        QVERIFY(resultat->text() != fr("test_vide"));
        // A word missing from the (empty) dictionary can be added.
        QVERIFY(controle<QPushButton>("bouton_ajouter_dico")->isEnabled());
        champ->clear();
        controle<QPushButton>("bouton_tester")->click();
        QCOMPARE(resultat->text(), fr("test_vide"));

        // Copy with nothing to copy says so.
        controle<QPushButton>("bouton_copier_chaines")->click();
        QCOMPARE(controle<QLabel>("label_copie_chaines")->text(), fr("rien_a_copier"));

        // Disabled buttons do nothing until the word test enables them; then the tested
        // word is added, and removed after a confirmation.
        zorvane::tests::ecrire(zorvane::tests::chemin(environnement->programme.path()) /
                                   "dictionaries" / "fr.txt",
                               "sel\n");
        // Kept in step with the file written just above: adding and removing act on the stored
        // dictionary as well as on this list, and the two should start out equal.
        fenetre->mots_charges = {"sel"};
        auto* ajouter = controle<QPushButton>("bouton_ajouter_dico");
        auto* retirer = controle<QPushButton>("bouton_retirer_dico");
        // Taken before the clicks on the disabled buttons, because either action would leave its
        // own message in the status line.
        const QString statut_avant = statut->text();
        QTest::mouseClick(ajouter, Qt::LeftButton);
        QTest::mouseClick(retirer, Qt::LeftButton);
        QCOMPARE(statut->text(), statut_avant);
        QCOMPARE(fenetre->mots_charges, (std::vector<std::string>{"sel"}));
        QVERIFY(dialogues->appels.empty());
        // "fer" is missing from both the list and the file at this point, so the test enables the
        // add button. The word is then appended after "sel".
        tester_fer();
        QTest::mouseClick(ajouter, Qt::LeftButton);
        QCOMPARE(fenetre->mots_charges, (std::vector<std::string>{"sel", "fer"}));
        controle<QPushButton>("bouton_tester")->click(); // now in the dictionary
        QVERIFY(retirer->isEnabled());
        QTest::mouseClick(retirer, Qt::LeftButton);
        QCOMPARE(dialogues->appels.size(), 1u);
        QCOMPARE(dialogues->appels[0].genre, QStringLiteral("question"));
        dialogues->appels.clear();
        QCOMPARE(fenetre->mots_charges, (std::vector<std::string>{"sel"}));

        // The filter rebuilds the word list at each key; choosing a row selects its word.
        auto* arbre = controle<QTreeView>("arbre");
        // Filling the results directly does not touch the list on screen, so the next line
        // rebuilds it before the filter is tried.
        fenetre->resultats = {{"fer", {{9, 68}}}};
        fenetre->_reconstruire_arbre_mots();
        auto* filtre = controle<QLineEdit>("champ_filtre_mots");
        // The two keys arrive one after the other: "fx" matches no word and empties the list, and
        // Backspace leaves "f", which brings "fer" back. No button is pressed in between, so the
        // rebuild must follow the typing.
        QTest::keyClicks(filtre, QStringLiteral("fx"));
        QCOMPARE(arbre->model()->rowCount(), 0);
        QTest::keyClick(filtre, Qt::Key_Backspace);
        QCOMPARE(arbre->model()->rowCount(), 1);
        // A row that comes back through the filter is not selected by itself. Only the change of
        // current row below sets the word.
        QCOMPARE(fenetre->mot_selectionne, std::nullopt);
        arbre->setCurrentIndex(arbre->model()->index(0, 0));
        QCOMPARE(fenetre->mot_selectionne, std::optional<std::string>("fer"));

        auto* canevas = controle<QScrollArea>("canevas_defilement_decomposition");
        const QPoint centre = canevas->viewport()->rect().center();
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user. The
        // event goes to the viewport because that is the widget under the pointer in a scroll
        // area.
        QWheelEvent molette(centre, canevas->viewport()->mapToGlobal(centre), QPoint(),
                            QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                            false);
        QApplication::sendEvent(canevas->viewport(), &molette);
        QCOMPARE(appels["_sur_molette_decomposition"], 1);
        QCOMPARE(canevas->verticalScrollBar()->singleStep(), 30);
    }

    void changer_de_mode_reanalyse_sans_recharger() {
        QTRY_COMPARE(fenetre->chargements, 1);
        // The modes of the analyses run, kept past this test for a worker still finishing.
        struct Analyses {
            std::mutex verrou;
            std::vector<std::string> modes;
        };
        // The analyser runs on a worker, so the list has a mutex, and the closure shares ownership
        // of both. modes() hands out a copy taken under the lock, which the test can compare while
        // a worker adds to the original.
        const auto analyses = std::make_shared<Analyses>();
        fenetre->_analyseur = [analyses](const std::vector<std::string>&, const std::string&,
                                         const std::string& mode) {
            const std::lock_guard garde(analyses->verrou);
            analyses->modes.push_back(mode);
            return zorvane::solver::Resultats{};
        };
        const auto modes = [analyses] {
            const std::lock_guard garde(analyses->verrou);
            return analyses->modes;
        };
        // Must come before the next line: once "fer" is among the loaded words it counts as
        // present, the add button stays disabled and the helper's check fails.
        tester_fer();
        fenetre->mots_charges = {"fer"};

        auto* strict = controle<QRadioButton>("radio_strict");
        QTest::mouseClick(strict, Qt::LeftButton);
        QCOMPARE(fenetre->mode, std::string("strict"));
        verifier_zone_test_videe();
        // The analysis runs in the background, so the list is waited for. Waiting after each click
        // also makes sure that the modes are recorded in the order of the clicks.
        QTRY_COMPARE(modes(), (std::vector<std::string>{"strict"}));
        // A click on the selected button analyses again.
        QTest::mouseClick(strict, Qt::LeftButton);
        // The button was already checked, so its state does not change and toggled is not emitted.
        // The second analysis can therefore only come from the click itself.
        QVERIFY(strict->isChecked());
        QTRY_COMPARE(modes(), (std::vector<std::string>{"strict", "strict"}));
        QTest::mouseClick(controle<QRadioButton>("radio_normalise"), Qt::LeftButton);
        QCOMPARE(fenetre->mode, std::string("normalise"));
        QTRY_COMPARE(modes(), (std::vector<std::string>{"strict", "strict", "normalise"}));
        // Still the single load from the start: a change of mode works on the words already in
        // memory.
        QCOMPARE(fenetre->chargements, 1);
    }

    void choisir_la_langue_courante_recharge_aussi() {
        QTRY_COMPARE(fenetre->chargements, 1);
        tester_fer();
        auto* combo = controle<QComboBox>("combo_langue");
        // Qt also emits activated when the user picks the entry that is already current. The
        // language stays the same, yet the word test must be cleared and the dictionary loaded
        // again.
        emit combo->activated(0);
        QCOMPARE(fenetre->langue, std::string("fr"));
        verifier_zone_test_videe();
        // Compared without waiting: the loading step runs within the signal, not from a timer as
        // it does at the start.
        QCOMPARE(fenetre->chargements, 2);
        // No analysis of the loaded words starts besides the loading.
        QVERIFY(controle<QLabel>("barre_statut")->text() !=
                zorvane::gui::texte("fr", "statut_analyse_en_cours"));
        QVERIFY(controle<QProgressBar>("barre_progression")->isHidden());
    }

    void echap_deux_fois_revient_a_l_etat_de_depart() {
        activer();
        QVERIFY(fenetre->isFullScreen());
        QTest::keyClick(fenetre.get(), Qt::Key_Escape);
        QVERIFY(!fenetre->isFullScreen());
        // Leaving full screen must give an ordinary window. A maximised one would also pass the
        // previous check, hence this second one.
        QVERIFY(!fenetre->isMaximized());
        QTest::keyClick(fenetre.get(), Qt::Key_Escape);
        QVERIFY(fenetre->isFullScreen());

        // Escape from inside an entry, and the full-screen button, toggle the same way.
        auto* champ = controle<QLineEdit>("champ_test");
        champ->setFocus();
        // An entry receives keys before the window does, so this shows that it lets Escape through
        // to the toggle.
        QTest::keyClick(champ, Qt::Key_Escape);
        QVERIFY(!fenetre->isFullScreen());
        controle<QPushButton>("bouton_plein_ecran_principal")->click();
        QVERIFY(fenetre->isFullScreen());
    }

    void la_saisie_va_d_abord_au_test_de_mot() {
        activer();
        auto* champ = controle<QLineEdit>("champ_test");
        // Needs the active window from activer(). The letters typed next are sent to whatever has
        // the focus, and "es" begins "Español", so a focused language list would have reacted to
        // them.
        QCOMPARE(QApplication::focusWidget(), champ);
        // Typing a letter must not pick a language from the list.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("es"));
        QCOMPARE(champ->text(), QStringLiteral("es"));
        QCOMPARE(fenetre->langue, std::string("fr"));
        QCOMPARE(controle<QComboBox>("combo_langue")->currentIndex(), 0);
    }

    void echap_qui_ferme_une_liste_ouverte_ne_touche_pas_au_plein_ecran() {
        activer();
        auto* combo = controle<QComboBox>("combo_langue");
        combo->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // Through the platform's window, as a real key press, shortcuts included.
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(fenetre->isFullScreen());
        QCOMPARE(fenetre->langue, std::string("fr"));

        // With no pop-up open, Escape toggles as before.
        activer();
        // Sent twice in a row, out of full screen and back, so that the context menu part below
        // starts from full screen again.
        QTest::keyClick(fenetre->windowHandle(), Qt::Key_Escape);
        QVERIFY(!fenetre->isFullScreen());
        QTest::keyClick(fenetre->windowHandle(), Qt::Key_Escape);
        QVERIFY(fenetre->isFullScreen());

        // The same for the context menu of an entry.
        auto* champ = controle<QLineEdit>("champ_test");
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, champ->rect().center(),
                               champ->mapToGlobal(champ->rect().center()));
        // Queued before the menu is opened, so the key is sent from the event loop once the menu
        // is up, even if opening it blocks. If no menu appeared, nothing is sent.
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        });
        QApplication::sendEvent(champ, &menu);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // The menu had to take the key for itself. If the window had handled it too, full screen
        // would be off here.
        QVERIFY(fenetre->isFullScreen());
    }

    void chaque_controle_reste_accessible_et_lisible_data() {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<int>("langue");
        // Three sizes by two languages give six rows, with tags such as "760x480 fr". The first
        // size is the window's minimum, the tightest case for the layout; the languages are
        // positions in the combo box, 0 for French and 2 for Spanish.
        for (const QSize taille : {QSize(760, 480), QSize(1024, 700), QSize(1600, 900)})
            for (const int langue : {0, 2})
                QTest::addRow("%dx%d %s", taille.width(), taille.height(),
                              langue == 0 ? "fr" : "es")
                    << taille << langue;
    }
    void chaque_controle_reste_accessible_et_lisible() {
        QFETCH(QSize, taille);
        QFETCH(int, langue);
        auto* combo = controle<QComboBox>("combo_langue");
        combo->setCurrentIndex(langue);
        emit combo->activated(langue);
        // The window starts in full screen, where it has the size of the screen, so it must return
        // to normal before a requested size can apply.
        fenetre->showNormal();
        fenetre->resize(taille);
        QTRY_COMPARE(fenetre->size(), taille);
        QTest::qWait(200); // past the divider's placement
        QCoreApplication::processEvents();

        // Controls of the rows above the body. They are checked first and on their own, because
        // the overlap test that follows compares everything collected so far, and these 21
        // controls are the ones that must be apart.
        const char* const rangees[] = {
            "label_langue",
            "combo_langue",
            "label_mode",
            "radio_strict",
            "radio_normalise",
            "bouton_exporter",
            "label_astuce_echap_principal",
            "bouton_plein_ecran_principal",
            "bouton_recherche",
            "bouton_statistiques",
            "bouton_codage",
            "bouton_jeu",
            "bouton_tableau_periodique",
            "bouton_compounds",
            "bouton_a_propos",
            "label_tester",
            "champ_test",
            "bouton_tester",
            "bouton_ajouter_dico",
            "bouton_retirer_dico",
            "label_resultat_test",
        };
        // These are checked only for being visible and inside the window. They are added after the
        // overlap test, so they take no part in it.
        const char* const corps[] = {"label_liste",
                                     "champ_filtre_mots",
                                     "arbre",
                                     "label_decomposition",
                                     "canevas_defilement_decomposition",
                                     "label_titre_chaines",
                                     "bouton_copier_chaines",
                                     "zone_chaines",
                                     "label_info",
                                     "barre_statut"};
        // Filled by verifier() in the order of the names. The overlap loops start j at i + 1, so
        // each pair is compared once and no control is compared with itself.
        std::vector<std::pair<QString, QRect>> places;
        const QRect fenetre_entiere = fenetre->rect();
        // A failed check in here leaves only the lambda, so the remaining names are still examined
        // and one run can report several controls. A control that fails before the last line is
        // not added to places.
        const auto verifier = [&](const char* nom) {
            auto* widget = controle<QWidget>(nom);
            const QRect place(widget->mapTo(fenetre.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(widget->isVisible(), nom);
            QVERIFY2(!place.isEmpty() && fenetre_entiere.contains(place), nom);
            // A button or an entry is never squeezed below what its text needs.
            if (widget->inherits("QAbstractButton") || widget->inherits("QComboBox"))
                QVERIFY2(widget->width() >= widget->sizeHint().width(), nom);
            places.emplace_back(QString::fromLatin1(nom), place);
        };
        for (const char* nom : rangees)
            verifier(nom);
        // No two controls of the rows above the body overlap.
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j)
                QVERIFY2(!places[i].second.intersects(places[j].second),
                         qPrintable(places[i].first + u' ' + places[j].first));
        for (const char* nom : corps)
            verifier(nom);
        // The result line has the window's width under the test row.
        QCOMPARE(controle<QWidget>("label_resultat_test")->width(), taille.width() - 16);
        // The tile area gives up height first when the window is small; this sets a floor for what
        // must remain of it, even at 480 pixels high.
        QVERIFY(controle<QWidget>("canevas_defilement_decomposition")->height() > 40);
        // The copy button sits beside the chains title, not over it.
        const auto place = [&](const char* nom) {
            auto* widget = controle<QWidget>(nom);
            return QRect(widget->mapTo(fenetre.get(), QPoint(0, 0)), widget->size());
        };
        QVERIFY(!place("label_titre_chaines").intersects(place("bouton_copier_chaines")));
    }

    // The names a screen reader gets. Where the visible label ends in a colon, as in "Tester un
    // nouveau mot :", the accessible name is expected without it.
    void noms_accessibles_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("francais");
        QTest::addColumn<QString>("anglais");
        const char* const noms[][3] = {
            {"champ_test", "Tester un nouveau mot", "Test a new word"},
            {"champ_filtre_mots", "Filtrer", "Filter"},
            {"zone_chaines", "Chaînes de codes (numéros et noms des éléments)",
             "Code chains (element numbers and names)"},
            {"arbre", "Mots trouvés", "Words found"},
            {"canevas_defilement_decomposition", "Décomposition(s)", "Decomposition(s)"},
            {"surface_decompositions", "Décomposition(s)", "Decomposition(s)"},
            {"bouton_tester", "Tester", "Test"},
        };
        for (const auto& ligne : noms)
            QTest::newRow(ligne[0]) << QString::fromUtf8(ligne[0]) << QString::fromUtf8(ligne[1])
                                    << QString::fromUtf8(ligne[2]);
    }
    void noms_accessibles() {
        QFETCH(QString, nom);
        QFETCH(QString, francais);
        QFETCH(QString, anglais);
        // Asks again at each call, so the second use after the change of language reads the
        // current name. A missing interface gives an empty text, which matches no row.
        const auto nom_lu = [&] {
            QAccessibleInterface* interface =
                QAccessible::queryAccessibleInterface(fenetre->findChild<QWidget*>(nom));
            return interface != nullptr ? interface->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nom_lu(), francais);
        auto* combo = controle<QComboBox>("combo_langue");
        // Both steps are needed: the first moves the entry shown, the second tells the window, as
        // a choice by the user would.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(nom_lu(), anglais);
    }

    void les_champs_sont_lies_a_leur_libelle_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("langue") << QStringLiteral("combo_langue") << QStringLiteral("label_langue");
        QTest::newRow("test") << QStringLiteral("champ_test") << QStringLiteral("label_tester");
        QTest::newRow("filtre") << QStringLiteral("champ_filtre_mots")
                                << QStringLiteral("label_filtre_mots");
        QTest::newRow("chaînes") << QStringLiteral("zone_chaines")
                                 << QStringLiteral("label_titre_chaines");
    }
    void les_champs_sont_lies_a_leur_libelle() {
        QFETCH(QString, champ);
        QFETCH(QString, libelle);
        QAccessibleInterface* interface =
            QAccessible::queryAccessibleInterface(fenetre->findChild<QWidget*>(champ));
        QVERIFY(interface != nullptr);
        // A field can have several relations, so one match is enough. Each pair holds the related
        // interface and the kind of relation, and here it must lead back to the label widget
        // itself, not merely to one with the same text.
        bool lie = false;
        for (const auto& [autre, relation] : interface->relations(QAccessible::Label))
            lie |= autre->object() == fenetre->findChild<QWidget*>(libelle);
        QVERIFY(lie);
    }

    void chaque_controle_a_un_nom_accessible() {
        fenetre->_mettre_a_jour_statut(QStringLiteral("Chargement"));
        int controles = 0;
        // Walks through every descendant, including those Qt creates inside its own controls, so a
        // control added later is covered without being listed. In the loop, the local controle
        // hides the member function of that name.
        for (QWidget* widget : fenetre->findChildren<QWidget*>()) {
            const bool controle =
                widget->inherits("QAbstractButton") || widget->inherits("QLineEdit") ||
                widget->inherits("QComboBox") || widget->inherits("QTreeView") ||
                widget->inherits("QPlainTextEdit") || widget->inherits("QScrollArea") ||
                widget->inherits("QProgressBar");
            if (!controle)
                continue;
            ++controles;
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
            // The object name is shown on failure; without it the report would not say which of
            // the many controls has no name.
            QVERIFY2(interface != nullptr && !interface->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
        // Guards against an empty success: if the search or the class names matched nothing, the
        // loop would check nothing and the test would still pass.
        QVERIFY(controles >= 20);
    }

    void l_ordre_de_tabulation_suit_l_ecran() {
        activer();
        // Presses Tab from the current focus and notes each stop until the language list comes
        // round again. The caller must first put the focus on that list, and the limit of 40 ends
        // the walk if the focus never returns to it.
        const auto un_tour = [] {
            QStringList ordre;
            for (int i = 0; i < 40; ++i) {
                QWidget* focus = QApplication::focusWidget();
                // The list is accepted at i = 0, where the tour starts, and ends it at any later
                // step. A null focus ends it too, leaving a short list that fails the comparison.
                if (focus == nullptr ||
                    (i > 0 && focus->objectName() == QLatin1String("combo_langue")))
                    break;
                ordre << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            return ordre;
        };
        const QStringList modules{QStringLiteral("bouton_recherche"),
                                  QStringLiteral("bouton_statistiques"),
                                  QStringLiteral("bouton_codage"),
                                  QStringLiteral("bouton_jeu"),
                                  QStringLiteral("bouton_tableau_periodique"),
                                  QStringLiteral("bouton_compounds"),
                                  QStringLiteral("bouton_a_propos")};
        const QStringList bas{QStringLiteral("champ_test"),
                              QStringLiteral("bouton_tester"),
                              QStringLiteral("champ_filtre_mots"),
                              QStringLiteral("arbre"),
                              QStringLiteral("bouton_copier_chaines"),
                              QStringLiteral("zone_chaines")};
        // Seventeen stops in all: four from the top row, seven modules and six below. Only the
        // mode button varies, because a group of radio buttons is a single stop for Tab.
        const auto attendu = [&](const char* mode) {
            return QStringList{QStringLiteral("combo_langue"), QString::fromLatin1(mode),
                               QStringLiteral("bouton_exporter"),
                               QStringLiteral("bouton_plein_ecran_principal")} +
                   modules + bas;
        };
        // The keyboard enters the mode buttons at the checked one; the disabled add and
        // remove buttons are passed over.
        controle<QComboBox>("combo_langue")->setFocus();
        QCOMPARE(un_tour(), attendu("radio_normalise"));
        // Moves the check mark, and with it the stop where Tab enters the group. The focus is then
        // put back on the language list for the second tour.
        controle<QRadioButton>("radio_strict")->click();
        controle<QComboBox>("combo_langue")->setFocus();
        QCOMPARE(un_tour(), attendu("radio_strict"));
    }

    void seul_un_changement_de_largeur_redessine_les_cases() {
        fenetre->showNormal();
        fenetre->resize(900, 560);
        QTRY_COMPARE(fenetre->size(), QSize(900, 560));
        QTest::qWait(200); // past the divider's timer, which moves the divider once
        auto* canevas = controle<QScrollArea>("canevas_defilement_decomposition");
        auto* cadre = controle<QWidget>("cadre_canvas");
        QCOMPARE(cadre->width(), canevas->viewport()->width());

        // The redraws made while the window opened and settled are not known in advance, so the
        // checks compare with this starting value and not with a fixed number.
        const int avant = fenetre->appels["_redessiner"];
        const int hauteur_avant = canevas->viewport()->height();
        fenetre->resize(900, 500);
        // Waits until the new height has really reached the viewport. Comparing the counter
        // earlier would pass even if a redraw was still to come.
        QTRY_VERIFY(canevas->viewport()->height() != hauteur_avant);
        QCoreApplication::processEvents();
        QCOMPARE(fenetre->appels["_redessiner"], avant);

        const int largeur_avant = canevas->viewport()->width();
        fenetre->resize(1000, 500);
        QTRY_VERIFY(canevas->viewport()->width() != largeur_avant);
        // More than before, not exactly one more: a single resize may reach the area in several
        // steps.
        QVERIFY(fenetre->appels["_redessiner"] > avant);
        QCOMPARE(cadre->width(), canevas->viewport()->width());
    }

    void le_separateur_se_place_a_540_pixels() {
        auto* corps = controle<QSplitter>("_cadre_corps");
        // The divider is placed by a timer after the window opens, so the position is waited for.
        // value(0) gives 0 rather than failing if the list of sizes is empty.
        QTRY_COMPARE(corps->sizes().value(0), 540);
        QCOMPARE(corps->widget(0)->width(), 540);
    }

    void sans_logo_la_fenetre_s_ouvre_avec_le_nom_seul() {
        // Drops the window and environment that init() made and starts again without the logo
        // file.
        ouvrir(Logo::absent);
        QVERIFY(fenetre->findChild<QLabel*>(QStringLiteral("logo_entete")) == nullptr);
        QCOMPARE(controle<QLabel>("nom_module_entete")->text(), QStringLiteral("Zorvane"));
        // This icon belongs to the application, not to one window, so one set by the earlier
        // window, which did have the logo, would still be seen here.
        QVERIFY(QApplication::windowIcon().isNull());
        QCOMPARE(controle<QLabel>("barre_statut")->text(), QStringLiteral("Prêt."));
    }
};

// Supplies main() with a QApplication. The generated .moc below holds the meta-object code of the
// test class, without which its slots could not be found and run.
QTEST_MAIN(TestApplicationZorvane)
#include "test_application_zorvane.moc"
