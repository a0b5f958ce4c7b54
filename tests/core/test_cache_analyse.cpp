/*
 * Checks the cache that spares the solver from analysing the same word list twice. A word list is
 * reduced to a fingerprint, and results are stored in a checksummed binary record tied to that
 * fingerprint and to a mode. The cached analysis looks for a matching record in the user's folder
 * or the factory folder, and otherwise computes the results and writes the user's file. The tests
 * go from the fingerprint to the record in memory, then to files on disk: damaged, replaced by
 * links or pipes, impossible to write, or written by several threads at once. Many of them store
 * results that no analysis would give, so that a hit can be told from a new computation.
 */
#include "core/cache_analyse.h"
#include "core/solver.h"
#include "core/zorvane_paths.h"
#include "outils_tests.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace zorvane::cache_analyse;
using zorvane::solver::analyser_mots;
using zorvane::solver::Resultats;
namespace fs = std::filesystem;
namespace paths = zorvane::paths;
namespace tests = zorvane::tests;
using tests::contenu;
using tests::ecrire;

// The fingerprint expected for an empty word list. The record tests also use it as a well-formed
// 64-digit fingerprint when the words themselves do not matter.
constexpr std::string_view EMPREINTE_VIDE =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// A reference hash computed directly with OpenSSL, so the fingerprint is compared with something
// other than itself.
std::string sha256_hex(std::string_view texte) {
    unsigned char somme[32];
    unsigned int n = 0;
    EVP_Digest(texte.data(), texte.size(), somme, &n, EVP_sha256(), nullptr);
    std::string out;
    // Two hexadecimal digits and the terminating NUL that snprintf writes.
    char chiffres[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(chiffres, sizeof chiffres, "%02x", somme[i]);
        out += chiffres;
    }
    return out;
}

