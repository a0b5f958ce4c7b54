// The About window: title, banner of the language at half size, version, modules, and the
// same window without a banner.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/a_propos/fenetre_a_propos.h"
#include "ui/principale/application_zorvane.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using zorvane::gui::ApplicationZorvane;
using zorvane::gui::FenetreAPropos;
using zorvane::tests::DialoguesFactices;
using zorvane::tests::EnvironnementTest;

namespace {

// Opens the window in a test environment and reads it back through object names, its title and its
// banner image. Before a test, init() builds the environment and writes a blue French and a red
// English banner, so the colour tells which language file was loaded; there is no Spanish one. The
// first test goes through the main window, and the other two build the window directly to see it
// without a usable banner. A label that is not found reads as "(absent)", which fails the
// comparison instead of dereferencing null.
QString texte(const QWidget& f, const char* nom) {
    auto* label = f.findChild<QLabel*>(QString::fromLatin1(nom));
    return label != nullptr ? label->text() : QStringLiteral("(absent)");
}

} // namespace

class TestFenetreAPropos : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;

    void banniere(const char* langue, QColor couleur) {
        // Twice the 20 by 9 pixels expected in the window, in one flat colour so that halving
        // cannot change a pixel's value.
        QImage image(40, 18, QImage::Format_RGB32);
        image.fill(couleur);
        image.save(environnement->programme.filePath(
            QStringLiteral("branding/banniere_%1.png").arg(QLatin1String(langue))));
    }

private slots:
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        banniere("fr", Qt::blue);
        banniere("en", Qt::red);
    }
    void cleanup() { environnement.reset(); }

    void en_anglais_depuis_la_fenetre_principale() {
        const auto principale =
            zorvane::tests::fenetre_sans_chargement(std::make_shared<DialoguesFactices>());
        ApplicationZorvane& application = *principale;
        // Set before the window opens, because the window takes its language at that point and
        // keeps it.
        application.langue = "en";
        application.ouvrir_a_propos();
        auto* fenetre = application.findChild<FenetreAPropos*>();
        QVERIFY(fenetre != nullptr);
        // It is a child of the main window by ownership, so being a separate window has to be
        // checked on its own.
        QVERIFY(fenetre->isWindow() && fenetre->isVisible());
        QVERIFY(fenetre->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("About Zorvane"));
        // The English banner, every second pixel of every second row.
        QCOMPARE(fenetre->banniere().size(), QSize(20, 9));
        QCOMPARE(QColor(fenetre->banniere().pixel(0, 0)), QColor(Qt::red));
        QCOMPARE(fenetre->findChild<QLabel*>(QStringLiteral("label_banniere"))->pixmap().size(),
                 QSize(20, 9));
        QCOMPARE(texte(*fenetre, "label_nom_produit"), QStringLiteral("Zorvane"));
        QCOMPARE(texte(*fenetre, "label_version"), QStringLiteral("v1.7.0"));
        QCOMPARE(texte(*fenetre, "label_accroche"),
                 QStringLiteral("The Periodic Table in a Living Language."));
        // The first text serves twice: as the suffix of the object names and as the word displayed
        // after "Zorvane".
        const std::pair<const char*, const char*> modules[] = {
            {"Core", "The decomposition engine that powers every other module."},
            {"Seek", "Word search"},
            {"Tiles", "Game mode"},
            {"Quill", "Text encoding"},
            {"Atlas", "Periodic table"},
            {"Tally", "Statistics"},
        };
        for (const auto& [marque, description] : modules) {
            // The byte arrays are named so that they outlive the constData() pointers passed to
            // texte().
            const QByteArray nom = QByteArray("marque_") + marque;
            const QByteArray desc = QByteArray("description_") + marque;
            QCOMPARE(texte(*fenetre, nom.constData()),
                     QStringLiteral("Zorvane ") + QLatin1String(marque));
            QCOMPARE(texte(*fenetre, desc.constData()), QString::fromUtf8(description));
        }
        // Not resizable.
        fenetre->layout()->activate();
        QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());

        // The window keeps its language; the close button closes it.
        application.langue = "fr";
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("About Zorvane"));
        const QPointer<FenetreAPropos> garde(fenetre);
        QTest::mouseClick(fenetre->findChild<QPushButton*>(QStringLiteral("bouton_fermer")),
                          Qt::LeftButton);
        // Closing a window with WA_DeleteOnClose posts a deferred deletion. No event loop runs
        // here to deliver it, so it is sent by hand before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(garde.isNull());
    }

    void sans_dossier_branding() {
        QDir(environnement->programme.filePath(QStringLiteral("branding"))).removeRecursively();
        FenetreAPropos fenetre("fr");
        // The window lives on the stack, so Qt must not delete it on close.
        fenetre.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("À propos de Zorvane"));
        QVERIFY(fenetre.banniere().isNull());
        QVERIFY(fenetre.findChild<QLabel*>(QStringLiteral("label_banniere")) == nullptr);
        QCOMPARE(texte(fenetre, "label_version"), QStringLiteral("v1.7.0"));
        QCOMPARE(texte(fenetre, "description_Seek"), QStringLiteral("Recherche de mots"));
        // The content starts with the product's name.
        auto* cadre = fenetre.findChild<QWidget*>(QStringLiteral("cadre_a_propos"));
        QLayout* contenu = cadre->layout();
        // Spacers and nested layouts have no widget; they are skipped to reach the first visible
        // item.
        int premier = 0;
        while (contenu->itemAt(premier)->widget() == nullptr)
            ++premier;
        QCOMPARE(contenu->itemAt(premier)->widget()->objectName(),
                 QStringLiteral("label_nom_produit"));
    }

    void banniere_illisible() {
        QFile f(environnement->programme.filePath(QStringLiteral("branding/banniere_es.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists under the expected name but does not decode as an image, which must give
        // the same null banner as a missing file.
        f.write("pas une image");
        f.close();
        FenetreAPropos fenetre("es");
        fenetre.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(fenetre.banniere().isNull());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Acerca de Zorvane"));
    }
};

QTEST_MAIN(TestFenetreAPropos)
#include "test_fenetre_a_propos.moc"
