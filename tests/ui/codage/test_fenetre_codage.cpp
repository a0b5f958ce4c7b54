// The encoding window: conversion into chains, numbers, names and the tile preview, the
// copies (plain, coloured, fallback), the history and text-file saves with their failures,
// the remembered text, and the preview's line layout.

#include "core/codage.h"
#include "core/dictionary.h"
#include "io/presse_papier.h"
#include "tests/ui/dialogues_factices.h"
#include "tests/ui/environnement_test.h"
#include "ui/codage/apercu_codage.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zorvane;
using gui::ApercuCodage;
using gui::FenetreCodage;
using gui::PieceApercu;
using tests::DialoguesFactices;
using tests::EnvironnementTest;

namespace {

// Drives the encoding window through its named controls and reads back boxes, labels, clipboard
// and files. ouvrir() gives the window a context tied to the fixture: langue and mode are read
// through callbacks, so a test may change them while the window is open, and memorise receives the
// text to remember. The colour copy function and the dialogues are handed over at opening and must
// be prepared before it. Label timers are checked by their interval, without waiting. The last
// test calls gui::disposer_apercu with fixed measures, so that its positions can be worked out by
// hand.
const QString EXEMPLE = QStringLiteral("Cette fois, sois précis.");

// Expected texts come from the same table as the window's, so these checks hold when a wording
// changes and fail when the wrong key is shown.
QString fr(const char* cle) {
    return gui::texte("fr", cle);
}

QString lire(const QString& chemin) {
    QFile f(chemin);
    // The marker tells a file that cannot be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                       : QStringLiteral("<absent>");
}

/// Each word a text of 10 pixels per character; lines 30 pixels; a space 10 pixels.
gui::MesuresTexte mesures_fixes() {
    gui::MesuresTexte m;
    // With 10 pixels a character, "«sel»" is 50 wide, whatever fonts the machine has.
    m.largeur = [](const QString& s) { return 10.0 * static_cast<double>(s.size()); };
    m.hauteur_ligne = 30;
    m.espace = 10;
    return m;
}

/// "T:text" for a text piece, "C:n@line" for a tile row, in order.
QStringList resume(const gui::DispositionApercu& d) {
    // Widths and x positions are left out of the summary; the tests check those separately.
    QStringList r;
    for (const PieceApercu& p : d.pieces) {
        if (p.genre == PieceApercu::Genre::texte)
            r << QStringLiteral("T:%1@%2").arg(p.texte).arg(p.ligne);
        else
            r << QStringLiteral("C:%1@%2").arg(p.nb_cases).arg(p.ligne);
    }
    return r;
}

} // namespace

class TestFenetreCodage : public QObject {
    Q_OBJECT

    std::unique_ptr<EnvironnementTest> environnement;
    // Shared with the window, so a test can choose the dialog's answer beforehand and read the
    // recorded calls afterwards.
    std::shared_ptr<DialoguesFactices> dialogues;
    // Turns null when the window deletes itself on close, so tests can check its end and cleanup()
    // can delete it without knowing whether it is still there.
    QPointer<FenetreCodage> fenetre;
    QString memorise;
    std::string langue = "fr";
    std::string mode = "normalise";
    // Copied into the context by ouvrir(); a replacement assigned later would not reach the open
    // window.
    gui::CopieCouleur copie_couleur = gui::copie_couleur_systeme;

