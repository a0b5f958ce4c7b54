#include "io/excel_export.h"

#include "core/elements.h"
#include "core/fichiers.h"
#include "core/texte.h"
#include "io/lecture_zip.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <xlsxwriter.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace zorvane::excel_export {

namespace fs = std::filesystem;

ErreurExport::ErreurExport(const fs::path& chemin, const std::string& raison)
    : std::runtime_error("Impossible d'écrire le classeur « " + chemin.string() + " » : " + raison),
      raison_(raison) {}

const std::vector<std::string>& LANGUES_PAR_DEFAUT() {
    static const auto* langues = new std::vector<std::string>{"fr", "en", "es", "de", "it", "pt"};
    return *langues;
}

std::string _formater_decomposition(const solver::Decomposition& decomposition) {
    return solver::joindre(decomposition, "-");
}

namespace {

std::string raison_systeme(int numero) {
    return numero != 0 ? fichiers::raison_systeme(numero) : std::string();
}

// The reason of a file-layer error as it reads after the workbook's name.
std::string raison_fichier(const fichiers::ErreurFichier& e) {
    const std::string raison = fichiers::raison_systeme(e.numero());
    if (!e.dossier().empty()) {
        return "le dossier « " + e.dossier().string() + " » refuse l'écriture (" + raison + ")";
    }
    return raison;
}

// Excel's limits, said in French before anything is written.
constexpr std::size_t LIGNES_MAX = 1048576;   // rows of a sheet, the header's included
constexpr std::size_t CARACTERES_MAX = 32767; // characters of a cell's text
constexpr std::size_t APERCU_MOT = 30;        // characters of a word quoted in a message

std::string apercu(const std::string& mot) {
    if (texte::longueur(mot) <= APERCU_MOT) {
        return mot;
    }
    return texte::sous_chaine(mot, 0, APERCU_MOT) + "…";
}

std::string nombre_lisible(std::size_t n) {
    std::string chiffres = std::to_string(n);
    for (int i = int(chiffres.size()) - 3; i > 0; i -= 3) {
        chiffres.insert(std::size_t(i), " ");
    }
    return chiffres;
}

[[noreturn]] void trop_de_lignes(const fs::path& cible, std::size_t lignes_donnees) {
    throw ErreurExport(cible, "le classeur aurait " + nombre_lisible(lignes_donnees) +
                                  " lignes de données, au-delà de la limite d'Excel de " +
                                  nombre_lisible(LIGNES_MAX - 1) + " lignes sous l'en-tête");
}

[[noreturn]] void cellule_trop_longue(const fs::path& cible, const std::string& mot,
                                      std::size_t longueur) {
    throw ErreurExport(cible, "le mot « " + apercu(mot) + " » donne une cellule de " +
                                  nombre_lisible(longueur) +
                                  " caractères, au-delà de la limite d'Excel de " +
                                  nombre_lisible(CARACTERES_MAX) + " caractères par cellule");
}

/// Whether an XML part is whole: its root element's closing tag ends it.
bool xml_complet(std::string_view debut, std::string_view fin, bool tout) {
    std::size_t i = 0;
    if (debut.substr(0, 5) == "<?xml") {
        i = debut.find("?>");
        if (i == std::string_view::npos) {
            return false;
        }
        i += 2;
    }
    i = debut.find('<', i);
    if (i == std::string_view::npos) {
        return false;
    }
    const std::size_t j = debut.find_first_of(" \t\r\n/>", i + 1);
    if (j == std::string_view::npos) {
        return false;
    }
    std::string fermeture = "</";
    fermeture += debut.substr(i + 1, j - i - 1);
    fermeture += '>';
    while (!fin.empty() && (fin.back() == '\n' || fin.back() == '\r' || fin.back() == ' ')) {
        fin.remove_suffix(1);
    }
    return fin.ends_with(fermeture) ||
           (tout && fin.ends_with("/>") && debut.find('<', j) == std::string_view::npos);
}

/// Whether the bytes are a whole zip archive (no comment, no ZIP64) whose entries all
/// inflate to their recorded sizes and whose XML parts are all whole.
bool archive_complete(std::string_view z) {
    const auto entrees = zip::repertoire(z);
    if (!entrees) {
        return false;
    }
    for (const zip::Entree& entree : *entrees) {
        // The start and the end of the part are enough to see whether it is whole.
        std::string debut, queue;
        std::size_t total = 0;
        auto recevoir = [&](const char* o, std::size_t k) {
            if (debut.size() < 512) {
                debut.append(o, std::min(k, 512 - debut.size()));
            }
            queue.append(o, k);
            if (queue.size() > 4096) {
                queue.erase(0, queue.size() - 256);
            }
            total += k;
        };
        if (!zip::decompresser(entree, recevoir)) {
            return false;
        }
        if (total != entree.taille) {
            return false;
        }
        if ((entree.nom.ends_with(".xml") || entree.nom.ends_with(".rels")) &&
            !xml_complet(debut, queue, total <= 512)) {
            return false;
        }
    }
    return true;
}

/// One workbook with one sheet, written row by row (constant memory) into the temporary file
/// of a fichiers::Remplacement. `terminer` checks it and puts it in place of the target;
/// otherwise the temporary file goes with the object.
class Classeur {
public:
    Classeur(const fs::path& cible, std::string_view nom_feuille)
        : cible_(cible), remplacement_(reserver(cible)), temporaire_(remplacement_->temporaire()) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const std::string nom = temporaire_.string();
        classeur_ = workbook_new_opt(nom.c_str(), &options);
        if (!classeur_) {
            throw ErreurExport(cible_, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        }
        const std::string feuille(nom_feuille);
        feuille_ = workbook_add_worksheet(classeur_, feuille.c_str());
        entete_ = workbook_add_format(classeur_);
        if (!feuille_ || !entete_) {
            throw ErreurExport(cible_, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        }
        format_set_bold(entete_);
        format_set_align(entete_, LXW_ALIGN_CENTER);
    }

    Classeur(const Classeur&) = delete;
    Classeur& operator=(const Classeur&) = delete;

    ~Classeur() {
        if (classeur_) {
            lxw_workbook_free(classeur_);
        }
    }

    /// Widths in characters, column by column from A; each is the length plus 2, capped.
    void largeurs(const std::vector<std::size_t>& longueurs, int maximum) {
        for (std::size_t i = 0; i < longueurs.size(); ++i) {
            const double largeur = double(std::min<std::size_t>(longueurs[i] + 2, maximum));
            verifier(worksheet_set_column(feuille_, lxw_col_t(i), lxw_col_t(i), largeur, nullptr));
        }
        worksheet_freeze_panes(feuille_, 1, 0);
    }

    /// Print set-up: the header row on every page, landscape, all the columns on the width
    /// of one page (as many pages down as needed), and a print area over the written cells,
    /// so that a row is never split across pages.
    void impression(std::size_t derniere_ligne, std::size_t derniere_colonne) {
        worksheet_set_landscape(feuille_);
        worksheet_fit_to_pages(feuille_, 1, 0);
        verifier(worksheet_repeat_rows(feuille_, 0, 0));
        verifier(worksheet_print_area(feuille_, 0, 0, lxw_row_t(derniere_ligne),
                                      lxw_col_t(derniere_colonne)));
    }

    void entete(const std::vector<std::string>& textes) {
        for (std::size_t i = 0; i < textes.size(); ++i) {
            verifier(worksheet_write_string(feuille_, 0, lxw_col_t(i), textes[i].c_str(), entete_));
        }
    }

    void texte(std::size_t ligne, std::size_t colonne, const std::string& valeur) {
        if (!valeur.empty()) {
            verifier(worksheet_write_string(feuille_, lxw_row_t(ligne), lxw_col_t(colonne),
                                            valeur.c_str(), nullptr));
        }
    }

    void nombre(std::size_t ligne, std::size_t colonne, std::int64_t valeur) {
        verifier(worksheet_write_number(feuille_, lxw_row_t(ligne), lxw_col_t(colonne),
                                        double(valeur), nullptr));
    }

    void terminer() {
        errno = 0;
        const lxw_error erreur = workbook_close(classeur_);
        const int numero = errno;
        classeur_ = nullptr; // freed by workbook_close, whatever its result
        if (erreur != LXW_NO_ERROR) {
            const std::string systeme = raison_systeme(numero);
            throw ErreurExport(cible_,
                               systeme.empty() ? std::string(lxw_strerror(erreur)) : systeme);
        }
        verifier_fichier(numero);
        try {
            remplacement_->valider();
        } catch (const fichiers::ErreurFichier& e) {
            throw ErreurExport(cible_, raison_fichier(e));
        }
    }

private:
    // The file layer's replace of the target ("-" is the standard output): a link is
    // followed, a special file written in place, the permission bits kept.
    static std::unique_ptr<fichiers::Remplacement> reserver(const fs::path& cible) {
        try {
            if (cible == fs::path(SORTIE_STANDARD)) {
                return std::make_unique<fichiers::Remplacement>(
                    fichiers::Remplacement::SortieStandard{});
            }
            return std::make_unique<fichiers::Remplacement>(cible);
        } catch (const fichiers::ErreurFichier& e) {
            throw ErreurExport(cible, raison_fichier(e));
        }
    }

    // The writer does not report every failed write: neither the writes into its own
    // temporary files nor the last buffered bytes of the archive are checked, and a full disk
    // then gives a well-formed archive holding cut XML parts. So the file is forced to the
    // disk and read back: every part must be whole. `numero` is errno after the writer.
    void verifier_fichier(int numero) const {
#if defined(_WIN32)
        std::FILE* f = _wfopen(temporaire_.c_str(), L"rb+");
#else
        std::FILE* f = std::fopen(temporaire_.c_str(), "rb+");
#endif
        if (!f) {
            throw ErreurExport(cible_, raison_systeme(errno));
        }
        std::string raison;
        std::string octets;
        if (!synchroniser(f)) {
            raison = raison_systeme(errno);
        } else if (!lire_tout(f, octets)) {
            raison = raison_systeme(errno);
        } else if (!archive_complete(octets)) {
            // A failed write inside the writer usually leaves its errno; otherwise the cause
            // (a full disk, a size limit) is often still there, and one more byte shows it.
            raison = raison_systeme(numero);
            if (raison.empty()) {
                std::setvbuf(f, nullptr, _IONBF, 0);
                errno = 0;
                const bool ecrit = std::fseek(f, 0, SEEK_END) == 0 && std::fputc(0, f) != EOF &&
                                   std::fflush(f) == 0;
                raison = ecrit || errno == 0 ? std::string("le classeur écrit est incomplet")
                                             : raison_systeme(errno);
            }
        }
        std::fclose(f);
        if (!raison.empty()) {
            throw ErreurExport(cible_, raison);
        }
    }

    static bool synchroniser(std::FILE* f) {
#if defined(_WIN32)
        return _commit(_fileno(f)) == 0;
#else
        return fsync(fileno(f)) == 0;
#endif
    }

    static bool lire_tout(std::FILE* f, std::string& octets) {
        if (std::fseek(f, 0, SEEK_SET) != 0) {
            return false;
        }
        char tampon[1 << 16];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) {
            octets.append(tampon, n);
        }
        return std::ferror(f) == 0;
    }

