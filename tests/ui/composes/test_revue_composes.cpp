// The compounds window and the formula game after a classroom review: the quiz's score and
// verdict are announced and the verdict goes when the formula changes; two submissions from
// two windows run side by side; a mail link no program takes is said; a compound added in
// an earlier window can be proposed from a new one.

#include "io/mise_a_jour.h"
#include "tests/ui/accessibilite_test.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>
#include <QTreeView>
#include <memory>
#include <semaphore>
#include <vector>

using zorvane::composes::lire_ligne_compose;
using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreComposes;
using zorvane::gui::FenetreJeuComposes;
using zorvane::gui::FinVerification;
using zorvane::gui::ServicesComposes;
using zorvane::mise_a_jour::EtatVersion;
using zorvane::mise_a_jour::Verification;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EcouteAccessible;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::u8;

namespace {

// Looks a widget up by object name among all descendants of the window. qFatal ends the test
// program on a miss, so callers use the result without testing it for null.
template <typename W> W* enfant(const QWidget& fenetre, const char* nom) {
    auto* widget = fenetre.findChild<W*>(QString::fromLatin1(nom));
    if (widget == nullptr)
        qFatal("pas de widget %s", nom);
    return widget;
}

// Goes through the two fields and the real button, as a user would, so the button's own connection
// is exercised too. Both field texts are replaced, so calls can follow one another.
void ajouter(const QWidget& f, const QString& nom, const QString& formule) {
    enfant<QLineEdit>(f, "champ_nom_compose")->setText(nom);
    enfant<QLineEdit>(f, "champ_formule_compose")->setText(formule);
    QTest::mouseClick(enfant<QPushButton>(f, "bouton_ajouter_compose"), Qt::LeftButton);
}

QString statut(const QWidget& f) {
    return enfant<QLabel>(f, "label_statut_soumission")->text();
}

} // namespace