    void ouvrir(const QString& texte_initial = {}) {
        gui::ContexteCodage c;
        // The callbacks capture the fixture, so the window must not outlive it.
        c.langue = [this] { return langue; };
        c.mode = [this] { return mode; };
        c.memoriser = [this](const QString& t) { memorise = t; };
        c.texte_initial = texte_initial;
        c.dialogues = dialogues;
        c.copie_couleur = copie_couleur;
        fenetre = new FenetreCodage(std::move(c));
        fenetre->show();
        // Geometry and painting can be relied on once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    }
    template <typename Widget> Widget* controle(const char* nom) {
        return tests::enfant<Widget>(*fenetre, nom);
    }
    QString texte_de(const char* nom) {
        // Reading the property by name serves labels and buttons alike. A QPlainTextEdit has no
        // "text" property, so the boxes are read with zone().
        return controle<QWidget>(nom)->property("text").toString();
    }
    QString zone(const char* nom) { return controle<QPlainTextEdit>(nom)->toPlainText(); }
    void cliquer(const char* nom) { QTest::mouseClick(controle<QPushButton>(nom), Qt::LeftButton); }
    void saisir(const QString& texte) {
        // This fills the source box without converting; the result boxes keep their content until
        // the convert button is clicked or convertir() is called.
        controle<QPlainTextEdit>("champ_source")->setPlainText(texte);
    }
    /// The label's clearing timer is armed for `ms`.
    void verifier_effacement(const char* label, int ms) {
        // The timer is found by a naming rule: "minuteur_" followed by the label's object name.
        auto* minuteur =
            fenetre->findChild<QTimer*>(QStringLiteral("minuteur_") + QString::fromLatin1(label));
        QVERIFY(minuteur != nullptr);
        QVERIFY(minuteur->isActive());
        QCOMPARE(minuteur->interval(), ms);
    }

private slots:
    void initTestCase() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^formater :"))); }
    void init() {
        environnement = std::make_unique<EnvironnementTest>();
        dialogues = std::make_shared<DialoguesFactices>();
        memorise.clear();
        langue = "fr";
        mode = "normalise";
        copie_couleur = gui::copie_couleur_systeme;
        // The clipboard is shared by the whole process, so one test's content would otherwise be
        // seen by the next.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        // Deleting a null pointer does nothing, which covers tests that already saw the window
        // destroyed. The window goes before the environment it was opened in.
        delete fenetre.data();
        environnement.reset();
    }

    void la_fenetre_a_son_titre_ses_tailles_et_ses_textes() {
        ouvrir();
        QCOMPARE(fenetre->windowTitle(), fr("titre_codage"));
        QCOMPARE(fenetre->size(), QSize(950, 900));
        QCOMPARE(fenetre->minimumSize(), QSize(560, 420));
        QVERIFY(fenetre->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(texte_de("nom_module_entete"), QStringLiteral("Zorvane Quill"));
        QCOMPARE(texte_de("label_info"), fr("info_codage_vide"));
        QCOMPARE(texte_de("bouton_tout_copier"), fr("bouton_tout_copier"));
        QCOMPARE(texte_de("label_titre_noms"), fr("titre_texte_noms"));
        for (const char* nom : {"zone_chaines", "zone_numeros", "zone_noms"})
            QVERIFY(controle<QPlainTextEdit>(nom)->isReadOnly());
        // Visible even though the preview is still empty, so the scroll bar does not appear and
        // take width when content arrives.
        QVERIFY(controle<ApercuCodage>("apercu")->verticalScrollBar()->isVisible());
        QCOMPARE(controle<ApercuCodage>("apercu")->viewport()->cursor().shape(), Qt::ArrowCursor);

        // Every box is named by its title for assistive tools.
        const std::pair<const char*, const char*> boites[] = {
            {"champ_source", "label_texte_source"},
            {"zone_chaines", "titre_chaines"},
            {"zone_numeros", "titre_texte_numeros"},
            {"zone_noms", "titre_texte_noms"},
            {"apercu", "label_apercu_couleur"}};
        for (const auto& [nom, cle] : boites) {
            QAccessibleInterface* interface =
                QAccessible::queryAccessibleInterface(controle<QWidget>(nom));
            QVERIFY(interface != nullptr);
            QCOMPARE(interface->text(QAccessible::Name), fr(cle));
        }
        // So is every other control a user can reach.
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            // Hidden widgets and those that refuse focus cannot be reached by a user, so they need
            // no name.
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
            // The object name is the failure message, so the log says which control lacks its
            // name.
            QVERIFY2(interface != nullptr && !interface->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->objectName()));
        }
    }