// The fingerprint is the SHA-256 of the sorted words joined by line breaks. "Z" sorts before "z",
// and "é" comes after "zz" because its first byte in UTF-8 is 0xC3. In {"b", "a"} the order given
// does not count, but in {"a", "b", "a"} the second "a" does.
TEST(Empreinte, TrieParPointDeCodeGardeLesDoublonsEtJointParDesSautsDeLigne) {
    struct Cas {
        std::vector<std::string> mots;
        std::string attendue;
    };
    const std::vector<Cas> cas{
        {{}, std::string(EMPREINTE_VIDE)},
        {{"b", "a"}, "7e18f737311b2dc3b2f269dd78396b0351f14fb66efa879f768cb23181883c78"}, // a\nb
        {{"zz", "é", "Z", "z"},
         "11eaf7c211bc41e61bab572dcf09682f26286c2869ed504ab3b5300e3238366a"}, // Z\nz\nzz\né
        {{"a", "b", "a"}, "71a4e4e545eb9bbdfa33abfcba724d1a961537a7b43f317992e2f89ea2538cca"},
        {{"fer"}, "2ecbd613111342530a35f0a5ab8141ec44a6a6d10f0211e51a0d255c7422aab7"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(empreinte(c.mots), c.attendue) << c.mots.size();
    }
}

TEST(Empreinte, EgaleLeHachageDuTexteTrieSurDesListesAuHasard) {
    // Long common prefixes, bytes above 0x7F, NUL bytes and a word larger than any buffer.
    const std::vector<std::string> morceaux{
        "a", "b", "abaisser", "ons", "é", "\xF0\x9F\x98\x80", std::string("\0", 1), "Z", ""};
    // The fixed seed gives the same lists on every run, so the number of a failing round is enough
    // to reproduce it.
    std::mt19937 alea(12345);
    for (int essai = 0; essai < 50; ++essai) {
        std::vector<std::string> mots(alea() % 200);
        for (auto& m : mots) {
            // Up to five pieces per word. With none, or with only the empty piece, the word is
            // empty, and it still counts as a line of the hashed text.
            for (unsigned k = alea() % 6; k > 0; --k) {
                m += morceaux[alea() % morceaux.size()];
            }
        }
        if (essai == 0) {
            mots.push_back(std::string(200000, 'q'));
        }
        std::vector<std::string> tries = mots;
        // std::string compares its characters as unsigned bytes, so bytes above 0x7F come after
        // ASCII. For UTF-8 this is also the order of the code points.
        std::sort(tries.begin(), tries.end());
        std::string texte;
        for (std::size_t i = 0; i < tries.size(); ++i) {
            // The separator goes before each word except the first, so the text does not end with
            // a line break.
            texte += (i > 0 ? "\n" : "") + tries[i];
        }
        ASSERT_EQ(empreinte(mots), sha256_hex(texte)) << essai;
    }
}

TEST(NomFichierCache, LangueTiretBasModeEtExtension) {
    EXPECT_EQ(nom_fichier_cache("fr", "normalise"), "fr_normalise.zca");
    EXPECT_EQ(nom_fichier_cache("es", "strict"), "es_strict.zca");
}

// ---- The record ----

const std::vector<std::string> MOTS{"carbone", "sel", "Fer", "chat", "été", "xyz", "bore", "fer"};

// Real results followed by two extreme ones, to exercise counts and lengths that do not fit in one
// byte.
Resultats resultats_varies() {
    Resultats r = analyser_mots(MOTS);
    // The solver's extremes: the most decompositions, and a very long one.
    std::vector<zorvane::solver::Decomposition> beaucoup(500, {6, 3});
    // 500 is accepted here while the hand-made record with 501 is refused further down: together
    // they fix the limit on both sides.
    r.push_back({"Ωmega", beaucoup});
    // A length of 300 needs two bytes in the record's variable-length numbers, seven bits at a
    // time from the lowest: 300 = 2 * 128 + 44, so 0xAC 0x02.
    r.push_back({std::string(300, 'h'), {zorvane::solver::Decomposition(300, 1)}});
    return r;
}

// The empty list is among the cases because it must come back as an empty result, which is
// different from the nullopt of a miss.
TEST(Enregistrement, RestitueLesResultatsExactement) {
    for (const auto& resultats : {Resultats{}, analyser_mots(MOTS), resultats_varies()}) {
        for (std::string_view mode : {"normalise", "strict"}) {
            const std::string octets = encoder_cache(EMPREINTE_VIDE, mode, resultats);
            EXPECT_EQ(decoder_cache(octets, EMPREINTE_VIDE, mode), resultats);
            // Another fingerprint or another mode does not match.
            EXPECT_EQ(decoder_cache(octets, empreinte({"x"}), mode), std::nullopt);
            EXPECT_EQ(
                decoder_cache(octets, EMPREINTE_VIDE, mode == "strict" ? "normalise" : "strict"),
                std::nullopt);
        }
    }
}

// Tries every shorter length, zero included, then damages every byte in turn, be it in the header,
// the body or the checksum.
TEST(Enregistrement, UnFichierTronqueOuAlterEstToujoursUnEchec) {
    const std::string e = empreinte(MOTS);
    const std::string octets = encoder_cache(e, "normalise", resultats_varies());
    for (std::size_t n = 0; n < octets.size(); ++n) {
        ASSERT_EQ(decoder_cache(std::string_view(octets).substr(0, n), e, "normalise"),
                  std::nullopt)
            << "truncated at " << n;
    }
    for (std::size_t i = 0; i < octets.size(); ++i) {
        // Three masks flip a single bit and the last flips all eight. None is zero, so the byte
        // really changes each time.
        for (unsigned char masque : {0x01, 0x10, 0x80, 0xFF}) {
            std::string altere = octets;
            altere[i] = static_cast<char>(altere[i] ^ masque);
            ASSERT_EQ(decoder_cache(altere, e, "normalise"), std::nullopt) << "byte " << i;
        }
    }
    // The record is whole here and only followed by one byte too many, so a decoder that stopped
    // at the end of the checksum would wrongly accept it.
    EXPECT_EQ(decoder_cache(octets + '\0', e, "normalise"), std::nullopt);
}

// A record built by hand, with a correct checksum, so that only its counts and lengths are
// wrong. Layout: magic, version, mode and three zero bytes, the fingerprint's 64 digits,
// the number of results, the body's size, the body, SHA-256 of everything before.
std::string fabriquer(std::uint64_t nb_mots, std::string_view corps,
                      std::uint64_t taille_corps = UINT64_MAX) {
    // Writes the number on eight bytes, lowest first: 2 becomes 0x02 followed by seven zero bytes.
    auto u64 = [](std::uint64_t v) {
        std::string s;
        for (int i = 0; i < 8; ++i) {
            s.push_back(static_cast<char>(v >> (8 * i)));
        }
        return s;
    };
    std::string out = "ZORVCACH";
    // The explicit length keeps the three zero bytes, which would otherwise end the literal.
    out += std::string("\x01\0\0\0", 4);
    out += std::string("\x01\0\0\0", 4); // normalise
    out += EMPREINTE_VIDE;
    out += u64(nb_mots);
    // UINT64_MAX stands for "the real size of the body". Any other value is written as it is, even
    // when it contradicts the body.
    out += u64(taille_corps == UINT64_MAX ? corps.size() : taille_corps);
    out += corps;
    unsigned char somme[32];
    unsigned int n = 0;
    // The checksum is computed after the false counts are in place, so it matches them and cannot
    // be the reason for a refusal.
    EVP_Digest(out.data(), out.size(), somme, &n, EVP_sha256(), nullptr);
    out.append(reinterpret_cast<const char*>(somme), n);
    return out;
}

// A decoder that reserved memory on the word of these counts would throw or exhaust it, so each
// case must end in a plain miss. The control reads: word of 3 bytes, "fer", 1 decomposition, 2
// numbers, 9 and 0x44 = 68. It must decode first, or the refusals below would prove nothing.
TEST(Enregistrement, DesLongueursEtDesNombresAberrantsSontUnEchecSansGrosseAllocation) {
    using namespace std::string_literals;
    // The control: "fer" with F-Er (9, 68), as the format says.
    ASSERT_EQ(decoder_cache(fabriquer(1, "\x03"
                                         "fer\x01\x02\x09\x44"s),
                            EMPREINTE_VIDE, "normalise"),
              (Resultats{{"fer", {{9, 68}}}}));
    struct Cas {
        const char* quoi;
        std::string octets;
    };
    // The literals are split after "\x03" because a hexadecimal escape would swallow the "fe" of
    // "fer", and the s suffix keeps the zero bytes. 0xFF 0xFF 0xFF 0xFF 0x07 reads as 2147483647.
    // 0xF5 0x03 reads as 117 + 3 * 128 = 501, and its 1002 bytes make 501 complete decompositions
    // of one number, so only the count is at fault.
    const std::vector<Cas> cas{
        {"results beyond the body", fabriquer(UINT64_MAX, "\x03"
                                                          "fer\x01\x02\x09\x44"s)},
        {"two results, one present", fabriquer(2, "\x03"
                                                  "fer\x01\x02\x09\x44"
                                                  "\x00\x00\x00\x00\x00"s)},
        {"word longer than the file", fabriquer(1, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x3F"
                                                   "fer\x01\x02\x09\x44"s)},
        {"empty word", fabriquer(1, "\x00\x01\x02\x09\x44"s)},
        {"billions of decompositions", fabriquer(1, "\x03"
                                                    "fer\xFF\xFF\xFF\xFF\x07\x02\x09\x44"s)},
        {"no decomposition", fabriquer(1, "\x03"
                                          "fer\x00\x02\x09\x44"s)},
        {"501 decompositions", fabriquer(1, "\x03"
                                            "fer\xF5\x03" +
                                                std::string(1002, '\x01'))},
        {"decomposition longer than the file", fabriquer(1, "\x03"
                                                            "fer\x01\xFF\xFF\xFF\x7F\x09\x44"s)},
        {"empty decomposition", fabriquer(1, "\x03"
                                             "fer\x01\x00\x09\x44"s)},
        {"atomic number 0", fabriquer(1, "\x03"
                                         "fer\x01\x02\x00\x44"s)},
        {"atomic number 119", fabriquer(1, "\x03"
                                           "fer\x01\x02\x09\x77"s)},
        {"word not UTF-8", fabriquer(1, "\x03"
                                        "f\xE9r\x01\x02\x09\x44"s)},
        {"bytes after the last result", fabriquer(1, "\x03"
                                                     "fer\x01\x02\x09\x44\x00"s)},
        {"endless varint", fabriquer(1, std::string(12, '\xFF'))},
        {"size field against the file", fabriquer(1,
                                                  "\x03"
                                                  "fer\x01\x02\x09\x44"s,
                                                  1ULL << 40)},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(decoder_cache(c.octets, EMPREINTE_VIDE, "normalise"), std::nullopt) << c.quoi;
    }
}

// ---- The cached analysis ----

// A data folder and a program folder of the test's own.
class Cache : public tests::AvecDossiers {
protected:
    // The path is worked out at each call, because the folders change with every test's SetUp and
    // one test moves the data folder midway.
    static fs::path utilisateur(std::string_view nom = "fr_normalise.zca") {
        return DOSSIER_CACHE() / nom;
    }
    static fs::path usine(std::string_view nom = "fr_normalise.zca") {
        return DOSSIER_CACHE_USINE() / nom;
    }

    // Results no analysis gives: returning them proves they came from a cache.
    const Resultats faux{{"faux", {{26}}}};
};

TEST_F(Cache, LesDossiers) {
    EXPECT_EQ(DOSSIER_CACHE(), racine / "donnees" / "cache_analyse");
    EXPECT_EQ(DOSSIER_CACHE_USINE(), racine / "programme" / "cache_precalcule");
}

// The factory file holds the false results under the right fingerprint, so getting them back
// proves that nothing was computed. The user's copy must be identical byte for byte.
TEST_F(Cache, UnPremierDemarrageLitLeCacheUsineEtEnGardeUneCopie) {
    ASSERT_TRUE(ecrire_cache(usine(), empreinte(MOTS), "normalise", faux));
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), faux);
    EXPECT_EQ(contenu(utilisateur()), contenu(usine()));

    // The user's copy now serves alone; other languages and modes are other files.
    fs::remove(usine());
    // With the factory file gone, only the user's copy can still give the false results.
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), faux);
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "strict"), analyser_mots(MOTS, "strict"));
    EXPECT_EQ(analyser_avec_cache(MOTS, "en", "normalise"), analyser_mots(MOTS));
}