// Drives the formula game and the compounds window through their named widgets, and reads results
// from labels, accessibility announcements and recorded mail links. init gives each test its own
// folders, scripted dialogs and main window; ouvrir then builds compounds windows on that main
// window's session, so two windows of one test share their data. The version check comes either
// from a function that answers at once or from a launcher that runs it on a worker thread, and in
// the second case a test must let the event loop run before it looks at the result.
class TestRevueComposes : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    std::shared_ptr<DialoguesFactices> dialogues;
    std::unique_ptr<ApplicationZorvane> application;
    // Links in the order in which they were opened. The opener that ouvrir installs fills this
    // list, even when it then answers that no mail program took the link.
    std::vector<QUrl> liens;
    bool messagerie = true; // whether a mail program takes the link

    // Returns a QPointer because a compounds window deletes itself when closed: the tests see that
    // moment as isNull instead of holding a dangling pointer.
    QPointer<FenetreComposes> ouvrir(ServicesComposes s) {
        if (!s.ouvrir_url)
            s.ouvrir_url = [this](const QUrl& url) {
                liens.push_back(url);
                // Read when the link is opened, not when the window is built, so a test may change
                // the flag at any time before it submits.
                return messagerie;
            };
        // The main window is the Qt parent, so a window that a test leaves open is destroyed with
        // it in cleanup.
        auto* fenetre =
            new FenetreComposes(application->session(), dialogues, std::move(s), application.get());
        zorvane::gui::_afficher_plein_ecran_outil(fenetre);
        return fenetre;
    }
    // The check answers directly, without a worker thread, so a test can look at liens right after
    // the click. No link opener is given, which makes ouvrir supply the recording one.
    static ServicesComposes a_jour() {
        return {{}, [] { return Verification{EtatVersion::a_jour, "1.7.0"}; }, {}};
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. The environment
    // comes first because its constructor sets the data and program folders that the rest relies
    // on.
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        // These two are the shipped compounds, as opposed to those a test adds. They are written
        // before the main window and any compounds window exist.
        zorvane::tests::ecrire(zorvane::tests::chemin(environnement->programme.path()) /
                                   "composes" / "composes_fr.txt",
                               "eau|H2O\nsel|NaCl\n");
        dialogues = std::make_shared<DialoguesFactices>();
        application = zorvane::tests::fenetre_sans_chargement(dialogues);
        // One test object serves the whole run, so members changed by an earlier test must be put
        // back here.
        liens.clear();
        messagerie = true;
    }
    // The order matters: the windows go first, then running workers are waited for, and the
    // temporary folders are removed last, when neither can still use them.
    void cleanup() {
        application.reset();
        QThreadPool::globalInstance()->waitForDone();
        environnement.reset();
    }

    // The formula game.

    void le_score_et_le_verdict_sont_annonces() {
        // With a single compound in the list, the question can only be this one, so the expected
        // answer is known.
        FenetreJeuComposes jeu({*lire_ligne_compose("dioxyde d'azote|NO2")}, "fr", dialogues);
        // The window lives on the stack; deleting itself on close would free memory it does not
        // own.
        jeu.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* score = enfant<QLabel>(jeu, "label_score");
        auto* retour = enfant<QLabel>(jeu, "label_retour");
        auto* formule = enfant<QLabel>(jeu, "label_formule");
        EcouteAccessible ecoute;
        QVERIFY(EcouteAccessible::active());
        // Typed as a keyboard user does: the formula is announced as it grows.
        QTest::keyClicks(&jeu, QStringLiteral("NOO"));
        // Three keys give several announcements, so the last is compared. The two O are grouped:
        // N, O, O reads NO2.
        QCOMPARE(ecoute.noms(formule, QAccessible::NameChanged).last(),
                 u8("Formule construite : NO2"));
        QTest::keyClick(&jeu, Qt::Key_Return);
        // The whole list is compared, so a verdict announced twice for one submission would fail
        // here.
        QCOMPARE(ecoute.noms(retour, QAccessible::NameChanged),
                 QStringList{u8("Correct ! dioxyde d'azote = NO2")});
        QCOMPARE(ecoute.noms(score, QAccessible::NameChanged), QStringList{u8("Score : 1 / 1")});

        // Backspace changes the formula: the verdict on the former one goes, and says so.
        ecoute.vider();
        QTest::keyClick(&jeu, Qt::Key_Backspace);
        QVERIFY(retour->text().isEmpty());
        // Clearing the label must itself be announced, as an empty name; otherwise a screen reader
        // could keep the old verdict.
        QCOMPARE(ecoute.noms(retour, QAccessible::NameChanged).last(), QString());
        QCOMPARE(ecoute.noms(formule, QAccessible::NameChanged),
                 QStringList{u8("Formule construite : NO")});

        // Two wrong answers in a row are two announcements, though the text is the same.
        ecoute.vider();
        // The formula is now NO, which does not match NO2. Both tries count in the total but earn
        // no point: 1 / 2, then 1 / 3.
        QTest::keyClick(&jeu, Qt::Key_Return);
        QTest::keyClick(&jeu, Qt::Key_Return);
        const QString faux = zorvane::gui::texte("fr", "reponse_incorrecte");
        // QLabel ignores a setText with the text it already shows, so the second announcement
        // cannot come from a text change alone.
        QCOMPARE(ecoute.noms(retour, QAccessible::NameChanged), (QStringList{faux, faux}));
        QCOMPARE(ecoute.noms(score, QAccessible::NameChanged),
                 (QStringList{u8("Score : 1 / 2"), u8("Score : 1 / 3")}));
        // However the repetition is announced, the label must end up reading as the verdict.
        QCOMPARE(zorvane::tests::nom_lu(retour), faux);
    }

    // Three ways to change a formula after a verdict: add an element, undo, erase. Each row value
    // selects the button that the test clicks.
    void le_verdict_part_quand_la_formule_change_data() {
        QTest::addColumn<QString>("geste");
        QTest::newRow("clic") << "clic";
        QTest::newRow("annuler") << "annuler";
        QTest::newRow("effacer") << "effacer";
    }
    void le_verdict_part_quand_la_formule_change() {
        QFETCH(QString, geste);
        FenetreJeuComposes jeu({*lire_ligne_compose("eau|H2O")}, "fr", dialogues);
        jeu.setAttribute(Qt::WA_DeleteOnClose, false);
        for (const char* s : {"H", "H", "O"})
            jeu.cliquer_element(s);
        jeu.valider();
        // Checked first, because an empty label at the end proves nothing unless a verdict was
        // there before.
        QVERIFY(enfant<QLabel>(jeu, "label_retour")->text().startsWith(u8("Correct !")));
        if (geste == QLatin1String("clic"))
            QTest::mouseClick(enfant<QPushButton>(jeu, "case_H"), Qt::LeftButton);
        else
            QTest::mouseClick(enfant<QPushButton>(jeu, geste == QLatin1String("annuler")
                                                           ? "bouton_annuler_compose"
                                                           : "bouton_effacer_compose"),
                              Qt::LeftButton);
        QVERIFY(enfant<QLabel>(jeu, "label_retour")->text().isEmpty());
        // The score stays.
        QCOMPARE(enfant<QLabel>(jeu, "label_score")->text(), u8("Score : 1 / 1"));
    }

    // The compounds window.

    void deux_soumissions_ne_s_attendent_pas() {
        // Each window's check runs on a worker thread and answers when the test lets it.
        std::binary_semaphore feu_a{0}, feu_b{0};
        // Builds a launcher whose check blocks on the worker thread until the test releases the
        // semaphore. The semaphore is captured by reference, so it must outlive the check.
        auto verifier = [](std::binary_semaphore& feu) {
            return zorvane::gui::_lanceur_en_arriere_plan([&feu] {
                feu.acquire();
                return Verification{EtatVersion::a_jour, "1.7.0"};
            });
        };
        const auto a = ouvrir({{}, {}, verifier(feu_a)});
        const auto b = ouvrir({{}, {}, verifier(feu_b)});
        // Ozone is added before ammoniac, in the other window. The checks below still expect ozone
        // from the first window, so each one submits its own addition.
        ajouter(*a, QStringLiteral("ozone"), QStringLiteral("O3"));
        ajouter(*b, QStringLiteral("ammoniac"), QStringLiteral("NH3"));
        auto* soumettre_a = enfant<QPushButton>(*a, "bouton_soumettre_zorvane");
        auto* soumettre_b = enfant<QPushButton>(*b, "bouton_soumettre_zorvane");
        // Both clicks return at once: neither window waits inside its click.
        QTest::mouseClick(soumettre_a, Qt::LeftButton);
        QTest::mouseClick(soumettre_b, Qt::LeftButton);
        // A disabled button is the visible sign of a check in progress, and it prevents a second
        // submission from the same window meanwhile.
        QVERIFY(!soumettre_a->isEnabled() && !soumettre_b->isEnabled());
        QVERIFY(liens.empty());

        // The second window's answer comes first and goes through alone.
        feu_b.release();
        // The answer comes back to the interface through the event loop, so the test polls while
        // events are processed instead of comparing at once.
        QTRY_COMPARE(liens.size(), std::size_t(1));
        QVERIFY(liens[0].toString().contains(QStringLiteral("ammoniac")));
        QVERIFY(soumettre_b->isEnabled());
        QVERIFY(!soumettre_a->isEnabled());
        feu_a.release();
        QTRY_COMPARE(liens.size(), std::size_t(2));
        // The links follow the order of the answers, not that of the clicks: ammoniac is at 0 and
        // ozone at 1.
        QVERIFY(liens[1].toString().contains(QStringLiteral("ozone")));
        QVERIFY(soumettre_a->isEnabled());
    }

    void la_vraie_verification_tourne_en_arriere_plan() {
        // The network check itself, on a worker thread, against a local port nothing
        // listens on: it answers offline, and the window says so.
        QTcpServer serveur;
        // Without a port argument the system picks a free one, so the test does not depend on a
        // fixed number.
        QVERIFY(serveur.listen(QHostAddress::LocalHost));
        // The port must be read before close(), after which the server no longer reports it.
        const QUrl adresse(
            QStringLiteral("http://127.0.0.1:%1/version.txt").arg(serveur.serverPort()));
        serveur.close();
        const auto fenetre =
            ouvrir({{}, {}, zorvane::gui::_lanceur_en_arriere_plan([adresse] {
                        // The address is captured by value because the check runs later, on
                        // another thread.
                        return zorvane::mise_a_jour::verifier_nouvelle_version(adresse);
                    })});
        ajouter(*fenetre, QStringLiteral("ozone"), QStringLiteral("O3"));
        fenetre->soumettre_a_zorvane();
        // Ten seconds instead of the macro's default five, since a real network request has to
        // fail first.
        QTRY_COMPARE_WITH_TIMEOUT(statut(*fenetre),
                                  zorvane::gui::texte("fr", "soumission_hors_ligne"), 10000);
        QVERIFY(liens.empty());
        QVERIFY(enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane")->isEnabled());
    }

    void fermee_pendant_la_verification_en_arriere_plan() {
        std::binary_semaphore feu{0};
        auto fenetre = ouvrir({{}, {}, zorvane::gui::_lanceur_en_arriere_plan([&feu] {
                                   feu.acquire();
                                   return Verification{EtatVersion::a_jour, "1.7.0"};
                               })});
        ajouter(*fenetre, QStringLiteral("ozone"), QStringLiteral("O3"));
        fenetre->soumettre_a_zorvane();
        fenetre->close();
        // The window is deleted from the event loop, not inside close(), hence the polling.
        QTRY_VERIFY(fenetre.isNull());
        // Released only once the window is gone, so the answer arrives with nobody left to receive
        // it.
        feu.release();
        // Waiting lets the worker finish with the local semaphore; the processEvents that follows
        // delivers whatever answer it posted. Only then does an empty liens mean that the answer
        // was dropped.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(liens.empty());
    }

    void sans_programme_de_messagerie_data() {
        QTest::addColumn<int>("etat");
        QTest::addColumn<QString>("debut");
        QTest::newRow("à jour") << int(EtatVersion::a_jour) << QString();
        QTest::newRow("nouvelle version")
            << int(EtatVersion::nouvelle) << u8("Une nouvelle version de Zorvane (2.0.0)");
    }
    void sans_programme_de_messagerie() {
        QFETCH(int, etat);
        QFETCH(QString, debut);
        // The opener still records the link but returns false, which is why one link is expected
        // below although no mail was started.
        messagerie = false;
        const auto fenetre =
            ouvrir({{},
                    [etat] {
                        return Verification{static_cast<EtatVersion>(etat), "2.0.0"};
                    },
                    {}});
        ajouter(*fenetre, QStringLiteral("ozone"), QStringLiteral("O3"));
        EcouteAccessible ecoute;
        QTest::mouseClick(enfant<QPushButton>(*fenetre, "bouton_soumettre_zorvane"),
                          Qt::LeftButton);
        QCOMPARE(liens.size(), std::size_t(1));
        // The message names the address, so a user without a mail program can still write by other
        // means.
        const QString attendu =
            u8("Aucun programme de messagerie n'a pu être ouvert -- écrivez à %1 en donnant le nom "
               "et la formule du composé.")
                .arg(QString::fromUtf8(zorvane::mise_a_jour::ADRESSE_SOUMISSION().data()));
        // Alone, or on the line after the new-version notice.
        QCOMPARE(statut(*fenetre), debut.isEmpty()
                                       ? attendu
                                       : statut(*fenetre).section(u'\n', 0, 0) + u'\n' + attendu);
        // The comparison above takes the first line from the label itself and so only fixes the
        // two-line shape. This one checks how that line begins; an empty debut matches any text.
        QVERIFY(statut(*fenetre).startsWith(debut));
        QCOMPARE(enfant<QLabel>(*fenetre, "label_statut_soumission")
                     ->palette()
                     .color(QPalette::WindowText)
                     .name(),
                 QStringLiteral("#a03030"));
        QVERIFY(
            ecoute
                .noms(enfant<QLabel>(*fenetre, "label_statut_soumission"), QAccessible::NameChanged)
                .last()
                .endsWith(attendu));
    }

    void chaque_arret_de_tab_a_un_nom() {
        const auto fenetre = ouvrir(a_jour());
        // With a compound added, the submit button is enabled and can take part in the Tab order;
        // Qt skips disabled widgets.
        ajouter(*fenetre, QStringLiteral("ozone"), QStringLiteral("O3"));
        QApplication::setActiveWindow(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        auto jeu = std::make_unique<FenetreJeuComposes>(std::vector{*lire_ligne_compose("eau|H2O")},
                                                        "fr", dialogues);
        for (QWidget* w :
             {static_cast<QWidget*>(fenetre.data()), static_cast<QWidget*>(jeu.get())}) {
            w->show();
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            const QList<QWidget*> arrets =
                zorvane::tests::arrets_de_tab(w->findChildren<QPushButton*>().front());
            // Guards against an empty or very short list, with which the loop below would pass
            // without checking much.
            QVERIFY(arrets.size() > 3);
            for (QWidget* arret : arrets) {
                // A tree view is itself a scroll area, so it is excepted by type; another scroll
                // area in the Tab order would be a stop with nothing to operate.
                QVERIFY2(!qobject_cast<QAbstractScrollArea*>(arret) ||
                             qobject_cast<QTreeView*>(arret),
                         qPrintable(arret->objectName()));
                QVERIFY2(!zorvane::tests::nom_lu(arret).isEmpty(), qPrintable(arret->objectName()));
            }
        }
    }

    void un_compose_ajoute_avant_se_propose_d_une_nouvelle_fenetre() {
        auto premiere = ouvrir(a_jour());
        ajouter(*premiere, QStringLiteral("ozone"), QStringLiteral("O3"));
        ajouter(*premiere, QStringLiteral("ammoniac"), QStringLiteral("NH3"));
        premiere->close();
        QTRY_VERIFY(premiere.isNull());

        // A new window proposes the user's compound added last.
        const auto seconde = ouvrir(a_jour());
        auto* soumettre = enfant<QPushButton>(*seconde, "bouton_soumettre_zorvane");
        // Nothing was added in this window, so the button can only be enabled by a compound
        // remembered from the first one.
        QVERIFY(soumettre->isEnabled());
        QTest::mouseClick(soumettre, Qt::LeftButton);
        QCOMPARE(liens.size(), std::size_t(1));
        QCOMPARE(liens[0].toEncoded(),
                 QByteArray::fromStdString(zorvane::mise_a_jour::construire_lien_soumission(
                     "fr", "ammoniac", "NH3", "")));

        // Once it is removed, the one before it; with only shipped compounds, nothing.
        auto* table = enfant<QTreeView>(*seconde, "table_composes");
        // Selects the row whose first column holds the name, then removes the selection through
        // the window's own method. The scripted dialogs answer yes to any question asked on the
        // way.
        const auto retirer = [&](const QString& nom) {
            const QAbstractItemModel* m = table->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == nom)
                    table->setCurrentIndex(m->index(r, 0));
            seconde->retirer();
        };
        retirer(QStringLiteral("ammoniac"));
        QCOMPARE(seconde->dernier_compose_ajoute()->nom, std::string("ozone"));
        retirer(QStringLiteral("ozone"));
        // Water and salt are still in the table, but shipped compounds are not proposed, so the
        // button is disabled again.
        QVERIFY(!seconde->dernier_compose_ajoute());
        QVERIFY(!soumettre->isEnabled());
    }
};

QTEST_MAIN(TestRevueComposes)
#include "test_revue_composes.moc"
