// Takes one screenshot of the README or of the AppStream metadata: the real windows over the
// shipped data of the program folder, driven as a user would (by their controls' object
// names), then grabbed.
//
//   zorvane-capture NAME FILE.png
//
// tools/prendre_captures.sh runs it once per screenshot under Xvfb, each time with a fresh
// data folder and the screen size that the screenshot wants.

#include "core/composes.h"
#include "core/elements.h"
#include "core/zorvane_paths.h"
#include "ui/a_propos/fenetre_a_propos.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/textes.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/modele_liste_mots.h"
#include "ui/recherche/fenetre_recherche.h"
#include "ui/statistiques/fenetre_statistiques.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace zorvane::gui;

template <typename W> W* enfant(const QWidget* parent, const char* nom) {
    auto* widget = parent->findChild<W*>(QString::fromLatin1(nom));
    if (widget == nullptr)
        qFatal("contrôle introuvable : %s", nom);
    return widget;
}

/// The last opened top-level window of a class.
template <typename F> F* fenetre() {
    F* trouvee = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<F*>(w); f != nullptr && f->isVisible())
            trouvee = f;
    if (trouvee == nullptr)
        qFatal("fenêtre introuvable : %s", F::staticMetaObject.className());
    return trouvee;
}

void attendre_que(const std::function<bool()>& condition, const char* quoi) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > 120000)
            qFatal("attente trop longue : %s", quoi);
        QTest::qWait(50);
    }
}

/// Lets the pending timers (first paintings, typing pauses) run and the windows repaint.
void laisser_peindre() {
    QTest::qWait(800);
}

/// Selects the row that shows `texte` (at any depth) in a view.
void choisir(QAbstractItemView* vue, const QString& texte) {
    const QModelIndexList trouves =
        vue->model()->match(vue->model()->index(0, 0), Qt::DisplayRole, texte, 1,
                            Qt::MatchExactly | Qt::MatchRecursive);
    if (trouves.isEmpty())
        qFatal("ligne introuvable : %s", qPrintable(texte));
    if (auto* arbre = qobject_cast<QTreeView*>(vue); arbre && trouves.front().parent().isValid())
        arbre->expand(trouves.front().parent());
    vue->setCurrentIndex(trouves.front());
    vue->scrollTo(trouves.front(), QAbstractItemView::PositionAtCenter);
}

/// The main window whose game setup answers three players and three minutes.
class Application : public ApplicationZorvane {
public:
    using ApplicationZorvane::ApplicationZorvane;
    std::optional<ConfigurationPartie> _demander_configuration_multijoueur() override {
        return ConfigurationPartie{{"Ada", "Marie", "Linus"}, 180};
    }
};

void attendre_analyse(ApplicationZorvane& app) {
    attendre_que(
        [&] {
            return enfant<QLabel>(&app, "barre_statut")->text().contains(QStringLiteral(" sur "));
        },
        "analyse du dictionnaire");
    laisser_peindre();
}

QImage image(QWidget* w) {
    laisser_peindre();
    return w->grab().toImage();
}

/// Gives a full-screen window the whole screen, as the window manager does; Xvfb has none.
void plein_ecran(QWidget* w) {
    w->setGeometry(w->screen()->geometry());
    laisser_peindre();
}

