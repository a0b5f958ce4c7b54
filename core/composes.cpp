#include "core/composes.h"

#include "core/dictionary.h"
#include "core/elements.h"
#include "core/fichiers.h"
#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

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

// ---- Compound lists ----

namespace fs = std::filesystem;

namespace {

std::string_view fichier_langue(std::string_view langue) {
    for (const auto& f : FICHIERS_LANGUES) {
        if (f.langue == langue) {
            return f.fichier;
        }
    }
    throw dictionary::LangueInconnue(langue);
}

// The lines of a text without their ends (LF, CR LF or a lone CR); a last line without an
// end counts, an empty text has none.
std::vector<std::string_view> decouper_lignes(std::string_view contenu) {
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (contenu[i] == '\n' || contenu[i] == '\r') {
            lignes.push_back(contenu.substr(debut, i - debut));
            if (contenu[i] == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n') {
                ++i;
            }
            debut = i + 1;
        }
    }
    if (debut < contenu.size()) {
        lignes.push_back(contenu.substr(debut));
    }
    return lignes;
}

// A compound of a line; nullopt for a line that loading skips, invalid UTF-8 included.
std::optional<Compose> compose_de_ligne(std::string_view ligne) {
    if (!texte::est_utf8_valide(ligne)) {
        return std::nullopt;
    }
    return lire_ligne_compose(ligne);
}

