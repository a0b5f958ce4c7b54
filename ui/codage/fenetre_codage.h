#pragma once
// The encoding window: a free text becomes element tiles, atomic numbers and element names;
// each form is copied plain or in colour, and the sentence is saved to the history file or
// copied whole and saved to a text file.

#include "core/codage.h"
#include "ui/commun/dialogues.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/commun/textes.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zorvane::gui {

class ApercuCodage;

/// What became of a coloured copy: whether it went through, and the system's reason when
/// it did not.
struct ResultatCopieCouleur {
    bool reussie = false;
    std::optional<std::string> erreur;
};
/// Puts an HTML fragment with its plain-text twin on the clipboard.
using CopieCouleur =
    std::function<ResultatCopieCouleur(std::string_view html, std::string_view texte)>;
/// CF_HTML on Windows, the Qt clipboard's rich text elsewhere.
ResultatCopieCouleur copie_couleur_systeme(std::string_view html, std::string_view texte);

/// What the window reads from and gives back to the application.
struct ContexteCodage {
    /// The interface language at opening, which the window keeps for its texts and names.
    std::function<std::string()> langue;
    std::function<std::string()> mode; ///< current analysis mode
    /// Remembers the last encoding text for the whole application.
    std::function<void(const QString&)> memoriser;
    QString texte_initial; ///< the remembered last encoding text
    std::shared_ptr<Dialogues> dialogues;
    CopieCouleur copie_couleur = copie_couleur_systeme;
    /// The history file; the data folder's when empty.
    std::filesystem::path chemin_historique;
};

class FenetreCodage : public FenetreOutil {
    Q_OBJECT

public:
    /// Builds and lays out the window in the language current when it opens; converts the
    /// remembered text at once when there is one.
    explicit FenetreCodage(ContexteCodage contexte, QWidget* parent = nullptr);

    /// Reads the source box: the words, the code chains, the numbers and names texts, the
    /// preview and the information line. The trimmed text becomes the last converted one.
    void convertir();
    /// Copies a box's trimmed text as plain text; its label confirms for 2000 ms.
    void copier_texte_simple(QPlainTextEdit* zone, QLabel* label);
    /// Copies the last converted text as coloured HTML, plain text when that fails.
    void copier_couleur();
    /// Appends the last converted text to the history file.
    void enregistrer_maintenant();
    /// Copies the save block and writes it to a text file the user chooses.
    void tout_copier();
    /// Remembers the source box's trimmed text for the application, then closes.
    void fermer_fenetre_codage();
    /// Saves the last converted text as a PDF worksheet, the sheet or the decoding puzzle
    /// as chosen in the save dialog, on the system's usual paper.
    void fiche_pdf();

    const std::string& dernier_texte_converti() const { return dernier_texte_converti_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void _creer_widgets();
    void _connecter();
    void _disposer();
    void _remplir_textes();
    /// Shows `texte` in `label` in `couleur`; cleared `duree_ms` later unless none.
    void _confirmer(QLabel* label, const QString& texte, int duree_ms,
                    const char* couleur = nullptr);
    QString _t(std::string_view cle) const;

    ContexteCodage contexte_;
    const TextesLangue& textes_;
    std::string dernier_texte_converti_;
    bool fermeture_faite_ = false;

    QLabel* label_texte_source = nullptr;
    QPlainTextEdit* champ_source = nullptr;
    QLabel* label_info = nullptr;
    QPushButton* bouton_convertir = nullptr;
    QPushButton* bouton_enregistrer = nullptr;
    QPushButton* bouton_tout_copier = nullptr;
    QPushButton* bouton_fiche_pdf = nullptr;
    QLabel* label_sauvegarde = nullptr;
    QLabel* label_titre_chaines = nullptr;
    QPushButton* bouton_copier_chaines = nullptr;
    QLabel* label_copie_chaines = nullptr;
    QPlainTextEdit* zone_chaines = nullptr;
    QLabel* label_titre_numeros = nullptr;
    QPushButton* bouton_copier_numeros = nullptr;
    QLabel* label_copie_numeros = nullptr;
    QPlainTextEdit* zone_numeros = nullptr;
    QLabel* label_titre_noms = nullptr;
    QPushButton* bouton_copier_noms = nullptr;
    QLabel* label_copie_noms = nullptr;
    QPlainTextEdit* zone_noms = nullptr;
    QLabel* label_apercu = nullptr;
    QPushButton* bouton_copier_couleur = nullptr;
    QLabel* label_copie_couleur = nullptr;
    ApercuCodage* apercu = nullptr;
};

} // namespace zorvane::gui
