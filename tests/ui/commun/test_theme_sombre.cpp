// Every window under a dark palette: each text of a label or a button reads at 4.5 : 1 at
// least against the background it is actually drawn on, measured on the rendered window.
// A text whose colours do not depend on the theme (a fixed colour on its own fixed
// background) is left to the light theme's look. The rule itself (_couleur_lisible) is
// checked on the named colours, and a theme switched while a window is open is followed.
//
// With ZORVANE_CAPTURES set to a folder, the `captures` case saves a picture of every window
// under the dark palette there.

#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/a_propos/fenetre_a_propos.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/jeu/dialogue_configuration_partie.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"
#include "ui/recherche/fenetre_recherche.h"
#include "ui/statistiques/fenetre_statistiques.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <map>
#include <memory>

using namespace zorvane;
using gui::ApplicationZorvane;
using tests::DialoguesFactices;
using tests::enfant;
using tests::EnvironnementTest;

namespace {

/// A dark desktop palette as the common dark themes set it.
QPalette palette_sombre() {
    QPalette p;
    const QColor fenetre(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), texte(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, fenetre);
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, fenetre);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, texte);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Text, texte);
    p.setColor(QPalette::Button, fenetre);
    p.setColor(QPalette::ButtonText, texte);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

/// The light palette of the same style.
QPalette palette_claire() {
    return QApplication::style()->standardPalette();
}

/// One text as drawn: the background is the most frequent colour of its rectangle, the
/// text the pixel farthest from it (antialiasing is off, so glyphs have their pen colour).
struct TexteMesure {
    QColor fond, texte;
    double contraste() const { return gui::_contraste(fond, texte); }
};

TexteMesure mesurer(const QImage& image, const QRect& zone) {
    std::map<QRgb, int> comptes;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            ++comptes[image.pixel(x, y)];
    QRgb fond = 0;
    int n = -1;
    for (const auto& [couleur, compte] : comptes)
        if (compte > n) {
            fond = couleur;
            n = compte;
        }
    TexteMesure m{QColor(fond), QColor(fond)};
    for (const auto& [couleur, compte] : comptes)
        if (gui::_contraste(QColor(couleur), m.fond) > m.contraste())
            m.texte = QColor(couleur);
    return m;
}

/// A name for a control in failure messages: its object name, else its class and text.
QString designation(const QWidget* w) {
    const QString texte = qobject_cast<const QLabel*>(w)
                              ? static_cast<const QLabel*>(w)->text()
                              : static_cast<const QAbstractButton*>(w)->text();
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                      : w->objectName()) +
           QStringLiteral(" « ") + texte.left(40) + QStringLiteral(" »");
}

/// Every shown, enabled label or button of `fenetre` with a text, by designation, with the
/// colours it is drawn in.
std::map<QString, TexteMesure> textes_de(QWidget* fenetre) {
    const QImage image = fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QString, TexteMesure> mesures;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* bouton = qobject_cast<QAbstractButton*>(w);
        if ((label == nullptr && bouton == nullptr) || w->window() != fenetre ||
            !w->isVisibleTo(fenetre) || !w->isEnabled())
            continue;
        if ((label != nullptr ? label->text() : bouton->text()).trimmed().isEmpty())
            continue;
        const QRect visible = w->visibleRegion().boundingRect();
        if (visible.width() < 2 || visible.height() < 2)
            continue;
        const QRect zone =
            QRect(w->mapTo(fenetre, visible.topLeft()), visible.size()).intersected(image.rect());
        mesures[designation(w)] = mesurer(image, zone);
    }
    return mesures;
}

class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;
    std::optional<gui::ConfigurationPartie> _demander_configuration_multijoueur() override {
        return gui::ConfigurationPartie{{QStringLiteral("Ada"), QStringLiteral("Bo")}, 180};
    }
};

/// The windows of a session, each in a state that shows its coloured texts.
struct Fenetres {
    std::unique_ptr<EnvironnementTest> environnement = std::make_unique<EnvironnementTest>();
    std::shared_ptr<DialoguesFactices> dialogues = std::make_shared<DialoguesFactices>();
    std::unique_ptr<Application> application;
    std::vector<std::pair<QString, QPointer<QWidget>>> liste;

