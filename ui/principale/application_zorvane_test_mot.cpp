// The main window's word test: decomposing a typed word, and adding it to or removing it
// from the current language's dictionary.

#include "core/dictionary.h"
#include "core/texte.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/textes.h"
#include "ui/principale/application_zorvane.h"
#include "ui/principale/panneau_decompositions.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace zorvane::gui {

namespace {

constexpr std::size_t DECOMPOSITIONS_DANS_LE_RESULTAT = 6;
// The result line shows two lines at most and its tooltip 2,000 characters: a long word's
// result is made only as far as any screen can show it, then cut with "…".
constexpr qsizetype LIMITE_RESULTAT = 10000;

/// The first `n` UTF-16 units of `texte` at most, never half a surrogate pair.
QString debut_de(const QString& texte, qsizetype n) {
    if (texte.size() <= n)
        return texte;
    if (n > 0 && texte.at(n - 1).isHighSurrogate())
        --n;
    return texte.left(n);
}
const QColor COULEUR_POSSIBLE(QStringLiteral("#1a7a2a"));
const QColor COULEUR_IMPOSSIBLE(QString::fromLatin1(COULEUR_ERREUR));

void colorer_resultat(QLabel* label, const QColor& couleur) {
    _colorer_texte(label, couleur);
}

} // namespace

void ApplicationZorvane::tester_mot() {
    const std::string mot(texte::rogner(champ_test->text().toStdString()));
    if (mot.empty()) {
        label_resultat_test->setText(texte(langue, "test_vide"));
        _texte_de_la_palette(label_resultat_test);
        _activer_bouton_edition(bouton_ajouter_dico, false);
        _activer_bouton_edition(bouton_retirer_dico, false);
        _arreter_clignotement_ajouter();
        return;
    }
    // A long word's decompositions are tens of megabytes: made once, straight into the
    // buffers of the last test (no allocation when the sizes repeat), kept here and read
    // there by the panel, never copied. The panel lets go of the last test's first.
    if (&_panneau->decompositions_affichees() == &_dernieres_decompositions_test)
        _afficher_decompositions({});
    std::vector<solver::Decomposition>& decompositions = _dernieres_decompositions_test;
    {
        // The test always folds accents, whatever the mode of the word list.
        solver::Decomposeur decomposeur;
        decompositions.resize(decomposeur.preparer(mot, solver::MODE_NORMALISE));
        std::size_t k = 0;
        decomposeur.parcourir([&](const solver::Decomposition& d) {
            decompositions[k++].assign(d.begin(), d.end());
        });
    }
    _dernier_mot_teste = mot;

    // Painting waits for the idle moment, after whatever the cleared selection repaints.
    arbre->selectionModel()->clearSelection();
    mot_selectionne.reset();
    QTimer::singleShot(0, this,
                       [this] { _afficher_decompositions_tenues(_dernieres_decompositions_test); });
    _naviguer_vers_mot_proche(mot);

    // Each piece is made at most as long as the line can show: cut, it makes the line
    // longer than that, which is then cut as the whole would have been.
    const QString mot_affiche = debut_de(depuis_utf8(mot), LIMITE_RESULTAT + 1);
    QString resultat;
    if (!decompositions.empty()) {
        QString liste;
        for (std::size_t i = 0;
             i < std::min(decompositions.size(), DECOMPOSITIONS_DANS_LE_RESULTAT) &&
             liste.size() <= LIMITE_RESULTAT;
             ++i) {
            const solver::Decomposition& d = decompositions[i];
            const solver::Decomposition debut(
                d.begin(), d.begin() + static_cast<std::ptrdiff_t>(
                                           std::min<std::size_t>(d.size(), LIMITE_RESULTAT + 1)));
            if (i > 0)
                liste += QStringLiteral("; ");
            liste += depuis_utf8(solver::joindre(debut));
        }
        if (decompositions.size() > DECOMPOSITIONS_DANS_LE_RESULTAT) {
            liste += QStringLiteral("; ...");
        }
        resultat = texte(langue, "test_possible", {mot_affiche, decompositions.size(), liste});
    } else {
        resultat = texte(langue, "test_impossible", {mot_affiche, texte(langue, "mode_normalise")});
    }

    const bool present =
        std::find(mots_charges.begin(), mots_charges.end(), mot) != mots_charges.end();
    _activer_bouton_edition(bouton_ajouter_dico, !present);
    _activer_bouton_edition(bouton_retirer_dico, present);
    if (present) {
        _arreter_clignotement_ajouter();
        resultat += u' ' + texte(langue, "mot_deja_present_suffixe", {nom_langue(langue)});
    } else if (!decompositions.empty()) {
        _demarrer_clignotement_ajouter();
    } else {
        _arreter_clignotement_ajouter();
    }
    if (resultat.size() > LIMITE_RESULTAT)
        resultat = debut_de(resultat, LIMITE_RESULTAT) + QStringLiteral("…");
    label_resultat_test->setText(resultat);
    colorer_resultat(label_resultat_test,
                     decompositions.empty() ? COULEUR_IMPOSSIBLE : COULEUR_POSSIBLE);
}