// One more word changes the fingerprint, so both stored files stop matching. The new results
// replace the user's file, while the factory file keeps its bytes.
TEST_F(Cache, UnMotAjouteRecalculeEtRemplaceLeCacheUtilisateurSeulement) {
    ASSERT_TRUE(ecrire_cache(usine(), empreinte(MOTS), "normalise", faux));
    ASSERT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), faux);
    const std::string octets_usine = contenu(usine());

    auto plus = MOTS;
    plus.push_back("bismuth");
    EXPECT_EQ(analyser_avec_cache(plus, "fr", "normalise"), analyser_mots(plus));
    EXPECT_EQ(lire_cache(utilisateur(), empreinte(plus), "normalise"), analyser_mots(plus));
    EXPECT_EQ(contenu(usine()), octets_usine);
}

// The fingerprint sorts the words, so the reversed list finds the record of the first one. A hit
// returns the results as stored, and a caller cannot count on them following the order of its own
// list.
TEST_F(Cache, LesMemesMotsDansUnAutreOrdreGardentLOrdreDuPremierCalcul) {
    const auto premier = analyser_avec_cache(MOTS, "fr", "normalise");
    ASSERT_EQ(premier, analyser_mots(MOTS));
    std::vector<std::string> inverse(MOTS.rbegin(), MOTS.rend());
    // Makes sure the order shows in the results, otherwise the last comparison would hold even
    // without a cache.
    ASSERT_NE(analyser_mots(inverse), premier);
    EXPECT_EQ(analyser_avec_cache(inverse, "fr", "normalise"), premier);
}

