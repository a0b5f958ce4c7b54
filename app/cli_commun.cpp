// The pieces every command of zorvane-cli shares: checked output, input reading, --mode,
// the help texts.

#include "app/cli_commun.h"

#if defined(ZORVANE_CLASSEURS)
#include "core/cache_analyse.h"
#endif
#include "core/dictionary.h"
#include "core/elements.h"
#include "core/fichiers.h"
#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zorvane::cli {

namespace {

// Carries words from operands or standard input to result lines on standard output, and builds the
// options and help texts the commands have in common. Results gather in the buffer of Sortie;
// vider pushes them to stdout and terminer must follow the last write, since it makes the final
// check. Output failures are thrown as ErreurSortie, with a broken pipe marked so that the program
// can exit without a message. Symbol tables are built once, on first use, and shared by every
// decomposition written.
ErreurSortie erreur_sortie(int numero) {
    return ErreurSortie{"écriture de la sortie standard impossible : " +
                            zorvane::fichiers::raison_systeme(numero),
                        numero == EPIPE};
}

// Symbols by atomic number, looked up once.
const std::array<std::string_view, 119>& symboles_par_numero() {
    // Slot 0 stays empty because atomic numbers start at 1, so a number indexes the table
    // directly.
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
        // Tested before the append, so contenu does not grow past the limit; a stream of exactly
        // that size is still accepted.
        if (contenu.size() + n > fichiers::TAILLE_MAX_FLUX) {
            throw std::runtime_error(nom + " dépasse la taille maximale lue (256 Mio).");
        }
        contenu.append(tampon.data(), n);
    }
    // fread returns 0 at the end of the stream and on an error alike; without this test a failed
    // read would pass for a short but complete input.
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
    // fwrite need not set errno on failure, so a stale value is cleared first and EIO stands in
    // when no reason was given.
    errno = 0;
    const std::size_t ecrit = std::fwrite(tampon_.data(), 1, tampon_.size(), stdout);
    if (ecrit != tampon_.size() || std::fflush(stdout) != 0) {
        throw erreur_sortie(errno != 0 ? errno : EIO);
    }
    // Reached only when everything went out: after a failure the exception leaves the buffer as it
    // was.
    tampon_.clear();
}

// vider returns at once on an empty buffer, so stdout is flushed and its error flag tested here as
// well; that flag also reveals a failure left by an earlier write.
void Sortie::terminer() {
    vider();
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw erreur_sortie(errno != 0 ? errno : EIO);
    }
}

// Sets the default itself, which is why the commands leave their mode field empty. CLI11 keeps a
// reference to mode, so the string must live until parsing is over.
void ajouter_option_mode(CLI::App& commande, std::string& mode) {
    mode = solver::MODE_NORMALISE;
    commande.add_option("--mode", mode)
        ->option_text("strict|normalise")
        ->description("normalise (par défaut) lit les lettres accentuées comme des lettres "
                      "simples (café = Ca-Fe) ; strict ne le fait pas")
        ->check(CLI::Validator(
            [](const std::string& valeur) -> std::string {
                if (valeur == solver::MODE_STRICT || valeur == solver::MODE_NORMALISE) {
                    return {};
                }
                // CLI11 puts the option's name in front, as in "--mode: mode inconnu : x (strict
                // ou normalise)"; message_usage cuts at the first ": " and keeps the rest, so this
                // text must read well alone.
                return "mode inconnu : " + valeur + " (strict ou normalise)";
            },
            "strict|normalise"));
}

// The validator outlives this call, hence the captures by value. With {"a4", "a3"} and "format
// inconnu", the value a5 gives "format inconnu : a5 (a4|a3)".
CLI::Validator parmi_valeurs(std::vector<std::string> valeurs, const std::string& quoi) {
    std::string liste;
    for (const std::string& v : valeurs)
        liste += (liste.empty() ? "" : "|") + v;
    return CLI::Validator(
        [valeurs, quoi, liste](const std::string& valeur) -> std::string {
            for (const std::string& v : valeurs)
                if (v == valeur)
                    return {};
            return quoi + " : " + valeur + " (" + liste + ")";
        },
        liste);
}

