/*
 * Writes workbooks with exporter_resultats and exporter_statistiques into a temporary folder and
 * reads them back with lire_xlsx, so the checks bear on the file itself. Small helpers turn
 * element symbols into decompositions, and verifier_entete holds the header rules shared by both
 * kinds of workbook. The first tests compare cell texts, number types and column widths. The later
 * ones put known content at the destination, replace it or make the export fail, then look at that
 * content and at the folder's listing, so a forgotten temporary file fails the test as well.
 */
#include "core/elements.h"
#include "core/statistiques.h"
#include "io/excel_export.h"
#include "tests/core/outils_tests.h"
#include "tests/io/lecteur_xlsx.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace zorvane::excel_export;
using zorvane::solver::Decomposition;
using zorvane::solver::Resultats;
using zorvane::tests::ClasseurXlsx;
using zorvane::tests::contenu;
using zorvane::tests::DossierTemporaire;
using zorvane::tests::ecrire;
using zorvane::tests::LimiteTailleFichier;
using zorvane::tests::lire_xlsx;
namespace fs = std::filesystem;

// Looks symbols up in the element index and keeps their atomic numbers in the given order: {"F",
// "Er"} becomes 9, 68. A symbol must exist in the index, because the result of the lookup is
// dereferenced at once.
Decomposition dec(std::initializer_list<const char*> symboles) {
    Decomposition d;
    for (const char* s : symboles) {
        // Atomic numbers end at 118, so the conversion to one byte loses nothing.
        d.push_back(std::uint8_t(zorvane::elements::INDEX_PAR_SYMBOLE.trouver(s)->numero));
    }
    return d;
}

// Looks the symbol up once and repeats its number: repetee("H", 3) is exported as "H-H-H". A
// decomposition of n one-letter symbols gives n letters and n - 1 hyphens, which the width and
// limit tests rely on.
Decomposition repetee(const char* symbole, std::size_t fois) {
    return Decomposition(fois, dec({symbole})[0]);
}

// Returns the names of the folder's direct entries, subfolders included, so that a comparison with
// the expected list also reveals leftovers.
std::vector<std::string> fichiers(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) {
        noms.push_back(e.path().filename().string());
    }
    // The order of directory_iterator is unspecified; without the sort the comparisons would
    // depend on the file system.
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Header rules common to both workbooks. A failed ASSERT here leaves this helper but not the
// calling test, so callers still check the number of rows before they go on.
void verifier_entete(const ClasseurXlsx& c) {
    ASSERT_FALSE(c.lignes.empty());
    for (const auto& cellule : c.lignes[0]) {
        // A text cell may refer to the shared string table ("s") or hold its text itself
        // ("inlineStr"); either form is accepted.
        EXPECT_EQ(cellule.type == "s" || cellule.type == "inlineStr", true) << cellule.valeur;
        EXPECT_TRUE(c.style(cellule).gras) << cellule.valeur;
        EXPECT_EQ(c.style(cellule).alignement, "center") << cellule.valeur;
    }
    // One frozen row with A2 as the first scrolling cell: the header stays in view while the data
    // moves.
    EXPECT_EQ(c.volet_etat, "frozen");
    EXPECT_EQ(c.volet_cellule, "A2");
    EXPECT_EQ(c.volet_lignes, 1);
}

// GoogleTest builds a new fixture for every test, so no test sees the files of another.
class Export : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    // Must stay declared after dossier: members are initialised in declaration order and this path
    // is built from that folder.
    fs::path chemin = dossier.chemin / "classeur.xlsx";
};

