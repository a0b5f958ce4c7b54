#pragma once
// Reading a zip archive held in memory: its central directory, then each entry's bytes,
// stored or deflated (through zlib). Only the archives this program writes are read:
// no archive comment, no ZIP64, no encryption.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvane::zip {

// Record signatures (little-endian "PK\x05\x06", "PK\x01\x02").
inline constexpr std::uint32_t SIGNATURE_FIN_REPERTOIRE = 0x06054b50;
inline constexpr std::uint32_t SIGNATURE_ENTREE_CENTRALE = 0x02014b50;

// End of central directory record: fixed size, and its fields' offsets.
inline constexpr std::size_t TAILLE_FIN_REPERTOIRE = 22;
inline constexpr std::size_t FIN_NOMBRE_ENTREES = 10;
inline constexpr std::size_t FIN_TAILLE_REPERTOIRE = 12;
inline constexpr std::size_t FIN_DEBUT_REPERTOIRE = 16;

// Central directory entry: fixed part's size, and its fields' offsets.
inline constexpr std::size_t TAILLE_ENTREE_CENTRALE = 46;
inline constexpr std::size_t CENTRALE_METHODE = 10;
inline constexpr std::size_t CENTRALE_TAILLE_COMPRESSEE = 20;
inline constexpr std::size_t CENTRALE_TAILLE = 24;
inline constexpr std::size_t CENTRALE_LONGUEUR_NOM = 28;
inline constexpr std::size_t CENTRALE_LONGUEUR_EXTRA = 30;
inline constexpr std::size_t CENTRALE_LONGUEUR_COMMENTAIRE = 32;
inline constexpr std::size_t CENTRALE_DEBUT_LOCAL = 42;

// Local file header: fixed part's size, and the lengths that precede the entry's data.
inline constexpr std::size_t TAILLE_ENTETE_LOCAL = 30;
inline constexpr std::size_t LOCAL_LONGUEUR_NOM = 26;
inline constexpr std::size_t LOCAL_LONGUEUR_EXTRA = 28;

// Compression methods.
inline constexpr std::uint16_t METHODE_STOCKEE = 0;
inline constexpr std::uint16_t METHODE_DEFLATE = 8;

/// One entry of the central directory; views into the archive's bytes.
struct Entree {
    std::string_view nom;
    std::uint16_t methode = METHODE_STOCKEE;
    std::uint32_t taille = 0;    ///< uncompressed size, as recorded
    std::string_view compressee; ///< the entry's data as stored
};

/// The central directory's entries, in order; nullopt unless the archive ends with its
/// end record, the directory sits right before it, and every entry and its data lie
/// inside the archive.
std::optional<std::vector<Entree>> repertoire(std::string_view archive);

/// Hands the entry's uncompressed bytes to `recevoir`, piece by piece; false for an unknown
/// method or deflate data that do not end where they should. The recorded size is not
/// checked here.
bool decompresser(const Entree& entree,
                  const std::function<void(const char*, std::size_t)>& recevoir);

} // namespace zorvane::zip