// Unlike ajouter_option_mode, this sets no default: the caller's string must already hold one.
void ajouter_option_langue_elements(CLI::App& commande, std::string& langue,
                                    const std::string& description) {
    commande.add_option("--langue", langue)
        ->check(parmi_valeurs({"fr", "en", "es", "de", "it", "pt"}, "langue inconnue"))
        ->option_text("fr|en|es|de|it|pt")
        ->description(description);
}

namespace {

// Width of the name column of the help texts (a longer name puts its description on the
// next line) and of the whole text, in characters: descriptions wrap at spaces.
constexpr std::size_t COLONNE_AIDE = 26;
constexpr std::size_t LARGEUR_AIDE = 80;

// One argument or option of a help text: "  NAME  description", aligned on COLONNE_AIDE.
std::string ligne_aide(const std::string& nom, const std::string& description) {
    std::string ligne = "  " + nom;
    // Widths are counted in characters, not bytes, or accented French text would be misaligned and
    // wrapped too early.
    std::size_t largeur = texte::longueur(ligne);
    if (description.empty()) {
        return ligne + '\n';
    }
    const auto retrait = [&] {
        ligne += '\n';
        ligne.append(COLONNE_AIDE, ' ');
        largeur = COLONNE_AIDE;
    };
    // At least two spaces must separate name and description. "-h, --help" takes 12 columns with
    // its indent and is padded by 14; "--mode strict|normalise" takes 25, and 25 + 2 exceeds 26,
    // so its description starts on the next line.
    if (largeur + 2 > COLONNE_AIDE) {
        retrait();
    } else {
        ligne.append(COLONNE_AIDE - largeur, ' ');
        largeur = COLONNE_AIDE;
    }
    bool debut = true;
    std::size_t i = 0;
    while (i < description.size()) {
        std::size_t fin = description.find(' ', i);
        if (fin == std::string::npos) {
            fin = description.size();
        }
        const std::string_view mot(description.data() + i, fin - i);
        const std::size_t n = texte::longueur(mot);
        // The first word of a line is exempt: one wider than the 54 columns available runs over
        // the edge instead of leaving a blank line before it.
        if (!debut && largeur + 1 + n > LARGEUR_AIDE) {
            retrait();
            debut = true;
        }
        if (!debut) {
            ligne += ' ';
            ++largeur;
        }
        ligne += mot;
        largeur += n;
        debut = false;
        i = fin + 1;
    }
    return ligne + '\n';
}

// How an argument or option appears in the help: "MOT...", "--mode strict|normalise",
// "-h, --help".
std::string nom_aide(const CLI::Option& option) {
    const std::string& texte_option = option.get_option_text();
    if (option.get_positional()) {
        if (!texte_option.empty()) {
            return texte_option;
        }
        std::string nom = option.get_name(true);
        // Only ASCII letters are raised; the bytes of a multi-byte UTF-8 character fall outside a
        // to z and stay intact.
        for (char& c : nom) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        return nom;
    }
    std::string noms = option.get_name(false, true);
    // Resumes after the inserted space: "-h,--help" has its comma at 2, becomes "-h, --help", and
    // the search goes on from 4.
    for (std::size_t i = noms.find(','); i != std::string::npos; i = noms.find(',', i + 2)) {
        noms.insert(i + 1, " ");
    }
    return texte_option.empty() ? noms : noms + " " + texte_option;
}

} // namespace

