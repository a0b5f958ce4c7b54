/*
 * Builds the About window entirely in its constructor, from the texts of one language, a banner
 * image and a fixed table of modules. The widgets are created first, under one inner frame, and
 * placed from top to bottom at the end, so an absent banner only skips its own row. The button and
 * the Escape key both lead to the window's close. Afterwards only the half-size banner is kept as
 * state, for its accessor.
 */
#include "ui/a_propos/fenetre_a_propos.h"

#include "core/zorvane_paths.h"
#include "ui/commun/fenetres.h"
#include "ui/commun/textes.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace zorvane::gui {

// The order here is the order of the rows. The part of a brand after its first space goes into
// object names, so it has to differ between entries, and each key must exist in the texts of every
// language.
const FenetreAPropos::Module FenetreAPropos::MODULES[6] = {
    {"Zorvane Core", "description_engine"},
    {"Zorvane Seek", "recherche"},
    {"Zorvane Tiles", "mode_jeu"},
    {"Zorvane Quill", "codage"},
    {"Zorvane Atlas", "bouton_tableau_periodique"},
    {"Zorvane Tally", "statistiques"},
};

namespace {

QLabel* creer_label(QWidget* parent, const QString& nom, const QString& texte) {
    auto* label = new QLabel(texte, parent);
    label->setObjectName(nom);
    return label;
}

} // namespace

FenetreAPropos::FenetreAPropos(const std::string& langue, QWidget* parent)
    : FenetreOutil(langues::CodeLangue(langue), QStringLiteral("fenetre_a_propos"),
                   QStringLiteral("Zorvane"), parent) {
    const TextesLangue& textes = this->textes();
    setWindowTitle(textes.at("titre_a_propos"));

    auto* cadre = new QWidget(this);
    cadre->setObjectName(QStringLiteral("cadre_a_propos"));

    // A missing or unreadable banner is simply left out.
    const std::filesystem::path chemin = DOSSIER_BRANDING() / ("banniere_" + langue + ".png");
    // The path goes through UTF-16, so a data folder with accented letters keeps its name on every
    // platform.
    banniere_ = _sous_echantillonner(QImage(QString::fromStdU16String(chemin.u16string())), 2);
    // Stays null without a banner; the layout below tests it before adding the row.
    QLabel* label_banniere = nullptr;
    if (!banniere_.isNull()) {
        label_banniere = creer_label(cadre, QStringLiteral("label_banniere"), QString());
        label_banniere->setPixmap(QPixmap::fromImage(banniere_));
        label_banniere->setAccessibleName(QStringLiteral("Zorvane"));
    }
    auto* nom = creer_label(cadre, QStringLiteral("label_nom_produit"), QStringLiteral("Zorvane"));
    nom->setFont(_police(16, true));
    auto* version =
        creer_label(cadre, QStringLiteral("label_version"),
                    QStringLiteral("v") + QString::fromLatin1(paths::VERSION_ACTUELLE.data(),
                                                              paths::VERSION_ACTUELLE.size()));
    version->setFont(_police(9));
    _colorer_texte(version, QColor(QStringLiteral("#888888")));
    auto* accroche =
        creer_label(cadre, QStringLiteral("label_accroche"), textes.at("accroche_a_propos"));

    auto* liste = new QWidget(cadre);
    liste->setObjectName(QStringLiteral("cadre_modules"));
    auto* rangees = new QVBoxLayout(liste);
    rangees->setContentsMargins(0, 0, 0, 0);
    rangees->setSpacing(0);
    for (const Module& module : MODULES) {
        const QString marque = QString::fromLatin1(module.marque);
        // section(u' ', 1) keeps what follows the first space, so a brand ending in "Core" gives
        // the names marque_Core and description_Core.
        auto* label_marque =
            creer_label(liste, QStringLiteral("marque_") + marque.section(u' ', 1), marque);
        label_marque->setFont(_police(10, true));
        // Each row has its own layout, so nothing aligns them with one another; the same
        // 18-character width on every brand makes the descriptions start in one column.
        label_marque->setFixedWidth(_largeur_caracteres(label_marque, 18));
        auto* description =
            creer_label(liste, QStringLiteral("description_") + marque.section(u' ', 1),
                        textes.at(module.cle_description));
        auto* rangee = new QHBoxLayout;
        rangee->setContentsMargins(0, 2, 0, 2);
        rangee->setSpacing(0);
        rangee->addWidget(label_marque);
        rangee->addWidget(description, 1);
        rangees->addLayout(rangee);
    }

    auto* fermer = new QPushButton(textes.at("bouton_fermer"), cadre);
    fermer->setObjectName(QStringLiteral("bouton_fermer"));
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, as any window holding nothing but a close button.
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works wherever the focus is inside this window, and not while another window is
    // active.
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, &QWidget::close);

    auto* contenu = new QVBoxLayout(cadre);
    contenu->setContentsMargins(16, 16, 16, 16);
    contenu->setSpacing(0);
    if (label_banniere != nullptr)
        contenu->addWidget(label_banniere, 0, Qt::AlignHCenter);
    contenu->addSpacing(12);
    contenu->addWidget(nom, 0, Qt::AlignHCenter);
    contenu->addWidget(version, 0, Qt::AlignHCenter);
    contenu->addWidget(accroche, 0, Qt::AlignHCenter);
    contenu->addSpacing(12);
    contenu->addWidget(liste);
    contenu->addSpacing(12);
    contenu->addWidget(fermer, 0, Qt::AlignHCenter);

    // The base class supplies the outer layout; the frame is added to it as one block.
    QBoxLayout* principale = _disposition_fenetre();
    principale->addWidget(cadre);
    // Not resizable: the window keeps the size of its content.
    principale->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zorvane::gui