    Fenetres() {
        const auto programme = tests::chemin(environnement->programme.path());
        tests::ecrire(programme / "dictionaries" / "fr.txt", "fer\ncarbone\nchat\nsel\nbore\n");
        tests::ecrire(programme / "dictionaries" / "en.txt", "iron\ncarbon\nboron\n");
        tests::ecrire(programme / "dictionaries" / "es.txt", "carbono\nboro\n");
        tests::ecrire(programme / "composes" / "composes_fr.txt", "eau|H2O\nsel|NaCl\n");
        application = std::make_unique<Application>(dialogues);
        auto* statut = enfant<QLabel>(*application, "barre_statut");
        if (!QTest::qWaitFor([&] { return statut->text().contains(QStringLiteral(" sur ")); }))
            qFatal("la liste de mots ne s'est pas chargée");
        // The word test in its coloured state.
        enfant<QLineEdit>(*application, "champ_test")->setText(QStringLiteral("fer"));
        application->tester_mot();
        liste.emplace_back(QStringLiteral("principale"), application.get());

        auto ouvrir = [&](const QString& nom, auto ouvreur) {
            const auto avant = QApplication::topLevelWidgets();
            ouvreur();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!avant.contains(w) && w->isVisible())
                    liste.emplace_back(nom, w);
        };
        ouvrir(QStringLiteral("recherche"), [&] { application->ouvrir_recherche_mots(); });
        ouvrir(QStringLiteral("statistiques"), [&] { application->ouvrir_statistiques(); });
        ouvrir(QStringLiteral("codage"), [&] { application->ouvrir_codage(); });
        ouvrir(QStringLiteral("jeu"), [&] { application->ouvrir_mode_jeu(); });
        ouvrir(QStringLiteral("tableau"), [&] { application->ouvrir_tableau_periodique(); });
        ouvrir(QStringLiteral("composes"), [&] { application->ouvrir_compounds(); });
        ouvrir(QStringLiteral("a_propos"), [&] { application->ouvrir_a_propos(); });
        ouvrir(QStringLiteral("jeu_composes"), [&] { application->ouvrir_jeu_compounds(); });
        // Confirmations and errors in their colours: copies, a saved sentence, a refused tile.
        enfant<QPushButton>(*application, "bouton_copier_chaines")->click();
        QWidget* codage = fenetre("codage");
        enfant<QPlainTextEdit>(*codage, "champ_source")
            ->setPlainText(QStringLiteral("Cette fois, sois précis."));
        for (const char* bouton : {"bouton_convertir", "bouton_copier_chaines",
                                   "bouton_copier_couleur", "bouton_enregistrer"})
            enfant<QPushButton>(*codage, bouton)->click();
        QTest::keyClicks(enfant<QLineEdit>(*fenetre("jeu"), "champ_tuiles"),
                         QStringLiteral("26 zz"));
        auto* configuration = new gui::DialogueConfigurationPartie("fr", application.get());
        configuration->setAttribute(Qt::WA_DeleteOnClose);
        configuration->show();
        liste.emplace_back(QStringLiteral("configuration_partie"), configuration);
        // The game reads its field after a typing pause.
        QTest::qWait(400);
    }
    QWidget* fenetre(const char* nom) const {
        for (const auto& [n, f] : liste)
            if (n == QLatin1String(nom) && f)
                return f;
        qFatal("fenêtre introuvable : %s", nom);
    }
    ~Fenetres() {
        application.reset();
        environnement.reset();
    }
};

/// Turns antialiasing of the default font off or on; windows made afterwards follow it.
void antialiasing(bool actif) {
    QFont police = QApplication::font();
    police.setStyleStrategy(actif ? QFont::PreferDefault : QFont::NoAntialias);
    QApplication::setFont(police);
}

} // namespace