std::string aide_commande(const CLI::App& commande, const ContexteCli& contexte) {
    const std::string nom = commande.get_name();
    std::string aide;
    for (const auto& usage : contexte.usages) {
        // The space after the name keeps a command from picking up the usage of another whose name
        // merely begins the same way. This is why each registered usage must start with its
        // command's exact name.
        if (usage == nom || usage.rfind(nom + " ", 0) == 0) {
            aide += "usage : zorvane-cli " + usage + "\n";
        }
    }
    if (aide.empty()) {
        aide = "usage : zorvane-cli " + nom + "\n";
    }
    if (!commande.get_description().empty()) {
        aide += "\n" + commande.get_description() + ".\n";
    }
    const auto positionnels =
        commande.get_options([](const CLI::Option* o) { return o->get_positional(); });
    if (!positionnels.empty()) {
        aide += "\nArguments :\n";
        for (const CLI::Option* o : positionnels) {
            aide += ligne_aide(nom_aide(*o), o->get_description());
        }
    }
    // The command's own options first, --help last.
    const CLI::Option* aide_option = commande.get_help_ptr();
    aide += "\nOptions :\n";
    // --help is told apart by its pointer, not its name, and held back to be printed last.
    for (const CLI::Option* o : commande.get_options(
             [&](const CLI::Option* o) { return o->nonpositional() && o != aide_option; })) {
        aide += ligne_aide(nom_aide(*o), o->get_description());
    }
    if (aide_option != nullptr) {
        aide += ligne_aide(nom_aide(*aide_option), aide_option->get_description());
    }
    const std::string pied = commande.get_footer();
    if (!pied.empty()) {
        aide += "\n" + pied;
        // The help ends with a line end whether or not the footer brings its own.
        if (pied.back() != '\n') {
            aide += '\n';
        }
    }
    return aide;
}

std::string indication_aide(const std::string& commande) {
    return "Saisissez « " + commande + " --help » pour plus d'informations.";
}

void pour_chaque_mot_operande(const std::vector<std::string>& operandes,
                              const std::function<void(std::string_view)>& recevoir) {
    // All arguments are checked in a pass of their own, so a bad one is refused before recevoir
    // has produced output for those ahead of it.
    for (const auto& mot : operandes) {
        if (mot != "-" && !texte::est_utf8_valide(mot)) {
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
        }
    }
    for (const auto& mot : operandes) {
        if (mot == "-") {
            const std::string contenu = lire_entree(mot);
            // The words of standard input take the place of "-" in the sequence, so results keep
            // the order of the operands.
            dictionary::pour_chaque_mot(contenu, recevoir, {}, nom_entree(mot));
        } else {
            recevoir(mot);
        }
    }
}

std::string nom_entree(const std::string& operande) {
    return operande == "-" ? std::string("<entrée standard>") : operande;
}

std::string lire_entree(const std::string& operande) {
    // A file really named "-" can be reached as "./-", which goes to lire_fichier.
    if (operande == "-") {
        return lire_flux(stdin, "L'entrée standard");
    }
    return fichiers::lire_fichier(operande);
}

namespace {

void ecrire_debut(Sortie& sortie, std::string_view mot, std::size_t nombre) {
    sortie.ecrire(mot);
    sortie.ecrire('\t');
    sortie.ecrire(std::to_string(nombre));
    sortie.ecrire('\t');
}

// The symbols by atomic number as one or two bytes and their length.
struct SymboleCompact {
    // A one-letter symbol leaves the second byte at zero: H is {'H', 0} with longueur 1.
    char lettres[2];
    std::uint8_t longueur;
};
const std::array<SymboleCompact, 119>& symboles_compacts() {
    static const std::array<SymboleCompact, 119> table = [] {
        std::array<SymboleCompact, 119> t{};
        const auto& symboles = symboles_par_numero();
        for (std::size_t n = 1; n < t.size(); ++n) {
            t[n].longueur = static_cast<std::uint8_t>(symboles[n].size());
            // Relies on symbols of at most two letters, the room that lettres has.
            for (std::size_t k = 0; k < symboles[n].size(); ++k)
                t[n].lettres[k] = symboles[n][k];
        }
        return t;
    }();
    return table;
}

// One decomposition is put together in a small buffer and handed to the output in pieces,
// rather than symbol by symbol.
void ecrire_decomposition(Sortie& sortie, const solver::Decomposition& d, bool premiere) {
    constexpr std::size_t MORCEAU = 4096;
    const auto& symboles = symboles_compacts();
    // The four spare bytes let a symbol be added before the size is tested. At worst n is 4095:
    // the "-" goes to 4095, the letters to 4096 and 4097, and the piece is then sent.
    char morceau[MORCEAU + 4];
    std::size_t n = 0;
    if (!premiere) {
        morceau[n++] = ' ';
    }
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (k > 0) {
            morceau[n++] = '-';
        }
        const SymboleCompact& s = symboles[d[k]];
        // Both bytes are copied without a branch and n moves on by the true length, so the spare
        // zero of a one-letter symbol is overwritten or left out. For 6 then 8 the buffer holds
        // "C-O" and n is 3.
        morceau[n] = s.lettres[0];
        morceau[n + 1] = s.lettres[1];
        n += s.longueur;
        if (n >= MORCEAU) {
            sortie.ecrire(std::string_view(morceau, n));
            n = 0;
        }
    }
    // Sends what is left, possibly nothing if the last symbol had just filled a piece.
    sortie.ecrire(std::string_view(morceau, n));
}

} // namespace

