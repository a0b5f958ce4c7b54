/*
 * Checks the zip reader in two ways: on archives laid out by hand, byte by byte, and on a workbook
 * produced by the exporter. The hand-made archives hold stored entries at known offsets, so a test
 * can spoil one field and expect repertoire to refuse the whole archive. The workbook brings
 * deflate data, which goes from repertoire to decompresser, and damaged copies of its entries must
 * be refused there.
 */
#include "io/excel_export.h"
#include "io/lecture_zip.h"
#include "tests/core/outils_tests.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace zip = zorvane::zip;
using zorvane::tests::contenu;
using zorvane::tests::DossierTemporaire;

// Appends the low byte first, as zip requires, and drops anything above 16 bits: 0x4b50 gives 0x50
// 0x4b, the letters "PK".
void u16(std::string& s, std::uint32_t v) {
    s += char(v & 0xff);
    s += char(v >> 8 & 0xff);
}

// Low half first, so 0x04034b50 ends up as the bytes 50 4b 03 04.
void u32(std::string& s, std::uint32_t v) {
    u16(s, v & 0xffff);
    u16(s, v >> 16);
}

/// A zip of stored entries laid out field by field as the format describes it, so that the
/// reader's offsets are checked against the format and not against themselves. The
/// central entries carry an extra field and a comment, the local headers an extra field.
std::string archive_stockee(const std::vector<std::pair<std::string, std::string>>& fichiers) {
    std::string locaux, central;
    for (const auto& [nom, octets] : fichiers) {
        // Taken before the header is appended: the central entry has to point at the first byte of
        // this local header.
        const auto debut_local = std::uint32_t(locaux.size());
        u32(locaux, 0x04034b50);
        u16(locaux, 20); // version needed
        u16(locaux, 0);  // flags
        u16(locaux, 0);  // method: stored
        u32(locaux, 0);  // time, date
        u32(locaux, 0);  // crc (not read)
        u32(locaux, std::uint32_t(octets.size()));
        u32(locaux, std::uint32_t(octets.size()));
        u16(locaux, std::uint32_t(nom.size()));
        // Length of the extra field, the "xyz" below. A reader that skipped just the 30 fixed
        // bytes and the name would start the data three bytes early.
        u16(locaux, 3);
        locaux += nom + "xyz" + octets;

        u32(central, 0x02014b50);
        u16(central, 20); // made by
        u16(central, 20); // version needed
        u16(central, 0);  // flags
        u16(central, 0);  // method: stored
        u32(central, 0);  // time, date
        u32(central, 0);  // crc
        u32(central, std::uint32_t(octets.size()));
        u32(central, std::uint32_t(octets.size()));
        u16(central, std::uint32_t(nom.size()));
        u16(central, 4); // extra field
        u16(central, 2); // comment
        u16(central, 0); // disk
        u16(central, 0); // internal attributes
        u32(central, 0); // external attributes
        u32(central, debut_local);
        // The two lengths above, 4 and 2, must match "abcd" and "ok", or the next central entry
        // would be looked for in the wrong place.
        central += nom + "abcd" + "ok";
    }
    std::string z = locaux + central;
    u32(z, 0x06054b50);
    u32(z, 0); // disk numbers
    // The number of entries appears twice, for this disk and for the whole archive; with a single
    // disk they are equal.
    u16(z, std::uint32_t(fichiers.size()));
    u16(z, std::uint32_t(fichiers.size()));
    u32(z, std::uint32_t(central.size()));
    // The central directory starts right after the local part, so its offset is the size of that
    // part.
    u32(z, std::uint32_t(locaux.size()));
    u16(z, 0); // no archive comment
    return z;
}

// An ordinary entry, a name with a folder in it, and an entry without data.
const std::vector<std::pair<std::string, std::string>> FICHIERS = {
    {"a.txt", "bonjour"}, {"dossier/b.xml", "<b/>"}, {"vide", ""}};

std::vector<std::pair<std::string, std::string>> lire(std::string_view z) {
    std::vector<std::pair<std::string, std::string>> lus;
    const auto entrees = zip::repertoire(z);
    if (!entrees) {
        // ASSERT macros need a function returning void, so the failure is recorded and an empty
        // list returned.
        ADD_FAILURE() << "archive refused";
        return lus;
    }
    for (const zip::Entree& e : *entrees) {
        std::string octets;
        // The decompressed bytes reach the callback in pieces, hence the append; the total is then
        // compared with the size the directory announces.
        EXPECT_TRUE(zip::decompresser(e, [&](const char* o, std::size_t k) {
            octets.append(o, k);
        })) << e.nom;
        EXPECT_EQ(octets.size(), e.taille) << e.nom;
        lus.emplace_back(std::string(e.nom), octets);
    }
    return lus;
}