    void a_la_taille_minimale_rien_ne_se_chevauche_ni_ne_deborde() {
        QFETCH(QString, langue_fenetre);
        langue = langue_fenetre.toStdString();
        ouvrir(EXEMPLE);
        fenetre->resize(fenetre->minimumSize());
        // The resize may take effect later, so the check retries while events run.
        QTRY_COMPARE(fenetre->size(), QSize(560, 420));
        QCoreApplication::processEvents();
        // A long confirmation does not widen the page either.
        cliquer("bouton_copier_couleur");
        cliquer("bouton_enregistrer");
        // Lets the layout take in the label texts set by the two clicks before positions are
        // measured.
        QCoreApplication::processEvents();

        // Top to bottom, as laid out; each keeps its full height and the page's width.
        const char* ordre[] = {"label_texte_source",  "champ_source",         "label_info",
                               "bouton_convertir",    "label_titre_chaines",  "zone_chaines",
                               "label_titre_numeros", "zone_numeros",         "label_titre_noms",
                               "zone_noms",           "label_apercu_couleur", "apercu"};
        QWidget* page = fenetre;
        const int largeur_vue = fenetre->width();
        int bas_precedent = 0;
        for (const char* nom : ordre) {
            auto* w = controle<QWidget>(nom);
            // The controls may sit in nested containers, so their corners are mapped to the window
            // to be comparable.
            const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
            QVERIFY2(r.top() >= bas_precedent, nom);
            QVERIFY2(r.height() >= w->minimumHeight(), nom);
            QVERIFY2(r.right() < largeur_vue, nom);
            // QRect::bottom() is inclusive: a control at 10 with a height of 20 ends at 29, and
            // the next one may start at 30. right() is inclusive too, hence the strict comparison
            // with the width.
            bas_precedent = r.bottom() + 1;
        }
        // These are checked for width alone, since they have no place in the vertical order above.
        for (const char* nom : {"bouton_enregistrer", "bouton_tout_copier", "bouton_copier_chaines",
                                "bouton_copier_couleur", "label_sauvegarde"}) {
            auto* w = controle<QWidget>(nom);
            QVERIFY2(QRect(w->mapTo(page, QPoint(0, 0)), w->size()).right() < largeur_vue, nom);
        }
        // A row of tiles is 106 pixels high, so the preview can still show a full one.
        QVERIFY(controle<ApercuCodage>("apercu")->height() >= 106);
    }
    void a_la_taille_minimale_rien_ne_se_chevauche_ni_ne_deborde_data() {
        QTest::addColumn<QString>("langue_fenetre");
        QTest::newRow("fr") << QStringLiteral("fr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void convertir_un_texte_vide_vide_tout_et_rien_ne_se_copie() {
        ouvrir();
        // Spaces, a line break and a tab count as empty, because the text is trimmed before
        // conversion.
        saisir(QStringLiteral("  \n\t "));
        cliquer("bouton_convertir");
        QCOMPARE(texte_de("label_info"), fr("info_codage_vide"));
        for (const char* nom : {"zone_chaines", "zone_numeros", "zone_noms"})
            QCOMPARE(zone(nom), QString());
        QVERIFY(controle<ApercuCodage>("apercu")->disposition().pieces.empty());
        QCOMPARE(memorise, QString());

        // A known text on the clipboard proves that the refused copies leave it alone; a cleared
        // clipboard could not show that.
        QGuiApplication::clipboard()->setText(QStringLiteral("intact"));
        cliquer("bouton_copier_chaines");
        QCOMPARE(texte_de("label_copie_chaines"), fr("rien_a_copier"));
        verifier_effacement("label_copie_chaines", 2000);
        cliquer("bouton_copier_couleur");
        QCOMPARE(texte_de("label_copie_couleur"), fr("rien_a_copier"));
        verifier_effacement("label_copie_couleur", 2000);
        cliquer("bouton_enregistrer");
        QCOMPARE(texte_de("label_sauvegarde"), fr("rien_a_enregistrer"));
        verifier_effacement("label_sauvegarde", 2500);
        cliquer("bouton_tout_copier");
        QCOMPARE(texte_de("label_sauvegarde"), fr("rien_a_enregistrer"));
        // With nothing to save, no dialog may open, and the history file checked below must not be
        // created.
        QVERIFY(dialogues->appels.empty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("intact"));
        QVERIFY(!QFile::exists(QString::fromStdU16String(codage::CHEMIN_HISTORIQUE().u16string())));
    }

    void l_exemple_donne_trois_chaines_et_trois_rangees_de_cases() {
        ouvrir();
        // The added blanks must not reach the remembered text, which is compared with EXEMPLE
        // itself further down.
        saisir(QStringLiteral("  ") + EXEMPLE + QStringLiteral("\n"));
        cliquer("bouton_convertir");
        // Three words coded out of four, one left as text: "Cette".
        QCOMPARE(texte_de("label_info"), gui::texte("fr", "info_codage", {3, 4, 1}));
        QCOMPARE(zone("zone_chaines"),
                 QStringLiteral("fois : 9-8-53-16  (Fluor-Oxygène-Iode-Soufre)\n"
                                "sois : 16-8-53-16  (Soufre-Oxygène-Iode-Soufre)\n"
                                "précis : 15-75-6-53-16  (Phosphore-Rhénium-Carbone-Iode-Soufre)"));
        // Punctuation and uncoded words stay in place; only the coded words are replaced.
        QCOMPARE(zone("zone_numeros"),
                 QStringLiteral("Cette 9-8-53-16, 16-8-53-16 15-75-6-53-16."));
        QCOMPARE(zone("zone_noms"),
                 QStringLiteral("Cette Fluor-Oxygène-Iode-Soufre, Soufre-Oxygène-Iode-Soufre "
                                "Phosphore-Rhénium-Carbone-Iode-Soufre."));
        QCOMPARE(memorise, EXEMPLE);
        QCOMPARE(QString::fromStdString(fenetre->dernier_texte_converti()), EXEMPLE);

        // The list mixes the text of text pieces with the tile count of tile rows. Spaces give no
        // piece, and the punctuation after a coded word is a piece of its own.
        auto* apercu = controle<ApercuCodage>("apercu");
        QStringList pieces;
        for (const PieceApercu& p : apercu->disposition().pieces)
            pieces << (p.genre == PieceApercu::Genre::texte ? p.texte
                                                            : QString::number(p.nb_cases));
        QCOMPARE(pieces,
                 (QStringList{QStringLiteral("Cette"), QStringLiteral("4"), QStringLiteral(","),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral(".")}));
        // Tiles are 88 pixels wide with gaps of 3 between them: four take 4 * 88 + 3 * 3 = 361,
        // five take 452.
        for (const PieceApercu& p : apercu->disposition().pieces)
            if (p.genre == PieceApercu::Genre::cases)
                QCOMPARE(p.largeur, double(p.nb_cases * 88 + (p.nb_cases - 1) * 3));

        // The first tile of "fois" is painted in fluorine's colour, full size.
        const PieceApercu& fluor = apercu->disposition().pieces[1];
        const auto& ligne = apercu->disposition().lignes[fluor.ligne];
        const QImage image = apercu->viewport()->grab().toImage();
        // The point lies 10 pixels inside the first tile's left edge and, with y, 12 above the
        // bottom of its line. The margin is added because piece positions are relative to the
        // content, not to the viewport.
        const int x = gui::MARGE_APERCU + static_cast<int>(fluor.x) + 10;
        const int y = gui::MARGE_APERCU + static_cast<int>(ligne.y + ligne.hauteur) - 12;
        QCOMPARE(image.pixelColor(x, y), QColor(QStringLiteral("#FFFF99")));
        QVERIFY(ligne.hauteur >= 106 + 4);

        // A narrower window lays the preview out again within its new width.
        const std::size_t lignes_larges = apercu->disposition().lignes.size();
        fenetre->resize(600, 900);
        QTRY_VERIFY(apercu->disposition().lignes.size() > lignes_larges);
        for (const PieceApercu& p : apercu->disposition().pieces)
            QVERIFY(gui::MARGE_APERCU + p.x + p.largeur <= apercu->viewport()->width());

        // In strict mode "précis" keeps its accent and stays text.
        mode = "strict";
        cliquer("bouton_convertir");
        QCOMPARE(texte_de("label_info"), gui::texte("fr", "info_codage", {2, 4, 2}));
        // As plain text the word keeps its full stop in the same piece, whereas a coded word is
        // followed by a separate ".".
        QVERIFY(apercu->disposition().pieces.back().texte == QStringLiteral("précis."));
    }

    void les_copies_simples_prennent_le_texte_rogne_des_boites() {
        // An initial text is converted at opening, so the boxes are filled without a click.
        ouvrir(QStringLiteral("fer sel"));
        QCOMPARE(zone("zone_numeros"), QStringLiteral("9-68 sel"));
        const std::pair<const char*, const char*> paires[] = {
            {"bouton_copier_chaines", "label_copie_chaines"},
            {"bouton_copier_numeros", "label_copie_numeros"},
            {"bouton_copier_noms", "label_copie_noms"},
        };
        // Same order as the pairs above. "sel" has no decomposition, so it is missing from the
        // chains but stays in the numbers and the names.
        const QStringList attendus{QStringLiteral("fer : 9-68  (Fluor-Erbium)"),
                                   QStringLiteral("9-68 sel"), QStringLiteral("Fluor-Erbium sel")};
        for (int i = 0; i < 3; ++i) {
            cliquer(paires[i].first);
            QCOMPARE(QGuiApplication::clipboard()->text(), attendus[i]);
            QCOMPARE(texte_de(paires[i].second), fr("copie_confirmee"));
            verifier_effacement(paires[i].second, 2000);
        }
        // A new conversion clears the confirmations.
        cliquer("bouton_convertir");
        for (const auto& [bouton, label] : paires)
            QCOMPARE(texte_de(label), QString());
    }

    void la_copie_en_couleur_met_le_html_et_les_symboles_dans_le_presse_papier() {
        ouvrir(QStringLiteral("«Fer», sel"));
        cliquer("bouton_copier_couleur");
        const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
        QVERIFY(donnees->hasHtml());
        // The expected HTML depends on the route the copy takes: a paragraph where CF_HTML is
        // available, the pasting form elsewhere.
        QCOMPARE(donnees->html().toStdString(),
                 presse_papier::html_disponible()
                     ? codage::texte_en_html_paragraphe("«Fer», sel", "normalise", "fr")
                     : codage::texte_en_html_collage("«Fer», sel", "normalise", "fr"));
        // The plain-text twin shows symbols joined by hyphens and keeps quotes and comma, for
        // programs that do not accept HTML.
        QCOMPARE(donnees->text(), QStringLiteral("«F-Er», sel"));
        QCOMPARE(texte_de("label_copie_couleur"), fr("copie_confirmee_couleur"));
        verifier_effacement("label_copie_couleur", 3000);

        // Names stay in the language the window opened in.
        langue = "en";
        cliquer("bouton_copier_couleur");
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->html().toStdString(),
                 presse_papier::html_disponible()
                     ? codage::texte_en_html_paragraphe("«Fer», sel", "normalise", "fr")
                     : codage::texte_en_html_collage("«Fer», sel", "normalise", "fr"));
    }

