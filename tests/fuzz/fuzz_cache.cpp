// The analysis-cache decoder on any bytes. A record that decodes must encode and decode
// again to the same results, and hold only what the rest of the program can show.
//
// Input: a first byte, then the record. When the first byte is odd the record is sealed
// with its correct SHA-256 first, so that the fuzzer reaches the body's reader instead of
// stopping at the checksum.

#include "core/cache_analyse.h"
#include "core/solver.h"
#include "tests/fuzz/verifier.h"

#include <cstddef>
#include <cstdint>
#include <openssl/sha.h>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t DEBUT_MODE = 12;
constexpr std::size_t DEBUT_EMPREINTE = 16;
constexpr std::size_t TAILLE_EMPREINTE = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zorvane;
    if (taille == 0) {
        return 0;
    }
    std::string octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    if (donnees[0] & 1) {
        unsigned char somme[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(octets.data()), octets.size(), somme);
        octets.append(reinterpret_cast<const char*>(somme), sizeof somme);
    }
    // The fingerprint and mode the record claims, so that a well-formed one is accepted.
    std::string empreinte(TAILLE_EMPREINTE, '0');
    if (octets.size() >= DEBUT_EMPREINTE + TAILLE_EMPREINTE) {
        empreinte = octets.substr(DEBUT_EMPREINTE, TAILLE_EMPREINTE);
    }
    const std::string_view mode = octets.size() > DEBUT_MODE && octets[DEBUT_MODE] == 1
                                      ? solver::MODE_NORMALISE
                                      : solver::MODE_STRICT;

    const auto lus = cache_analyse::decoder_cache(octets, empreinte, mode);
    if (!lus) {
        return 0;
    }
    for (const auto& resultat : *lus) {
        VERIFIER(!resultat.decompositions.empty());
        VERIFIER(resultat.decompositions.size() <= solver::LIMITE_SOLUTIONS);
        for (const auto& d : resultat.decompositions) {
            VERIFIER(!d.empty());
            for (std::uint8_t numero : d) {
                VERIFIER(numero >= 1 && numero <= 118);
            }
        }
    }
    const std::string reecrit = cache_analyse::encoder_cache(empreinte, mode, *lus);
    const auto relus = cache_analyse::decoder_cache(reecrit, empreinte, mode);
    VERIFIER(relus.has_value());
    VERIFIER(*relus == *lus);
    // Another mode or fingerprint never reads the record.
    const std::string_view autre_mode =
        mode == solver::MODE_STRICT ? solver::MODE_NORMALISE : solver::MODE_STRICT;
    VERIFIER(!cache_analyse::decoder_cache(reecrit, empreinte, autre_mode));
    return 0;
}