TEST_F(Export, ClasseurDesResultats) {
    const Resultats r{
        {"fer", {dec({"F", "Er"})}},
        {"carbone", {dec({"Ca", "Rb", "O", "Ne"}), dec({"C", "Ar", "B", "O", "Ne"})}},
    };
    exporter_resultats(r, chemin);
    const auto c = lire_xlsx(chemin);
    EXPECT_EQ(c.feuilles, std::vector<std::string>{"ZORVANE"});
    verifier_entete(c);
    ASSERT_EQ(c.lignes.size(), 3u);
    // There are as many solution columns as the word with the most decompositions needs, here the
    // two of "carbone". The row of "fer" stops after its single one.
    EXPECT_EQ(c.textes_ligne(0),
              (std::vector<std::string>{"Mot", "Nombre de solutions", "Solution 1", "Solution 2"}));
    EXPECT_EQ(c.textes_ligne(1), (std::vector<std::string>{"fer", "1", "F-Er"}));
    EXPECT_EQ(c.textes_ligne(2),
              (std::vector<std::string>{"carbone", "2", "Ca-Rb-O-Ne", "C-Ar-B-O-Ne"}));
    // Words and decompositions are texts, counts are numbers; data cells are not bold.
    EXPECT_FALSE(c.cellule(1, 0).est_nombre());
    EXPECT_TRUE(c.cellule(1, 1).est_nombre());
    EXPECT_FALSE(c.cellule(2, 3).est_nombre());
    EXPECT_FALSE(c.style(c.cellule(1, 0)).gras);
    EXPECT_FALSE(c.style(c.cellule(1, 1)).gras);
    // A width is the longest text of the column, header included, plus 2: "carbone" 7 + 2, "Nombre
    // de solutions" 19 + 2, "Ca-Rb-O-Ne" 10 + 2, "C-Ar-B-O-Ne" 11 + 2.
    EXPECT_EQ(c.largeurs, (std::vector<double>{9, 21, 12, 13}));
    EXPECT_EQ(_formater_decomposition(dec({"Ca", "Rb", "O", "Ne"})), "Ca-Rb-O-Ne");
}

TEST_F(Export, LargeursDesColonnes) {
    struct Cas {
        const char* nom;
        Resultats resultats;
        std::vector<double> largeurs;
    };
    // Without results the two fixed headers alone set the widths: "Mot" 3 + 2 and 19 + 2. In the
    // last case the word would need 62 and its 60 symbols 119 + 2, and both columns stop at 40.
    const Cas cas[] = {
        {"sans resultats", {}, {5, 21}},
        {"une decomposition par mot",
         {{"fer", {dec({"F", "Er"})}}, {"b", {dec({"B"})}}},
         {5, 21, 12}},
        // characters, not bytes: 6 letters in 12 bytes
        {"mot accentue", {{"éééééé", {dec({"B"})}}}, {8, 21, 12}},
        {"plafond", {{std::string(60, 'h'), {repetee("H", 60)}}}, {40, 21, 40}},
    };
    for (const auto& c : cas) {
        // The cases share one path, so from the second on the export also replaces an existing
        // workbook.
        exporter_resultats(c.resultats, chemin);
        const auto lu = lire_xlsx(chemin);
        EXPECT_EQ(lu.largeurs, c.largeurs) << c.nom;
        EXPECT_EQ(lu.lignes.at(0).size(), c.largeurs.size()) << c.nom;
        EXPECT_EQ(lu.lignes.size(), c.resultats.size() + 1) << c.nom;
    }
}

TEST_F(Export, CinqCentsDecompositionsDonnent502Colonnes) {
    std::vector<Decomposition> beaucoup;
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 1 to 7 and start again. Solution 7 comes from i = 6 and has 7 symbols;
        // solution 500 comes from i = 499, where 499 % 7 = 2, and has 3.
        beaucoup.push_back(repetee("H", std::size_t(i % 7 + 1)));
    }
    // The longest row sits between two short ones, so a column count taken from the first or the
    // last word would be wrong.
    const Resultats r{{"fer", {dec({"F", "Er"})}}, {"hhhhhhh", beaucoup}, {"b", {dec({"B"})}}};
    exporter_resultats(r, chemin);
    const auto c = lire_xlsx(chemin);
    // Word, count and 500 solutions make 502 columns; solution n is therefore at index n + 1.
    ASSERT_EQ(c.lignes.at(0).size(), 502u);
    EXPECT_EQ(c.cellule(0, 501).valeur, "Solution 500");
    EXPECT_EQ(c.largeurs.size(), 502u);
    EXPECT_EQ(c.largeurs[501], 14); // "Solution 500" (12) against "H-H-H" (5)
    EXPECT_EQ(c.largeurs[8], 15);   // "Solution 7" (10) against "H-H-H-H-H-H-H" (13)
    EXPECT_EQ(c.cellule(2, 1).valeur, "500");
    EXPECT_EQ(c.cellule(2, 501).valeur, "H-H-H");
    EXPECT_EQ(c.lignes.at(1).size(), 3u); // shorter rows leave the following cells empty
    // Index 3 lies past the three cells of this row, and the reader gives an empty value for it.
    EXPECT_EQ(c.cellule(1, 3).valeur, "");
}

