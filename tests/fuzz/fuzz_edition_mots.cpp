// The dictionary edits on any typed word and any file. Adding takes the word trimmed of
// Unicode white space; it succeeds exactly when that is valid UTF-8, not empty, holds no
// line end and is not yet a word of the file, and then the file reads as before with the
// word last. Removing succeeds exactly when the trimmed word is in the file, which then
// reads as its other words sorted by code point. An edit that fails leaves the file byte
// for byte; a file that is not UTF-8 is refused by both.
//
// Input: the typed word, a NUL byte, then the file's content.

#include "core/dictionary.h"
#include "core/texte.h"
#include "tests/fuzz/dossier_essai.h"
#include "tests/fuzz/verifier.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zorvane;

/// Whether the edit throws the file's decoding error.
template <typename Edition> bool refuse(Edition edition) {
    try {
        edition();
    } catch (const dictionary::ErreurDecodage&) {
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_dossiers_essai("edition_mots");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const std::size_t nul = entree.find('\0');
    const std::string_view saisi = entree.substr(0, nul);
    const std::string_view contenu =
        nul == std::string_view::npos ? std::string_view() : entree.substr(nul + 1);
    const std::filesystem::path chemin = dictionary::chemin_dictionnaire("fr");
    VERIFIER(ecrire_essai(chemin, contenu));

    const bool valide = texte::est_utf8_valide(saisi);
    const std::string mot(valide ? texte::rogner(saisi) : std::string_view());
    if (!texte::est_utf8_valide(contenu)) {
        // An unreadable file is never edited: a bad word is refused first, a good one
        // meets the decoding error.
        const bool ajout_possible = !mot.empty() && mot.find_first_of("\r\n") == std::string::npos;
        bool ajoute = false;
        VERIFIER(refuse([&] { ajoute = dictionary::ajouter_mot("fr", saisi); }) == ajout_possible);
        VERIFIER(!ajoute);
        bool retire = false;
        VERIFIER(refuse([&] { retire = dictionary::retirer_mot("fr", saisi); }) == !mot.empty());
        VERIFIER(!retire);
        VERIFIER(lire_essai(chemin) == contenu);
        return 0;
    }

    std::vector<std::string> mots = dictionary::lire_mots(contenu);
    const bool present = std::find(mots.begin(), mots.end(), mot) != mots.end();
    const bool ajout_attendu =
        !mot.empty() && mot.find_first_of("\r\n") == std::string::npos && !present;
    VERIFIER(dictionary::ajouter_mot("fr", saisi) == ajout_attendu);
    if (ajout_attendu) {
        mots.push_back(mot);
        VERIFIER(dictionary::charger_dictionnaire("fr") == mots);
    } else {
        VERIFIER(lire_essai(chemin) == contenu);
    }

    const std::string avant = lire_essai(chemin);
    const bool retrait_attendu = std::find(mots.begin(), mots.end(), mot) != mots.end();
    VERIFIER(dictionary::retirer_mot("fr", saisi) == retrait_attendu);
    if (retrait_attendu) {
        std::erase(mots, mot);
        std::sort(mots.begin(), mots.end());
        VERIFIER(dictionary::charger_dictionnaire("fr") == mots);
    } else {
        VERIFIER(lire_essai(chemin) == avant);
    }
    return 0;
}
