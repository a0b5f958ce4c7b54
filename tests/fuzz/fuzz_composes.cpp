// The compound-file loader and the removal on any file content. Lines end at LF, CR LF or
// a lone CR; the loaded compounds are, in file order, those of the lines that are valid
// UTF-8 and that the line reader accepts, each with a non-empty name and a formula that
// reads. A removal drops exactly the compounds of the name, lower-cased, and leaves every
// other line in its place: the lines loading skips byte for byte, the others loading to
// the same compound. A removal that matches nothing leaves the file byte for byte.

#include "core/composes.h"
#include "core/texte.h"
#include "tests/fuzz/dossier_essai.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zorvane;

std::vector<std::string_view> lignes(std::string_view contenu) {
    std::vector<std::string_view> resultat;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (contenu[i] == '\n' || contenu[i] == '\r') {
            resultat.push_back(contenu.substr(debut, i - debut));
            if (contenu[i] == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n') {
                ++i;
            }
            debut = i + 1;
        }
    }
    if (debut < contenu.size()) {
        resultat.push_back(contenu.substr(debut));
    }
    return resultat;
}

std::optional<composes::Compose> compose_attendu(std::string_view ligne) {
    if (!texte::est_utf8_valide(ligne)) {
        return std::nullopt;
    }
    return composes::lire_ligne_compose(ligne);
}

bool memes(const composes::Compose& a, const composes::Compose& b) {
    return a.nom == b.nom && a.formule == b.formule && a.atomes == b.atomes &&
           a.explication == b.explication;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_dossiers_essai("composes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    const fs::path chemin = composes::chemin_composes("fr");
    VERIFIER(ecrire_essai(chemin, contenu));

    std::vector<composes::Compose> attendus;
    for (const std::string_view ligne : lignes(contenu)) {
        if (auto c = compose_attendu(ligne)) {
            attendus.push_back(std::move(*c));
        }
    }
    const std::vector<composes::Compose> charges = composes::charger_composes("fr");
    VERIFIER(charges.size() == attendus.size());
    for (std::size_t k = 0; k < charges.size(); ++k) {
        const composes::Compose& c = charges[k];
        VERIFIER(memes(c, attendus[k]));
        VERIFIER(!c.nom.empty() && !c.formule.empty());
        VERIFIER(composes::parser_formule(c.formule) == c.atomes);
    }

    // A name that no loaded compound has: nothing changes.
    VERIFIER(!composes::retirer_compose("fr", "\xFF"));
    VERIFIER(lire_essai(chemin) == contenu);
    if (charges.empty()) {
        return 0;
    }

    // One compound's name, as stored or upper-cased, with white space around it.
    unsigned somme = 0;
    for (std::size_t i = 0; i < taille; ++i) {
        somme += donnees[i];
    }
    const std::string& nom = charges[somme % charges.size()].nom;
    const std::string demande = " " + (somme & 1 ? texte::majuscules(nom) : nom) + "\t";
    const std::string cle = texte::minuscules(texte::rogner(demande));

    // The file expected after the removal, line by line: std::nullopt for a removed line.
    std::vector<std::string_view> gardees;
    std::vector<composes::Compose> restants;
    for (const std::string_view ligne : lignes(contenu)) {
        const auto c = compose_attendu(ligne);
        if (c && texte::minuscules(c->nom) == cle) {
            continue;
        }
        gardees.push_back(ligne);
        if (c) {
            restants.push_back(*c);
        }
    }
    const bool retire = composes::retirer_compose("fr", demande);
    VERIFIER(retire == (restants.size() < charges.size()));
    const std::string apres = lire_essai(chemin);
    if (!retire) {
        VERIFIER(apres == contenu);
        return 0;
    }
    const std::vector<std::string_view> lignes_apres = lignes(apres);
    VERIFIER(lignes_apres.size() == gardees.size());
    for (std::size_t k = 0; k < gardees.size(); ++k) {
        const auto avant = compose_attendu(gardees[k]);
        if (avant) {
            const auto maintenant = compose_attendu(lignes_apres[k]);
            VERIFIER(maintenant && memes(*maintenant, *avant));
        } else {
            VERIFIER(lignes_apres[k] == gardees[k]);
        }
    }
    const std::vector<composes::Compose> recharges = composes::charger_composes("fr");
    VERIFIER(recharges.size() == restants.size());
    for (std::size_t k = 0; k < recharges.size(); ++k) {
        VERIFIER(memes(recharges[k], restants[k]));
    }
    return 0;
}