void ApplicationZorvane::ajouter_mot_au_dictionnaire() {
    if (!_dernier_mot_teste) {
        return;
    }
    const std::string mot = *_dernier_mot_teste;
    if (dictionary::sur_plusieurs_lignes(mot)) {
        // Not a word of the file at all: saying it is already there would mislead.
        _mettre_a_jour_statut(texte(langue, "mot_sur_plusieurs_lignes", {nom_langue(langue)}));
        _activer_bouton_edition(bouton_ajouter_dico, false);
        _arreter_clignotement_ajouter();
        return;
    }
    bool ajoute = false;
    try {
        ajoute = dictionary::ajouter_mot(langue, mot);
    } catch (const std::exception& e) {
        // Nothing was changed: words, results and status line stay as they were.
        dialogues->erreur(this, texte(langue, "titre"), QString::fromUtf8(e.what()));
        return;
    }
    if (!ajoute) {
        _mettre_a_jour_statut(
            texte(langue, "mot_deja_present", {depuis_utf8(mot), nom_langue(langue)}));
        _activer_bouton_edition(bouton_ajouter_dico, false);
        _arreter_clignotement_ajouter();
        return;
    }
    session_->ajouter_mot(mot, _dernieres_decompositions_test);
    _activer_bouton_edition(bouton_ajouter_dico, false);
    _arreter_clignotement_ajouter();
    _mettre_a_jour_statut(texte(langue, "mot_ajoute", {depuis_utf8(mot), nom_langue(langue)}));
}

void ApplicationZorvane::retirer_mot_du_dictionnaire() {
    if (!_dernier_mot_teste) {
        return;
    }
    const std::string mot = *_dernier_mot_teste;
    if (!dialogues->question_oui_non(
            this, texte(langue, "titre"),
            texte(langue, "confirmer_retrait", {depuis_utf8(mot), nom_langue(langue)}))) {
        return;
    }
    bool retire = false;
    try {
        retire = dictionary::retirer_mot(langue, mot);
    } catch (const std::exception& e) {
        dialogues->erreur(this, texte(langue, "titre"), QString::fromUtf8(e.what()));
        return;
    }
    if (!retire) {
        // The file no longer holds it (removed from another window or program): the loaded
        // words follow the file, and the re-test says it is absent, as the status line does.
        session_->retirer_mot(mot);
        _mettre_a_jour_statut(
            texte(langue, "mot_pas_dans_dico", {depuis_utf8(mot), nom_langue(langue)}));
        tester_mot();
        return;
    }
    session_->retirer_mot(mot);
    _mettre_a_jour_statut(texte(langue, "mot_retire", {depuis_utf8(mot), nom_langue(langue)}));
    tester_mot();
}

void ApplicationZorvane::_reinitialiser_zone_test() {
    if (&_panneau->decompositions_affichees() == &_dernieres_decompositions_test)
        _panneau->garder_copie();
    _dernier_mot_teste.reset();
    _dernieres_decompositions_test.clear();
    label_resultat_test->clear();
    _texte_de_la_palette(label_resultat_test);
    _activer_bouton_edition(bouton_ajouter_dico, false);
    _activer_bouton_edition(bouton_retirer_dico, false);
    _arreter_clignotement_ajouter();
}

void ApplicationZorvane::_activer_bouton_edition(QPushButton* bouton, bool actif) {
    // A button that disables itself under the focus hands it back to the word-test field,
    // rather than to whatever control follows it.
    const bool avait_le_focus = !actif && bouton->hasFocus();
    bouton->setEnabled(actif);
    if (avait_le_focus)
        champ_test->setFocus(Qt::OtherFocusReason);
}

void ApplicationZorvane::_demarrer_clignotement_ajouter() {
    clignotement_ajouter_->demarrer();
}

void ApplicationZorvane::_arreter_clignotement_ajouter() {
    clignotement_ajouter_->arreter();
}

} // namespace zorvane::gui
