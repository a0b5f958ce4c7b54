// Print set-up of the workbooks, read back from the written XML: the header row repeated on
// every page, landscape, the width of one page, and a print area over every written cell.
#include "core/elements.h"
#include "io/excel_export.h"
#include "tests/core/outils_tests.h"
#include "tests/io/lecteur_xlsx.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace zorvane::excel_export;
using zorvane::solver::Decomposition;
using zorvane::solver::Resultats;
using zorvane::tests::DossierTemporaire;
using zorvane::tests::lire_zip;
namespace fs = std::filesystem;

struct Impression {
    std::map<std::string, std::string> noms_definis; ///< "_xlnm.Print_Area" -> "ZORVANE!$A$1:$D$3"
    std::map<std::string, std::string> mise_en_page; ///< attributes of <pageSetup>
    std::string ajuster_a_la_page;                   ///< <pageSetUpPr fitToPage>
};

Impression lire_impression(const fs::path& chemin) {
    const auto zip = lire_zip(chemin);
    Impression r;
    QXmlStreamReader classeur(QByteArray::fromStdString(zip.at("xl/workbook.xml")));
    while (!classeur.atEnd()) {
        if (classeur.readNext() == QXmlStreamReader::StartElement &&
            classeur.name() == u"definedName") {
            const std::string nom =
                classeur.attributes().value(QStringLiteral("name")).toString().toStdString();
            EXPECT_EQ(classeur.attributes().value(QStringLiteral("localSheetId")), u"0") << nom;
            r.noms_definis[nom] = classeur.readElementText().toStdString();
        }
    }
    QXmlStreamReader feuille(QByteArray::fromStdString(zip.at("xl/worksheets/sheet1.xml")));
    while (!feuille.atEnd()) {
        if (feuille.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (feuille.name() == u"pageSetup") {
            for (const auto& a : feuille.attributes()) {
                r.mise_en_page[a.name().toString().toStdString()] =
                    a.value().toString().toStdString();
            }
        } else if (feuille.name() == u"pageSetUpPr") {
            r.ajuster_a_la_page =
                feuille.attributes().value(QStringLiteral("fitToPage")).toString().toStdString();
        }
    }
    return r;
}

Decomposition repetee(const char* symbole, std::size_t fois) {
    return Decomposition(
        fois, std::uint8_t(zorvane::elements::INDEX_PAR_SYMBOLE.trouver(symbole)->numero));
}

void verifier_mise_en_page(const Impression& i, const std::string& feuille,
                           const std::string& zone) {
    EXPECT_EQ(i.mise_en_page.count("orientation") ? i.mise_en_page.at("orientation") : "",
              "landscape");
    EXPECT_EQ(i.ajuster_a_la_page, "1");
    // One page wide; fitToHeight 0 lets the rows run over as many pages as they need.
    EXPECT_EQ(i.mise_en_page.count("fitToWidth") ? i.mise_en_page.at("fitToWidth") : "1", "1");
    EXPECT_EQ(i.mise_en_page.count("fitToHeight") ? i.mise_en_page.at("fitToHeight") : "", "0");
    EXPECT_EQ(i.noms_definis.count("_xlnm.Print_Titles") ? i.noms_definis.at("_xlnm.Print_Titles")
                                                         : "",
              feuille + "!$1:$1");
    EXPECT_EQ(i.noms_definis.count("_xlnm.Print_Area") ? i.noms_definis.at("_xlnm.Print_Area") : "",
              feuille + "!" + zone);
}

TEST(ImpressionClasseur, LesResultatsSImprimentEnPaysageSurLaLargeurDUnePage) {
    // The print area ends at the last solution column and the last word, whatever the row
    // that holds the most solutions.
    struct Cas {
        const char* nom;
        Resultats resultats;
        const char* zone;
    };
    const Cas cas[] = {
        {"deux mots",
         {{"fer", {repetee("F", 1)}}, {"ff", {repetee("F", 2), repetee("F", 2)}}},
         "$A$1:$D$3"},
        {"aucun mot", {}, "$A$1:$B$1"},
        {"500 solutions sur la première ligne",
         {{"ccc", std::vector<Decomposition>(500, repetee("C", 3))}, {"fer", {repetee("F", 1)}}},
         "$A$1:$SH$3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire dossier;
        const fs::path chemin = dossier.chemin / "resultats.xlsx";
        exporter_resultats(c.resultats, chemin);
        verifier_mise_en_page(lire_impression(chemin), "ZORVANE", c.zone);
    }
}

TEST(ImpressionClasseur, LesStatistiquesAussi) {
    std::vector<zorvane::statistiques::LigneMultilingue> lignes(118);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        lignes[i].numero = int(i + 1);
        lignes[i].symbole = zorvane::elements::ELEMENTS()[i].symbole;
    }
    DossierTemporaire dossier;
    const fs::path chemin = dossier.chemin / "statistiques.xlsx";
    exporter_statistiques(lignes, chemin);
    // 20 columns (A to T) with the six default languages, 118 rows under the header.
    verifier_mise_en_page(lire_impression(chemin), "Statistiques", "$A$1:$T$119");
}

} // namespace
