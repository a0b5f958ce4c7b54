// The tiles game window over the Debian French word list (package wfrench) as the loaded
// dictionary: one recalculation of a 10-tile hand (playable words, hand tiles rebuilt,
// counter) in each usage mode, and filling the results table, on the offscreen platform.

#include "core/elements.h"
#include "core/jeu.h"
#include "core/solver.h"
#include "core/zorvane_paths.h"
#include "outils_bench.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zorvane;

/// Dialogs that say nothing: the bench's program folder has no dictionary to load.
class DialoguesMuets : public gui::Dialogues {
public:
    // Each answer is the refusing one, returned at once, so no modal dialog can stop the run
    // waiting for a user.
    void information(QWidget*, const QString&, const QString&) override {}
    void erreur(QWidget*, const QString&, const QString&) override {}
    bool question_oui_non(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<QString> fichier_a_enregistrer(QWidget*,
                                                 const gui::DemandeEnregistrement&) override {
        return std::nullopt;
    }
};

// The game shared by the benchmarks. Members are destroyed in reverse order, so the main window
// goes before the temporary folders declared above it.
struct Partie {
    QTemporaryDir donnees, programme;
    std::unique_ptr<gui::ApplicationZorvane> application;
    gui::FenetreJeu* fenetre = nullptr;
    QString main_riche; ///< the ten most used elements: the hand with the most words

    Partie() {
        // Both folders are set before the main window is built, so that it starts on the temporary
        // ones.
        paths::initialiser_dossiers(donnees.path().toStdString());
        paths::definir_dossier_programme(programme.path().toStdString());
        application = std::make_unique<gui::ApplicationZorvane>(std::make_shared<DialoguesMuets>());
        // The words go straight into the main window's list, without a dictionary file, and the
        // same list is analysed for the game.
        application->mots_charges = bench::liste_francaise();
        solver::Resultats resultats =
            solver::analyser_mots(application->mots_charges, solver::MODE_NORMALISE);
        // Must come before the results are moved into the game window below.
        const jeu::TableValeurs valeurs = jeu::construire_table_valeurs(resultats);
        std::vector<std::pair<int, int>> par_valeur;
        for (const auto& e : elements::ELEMENTS())
            par_valeur.emplace_back(valeurs.at(std::string(e.symbole)), e.numero);
        // Pairs sort by value, then by atomic number on a tie: (1, 8) comes before (1, 16), and
        // both before (2, 6). The ten lowest values therefore make the hand, written as numbers
        // separated by spaces.
        std::sort(par_valeur.begin(), par_valeur.end());
        QStringList numeros;
        for (int i = 0; i < 10; ++i)
            numeros << QString::number(par_valeur[static_cast<std::size_t>(i)].second);
        main_riche = numeros.join(u' ');
        fenetre = new gui::FenetreJeu(application->session(), {{QStringLiteral("Ada")}, 180},
                                      std::move(resultats), 1'000'000, nullptr, application.get());
        fenetre->resize(1600, 900);
        fenetre->show();
        QApplication::processEvents();
    }
    // Selects the usage mode by clicking its button, as a user would, then enters the hand. The
    // object names must match the window's, since findChild gives null for an unknown name.
    void mode(bool multiple) {
        fenetre
            ->findChild<QRadioButton*>(multiple ? QStringLiteral("usage_multiple")
                                                : QStringLiteral("usage_unique"))
            ->click();
        fenetre->findChild<QLineEdit*>(QStringLiteral("champ_tuiles"))->setText(main_riche);
    }
};

// Made on first use and destroyed before the application object.
std::unique_ptr<Partie>& partie_gardee() {
    // Starts empty and is returned by reference, so that main can reset it. Left to static
    // destruction, the windows would be destroyed only after main has returned.
    static std::unique_ptr<Partie> p;
    return p;
}

Partie& partie() {
    // Built on first demand, so the list is analysed and the windows made only if a benchmark
    // needs them.
    if (!partie_gardee())
        partie_gardee() = std::make_unique<Partie>();
    return *partie_gardee();
}

void BM_recalcul(benchmark::State& etat) {
    // Checked before the shared game is requested, so nothing is built from an empty list.
    if (bench::liste_francaise().empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    Partie& p = partie();
    p.mode(etat.range(0) == 1);
    for (auto _ : etat) {
        p.fenetre->_recalculer();
        // Part of the measured time: the events posted by the recalculation are handled here.
        QApplication::processEvents();
    }
    etat.counters["mots"] = static_cast<double>(p.fenetre->trouvailles().size());
}
BENCHMARK(BM_recalcul)->ArgName("multiple")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_tableau_resultats(benchmark::State& etat) {
    if (bench::liste_francaise().empty()) {
        etat.SkipWithError("word list missing (install wfrench)");
        return;
    }
    Partie& p = partie();
    p.mode(true);
    // Brings the found words up to date once, so that the loop times only the filling of the
    // table. Here the benchmark's argument sets the flag given to that call, and the mode stays
    // multiple.
    p.fenetre->_recalculer();
    for (auto _ : etat) {
        p.fenetre->_afficher_resultats(etat.range(0) == 1);
        QApplication::processEvents();
    }
    etat.counters["lignes"] = static_cast<double>(p.fenetre->trouvailles().size());
}
BENCHMARK(BM_tableau_resultats)->ArgName("masques")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The last callback destroys the shared game and its windows.
    return bench::principal_qt(
        argc, argv, [] {}, [] { partie_gardee().reset(); });
}
