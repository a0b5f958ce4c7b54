// zorvane-cli coder [--mode strict|normalise] [--langue fr|en|es|de|it|pt]
//                   [--format symboles|numeros|noms|html|html-collage|bloc] [TEXT...]:
// one form of the encoded text (the arguments joined by spaces, or standard input, for which
// a TEXT "-" also stands), followed by a line end.

#include "app/cli_commun.h"
#include "core/codage.h"
#include "core/texte.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

namespace {

struct OptionsCoder {
    std::string mode;
    std::string langue = "fr";
    std::string format = "symboles";
    std::vector<std::string> mots;
};

void coder(ContexteCli& contexte, const OptionsCoder& o) {
    for (const auto& mot : o.mots) {
        if (mot != "-" && !texte::est_utf8_valide(mot))
            throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
    }
    const std::vector<std::string> morceaux =
        o.mots.empty() ? std::vector<std::string>{"-"} : o.mots;
    std::string texte;
    bool avec_entree = false;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        if (i > 0)
            texte += ' ';
        if (morceaux[i] != "-") {
            texte += morceaux[i];
            continue;
        }
        // Standard input; the line end that closes it is not part of the text. What the
        // trimming removes is whole white-space characters; the rest is checked by the
        // reading below, which goes over its bytes anyway.
        std::string entree = lire_entree("-");
        const std::string_view garde = texte::rogner(entree);
        if (texte.empty()) {
            const auto debut = static_cast<std::size_t>(garde.data() - entree.data());
            entree.erase(debut + garde.size());
            entree.erase(0, debut);
            texte = std::move(entree);
        } else {
            texte += garde;
        }
        avec_entree = true;
    }
    // Each word is coded with its first decomposition only, and the form goes out as it is
    // made: a text of any length never has a form of it in memory at once.
    const codage::LectureCodee lecture(texte, o.mode);
    // The arguments were checked: a bad byte is standard input's.
    if (avec_entree && !lecture.utf8_valide())
        throw ErreurUsage{"entrée standard qui n'est pas de l'UTF-8 valide"};
    const codage::Destination sortie = [&](std::string_view morceau) {
        contexte.sortie.ecrire(morceau);
    };
    if (o.format == "symboles")
        codage::ecrire_symboles_substitues(lecture, sortie);
    else if (o.format == "numeros")
        codage::ecrire_numeros_substitues(lecture, sortie);
    else if (o.format == "noms")
        codage::ecrire_noms_substitues(lecture, sortie, o.langue);
    else if (o.format == "html")
        codage::ecrire_html_paragraphe(lecture, sortie, o.langue);
    else if (o.format == "html-collage")
        // Each coded word's picture is drawn whole: this form is not streamed.
        contexte.sortie.ecrire(codage::texte_en_html_collage(texte, o.mode, o.langue));
    else
        codage::ecrire_bloc_sauvegarde(texte, lecture, sortie, o.langue);
    contexte.sortie.ecrire('\n');
}

} // namespace

void ajouter_commande_coder(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsCoder>();
    CLI::App* commande = app.add_subcommand("coder", "Code un texte en symboles chimiques");
    contexte.usages.emplace_back("coder [--mode strict|normalise] [--langue fr|en|es|de|it|pt]\n"
                                 "                          "
                                 "[--format symboles|numeros|noms|html|html-collage|bloc]\n"
                                 "                          [TEXTE...]");
    ajouter_option_mode(*commande, options->mode);
    ajouter_option_langue_elements(*commande, options->langue,
                                   "la langue des noms d'éléments (fr par défaut)");
    commande->add_option("--format", options->format)
        ->option_text("symboles|numeros|noms|html|html-collage|bloc")
        ->description("la forme écrite : les symboles (par défaut), les numéros atomiques, "
                      "les noms des éléments, le paragraphe HTML en couleur, sa forme à coller "
                      "(une image par mot codé), ou le bloc de l'historique")
        ->check(parmi_valeurs({"symboles", "numeros", "noms", "html", "html-collage", "bloc"},
                              "format inconnu"));
    commande->add_option("texte", options->mots)
        ->option_text("TEXTE...")
        ->description("le texte, ses morceaux joints par des espaces ; « - » ou rien : "
                      "l'entrée standard");
    commande->footer("Chaque mot que les symboles peuvent écrire (sa ponctuation finale mise à "
                     "part) devient\nsa première décomposition ; les autres restent tels "
                     "quels. Une fin de ligne suit le texte.");
    commande->callback([&contexte, options] { coder(contexte, *options); });
}

} // namespace zorvane::cli
