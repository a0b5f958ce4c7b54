// The compounds window: the table and detail panel, base compounds, the add form and its
// messages, the pictures' reduction, the proposal with its version check, and the game.

#include "io/mise_a_jour.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/principale/application_zorvane.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <csignal>
#include <memory>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreComposes;
using zorvane::gui::FenetreJeuComposes;
using zorvane::gui::ServicesComposes;
using zorvane::mise_a_jour::EtatVersion;
using zorvane::mise_a_jour::Verification;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

namespace {

// Both colours are in the lower-case "#rrggbb" form that QColor::name() returns, because
// couleur_label compares strings. An upper-case constant would fail even for the right colour.
const QString ROUGE = QStringLiteral("#a03030");
const QString VERT = QStringLiteral("#2a7a2a");

// Opening with WriteOnly truncates, so an existing file is replaced whole. The bytes reach the
// disk when f closes on return, before a window reads them. The folder must already exist, as
// QFile does not create it.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

using zorvane::tests::enfant;

QString texte_label(const QWidget& f, const char* nom) {
    return enfant<QLabel>(f, nom)->text();
}

// The colour is read from the palette's WindowText role. A window that coloured its messages
// through a style sheet instead would not be seen here, so messages must keep setting the palette.
QString couleur_label(const QWidget& f, const char* nom) {
    return enfant<QLabel>(f, nom)->palette().color(QPalette::WindowText).name();
}

// Rows are read in the order of the view's own model, so comparisons with this list check the
// order as well as the names.
QStringList noms_table(const QWidget& f) {
    QStringList noms;
    const QAbstractItemModel* m = enfant<QTreeView>(f, "table_composes")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        noms << m->index(r, 0).data().toString();
    return noms;
}

// Selects by name through the view's current index, as a user moving through the table would, so
// the detail panel follows by the window's own signals. The first matching row wins. When no row
// matches, QFAIL marks the test failed with the missing name.
void selectionner(const QWidget& f, const QString& nom) {
    auto* table = enfant<QTreeView>(f, "table_composes");
    const QAbstractItemModel* m = table->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == nom) {
            table->setCurrentIndex(m->index(r, 0));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("pas de ligne ") + nom));
}

// Fills the three fields and submits through the real button. An omitted explanation is written as
// an empty text, so nothing is left over from an earlier entry.
void saisir(const QWidget& f, const QString& nom, const QString& formule,
            const QString& explication = {}) {
    enfant<QLineEdit>(f, "champ_nom_compose")->setText(nom);
    enfant<QLineEdit>(f, "champ_formule_compose")->setText(formule);
    enfant<QLineEdit>(f, "champ_explication_compose")->setText(explication);
    QTest::mouseClick(enfant<QPushButton>(f, "bouton_ajouter_compose"), Qt::LeftButton);
}

void cliquer(const QWidget& f, const char* nom) {
    QTest::mouseClick(enfant<QPushButton>(f, nom), Qt::LeftButton);
}

} // namespace