    void verifier(lxw_error erreur) const {
        if (erreur != LXW_NO_ERROR) {
            throw ErreurExport(cible_, lxw_strerror(erreur));
        }
    }

    fs::path cible_;
    std::unique_ptr<fichiers::Remplacement> remplacement_;
    fs::path temporaire_;
    lxw_workbook* classeur_ = nullptr;
    lxw_worksheet* feuille_ = nullptr;
    lxw_format* entete_ = nullptr;
};

std::size_t longueur_nombre(std::int64_t n) {
    return std::to_string(n).size();
}

/// Official symbol of each atomic number; empty for a byte that is not one.
const std::array<std::string_view, 256>& symboles_par_numero() {
    static const auto symboles = [] {
        std::array<std::string_view, 256> s{};
        for (const auto& e : elements::ELEMENTS()) {
            s[std::size_t(e.numero)] = e.symbole;
        }
        return s;
    }();
    return symboles;
}

/// Length in characters of a decomposition written with "-" between its symbols.
std::size_t longueur_decomposition(const solver::Decomposition& d) {
    const auto& symboles = symboles_par_numero();
    std::size_t n = d.empty() ? 0 : d.size() - 1;
    for (std::uint8_t numero : d) {
        n += symboles[numero].size();
    }
    return n;
}

/// The same text as `_formater_decomposition`, into a reused buffer.
void formater(const solver::Decomposition& d, std::string& tampon) {
    const auto& symboles = symboles_par_numero();
    tampon.clear();
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0) {
            tampon += '-';
        }
        tampon += symboles[d[i]];
    }
}

