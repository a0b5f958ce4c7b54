#include "core/codage.h"

#include "core/dictionary.h"
#include "core/elements.h"
#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace zorvane::codage {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view OUVERTURE_PARAGRAPHE =
    "<p style=\"font-family:Arial,sans-serif;font-size:30px;font-weight:bold;line-height:3.0;\">";
constexpr std::string_view FERMETURE_PARAGRAPHE = "</p>";
constexpr std::string_view OUVERTURE_TABLE =
    "<table style=\"display:inline-table;vertical-align:middle;border-collapse:collapse;"
    "margin:0 16px;table-layout:fixed;\" cellspacing=\"0\" cellpadding=\"0\"><tr>";
constexpr std::string_view FERMETURE_TABLE = "</tr></table>";

// Splits a core into (prefix, core, suffix) over code points.
Decoupage decouper(std::u32string_view mot) {
    std::size_t debut = 0;
    while (debut < mot.size() && est_ponctuation(mot[debut]))
        ++debut;
    std::size_t fin = mot.size();
    while (fin > debut && est_ponctuation(mot[fin - 1]))
        --fin;
    return {texte::vers_utf8(mot.substr(0, debut)),
            texte::vers_utf8(mot.substr(debut, fin - debut)), texte::vers_utf8(mot.substr(fin))};
}

// Renders each coded word through `rendu`, keeps the others as typed, joins with spaces.
template <typename Rendu> std::string substituer(const MotsCodes& mots, Rendu rendu) {
    std::string sortie;
    bool premier = true;
    for (const MotCode& mot : mots) {
        if (!premier)
            sortie += ' ';
        premier = false;
        sortie += mot.prefixe;
        if (mot.decomposition)
            rendu(sortie, *mot.decomposition);
        else
            sortie += mot.coeur;
        sortie += mot.suffixe;
    }
    return sortie;
}

const elements::Element& element(std::uint8_t numero) {
    return *elements::INDEX_PAR_NUMERO.trouver(numero);
}

void joindre_numeros(std::string& sortie, const solver::Decomposition& d,
                     std::string_view separateur) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0)
            sortie += separateur;
        sortie += std::to_string(d[i]);
    }
}

void joindre_noms(std::string& sortie, const solver::Decomposition& d, std::string_view langue,
                  std::string_view separateur) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0)
            sortie += separateur;
        sortie += element(d[i]).nom(langue);
    }
}

void ajouter_echappe(std::string& sortie, std::string_view texte) {
    for (char c : texte) {
        switch (c) {
        case '&':
            sortie += "&amp;";
            break;
        case '<':
            sortie += "&lt;";
            break;
        case '>':
            sortie += "&gt;";
            break;
        case '"':
            sortie += "&quot;";
            break;
        case '\'':
            sortie += "&#x27;";
            break;
        default:
            sortie += c;
        }
    }
}

void ajouter_cellule(std::string& sortie, const elements::Element& e, std::string_view langue) {
    const std::string largeur = std::to_string(LARGEUR_CASE_PX);
    sortie += "<td width=\"";
    sortie += largeur;
    sortie += "\" style=\"width:";
    sortie += largeur;
    sortie += "px;min-width:";
    sortie += largeur;
    sortie += "px;max-width:";
    sortie += largeur;
    sortie += "px;background:";
    sortie += e.couleur;
    sortie += ";background-color:";
    sortie += e.couleur;
    sortie += ";border:1px solid #333333;text-align:center;vertical-align:middle;"
              "padding:4px 2px;font-family:Arial,sans-serif;font-size:11px;line-height:1.3;"
              "overflow:hidden;white-space:nowrap;\">";
    sortie += std::to_string(e.numero);
    sortie += "<br><span style=\"font-size:18px;font-weight:bold;\">";
    ajouter_echappe(sortie, e.symbole);
    sortie += "</span><br>";
    ajouter_echappe(sortie, e.nom(langue));
    sortie += "</td>";
}