    void sans_copie_en_couleur_les_symboles_partent_en_texte_brut() {
        QFETCH(bool, avec_erreur);
        // Stands in for the system copy and reports a failure, with or without a reason. It is set
        // before ouvrir(), which copies it into the context.
        copie_couleur = [avec_erreur](std::string_view, std::string_view) {
            return gui::ResultatCopieCouleur{
                false,
                avec_erreur ? std::optional<std::string>("OpenClipboard a échoué") : std::nullopt};
        };
        ouvrir(QStringLiteral("fer sel"));
        cliquer("bouton_copier_couleur");
        // The fallback replaces the whole content, so no HTML may remain beside the text.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("F-Er sel"));
        // The system's reason, when there is one, follows the usual message in parentheses.
        QCOMPARE(texte_de("label_copie_couleur"),
                 avec_erreur ? fr("copie_repli_texte") + QStringLiteral(" (OpenClipboard a échoué)")
                             : fr("copie_repli_texte"));
    }
    void sans_copie_en_couleur_les_symboles_partent_en_texte_brut_data() {
        QTest::addColumn<bool>("avec_erreur");
        QTest::newRow("sans raison") << false;
        QTest::newRow("avec la raison du système") << true;
    }

    void enregistrer_ajoute_le_texte_converti_puis_fermer_retient_le_texte_edite() {
        ouvrir();
        saisir(QStringLiteral("fer"));
        cliquer("bouton_convertir");
        // The box is edited but not converted again, so converted and displayed texts differ; the
        // save below must write "fer", the one that matches the results.
        saisir(QStringLiteral("  sel modifié  "));
        cliquer("bouton_enregistrer");
        const QString historique =
            QString::fromStdU16String(codage::CHEMIN_HISTORIQUE().u16string());
        // The block holds the text, its chains, the numbers, the names and the symbols. On a new
        // history nothing comes before it and no line break ends it.
        QCOMPARE(lire(historique), QStringLiteral("fer\nfer : 9-68  (Fluor-Erbium)\n9-68\n"
                                                  "Fluor-Erbium\nF-Er"));
        QCOMPARE(texte_de("label_sauvegarde"),
                 gui::texte("fr", "phrase_enregistree", {QDir::toNativeSeparators(historique)}));
        verifier_effacement("label_sauvegarde", 3500);
        // Converting remembered this text; neither the later edit nor the save changes it.
        QCOMPARE(memorise, QStringLiteral("fer"));

        // Closing remembers the edited text and ends the pending clearing with the window.
        QPointer<QTimer> minuteur =
            fenetre->findChild<QTimer*>(QStringLiteral("minuteur_label_sauvegarde"));
        QVERIFY(minuteur->isActive());
        fenetre->close();
        // Closing remembers the trimmed content of the source box, even though it was not
        // converted.
        QCOMPARE(memorise, QStringLiteral("sel modifié"));
        // The deletion comes after close() returns, so the check retries while events run.
        QTRY_VERIFY(fenetre.isNull());
        QVERIFY(minuteur.isNull());
    }