void maximiser(std::size_t& actuel, std::size_t longueur) {
    actuel = std::max(actuel, longueur);
}

std::string code_colonne(const std::string& langue) {
    for (const auto& n : NOMS_LANGUES_COLONNES) {
        if (n.langue == langue) {
            return std::string(n.colonne);
        }
    }
    return texte::majuscules(langue);
}

} // namespace

void exporter_resultats(const solver::Resultats& resultats, const fs::path& chemin) {
    std::size_t n = 0;
    for (const auto& r : resultats) {
        n = std::max(n, r.decompositions.size());
    }
    std::vector<std::string> entete{"Mot", "Nombre de solutions"};
    for (std::size_t i = 1; i <= n; ++i) {
        entete.push_back("Solution " + std::to_string(i));
    }

    // First pass: the widths, so that the rows can then be streamed.
    std::vector<std::size_t> longueurs(entete.size());
    for (std::size_t i = 0; i < entete.size(); ++i) {
        longueurs[i] = texte::longueur(entete[i]);
    }
    if (resultats.size() + 1 > LIGNES_MAX) {
        trop_de_lignes(chemin, resultats.size());
    }
    for (const auto& r : resultats) {
        const std::size_t longueur_mot = texte::longueur(r.mot);
        if (longueur_mot > CARACTERES_MAX) {
            cellule_trop_longue(chemin, r.mot, longueur_mot);
        }
        maximiser(longueurs[0], longueur_mot);
        maximiser(longueurs[1], longueur_nombre(std::int64_t(r.decompositions.size())));
        for (std::size_t i = 0; i < r.decompositions.size(); ++i) {
            const std::size_t longueur = longueur_decomposition(r.decompositions[i]);
            if (longueur > CARACTERES_MAX) {
                cellule_trop_longue(chemin, r.mot, longueur);
            }
            maximiser(longueurs[i + 2], longueur);
        }
    }

    Classeur classeur(chemin, FEUILLE_RESULTATS);
    classeur.largeurs(longueurs, LARGEUR_MAX_RESULTATS);
    classeur.impression(resultats.size(), entete.size() - 1);
    classeur.entete(entete);
    std::string tampon;
    for (std::size_t ligne = 0; ligne < resultats.size(); ++ligne) {
        const auto& r = resultats[ligne];
        classeur.texte(ligne + 1, 0, r.mot);
        classeur.nombre(ligne + 1, 1, std::int64_t(r.decompositions.size()));
        for (std::size_t i = 0; i < r.decompositions.size(); ++i) {
            formater(r.decompositions[i], tampon);
            classeur.texte(ligne + 1, i + 2, tampon);
        }
    }
    classeur.terminer();
}

