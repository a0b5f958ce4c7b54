// zorvane-cli coder [--mode strict|normalise] [--langue fr|en|es|de|it|pt]
//                   [--format symboles|numeros|noms|html|html-collage|bloc] [TEXT...]:
// one form of the encoded text (the arguments joined by spaces, or standard input),
// followed by a line end.

#include "app/cli_commun.h"
#include "core/codage.h"
#include "core/texte.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

namespace {

constexpr std::array<std::string_view, 6> LANGUES{"fr", "en", "es", "de", "it", "pt"};
constexpr std::array<std::string_view, 6> FORMATS{"symboles", "numeros", "noms",
                                                  "html",     "html-collage", "bloc"};

struct OptionsCoder {
    std::string mode;
    std::string langue = "fr";
    std::string format = "symboles";
    std::vector<std::string> mots;
};

template <std::size_t N>
CLI::Validator parmi(const std::array<std::string_view, N>& valeurs, const std::string& quoi) {
    std::string liste;
    for (std::string_view v : valeurs)
        liste += (liste.empty() ? "" : "|") + std::string(v);
    return CLI::Validator(
        [valeurs, quoi, liste](const std::string& valeur) -> std::string {
            if (std::find(valeurs.begin(), valeurs.end(), valeur) != valeurs.end())
                return {};
            return quoi + " : " + valeur + " (" + liste + ")";
        },
        liste);
}

void coder(ContexteCli& contexte, const OptionsCoder& o) {
    std::string texte;
    if (o.mots.empty()) {
        // Read from standard input; the line end that closes it is not part of the text.
        const std::string entree = lire_entree("-");
        if (!texte::est_utf8_valide(entree))
            throw ErreurUsage{"entrée standard qui n'est pas de l'UTF-8 valide"};
        texte = texte::rogner(entree);
    } else {
        for (std::size_t i = 0; i < o.mots.size(); ++i) {
            if (!texte::est_utf8_valide(o.mots[i]))
                throw ErreurUsage{"argument qui n'est pas de l'UTF-8 valide"};
            if (i > 0)
                texte += ' ';
            texte += o.mots[i];
        }
    }
    const codage::MotsCodes mots = codage::mots_avec_decompositions(texte, o.mode);
    std::string sortie;
    if (o.format == "symboles")
        sortie = codage::texte_symboles_substitues(mots);
    else if (o.format == "numeros")
        sortie = codage::texte_numeros_substitues(mots);
    else if (o.format == "noms")
        sortie = codage::texte_noms_substitues(mots, o.langue);
    else if (o.format == "html")
        sortie = codage::texte_en_html_paragraphe(mots, o.langue);
    else if (o.format == "html-collage")
        sortie = codage::texte_en_html_collage(mots, o.langue);
    else
        sortie = codage::formater_bloc_sauvegarde(texte, mots, o.langue);
    contexte.sortie.ecrire(sortie);
    contexte.sortie.ecrire('\n');
}

} // namespace

void ajouter_commande_coder(CLI::App& app, ContexteCli& contexte) {
    auto options = std::make_shared<OptionsCoder>();
    CLI::App* commande = app.add_subcommand("coder", "Code un texte en symboles chimiques");
    contexte.usages.emplace_back("coder [--mode strict|normalise] [--langue fr|en|es|de|it|pt]\n"
                                 "                          "
                                 "[--format symboles|numeros|noms|html|html-collage|bloc] [TEXTE...]");
    ajouter_option_mode(*commande, options->mode);
    commande->add_option("--langue", options->langue)->check(parmi(LANGUES, "langue inconnue"));
    commande->add_option("--format", options->format)->check(parmi(FORMATS, "format inconnu"));
    commande->add_option("texte", options->mots);
    commande->callback([&contexte, options] { coder(contexte, *options); });
}

} // namespace zorvane::cli
