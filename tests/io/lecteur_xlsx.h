#pragma once
// Reads back what the tests need from an .xlsx workbook: the zip entries (through io's zip
// reader), then with Qt's XML reader the sheet names, the cells of the first
// sheet with their types and styles, the column widths, the frozen pane and the cell styles.

#include "io/lecture_zip.h"

#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane::tests {

/// The entries of a zip archive by name, uncompressed.
inline std::map<std::string, std::string> lire_zip(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    const std::string z{std::istreambuf_iterator<char>(f), {}};
    const auto repertoire = zip::repertoire(z);
    if (!repertoire) {
        throw std::runtime_error("not a whole zip");
    }
    std::map<std::string, std::string> entrees;
    for (const zip::Entree& entree : *repertoire) {
        const std::string nom(entree.nom);
        std::string contenu;
        if (!zip::decompresser(entree,
                               [&](const char* o, std::size_t k) { contenu.append(o, k); })) {
            throw std::runtime_error("bad data in " + nom);
        }
        if (contenu.size() != entree.taille) {
            throw std::runtime_error("bad size of " + nom);
        }
        entrees[nom] = std::move(contenu);
    }
    return entrees;
}

struct CelluleXlsx {
    std::string type; ///< "n" for a number, "s" or "inlineStr" for a text
    std::string valeur;
    int style = 0;
    bool est_nombre() const { return type == "n"; }
};

struct StyleXlsx {
    bool gras = false;
    std::string alignement;
};

struct ClasseurXlsx {
    std::vector<std::string> feuilles;
    /// Cells of the first sheet, row by row (row 1 first); a row holds its cells up to its
    /// last written one, with empty cells where nothing is written.
    std::vector<std::vector<CelluleXlsx>> lignes;
    /// Width of each column (A first) as a spreadsheet user reads it, in characters.
    std::vector<double> largeurs;
    std::string volet_etat, volet_cellule; ///< frozen pane: "frozen", "A2"
    double volet_lignes = 0;
    std::vector<StyleXlsx> styles;

    const CelluleXlsx& cellule(std::size_t ligne, std::size_t colonne) const {
        static const CelluleXlsx vide;
        if (ligne >= lignes.size() || colonne >= lignes[ligne].size()) {
            return vide;
        }
        return lignes[ligne][colonne];
    }
    const StyleXlsx& style(const CelluleXlsx& c) const { return styles.at(std::size_t(c.style)); }
    std::vector<std::string> textes_ligne(std::size_t ligne) const {
        std::vector<std::string> out;
        for (const auto& c : lignes.at(ligne)) {
            out.push_back(c.valeur);
        }
        return out;
    }
};

/// Zero-based column of a cell reference ("AB12" -> 27) and its one-based row.
inline std::pair<std::size_t, std::size_t> position(const std::string& ref) {
    std::size_t colonne = 0, i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        colonne = colonne * 26 + std::size_t(ref[i] - 'A' + 1);
        ++i;
    }
    return {colonne - 1, std::stoul(ref.substr(i))};
}

/// An attribute's integer; 0 when the attribute is absent.
inline unsigned long entier(const std::string& texte) {
    return texte.empty() ? 0 : std::stoul(texte);
}

inline ClasseurXlsx lire_xlsx(const std::filesystem::path& chemin) {
    const auto zip = lire_zip(chemin);
    ClasseurXlsx c;
    auto attribut = [](QXmlStreamReader& x, const char* nom) {
        return x.attributes().value(QString::fromLatin1(nom)).toString().toStdString();
    };
    auto xml = [&](const std::string& nom) {
        auto it = zip.find(nom);
        return it == zip.end() ? std::string() : it->second;
    };

    std::vector<std::string> partagees;
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml("xl/sharedStrings.xml")));
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si") {
                partagees.push_back(
                    x.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
            }
        }
    }
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml("xl/workbook.xml")));
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
                c.feuilles.push_back(attribut(x, "name"));
            }
        }
    }
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml("xl/styles.xml")));
        std::vector<bool> polices_grasses;
        bool dans_xfs = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == u"font") {
                    polices_grasses.push_back(false);
                } else if (x.name() == u"b" && !polices_grasses.empty()) {
                    polices_grasses.back() = true;
                } else if (x.name() == u"cellXfs") {
                    dans_xfs = true;
                } else if (dans_xfs && x.name() == u"xf") {
                    const auto police = entier(attribut(x, "fontId"));
                    c.styles.push_back(
                        {police < polices_grasses.size() && polices_grasses[police], ""});
                } else if (dans_xfs && x.name() == u"alignment") {
                    c.styles.back().alignement = attribut(x, "horizontal");
                }
            } else if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs") {
                dans_xfs = false;
            }
        }
    }
    {
        QXmlStreamReader x(QByteArray::fromStdString(xml("xl/worksheets/sheet1.xml")));
        CelluleXlsx* courante = nullptr;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (x.name() == u"col") {
                const auto min = std::stoul(attribut(x, "min"));
                const auto max = std::stoul(attribut(x, "max"));
                // Stored widths include the cell padding: back to the characters a user sees.
                const double stockee = std::stod(attribut(x, "width"));
                const double vue = (std::floor(stockee * 7 + 0.5) - 5) / 7;
                if (c.largeurs.size() < max) {
                    c.largeurs.resize(max);
                }
                for (auto i = min; i <= max; ++i) {
                    c.largeurs[i - 1] = std::round(vue * 100) / 100;
                }
            } else if (x.name() == u"pane") {
                c.volet_etat = attribut(x, "state");
                c.volet_cellule = attribut(x, "topLeftCell");
                c.volet_lignes = double(entier(attribut(x, "ySplit")));
            } else if (x.name() == u"c") {
                const auto [colonne, ligne] = position(attribut(x, "r"));
                if (c.lignes.size() < ligne) {
                    c.lignes.resize(ligne);
                }
                auto& cellules = c.lignes[ligne - 1];
                if (cellules.size() <= colonne) {
                    cellules.resize(colonne + 1);
                }
                courante = &cellules[colonne];
                const auto type = attribut(x, "t");
                courante->type = type.empty() ? "n" : type;
                courante->style = int(entier(attribut(x, "s")));
            } else if (courante && (x.name() == u"v" || x.name() == u"t")) {
                courante->valeur = x.readElementText().toStdString();
                if (courante->type == "s") {
                    courante->valeur = partagees.at(std::stoul(courante->valeur));
                }
            }
        }
    }
    return c;
}

} // namespace zorvane::tests
