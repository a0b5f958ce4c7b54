// The main window's dictionary loading, background analysis and status line.

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/panneau_decompositions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace zorvane::gui {

struct FileResultats {
    /// The words analysed, set before the run and kept with its results.
    std::shared_ptr<const std::vector<std::string>> mots;
    std::mutex verrou;
    std::optional<solver::Resultats> resultats;
    std::exception_ptr erreur;
    bool rempli = false;
};

namespace {

constexpr int INTERVALLE_SONDAGE_MS = 50;

std::atomic<int>& compteur_analyses() {
    // Never destroyed: workers still running at exit decrement it.
    static auto* compteur = new std::atomic<int>(0);
    return *compteur;
}

// Lets the window repaint now, even though the interface thread is about to stay busy.
void redessiner_maintenant() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

Analyseur analyseur_en_cache() {
    return [](const std::vector<std::string>& mots, const std::string& langue,
              const std::string& mode) {
        return cache_analyse::analyser_avec_cache(mots, langue, mode);
    };
}

int analyses_en_cours() {
    return compteur_analyses().load();
}

void ApplicationZorvane::_afficher_progression(bool visible, bool indeterminee) {
    if (!visible) {
        barre_progression->hide();
        barre_progression->setRange(0, 100);
    } else if (indeterminee) {
        // A range of 0..0 makes Qt animate the bar on its own.
        barre_progression->setRange(0, 0);
        barre_progression->show();
    } else {
        barre_progression->setRange(0, 100);
        barre_progression->setValue(0);
        barre_progression->show();
    }
    redessiner_maintenant();
}

void ApplicationZorvane::_charger_et_analyser() {
    _afficher_progression(true);
    _mettre_a_jour_statut(texte(langue, "statut_chargement"));

    // The bar moves once per percentage point, 101 times at most, whatever the file's size.
    int dernier_pourcentage = -1;
    auto rappel = [this, &dernier_pourcentage](double fraction) {
        const int pourcentage = static_cast<int>(fraction * 100.0);
        if (pourcentage != dernier_pourcentage) {
            dernier_pourcentage = pourcentage;
            barre_progression->setValue(pourcentage);
            redessiner_maintenant();
        }
    };
    std::vector<std::string> mots;
    std::optional<LectureDictionnaire> lecture;
    try {
        lecture = avant_lecture(langue);
        mots = dictionary::charger_dictionnaire(langue, rappel);
    } catch (const std::exception& e) {
        _echec_chargement(QString::fromUtf8(e.what()));
        return;
    }
    session_->definir_mots_charges(langue, std::move(mots));
    _lecture_mots_charges = std::move(lecture);
    _afficher_progression(false);
    _effacer_canvases();
    _reinitialiser_zone_test();
    _reanalyser();
}

void ApplicationZorvane::_echec_chargement(const QString& message) {
    _afficher_progression(false);
    // The previous words and results stay; the texts and file operations go back to their
    // language, so that an interface never pairs one language with another's words.
    if (_langue_chargee && *_langue_chargee != langue) {
        session_->definir_langue(langues::CodeLangue(*_langue_chargee));
        const auto code = std::find(CODES_LANGUES.begin(), CODES_LANGUES.end(), langue);
        combo_langue->setCurrentIndex(static_cast<int>(code - CODES_LANGUES.begin()));
        _rafraichir_textes();
        _reinitialiser_zone_test();
        _panneau->update();
    }
    QString statut = message;
    if (_langue_chargee)
        statut += u' ' + texte(langue, "statut_analyse", {resultats.size(), mots_charges.size()});
    _mettre_a_jour_statut(statut);
    dialogues->erreur(this, texte(langue, "titre"), message);
}

void ApplicationZorvane::_reanalyser() {
    _afficher_progression(true, true);
    _mettre_a_jour_statut(texte(langue, "statut_analyse_en_cours"));

    auto file = std::make_shared<FileResultats>();
    file->mots = std::make_shared<const std::vector<std::string>>(mots_charges);
    // The worker owns copies of everything it reads and only ever touches its mailbox, so it
    // may outlive the window; it is detached so that closing the window never waits for it.
    auto travail = std::make_shared<std::function<void()>>(
        [file, analyseur = _analyseur, langue_run = langue, mode_run = mode]() {
            std::optional<solver::Resultats> obtenus;
            std::exception_ptr erreur;
            try {
                obtenus = analyseur(*file->mots, langue_run, mode_run);
            } catch (...) {
                erreur = std::current_exception();
            }
            std::lock_guard garde(file->verrou);
            file->resultats = std::move(obtenus);
            file->erreur = erreur;
            file->rempli = true;
        });
    ++compteur_analyses();
    try {
        std::thread([travail] {
            (*travail)();
            --compteur_analyses();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: analyse here rather than leave the run without a result.
        --compteur_analyses();
        (*travail)();
    }

    QTimer::singleShot(INTERVALLE_SONDAGE_MS, this,
                       [this, file, langue_run = langue, mode_run = mode] {
                           _verifier_analyse_terminee(file, langue_run, mode_run);
                       });
}

void ApplicationZorvane::_verifier_analyse_terminee(std::shared_ptr<FileResultats> file_resultats,
                                                    const std::string& langue_capturee,
                                                    const std::string& mode_capture) {
    std::optional<solver::Resultats> recus;
    std::exception_ptr erreur;
    {
        std::lock_guard garde(file_resultats->verrou);
        if (!file_resultats->rempli) {
            QTimer::singleShot(
                INTERVALLE_SONDAGE_MS, this, [this, file_resultats, langue_capturee, mode_capture] {
                    _verifier_analyse_terminee(file_resultats, langue_capturee, mode_capture);
                });
            return;
        }
        recus = std::move(file_resultats->resultats);
        erreur = file_resultats->erreur;
    }
    if (langue_capturee != langue || mode_capture != mode) {
        return; // a stale run: nothing in the window changes
    }
    if (erreur) {
        // A failed analysis ends its run instead of leaving the bar animating.
        _afficher_progression(false);
        QString message;
        try {
            std::rethrow_exception(erreur);
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QStringLiteral("?");
        }
        _mettre_a_jour_statut(message);
        dialogues->erreur(this, texte(langue, "titre"), message);
        return;
    }
    _appliquer_resultats_analyse(std::move(*recus));
    _origine_resultats = {file_resultats->mots, langue_capturee, mode_capture};
}

void ApplicationZorvane::_appliquer_resultats_analyse(solver::Resultats nouveaux) {
    // The panel may be reading the old results; it is cleared below anyway, and clearing
    // it first spares a copy of what it shows.
    _panneau->_effacer_canvases();
    session_->definir_resultats(std::move(nouveaux));
    _origine_resultats = {};
    _reconstruire_arbre_mots();
    _remplir_colonne_mot();
    _effacer_canvases();
    _afficher_progression(false);
    _mettre_a_jour_statut(texte(langue, "statut_analyse", {resultats.size(), mots_charges.size()}));
}

} // namespace zorvane::gui
