// zorvane-cli fiche [--enigme] [--mode strict|normalise] [--langue fr|en|es|de|it|pt]
//                   [--papier a4|letter] --sortie FICHIER.pdf [TEXTE...|-]:
// the PDF worksheet of a text (the arguments joined by spaces, or standard input for "-" or
// none), as the encoding window writes it: the sheet, or with --enigme the decoding puzzle.
// The paper is the system's usual one (US Letter or A4) unless --papier says. Prints
// nothing on success.

#include "app/cli_commun.h"
#include "app/cli_impression.h"
#include "core/texte.h"

#if defined(ZORVANE_FICHES)
#include "ui/impression/fiches_pdf.h"
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zorvane::cli {

namespace {

// Turns a text into a PDF worksheet or puzzle. The callback gives the parsed options to fiche,
// which checks the output path, prepares an equivalent command line and calls avec_qt_hors_ecran
// with both that line and the drawing work. Depending on the build, either the work runs here or
// the line starts the full program, so the two must describe the same request.
struct OptionsFiche {
    bool enigme = false;
    std::string mode;
    std::string langue = "fr";
    std::string papier; ///< empty: the system's
    std::string sortie;
    std::vector<std::string> mots;
};

// Standard input is used only when there is no word or "-" is the sole one. Among other words a
// dash is ordinary text: "a", "-", "b" gives "a - b".
std::string texte_de(const std::vector<std::string>& mots) {
    if (mots.empty() || (mots.size() == 1 && mots.front() == "-")) {
        const std::string entree = lire_entree("-");
        if (!texte::est_utf8_valide(entree))
            throw ErreurUsage{"entrée standard qui n'est pas de l'UTF-8 valide"};
        return std::string(texte::rogner(entree));
    }
    std::string texte;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (!texte::est_utf8_valide(mots[i]))
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
        // The space goes before each word but the first, so "bon" and "jour" give "bon jour".
        if (i > 0)
            texte += ' ';
        texte += mots[i];
    }
    // Trimming makes a text of blank arguments empty, which the caller then refuses.
    return std::string(texte::rogner(texte));
}

void fiche(const OptionsFiche& o) {
    // Done first, so a missing --sortie is reported before standard input is read or another
    // program is started.
    const std::filesystem::path chemin(chemin_sortie(o.sortie));
    std::vector<std::string> arguments{"fiche",  "--mode",   o.mode,  "--langue",
                                       o.langue, "--sortie", o.sortie};
    if (o.enigme)
        arguments.emplace_back("--enigme");
    // Left out when empty, so that the other program falls back to the system's paper itself; an
    // empty value is not among those --papier accepts.
    if (!o.papier.empty())
        arguments.insert(arguments.end(), {"--papier", o.papier});
    // Words after "--" are text even when they begin with a dash. They are passed unjoined, so a
    // lone "-" still means standard input to the program that receives it.
    arguments.emplace_back("--");
    arguments.insert(arguments.end(), o.mots.begin(), o.mots.end());
    avec_qt_hors_ecran(
        [&] {
            // Read inside the work and not before it: when the command is handed over, this lambda
            // does not run and standard input is left unread for the program that takes over.
            const std::string texte = texte_de(o.mots);
            if (texte.empty())
                throw ErreurUsage{"texte vide"};
#if defined(ZORVANE_FICHES)
            gui::DemandeFiche demande;
            demande.texte = texte;
            demande.mode = o.mode;
            demande.langue = o.langue;
            demande.version = o.enigme ? gui::VersionFiche::enigme : gui::VersionFiche::fiche;
            // An empty value takes the default paper and "a4" takes A4. The last branch can stand
            // for letter because the option's check lets no other value through.
            demande.papier = o.papier.empty()   ? gui::papier_par_defaut()
                             : o.papier == "a4" ? gui::Papier::a4
                                                : gui::Papier::letter;
            gui::ecrire_fiche_pdf(chemin, demande);
#endif
        },
        arguments);
}

} // namespace

void ajouter_commande_fiche(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsFiche>();
    CLI::App* commande =
        app.add_subcommand("fiche", "Écrit la fiche PDF d'un texte codé (ou son énigme)");
    contexte.usages.emplace_back("fiche [--enigme] [--mode strict|normalise] "
                                 "[--langue fr|en|es|de|it|pt]\n"
                                 "                          "
                                 "[--papier a4|letter] --sortie FICHIER.pdf [TEXTE|-]");
    commande->add_flag("--enigme", options->enigme)
        ->description("l'énigme : les numéros seuls, une ligne pour la réponse, le tableau en clé");
    ajouter_option_mode(*commande, options->mode);
    ajouter_option_langue_elements(*commande, options->langue,
                                   "la langue des noms d'éléments et de la page (fr par défaut)");
    commande->add_option("--papier", options->papier)
        ->check(parmi_valeurs({"a4", "letter"}, "papier inconnu"))
        ->option_text("a4|letter")
        ->description("le papier (celui de la région du système par défaut)");
    // Not declared as required to CLI11: chemin_sortie reports its absence with the tool's own
    // message.
    commande->add_option("--sortie", options->sortie)
        ->option_text("FICHIER.pdf")
        ->description("le document à écrire (obligatoire)");
    commande->add_option("texte", options->mots)
        ->option_text("TEXTE...|-")
        ->description("le texte (l'entrée standard pour - ou sans texte)");
    commande->callback([options] { fiche(*options); });
}

} // namespace zorvane::cli
