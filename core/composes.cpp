#include "core/composes.h"

#include "core/elements.h"
#include "core/texte.h"

#include <algorithm>
#include <limits>

namespace zorvane::composes {

namespace {

constexpr NombreAtomes MAXIMUM = std::numeric_limits<NombreAtomes>::max();

std::string message_vide() {
    return "Formule vide.";
}

std::string message_fermante(std::string_view formule, std::size_t position) {
    return "Parenthèse fermante inattendue dans la formule '" + std::string(formule) +
           "' (position " + std::to_string(position) + ").";
}

std::string message_non_fermee(std::string_view formule) {
    return "Parenthèse non fermée dans la formule '" + std::string(formule) + "'.";
}

std::string message_fragment(std::string_view formule, std::size_t position,
                             const std::u32string& points) {
    const std::string morceau = texte::vers_utf8(std::u32string_view(points).substr(position, 5));
    return "Fragment non reconnu dans la formule '" + std::string(formule) +
           "' (à partir de la position " + std::to_string(position) + " : '" + morceau + "')";
}

std::string message_nombre(std::string_view formule, std::size_t position) {
    return "Nombre trop grand dans la formule '" + std::string(formule) + "' (position " +
           std::to_string(position) + ").";
}

std::string message_total(std::string_view formule, std::size_t position) {
    return "Nombre d'atomes trop grand dans la formule '" + std::string(formule) + "' (position " +
           std::to_string(position) + ").";
}

// Reads the optional count at p (a run of Unicode decimal digits, 1 when absent) and moves
// p past it.
NombreAtomes lire_nombre(std::string_view formule, const std::u32string& points, std::size_t& p) {
    const std::size_t debut = p;
    NombreAtomes valeur = 0;
    int chiffre;
    while (p < points.size() && (chiffre = texte::valeur_chiffre(points[p])) >= 0) {
        if (valeur > (MAXIMUM - chiffre) / 10) {
            throw FormuleInvalide(message_nombre(formule, debut));
        }
        valeur = valeur * 10 + chiffre;
        ++p;
    }
    return p == debut ? 1 : valeur;
}

// The element whose symbol starts at p, longest symbol first; its length, or 0.
std::size_t longueur_symbole(const std::u32string& points, std::size_t p, std::string& symbole) {
    for (const int longueur : elements::LONGUEURS_SYMBOLES()) {
        const auto n = static_cast<std::size_t>(longueur);
        if (points.size() - p < n) {
            continue;
        }
        symbole = texte::vers_utf8(std::u32string_view(points).substr(p, n));
        if (elements::INDEX_PAR_SYMBOLE.trouver(symbole) != nullptr) {
            return n;
        }
    }
    return 0;
}

// An open group: the counts read inside it so far and the position of its "(".
struct Groupe {
    Atomes atomes;
    std::size_t ouverture;
};

} // namespace

Atomes::Atomes(std::initializer_list<Entree> entrees) {
    for (const auto& [symbole, nombre] : entrees) {
        ajouter(symbole, nombre);
    }
}

void Atomes::ajouter(std::string_view symbole, NombreAtomes nombre) {
    if (nombre < 0) {
        throw std::invalid_argument("nombre d'atomes négatif");
    }
    const auto it = std::find_if(entrees_.begin(), entrees_.end(),
                                 [&](const Entree& e) { return e.first == symbole; });
    if (it == entrees_.end()) {
        entrees_.emplace_back(std::string(symbole), nombre);
        return;
    }
    if (it->second > MAXIMUM - nombre) {
        throw std::overflow_error("nombre d'atomes trop grand");
    }
    it->second += nombre;
}

NombreAtomes Atomes::nombre(std::string_view symbole) const {
    for (const auto& [s, n] : entrees_) {
        if (s == symbole) {
            return n;
        }
    }
    return 0;
}

bool Atomes::contient(std::string_view symbole) const {
    return std::any_of(entrees_.begin(), entrees_.end(),
                       [&](const Entree& e) { return e.first == symbole; });
}

bool operator==(const Atomes& a, const Atomes& b) {
    // A symbol counted zero times weighs as much as an absent one: "CH0" is built by one
    // click on C, since no number of clicks gives H an entry of 0.
    auto inclus = [](const Atomes& x, const Atomes& y) {
        return std::all_of(x.begin(), x.end(),
                           [&](const Atomes::Entree& e) { return y.nombre(e.first) == e.second; });
    };
    return inclus(a, b) && inclus(b, a);
}

Segment _analyser_segment(std::string_view formule, std::size_t position) {
    const std::u32string points = texte::vers_points_code(formule);
    // The groups opened and not yet closed, innermost last; the first is the segment itself.
    std::vector<Groupe> pile;
    pile.push_back({Atomes{}, position});
    std::size_t p = position;
    std::string symbole;
    while (p < points.size()) {
        const char32_t c = points[p];
        if (c == U')') {
            if (pile.size() == 1) {
                break; // closes a group opened before this segment
            }
            Groupe interieur = std::move(pile.back());
            pile.pop_back();
            ++p;
            const NombreAtomes multiple = lire_nombre(formule, points, p);
            Atomes& courant = pile.back().atomes;
            for (const auto& [s, n] : interieur.atomes) {
                if (n != 0 && multiple > MAXIMUM / n) {
                    throw FormuleInvalide(message_total(formule, interieur.ouverture));
                }
                try {
                    courant.ajouter(s, n * multiple);
                } catch (const std::overflow_error&) {
                    throw FormuleInvalide(message_total(formule, interieur.ouverture));
                }
            }
        } else if (c == U'(') {
            pile.push_back({Atomes{}, p});
            ++p;
        } else {
            const std::size_t n = longueur_symbole(points, p, symbole);
            if (n == 0) {
                throw FormuleInvalide(message_fragment(formule, p, points));
            }
            const std::size_t debut = p;
            p += n;
            const NombreAtomes nombre = lire_nombre(formule, points, p);
            try {
                pile.back().atomes.ajouter(symbole, nombre);
            } catch (const std::overflow_error&) {
                throw FormuleInvalide(message_total(formule, debut));
            }
        }
    }
    if (pile.size() > 1) {
        throw FormuleInvalide(message_non_fermee(formule));
    }
    return {std::move(pile.front().atomes), p};
}

Atomes parser_formule(std::string_view formule) {
    const std::string_view rognee = texte::rogner(formule);
    if (rognee.empty()) {
        throw FormuleInvalide(message_vide());
    }
    Segment segment = _analyser_segment(rognee, 0);
    if (segment.position < texte::vers_points_code(rognee).size()) {
        throw FormuleInvalide(message_fermante(rognee, segment.position));
    }
    if (segment.atomes.empty()) {
        throw FormuleInvalide(message_vide());
    }
    return std::move(segment.atomes);
}

std::string formater_formule(const Atomes& atomes) {
    std::string resultat;
    for (const auto& [symbole, nombre] : atomes) {
        resultat += symbole;
        if (nombre != 1) {
            resultat += std::to_string(nombre);
        }
    }
    return resultat;
}

std::optional<Compose> lire_ligne_compose(std::string_view ligne) {
    ligne = texte::rogner(ligne);
    const std::size_t barre1 = ligne.find('|');
    if (ligne.empty() || barre1 == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t barre2 = ligne.find('|', barre1 + 1);
    Compose compose;
    compose.nom = texte::rogner(ligne.substr(0, barre1));
    compose.formule = texte::rogner(ligne.substr(barre1 + 1, barre2 == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : barre2 - barre1 - 1));
    if (barre2 != std::string_view::npos) {
        compose.explication = texte::rogner(ligne.substr(barre2 + 1));
    }
    if (compose.nom.empty() || compose.formule.empty()) {
        return std::nullopt;
    }
    try {
        compose.atomes = parser_formule(compose.formule);
    } catch (const FormuleInvalide&) {
        return std::nullopt;
    }
    return compose;
}

} // namespace zorvane::composes
