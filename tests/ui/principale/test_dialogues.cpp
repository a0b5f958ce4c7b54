// The real message boxes: the yes/no question of a permanent removal answers "no" to
// Return and Escape, and its buttons speak the interface language.

#include "core/dictionary.h"
#include "tests/ui/environnement_test.h"
#include "ui/commun/dialogues.h"
#include "ui/principale/application_zorvane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::DialoguesQt;
using zorvane::tests::EnvironnementTest;

namespace {

/// Runs `agir` on the message box as soon as it is shown.
void quand_la_boite_s_ouvre(std::function<void(QMessageBox&)> agir) {
    // The question blocks its caller in a nested event loop, so the test can't act after the call.
    // This timer is started beforehand and ticks inside that loop. Each call serves a single box,
    // so it belongs right before the code that opens one.
    auto* minuterie = new QTimer;
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, agir] {
        // Until the box is up, the active modal widget is null or something else; the cast then
        // gives null, and the next tick tries again 10 ms later.
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr || !boite->isVisible())
            return;
        // Stopped before `agir` runs, so the reaction happens once even if it lets events through.
        // The timer is in the middle of emitting its own signal, hence deleteLater rather than
        // delete.
        minuterie->stop();
        minuterie->deleteLater();
        agir(*boite);
    });
    minuterie->start();
}

// Button texts carry a mnemonic mark, so "&Yes" becomes "yes" and compares equal to the lowercase
// word in the data rows.
QString sans_accelerateur(QString texte) {
    return texte.remove(u'&').toLower();
}

// For "fr", looks for qtbase_fr.qm in Qt's own translations directory.
bool traduction_installee(const char* langue) {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(langue)));
}

} // namespace

// The boxes are real and modal, so each test arms its reaction first, then makes the blocking
// call, and checks the captured values once that call has returned.
class TestDialogues : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row too, so the language installed by one row doesn't carry over to the
    // next.
    void cleanup() { zorvane::gui::installer_traductions_qt("en"); }

    void la_question_repond_non_a_entree_et_a_echap_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("oui_clique");
        QTest::addColumn<bool>("reponse");
        QTest::newRow("Entrée") << int(Qt::Key_Return) << false << false;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << false << false;
        // The 0 is never used as a key: with `oui_clique` true, the test clicks the button
        // instead.
        QTest::newRow("clic sur oui") << 0 << true << true;
    }
    void la_question_repond_non_a_entree_et_a_echap() {
        QFETCH(int, touche);
        QFETCH(bool, oui_clique);
        QFETCH(bool, reponse);
        bool verifiee = false;
        // The result goes into `verifiee` because a failing QVERIFY would only leave the lambda,
        // with the box still open and the call below still blocked. Capturing by reference works
        // since the lambda runs before this function returns.
        quand_la_boite_s_ouvre([&](QMessageBox& boite) {
            verifiee = boite.defaultButton() == boite.button(QMessageBox::No) &&
                       boite.escapeButton() == boite.button(QMessageBox::No);
            // The key goes to the box itself, not to a button, so it is the default or the escape
            // button that answers.
            if (oui_clique)
                boite.button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(&boite, Qt::Key(touche));
        });
        DialoguesQt dialogues;
        QCOMPARE(dialogues.question_oui_non(nullptr, QStringLiteral("titre"),
                                            QStringLiteral("Retirer ?")),
                 reponse);
        // Also fails if the lambda never ran, since `verifiee` starts false.
        QVERIFY(verifiee);
    }

    void les_boutons_parlent_la_langue_de_l_interface_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("oui");
        QTest::addColumn<QString>("non");
        QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("oui")
                            << QStringLiteral("non");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("sí") << QStringLiteral("no");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("yes")
                            << QStringLiteral("no");
    }
    void les_boutons_parlent_la_langue_de_l_interface() {
        QFETCH(QString, langue);
        QFETCH(QString, oui);
        QFETCH(QString, non);
        const QByteArray code = langue.toLatin1();
        // English is the source language of Qt's texts and needs no file; the other rows are
        // skipped where theirs is absent.
        if (langue != QLatin1String("en") && !traduction_installee(code.constData()))
            QSKIP("Qt's translations are not installed (Debian package qt6-translations-l10n)");
        QVERIFY(zorvane::gui::installer_traductions_qt(code.toStdString()));
        QString texte_oui;
        QString texte_non;
        // The texts are copied while the box is open. The answer has no importance here: "no"
        // merely closes the box and lets the call return.
        quand_la_boite_s_ouvre([&](QMessageBox& boite) {
            texte_oui = boite.button(QMessageBox::Yes)->text();
            texte_non = boite.button(QMessageBox::No)->text();
            boite.button(QMessageBox::No)->click();
        });
        DialoguesQt dialogues;
        dialogues.question_oui_non(nullptr, QStringLiteral("titre"), QStringLiteral("?"));
        QCOMPARE(sans_accelerateur(texte_oui), oui);
        QCOMPARE(sans_accelerateur(texte_non), non);
    }

    void entree_dans_la_question_du_retrait_ne_retire_rien() {
        // Declared before the window, so it is destroyed after it.
        EnvironnementTest environnement;
        const auto dictionnaire =
            zorvane::tests::chemin(environnement.programme.path()) / "dictionaries" / "fr.txt";
        std::filesystem::create_directories(dictionnaire.parent_path());
        // The temporary stream is closed at the end of this statement, so the word is on disk
        // before the window is built and loads it.
        std::ofstream(dictionnaire) << "fer\n";
        ApplicationZorvane fenetre(std::make_shared<DialoguesQt>());
        auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("barre_statut"));
        // The load completes through the event loop; the word test below must wait for the status
        // line that reports it.
        QTRY_VERIFY(statut->text().contains(QStringLiteral(" sur ")));
        fenetre.findChild<QLineEdit*>(QStringLiteral("champ_test"))->setText(QStringLiteral("fer"));
        fenetre.tester_mot();

        QString question;
        quand_la_boite_s_ouvre([&](QMessageBox& boite) {
            question = boite.text();
            QTest::keyClick(&boite, Qt::Key_Return);
        });
        // The click returns only once the lambda has closed the box, so `question` is already
        // filled on the next line.
        fenetre.findChild<QPushButton*>(QStringLiteral("bouton_retirer_dico"))->click();
        QCOMPARE(question,
                 QStringLiteral("Retirer « fer » du dictionnaire Français ? Cette action est "
                                "permanente."));
        // The word must survive in both places: the dictionary as loaded again, and the list the
        // window holds in memory.
        QCOMPARE(zorvane::dictionary::charger_dictionnaire("fr"), std::vector<std::string>{"fer"});
        QCOMPARE(fenetre.mots_charges, std::vector<std::string>{"fer"});
    }
};

QTEST_MAIN(TestDialogues)
#include "test_dialogues.moc"