TEST_F(Cache, UnFichierTronqueSurLeDisqueEstUnEchec) {
    const std::string e = empreinte(MOTS);
    const std::string octets = encoder_cache(e, "strict", faux);
    const fs::path fichier = utilisateur("fr_strict.zca");
    ecrire(fichier, octets);
    // The whole file must be a hit first, so that the misses below come from the truncation alone.
    ASSERT_EQ(analyser_avec_cache(MOTS, "fr", "strict"), faux);
    for (std::size_t n = 0; n < octets.size(); ++n) {
        ecrire(fichier, std::string_view(octets).substr(0, n));
        ASSERT_EQ(lire_cache(fichier, e, "strict"), std::nullopt) << n;
        // Puts the truncated bytes back, so the analysis starts from them whatever happened to the
        // file during the read.
        ecrire(fichier, std::string_view(octets).substr(0, n));
        ASSERT_EQ(analyser_avec_cache(MOTS, "fr", "strict"), analyser_mots(MOTS, "strict")) << n;
    }
    EXPECT_EQ(lire_cache(DOSSIER_CACHE() / "absent.zca", e, "strict"), std::nullopt);
    // A folder given as the file to read is a miss, like an absent file.
    EXPECT_EQ(lire_cache(DOSSIER_CACHE(), e, "strict"), std::nullopt);
}