TEST_F(Export, ClasseurDesStatistiques) {
    // English is present without words, while German, Italian and Portuguese are absent; both
    // situations must end as zeros in the table.
    zorvane::statistiques::ResultatsParLangue r{
        {"fr", {{"fer", {dec({"F", "Er"})}}}},
        {"en", {}},
        {"es", {{"hhh", {repetee("H", 3)}}}},
    };
    const auto lignes = zorvane::statistiques::construire_tableau_multilingue(r);
    exporter_statistiques(lignes, chemin);
    const auto c = lire_xlsx(chemin);
    EXPECT_EQ(c.feuilles, std::vector<std::string>{"Statistiques"});
    verifier_entete(c);
    EXPECT_EQ(c.textes_ligne(0), (std::vector<std::string>{"Numero",
                                                           "Symbole",
                                                           "Nom (FR)",
                                                           "Nom (EN)",
                                                           "Nom (ES)",
                                                           "Famille (FR)",
                                                           "Mots (FR)",
                                                           "Occurrences (FR)",
                                                           "Mots (EN)",
                                                           "Occurrences (EN)",
                                                           "Mots (ES)",
                                                           "Occurrences (ES)",
                                                           "Mots (DE)",
                                                           "Occurrences (DE)",
                                                           "Mots (IT)",
                                                           "Occurrences (IT)",
                                                           "Mots (PT)",
                                                           "Occurrences (PT)",
                                                           "Occurrences totales",
                                                           "Valeur suggeree"}));
    // The table has a row for each of the 118 elements, found in a word or not, plus the header.
    ASSERT_EQ(c.lignes.size(), 119u);
    const auto& h = zorvane::elements::ELEMENTS()[0];
    // "hhh" is one Spanish word with three hydrogens, hence "1" and "3" under Spanish and a total
    // of 3.
    EXPECT_EQ(c.textes_ligne(1), (std::vector<std::string>{"1",
                                                           "H",
                                                           std::string(h.nom_fr),
                                                           std::string(h.nom_en),
                                                           std::string(h.nom_es),
                                                           std::string(h.nom_famille("fr")),
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "1",
                                                           "3",
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "0",
                                                           "3",
                                                           "1"}));
    // Under the header, row n holds atomic number n, so fluorine is row 9; column 7 is
    // "Occurrences (FR)".
    EXPECT_EQ(c.cellule(9, 7).valeur, "1"); // F in French
    // A sample of the numeric columns: the atomic number, counts of two languages, the total and
    // the suggested value.
    for (std::size_t i : {0u, 6u, 7u, 11u, 18u, 19u}) {
        EXPECT_TRUE(c.cellule(1, i).est_nombre()) << i;
    }
    EXPECT_FALSE(c.cellule(1, 1).est_nombre());
    ASSERT_EQ(c.largeurs.size(), 20u);
    EXPECT_EQ(c.largeurs[19], 17); // "Valeur suggeree" whatever the values
    EXPECT_EQ(c.largeurs[18], 21); // "Occurrences totales"
    EXPECT_EQ(c.largeurs[0], 8);   // "Numero"
}

TEST_F(Export, StatistiquesLanguesChoisiesEtSymboleInconnu) {
    // A row that matches no element: 200 is no atomic number, so the names and the family come out
    // empty while the row itself is kept.
    zorvane::statistiques::LigneMultilingue inconnu;
    inconnu.numero = 200;
    inconnu.symbole = std::string(45, 'X');
    // The pair is the number of words, then the number of occurrences, as the exported "2", "5"
    // shows.
    inconnu.par_langue = {{"fr", {2, 5}}};
    inconnu.nb_occurrences_total = 5;
    inconnu.valeur_suggeree = 1;
    // The language list decides which column pairs exist. "xx" has no entry in par_langue, yet it
    // gets its headers in capitals and zeros below.
    exporter_statistiques({inconnu}, chemin, {"fr", "xx"});
    const auto c = lire_xlsx(chemin);
    EXPECT_EQ(
        c.textes_ligne(0),
        (std::vector<std::string>{"Numero", "Symbole", "Nom (FR)", "Nom (EN)", "Nom (ES)",
                                  "Famille (FR)", "Mots (FR)", "Occurrences (FR)", "Mots (XX)",
                                  "Occurrences (XX)", "Occurrences totales", "Valeur suggeree"}));
    EXPECT_EQ(c.textes_ligne(1), (std::vector<std::string>{"200", std::string(45, 'X'), "", "", "",
                                                           "", "2", "5", "0", "0", "5", "1"}));
    // The symbol would need 45 + 2. Text columns stop at 30 here, against 40 in the results
    // workbook.
    EXPECT_EQ(c.largeurs[1], 30); // capped
    EXPECT_EQ(c.largeurs[2], 10); // empty names count nothing: "Nom (FR)"
}

