// The About window closes with Escape, as its one button does.

#include "tests/ui/environnement_test.h"
#include "ui/a_propos/fenetre_a_propos.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using zorvane::gui::FenetreAPropos;
using zorvane::tests::EnvironnementTest;

// Sends Escape to the window itself, or to its focused close button, and expects the window to be
// destroyed. The rows of echap_ferme_data() feed echap_ferme(), which runs once per row.
class TestRevueAPropos : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> env;

private slots:
    void init() { env = std::make_unique<EnvironnementTest>(); }
    void cleanup() { env.reset(); }

    void echap_ferme_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("depuis_le_bouton");
        QTest::newRow("fr, fenêtre") << "fr" << false;
        QTest::newRow("en, bouton Fermer focalisé") << "en" << true;
        QTest::newRow("es, fenêtre") << "es" << false;
    }
    void echap_ferme() {
        QFETCH(QString, langue);
        QFETCH(bool, depuis_le_bouton);
        // Allocated with new and watched by a QPointer, because closing deletes the window and the
        // pointer then turns null.
        QPointer<FenetreAPropos> f = new FenetreAPropos(langue.toStdString());
        f->show();
        QApplication::setActiveWindow(f);
        // Keyboard focus needs an active window, so this comes before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(f));
        QWidget* cible = f;
        if (depuis_le_bouton) {
            cible = f->findChild<QPushButton*>(QStringLiteral("bouton_fermer"));
            cible->setFocus();
        }
        QTest::keyClick(cible, Qt::Key_Escape);
        // Retries while events run, since the deletion is deferred.
        QTRY_VERIFY(f.isNull());
    }
};

QTEST_MAIN(TestRevueAPropos)
#include "test_revue_a_propos.moc"