// Both files hold the same garbage, so neither can serve. The last sample is a real record cut at
// 100 bytes: the fields before the body take 96, so the header is complete and the body is not.
TEST_F(Cache, UnFichierIllisibleEstIgnoreEtReecrit) {
    for (const std::string& dechet :
         {std::string("n'importe quoi"), std::string(), std::string(5000, '\0'),
          encoder_cache(empreinte(MOTS), "normalise", faux).substr(0, 100)}) {
        ecrire(utilisateur(), dechet);
        ecrire(usine(), dechet);
        EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), analyser_mots(MOTS));
        EXPECT_EQ(lire_cache(utilisateur(), empreinte(MOTS), "normalise"), analyser_mots(MOTS));
        // Even an unusable factory file is left as it is; only the user's file is rewritten.
        EXPECT_EQ(contenu(usine()), dechet);
    }
    // A folder where the file should be is a miss too, and cannot be replaced.
    fs::remove(utilisateur());
    fs::create_directories(utilisateur());
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), analyser_mots(MOTS));
}

#if !defined(_WIN32)
// A pipe in place of a cache file would block the opening until a writer came: it is a
// miss like any file that is not a regular file.
// A link in the private cache folder is not followed: its target stays as it was.
TEST_F(Cache, UnLienALaPlaceDuCacheNeTouchePasSaCible) {
    // The target is an ordinary file outside the cache folder, so writing through the link would
    // show in its content.
    const fs::path cible = racine / "precieux.txt";
    ecrire(cible, "contenu");
    fs::create_directories(utilisateur().parent_path());
    fs::create_symlink(cible, utilisateur());
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), analyser_mots(MOTS));
    EXPECT_EQ(contenu(cible), "contenu");
    // symlink_status looks at the entry itself without following it: a regular file has taken the
    // place of the link.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(utilisateur())));
    EXPECT_TRUE(lire_cache(utilisateur(), empreinte(MOTS), "normalise"));
}

// A record past the reading cap would never be read back: it is not written at all.
TEST_F(Cache, UnEnregistrementAuDelaDeLaLimiteNEstPasEcrit) {
    Resultats geant(1);
    // The word alone fills the whole limit, so the header and the checksum are enough to push the
    // record past it.
    geant[0].mot = std::string(TAILLE_MAX_CACHE, 'o');
    geant[0].decompositions.push_back({8});
    EXPECT_FALSE(ecrire_cache(utilisateur(), empreinte(MOTS), "normalise", geant));
    EXPECT_FALSE(fs::exists(fs::symlink_status(utilisateur())));
}

TEST_F(Cache, UnTubeALaPlaceDuCacheEstUnEchecSansAttente) {
    // Each of the two places gets the pipe in turn, the other one staying empty.
    for (const fs::path& tube : {utilisateur(), usine()}) {
        SCOPED_TRACE(tube.string());
        // A user record left by the round before would be a hit, and the pipe in the factory
        // folder might never be opened.
        fs::remove_all(DOSSIER_CACHE());
        fs::create_directories(tube.parent_path());
        ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
        // The analysis runs in another thread so that this one can give up waiting after ten
        // seconds.
        auto analyse = std::async(std::launch::async,
                                  [] { return analyser_avec_cache(MOTS, "fr", "normalise"); });
        if (analyse.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the analysis waits on the pipe";
            // Lets the blocked reader go, so the test can end.
            for (int i = 0; i < 3; ++i) {
                // On Linux, opening a pipe for both reading and writing does not wait for the
                // other end. It gives the blocked reader a writer, and closing it then ends the
                // reader's input.
                close(open(tube.c_str(), O_RDWR));
            }
        }
        EXPECT_EQ(analyse.get(), analyser_mots(MOTS));
        fs::remove(tube);
    }
}

TEST_F(Cache, LesTemporairesOrphelinsDuDossierSontRetires) {
    // The child exits at once and waitpid collects it, which leaves a process number that belonged
    // to a real process now gone. _exit skips the destructors, so the child does not delete the
    // test's folder.
    const pid_t mort = fork();
    if (mort == 0) {
        _exit(0);
    }
    waitpid(mort, nullptr, 0);
    const fs::path orphelin =
        DOSSIER_CACHE() / (".fr_normalise.zca." + std::to_string(mort) + ".3.9e1.tmp");
    // A valid record makes the analysis a hit, so the leftover file must go even when nothing has
    // to be computed.
    ecrire(utilisateur(), encoder_cache(empreinte(MOTS), "normalise", faux));
    ecrire(orphelin, "reste");
    // Dates the file one hour back, so it does not look like a write in progress.
    fs::last_write_time(orphelin, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), faux);
    EXPECT_FALSE(fs::exists(orphelin));
}
#endif