std::string base64(std::string_view octets) {
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string sortie;
    sortie.reserve((octets.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        std::uint32_t bloc = 0;
        for (std::size_t j = 0; j < 3; ++j)
            bloc = bloc << 8 | (j < n ? std::uint8_t(octets[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            sortie += j <= n ? ALPHABET[(bloc >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return sortie;
}

// One coded word as an SVG row of tiles, the layout of the HTML paragraph's cells: a
// 1-pixel #333333 frame on the element's colour, the number and the name at 11 px and the
// symbol at 18 px bold between them, centred.
std::string svg_cases(const solver::Decomposition& d, std::string_view langue) {
    const int largeur = LARGEUR_CASE_PX * int(d.size());
    const std::string h = std::to_string(HAUTEUR_CASE_COLLAGE_PX);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(largeur) + "\" height=\"" + h + "\" viewBox=\"0 0 " +
                      std::to_string(largeur) + " " + h + "\" font-family=\"Arial,sans-serif\"" +
                      " text-anchor=\"middle\" fill=\"#000000\">";
    int x = 0;
    for (std::uint8_t numero : d) {
        const elements::Element& e = element(numero);
        const std::string centre = std::to_string(x + LARGEUR_CASE_PX / 2);
        svg += "<rect x=\"" + std::to_string(x) + ".5\" y=\"0.5\" width=\"" +
               std::to_string(LARGEUR_CASE_PX - 1) + "\" height=\"" +
               std::to_string(HAUTEUR_CASE_COLLAGE_PX - 1) + "\" fill=\"";
        svg += e.couleur;
        svg += "\" stroke=\"#333333\"/>";
        auto ligne = [&](int y, const char* style, std::string_view texte) {
            svg += "<text x=\"" + centre + "\" y=\"" + std::to_string(y) + "\" " + style + ">";
            ajouter_echappe(svg, texte);
            svg += "</text>";
        };
        ligne(17, "font-size=\"11\"", std::to_string(e.numero));
        ligne(38, "font-size=\"18\" font-weight=\"bold\"", e.symbole);
        ligne(55, "font-size=\"11\"", e.nom(langue));
        x += LARGEUR_CASE_PX;
    }
    svg += "</svg>";
    return svg;
}

// The history text as it goes to disk.
std::string bloc_pour_historique(std::string_view bloc, bool apres_contenu) {
    std::string sortie;
    if (apres_contenu) {
        sortie += dictionary::FIN_LIGNE;
        sortie += dictionary::FIN_LIGNE;
    }
    sortie += avec_fins_de_ligne_plateforme(bloc);
    return sortie;
}

[[noreturn]] void echec_ecriture(int erreur, const fs::path& chemin) {
    throw std::system_error(erreur, std::generic_category(),
                            "Impossible d'écrire le fichier « " + chemin.string() + " »");
}

} // namespace

bool est_ponctuation(char32_t c) {
    return std::find(PONCTUATION_A_RETIRER.begin(), PONCTUATION_A_RETIRER.end(), c) !=
           PONCTUATION_A_RETIRER.end();
}

const fs::path& CHEMIN_HISTORIQUE() {
    return paths::CHEMIN_HISTORIQUE_CODAGE();
}

Decoupage decouper_ponctuation(std::string_view mot) {
    return decouper(texte::vers_points_code(mot));
}

MotsCodes mots_avec_decompositions(std::string_view texte_source, std::string_view mode) {
    const std::u32string points = texte::vers_points_code(texte_source);
    MotsCodes mots;
    solver::Decomposeur decomposeur;
    std::size_t i = 0;
    while (i < points.size()) {
        if (texte::est_espace(points[i])) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < points.size() && !texte::est_espace(points[fin]))
            ++fin;
        Decoupage d = decouper(std::u32string_view(points).substr(i, fin - i));
        MotCode mot{std::move(d.prefixe), std::move(d.coeur), std::nullopt, std::move(d.suffixe)};
        if (!mot.coeur.empty()) {
            const auto decompositions = decomposeur.decomposer(mot.coeur, mode);
            if (!decompositions.empty())
                mot.decomposition = decompositions.front();
        }
        mots.push_back(std::move(mot));
        i = fin;
    }
    return mots;
}

std::string texte_symboles_substitues(const MotsCodes& mots, std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        sortie += solver::joindre(d, separateur);
    });
}

std::string texte_numeros_substitues(const MotsCodes& mots, std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        joindre_numeros(sortie, d, separateur);
    });
}

std::string texte_noms_substitues(const MotsCodes& mots, std::string_view langue,
                                  std::string_view separateur) {
    return substituer(mots, [&](std::string& sortie, const solver::Decomposition& d) {
        joindre_noms(sortie, d, langue, separateur);
    });
}

std::string texte_en_html_paragraphe(const MotsCodes& mots, std::string_view langue) {
    std::string sortie(OUVERTURE_PARAGRAPHE);
    for (const MotCode& mot : mots) {
        ajouter_echappe(sortie, mot.prefixe);
        if (mot.decomposition) {
            sortie += ESPACE_INSECABLE;
            sortie += OUVERTURE_TABLE;
            for (std::uint8_t numero : *mot.decomposition)
                ajouter_cellule(sortie, element(numero), langue);
            sortie += FERMETURE_TABLE;
            sortie += ESPACE_INSECABLE;
        } else {
            ajouter_echappe(sortie, mot.coeur);
        }
        ajouter_echappe(sortie, mot.suffixe);
        sortie += ' ';
    }
    sortie += FERMETURE_PARAGRAPHE;
    return sortie;
}

std::string texte_en_html_collage(const MotsCodes& mots, std::string_view langue) {
    // Tables and blocks end the paragraph when pasted (a browser closes it before a table, a
    // word processor makes each table a block), an image stays in the line everywhere.
    std::string sortie(OUVERTURE_PARAGRAPHE);
    for (const MotCode& mot : mots) {
        ajouter_echappe(sortie, mot.prefixe);
        if (mot.decomposition) {
            const solver::Decomposition& d = *mot.decomposition;
            sortie += ESPACE_INSECABLE;
            sortie += "<img src=\"data:image/svg+xml;base64,";
            sortie += base64(svg_cases(d, langue));
            sortie += "\" width=\"" + std::to_string(LARGEUR_CASE_PX * int(d.size())) +
                      "\" height=\"" + std::to_string(HAUTEUR_CASE_COLLAGE_PX) + "\" alt=\"";
            ajouter_echappe(sortie, solver::joindre(d, "-"));
            sortie += "\" style=\"vertical-align:middle;\">";
            sortie += ESPACE_INSECABLE;
        } else {
            ajouter_echappe(sortie, mot.coeur);
        }
        ajouter_echappe(sortie, mot.suffixe);
        sortie += ' ';
    }
    sortie += FERMETURE_PARAGRAPHE;
    return sortie;
}

std::string ligne_chaine(const MotCode& mot, std::string_view langue) {
    std::string ligne = mot.coeur;
    ligne += " : ";
    if (mot.decomposition) {
        joindre_numeros(ligne, *mot.decomposition, "-");
        ligne += "  (";
        joindre_noms(ligne, *mot.decomposition, langue, "-");
        ligne += ')';
    }
    return ligne;
}

std::string formater_bloc_sauvegarde(std::string_view texte_source, const MotsCodes& mots,
                                     std::string_view langue) {
    std::string bloc(texte_source);
    for (const MotCode& mot : mots) {
        if (!mot.decomposition)
            continue;
        bloc += '\n';
        bloc += ligne_chaine(mot, langue);
    }
    bloc += '\n';
    bloc += texte_numeros_substitues(mots);
    bloc += '\n';
    bloc += texte_noms_substitues(mots, langue);
    bloc += '\n';
    bloc += texte_symboles_substitues(mots);
    return bloc;
}

std::string texte_symboles_substitues(std::string_view texte_source, std::string_view mode,
                                      std::string_view separateur_symboles) {
    return texte_symboles_substitues(mots_avec_decompositions(texte_source, mode),
                                     separateur_symboles);
}

std::string texte_numeros_substitues(std::string_view texte_source, std::string_view mode,
                                     std::string_view separateur) {
    return texte_numeros_substitues(mots_avec_decompositions(texte_source, mode), separateur);
}

std::string texte_noms_substitues(std::string_view texte_source, std::string_view mode,
                                  std::string_view langue, std::string_view separateur) {
    return texte_noms_substitues(mots_avec_decompositions(texte_source, mode), langue, separateur);
}

std::string texte_en_html_paragraphe(std::string_view texte_source, std::string_view mode,
                                     std::string_view langue) {
    return texte_en_html_paragraphe(mots_avec_decompositions(texte_source, mode), langue);
}

std::string texte_en_html_collage(std::string_view texte_source, std::string_view mode,
                                  std::string_view langue) {
    return texte_en_html_collage(mots_avec_decompositions(texte_source, mode), langue);
}

std::string formater_bloc_sauvegarde(std::string_view texte_source, std::string_view mode,
                                     std::string_view langue) {
    return formater_bloc_sauvegarde(texte_source, mots_avec_decompositions(texte_source, mode),
                                    langue);
}

std::string echapper_html(std::string_view texte_source) {
    std::string sortie;
    ajouter_echappe(sortie, texte_source);
    return sortie;
}

std::string avec_fins_de_ligne_plateforme(std::string_view texte_source) {
    std::string sortie;
    sortie.reserve(texte_source.size());
    for (std::size_t i = 0; i < texte_source.size(); ++i) {
        const char c = texte_source[i];
        if (c == '\r') {
            if (i + 1 < texte_source.size() && texte_source[i + 1] == '\n')
                ++i;
            sortie += dictionary::FIN_LIGNE;
        } else if (c == '\n') {
            sortie += dictionary::FIN_LIGNE;
        } else {
            sortie += c;
        }
    }
    return sortie;
}

fs::path enregistrer_phrase(std::string_view texte_source, std::string_view mode,
                            std::string_view langue, const fs::path& chemin) {
    std::error_code err;
    const bool existait = fs::exists(chemin, err);
    const std::uintmax_t taille = existait ? fs::file_size(chemin, err) : 0;
    if (err)
        echec_ecriture(err.value(), chemin);
    const std::string enregistrement =
        bloc_pour_historique(formater_bloc_sauvegarde(texte_source, mode, langue), taille > 0);

    // Append mode never truncates; the file is created when missing.
#if defined(_WIN32)
    std::FILE* f = _wfopen(chemin.c_str(), L"ab");
#else
    std::FILE* f = std::fopen(chemin.c_str(), "ab");
#endif
    if (f == nullptr)
        echec_ecriture(errno, chemin);
    int erreur = 0;
    errno = 0;
    // One unbuffered write, so that a failure is seen here and not at close.
    if (std::setvbuf(f, nullptr, _IONBF, 0) != 0 ||
        std::fwrite(enregistrement.data(), 1, enregistrement.size(), f) != enregistrement.size() ||
        std::fflush(f) != 0)
        erreur = errno != 0 ? errno : EIO;
    if (std::fclose(f) != 0 && erreur == 0)
        erreur = errno != 0 ? errno : EIO;
    if (erreur != 0) {
        // A partial block would merge with the next one: take it back.
        std::error_code ignore;
        if (existait)
            fs::resize_file(chemin, taille, ignore);
        else
            fs::remove(chemin, ignore);
        echec_ecriture(erreur, chemin);
    }
    return chemin;
}

fs::path enregistrer_phrase(std::string_view texte_source, std::string_view mode,
                            std::string_view langue) {
    return enregistrer_phrase(texte_source, mode, langue, CHEMIN_HISTORIQUE());
}

} // namespace zorvane::codage
