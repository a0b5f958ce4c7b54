// The text encoder on any bytes. The words it reads, joined again, are the white-space
// runs of the input (ill-formed bytes read as U+FFFD), each split into punctuation and a
// core and coded exactly when the solver decomposes the core. The HTML paragraph is
// well-formed: known tags, balanced, quoted attributes, and every <, >, &, " and ' of the
// text escaped, so its text content gives back each word, one table per coded word. The
// save block starts with the text as given, then one line per coded word and the three
// substitutions, one piece per word.
//
// Input: a first byte choosing the mode (low bit) and the names' language, then the text.

#include "core/codage.h"
#include "core/elements.h"
#include "core/solver.h"
#include "core/texte.h"
#include "tests/fuzz/verifier.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zorvane;

constexpr std::array<std::string_view, 6> LANGUES{"fr", "en", "es", "de", "it", "pt"};
constexpr std::string_view INSECABLE = "\u00A0";
// Stands for a table in the paragraph's text; never part of valid UTF-8.
constexpr char TABLE = '\xFF';

/// What a well-formed paragraph holds: its text outside the tables (each table as TABLE),
/// and the text of each cell of each table.
struct Paragraphe {
    std::string texte;
    std::vector<std::vector<std::string>> tables;
};

bool nom_connu(std::string_view nom) {
    for (std::string_view n : {"p", "table", "tr", "td", "span", "br"}) {
        if (nom == n) {
            return true;
        }
    }
    return false;
}

bool lettre_attribut(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

// The attributes of an opening tag: ` name="value"` repeated, values free of " < > &.
void verifier_attributs(std::string_view reste) {
    while (!reste.empty()) {
        VERIFIER(reste.front() == ' ');
        reste.remove_prefix(1);
        std::size_t n = 0;
        while (n < reste.size() && lettre_attribut(reste[n])) {
            ++n;
        }
        VERIFIER(n > 0 && n + 1 < reste.size() && reste[n] == '=' && reste[n + 1] == '"');
        reste.remove_prefix(n + 2);
        const std::size_t fin = reste.find('"');
        VERIFIER(fin != std::string_view::npos);
        VERIFIER(reste.substr(0, fin).find_first_of("<>&") == std::string_view::npos);
        reste.remove_prefix(fin + 1);
    }
}

Paragraphe lire_paragraphe(std::string_view html) {
    Paragraphe lu;
    std::vector<std::string_view> ouverts;
    bool dans_cellule = false;
    auto ajouter = [&](std::string_view s) {
        VERIFIER(!ouverts.empty());
        if (dans_cellule) {
            lu.tables.back().back() += s;
        } else {
            // Text inside a table belongs in a cell.
            VERIFIER(ouverts.back() == "p");
            lu.texte += s;
        }
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t fin = html.find('>', i);
            VERIFIER(fin != std::string_view::npos);
            std::string_view balise = html.substr(i + 1, fin - i - 1);
            if (balise.starts_with('/')) {
                balise.remove_prefix(1);
                VERIFIER(!ouverts.empty() && ouverts.back() == balise);
                ouverts.pop_back();
                if (balise == "td") {
                    dans_cellule = false;
                }
            } else {
                const std::string_view nom = balise.substr(0, balise.find(' '));
                VERIFIER(nom_connu(nom));
                verifier_attributs(balise.substr(nom.size()));
                // One root paragraph, starting the fragment.
                VERIFIER(ouverts.empty() == (i == 0));
                VERIFIER(ouverts.empty() == (nom == "p"));
                if (nom == "table") {
                    VERIFIER(ouverts.back() == "p");
                    lu.texte += TABLE;
                    lu.tables.emplace_back();
                } else if (nom == "tr") {
                    VERIFIER(ouverts.back() == "table");
                } else if (nom == "td") {
                    VERIFIER(ouverts.back() == "tr");
                    lu.tables.back().emplace_back();
                    dans_cellule = true;
                } else if (nom == "span" || nom == "br") {
                    VERIFIER(dans_cellule);
                }
                if (nom != "br") {
                    ouverts.push_back(nom);
                }
            }
            i = fin + 1;
            // Nothing after the root paragraph closes.
            VERIFIER(!ouverts.empty() || i == html.size());
        } else if (c == '&') {
            const std::size_t fin = html.find(';', i);
            VERIFIER(fin != std::string_view::npos);
            const std::string_view entite = html.substr(i, fin - i + 1);
            if (entite == "&amp;") {
                ajouter("&");
            } else if (entite == "&lt;") {
                ajouter("<");
            } else if (entite == "&gt;") {
                ajouter(">");
            } else if (entite == "&quot;") {
                ajouter("\"");
            } else if (entite == "&#x27;") {
                ajouter("'");
            } else {
                VERIFIER(entite == "&nbsp;");
                ajouter(INSECABLE);
            }
            i = fin + 1;
        } else {
            VERIFIER(c != '>' && c != '"' && c != '\'');
            ajouter(std::string_view(&html[i], 1));
            ++i;
        }
    }
    VERIFIER(ouverts.empty());
    return lu;
}