TEST_F(Cache, UnDossierDeDonneesImpossibleRecalculeSansErreur) {
    // A regular file stands where a parent folder is needed, so the data folder cannot be created.
    ecrire(racine / "fichier", "x");
    paths::initialiser_dossiers(racine / "fichier" / "donnees");
    // The second round shows that the first failure leaves nothing behind that changes the answer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), analyser_mots(MOTS));
    }
    EXPECT_FALSE(ecrire_cache(utilisateur(), empreinte(MOTS), "normalise", faux));
    // The factory cache still serves.
    ASSERT_TRUE(ecrire_cache(usine(), empreinte(MOTS), "normalise", faux));
    EXPECT_EQ(analyser_avec_cache(MOTS, "fr", "normalise"), faux);
}

// An empty word list is a valid input with a record of its own, not a reason to skip the cache.
TEST_F(Cache, UneListeVideAUneEntreeVide) {
    EXPECT_TRUE(analyser_avec_cache({}, "es", "strict").empty());
    const auto lu = lire_cache(utilisateur("es_strict.zca"), EMPREINTE_VIDE, "strict");
    ASSERT_TRUE(lu.has_value());
    EXPECT_TRUE(lu->empty());
    // An empty stored result is a hit like any other.
    ASSERT_TRUE(ecrire_cache(utilisateur(), empreinte(MOTS), "normalise", {}));
    // These words do have results, so an empty answer can only come from the stored record.
    EXPECT_TRUE(analyser_avec_cache(MOTS, "fr", "normalise").empty());
}

// The language code becomes part of a file name. A code with a slash or capitals, or an empty one,
// still gets its analysis, but nothing is stored.
TEST_F(Cache, UnCodeQuiNeNommePasUnFichierNEstPasMisEnCache) {
    for (std::string langue : {"../fr", "", "FR", "fr/x"}) {
        EXPECT_EQ(analyser_avec_cache(MOTS, langue, "normalise"), analyser_mots(MOTS));
    }
    // The data folder itself was not created, so no file was written anywhere inside it.
    EXPECT_FALSE(fs::exists(racine / "donnees"));
}

TEST_F(Cache, ViderLeCacheEffaceLesFichiersUtilisateurSeulement) {
    // Clearing must accept a folder that does not exist.
    vider_cache(); // no folder yet
    ASSERT_TRUE(ecrire_cache(usine(), empreinte(MOTS), "normalise", faux));
    analyser_avec_cache(MOTS, "fr", "normalise");
    analyser_avec_cache(MOTS, "fr", "strict");
    // A file that is not a cache record goes too: the folder must be empty after the clearing.
    ecrire(DOSSIER_CACHE() / "autre.txt", "x");
    vider_cache();
    EXPECT_TRUE(fs::is_empty(DOSSIER_CACHE()));
    EXPECT_TRUE(fs::exists(usine()));
}

// Four threads replace the same file 100 times each while a fifth keeps reading it. Each read must
// find one of the two complete records, whichever was written last.
TEST_F(Cache, DeuxEcrivainsALaFoisNeLaissentJamaisVoirUnDemiFichier) {
    const std::string e = empreinte(MOTS);
    const Resultats vrais = analyser_mots(MOTS);
    // The file exists before the threads start, so a miss seen by the reader cannot be explained
    // by a first write still to come.
    ASSERT_TRUE(ecrire_cache(utilisateur(), e, "normalise", vrais));
    std::atomic<bool> fini{false};
    std::atomic<int> echecs{0};
    std::vector<std::thread> ecrivains;
    for (int t = 0; t < 4; ++t) {
        ecrivains.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                // The parity of i + t makes each thread alternate between the two records, with
                // neighbouring threads out of step.
                if (!ecrire_cache(utilisateur(), e, "normalise", (i + t) % 2 ? faux : vrais)) {
                    ++echecs;
                }
            }
        });
    }
    // Plain integers are enough: only the reader changes them, and they are looked at after its
    // join.
    int lectures = 0, mauvaises = 0;
    std::thread lecteur([&] {
        while (!fini) {
            const auto lu = lire_cache(utilisateur(), e, "normalise");
            ++lectures;
            if (!lu || (*lu != vrais && *lu != faux)) {
                ++mauvaises;
            }
        }
    });
    for (auto& t : ecrivains) {
        t.join();
    }
    // Set only once the writers have finished, so the reader keeps going through all their writes.
    fini = true;
    lecteur.join();
    EXPECT_EQ(echecs, 0);
    EXPECT_EQ(mauvaises, 0) << "of " << lectures;
    // A single entry remains in the folder: the writers left no temporary file beside the record.
    EXPECT_EQ(std::distance(fs::directory_iterator(DOSSIER_CACHE()), fs::directory_iterator()), 1);
}

} // namespace