// Makes control characters visible, so that a message quoting an argument or a file name stays on
// one line and cannot drive the terminal.
std::string sans_controles(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    char tampon[16];
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Unsigned, because with a signed char the bytes from 0x80 up would be negative and pass
        // the test for c < 0x20.
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c == '\n') {
            sortie += "\\n";
        } else if (c == '\r') {
            sortie += "\\r";
        } else if (c == '\t') {
            sortie += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(tampon, sizeof tampon, "\\x%02X", c);
            sortie += tampon;
        } else if (c == 0xC2 && i + 1 < texte.size() &&
                   static_cast<unsigned char>(texte[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(texte[i + 1]) <= 0x9F) {
            // A C1 control in UTF-8.
            std::snprintf(tampon, sizeof tampon, "\\u%04X",
                          static_cast<unsigned>(static_cast<unsigned char>(texte[i + 1])));
            sortie += tampon;
            ++i;
        } else {
            sortie += static_cast<char>(c);
        }
    }
    return sortie;
}

void preparer_dossier_donnees() {
    // A local static runs its initialiser once; if that throws, it counts as not done and the next
    // call tries again.
    static const bool dossiers_prets = [] {
        paths::initialiser_dossiers(paths::obtenir_dossier_donnees());
        return true;
    }();
    (void)dossiers_prets;
}

#if defined(ZORVANE_CLASSEURS)
solver::Resultats resultats_dictionnaire(const std::string& langue, const std::string& mode) {
    // The data folders are set up before the dictionary is loaded and the cache consulted.
    preparer_dossier_donnees();
    return cache_analyse::analyser_avec_cache(dictionary::charger_dictionnaire(langue), langue,
                                              mode);
}
#endif

void sans_diagnostics(const std::function<void()>& f) {
#if !defined(_WIN32)
    // Sends out what was buffered earlier while descriptor 2 still leads to the real standard
    // error. The redirection works on the descriptor, so it also silences libraries that bypass
    // stdio, and it holds for the whole process while f runs.
    std::fflush(stderr);
    const int sauvegarde = dup(2);
    const int nul = open("/dev/null", O_WRONLY);
    // Failing to redirect is no reason to fail the work: f still runs, with its diagnostics
    // visible.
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
    // dup succeeded, so 2 was open and nul has another number; closing it leaves 2 on /dev/null.
    close(nul);
    auto retablir = [&] {
        // Flushed before the switch back, or text that f left in the buffer would appear on the
        // real standard error.
        std::fflush(stderr);
        dup2(sauvegarde, 2);
        close(sauvegarde);
    };
    try {
        f();
    } catch (...) {
        // Restored before the exception goes on, since the message reporting it is written to
        // standard error.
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
        // Thrown as a usage error so that the message is followed by the line pointing to --help.
        throw ErreurUsage{"fichier manquant"};
    }
    if (operandes.size() > 1) {
        throw ErreurUsage{"un seul fichier attendu"};
    }
    return operandes[0];
}

bool ecrire_mot_decompose(Sortie& sortie, solver::Decomposeur& decomposeur, std::string_view mot,
                          std::string_view mode, bool meme_sans_decomposition) {
    // The count is needed before any decomposition is visited, both to drop the word and because
    // it comes first on the line. In normalise mode "café" gives the word, 1 and "Ca-Fe",
    // separated by tabs.
    const std::size_t nombre = decomposeur.preparer(mot, mode);
    if (nombre == 0 && !meme_sans_decomposition) {
        return false;
    }
    // A word kept without a decomposition gets the count 0 and an empty last field. The result
    // tells the caller whether a line was written.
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