    void un_historique_impossible_montre_la_raison_en_rouge() {
        // An ordinary file takes the place of the folder. Nothing can be created beneath it
        // whatever the account's rights, so the failure does not depend on permissions.
        const QString dossier = environnement->donnees.filePath(QStringLiteral("fichier"));
        QFile f(dossier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The context is built here rather than by ouvrir(), because this test needs a history
        // path of its own.
        gui::ContexteCodage c;
        c.langue = [] { return std::string("fr"); };
        c.mode = [] { return std::string("normalise"); };
        c.texte_initial = QStringLiteral("fer");
        c.dialogues = dialogues;
        c.chemin_historique = tests::chemin(dossier) / "historique.txt";
        fenetre = new FenetreCodage(std::move(c));
        fenetre->show();
        cliquer("bouton_enregistrer");
        auto* label = controle<QLabel>("label_sauvegarde");
        // The folder that cannot hold the history is named, with the system's reason.
        QVERIFY(label->text().contains(QDir::toNativeSeparators(dossier)));
        // The success message contains this word, so its absence shows that the failure was not
        // reported as a save.
        QVERIFY(!label->text().contains(QStringLiteral("enregistrée")));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(QStringLiteral("#b02020")));
        QVERIFY(fenetre->isVisible());
        // The next success is green again.
        cliquer("bouton_tout_copier");
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(QStringLiteral("#2a7a2a")));
    }

    void tout_copier_met_le_bloc_au_presse_papier_meme_si_on_annule() {
        ouvrir(EXEMPLE);
        // The dialogues double has no chosen file, which acts as a cancelled dialog. The copy must
        // not depend on the answer.
        cliquer("bouton_tout_copier");
        const QString bloc = QString::fromStdString(
            codage::formater_bloc_sauvegarde(EXEMPLE.toStdString(), "normalise", "fr"));
        QCOMPARE(QGuiApplication::clipboard()->text(), bloc);
        QCOMPARE(texte_de("label_sauvegarde"), fr("copie_confirmee"));
        // 2500 ms after the clipboard copy alone; a written file is confirmed for 3500 ms.
        verifier_effacement("label_sauvegarde", 2500);
        QCOMPARE(dialogues->demandes_enregistrement.size(), std::size_t(1));
        // The request recorded by the double shows what the user would be offered: a text file
        // with a ready name and extension.
        const auto& demande = dialogues->demandes_enregistrement.front();
        QCOMPARE(demande.extension_defaut, QStringLiteral(".txt"));
        QCOMPARE(demande.nom_type, QStringLiteral("Fichier texte"));
        QCOMPARE(demande.motif, QStringLiteral("*.txt"));
        QCOMPARE(demande.nom_initial, QStringLiteral("zorvane_codage.txt"));
    }

    void tout_copier_remplace_le_fichier_choisi_ou_le_laisse_intact() {
        ouvrir(QStringLiteral("fer"));
        const QString fichier = environnement->donnees.filePath(QStringLiteral("sortie.txt"));
        QFile ancien(fichier);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        // Longer than its replacement, so a write that did not truncate would leave a visible
        // tail.
        ancien.write("ancien contenu, plus long que le bloc qui le remplace");
        ancien.close();
        dialogues->fichier_choisi = fichier;
        cliquer("bouton_tout_copier");
        QCOMPARE(lire(fichier), QStringLiteral("fer\nfer : 9-68  (Fluor-Erbium)\n9-68\n"
                                               "Fluor-Erbium\nF-Er"));
        QCOMPARE(texte_de("label_sauvegarde"),
                 gui::texte("fr", "fichier_txt_enregistre", {QDir::toNativeSeparators(fichier)}));
        verifier_effacement("label_sauvegarde", 3500);

        // A folder that does not exist: the reason in red, nothing written, the window stays.
        dialogues->fichier_choisi = environnement->donnees.filePath(QStringLiteral("absent/x.txt"));
        cliquer("bouton_tout_copier");
        // The reason, and that the block is on the clipboard all the same.
        QVERIFY(texte_de("label_sauvegarde").contains(QStringLiteral("x.txt")));
        QVERIFY(texte_de("label_sauvegarde")
                    .contains(QStringLiteral("fichier ou dossier introuvable")));
        QVERIFY(texte_de("label_sauvegarde").endsWith(fr("copie_confirmee")));
        // The success text holds a path, so its first ten characters are enough to recognise it.
        QVERIFY(!texte_de("label_sauvegarde").startsWith(fr("fichier_txt_enregistre").left(10)));
        QVERIFY(fenetre->isVisible());
        // Hidden files are listed too, so a temporary file left by the failed write would be seen.
        QCOMPARE(QDir(environnement->donnees.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("sortie.txt")});
    }

    void l_application_ouvre_la_fenetre_avec_le_dernier_texte_et_le_reconvertit() {
        auto application = zorvane::tests::fenetre_sans_chargement(dialogues);
        QVERIFY(QTest::qWaitForWindowExposed(application.get()));
        QTest::mouseClick(application->findChild<QPushButton*>(QStringLiteral("bouton_codage")),
                          Qt::LeftButton);
        // Hidden windows are skipped, because a closed window may still be listed until its
        // deletion.
        const auto trouver = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<FenetreCodage*>(w); f != nullptr && !f->isHidden())
                    return f;
            return static_cast<FenetreCodage*>(nullptr);
        };
        // Stored in the fixture's pointer, so that zone() and saisir() work on a window that
        // ouvrir() did not create.
        fenetre = trouver();
        QVERIFY(fenetre);
        QCOMPARE(zone("champ_source"), QString());
        // Closed without converting: the main window must still receive the text, trimmed, and
        // give it to the next window.
        saisir(QStringLiteral("  fer  "));
        fenetre->close();
        QTRY_VERIFY(fenetre.isNull());

        application->mode = "strict";
        application->ouvrir_codage();
        fenetre = trouver();
        QVERIFY(fenetre);
        QCOMPARE(zone("champ_source"), QStringLiteral("fer"));
        // The initial text is converted at opening, here in strict mode; "fer" has no accent, so
        // the result is the same.
        QCOMPARE(zone("zone_numeros"), QStringLiteral("9-68"));
        // The window goes with the main window.
        application.reset();
        // Checked without running events, so the window must already be gone when the main
        // window's destruction returns.
        QVERIFY(fenetre.isNull());
    }

    void deux_fenetres_survivent_a_la_fin_de_la_fenetre_principale() {
        // Taken out of its smart pointer because the test has to choose the moment of destruction.
        auto* application = zorvane::tests::fenetre_sans_chargement(dialogues).release();
        // As the program does: the main window's end closes every other window, while the
        // main window is still being destroyed.
        connect(application, &QObject::destroyed, [] { QApplication::closeAllWindows(); });
        application->ouvrir_codage();
        application->ouvrir_codage();
        QList<QPointer<FenetreCodage>> fenetres;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FenetreCodage*>(w); f != nullptr && f->isVisible())
                fenetres << f;
        // Two calls give two windows; an open one is not reused.
        QCOMPARE(fenetres.size(), 2);
        for (const auto& f : fenetres) {
            f->findChild<QPlainTextEdit*>(QStringLiteral("champ_source"))
                ->setPlainText(QStringLiteral("fer"));
            // Called directly, since the fixture's helpers work on a single window.
            f->convertir();
            f->copier_couleur(); // a label timer running
        }
        QCoreApplication::processEvents();
        QCOMPARE(
            fenetres[1]->findChild<QPlainTextEdit*>(QStringLiteral("zone_numeros"))->toPlainText(),
            QStringLiteral("9-68"));
        delete application;
        QCoreApplication::processEvents();
        for (const auto& f : fenetres)
            QVERIFY(f.isNull());
    }

    void les_mots_vont_a_la_ligne_et_une_longue_rangee_se_coupe_entre_les_cases() {
        // Coded words become rows of tiles, the others stay text. The source mixes both, with
        // punctuation before and after a word.
        const codage::MotsCodes mots =
            codage::mots_avec_decompositions("ab fer, «sel» conversation", "normalise");
        // "ab" (20) and a space; "fer," is 2 tiles (179) and "," (10); "«sel»" (50);
        // "conversation" is Co-N-V-Er-S-At-I-O-N, 9 tiles, broken 2 a line at 200 pixels.
        const gui::DispositionApercu d = gui::disposer_apercu(mots, 200, mesures_fixes());
        QCOMPARE(resume(d), (QStringList{QStringLiteral("T:ab@0"), QStringLiteral("C:2@1"),
                                         QStringLiteral("T:,@1"), QStringLiteral("T:«sel»@2"),
                                         QStringLiteral("C:2@3"), QStringLiteral("C:2@4"),
                                         QStringLiteral("C:2@5"), QStringLiteral("C:2@6"),
                                         QStringLiteral("C:1@7")}));
        QCOMPARE(d.lignes.size(), std::size_t(8));
        // A line is as high as its tallest piece plus 4: 34 for text, 110 with tiles. The second
        // line therefore starts at 34.
        QCOMPARE(d.lignes[0].hauteur, 4.0 + 30);
        QCOMPARE(d.lignes[1].hauteur, 4.0 + 106);
        QCOMPARE(d.lignes[1].y, 34.0);
        QCOMPARE(d.pieces[2].x, 179.0); // the comma right after the tiles
        // Piece 5 is the second row of "conversation". It resumes at tile index 2, the third one,
        // so painting continues the word instead of starting it again.
        QCOMPARE(d.pieces[5].premiere_case, std::size_t(2));
        // The total height is the end of the last line plus 8 pixels.
        QCOMPARE(d.hauteur, d.lignes.back().y + d.lignes.back().hauteur + 8);

        // Wide enough: everything on one line, three spaces after a coded word.
        const gui::DispositionApercu large = gui::disposer_apercu(mots, 5000, mesures_fixes());
        QCOMPARE(large.lignes.size(), std::size_t(1));
        QCOMPARE(large.pieces[1].x, 20.0 + 10);
        // "ab" and its space end at 30, the tiles take 179 and the comma 10; three spaces of 10
        // then put "«sel»" at 249.
        QCOMPARE(large.pieces[3].x, 30.0 + 179 + 10 + 30);
        QVERIFY(gui::disposer_apercu({}, 300, mesures_fixes()).lignes.empty());

        // A word wider than a line (an address) is cut between characters; a short one
        // after tiles stays with them.
        const codage::MotsCodes adresse = codage::mots_avec_decompositions(
            "ab https://exemple.org/un/chemin/bien/long fer,", "normalise");
        const gui::DispositionApercu coupe = gui::disposer_apercu(adresse, 200, mesures_fixes());
        QCOMPARE(resume(coupe),
                 (QStringList{QStringLiteral("T:ab@0"), QStringLiteral("T:https://exemple.org/@1"),
                              QStringLiteral("T:un/chemin/bien/long@2"), QStringLiteral("C:2@3"),
                              QStringLiteral("T:,@3")}));
        // The limit is inclusive, as the first part of the address fills its line to the last
        // pixel.
        for (const PieceApercu& p : coupe.pieces)
            QVERIFY(p.x + p.largeur <= 200);
    }
};

QTEST_MAIN(TestFenetreCodage)
#include "test_fenetre_codage.moc"
