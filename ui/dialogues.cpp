/*
 * Answers the program's requests for messages, questions and a save path with modal Qt boxes, each
 * call returning once the user has closed its box.
 */
#include "ui/dialogues.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zorvane::gui {

void DialoguesQt::information(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox::information(parent, titre, message);
}

void DialoguesQt::erreur(QWidget* parent, const QString& titre, const QString& message) {
    QMessageBox::critical(parent, titre, message);
}

bool DialoguesQt::question_oui_non(QWidget* parent, const QString& titre, const QString& message) {
    // Closing the box without choosing counts as No.
    return QMessageBox::question(parent, titre, message, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> DialoguesQt::fichier_a_enregistrer(QWidget* parent,
                                                          const DemandeEnregistrement& demande) {
    QFileDialog dialogue(parent);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("%1 (%2)").arg(demande.nom_type, demande.motif));
    // The suffix is handed over without its dot: ".pdf" becomes "pdf". Qt appends it to a name
    // typed without an extension.
    QString suffixe = demande.extension_defaut;
    if (suffixe.startsWith(u'.'))
        suffixe.remove(0, 1);
    dialogue.setDefaultSuffix(suffixe);
    dialogue.selectFile(demande.nom_initial);
    // A cancelled dialog gives nullopt, which callers must tell apart from a path.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogue.selectedFiles().constFirst();
}

} // namespace zorvane::gui