bool que_ponctuation(std::string_view s) {
    for (const char32_t c : texte::vers_points_code(s)) {
        if (!codage::est_ponctuation(c)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> decouper(std::string_view s, char separateur) {
    std::vector<std::string> morceaux(1);
    for (const char c : s) {
        if (c == separateur) {
            morceaux.emplace_back();
        } else {
            morceaux.back() += c;
        }
    }
    return morceaux;
}

// One substitution line: one piece per word, prefix and suffix kept around the rendering,
// an uncoded word as it was. `rendu` checks the rendering of a coded word.
template <typename Rendu>
void verifier_substitution(std::string_view ligne, const codage::MotsCodes& mots, Rendu rendu) {
    if (mots.empty()) {
        VERIFIER(ligne.empty());
        return;
    }
    const std::vector<std::string> morceaux = decouper(ligne, ' ');
    VERIFIER(morceaux.size() == mots.size());
    for (std::size_t k = 0; k < mots.size(); ++k) {
        const codage::MotCode& mot = mots[k];
        std::string_view m = morceaux[k];
        VERIFIER(m.starts_with(mot.prefixe) && m.ends_with(mot.suffixe));
        VERIFIER(m.size() >= mot.prefixe.size() + mot.suffixe.size());
        m = m.substr(mot.prefixe.size(), m.size() - mot.prefixe.size() - mot.suffixe.size());
        if (mot.decomposition) {
            rendu(m, *mot.decomposition);
        } else {
            VERIFIER(m == mot.coeur);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) {
        return 0;
    }
    const std::string_view mode = donnees[0] & 1 ? solver::MODE_NORMALISE : solver::MODE_STRICT;
    const std::string_view langue = LANGUES[(donnees[0] >> 1) % LANGUES.size()];
    const std::string_view texte_source(reinterpret_cast<const char*>(donnees) + 1, taille - 1);

    // The words against the white-space runs of the text.
    const codage::MotsCodes mots = codage::mots_avec_decompositions(texte_source, mode);
    std::vector<std::string> runs;
    std::u32string run;
    for (const char32_t c : texte::vers_points_code(avec_remplacements(texte_source))) {
        if (!texte::est_espace(c)) {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(texte::vers_utf8(run));
            run.clear();
        }
    }
    if (!run.empty()) {
        runs.push_back(texte::vers_utf8(run));
    }
    VERIFIER(mots.size() == runs.size());
    std::size_t nb_codes = 0;
    for (std::size_t k = 0; k < mots.size(); ++k) {
        const codage::MotCode& mot = mots[k];
        VERIFIER(mot.prefixe + mot.coeur + mot.suffixe == runs[k]);
        VERIFIER(que_ponctuation(mot.prefixe) && que_ponctuation(mot.suffixe));
        if (mot.coeur.empty()) {
            VERIFIER(mot.suffixe.empty());
        } else {
            const std::u32string coeur = texte::vers_points_code(mot.coeur);
            VERIFIER(!codage::est_ponctuation(coeur.front()));
            VERIFIER(!codage::est_ponctuation(coeur.back()));
        }
        const auto decompositions = mot.coeur.empty() ? std::vector<solver::Decomposition>{}
                                                      : solver::decomposer(mot.coeur, mode);
        VERIFIER(mot.code() == !decompositions.empty());
        if (mot.code()) {
            VERIFIER(*mot.decomposition == decompositions.front());
            ++nb_codes;
        }
    }

    // The paragraph's text gives back each word; each table holds its word's tiles.
    const Paragraphe paragraphe =
        lire_paragraphe(codage::texte_en_html_paragraphe(texte_source, mode, langue));
    std::string attendu;
    std::size_t table = 0;
    for (const codage::MotCode& mot : mots) {
        attendu += mot.prefixe;
        if (mot.decomposition) {
            std::string espaces;
            for (int n = 0; n < 4; ++n) {
                espaces += INSECABLE;
            }
            attendu += espaces + TABLE + espaces;
            VERIFIER(table < paragraphe.tables.size());
            const std::vector<std::string>& cellules = paragraphe.tables[table++];
            VERIFIER(cellules.size() == mot.decomposition->size());
            for (std::size_t n = 0; n < cellules.size(); ++n) {
                const std::uint8_t numero = (*mot.decomposition)[n];
                const elements::Element* e = elements::INDEX_PAR_NUMERO.trouver(numero);
                VERIFIER(e != nullptr);
                VERIFIER(cellules[n] == std::to_string(numero) + std::string(e->symbole) +
                                            std::string(e->nom(langue)));
            }
        } else {
            attendu += mot.coeur;
        }
        attendu += mot.suffixe;
        attendu += ' ';
    }
    VERIFIER(paragraphe.texte == attendu);
    VERIFIER(table == paragraphe.tables.size());

    // The save block: the text as given, then the word lines and the substitutions.
    const std::string bloc = codage::formater_bloc_sauvegarde(texte_source, mode, langue);
    VERIFIER(bloc.starts_with(texte_source));
    VERIFIER(bloc.size() > texte_source.size() && bloc[texte_source.size()] == '\n');
    const std::vector<std::string> lignes =
        decouper(std::string_view(bloc).substr(texte_source.size() + 1), '\n');
    VERIFIER(lignes.size() == nb_codes + 3);
    std::size_t l = 0;
    for (const codage::MotCode& mot : mots) {
        if (mot.decomposition) {
            VERIFIER(lignes[l++].starts_with(mot.coeur + " : "));
        }
    }
    verifier_substitution(
        lignes[l++], mots, [](std::string_view m, const solver::Decomposition& d) {
            VERIFIER(!m.empty() && m.find_first_not_of("0123456789-") == std::string_view::npos);
            VERIFIER(static_cast<std::size_t>(std::count(m.begin(), m.end(), '-')) + 1 == d.size());
        });
    verifier_substitution(lignes[l++], mots, [](std::string_view m, const solver::Decomposition&) {
        VERIFIER(!m.empty());
    });
    verifier_substitution(lignes[l++], mots,
                          [](std::string_view m, const solver::Decomposition& d) {
                              VERIFIER(m == solver::joindre(d, "-"));
                          });
    return 0;
}
