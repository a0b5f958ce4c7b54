#pragma once
// The analysis of a whole word list, kept on disk with a fingerprint of the list so that the
// same list is not decomposed again. Two places are read before computing: the user's cache
// in the data folder, then the factory cache shipped with the program. Every read problem is
// a miss and every write problem is ignored: nothing here fails but the analysis itself.
//
// A cache file is ours alone (little-endian):
//   "ZORVCACH"  8 bytes   magic
//   version     u32       FORMAT_CACHE
//   mode        u8        1 "normalise", 0 strict; then 3 zero bytes
//   empreinte   64 bytes  the fingerprint's hexadecimal digits
//   nb_mots     u64       number of results
//   taille      u64       bytes of the body
//   body        for each result: varint word length, the word's UTF-8 bytes, varint number
//               of decompositions, then for each: varint length and that many atomic numbers
//   somme       32 bytes  SHA-256 of everything before it
// (varint: unsigned LEB128.)

#include "core/solver.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cache_analyse {

inline constexpr std::uint32_t FORMAT_CACHE = 1;
inline constexpr std::string_view EXTENSION_CACHE = ".zca";
/// Largest cache file read back (64 MiB, far above any dictionary's); a larger record is
/// neither read nor written.
inline constexpr std::uint64_t TAILLE_MAX_CACHE = 64ULL << 20;

/// The user cache folder: `cache_analyse` in the data folder.
const std::filesystem::path& DOSSIER_CACHE();
/// The factory cache folder: `cache_precalcule` in the program folder.
std::filesystem::path DOSSIER_CACHE_USINE();

/// SHA-256 of the words sorted by code point (duplicates kept) and joined by single line
/// feeds, as 64 lower-case hexadecimal digits. Ignores the order of the list.
std::string empreinte(const std::vector<std::string>& mots);

/// File name of a language and mode in a cache folder: "fr_normalise.zca".
std::string nom_fichier_cache(std::string_view langue, std::string_view mode);

/// The bytes of a cache file holding `resultats` for a list of that fingerprint and mode.
std::string encoder_cache(std::string_view empreinte, std::string_view mode,
                          const solver::Resultats& resultats);
/// The results stored in those bytes when they are a whole, undamaged cache record for that
/// fingerprint and mode; nullopt otherwise. Safe on any input.
std::optional<solver::Resultats> decoder_cache(std::string_view octets, std::string_view empreinte,
                                               std::string_view mode);

/// `decoder_cache` over a file; a file that is missing or unreadable is nullopt too.
std::optional<solver::Resultats> lire_cache(const std::filesystem::path& fichier,
                                            std::string_view empreinte, std::string_view mode);
/// Writes a cache file (creating its folder) through a temporary file and a rename, so a
/// reader never sees half a file even with several writers at once. False on any error, and
/// without writing when the record would be over TAILLE_MAX_CACHE.
bool ecrire_cache(const std::filesystem::path& fichier, std::string_view empreinte,
                  std::string_view mode, const solver::Resultats& resultats) noexcept;

/// `solver::analyser_mots(mots, mode)`, taken from the user cache, else from the factory
/// cache (then copied to the user cache), else computed and written to the user cache.
/// A cached value computed from the same words in another order keeps that other order.
solver::Resultats analyser_avec_cache(const std::vector<std::string>& mots, std::string_view langue,
                                      std::string_view mode);
/// The same with explicit user and factory cache folders.
solver::Resultats analyser_avec_cache(const std::vector<std::string>& mots, std::string_view langue,
                                      std::string_view mode,
                                      const std::filesystem::path& dossier_cache,
                                      const std::filesystem::path& dossier_usine);

/// Deletes every file of the user cache folder; errors are skipped. The factory cache is
/// never touched.
void vider_cache();
void vider_cache(const std::filesystem::path& dossier);

} // namespace zorvane::cache_analyse