TEST_F(Export, RemplaceLAncienFichierSansLeDenaturer) {
    const Resultats r{{"fer", {dec({"F", "Er"})}}};
    // A name near the system's limit (255 bytes) is written like any other.
    const fs::path long_nom = dossier.chemin / (std::string(250, 'n') + ".xlsx");
    // 250 letters and ".xlsx" make exactly 255 bytes, so a temporary name made by lengthening this
    // one would be refused by the system.
    exporter_resultats(r, long_nom);
    EXPECT_EQ(lire_xlsx(long_nom).textes_ligne(1), (std::vector<std::string>{"fer", "1", "F-Er"}));

    // A private workbook stays private.
    ecrire(chemin, "ancien");
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);
    exporter_resultats(r, chemin);
    // The mask leaves the nine read, write and execute bits, the ones set just above.
    EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(lire_xlsx(chemin).lignes.size(), 2u);

    // Through a link: the workbook it points to is replaced, the link stays.
    const fs::path lien = dossier.chemin / "lien.xlsx";
    // The target is a bare file name, which the system resolves from the link's own folder and not
    // from the working directory.
    fs::create_symlink(chemin.filename(), lien);
    const auto lignes = zorvane::statistiques::construire_tableau_multilingue({});
    exporter_statistiques(lignes, lien);
    // symlink_status looks at the link itself; status would follow it and describe the workbook.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(lien)));
    // The sheet name tells the two kinds of workbook apart: the results written before are gone
    // from the target.
    EXPECT_EQ(lire_xlsx(chemin).feuilles, std::vector<std::string>{"Statistiques"});
    EXPECT_EQ(fichiers(dossier.chemin), (std::vector<std::string>{"classeur.xlsx", "lien.xlsx",
                                                                  long_nom.filename().string()}));
}

// Over Excel's limits the export says in French which limit, and which word or how many
// rows, before writing anything.
TEST_F(Export, LesLimitesDExcelSontDitesEnFrancais) {
    const std::string long_mot(40000, 'o');
    // One row too many: a sheet has 1 048 576 rows and the header takes one, which leaves 1 048
    // 575 for words.
    Resultats trop_de_lignes(1048576);
    for (auto& r : trop_de_lignes) {
        r.mot = "o";
    }
    struct Cas {
        const char* nom;
        Resultats resultats;
        std::string raison;
    };
    // In the first case the word that fits comes first, so the message has to pick the right one,
    // and it quotes just 30 of its letters. In the second, 20 000 letters and 19 999 hyphens make
    // 39 999 characters.
    const std::vector<Cas> cas{
        {"un mot trop long",
         {{"fer", {dec({"F", "Er"})}}, {long_mot, {repetee("O", 40000)}}},
         "le mot « " + std::string(30, 'o') +
             "… » donne une cellule de 40 000 caractères, au-delà de la limite d'Excel de "
             "32 767 caractères par cellule"},
        {"une décomposition trop longue",
         {{"fff", {repetee("F", 20000)}}},
         "le mot « fff » donne une cellule de 39 999 caractères, au-delà de la limite d'Excel de "
         "32 767 caractères par cellule"},
        {"trop de lignes", std::move(trop_de_lignes),
         "le classeur aurait 1 048 576 lignes de données, au-delà de la limite d'Excel de "
         "1 048 575 lignes sous l'en-tête"},
    };
    ecrire(chemin, "ancien");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            exporter_resultats(c.resultats, chemin);
            // ADD_FAILURE records the failure and goes on, so the file and folder checks below
            // still run for this case.
            ADD_FAILURE() << "aucune erreur";
        } catch (const ErreurExport& e) {
            EXPECT_EQ(e.raison(), c.raison);
        }
        // Checked after every case, since they all aim at the same old file.
        EXPECT_EQ(contenu(chemin), "ancien");
        EXPECT_EQ(fichiers(dossier.chemin), std::vector<std::string>{"classeur.xlsx"});
    }
}