// Each test runs against a temporary program folder and user folder that init() fills, with a
// French main window on top. A test opens the compounds window through ouvrir(), drives it through
// its widgets by object name, then reads back the labels, the table, the user's file, or the links
// and check count recorded by the fake services. QtTest uses one instance of this class for the
// whole run, so state kept in its fields must be reset in init().
class TestFenetreComposes : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // Shared between the main window and the compounds window opened by ouvrir(), so init()
    // creates it before either of them.
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationZorvane> application;
    std::vector<QUrl> liens;                            // links handed to the URL opener
    Verification reponse{EtatVersion::a_jour, "1.7.0"}; // what the fake check answers
    // Number of times the fake check has been called. It tells a submission that was turned away,
    // which leaves 0, from one that went through, which gives 1.
    int verifications = 0;

    QString programme(const QString& relatif) const {
        return environnement->programme.filePath(relatif);
    }
    // The user's own list lives in the data folder, apart from the base list in the program
    // folder. The name ends in "fr" because the windows tested here are opened in French.
    QString fichier_utilisateur() const {
        return environnement->donnees.filePath(QStringLiteral("composes/composes_fr.txt"));
    }
    // A file that cannot be opened reads as empty. Comparing the contents before and after an
    // action therefore works whether or not the user's file exists yet.
    QByteArray contenu_utilisateur() const {
        QFile f(fichier_utilisateur());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Stands in for the browser and the network. The opener records the address and reports
    // success; the check counts its calls and returns the value that reponse has at that moment,
    // so a test may set reponse after the window is open. The lambdas capture this, which outlives
    // the windows because cleanup() destroys them first.
    ServicesComposes services() {
        return {[this](const QUrl& url) {
                    liens.push_back(url);
                    return true;
                },
                [this] {
                    ++verifications;
                    return reponse;
                },
                {}};
    }
    // A window of the main window's current language, shown as the main window opens it.
    QPointer<FenetreComposes> ouvrir(ServicesComposes s) {
        // The main window is the parent and so owns this one if it is still open at cleanup(). The
        // QPointer returned becomes null when the window deletes itself on close, which several
        // tests rely on.
        auto* fenetre =
            new FenetreComposes(application->session(), dialogues, std::move(s), application.get());
        zorvane::gui::_afficher_plein_ecran_outil(fenetre);
        return fenetre;
    }
    QPointer<FenetreComposes> ouvrir() { return ouvrir(services()); }

private slots:
    // Runs before each test function and again before each data row, so a compound added by one
    // row cannot turn up in the next. The environment comes first because it supplies the folders
    // that the files are written into.
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        QDir(environnement->programme.path()).mkpath(QStringLiteral("composes/diagrammes"));
        // One line per compound: name, formula, then an optional explanation, separated by bars.
        // "eau" has an explanation and "sel" has none.
        ecrire(programme(QStringLiteral("composes/composes_fr.txt")),
               "eau|H2O|Indispensable à toute vie connue.\nsel|NaCl\n");
        // The English list uses another name on purpose: a French window that read it by mistake
        // would show "water" in place of "eau".
        ecrire(programme(QStringLiteral("composes/composes_en.txt")), "water|H2O\n");
        // Pictures are found by formula, so H2O.png belongs to "eau". At 520 pixels wide it has to
        // be reduced, while the 260 pixel picture below is the widest that stays as it is.
        QImage large(520, 90, QImage::Format_RGB32);
        large.fill(Qt::blue);
        large.save(programme(QStringLiteral("composes/diagrammes/H2O.png")));
        QImage juste(260, 50, QImage::Format_RGB32);
        juste.fill(Qt::red);
        juste.save(programme(QStringLiteral("composes/diagrammes/NaCl.png")));
        // Plain text under a picture's name, so that loading it as an image fails. The test of
        // unreadable pictures adds a CO2 compound to reach it.
        ecrire(programme(QStringLiteral("composes/diagrammes/CO2.png")), "pas une image");
        dialogues = std::make_shared<DialoguesFactices>();
        application = zorvane::tests::fenetre_sans_chargement(dialogues);
        // The test object is reused, so links, answer and counter would otherwise carry over from
        // the previous test.
        liens.clear();
        reponse = {EtatVersion::a_jour, "1.7.0"};
        verifications = 0;
    }
    // The main window goes first and takes its child windows with it, while the folders of the
    // environment are still there.
    void cleanup() {
        application.reset();
        environnement.reset();
    }

    // Takes the main window's own route in place of ouvrir(), to check the attributes, titles and
    // initial state that the other tests take for granted.
    void ouverture_depuis_la_fenetre_principale() {
        application->ouvrir_compounds();
        auto* fenetre = application->findChild<FenetreComposes*>();
        QVERIFY(fenetre != nullptr);
        QVERIFY(fenetre->isWindow());
        QVERIFY(fenetre->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(zorvane::gui::_est_plein_ecran(*fenetre));
        QCOMPARE(fenetre->minimumSize(), QSize(520, 480));
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("Zorvane Mixes — Composés chimiques"));
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel"}));
        const QAbstractItemModel* m = enfant<QTreeView>(*fenetre, "table_composes")->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Formule"));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("NaCl"));
        QCOMPARE(texte_label(*fenetre, "label_explication_compose"),
                 QStringLiteral("Cliquez sur un composé à gauche pour voir son explication."));
        // With nothing selected, the remove button is disabled and also has no text. Its caption
        // appears once a compound is selected.
        QVERIFY(!enfant<QPushButton>(*fenetre, "bouton_retirer_compose")->isEnabled());
        QVERIFY(enfant<QPushButton>(*fenetre, "bouton_retirer_compose")->text().isEmpty());
        // Submitting concerns the last compound added in this window, so the button stays disabled
        // until there is one.
        QVERIFY(!enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane")->isEnabled());
        // The buddy link is what lets the label's keyboard shortcut move the focus to the field.
        QCOMPARE(enfant<QLabel>(*fenetre, "label_nom_compose")->buddy(),
                 enfant<QLineEdit>(*fenetre, "champ_nom_compose"));

        // Escape closes it at once.
        const QPointer<FenetreComposes> garde(fenetre);
        // The window is made active before the key is sent. Escape goes to the name field and not
        // to the window, which shows that the form does not swallow it.
        QApplication::setActiveWindow(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QTest::keyClick(enfant<QLineEdit>(*fenetre, "champ_nom_compose"), Qt::Key_Escape);
        // A window that deletes itself on close does so from the event loop, a little after
        // close() returns, so the pointer is polled instead of being checked at once.
        QTRY_VERIFY(garde.isNull());
    }

    // Each row gives a name and a formula to type, and the exact message expected. Each one breaks
    // a single rule, so the message can only come from that rule.
    void ajout_refuse_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("formule");
        QTest::addColumn<QString>("message");
        // Two spaces count as an empty formula, so the entry is trimmed before it is tested.
        QTest::newRow("formule vide") << "sucre"
                                      << "  "
                                      << "Le nom et la formule sont obligatoires.";
        QTest::newRow("nom vide") << ""
                                  << "H2O"
                                  << "Le nom et la formule sont obligatoires.";
        // Symbols are case sensitive and positions count from zero. In "NaCL", Na takes 0 and 1, C
        // takes 2, and the L at 3 starts no known symbol.
        QTest::newRow("formule illisible")
            << "sel fin"
            << "NaCL"
            << "Fragment non reconnu dans la formule 'NaCL' (à partir de la position 3 : 'L')";
        // "SEL" clashes with the base compound "sel", since names are compared without regard to
        // case. The message quotes the name as typed.
        QTest::newRow("doublon à la casse près") << "SEL"
                                                 << "NaCl"
                                                 << "Un composé nommé « SEL » existe déjà.";
        // The bar separates the fields of a line in the compounds file, so a name containing one
        // would be read back as something else. The formula H2 is valid, leaving the name as the
        // sole reason for refusal.
        QTest::newRow("nom avec barre")
            << "a|b"
            << "H2"
            << "Le nom du composé ne peut contenir ni « | » ni saut de ligne.";
    }
    // A refusal must leave no trace: same file, same table, same entries in the form, and still
    // nothing to submit.
    void ajout_refuse() {
        QFETCH(QString, nom);
        QFETCH(QString, formule);
        QFETCH(QString, message);
        const auto fenetre = ouvrir();
        // Read after the window is open, so that anything opening may write to the user's file
        // does not count as a change.
        const QByteArray avant = contenu_utilisateur();
        saisir(*fenetre, nom, formule, QStringLiteral("une note"));
        QCOMPARE(texte_label(*fenetre, "label_resultat_compose"), message);
        QCOMPARE(couleur_label(*fenetre, "label_resultat_compose"), ROUGE);
        QCOMPARE(contenu_utilisateur(), avant);
        // The entries stay as typed.
        QCOMPARE(enfant<QLineEdit>(*fenetre, "champ_nom_compose")->text(), nom);
        QCOMPARE(enfant<QLineEdit>(*fenetre, "champ_formule_compose")->text(), formule);
        QCOMPARE(enfant<QLineEdit>(*fenetre, "champ_explication_compose")->text(),
                 QStringLiteral("une note"));
        QVERIFY(!enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane")->isEnabled());
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel"}));
    }

    // Follows one compound from entry to removal, with a base compound selected in between to
    // compare how the two are protected.
    void ajout_reussi_puis_retrait() {
        const auto fenetre = ouvrir();
        // The spaces around the name must be dropped: the message and the table below both show
        // "sucre" without them.
        saisir(*fenetre, QStringLiteral(" sucre "), QStringLiteral("C12H22O11"),
               QStringLiteral("Du sucre de table."));
        QCOMPARE(texte_label(*fenetre, "label_resultat_compose"),
                 QStringLiteral("« sucre » ajouté avec succès."));
        QCOMPARE(couleur_label(*fenetre, "label_resultat_compose"), VERT);
        for (const char* champ :
             {"champ_nom_compose", "champ_formule_compose", "champ_explication_compose"})
            QVERIFY(enfant<QLineEdit>(*fenetre, champ)->text().isEmpty());
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel", "sucre"}));
        QVERIFY(enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane")->isEnabled());
        // The window remembers the compound just added, explanation included.
        QCOMPARE(fenetre->dernier_compose_ajoute()->explication, std::string("Du sucre de table."));

        // A base compound is protected; the user's own can go.
        selectionner(*fenetre, QStringLiteral("eau"));
        QCOMPARE(texte_label(*fenetre, "label_titre_compose"), QStringLiteral("eau (H2O)"));
        QCOMPARE(texte_label(*fenetre, "label_protection_compose"),
                 QStringLiteral("Composé fourni avec Zorvane -- ne peut pas être retiré."));
        // The same button is kept for both selections, so the checks show it changing from
        // disabled to enabled as the selection moves from "eau" to "sucre".
        auto* retirer = enfant<QPushButton>(*fenetre, "bouton_retirer_compose");
        QCOMPARE(retirer->text(), QStringLiteral("Retirer ce composé"));
        QVERIFY(!retirer->isEnabled());
        fenetre->retirer(); // even called directly, a base compound stays
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel", "sucre"}));

        selectionner(*fenetre, QStringLiteral("sucre"));
        QVERIFY(texte_label(*fenetre, "label_protection_compose").isEmpty());
        QCOMPARE(texte_label(*fenetre, "label_explication_compose"),
                 QStringLiteral("Du sucre de table."));
        // No picture exists for C12H22O11, so the detail panel must hold a null image and not keep
        // one from the previous selection.
        QVERIFY(fenetre->image_affichee().isNull());
        QVERIFY(retirer->isEnabled());
        QTest::mouseClick(retirer, Qt::LeftButton);
        // Removal also clears the selection: the title empties, the invitation to click comes back
        // and the button is disabled again.
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel"}));
        QVERIFY(texte_label(*fenetre, "label_titre_compose").isEmpty());
        QCOMPARE(texte_label(*fenetre, "label_explication_compose"),
                 QStringLiteral("Cliquez sur un composé à gauche pour voir son explication."));
        QVERIFY(!retirer->isEnabled());
        QVERIFY(!contenu_utilisateur().contains("sucre"));
    }

    // Sizes are divided by a whole factor and rounded up. For 520 by 90 with factor 3, 520 / 3 is
    // 173.3, which gives 174, and 90 / 3 gives 30.
    void images_reduites_par_un_facteur_entier_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("520 pixels, facteur 3") << "eau" << QSize(174, 30);
        QTest::newRow("260 pixels, inchangée") << "sel" << QSize(260, 50);
    }
    void images_reduites_par_un_facteur_entier() {
        QFETCH(QString, nom);
        QFETCH(QSize, taille);
        const auto fenetre = ouvrir();
        selectionner(*fenetre, nom);
        // Both the picture the window reports and the pixmap really set on the label are checked,
        // so neither can be scaled without the other.
        QCOMPARE(fenetre->image_affichee().size(), taille);
        QCOMPARE(enfant<QLabel>(*fenetre, "label_image_compose")->pixmap().size(), taille);
    }

    // Up to 260 pixels the factor is 1. Beyond that it is the whole part of width / 260, plus one:
    // 261 gives 1 + 1 = 2, 520 gives 2 + 1 = 3, and 780 gives 3 + 1 = 4. An exact multiple such as
    // 520 therefore takes the larger factor.
    void facteur_de_reduction() {
        // Naming std::pair in the first entry fixes the element type, which is what allows plain
        // braces for the others.
        for (const auto& [largeur, facteur] :
             {std::pair{100, 1}, {260, 1}, {261, 2}, {520, 3}, {600, 3}, {780, 4}})
            QCOMPARE(FenetreComposes::facteur_reduction(largeur), facteur);
    }

    // A CO2.png file exists but holds text. The window must treat it like a missing picture, with
    // a null image and no error, and show the stock sentence because no explanation was given.
    void image_illisible_ou_absente_et_explication_vide() {
        const auto fenetre = ouvrir();
        saisir(*fenetre, QStringLiteral("gaz carbonique"), QStringLiteral("CO2"));
        selectionner(*fenetre, QStringLiteral("gaz carbonique"));
        QVERIFY(fenetre->image_affichee().isNull());
        QCOMPARE(texte_label(*fenetre, "label_explication_compose"),
                 QStringLiteral("Aucune explication disponible pour ce composé pour l'instant."));
    }

    void la_fenetre_garde_la_langue_de_son_ouverture() {
        // Texts, list and protection all stay French after the main window switches.
        const auto fenetre = ouvrir();
        // The session changes language while the window is open. Refreshing the table directly
        // then forces the list to be read again, which is when a window using the session's
        // current language would switch to "water".
        application->session().definir_langue(zorvane::langues::CodeLangue("en"));
        fenetre->_rafraichir_table();
        QCOMPARE(noms_table(*fenetre), (QStringList{"eau", "sel"}));
        selectionner(*fenetre, QStringLiteral("eau"));
        QCOMPARE(texte_label(*fenetre, "label_protection_compose"),
                 QString::fromUtf8("Composé fourni avec Zorvane -- ne peut pas être retiré."));
        // The English base list has no "eau", so checking protection against that list would leave
        // the button enabled here.
        QVERIFY(!enfant<QPushButton>(*fenetre, "bouton_retirer_compose")->isEnabled());
        QCOMPARE(enfant<QPushButton>(*fenetre, "bouton_ajouter_compose")->text(),
                 QStringLiteral("Ajouter"));
    }

    // The state is passed as an int and turned back into an EtatVersion in the test. An empty
    // colour means that no colour is checked, and lien_ouvert says whether the submission page
    // must open.
    void soumission_data() {
        QTest::addColumn<int>("etat");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("couleur");
        QTest::addColumn<bool>("lien_ouvert");
        // Without a connection nothing is opened. The null version becomes an absent one in the
        // answer.
        QTest::newRow("hors ligne")
            << int(EtatVersion::hors_ligne) << QString()
            << "Aucune connexion Internet détectée -- reconnectez-vous puis réessayez." << ROUGE
            << false;
        // A newer version is announced in amber but does not block the submission: the link still
        // opens.
        QTest::newRow("nouvelle version")
            << int(EtatVersion::nouvelle) << "2.0.0"
            << QStringLiteral("Une nouvelle version de Zorvane (2.0.0) est disponible sur %1.")
                   .arg(QString::fromUtf8(zorvane::gui::hote_site().data()))
            << "#a06a00" << true;
        // A version number broken over lines by the server is shown on one line.
        QTest::newRow("version sur plusieurs lignes")
            << int(EtatVersion::nouvelle) << "2\n\n.\r\n0"
            << QStringLiteral("Une nouvelle version de Zorvane (2.0) est disponible sur %1.")
                   .arg(QString::fromUtf8(zorvane::gui::hote_site().data()))
            << "#a06a00" << true;
        // When the program is up to date no message is shown, and the link opens straight away.
        QTest::newRow("à jour") << int(EtatVersion::a_jour) << "1.7.0" << QString() << QString()
                                << true;
    }
    void soumission() {
        QFETCH(int, etat);
        QFETCH(QString, version);
        QFETCH(QString, message);
        QFETCH(QString, couleur);
        QFETCH(bool, lien_ouvert);
        // Nothing added yet: the button does nothing.
        const auto fenetre = ouvrir();
        // Called directly because the button is disabled at this point and a click would prove
        // nothing. No check may start without an added compound.
        fenetre->soumettre_a_zorvane();
        QCOMPARE(verifications, 0);

        // The accents in the name and the missing explanation make the link comparison below cover
        // encoding and an empty field.
        saisir(*fenetre, QStringLiteral("acide acétique"), QStringLiteral("CH3COOH"));
        // isNull() is true for the QString() of the offline row, which gives an answer without a
        // version. The answer is set after opening, which works because the fake check reads it
        // when called.
        reponse = {static_cast<EtatVersion>(etat),
                   version.isNull() ? std::nullopt : std::optional(version.toStdString())};
        auto* bouton = enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane");
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCOMPARE(verifications, 1);
        QCOMPARE(texte_label(*fenetre, "label_statut_soumission"), message);
        if (!couleur.isEmpty())
            QCOMPARE(couleur_label(*fenetre, "label_statut_soumission"), couleur);
        // This count is checked before liens[0] is read. QCOMPARE leaves the test on a mismatch,
        // so an empty list is not indexed.
        QCOMPARE(liens.size(), std::size_t(lien_ouvert ? 1 : 0));
        if (lien_ouvert)
            QCOMPARE(liens[0].toEncoded(),
                     QByteArray::fromStdString(zorvane::mise_a_jour::construire_lien_soumission(
                         "fr", "acide acétique", "CH3COOH", "")));
        // The button and the cursor must return to normal whatever the outcome, including offline.
        QVERIFY(bouton->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Looks at the window from inside the check, the one moment when the waiting state can be
    // seen.
    void pendant_la_verification() {
        QPointer<FenetreComposes> fenetre;
        bool desactive = false;
        Qt::CursorShape curseur = Qt::ArrowCursor;
        ServicesComposes s = services();
        // The lambda holds references to the local variables, so fenetre can be filled in later by
        // ouvrir(s). QVERIFY cannot be used inside, since it returns without a value; the findings
        // are stored and checked after the click.
        s.verifier = [&] {
            // Counting comes first, so if the nested call below were let through it would come
            // back here and push the count past 1.
            ++verifications;
            desactive = !enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane")->isEnabled();
            if (QApplication::overrideCursor() != nullptr)
                curseur = QApplication::overrideCursor()->shape();
            // A second click while waiting starts nothing.
            fenetre->soumettre_a_zorvane();
            return Verification{EtatVersion::a_jour, "1.7.0"};
        };
        fenetre = ouvrir(s);
        saisir(*fenetre, QStringLiteral("sucre"), QStringLiteral("C12H22O11"));
        cliquer(*fenetre, "bouton_soumettre_zorvane");
        QVERIFY(desactive);
        QCOMPARE(curseur, Qt::WaitCursor);
        QCOMPARE(verifications, 1);
        QCOMPARE(liens.size(), std::size_t(1));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Covers a user closing the window while the version check is running.
    void fenetre_fermee_pendant_la_verification() {
        QPointer<FenetreComposes> fenetre;
        ServicesComposes s = services();
        s.verifier = [&] {
            // close() merely schedules the deletion, and the next line carries it out at once.
            // When the check returns, soumettre_a_zorvane resumes with its window already
            // destroyed, so it must confirm that the window is alive before using any member.
            fenetre->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // In a live window this answer opens the link, as the soumission rows show. An empty
            // liens therefore proves that the submission stopped because the window was gone.
            return Verification{EtatVersion::nouvelle, "2.0.0"};
        };
        fenetre = ouvrir(s);
        saisir(*fenetre, QStringLiteral("sucre"), QStringLiteral("C12H22O11"));
        fenetre->soumettre_a_zorvane();
        QVERIFY(fenetre.isNull());
        QVERIFY(liens.empty());
        // The wait cursor belongs to the application and not to the window, so it has to be
        // restored even when the window has died.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

#if !defined(_WIN32)
    // Adding and removing both write the user's file. When the write fails, each must say so and
    // leave the file, the table and the entries as they were.
    void une_ecriture_impossible_est_dite_et_ne_change_rien() {
        QDir(environnement->donnees.path()).mkpath(QStringLiteral("composes"));
        QByteArray octets;
        // A line takes 41 bytes plus the digits of its number, so the 200 lines make 8200 + 490 =
        // 8690 bytes. That is over twice the 4096 limit set below, and removing one line of about
        // 42 bytes still leaves far too much to write.
        for (int i = 0; i < 200; ++i)
            octets += "compose" + QByteArray::number(i) + "|H2O|une explication assez longue\n";
        // Written before the limit is set, otherwise this write would fail too.
        ecrire(fichier_utilisateur(), octets);
        const auto fenetre = ouvrir();
        // The process may not grow a file past 4 KiB, as on a full disk.
        const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit ancienne{};
        getrlimit(RLIMIT_FSIZE, &ancienne);
        rlimit limite = ancienne;
        // Lowering the soft limit alone allows it to be raised again afterwards; a lowered hard
        // limit could not be raised by an ordinary process.
        limite.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limite);
        saisir(*fenetre, QStringLiteral("sucre"), QStringLiteral("C12H22O11"));
        // Results are copied into variables while the limit holds and compared later. A failing
        // QCOMPARE returns from the test, which would leave the limit in force for the tests that
        // follow.
        const QString apres_ajout = texte_label(*fenetre, "label_resultat_compose");
        const QString nom_garde = enfant<QLineEdit>(*fenetre, "champ_nom_compose")->text();
        // Emptied so that the message read after the removal cannot be the one left by the failed
        // addition, as both have the same text.
        enfant<QLabel>(*fenetre, "label_resultat_compose")->clear();
        selectionner(*fenetre, QStringLiteral("compose7"));
        cliquer(*fenetre, "bouton_retirer_compose");
        const QString apres_retrait = texte_label(*fenetre, "label_resultat_compose");
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, ancien_signal);

        const QString attendu =
            QStringLiteral("Impossible d'écrire le fichier « %1 » : fichier trop volumineux.")
                .arg(fichier_utilisateur());
        QCOMPARE(apres_ajout, attendu);
        QCOMPARE(apres_retrait, attendu);
        QCOMPARE(couleur_label(*fenetre, "label_resultat_compose"), ROUGE);
        // The file must be byte for byte the same, so a failed write may not truncate it or leave
        // it half written.
        QCOMPARE(contenu_utilisateur(), octets);
        // The table shows 200 names, without "eau" or "sel": once the user's file exists, it is
        // the whole list and the base list is not merged in.
        QCOMPARE(noms_table(*fenetre).size(), 200);
        QCOMPARE(nom_garde, QStringLiteral("sucre")); // the entries stay as typed
    }
#endif

    void a_sa_taille_minimale_rien_ne_se_chevauche() {
        const auto fenetre = ouvrir();
        // The window opens in full screen, where a requested size does not apply, so it goes back
        // to normal before being resized.
        fenetre->showNormal();
        fenetre->resize(fenetre->minimumSize());
        // A selected base compound fills the title, explanation and protection labels, so they are
        // measured with text in them.
        selectionner(*fenetre, QStringLiteral("eau"));
        // The window system may apply a resize later, so the size is polled. The events processed
        // next let the layouts settle before anything is measured.
        QTRY_COMPARE(fenetre->size(), QSize(520, 480));
        QCoreApplication::processEvents();
        // Gives a widget's rectangle in window coordinates, since the widgets compared may have
        // different parents. QRect's right() and bottom() are the last pixel inside: a widget at 0
        // that is 100 wide ends at 99, so a neighbour starting at 100 passes the strict
        // comparison.
        const auto cadre = [&](const char* nom) {
            auto* w = enfant<QWidget>(*fenetre, nom);
            return QRect(w->mapTo(fenetre.data(), QPoint(0, 0)), w->size());
        };
        // The table, the detail panel and the add block each keep their own room.
        QVERIFY(cadre("table_composes").right() < cadre("label_titre_compose").left());
        QVERIFY(cadre("label_explication_compose").bottom() <
                cadre("label_protection_compose").top());
        QVERIFY(cadre("bouton_retirer_compose").bottom() < cadre("cadre_ajouter_compose").top());
        // No button is squeezed below the size its text needs.
        for (QPushButton* bouton : fenetre->findChildren<QPushButton*>()) {
            // Hidden buttons are skipped because the layout gives them no room.
            if (!bouton->isVisibleTo(fenetre.data()))
                continue;
            const QSize minimum = bouton->minimumSizeHint();
            QVERIFY2(bouton->width() >= minimum.width() && bouton->height() >= minimum.height(),
                     qPrintable(bouton->objectName()));
        }
    }

    void jouer_avec_une_liste_vide() {
        QDir(environnement->donnees.path()).mkpath(QStringLiteral("composes"));
        // An empty user file replaces the base list, which leaves no compound to play with.
        ecrire(fichier_utilisateur(), "");
        const auto fenetre = ouvrir();
        cliquer(*fenetre, "bouton_jouer_compounds");
        QVERIFY(application->findChild<FenetreJeuComposes*>() == nullptr);
        // A refused game must not disturb the layout: the list window stays in full screen, and
        // the message goes to the main window's status bar.
        QVERIFY(zorvane::gui::_est_plein_ecran(*fenetre));
        QCOMPARE(texte_label(*application, "barre_statut"),
                 QStringLiteral("Aucun composé disponible pour jouer."));
    }

    void jouer_place_les_deux_fenetres_cote_a_cote() {
        const auto fenetre = ouvrir();
        cliquer(*fenetre, "bouton_jouer_compounds");
        auto* jeu = application->findChild<FenetreJeuComposes*>();
        QVERIFY(jeu != nullptr);
        QVERIFY(jeu->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(jeu->windowTitle(), QStringLiteral("Zorvane Mixes — Composez la formule"));
        // The list window has to leave full screen, or it would cover the game placed beside it.
        QVERIFY(!zorvane::gui::_est_plein_ecran(*fenetre));
        const QRect ecran = zorvane::gui::_zone_disponible(*fenetre);
        QCOMPARE(fenetre->pos(), ecran.topLeft());
        // The game starts at the middle of the available area. On an area 1920 pixels wide, it is
        // placed 960 pixels from the left edge.
        QCOMPARE(jeu->pos(), ecran.topLeft() + QPoint(ecran.width() / 2, 0));
        // The game keeps going when the list window closes.
        const QPointer<FenetreJeuComposes> garde(jeu);
        fenetre->close();
        // Carries out the pending deletion now. Without it the closed list window would still
        // exist, and the check below would pass even if the game were its child.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!garde.isNull());
    }
};

// Supplies main() with a QApplication. The .moc file is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestFenetreComposes)
#include "test_fenetre_composes.moc"
