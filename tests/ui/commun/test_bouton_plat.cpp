// Flat buttons: a keyboard user sees which one has the focus, and the focus does not make the
// button change size.

#include "ui/commun/bouton_plat.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using zorvane::gui::_creer_bouton_plat;
using zorvane::gui::StyleBoutonPlat;

class TestBoutonPlat : public QObject {
    Q_OBJECT

private slots:
    void le_focus_se_voit_sans_changer_la_taille_data() {
        QTest::addColumn<QString>("fond");
        QTest::addColumn<QString>("texte");
        // A light button with dark text and a dark one with white text.
        QTest::newRow("clair") << QStringLiteral("#e8e8e8") << QStringLiteral("#1a2333");
        QTest::newRow("fonce") << QStringLiteral("#1a6fa8") << QStringLiteral("#ffffff");
    }
    void le_focus_se_voit_sans_changer_la_taille() {
        QFETCH(QString, fond);
        QFETCH(QString, texte);
        QWidget fenetre;
        auto* disposition = new QVBoxLayout(&fenetre);
        auto* champ = new QLineEdit(&fenetre);
        QPushButton* bouton = _creer_bouton_plat(
            QStringLiteral("bouton"), {fond, fond, texte, texte, 12, 4, 11, true}, &fenetre);
        bouton->setText(QStringLiteral("Valider"));
        disposition->addWidget(champ);
        disposition->addWidget(bouton);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));

        champ->setFocus();
        QTRY_VERIFY(champ->hasFocus());
        const QSize taille = bouton->sizeHint();
        const QImage sans_focus = bouton->grab().toImage();
        bouton->setFocus();
        QTRY_VERIFY(bouton->hasFocus());
        QCOMPARE(bouton->sizeHint(), taille);
        QVERIFY(bouton->grab().toImage() != sans_focus);
    }
};

QTEST_MAIN(TestBoutonPlat)
#include "test_bouton_plat.moc"
