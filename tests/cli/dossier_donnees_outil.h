#pragma once
// A data folder of its own for the tool, for one test: XDG_DATA_HOME points into a new
// temporary folder while the test runs, and is put back afterwards.

#include "lancer_cli.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace zorvane::tests {

class DossierDonneesOutil : public ::testing::Test {
protected:
    /// `prefixe` names the temporary folder.
    explicit DossierDonneesOutil(std::string prefixe) : prefixe_(std::move(prefixe)) {}

    void SetUp() override {
        dossier = creer_dossier_temporaire(prefixe_);
        const char* ancien = std::getenv("XDG_DATA_HOME");
        ancien_ = ancien ? std::optional<std::string>(ancien) : std::nullopt;
        setenv("XDG_DATA_HOME", (dossier / "xdg").c_str(), 1);
    }
    void TearDown() override {
        if (ancien_) {
            setenv("XDG_DATA_HOME", ancien_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ignore;
        fs::remove_all(dossier, ignore);
    }
    /// The tool's data folder.
    fs::path donnees() const { return dossier / "xdg" / "Zorvane"; }

    /// The test's temporary folder; the data folder is inside it.
    fs::path dossier;

private:
    std::string prefixe_;
    std::optional<std::string> ancien_;
};

} // namespace zorvane::tests
