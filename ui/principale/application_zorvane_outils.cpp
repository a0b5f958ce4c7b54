// The module buttons' operations: each opens its tool window over the session, in the
// language current now, which the window keeps while it is open.

#include "core/dictionary.h"
#include "core/statistiques.h"
#include "ui/a_propos/fenetre_a_propos.h"
#include "ui/codage/fenetre_codage.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"
#include "ui/composes/fenetre_composes.h"
#include "ui/composes/fenetre_jeu_composes.h"
#include "ui/jeu/dialogue_configuration_partie.h"
#include "ui/jeu/fenetre_jeu.h"
#include "ui/principale/application_zorvane.h"
#include "ui/recherche/fenetre_recherche.h"
#include "ui/statistiques/fenetre_statistiques.h"
#include "ui/tableau/fenetre_tableau_periodique.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace zorvane::gui {

void ApplicationZorvane::ouvrir_recherche_mots() {
    if (mots_charges.empty()) {
        _mettre_a_jour_statut(texte(langue, "aucun_dico_recherche"));
        return;
    }
    auto* fenetre = new FenetreRecherche(*session_, dialogues, this);
    fenetre->afficher();
}

bool ApplicationZorvane::_resultats_du_fichier() const {
    return _lecture_mots_charges && _lecture_mots_charges->langue == langue &&
           resultats_valent_pour(_origine_resultats, mots_charges, langue, mode) &&
           toujours_tel_que_lu(*_lecture_mots_charges);
}

void ApplicationZorvane::ouvrir_statistiques() {
    const QString statut_precedent = barre_statut->text();
    _mettre_a_jour_statut(texte(langue, "statut_calcul_stats"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    statistiques::RefsResultatsParLangue par_langue;
    try {
        const CurseurAttente attente;
        for (std::string_view code : LANGUES_STATISTIQUES) {
            const std::string langue_dico(code);
            // The current language's are the main window's when they are what the memo would
            // read and analyse.
            if (langue_dico == langue && _resultats_du_fichier())
                par_langue.emplace_back(langue_dico, &resultats);
            else
                par_langue.emplace_back(
                    langue_dico, &_memo_statistiques.resultats(langue_dico, mode, _analyseur));
        }
    } catch (const std::exception& e) {
        _mettre_a_jour_statut(statut_precedent);
        dialogues->erreur(this, texte(langue, "titre"), QString::fromUtf8(e.what()));
        return;
    }
    auto lignes = statistiques::construire_tableau_multilingue_sans_copie(par_langue);
    _mettre_a_jour_statut(texte(langue, "statut_pret"));

    auto* fenetre = new FenetreStatistiques(std::move(lignes), langue, dialogues, session_, this);
    _placer_dans_ecran(fenetre);
    fenetre->show();
}

void ApplicationZorvane::ouvrir_codage() {
    QPointer<Session> session(session_);
    ContexteCodage contexte;
    // The window keeps the language it opened in; the mode is the session's of the moment.
    contexte.langue = [langue_ouverture = langue] { return langue_ouverture; };
    contexte.mode = [session] {
        return session ? session->mode() : std::string(solver::MODE_NORMALISE);
    };
    // Through the main window's event queue: a window closed while the main window is being
    // destroyed (its members already gone, the pointer not yet cleared) writes nothing, as
    // the main window's pending events go with it. Until the queued call runs, the window is
    // only looked at as a QObject: taking it as an ApplicationZorvane while it is being
    // destroyed is undefined.
    QPointer<ApplicationZorvane> application(this);
    QPointer<QObject> file(this);
    contexte.memoriser = [file, application](const QString& texte) {
        if (!file.isNull())
            QMetaObject::invokeMethod(
                file.data(),
                [application, texte] {
                    if (!application.isNull())
                        application->_dernier_texte_codage = texte;
                },
                Qt::QueuedConnection);
    };
    contexte.texte_initial = _dernier_texte_codage;
    contexte.dialogues = dialogues;
    // An independent top-level window; it goes when the main window goes.
    auto* fenetre = new FenetreCodage(std::move(contexte));
    connect(this, &QObject::destroyed, fenetre, [fenetre] { delete fenetre; });
    _placer_dans_ecran(fenetre);
    fenetre->show();
}

std::optional<ConfigurationPartie> ApplicationZorvane::_demander_configuration_multijoueur() {
    DialogueConfigurationPartie dialogue(langue, this);
    return dialogue.demander();
}

void ApplicationZorvane::ouvrir_mode_jeu() {
    if (mots_charges.empty()) {
        _mettre_a_jour_statut(texte(langue, "aucun_dico_recherche"));
        return;
    }
    const std::optional<ConfigurationPartie> configuration = _demander_configuration_multijoueur();
    if (!configuration)
        return;
    solver::Resultats resultats_jeu;
    if (resultats_valent_pour(_origine_resultats, mots_charges, langue, mode)) {
        resultats_jeu = resultats; // the main window's, which are those of its words and mode
    } else {
        // The analysis runs here, on the interface thread; a cold cache takes a moment.
        const CurseurAttente attente;
        resultats_jeu = _analyseur(mots_charges, langue, mode);
    }
    auto* fenetre =
        new FenetreJeu(*session_, *configuration, std::move(resultats_jeu), 1000, nullptr, this);
    // New players: the setup opens again once the game window has gone.
    connect(fenetre, &FenetreJeu::nouveauxJoueursDemandes, this,
            [this] { QTimer::singleShot(0, this, [this] { ouvrir_mode_jeu(); }); });
    _placer_dans_ecran(fenetre);
    _afficher_plein_ecran_outil(fenetre, [fenetre] { fenetre->_fermer(); });
}

void ApplicationZorvane::ouvrir_tableau_periodique() {
    // The results the main window holds when they are those of its words, language and mode;
    // otherwise the analysis runs here, on the interface thread (the cache usually holds it).
    solver::Resultats calcules;
    const solver::Resultats* resultats_tableau = &calcules;
    if (resultats_valent_pour(_origine_resultats, mots_charges, langue, mode)) {
        resultats_tableau = &resultats;
    } else if (!mots_charges.empty()) {
        const CurseurAttente attente;
        calcules = _analyseur(mots_charges, langue, mode);
    }
    // Without a current-language function, the window keeps its opening language.
    auto* fenetre = new FenetreTableauPeriodique(*resultats_tableau, langue, {}, this);
    fenetre->dialogues = dialogues;
    _placer_dans_ecran(fenetre);
    _afficher_plein_ecran_outil(fenetre);
}

void ApplicationZorvane::ouvrir_compounds() {
    auto* fenetre = new FenetreComposes(*session_, dialogues, {}, this);
    fenetre->afficher_plein_ecran();
}

QWidget* ApplicationZorvane::ouvrir_jeu_compounds() {
    return _ouvrir_jeu_composes(*session_, langue, dialogues, racine);
}

void ApplicationZorvane::ouvrir_a_propos() {
    auto* fenetre = new FenetreAPropos(langue, racine);
    _placer_dans_ecran(fenetre);
    fenetre->show();
}

} // namespace zorvane::gui