void exporter_statistiques(const std::vector<statistiques::LigneMultilingue>& lignes,
                           const fs::path& chemin, const std::vector<std::string>& langues) {
    std::vector<std::string> entete{"Numero",   "Symbole",  "Nom (FR)",
                                    "Nom (EN)", "Nom (ES)", "Famille (FR)"};
    for (const auto& langue : langues) {
        const std::string code = code_colonne(langue);
        entete.push_back("Mots (" + code + ")");
        entete.push_back("Occurrences (" + code + ")");
    }
    entete.push_back("Occurrences totales");
    entete.push_back("Valeur suggeree");

    // Every row as its cells, texts and numbers, so that widths and writing agree.
    struct Cellule {
        std::string texte;
        std::int64_t nombre = 0;
        bool est_nombre = false;
    };
    std::vector<std::vector<Cellule>> tableau;
    tableau.reserve(lignes.size());
    for (const auto& l : lignes) {
        std::vector<Cellule> cellules;
        cellules.reserve(entete.size());
        auto nombre = [&](std::int64_t v) { cellules.push_back({{}, v, true}); };
        auto texte = [&](std::string_view v) { cellules.push_back({std::string(v), 0, false}); };
        const auto* e = elements::INDEX_PAR_SYMBOLE.trouver(l.symbole);
        nombre(l.numero);
        texte(l.symbole);
        texte(e ? e->nom_fr : "");
        texte(e ? e->nom_en : "");
        texte(e ? e->nom_es : "");
        texte(e ? e->nom_famille("fr") : "");
        for (const auto& langue : langues) {
            const auto* c = l.compte(langue);
            nombre(c ? c->nb_mots : 0);
            nombre(c ? c->nb_occurrences : 0);
        }
        nombre(l.nb_occurrences_total);
        nombre(l.valeur_suggeree);
        tableau.push_back(std::move(cellules));
    }

    std::vector<std::size_t> longueurs(entete.size());
    for (std::size_t i = 0; i < entete.size(); ++i) {
        longueurs[i] = texte::longueur(entete[i]);
    }
    for (const auto& cellules : tableau) {
        for (std::size_t i = 0; i < cellules.size(); ++i) {
            const auto& c = cellules[i];
            maximiser(longueurs[i],
                      c.est_nombre ? longueur_nombre(c.nombre) : texte::longueur(c.texte));
        }
    }

    Classeur classeur(chemin, FEUILLE_STATISTIQUES);
    classeur.largeurs(longueurs, LARGEUR_MAX_STATISTIQUES);
    classeur.impression(tableau.size(), entete.size() - 1);
    classeur.entete(entete);
    for (std::size_t ligne = 0; ligne < tableau.size(); ++ligne) {
        for (std::size_t i = 0; i < tableau[ligne].size(); ++i) {
            const auto& c = tableau[ligne][i];
            if (c.est_nombre) {
                classeur.nombre(ligne + 1, i, c.nombre);
            } else {
                classeur.texte(ligne + 1, i, c.texte);
            }
        }
    }
    classeur.terminer();
}

} // namespace zorvane::excel_export