// A folder that refuses new files is named in the reason. Root writes into any folder of
// its own, so it meets the refusal in /sys, which takes no files.
TEST_F(Export, UnDossierQuiRefuseLEcritureEstNomme) {
    fs::path refus = dossier.chemin / "lecture_seule";
    if (geteuid() == 0) {
        refus = "/sys";
    } else {
        fs::create_directories(refus);
        // Reading and traversing stay allowed; without the write permission no entry can be
        // created inside.
        fs::permissions(refus, fs::perms::owner_read | fs::perms::owner_exec);
    }
    if (!fs::is_directory(refus)) {
        GTEST_SKIP() << "no folder that refuses new files";
    }
    try {
        exporter_resultats({{"fer", {dec({"F", "Er"})}}}, refus / "zorvane-essai.xlsx");
        ADD_FAILURE() << "aucune erreur";
    } catch (const ErreurExport& e) {
        // what() is the full sentence with the workbook, the folder and the cause, whereas
        // raison(), used in other tests, is the cause alone.
        EXPECT_EQ(std::string(e.what()), "Impossible d'écrire le classeur « " +
                                             (refus / "zorvane-essai.xlsx").string() +
                                             " » : le dossier « " + refus.string() +
                                             " » refuse l'écriture (permission refusée)");
    }
    if (geteuid() != 0) {
        // Owner rights are given back once the message is checked, so that whatever deletes the
        // folder later meets an ordinary one. Root changed nothing.
        fs::permissions(refus, fs::perms::owner_all);
    }
}

TEST_F(Export, UnEchecLaisseLAncienClasseurIntact) {
    Resultats r;
    for (int i = 0; i < 3000; ++i) {
        // The number in each word keeps the texts distinct, and 3000 rows make a workbook far
        // larger than the 1024-byte limit used below.
        r.push_back({"mot" + std::to_string(i), {dec({"Mo", "Te"}), repetee("H", 20)}});
    }
    const std::string ancien = "ancien classeur\n";
    ecrire(chemin, ancien);
    // Writes stopped early, at half the size of the complete workbook or soon after the
    // start; the writer's temporary files are cut too.
    const fs::path ailleurs = dossier.chemin / "mesure";
    // The complete workbooks are written apart, to learn their sizes before any limit applies and
    // without touching the old file.
    fs::create_directory(ailleurs);
    exporter_resultats(r, ailleurs / "r.xlsx");
    const auto lignes = zorvane::statistiques::construire_tableau_multilingue({});
    exporter_statistiques(lignes, ailleurs / "s.xlsx");
    for (const rlim_t limite_resultats : {fs::file_size(ailleurs / "r.xlsx") / 2, rlim_t(1024)}) {
        // The limit needs a named object: it lasts until the end of the iteration, whereas a
        // temporary would end with its own statement.
        const LimiteTailleFichier limite(limite_resultats);
        EXPECT_THROW(exporter_resultats(r, chemin), ErreurExport) << limite_resultats;
    }
    for (const rlim_t limite_stats : {fs::file_size(ailleurs / "s.xlsx") / 2, rlim_t(1024)}) {
        const LimiteTailleFichier limite(limite_stats);
        try {
            exporter_statistiques(lignes, chemin);
            ADD_FAILURE() << "no error past " << limite_stats << " bytes";
        } catch (const ErreurExport& e) {
            EXPECT_FALSE(e.raison().empty());
        }
    }
    // Has to go before the folder is listed, or "mesure" would appear beside the workbook.
    fs::remove_all(ailleurs);
    // Compared inside EXPECT_TRUE, so a mismatch does not print a whole binary workbook.
    EXPECT_TRUE(contenu(chemin) == ancien);
    EXPECT_EQ(fichiers(dossier.chemin), std::vector<std::string>{"classeur.xlsx"});

    try {
        exporter_resultats(r, dossier.chemin / "absent" / "classeur.xlsx");
        // FAIL leaves the test at once, unlike ADD_FAILURE.
        FAIL() << "no error for a missing folder";
    } catch (const ErreurExport& e) {
        EXPECT_EQ(e.raison(), "fichier ou dossier introuvable");
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos) << e.what();
    }

    // Without the limit the same export replaces the old file.
    exporter_resultats(r, chemin);
    // 3000 words and the header: the earlier failures left nothing that hinders a normal export.
    EXPECT_EQ(lire_xlsx(chemin).lignes.size(), 3001u);
    EXPECT_EQ(fichiers(dossier.chemin), std::vector<std::string>{"classeur.xlsx"});
}

} // namespace