// The whole file, or what could be read of it; empty when it cannot be opened.
std::string lire_sans_erreur(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A record in the file format, without its line end.
std::string enregistrement(const Compose& c) {
    std::string ligne = c.nom + "|" + c.formule;
    if (!c.explication.empty()) {
        ligne += "|" + c.explication;
    }
    return ligne;
}

bool contient_fin_de_ligne(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

fs::path DOSSIER_COMPOSES_ORIGINE() {
    return paths::dossier_programme() / "composes";
}

fs::path DOSSIER_DIAGRAMMES() {
    return DOSSIER_COMPOSES_ORIGINE() / "diagrammes";
}

const fs::path& DOSSIER_COMPOSES() {
    return paths::DOSSIER_COMPOSES_UTILISATEUR();
}

fs::path chemin_composes(std::string_view langue) {
    const std::string_view nom = fichier_langue(langue);
    const fs::path& dossier = DOSSIER_COMPOSES();
    if (dossier.empty()) {
        throw std::logic_error("Le dossier de données n'est pas initialisé.");
    }
    fs::path chemin = dossier / nom;
    // The same first-use copy as the dictionaries', under the copy's lock; a language
    // without a shipped list starts empty.
    fichiers::copier_premiere_utilisation(chemin, DOSSIER_COMPOSES_ORIGINE() / nom, true);
    return chemin;
}

std::vector<Compose> charger_composes(std::string_view langue) {
    const std::string contenu = lire_sans_erreur(chemin_composes(langue));
    std::vector<Compose> composes;
    for (const std::string_view ligne : decouper_lignes(contenu)) {
        if (std::optional<Compose> c = compose_de_ligne(ligne)) {
            composes.push_back(std::move(*c));
        }
    }
    return composes;
}

bool ajouter_compose(std::string_view langue, std::string_view nom, std::string_view formule,
                     std::string_view explication) {
    if (!texte::est_utf8_valide(nom) || !texte::est_utf8_valide(formule) ||
        !texte::est_utf8_valide(explication)) {
        throw std::invalid_argument("Le texte du composé n'est pas de l'UTF-8 valide.");
    }
    Compose nouveau;
    nouveau.nom = texte::rogner(nom);
    nouveau.formule = texte::rogner(formule);
    nouveau.explication = texte::rogner(explication);
    if (nouveau.nom.empty()) {
        throw std::invalid_argument("Le nom du composé ne peut pas être vide.");
    }
    // Either would split the record into other fields or lines when the file is read back.
    if (nouveau.nom.find('|') != std::string::npos || contient_fin_de_ligne(nouveau.nom)) {
        throw std::invalid_argument(
            "Le nom du composé ne peut contenir ni « | » ni saut de ligne.");
    }
    nouveau.atomes = parser_formule(nouveau.formule);
    if (contient_fin_de_ligne(nouveau.explication)) {
        throw std::invalid_argument("L'explication ne peut pas contenir de saut de ligne.");
    }

    const fs::path chemin = chemin_composes(langue);
    const std::string cle = texte::minuscules(nouveau.nom);
    // Checked and appended under the file's lock, as the dictionaries are: two copies of
    // the program adding at once both keep their compound, and a name is written once.
    return fichiers::modifier_fichier(chemin, [&](const std::string& contenu) {
        fichiers::Modification m;
        for (const std::string_view ligne : decouper_lignes(contenu)) {
            const std::optional<Compose> c = compose_de_ligne(ligne);
            if (c && texte::minuscules(c->nom) == cle) {
                return m;
            }
        }
        m.genre = fichiers::Modification::Genre::ajout;
        if (!contenu.empty() && contenu.back() != '\n' && contenu.back() != '\r') {
            m.octets += fichiers::FIN_LIGNE; // the record never joins the last line
        }
        m.octets += enregistrement(nouveau);
        m.octets += fichiers::FIN_LIGNE;
        return m;
    });
}

bool retirer_compose(std::string_view langue, std::string_view nom) {
    const fs::path chemin = chemin_composes(langue);
    const std::string cle =
        texte::est_utf8_valide(nom) ? texte::minuscules(texte::rogner(nom)) : std::string();
    // A rewrite from a complete read only, under the lock: a read error aborts the removal
    // and leaves the file as it was.
    return fichiers::modifier_fichier(chemin, [&](const std::string& contenu) {
        fichiers::Modification m;
        bool retire = false;
        for (const std::string_view ligne : decouper_lignes(contenu)) {
            const std::optional<Compose> c = compose_de_ligne(ligne);
            if (c && texte::minuscules(c->nom) == cle) {
                retire = true;
                continue;
            }
            // A loaded compound is written back in the format of adding; a line that loading
            // skips (blank, malformed, hand-written) stays exactly as it was.
            m.octets += c ? enregistrement(*c) : std::string(ligne);
            m.octets += fichiers::FIN_LIGNE;
        }
        if (retire) {
            m.genre = fichiers::Modification::Genre::remplacement;
        }
        return m;
    });
}

const std::set<std::string>& _noms_composes_origine(std::string_view langue) {
    // Keyed by the shipped file itself, so a program folder changed for a test has its own
    // entry; the product's program folder never changes during a run.
    static std::map<std::string, std::set<std::string>, std::less<>> cache;
    static const std::set<std::string> aucun;
    std::string_view nom_fichier;
    try {
        nom_fichier = fichier_langue(langue);
    } catch (const dictionary::LangueInconnue&) {
        return aucun;
    }
    const fs::path origine = DOSSIER_COMPOSES_ORIGINE() / nom_fichier;
    const std::string cle = origine.string();
    if (const auto it = cache.find(cle); it != cache.end()) {
        return it->second;
    }
    std::set<std::string> noms;
    const std::string contenu = lire_sans_erreur(origine);
    for (std::string_view ligne : decouper_lignes(contenu)) {
        if (!texte::est_utf8_valide(ligne)) {
            continue;
        }
        ligne = texte::rogner(ligne);
        const std::size_t barre = ligne.find('|');
        if (ligne.empty() || barre == std::string_view::npos) {
            continue;
        }
        const std::string_view nom = texte::rogner(ligne.substr(0, barre));
        if (!nom.empty()) {
            noms.insert(texte::minuscules(nom));
        }
    }
    return cache.emplace(cle, std::move(noms)).first->second;
}

bool est_compose_de_base(std::string_view langue, std::string_view nom) {
    if (!texte::est_utf8_valide(nom)) {
        return false;
    }
    return _noms_composes_origine(langue).count(texte::minuscules(texte::rogner(nom))) > 0;
}

std::optional<fs::path> chemin_diagramme(std::string_view formule) {
    if (formule.empty()) {
        return std::nullopt;
    }
    const std::string attendu = std::string(formule) + ".png";
    std::error_code err;
    fs::directory_iterator it(DOSSIER_DIAGRAMMES(), err);
    if (err) {
        return std::nullopt;
    }
    for (; !err && it != fs::directory_iterator(); it.increment(err)) {
        const std::u8string nom = it->path().filename().u8string();
        std::error_code err_type;
        if (std::string_view(reinterpret_cast<const char*>(nom.data()), nom.size()) == attendu &&
            it->is_regular_file(err_type)) {
            return it->path();
        }
    }
    return std::nullopt;
}

} // namespace zorvane::composes
