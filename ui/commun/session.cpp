/*
 * Holds the language, mode, words and results that the windows share, and emits a signal for each
 * change made through its methods. Replacing the words or the results is announced before and
 * after the write, since readers hold references into the state. MotsDeLangue relies on that pair:
 * it copies on the first signal and drops the copy on the second when its own language is back.
 */
#include "ui/commun/session.h"

#include <algorithm>

namespace zorvane::gui {

Session::Session(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("session"));
}

bool Session::contient(const std::string& mot) const {
    return std::find(etat_.mots_charges.begin(), etat_.mots_charges.end(), mot) !=
           etat_.mots_charges.end();
}

void Session::definir_langue(langues::CodeLangue langue) {
    etat_.langue = langue.texte();
    emit langueChangee(etat_.langue);
}

void Session::definir_mode(std::string mode) {
    etat_.mode = std::move(mode);
    emit modeChange(etat_.mode);
}

void Session::definir_mots_charges(std::string langue, std::vector<std::string> mots) {
    emit motsVontChanger();
    // Words and language are both in place before the second signal, because its listeners call
    // langue_des_mots().
    etat_.mots_charges = std::move(mots);
    etat_.langue_chargee = std::move(langue);
    emit motsChargesChanges();
}

void Session::definir_resultats(solver::Resultats resultats) {
    emit resultatsVontChanger();
    etat_.resultats = std::move(resultats);
    emit resultatsChanges();
}

void Session::ajouter_mot(const std::string& mot,
                          std::vector<solver::Decomposition> decompositions) {
    etat_.mots_charges.push_back(mot);
    const bool decomposable = !decompositions.empty();
    if (decomposable) {
        // Goes before push_back, which may move the results in memory under a view that reads them
        // in place.
        emit resultatsVontChanger();
        etat_.resultats.push_back({mot, std::move(decompositions)});
    }
    emit motAjoute(mot, decomposable);
}

void Session::retirer_mot(const std::string& mot) {
    std::erase(etat_.mots_charges, mot);
    emit resultatsVontChanger();
    std::erase_if(etat_.resultats, [&mot](const solver::ResultatMot& r) { return r.mot == mot; });
    emit motRetire(mot);
}

MotsDeLangue::MotsDeLangue(Session& session, std::string langue, QObject* parent)
    : QObject(parent), session_(&session), langue_(std::move(langue)) {
    connect(&session, &Session::motsVontChanger, this, [this] {
        // The first copy is kept: with fr, en and es loaded in turn, a window opened in fr copies
        // at the first change and ignores the second. Reloading fr copies too, and the handler
        // below drops that copy at once.
        if (!copie() && session_->langue_des_mots() == langue_) {
            mots_ = session_->mots_charges();
            resultats_ = session_->resultats();
        }
    });
    connect(&session, &Session::motsChargesChanges, this, [this] {
        if (session_->langue_des_mots() == langue_) {
            mots_.reset();
            resultats_.clear();
        }
    });
}

const std::vector<std::string>& MotsDeLangue::mots() const {
    if (copie())
        return *mots_;
    // With the session gone and no copy held, the shared empty list keeps the returned reference
    // valid.
    return session_ ? session_->mots_charges() : aucun_mot_;
}

const solver::Resultats& MotsDeLangue::resultats() const {
    if (copie())
        return resultats_;
    return session_ ? session_->resultats() : aucun_resultat_;
}

bool MotsDeLangue::contient(const std::string& mot) const {
    const std::vector<std::string>& tous = mots();
    return std::find(tous.begin(), tous.end(), mot) != tous.end();
}

void MotsDeLangue::ajouter_mot(const std::string& mot,
                               std::vector<solver::Decomposition> decompositions) {
    // Without a copy, the change goes through the session so that its signals reach the other
    // windows; with one, it stays local.
    if (!copie()) {
        if (session_)
            session_->ajouter_mot(mot, std::move(decompositions));
        return;
    }
    mots_->push_back(mot);
    if (!decompositions.empty())
        resultats_.push_back({mot, std::move(decompositions)});
}

void MotsDeLangue::retirer_mot(const std::string& mot) {
    if (!copie()) {
        if (session_)
            session_->retirer_mot(mot);
        return;
    }
    std::erase(*mots_, mot);
    std::erase_if(resultats_, [&mot](const solver::ResultatMot& r) { return r.mot == mot; });
}

} // namespace zorvane::gui
