#pragma once
// What the main window and the tool windows share: the language, the analysis mode, the
// loaded words and the current results, with a signal for each change, and the word
// additions and removals that the word test and the word search both make.

#include "core/langues.h"
#include "core/solver.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::gui {

/// The shared state; only the interface thread touches it.
struct EtatSession {
    std::string langue = "fr";                 ///< current language code
    std::string mode{solver::MODE_NORMALISE};  ///< current analysis mode
    std::vector<std::string> mots_charges;     ///< words of the loaded dictionary, file order
    solver::Resultats resultats;               ///< current analysis results
    std::optional<std::string> langue_chargee; ///< language of `mots_charges`, once loaded
};

class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr);

    const std::string& langue() const { return etat_.langue; }
    const std::string& mode() const { return etat_.mode; }
    const std::vector<std::string>& mots_charges() const { return etat_.mots_charges; }
    const solver::Resultats& resultats() const { return etat_.resultats; }
    /// Language of the loaded words: the one last loaded, else the current language.
    std::string langue_des_mots() const { return etat_.langue_chargee.value_or(etat_.langue); }
    /// Whether `mot` is one of the loaded words, exactly (case and accents count).
    bool contient(const std::string& mot) const;

    void definir_langue(langues::CodeLangue langue);
    void definir_mode(std::string mode);
    /// Replaces the loaded words by those of `langue`; `motsVontChanger` goes first, so that
    /// a window working on the outgoing words can keep them.
    void definir_mots_charges(std::string langue, std::vector<std::string> mots);
    void definir_resultats(solver::Resultats resultats);

    /// A word just added to the dictionary file: it joins the loaded words and, when it
    /// decomposes, the results (at the end, until the next analysis re-sorts everything).
    void ajouter_mot(const std::string& mot, std::vector<solver::Decomposition> decompositions);
    /// A word just removed: every copy leaves the loaded words and the results.
    void retirer_mot(const std::string& mot);

    /// Shows a message in the main window's status line.
    void annoncer(const QString& message) { emit messageStatut(message); }

    /// The state itself, for the main window that owns the session and whose public
    /// fields are views of it. Writing through it emits nothing.
    EtatSession& etat() { return etat_; }

signals:
    void langueChangee(const std::string& langue);
    void modeChange(const std::string& mode);
    void motsVontChanger();
    /// Just before the results change (an analysis, an added or a removed word): a view that
    /// reads them where they are takes its own copy or lets go.
    void resultatsVontChanger();
    void motsChargesChanges();
    void resultatsChanges();
    /// After `ajouter_mot`; `decomposable` says whether the results changed too.
    void motAjoute(const std::string& mot, bool decomposable);
    void motRetire(const std::string& mot);
    void messageStatut(const QString& message);

private:
    EtatSession etat_;
};

/// The loaded words and results of one language, for a window that keeps the language it
/// opened in: the session's while they are of that language, else a copy taken when the
/// session loaded another language's words, dropped when that language comes back.
class MotsDeLangue : public QObject {
public:
    MotsDeLangue(Session& session, std::string langue, QObject* parent);

    const std::vector<std::string>& mots() const;
    const solver::Resultats& resultats() const;
    bool contient(const std::string& mot) const;
    /// Whether the session still exists (it goes with the main window).
    bool disponible() const { return !session_.isNull(); }
    /// The session's `ajouter_mot` / `retirer_mot` while its words are this language's;
    /// otherwise the same change on the copy.
    void ajouter_mot(const std::string& mot, std::vector<solver::Decomposition> decompositions);
    void retirer_mot(const std::string& mot);

private:
    bool copie() const { return mots_.has_value(); }

    QPointer<Session> session_;
    std::string langue_;
    std::optional<std::vector<std::string>> mots_;
    solver::Resultats resultats_;
    static inline const std::vector<std::string> aucun_mot_{};
    static inline const solver::Resultats aucun_resultat_{};
};

} // namespace zorvane::gui
