/*
 * Finds the entries of an in-memory zip from its end record backwards and streams out their bytes.
 * repertoire checks offsets before reading through them and returns views, not copies, so the
 * archive's bytes must outlive each Entree and any decompresser call on it.
 */
#include "io/lecture_zip.h"

#include <zlib.h>

namespace zorvane::zip {

namespace {

// Little-endian, with no bounds check: the caller must know that i + 1 is inside z. The
// std::uint8_t casts stop bytes of 0x80 and up from being sign-extended; bytes 34 12 give 0x1234.
std::uint32_t u16(std::string_view z, std::size_t i) {
    return std::uint32_t(std::uint8_t(z[i])) | std::uint32_t(std::uint8_t(z[i + 1])) << 8;
}

std::uint32_t u32(std::string_view z, std::size_t i) {
    return u16(z, i) | u16(z, i + 2) << 16;
}

} // namespace

std::optional<std::vector<Entree>> repertoire(std::string_view z) {
    if (z.size() < TAILLE_FIN_REPERTOIRE) {
        return std::nullopt;
    }
    const std::size_t fin = z.size() - TAILLE_FIN_REPERTOIRE;
    // The sum is taken in 64 bits so that two large fields cannot wrap round to fin. With 150
    // bytes, fin is 128, and a directory of 48 bytes must start at 80.
    if (u32(z, fin) != SIGNATURE_FIN_REPERTOIRE ||
        std::uint64_t(u32(z, fin + FIN_TAILLE_REPERTOIRE)) + u32(z, fin + FIN_DEBUT_REPERTOIRE) !=
            fin) {
        return std::nullopt;
    }
    std::vector<Entree> entrees;
    std::size_t p = u32(z, fin + FIN_DEBUT_REPERTOIRE);
    for (std::uint32_t n = u16(z, fin + FIN_NOMBRE_ENTREES); n > 0; --n) {
        if (p + TAILLE_ENTREE_CENTRALE > fin || u32(z, p) != SIGNATURE_ENTREE_CENTRALE) {
            return std::nullopt;
        }
        const std::size_t taille_compressee = u32(z, p + CENTRALE_TAILLE_COMPRESSEE);
        const std::size_t longueur_nom = u16(z, p + CENTRALE_LONGUEUR_NOM);
        const std::size_t local = u32(z, p + CENTRALE_DEBUT_LOCAL);
        if (p + TAILLE_ENTREE_CENTRALE + longueur_nom > fin || local + TAILLE_ENTETE_LOCAL > fin) {
            return std::nullopt;
        }
        // The local header's own name and extra lengths place the data, as its extra field may
        // differ from the central one.
        const std::size_t donnees = local + TAILLE_ENTETE_LOCAL +
                                    u16(z, local + LOCAL_LONGUEUR_NOM) +
                                    u16(z, local + LOCAL_LONGUEUR_EXTRA);
        if (donnees + taille_compressee > fin) {
            return std::nullopt;
        }
        entrees.push_back({z.substr(p + TAILLE_ENTREE_CENTRALE, longueur_nom),
                           std::uint16_t(u16(z, p + CENTRALE_METHODE)), u32(z, p + CENTRALE_TAILLE),
                           z.substr(donnees, taille_compressee)});
        p += TAILLE_ENTREE_CENTRALE + longueur_nom + u16(z, p + CENTRALE_LONGUEUR_EXTRA) +
             u16(z, p + CENTRALE_LONGUEUR_COMMENTAIRE);
    }
    return entrees;
}

bool decompresser(const Entree& entree,
                  const std::function<void(const char*, std::size_t)>& recevoir) {
    if (entree.methode == METHODE_STOCKEE) {
        recevoir(entree.compressee.data(), entree.compressee.size());
        return true;
    }
    if (entree.methode != METHODE_DEFLATE) {
        return false;
    }
    // Zeroed allocator fields make zlib use its default ones; negative window bits mean raw
    // deflate, without a zlib header.
    z_stream flux{};
    if (inflateInit2(&flux, -MAX_WBITS) != Z_OK) {
        return false;
    }
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entree.compressee.data()));
    flux.avail_in = uInt(entree.compressee.size());
    char tampon[1 << 16];
    int r = Z_OK;
    while (r == Z_OK) {
        flux.next_out = reinterpret_cast<Bytef*>(tampon);
        flux.avail_out = sizeof tampon;
        r = inflate(&flux, Z_NO_FLUSH);
        // The buffer is reused on the next turn, so recevoir must use or copy the bytes at once.
        // Pieces already delivered are not taken back if the result is false.
        recevoir(tampon, sizeof tampon - flux.avail_out);
        if (r == Z_BUF_ERROR && flux.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&flux);
    return r == Z_STREAM_END;
}

} // namespace zorvane::zip
