#pragma once
// A temporary data folder and a temporary program folder for one test, with or without
// a logo in the program folder's branding folder; a main window that loads no dictionary.

#include "core/zorvane_paths.h"
#include "ui/commun/fenetre_outil.h"
#include "ui/principale/application_zorvane.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace zorvane::tests {

inline std::filesystem::path chemin(const QString& texte) {
    return std::filesystem::path(texte.toStdU16String());
}

/// Writes a whole file, creating its folder.
inline void ecrire(const std::filesystem::path& fichier, const std::string& contenu) {
    std::filesystem::create_directories(fichier.parent_path());
    std::ofstream(fichier, std::ios::binary) << contenu;
}

/// A whole file's bytes; empty when it cannot be read.
inline std::string lire(const std::filesystem::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

/// The child of `parent` named `nom`; a miss ends the test program naming the control.
template <typename W = QWidget> W* enfant(const QObject& parent, const char* nom) {
    auto* widget = parent.findChild<W*>(QString::fromLatin1(nom));
    if (widget == nullptr)
        qFatal("contrôle introuvable : %s", nom);
    return widget;
}

/// A UTF-8 literal as a QString.
inline QString u8(const char* s) {
    return QString::fromUtf8(s);
}

/// The fixture logo: 320 × 320, teal, with a white pixel at (10, 10) only.
inline QImage logo_fixture() {
    QImage image(320, 320, QImage::Format_ARGB32);
    image.fill(QColor(QStringLiteral("#1a8a8a")));
    image.setPixel(10, 10, qRgb(255, 255, 255));
    return image;
}

enum class Logo { present, absent, illisible };

class EnvironnementTest {
public:
    explicit EnvironnementTest(Logo logo = Logo::present) {
        paths::initialiser_dossiers(chemin(donnees.path()));
        paths::definir_dossier_programme(chemin(programme.path()));
        QDir(programme.path()).mkpath(QStringLiteral("branding"));
        const QString fichier = programme.filePath(QStringLiteral("branding/logo.png"));
        if (logo == Logo::present)
            logo_fixture().save(fichier, "PNG");
        if (logo == Logo::illisible) {
            QFile f(fichier);
            if (f.open(QIODevice::WriteOnly))
                f.write("pas une image");
        }
        // The default window icon is process-wide; each test starts without one.
        QApplication::setWindowIcon(QIcon());
        // Windows open inside a desktop-sized screen area rather than the offscreen
        // platform's 800 × 600 screen; placement tests set their own.
        gui::_definir_zone_ecran_test(ZONE_ECRAN);
    }
    ~EnvironnementTest() { gui::_definir_zone_ecran_test(std::nullopt); }

    /// The screen's available area that windows see in tests.
    static inline const QRect ZONE_ECRAN{0, 0, 3840, 2160};

    QTemporaryDir donnees;
    QTemporaryDir programme;
};

/// A main window (or a test subclass of it, built from `arguments`) whose loading step does
/// nothing: the test gives it its words and results itself.
template <typename Fenetre = gui::ApplicationZorvane, typename... Arguments>
std::unique_ptr<Fenetre> fenetre_sans_chargement(Arguments&&... arguments) {
    auto fenetre = std::make_unique<Fenetre>(std::forward<Arguments>(arguments)...);
    fenetre->chargeur = [] {};
    return fenetre;
}

} // namespace zorvane::tests
