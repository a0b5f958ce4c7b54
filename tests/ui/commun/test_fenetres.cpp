// Window helpers: header band, icon, tree rows, full screen, side-by-side placement.

#include "tests/ui/environnement_test.h"
#include "ui/commun/constantes.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

using namespace zorvane::gui;
using zorvane::tests::EnvironnementTest;
using zorvane::tests::Logo;

// Exercises the shared window helpers in two ways: by calculation alone (screen halves, image
// subsampling, text wrapping), and on shown widgets whose state, size and position are read back.
// Qt Test calls init and cleanup around each data row, so a row starts with a fresh
// EnvironnementTest; the test of a missing logo replaces it midway to change the logo. Slots
// ending in _data fill a table that the slot of the same name reads with QFETCH, matching column
// name and type. The declaration below lets Logo be such a column type.
Q_DECLARE_METATYPE(zorvane::tests::Logo)

class TestFenetres : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;

private slots:
    void init() { environnement = std::make_unique<EnvironnementTest>(); }
    // Destroying the environment here ends one before the next is built; the assignment in init
    // alone would construct the new one first.
    void cleanup() { environnement.reset(); }

    void geometrie_cote_a_cote_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<QRect>("gauche");
        QTest::addColumn<QRect>("droite");
        // Integer division: 1921 / 2 = 960, so the halves cover columns 0 to 959 and 960 to 1919,
        // and the last column belongs to neither.
        QTest::newRow("largeur impaire")
            << 1921 << 1080 << QRect(0, 0, 960, 1080) << QRect(960, 0, 960, 1080);
        QTest::newRow("largeur paire")
            << 1920 << 1080 << QRect(0, 0, 960, 1080) << QRect(960, 0, 960, 1080);
        QTest::newRow("hauteur impaire")
            << 1366 << 767 << QRect(0, 0, 683, 767) << QRect(683, 0, 683, 767);
        // 1 / 2 = 0: both halves are empty and start at x = 0, while the height stays 1.
        QTest::newRow("un pixel") << 1 << 1 << QRect(0, 0, 0, 1) << QRect(0, 0, 0, 1);
    }
    void geometrie_cote_a_cote() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(QRect, gauche);
        QFETCH(QRect, droite);
        const GeometrieCoteACote geometrie = _geometrie_cote_a_cote(largeur, hauteur);
        QCOMPARE(geometrie.gauche, gauche);
        QCOMPARE(geometrie.droite, droite);
    }

    void placer_cote_a_cote_sort_du_plein_ecran_et_partage_l_ecran() {
        QWidget gauche;
        QWidget droite;
        // The left window starts in full screen because the placement has to leave that state
        // before it can give the window half a screen.
        _afficher_plein_ecran(&gauche);
        droite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&droite));
        _placer_cote_a_cote(&gauche, &droite);
        // Halves of the screen's available area, frames included.
        const QRect ecran = zorvane::gui::_zone_disponible(gauche);
        const int moitie = ecran.width() / 2;
        QVERIFY(!gauche.isFullScreen());
        const QMargins cadre = zorvane::gui::_marges_cadre(droite, nullptr);
        // For a window, size() leaves the frame out but pos() includes it. The borders are
        // therefore added to the sizes, and the positions are compared as they are.
        const QSize bords(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
        QCOMPARE(gauche.size() + bords, QSize(moitie, ecran.height()));
        QCOMPARE(droite.size() + bords, QSize(moitie, ecran.height()));
        QCOMPARE(gauche.pos(), ecran.topLeft());
        QCOMPARE(droite.pos(), ecran.topLeft() + QPoint(moitie, 0));
    }

    void sous_echantillonnage_garde_un_pixel_sur_dix_data() {
        QTest::addColumn<int>("cote");
        QTest::addColumn<int>("cote_reduit");
        QTest::newRow("320") << 320 << 32;
        // The side is rounded up: columns 0, 10 and 20 are kept out of 25, which makes 3. A side
        // of 9 still keeps column 0.
        QTest::newRow("25") << 25 << 3;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("9") << 9 << 1;
    }
    void sous_echantillonnage_garde_un_pixel_sur_dix() {
        QFETCH(int, cote);
        QFETCH(int, cote_reduit);
        QImage image(cote, cote, QImage::Format_ARGB32);
        // Each pixel's colour records its coordinates, so a reduced pixel tells where it came
        // from. qRgb keeps the low 8 bits: column 310 is stored as 54, and the expected value
        // below wraps the same way. Blending neighbours instead of picking one would change the
        // colours.
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x)
                image.setPixel(x, y, qRgb(x, y, 7));
        const QImage reduite = _sous_echantillonner(image, 10);
        QCOMPARE(reduite.size(), QSize(cote_reduit, cote_reduit));
        for (int y = 0; y < cote_reduit; ++y)
            for (int x = 0; x < cote_reduit; ++x)
                QCOMPARE(reduite.pixel(x, y), qRgb(x * 10, y * 10, 7));
    }

    void entete_module_montre_le_logo_reduit_puis_le_nom() {
        QWidget fenetre;
        // The window has no layout before this call, and the lines below use layout() directly:
        // the helper has to install one, with the band as its first item.
        QFrame* bande = _ajouter_entete_module(&fenetre, QStringLiteral("Zorvane Seek"));
        auto* suite = new QLabel(QStringLiteral("contenu"), &fenetre);
        fenetre.layout()->addWidget(suite);
        QCOMPARE(fenetre.layout()->itemAt(0)->widget(), bande);

        auto* logo = bande->findChild<QLabel*>(QStringLiteral("logo_entete"));
        QVERIFY(logo != nullptr);
        QCOMPARE(logo->accessibleName(), QStringLiteral("Zorvane"));
        const QImage image = logo->pixmap().toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255)); // source pixel (10, 10)
        // Comes from source pixel (20, 20), since the reduction keeps one pixel in ten.
        QCOMPARE(image.pixel(2, 2), QColor(QStringLiteral("#1a8a8a")).rgb());

        auto* nom = bande->findChild<QLabel*>(QStringLiteral("nom_module_entete"));
        QVERIFY(nom != nullptr);
        QCOMPARE(nom->text(), QStringLiteral("Zorvane Seek"));
        QVERIFY(nom->font().bold());
        QCOMPARE(nom->font().pointSize(), 11);
        QCOMPARE(nom->font().family(), QApplication::font().family());

        fenetre.resize(600, 200);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // The band's content sits against the window's right edge, the logo left of the name.
        const QPoint droite_nom = nom->mapTo(&fenetre, QPoint(nom->width(), 0));
        // The mapped point lies just past the name's last column, so a 10-pixel margin puts it at
        // 590 in a window 600 wide.
        QCOMPARE(droite_nom.x(), fenetre.width() - 10);
        QVERIFY(logo->mapTo(&fenetre, QPoint(0, 0)).x() < nom->mapTo(&fenetre, QPoint(0, 0)).x());
    }

    void entete_module_sans_logo_lisible_montre_le_nom_seul_data() {
        QTest::addColumn<Logo>("logo");
        QTest::newRow("absent") << Logo::absent;
        QTest::newRow("illisible") << Logo::illisible;
    }
    void entete_module_sans_logo_lisible_montre_le_nom_seul() {
        QFETCH(Logo, logo);
        // The replacement is built before the environment from init is destroyed, so the old one's
        // teardown runs after the new one's setup.
        environnement = std::make_unique<EnvironnementTest>(logo);
        QWidget fenetre;
        QFrame* bande = _ajouter_entete_module(&fenetre, QStringLiteral("Zorvane Tally"));
        QVERIFY(bande->findChild<QLabel*>(QStringLiteral("logo_entete")) == nullptr);
        const QList<QLabel*> etiquettes = bande->findChildren<QLabel*>();
        // A single label means that no empty placeholder stands in for the logo.
        QCOMPARE(etiquettes.size(), 1);
        QCOMPARE(etiquettes.front()->text(), QStringLiteral("Zorvane Tally"));

        _appliquer_icone(&fenetre);
        QVERIFY(QApplication::windowIcon().isNull());
    }

    void icone_de_la_fenetre_et_des_fenetres_suivantes() {
        QWidget fenetre;
        _appliquer_icone(&fenetre);
        QVERIFY(!fenetre.windowIcon().isNull());
        // value(0) gives an invalid size when the icon has none, so the comparison fails cleanly
        // instead of reading outside the list.
        QCOMPARE(fenetre.windowIcon().availableSizes().value(0), QSize(320, 320));
        QWidget suivante;
        // A window with no icon of its own falls back on the application's; equal cache keys mean
        // the same icon.
        QCOMPARE(suivante.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void lignes_des_arbres_de_26_pixels_quelle_que_soit_la_police_data() {
        QTest::addColumn<int>("taille_police");
        QTest::newRow("petite") << 6;
        QTest::newRow("grande") << 30;
    }
    void lignes_des_arbres_de_26_pixels_quelle_que_soit_la_police() {
        QFETCH(int, taille_police);
        _installer_hauteur_lignes_arbres();
        _installer_hauteur_lignes_arbres(); // a second call changes nothing
        QTreeView arbre;
        QFont police = arbre.font();
        police.setPointSize(taille_police);
        arbre.setFont(police);
        QStandardItemModel modele;
        modele.appendRow(new QStandardItem(QStringLiteral("carbone")));
        modele.item(0)->appendRow(new QStandardItem(QStringLiteral("fer")));
        arbre.setModel(&modele);
        // A row under a collapsed parent has an empty visualRect, so the child's height can be
        // measured only once the tree is expanded.
        arbre.expandAll();
        arbre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arbre));
        QCOMPARE(arbre.visualRect(modele.index(0, 0)).height(), HAUTEUR_LIGNE_ARBRE);
        QCOMPARE(arbre.visualRect(modele.item(0)->child(0)->index()).height(), HAUTEUR_LIGNE_ARBRE);
    }

    void plein_ecran_et_repli_maximise_data() {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("accepté") << false;
        QTest::newRow("refusé") << true;
    }
    void plein_ecran_et_repli_maximise() {
        QFETCH(bool, refuse);
        // Replaces the helper's check that full screen was reached. With refuse set it answers no
        // even where the platform agrees, which forces the maximised fallback.
        const TestPleinEcran atteint = [refuse](const QWidget& f) {
            return !refuse && _plein_ecran_atteint(f);
        };
        QWidget fenetre;
        fenetre.resize(300, 200);
        _afficher_plein_ecran(&fenetre, atteint);
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCOMPARE(fenetre.isFullScreen(), !refuse);
        QCOMPARE(fenetre.isMaximized(), refuse);
        // The fallback counts as full screen too, although isFullScreen() is false; the toggle
        // below relies on this to go back to the normal size.
        QVERIFY(_est_plein_ecran(fenetre));

        _basculer_plein_ecran(&fenetre, atteint);
        QVERIFY(!fenetre.isFullScreen());
        QVERIFY(!fenetre.isMaximized());
        QTRY_COMPARE(fenetre.size(), QSize(300, 200));

        _basculer_plein_ecran(&fenetre, atteint);
        QCOMPARE(fenetre.isFullScreen(), !refuse);
        QCOMPARE(fenetre.isMaximized(), refuse);
    }

    // Maximising by other means is not taken for the fallback, so the first toggle enters full
    // screen instead of restoring the window.
    void un_maximise_ordinaire_n_est_pas_un_plein_ecran() {
        QWidget fenetre;
        fenetre.showMaximized();
        QVERIFY(!_est_plein_ecran(fenetre));
        _basculer_plein_ecran(&fenetre);
        QVERIFY(fenetre.isFullScreen());
    }

    void echap_ferme_une_fenetre_outil_plein_ecran() {
        QWidget fenetre;
        _afficher_plein_ecran_outil(&fenetre);
        QVERIFY(fenetre.isFullScreen());
        QApplication::setActiveWindow(&fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTest::keyClick(&fenetre, Qt::Key_Escape);
        QVERIFY(!fenetre.isVisible());

        QWidget jeu;
        int fermetures = 0;
        // Given a callback, Escape calls it instead of closing the window, which stays visible
        // until the callback decides otherwise.
        _afficher_plein_ecran_outil(&jeu, [&fermetures] { ++fermetures; });
        QApplication::setActiveWindow(&jeu);
        QVERIFY(QTest::qWaitForWindowActive(&jeu));
        QTest::keyClick(&jeu, Qt::Key_Escape);
        QCOMPARE(fermetures, 1);
        QVERIFY(jeu.isVisible());
    }

    void un_cadre_rognant_coupe_a_droite_sans_ecraser_son_contenu() {
        QWidget fenetre;
        auto* disposition = new QVBoxLayout(&fenetre);
        auto* cadre = new CadreRognant(&fenetre);
        disposition->addWidget(cadre);
        auto* rangee = new QHBoxLayout(cadre->contenu());
        auto* premier = new QPushButton(QStringLiteral("Zorvane Seek\nRecherche de mots"));
        auto* second = new QPushButton(QStringLiteral("Zorvane Tally\nStatistiques"));
        rangee->addWidget(premier);
        rangee->addWidget(second);
        rangee->addStretch(1);
        const int largeur_naturelle = cadre->sizeHint().width();
        // An explicit minimum overrides the one the layout would impose, so the window can become
        // narrower than the buttons need.
        fenetre.setMinimumSize(1, 1);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

        for (const int largeur : {largeur_naturelle / 2, largeur_naturelle + 200}) {
            fenetre.resize(largeur, 200);
            QTRY_COMPARE(fenetre.width(), largeur);
            // The content never goes below its minimum: if that is 300, a frame of 180 cuts off
            // 120 pixels, while a frame of 500 gives a content of 500. The stretch absorbs the
            // surplus, so the buttons keep their natural width in both cases.
            QTRY_COMPARE(cadre->contenu()->width(),
                         std::max(cadre->width(), cadre->contenu()->minimumSizeHint().width()));
            QCOMPARE(premier->width(), premier->sizeHint().width());
            QCOMPARE(second->width(), second->sizeHint().width());
        }
        // A longer text widens the content: the frame lays itself out again.
        premier->setText(QStringLiteral("Zorvane Seek\nRecherche de mots plus longue encore"));
        // The new layout is done later, from the event loop, hence the retry.
        QTRY_COMPARE(premier->width(), premier->sizeHint().width());
    }

    void envelopper_le_texte_des_boutons_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("coupe");
        QTest::newRow("lignes courtes")
            << QStringLiteral("Zorvane Seek\nRecherche de mots") << false;
        QTest::newRow("ligne longue")
            << QStringLiteral("Zorvane Quill\nCodificación de texto químico con muchas palabras")
            << true;
        // With no space to break at, a single word comes back whole, whatever its width.
        QTest::newRow("mot trop long seul")
            << QStringLiteral("Anticonstitutionnellementissimo") << false;
    }
    void envelopper_le_texte_des_boutons() {
        QFETCH(QString, texte);
        QFETCH(bool, coupe);
        const QFontMetrics metriques(_police(9, true));
        const QString resultat = _envelopper_texte(texte, metriques, 160);
        if (!coupe) {
            QCOMPARE(resultat, texte);
            return;
        }
        QVERIFY(resultat.count(u'\n') > texte.count(u'\n'));
        QString sans_coupures = resultat;
        // Breaks may only take the place of spaces: "a b\nc" wrapped as "a\nb\nc" gives "a b c" on
        // both sides. A lost, added or hyphenated character would show here.
        QCOMPARE(sans_coupures.replace(u'\n', u' '), QString(texte).replace(u'\n', u' '));
        for (const QString& ligne : resultat.split(u'\n'))
            QVERIFY2(metriques.horizontalAdvance(ligne) <= 160, qPrintable(ligne));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it, or
// the meta-object is missing at link time.
QTEST_MAIN(TestFenetres)
#include "test_fenetres.moc"
