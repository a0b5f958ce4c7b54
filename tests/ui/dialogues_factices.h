#pragma once
// Dialogues that never open: they record each call and return scripted answers.

#include "ui/commun/dialogues.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zorvane::tests {

class DialoguesFactices : public gui::Dialogues {
public:
    struct Appel {
        QString genre; ///< "information", "erreur", "question" or "enregistrer"
        QString titre;
        QString message;
    };

    void information(QWidget*, const QString& titre, const QString& message) override {
        appels.push_back({QStringLiteral("information"), titre, message});
    }
    void erreur(QWidget*, const QString& titre, const QString& message) override {
        appels.push_back({QStringLiteral("erreur"), titre, message});
    }
    bool question_oui_non(QWidget*, const QString& titre, const QString& message) override {
        appels.push_back({QStringLiteral("question"), titre, message});
        return reponse_question;
    }
    std::optional<QString>
    fichier_a_enregistrer(QWidget*, const gui::DemandeEnregistrement& demande) override {
        appels.push_back({QStringLiteral("enregistrer"), demande.nom_initial, demande.motif});
        demandes_enregistrement.push_back(demande);
        return fichier_choisi;
    }
    std::optional<gui::FichierChoisi>
    fichier_et_type_a_enregistrer(QWidget*, const gui::DemandeEnregistrement& demande,
                                  const QStringList& autres_types) override {
        appels.push_back({QStringLiteral("enregistrer"), demande.nom_initial, demande.motif});
        demandes_enregistrement.push_back(demande);
        types_proposes = QStringList{demande.nom_type} + autres_types;
        if (!fichier_choisi)
            return std::nullopt;
        return gui::FichierChoisi{*fichier_choisi, type_choisi};
    }

    std::vector<Appel> appels;
    std::vector<gui::DemandeEnregistrement> demandes_enregistrement;
    bool reponse_question = true;          ///< answer to every yes/no question
    std::optional<QString> fichier_choisi; ///< nullopt: the save dialog is cancelled
    int type_choisi = 0;                   ///< file type chosen with it
    QStringList types_proposes;            ///< the types the last typed dialog offered
};

} // namespace zorvane::tests
