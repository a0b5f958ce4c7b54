// The pieces every command of zorvane-cli shares: checked output, input reading, --mode.

#include "app/cli_commun.h"

#include "core/cache_analyse.h"
#include "core/dictionary.h"
#include "core/elements.h"
#include "core/zorvane_paths.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zorvane::cli {

namespace {

ErreurSortie erreur_sortie(int numero) {
    return ErreurSortie{"écriture de la sortie standard impossible : " +
                            std::string(std::strerror(numero)),
                        numero == EPIPE};
}

// Symbols by atomic number, looked up once.
const std::array<std::string_view, 119>& symboles_par_numero() {
    static const std::array<std::string_view, 119> table = [] {
        std::array<std::string_view, 119> t{};
        for (const auto& e : elements::ELEMENTS()) {
            t[static_cast<std::size_t>(e.numero)] = e.symbole;
        }
        return t;
    }();
    return table;
}

// Reads a stream to its end in pieces, stopping past TAILLE_MAX_FLUX.
std::string lire_flux(std::FILE* flux, const std::string& nom) {
    std::string contenu;
    std::array<char, 1 << 16> tampon;
    std::size_t n;
    while ((n = std::fread(tampon.data(), 1, tampon.size(), flux)) > 0) {
        if (contenu.size() + n > dictionary::TAILLE_MAX_FLUX) {
            throw std::runtime_error(nom + " dépasse la taille maximale lue (256 Mio).");
        }
        contenu.append(tampon.data(), n);
    }
    if (std::ferror(flux)) {
        throw std::runtime_error(nom + " n'a pas pu être lue.");
    }
    return contenu;
}

} // namespace

Sortie::Sortie() {
    tampon_.reserve(TAILLE_TAMPON);
}

void Sortie::vider() {
    if (tampon_.empty()) {
        return;
    }
    errno = 0;
    const std::size_t ecrit = std::fwrite(tampon_.data(), 1, tampon_.size(), stdout);
    if (ecrit != tampon_.size() || std::fflush(stdout) != 0) {
        throw erreur_sortie(errno != 0 ? errno : EIO);
    }
    tampon_.clear();
}

void Sortie::terminer() {
    vider();
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw erreur_sortie(errno != 0 ? errno : EIO);
    }
}

void ajouter_option_mode(CLI::App& commande, std::string& mode) {
    mode = solver::MODE_NORMALISE;
    commande.add_option("--mode", mode)
        ->check(CLI::Validator(
            [](const std::string& valeur) -> std::string {
                if (valeur == solver::MODE_STRICT || valeur == solver::MODE_NORMALISE) {
                    return {};
                }
                return "mode inconnu : " + valeur + " (strict ou normalise)";
            },
            "strict|normalise"));
}

std::string nom_entree(const std::string& operande) {
    return operande == "-" ? std::string("<entrée standard>") : operande;
}

std::string lire_entree(const std::string& operande) {
    if (operande == "-") {
        return lire_flux(stdin, "L'entrée standard");
    }
    return dictionary::lire_fichier(operande);
}

namespace {

void ecrire_debut(Sortie& sortie, std::string_view mot, std::size_t nombre) {
    sortie.ecrire(mot);
    sortie.ecrire('\t');
    sortie.ecrire(std::to_string(nombre));
    sortie.ecrire('\t');
}

void ecrire_decomposition(Sortie& sortie, const solver::Decomposition& d, bool premiere) {
    const auto& symboles = symboles_par_numero();
    if (!premiere) {
        sortie.ecrire(' ');
    }
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (k > 0) {
            sortie.ecrire('-');
        }
        sortie.ecrire(symboles[d[k]]);
    }
}

} // namespace

solver::Resultats resultats_dictionnaire(const std::string& langue, const std::string& mode) {
    static const bool dossiers_prets = [] {
        paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
        return true;
    }();
    (void)dossiers_prets;
    return cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire(langue), langue,
                                              mode);
}

void sans_diagnostics(const std::function<void()>& f) {
#if !defined(_WIN32)
    std::fflush(stderr);
    const int sauvegarde = dup(2);
    const int nul = open("/dev/null", O_WRONLY);
    if (sauvegarde == -1 || nul == -1) {
        if (sauvegarde != -1) {
            close(sauvegarde);
        }
        if (nul != -1) {
            close(nul);
        }
        f();
        return;
    }
    dup2(nul, 2);
    close(nul);
    auto retablir = [&] {
        std::fflush(stderr);
        dup2(sauvegarde, 2);
        close(sauvegarde);
    };
    try {
        f();
    } catch (...) {
        retablir();
        throw;
    }
    retablir();
#else
    f();
#endif
}

std::string chemin_classeur(const std::vector<std::string>& operandes) {
    if (operandes.empty()) {
        throw ErreurUsage{"fichier manquant"};
    }
    if (operandes.size() > 1) {
        throw ErreurUsage{"un seul fichier attendu"};
    }
    return operandes[0];
}

bool ecrire_mot_decompose(Sortie& sortie, solver::Decomposeur& decomposeur, std::string_view mot,
                          std::string_view mode, bool meme_sans_decomposition) {
    const std::size_t nombre = decomposeur.preparer(mot, mode);
    if (nombre == 0 && !meme_sans_decomposition) {
        return false;
    }
    ecrire_debut(sortie, mot, nombre);
    bool premiere = true;
    decomposeur.parcourir([&](const solver::Decomposition& d) {
        ecrire_decomposition(sortie, d, premiere);
        premiere = false;
    });
    sortie.ecrire('\n');
    return true;
}

} // namespace zorvane::cli
