/*
 * Shows Qt's modal message boxes and save dialog, and swaps the translation of Qt's own texts. The
 * two save entry points lean on each other in opposite directions: in DialoguesQt the plain one
 * calls the typed one with no extra types and drops the type, while the base class's typed default
 * calls the plain one and reports type 0. A subclass that relies on that default must therefore
 * not forward its plain version to the typed one, or the two would call each other without end.
 */
#include "ui/commun/dialogues.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <algorithm>
#include <string>

namespace zorvane::gui {

void DialoguesQt::information(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox::information(parent, titre, message);
}

void DialoguesQt::erreur(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox::critical(parent, titre, message);
}

bool installer_traductions_qt(std::string_view langue) {
    // One translator for the whole application, replaced at each change of language.
    static QTranslator* traducteur = nullptr;
    // Starts at "en" with no translator, which matches Qt's built-in texts. Asking again for a
    // language whose file was not found returns false without another load.
    static std::string langue_installee = "en";
    if (langue == langue_installee)
        return langue == "en" || traducteur != nullptr;
    if (traducteur != nullptr) {
        QCoreApplication::removeTranslator(traducteur);
        delete traducteur;
        traducteur = nullptr;
    }
    // Recorded before the load, so a failure is remembered too; the former translator is already
    // gone by then and Qt's texts are back in English.
    langue_installee = std::string(langue);
    if (langue == "en")
        return true; // Qt's own texts are English
    auto* nouveau = new QTranslator(QCoreApplication::instance());
    const QString nom =
        QStringLiteral("qtbase_") + QString::fromLatin1(langue.data(), langue.size());
    if (!nouveau->load(nom, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete nouveau;
        return false;
    }
    QCoreApplication::installTranslator(nouveau);
    traducteur = nouveau;
    return true;
}

bool DialoguesQt::question_oui_non(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox boite(QMessageBox::Question, titre, message, QMessageBox::Yes | QMessageBox::No,
                      parent);
    boite.setDefaultButton(QMessageBox::No);
    // Closing the box by its title bar also counts as "no".
    boite.setEscapeButton(QMessageBox::No);
    return boite.exec() == QMessageBox::Yes;
}

std::optional<FichierChoisi>
Dialogues::fichier_et_type_a_enregistrer(QWidget* parent, const DemandeEnregistrement& demande,
                                         const QStringList& /*autres_types*/) {
    std::optional<QString> chemin = fichier_a_enregistrer(parent, demande);
    if (!chemin)
        return std::nullopt;
    return FichierChoisi{*chemin, 0};
}

std::optional<QString> DialoguesQt::fichier_a_enregistrer(QWidget* parent,
                                                          const DemandeEnregistrement& demande) {
    const std::optional<FichierChoisi> choisi = fichier_et_type_a_enregistrer(parent, demande, {});
    if (!choisi)
        return std::nullopt;
    return choisi->chemin;
}

std::optional<FichierChoisi>
DialoguesQt::fichier_et_type_a_enregistrer(QWidget* parent, const DemandeEnregistrement& demande,
                                           const QStringList& autres_types) {
    QFileDialog dialogue(parent);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    QStringList filtres{QStringLiteral("%1 (%2)").arg(demande.nom_type, demande.motif)};
    for (const QString& type : autres_types)
        filtres << QStringLiteral("%1 (%2)").arg(type, demande.motif);
    dialogue.setNameFilters(filtres);
    QString suffixe = demande.extension_defaut;
    if (suffixe.startsWith(u'.'))
        suffixe.remove(0, 1);
    dialogue.setDefaultSuffix(suffixe);
    dialogue.selectFile(demande.nom_initial);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    // The position in the filter list is the type: 0 for nom_type, 1 for the first of
    // autres_types. Two types with the same label would both give the first position, and a filter
    // not found (-1) becomes 0.
    const int type = static_cast<int>(filtres.indexOf(dialogue.selectedNameFilter()));
    return FichierChoisi{dialogue.selectedFiles().constFirst(), std::max(type, 0)};
}

} // namespace zorvane::gui
