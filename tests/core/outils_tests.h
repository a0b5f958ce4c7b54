#pragma once
// What several core tests share: the source tree, whole-file reads and writes, a temporary
// program folder and data folder for one test, and the file-size limit.

#include "core/zorvane_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#include "tests/limite_taille_fichier.h"
#endif

namespace zorvane::tests {

namespace fs = std::filesystem;

/// The root of the source tree (the shipped data lives in its data/ folder).
inline const fs::path& racine_sources() {
    static const fs::path racine = fs::path(ZORVANE_SOURCES).lexically_normal();
    return racine;
}

/// Writes bytes to a file, creating its folder.
inline void ecrire(const fs::path& chemin, std::string_view octets) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
}

/// The whole content of a file; empty when it cannot be read.
inline std::string contenu(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

/// A new empty folder under the system's temporary folder, removed with the object.
struct DossierTemporaire {
    fs::path chemin;
    DossierTemporaire() {
        std::string modele = (fs::temp_directory_path() / "zorvane-test-XXXXXX").string();
        chemin = mkdtemp(modele.data());
    }
    ~DossierTemporaire() {
        std::error_code err;
        fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, err);
        fs::remove_all(chemin, err);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
};

/// A test with a program folder (`racine/programme`) and a data folder (`racine/donnees`)
/// of its own, so it never touches the user's real folders.
class AvecDossiers : public ::testing::Test {
protected:
    void SetUp() override {
        racine = temporaire.chemin;
        paths::definir_dossier_programme(racine / "programme");
        paths::initialiser_dossiers(racine / "donnees");
    }
    void TearDown() override { paths::definir_dossier_programme({}); }

    DossierTemporaire temporaire;
    fs::path racine;
};

} // namespace zorvane::tests
