// Where the keyboard starts in the formula game: on the board that takes the typed symbols,
// so that the first keys build the formula and a stray Space opens no help box.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/composes/fenetre_jeu_composes.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

using zorvane::composes::lire_ligne_compose;
using zorvane::gui::FenetreJeuComposes;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

class TestQaFocusJeuComposes : public QObject {
    Q_OBJECT

private slots:
    void le_clavier_commence_sur_le_plateau() {
        EnvironnementTest environnement;
        auto dialogues = std::make_shared<DialoguesFactices>();
        FenetreJeuComposes jeu({*lire_ligne_compose("eau|H2O")}, "fr", dialogues, std::mt19937(1));
        jeu.setAttribute(Qt::WA_DeleteOnClose, false);
        jeu.afficher();
        QVERIFY(QTest::qWaitForWindowActive(&jeu));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&jeu));

        QWidget* cible = QApplication::focusWidget();
        QTest::keyClick(cible, Qt::Key_Space);
        QTest::keyClicks(cible, QStringLiteral("HHO"));
        QVERIFY(dialogues->appels.empty());
        QCOMPARE(jeu.etat_jeu().clics, (std::vector<std::string>{"H", "H", "O"}));
    }
};

QTEST_MAIN(TestQaFocusJeuComposes)
#include "test_qa_focus_jeu_composes.moc"