TEST(LectureZip, EntreesStockeesDansLOrdre) {
    EXPECT_EQ(lire(archive_stockee(FICHIERS)), FICHIERS);
    // An archive without entries is just the 22-byte end record: it must open and list nothing.
    EXPECT_TRUE(lire(archive_stockee({})).empty());
}

/// Position of the end record in an archive without comment.
std::size_t fin(const std::string& z) {
    // 22 is the fixed size of that record: a 4-byte signature, 16 bytes of fields and the 2-byte
    // comment length.
    return z.size() - 22;
}

TEST(LectureZip, ArchivesAbimeesRefusees) {
    const std::string saine = archive_stockee(FICHIERS);
    const std::size_t debut_central = saine.find("PK\x01\x02");
    ASSERT_NE(debut_central, std::string::npos);
    // From the start of the end record, offset 10 is the total number of entries, 12 the size of
    // the directory and 16 its position. In a central entry, offset 45 is the top byte of the
    // local header's position, so 0x40 sends it about a gigabyte away.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> cas = {
        {"vide", [](std::string& z) { z.clear(); }},
        {"commentaire d'archive",
         [](std::string& z) {
             // This archive is well formed, with a comment length of 1 and its one character; the
             // reader takes no archive comment and must refuse it.
             z[z.size() - 2] = 1;
             z += 'c';
         }},
        {"signature de fin", [](std::string& z) { z[fin(z)] = 'Q'; }},
        {"signature centrale", [&](std::string& z) { z[debut_central + 1] = 'Q'; }},
        {"une entree de plus", [](std::string& z) { ++z[fin(z) + 10]; }},
        {"repertoire decale", [](std::string& z) { --z[fin(z) + 16]; }},
        {"taille du repertoire", [](std::string& z) { ++z[fin(z) + 12]; }},
        {"donnees hors archive",
         [&](std::string& z) {
             // Offset 20 is the compressed size. The two bytes make 0x09ff, or 2559, more than the
             // whole archive holds.
             z[debut_central + 20] = char(0xff);
             z[debut_central + 21] = 9;
         }},
        {"entete local hors archive", [&](std::string& z) { z[debut_central + 45] = 0x40; }},
        {"nom hors archive",
         [&](std::string& z) {
             // Offset 28 is the length of the name, set to 2559 in the same way.
             z[debut_central + 28] = char(0xff);
             z[debut_central + 29] = 9;
         }},
    };
    for (const auto& [nom, abimer] : cas) {
        // Every case starts from a fresh copy, so the damages do not add up.
        std::string z = saine;
        abimer(z);
        EXPECT_FALSE(zip::repertoire(z)) << nom;
    }
    // Cut anywhere, the archive is refused.
    for (std::size_t taille = 0; taille < saine.size(); ++taille) {
        EXPECT_FALSE(zip::repertoire(std::string_view(saine).substr(0, taille))) << taille;
    }
}

TEST(LectureZip, ClasseurEcritRelu) {
    const DossierTemporaire dossier;
    const auto chemin = dossier.chemin / "classeur.xlsx";
    // 9 and 68 are the atomic numbers of F and Er.
    zorvane::excel_export::exporter_resultats({{"fer", {{9, 68}}}}, chemin);
    const std::string z = contenu(chemin);
    const auto entrees = zip::repertoire(z);
    ASSERT_TRUE(entrees);
    bool classeur = false;
    for (const zip::Entree& e : *entrees) {
        // The hand-made archives use the stored method, so this test is the one that covers real
        // decompression.
        EXPECT_EQ(e.methode, zip::METHODE_DEFLATE) << e.nom;
        std::string octets;
        ASSERT_TRUE(zip::decompresser(e, [&](const char* o, std::size_t k) {
            octets.append(o, k);
        })) << e.nom;
        EXPECT_EQ(octets.size(), e.taille) << e.nom;
        if (e.nom == "xl/workbook.xml") {
            classeur = octets.find("<workbook") != std::string::npos;
        }

        // Damaged deflate data, or a method this reader does not know, are refused.
        zip::Entree abimee = e;
        // With bytes of 0xff the first deflate block announces the reserved type 3, which no
        // decoder can accept.
        const std::string illisible(e.compressee.size(), char(0xff));
        abimee.compressee = illisible;
        EXPECT_FALSE(zip::decompresser(abimee, [](const char*, std::size_t) {})) << e.nom;
        // Back to the intact entry, so that the unknown method is the sole reason for the refusal.
        abimee = e;
        abimee.methode = 12;
        EXPECT_FALSE(zip::decompresser(abimee, [](const char*, std::size_t) {})) << e.nom;
    }
    // Without this flag, a workbook lacking xl/workbook.xml would pass the loop unnoticed.
    EXPECT_TRUE(classeur);
}

} // namespace