QImage ecran() {
    laisser_peindre();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// ---- The screenshots ----

QImage liste_groupee(Application& app) {
    // The word column of the list carries the tree; its group rows open as a click would.
    auto* arbre = enfant<QTreeView>(&app, "arbre");
    auto* modele = qobject_cast<ModeleListeMots*>(arbre->model());
    const auto& mots = modele->vue().mots;
    const auto mot = std::find(mots.begin(), mots.end(), "carbone");
    if (mot == mots.end())
        qFatal("carbone absent de la liste");
    const QModelIndex index = modele->index_mot(static_cast<std::size_t>(mot - mots.begin()),
                                                ModeleListeMots::COLONNE_MOT);
    arbre->expand(index.parent());
    arbre->setCurrentIndex(index);
    arbre->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return image(&app);
}

QImage test_mot(Application& app) {
    enfant<QLineEdit>(&app, "champ_test")->setText(QStringLiteral("boson"));
    enfant<QPushButton>(&app, "bouton_tester")->click();
    return image(&app);
}

QImage recherche_mot(Application& app) {
    app.ouvrir_recherche_mots();
    auto* f = fenetre<FenetreRecherche>();
    enfant<QTabWidget>(f, "carnet_categories")->setCurrentIndex(1);
    choisir(enfant<QTreeView>(f, "tableau_themes"), QStringLiteral("Sciences pures"));
    choisir(enfant<QListView>(f, "liste_mots_categorie"), QStringLiteral("carbone"));
    enfant<QLineEdit>(f, "champ_recherche")->setText(QStringLiteral("bacon"));
    enfant<QPushButton>(f, "bouton_chercher")->click();
    return image(f);
}

QImage statistiques(Application& app) {
    app.ouvrir_statistiques();
    return image(fenetre<FenetreStatistiques>());
}

QImage codage(Application& app) {
    app.ouvrir_codage();
    auto* f = fenetre<FenetreCodage>();
    enfant<QPlainTextEdit>(f, "champ_source")
        ->setPlainText(QString::fromUtf8("Le chat boit son sirop. Cette fois, sois précis : la "
                                         "science fait briller nos esprits !"));
    enfant<QPushButton>(f, "bouton_convertir")->click();
    return image(f);
}

QImage jeu(Application& app) {
    app.ouvrir_mode_jeu();
    auto* f = fenetre<FenetreJeu>();
    plein_ecran(f);
    auto* champ = enfant<QLineEdit>(f, "champ_tuiles");
    champ->selectAll();
    QTest::keyClicks(champ, QStringLiteral("6 18 5 8 10 20 37 26 9 68"));
    laisser_peindre();
    // C, Ar, B, O, Ne: "carbone".
    for (int i = 1; i <= 5; ++i)
        QTest::mouseClick(enfant<QWidget>(f, qPrintable(QStringLiteral("tuile_main_%1").arg(i))),
                          Qt::LeftButton);
    enfant<QPushButton>(f, "bouton_voir_mots")->click();
    return image(f);
}

QImage tableau_periodique(Application& app) {
    app.ouvrir_tableau_periodique();
    auto* f = fenetre<FenetreTableauPeriodique>();
    plein_ecran(f);
    // Typing a symbol then Return shows that element.
    QWidget* grille = enfant<QWidget>(f, "grille_tableau");
    grille->setFocus();
    QTest::keyClicks(grille, QStringLiteral("Fe"));
    QTest::keyClick(grille, Qt::Key_Return);
    return image(f);
}

QImage composes(Application& app) {
    app.ouvrir_compounds();
    auto* f = fenetre<FenetreComposes>();
    plein_ecran(f);
    choisir(enfant<QTreeView>(f, "table_composes"), QStringLiteral("ammoniac"));
    enfant<QPushButton>(f, "bouton_jouer_compounds")->click();
    auto* jeu = fenetre<FenetreJeuComposes>();
    // A correct answer: one click per atom of the challenge, then validation.
    const auto& cible = jeu->etat_jeu().cible;
    if (!cible)
        qFatal("pas de défi");
    for (const auto& [symbole, nombre] : cible->atomes)
        for (zorvane::composes::NombreAtomes i = 0; i < nombre; ++i)
            jeu->cliquer_element(symbole);
    jeu->valider();
    return ecran();
}

QImage a_propos_es(Application& app) {
    // Chosen as a user does: the list's activation.
    auto* langue = enfant<QComboBox>(&app, "combo_langue");
    const int es = static_cast<int>(std::find(CODES_LANGUES.begin(), CODES_LANGUES.end(), "es") -
                                    CODES_LANGUES.begin());
    langue->setCurrentIndex(es);
    emit langue->activated(es);
    auto* statut = enfant<QLabel>(&app, "barre_statut");
    const QString francais = statut->text();
    attendre_que(
        [&] {
            return statut->text() != francais && analyses_en_cours() == 0 && !app.resultats.empty();
        },
        "analyse du dictionnaire espagnol");
    laisser_peindre();
    app.ouvrir_a_propos();
    return image(fenetre<FenetreAPropos>());
}

const std::map<std::string, std::function<QImage(Application&)>> CAPTURES = {
    {"liste-groupee", liste_groupee},
    {"test-mot", test_mot},
    {"recherche-mot", recherche_mot},
    {"statistiques-fr", statistiques},
    {"codage-fr", codage},
    {"jeu", jeu},
    {"tableau-periodique-fr", tableau_periodique},
    {"composes", composes},
    {"a-propos-es", a_propos_es},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || CAPTURES.count(argv[1]) == 0) {
        std::fprintf(stderr, "usage : zorvane-capture NOM FICHIER.png\nnoms :");
        for (const auto& [nom, _] : CAPTURES)
            std::fprintf(stderr, " %s", nom.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    namespace paths = zorvane::paths;
    paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
    zorvane::elements::verifier_tables();
    QApplication application(argc, argv);
    Application app;
    if (!QTest::qWaitForWindowExposed(&app))
        qFatal("la fenêtre principale n'est pas affichée");
    attendre_analyse(app);
    const QImage capture = CAPTURES.at(argv[1])(app);
    if (!capture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "zorvane-capture : écriture impossible : %s\n", argv[2]);
        return 2;
    }
    // Windows and workers are left to the end of the process, as the program does.
    std::fflush(nullptr);
    std::quick_exit(0);
}
