#pragma once
// Runs the built zorvane-cli as a child process: arguments, standard input from a string,
// standard output captured, sent to a given file or closed, an optional file-size limit;
// gives back the exit status and both outputs.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvane::tests {

namespace fs = std::filesystem;

inline const fs::path CLI_PROGRAMME = ZORVANE_CLI;
inline const fs::path SOURCES = ZORVANE_SOURCES;

/// Where the child's standard output goes.
enum class Destination { Capturee, Fichier, Fermee, TubeFerme };

struct Lancement {
    std::vector<std::string> arguments;
    std::string entree;
    fs::path fichier_entree; // standard input from this file instead of `entree`
    Destination destination = Destination::Capturee;
    fs::path fichier; // Destination::Fichier
    rlim_t limite_taille = RLIM_INFINITY;
    fs::path programme; // another copy of the tool to run instead of the built one
};

struct Resultat {
    int code = -1;      // exit status, or -1 when a signal ended it
    int signal = 0;     // the signal that ended it
    std::string sortie; // Destination::Capturee only
    std::string erreur;
};

/// A new empty folder under the system's temporary folder, named after `prefixe`.
inline fs::path creer_dossier_temporaire(const std::string& prefixe) {
    std::string modele = (fs::temp_directory_path() / (prefixe + "-XXXXXX")).string();
    return mkdtemp(modele.data());
}

inline std::string lire_tout(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline Resultat lancer_cli(const Lancement& l) {
    const fs::path dossier = creer_dossier_temporaire("zorvane-cli-test");
    const fs::path entree = dossier / "entree", sortie = dossier / "sortie",
                   erreur = dossier / "erreur";
    std::ofstream(entree, std::ios::binary) << l.entree;
    int tube[2] = {-1, -1};
    if (l.destination == Destination::TubeFerme) {
        if (pipe(tube) != 0) {
            std::abort();
        }
        close(tube[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The tool must cope with the default dispositions, whatever the test runner set.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        const int in =
            open((l.fichier_entree.empty() ? entree : l.fichier_entree).c_str(), O_RDONLY);
        dup2(in, 0);
        close(in);
        const int err = open(erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        close(err);
        switch (l.destination) {
        case Destination::Capturee:
        case Destination::Fichier: {
            const fs::path& cible = l.destination == Destination::Fichier ? l.fichier : sortie;
            const int out = open(cible.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            close(out);
            break;
        }
        case Destination::Fermee:
            close(1);
            break;
        case Destination::TubeFerme:
            dup2(tube[1], 1);
            close(tube[1]);
            break;
        }
        if (l.limite_taille != RLIM_INFINITY) {
            const rlimit limite{l.limite_taille, l.limite_taille};
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        std::vector<char*> argv;
        std::string programme = (l.programme.empty() ? CLI_PROGRAMME : l.programme).string();
        argv.push_back(programme.data());
        std::vector<std::string> args = l.arguments;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(programme.c_str(), argv.data());
        _exit(127);
    }
    if (tube[1] != -1) {
        close(tube[1]);
    }
    int statut = 0;
    while (waitpid(pid, &statut, 0) == -1 && errno == EINTR) {
    }
    Resultat r;
    if (WIFEXITED(statut)) {
        r.code = WEXITSTATUS(statut);
    } else if (WIFSIGNALED(statut)) {
        r.signal = WTERMSIG(statut);
    }
    if (l.destination == Destination::Capturee) {
        r.sortie = lire_tout(sortie);
    }
    r.erreur = lire_tout(erreur);
    std::error_code ignore;
    fs::remove_all(dossier, ignore);
    return r;
}

/// The tool run with `arguments` and `entree` on standard input, output captured.
inline Resultat lancer_cli(std::vector<std::string> arguments, std::string entree = {}) {
    Lancement l;
    l.arguments = std::move(arguments);
    l.entree = std::move(entree);
    return lancer_cli(l);
}

/// What bad usage prints on standard error: the message, then the line that points to the
/// help of `commande` (the program's own help when empty).
inline std::string erreur_usage(const std::string& message, const std::string& commande = {}) {
    const std::string programme = commande.empty() ? "zorvane-cli" : "zorvane-cli " + commande;
    return "zorvane-cli : " + message + "\nSaisissez « " + programme +
           " --help » pour plus d'informations.\n";
}

/// The number of lines of a text.
inline std::size_t lignes(const std::string& texte) {
    std::size_t n = 0;
    for (char c : texte) {
        n += c == '\n';
    }
    return n;
}

} // namespace zorvane::tests
