// zorvane-cli: the solver on the command line, for scripts, batch work and benchmarks.
//
//   zorvane-cli decomposer [--mode strict|normalise] WORD...
//   zorvane-cli analyser [--mode strict|normalise] [FILE]
//
// Each word is printed as: word TAB count TAB decompositions separated by spaces,
// each decomposition written as its symbols joined by "-".

#include "core/dictionary.h"
#include "core/elements.h"
#include "core/solver.h"
#include "core/texte.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zorvane::solver::Decomposition;

constexpr std::string_view USAGE =
    "usage : zorvane-cli decomposer [--mode strict|normalise] MOT...\n"
    "        zorvane-cli analyser [--mode strict|normalise] [FICHIER]\n";

struct ErreurUsage {
    std::string message;
};

struct Arguments {
    std::string commande;
    std::string mode{zorvane::solver::MODE_NORMALISE};
    std::vector<std::string> operandes;
};

Arguments lire_arguments(int argc, char** argv) {
    Arguments a;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        a.commande = "aide";
        return a;
    }
    if (argc < 2) {
        throw ErreurUsage{"commande manquante"};
    }
    a.commande = argv[1];
    if (a.commande != "decomposer" && a.commande != "analyser") {
        throw ErreurUsage{"commande inconnue : " + a.commande};
    }
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--mode" || arg.starts_with("--mode="))) {
            std::string valeur;
            if (arg == "--mode") {
                if (i + 1 >= argc) {
                    throw ErreurUsage{"valeur manquante après --mode"};
                }
                valeur = argv[++i];
            } else {
                valeur = arg.substr(7);
            }
            if (valeur != zorvane::solver::MODE_STRICT &&
                valeur != zorvane::solver::MODE_NORMALISE) {
                throw ErreurUsage{"mode inconnu : " + valeur + " (strict ou normalise)"};
            }
            a.mode = valeur;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            throw ErreurUsage{"option inconnue : " + arg};
        } else {
            a.operandes.push_back(std::move(arg));
        }
    }
    if (a.commande == "analyser" && a.operandes.size() > 1) {
        throw ErreurUsage{"un seul fichier attendu"};
    }
    return a;
}

// Symbols by atomic number, looked up once.
const std::array<std::string_view, 119>& symboles_par_numero() {
    static const std::array<std::string_view, 119> table = [] {
        std::array<std::string_view, 119> t{};
        for (const auto& e : zorvane::elements::ELEMENTS()) {
            t[static_cast<std::size_t>(e.numero)] = e.symbole;
        }
        return t;
    }();
    return table;
}

void ecrire_ligne(std::string& out, std::string_view mot, std::span<const Decomposition> ds) {
    out += mot;
    out += '\t';
    out += std::to_string(ds.size());
    out += '\t';
    const auto& symboles = symboles_par_numero();
    for (std::size_t i = 0; i < ds.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        for (std::size_t k = 0; k < ds[i].size(); ++k) {
            if (k > 0) {
                out += '-';
            }
            out += symboles[ds[i][k]];
        }
    }
    out += '\n';
}

// Writes the buffer once it is large, so the output never piles up in memory.
void vider(std::string& out, bool forcer) {
    if (forcer || out.size() >= (1U << 20)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

std::string lire_entree_standard() {
    std::string contenu;
    char tampon[1 << 16];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, stdin)) > 0) {
        contenu.append(tampon, n);
    }
    if (std::ferror(stdin)) {
        throw std::runtime_error("lecture de l'entrée standard impossible");
    }
    return contenu;
}

int executer(const Arguments& a) {
    std::string out;
    if (a.commande == "aide") {
        std::fwrite(USAGE.data(), 1, USAGE.size(), stdout);
        return 0;
    }
    if (a.commande == "decomposer") {
        for (const auto& mot : a.operandes) {
            if (!zorvane::texte::est_utf8_valide(mot)) {
                throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
            }
        }
        for (const auto& mot : a.operandes) {
            ecrire_ligne(out, mot, zorvane::solver::decomposer(mot, a.mode));
        }
    } else {
        // Words are decomposed as they are read: a dictionary never sits in memory twice.
        const bool entree_standard = a.operandes.empty();
        const std::string contenu = entree_standard
                                        ? lire_entree_standard()
                                        : zorvane::dictionary::lire_fichier(a.operandes[0]);
        zorvane::solver::Decomposeur decomposeur;
        zorvane::dictionary::pour_chaque_mot(
            contenu,
            [&](std::string_view mot) {
                const auto ds = decomposeur.decomposer(mot, a.mode);
                if (!ds.empty()) {
                    ecrire_ligne(out, mot, ds);
                    vider(out, false);
                }
            },
            {}, entree_standard ? std::string("<entrée standard>") : a.operandes[0]);
    }
    vider(out, true);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        zorvane::elements::verifier_tables();
        return executer(lire_arguments(argc, argv));
    } catch (const ErreurUsage& e) {
        std::fprintf(stderr, "zorvane-cli : %s\n", e.message.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvane-cli : %s\n", e.what());
        return 2;
    }
}