class TestThemeSombre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void init() {
        QApplication::setPalette(palette_sombre());
        antialiasing(false);
    }
    void cleanup() {
        QApplication::setPalette(palette_claire());
        antialiasing(true);
    }

    void couleurs_nommees_lisibles_data() {
        QTest::addColumn<QString>("couleur");
        QTest::newRow("titre de panneau") << QStringLiteral("#1a3a6e");
        QTest::newRow("confirmation") << QString::fromLatin1(gui::COULEUR_CONFIRMATION);
        QTest::newRow("erreur") << QString::fromLatin1(gui::COULEUR_ERREUR);
        QTest::newRow("noir") << QStringLiteral("#000000");
        QTest::newRow("gris") << QStringLiteral("#888888");
        QTest::newRow("orange") << QStringLiteral("#a06a00");
    }
    void couleurs_nommees_lisibles() {
        QFETCH(QString, couleur);
        const QColor nommee(couleur);
        for (const QColor fond :
             {QColor(0x35, 0x35, 0x35), QColor(Qt::black), QColor(0x5a, 0x5a, 0x5a)}) {
            const QColor lisible = gui::_couleur_lisible(nommee, fond);
            QVERIFY2(gui::_contraste(lisible, fond) >= 4.5, qPrintable(lisible.name()));
            // The hue stays: a confirmation stays green, an error red.
            if (nommee.hslSaturation() > 0)
                QVERIFY2(std::abs(lisible.hslHue() - nommee.hslHue()) <= 4,
                         qPrintable(lisible.name()));
        }
        // On a light background the named colour is the one drawn, whatever its contrast.
        for (const QColor fond : {QColor(Qt::white), QColor(0xef, 0xef, 0xef)})
            QCOMPARE(gui::_couleur_lisible(nommee, fond), nommee);
    }

    void chaque_texte_lisible_sur_palette_sombre() {
        Fenetres fenetres;
        std::map<QString, std::map<QString, TexteMesure>> sombres;
        for (const auto& [nom, fenetre] : fenetres.liste) {
            QVERIFY2(fenetre, qPrintable(nom));
            sombres[nom] = textes_de(fenetre);
            QVERIFY2(sombres[nom].size() > 0, qPrintable(nom));
        }
        // The same windows once the desktop turns light again: a pair of colours that did not
        // change is fixed, drawn on its own background.
        QApplication::setPalette(palette_claire());
        QTest::qWait(20);
        QStringList illisibles;
        for (const auto& [nom, fenetre] : fenetres.liste) {
            const auto claires = textes_de(fenetre);
            for (const auto& [texte, mesure] : sombres[nom]) {
                if (mesure.contraste() >= 4.5)
                    continue;
                const auto claire = claires.find(texte);
                const bool fixe = claire != claires.end() && claire->second.fond == mesure.fond &&
                                  claire->second.texte == mesure.texte;
                if (!fixe)
                    illisibles << QStringLiteral("%1 : %2 (%3 sur %4, %5 : 1)")
                                      .arg(nom, texte, mesure.texte.name(), mesure.fond.name())
                                      .arg(mesure.contraste(), 0, 'f', 2);
            }
        }
        QVERIFY2(illisibles.isEmpty(), qPrintable(illisibles.join(u'\n')));
    }

    void theme_change_fenetre_ouverte() {
        // Opened light, then the desktop turns dark: the named colours follow.
        QApplication::setPalette(palette_claire());
        Fenetres fenetres;
        auto* titre = enfant<QLabel>(*fenetres.application, "label_resultat_test");
        QCOMPARE(titre->palette().color(QPalette::WindowText), QColor(QStringLiteral("#1a7a2a")));
        QApplication::setPalette(palette_sombre());
        QTRY_VERIFY(gui::_contraste(titre->palette().color(QPalette::WindowText),
                                    titre->palette().color(QPalette::Window)) >= 4.5);
        QApplication::setPalette(palette_claire());
        QTRY_COMPARE(titre->palette().color(QPalette::WindowText),
                     QColor(QStringLiteral("#1a7a2a")));
    }

    void bouton_clignotant_lisible() {
        // The add button blinks in a light colour in every theme: its text turns dark while
        // lit, and back to the palette's once the blink is off.
        Fenetres fenetres;
        auto* ajouter = enfant<QPushButton>(*fenetres.application, "bouton_ajouter_dico");
        // The enabled button's text: the button is still disabled here.
        const QColor texte_normal =
            ajouter->palette().color(QPalette::Active, QPalette::ButtonText);
        enfant<QLineEdit>(*fenetres.application, "champ_test")->setText(QStringLiteral("niche"));
        fenetres.application->tester_mot();
        QCOMPARE(ajouter->palette().color(QPalette::Button), QColor(QStringLiteral("#FFD35C")));
        QVERIFY(gui::_contraste(ajouter->palette().color(QPalette::ButtonText),
                                ajouter->palette().color(QPalette::Button)) >= 4.5);
        QTRY_VERIFY(ajouter->palette().color(QPalette::Button) !=
                    QColor(QStringLiteral("#FFD35C")));
        QCOMPARE(ajouter->palette().color(QPalette::ButtonText), texte_normal);
    }

    void captures() {
        const QString dossier = qEnvironmentVariable("ZORVANE_CAPTURES");
        if (dossier.isEmpty())
            QSKIP("ZORVANE_CAPTURES n'est pas défini");
        antialiasing(true);
        Fenetres fenetres;
        QDir().mkpath(dossier);
        for (const auto& [nom, fenetre] : fenetres.liste)
            QVERIFY(fenetre->grab().save(dossier + QStringLiteral("/sombre-") + nom +
                                         QStringLiteral(".png")));
    }
};

QTEST_MAIN(TestThemeSombre)
#include "test_theme_sombre.moc"
