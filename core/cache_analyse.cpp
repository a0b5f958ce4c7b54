#include "core/cache_analyse.h"

#include "core/fichiers.h"
#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zorvane::cache_analyse {

using solver::ResultatMot;
using solver::Resultats;

namespace {

constexpr std::string_view MAGIE = "ZORVCACH";
constexpr std::size_t TAILLE_EMPREINTE = 64;
constexpr std::size_t TAILLE_ENTETE = 8 + 4 + 4 + TAILLE_EMPREINTE + 8 + 8;
constexpr std::size_t TAILLE_SOMME = 32;
constexpr std::uint64_t TAILLE_MAX = TAILLE_MAX_CACHE;
// Fewest body bytes of one result: word length, one byte of word, count, length, number.
constexpr std::uint64_t OCTETS_MIN_RESULTAT = 5;
constexpr int NUMERO_MAX = 118;

using Somme = std::array<unsigned char, TAILLE_SOMME>;

struct LibererContexte {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Contexte = std::unique_ptr<EVP_MD_CTX, LibererContexte>;

Contexte nouveau_sha256() {
    Contexte c(EVP_MD_CTX_new());
    if (!c || EVP_DigestInit_ex(c.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 indisponible");
    }
    return c;
}

void ajouter(EVP_MD_CTX* c, std::string_view octets) {
    if (!octets.empty() && EVP_DigestUpdate(c, octets.data(), octets.size()) != 1) {
        throw std::runtime_error("SHA-256 indisponible");
    }
}

Somme terminer(EVP_MD_CTX* c) {
    Somme s{};
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(c, s.data(), &n) != 1 || n != s.size()) {
        throw std::runtime_error("SHA-256 indisponible");
    }
    return s;
}

Somme sha256(std::string_view octets) {
    const Contexte c = nouveau_sha256();
    ajouter(c.get(), octets);
    return terminer(c.get());
}

std::string hexadecimal(const Somme& s) {
    static constexpr char CHIFFRES[] = "0123456789abcdef";
    std::string out(2 * s.size(), '0');
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[2 * i] = CHIFFRES[s[i] >> 4];
        out[2 * i + 1] = CHIFFRES[s[i] & 0xF];
    }
    return out;
}

// ---- Sorting words by code point, fast ----
//
// A word's bytes from `profondeur` on, eight at a time, as a big-endian number padded with
// zeros: comparing these numbers orders words as their bytes do, unless they are equal.
// The list is sorted on that number (radix sort when large), and each run of equal numbers
// again on the next eight bytes.

struct Cle {
    std::uint64_t prefixe;
    const std::string* mot;
};

std::uint64_t prefixe(const std::string& s, std::size_t profondeur) {
    unsigned char b[8] = {};
    if (s.size() > profondeur) {
        std::memcpy(b, s.data() + profondeur, std::min<std::size_t>(8, s.size() - profondeur));
    }
    std::uint64_t v = 0;
    for (unsigned char octet : b) {
        v = (v << 8) | octet;
    }
    return v;
}

// Below this size a comparison sort beats the radix sort's fixed cost.
constexpr std::size_t SEUIL_RADIX = 4096;
// Past this depth the remaining runs (long shared prefixes, repeated long words) are sorted
// by comparing the words, which bounds the recursion.
constexpr std::size_t PROFONDEUR_MAX = 64;

// Stable LSD radix sort on `prefixe`, a byte at a time, skipping the bytes all keys share.
void trier_radix(Cle* cles, Cle* tampon, std::size_t n) {
    std::vector<std::array<std::size_t, 256>> comptes(8);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t p = cles[i].prefixe;
        for (int o = 0; o < 8; ++o) {
            ++comptes[o][(p >> (8 * o)) & 0xFF];
        }
    }
    Cle* source = cles;
    Cle* destination = tampon;
    for (int o = 0; o < 8; ++o) {
        auto& c = comptes[o];
        if (std::find(c.begin(), c.end(), n) != c.end()) {
            continue;
        }
        std::size_t position = 0;
        for (auto& k : c) {
            position += std::exchange(k, position);
        }
        for (std::size_t i = 0; i < n; ++i) {
            destination[c[(source[i].prefixe >> (8 * o)) & 0xFF]++] = source[i];
        }
        std::swap(source, destination);
    }
    if (source != cles) {
        std::copy(source, source + n, cles);
    }
}

void trier_cles(Cle* cles, Cle* tampon, std::size_t n, std::size_t profondeur) {
    if (profondeur >= PROFONDEUR_MAX) {
        std::sort(cles, cles + n, [](const Cle& a, const Cle& b) { return *a.mot < *b.mot; });
        return;
    }
    if (profondeur > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            cles[i].prefixe = prefixe(*cles[i].mot, profondeur);
        }
    }
    if (n >= SEUIL_RADIX) {
        trier_radix(cles, tampon, n);
    } else {
        std::sort(cles, cles + n, [](const Cle& a, const Cle& b) { return a.prefixe < b.prefixe; });
    }
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && cles[j].prefixe == cles[i].prefixe) {
            ++j;
        }
        if (j - i > 1) {
            const bool plus_long = std::any_of(
                cles + i, cles + j, [&](const Cle& c) { return c.mot->size() > profondeur + 8; });
            if (plus_long) {
                trier_cles(cles + i, tampon + i, j - i, profondeur + 8);
            } else {
                // Equal up to their ends: the shorter (fewer trailing NUL bytes) comes first.
                std::sort(cles + i, cles + j,
                          [](const Cle& a, const Cle& b) { return a.mot->size() < b.mot->size(); });
            }
        }
        i = j;
    }
}

unsigned char octet_mode(std::string_view mode) {
    return mode == solver::MODE_NORMALISE ? 1 : 0;
}

// ---- Writing ----

void ecrire_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(v >> (8 * i)));
    }
}
void ecrire_u64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(v >> (8 * i)));
    }
}
void ecrire_varint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
std::size_t taille_varint(std::uint64_t v) {
    std::size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// ---- Reading: every count is checked against the bytes that remain ----

struct Lecteur {
    const unsigned char* p;
    const unsigned char* fin;

    std::size_t reste() const { return static_cast<std::size_t>(fin - p); }

    bool varint(std::uint64_t& v) {
        v = 0;
        for (int decalage = 0; decalage < 64; decalage += 7) {
            if (p == fin) {
                return false;
            }
            const unsigned char b = *p++;
            v |= static_cast<std::uint64_t>(b & 0x7F) << decalage;
            if (!(b & 0x80)) {
                return true;
            }
        }
        return false;
    }
};

std::uint64_t lire_u64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}
std::uint32_t lire_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

const unsigned char* octets_de(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The fingerprint a record must hold; nullopt accepts any (the caller compares it later).
using Attendue = std::optional<std::string_view>;

// Whether a header is ours, for that fingerprint and mode, and announces a file of exactly
// `taille_fichier` bytes.
bool entete_valide(std::string_view entete, Attendue attendue, std::string_view mode,
                   std::uint64_t taille_fichier) {
    if (entete.size() < TAILLE_ENTETE || taille_fichier > TAILLE_MAX ||
        taille_fichier < TAILLE_ENTETE + TAILLE_SOMME) {
        return false;
    }
    const unsigned char* e = octets_de(entete);
    if (entete.substr(0, 8) != MAGIE || lire_u32(e + 8) != FORMAT_CACHE ||
        e[12] != octet_mode(mode) || e[13] != 0 || e[14] != 0 || e[15] != 0 ||
        (attendue && entete.substr(16, TAILLE_EMPREINTE) != *attendue)) {
        return false;
    }
    const std::uint64_t nb_mots = lire_u64(e + 16 + TAILLE_EMPREINTE);
    const std::uint64_t corps = lire_u64(e + 24 + TAILLE_EMPREINTE);
    return corps == taille_fichier - TAILLE_ENTETE - TAILLE_SOMME &&
           nb_mots <= corps / OCTETS_MIN_RESULTAT;
}

std::optional<Resultats> decoder_corps(std::string_view corps, std::uint64_t nb_mots) {
    Lecteur l{octets_de(corps), octets_de(corps) + corps.size()};
    Resultats resultats;
    resultats.reserve(static_cast<std::size_t>(nb_mots));
    for (std::uint64_t i = 0; i < nb_mots; ++i) {
        std::uint64_t longueur = 0;
        if (!l.varint(longueur) || longueur == 0 || longueur > l.reste()) {
            return std::nullopt;
        }
        const std::string_view mot(reinterpret_cast<const char*>(l.p),
                                   static_cast<std::size_t>(longueur));
        l.p += longueur;
        if (!texte::est_utf8_valide(mot)) {
            return std::nullopt;
        }
        std::uint64_t nb = 0;
        if (!l.varint(nb) || nb == 0 || nb > solver::LIMITE_SOLUTIONS || nb * 2 > l.reste()) {
            return std::nullopt;
        }
        ResultatMot& r = resultats.emplace_back();
        r.mot = mot;
        r.decompositions.reserve(static_cast<std::size_t>(nb));
        for (std::uint64_t k = 0; k < nb; ++k) {
            std::uint64_t n = 0;
            if (!l.varint(n) || n == 0 || n > l.reste()) {
                return std::nullopt;
            }
            const unsigned char* debut = l.p;
            l.p += n;
            if (std::any_of(debut, l.p, [](unsigned char z) { return z == 0 || z > NUMERO_MAX; })) {
                return std::nullopt;
            }
            r.decompositions.emplace_back(debut, l.p);
        }
    }
    if (l.p != l.fin) {
        return std::nullopt;
    }
    return resultats;
}

std::optional<Resultats> decoder(std::string_view octets, Attendue attendue,
                                 std::string_view mode) {
    if (!entete_valide(octets, attendue, mode, octets.size())) {
        return std::nullopt;
    }
    const std::string_view contenu = octets.substr(0, octets.size() - TAILLE_SOMME);
    const Somme somme = sha256(contenu);
    if (std::memcmp(somme.data(), octets.data() + contenu.size(), TAILLE_SOMME) != 0) {
        return std::nullopt;
    }
    const std::uint64_t nb_mots = lire_u64(octets_de(octets) + 16 + TAILLE_EMPREINTE);
    return decoder_corps(contenu.substr(TAILLE_ENTETE), nb_mots);
}

struct Lu {
    std::string octets;
    Resultats resultats;
    std::string_view empreinte() const {
        return std::string_view(octets).substr(16, TAILLE_EMPREINTE);
    }
};

// Reads the header first, so that a file that is not ours is rejected before its size is
// allocated and read. The size is the open file's: a writer may rename another file over
// the path meanwhile.
// Only a regular file can be a cache: a pipe or a device in its place would block the
// opening or the reading, so it is a miss.
std::FILE* ouvrir_fichier_regulier(const fs::path& fichier) {
#if defined(_WIN32)
    std::error_code err;
    if (!fs::is_regular_file(fichier, err)) {
        return nullptr;
    }
    return _wfopen(fichier.c_str(), L"rb");
#else
    // O_NONBLOCK: opening a pipe without a writer returns at once instead of waiting.
    const int fd = open(fichier.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
    }
    return f;
#endif
}

std::optional<Lu> lire(const fs::path& fichier, Attendue attendue, std::string_view mode) {
    std::FILE* f = ouvrir_fichier_regulier(fichier);
    if (!f) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> garde(f, &std::fclose);
    if (std::fseek(f, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long fin = std::ftell(f);
    if (fin < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    const auto taille = static_cast<std::uint64_t>(fin);
    char entete[TAILLE_ENTETE];
    if (std::fread(entete, 1, sizeof entete, f) != sizeof entete ||
        !entete_valide({entete, sizeof entete}, attendue, mode, taille)) {
        return std::nullopt;
    }
    Lu lu;
    lu.octets.resize(static_cast<std::size_t>(taille));
    std::memcpy(lu.octets.data(), entete, sizeof entete);
    const std::size_t reste = lu.octets.size() - sizeof entete;
    if (std::fread(lu.octets.data() + sizeof entete, 1, reste, f) != reste ||
        std::fgetc(f) != EOF) {
        return std::nullopt;
    }
    auto resultats = decoder(lu.octets, attendue, mode);
    if (!resultats) {
        return std::nullopt;
    }
    lu.resultats = std::move(*resultats);
    return lu;
}

std::optional<Lu> lire_sans_erreur(const fs::path& fichier, Attendue attendue,
                                   std::string_view mode) noexcept {
    if (fichier.empty()) {
        return std::nullopt;
    }
    try {
        return lire(fichier, attendue, mode);
    } catch (...) {
        // Out of memory or no digest: a miss like any other.
        return std::nullopt;
    }
}

bool ecrire_octets(const fs::path& fichier, std::string_view octets) noexcept {
    try {
        std::error_code err;
        fs::create_directories(fichier.parent_path(), err);
        if (err) {
            return false;
        }
        // A file the reading would refuse is not worth its write, and a special file in
        // the cache's place (which the file layer would write into) is left alone. The cache
        // is private: a link there is not followed but removed, so its target is never
        // written.
        if (octets.size() > TAILLE_MAX) {
            return false;
        }
        if (fs::is_symlink(fs::symlink_status(fichier, err)) && !fs::remove(fichier, err)) {
            return false;
        }
        const fs::file_status st = fs::status(fichier, err);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            return false;
        }
        // A lost cache file is only a miss: no need to force it to the disk.
        fichiers::remplacer_fichier(fichier, octets, false);
        return true;
    } catch (...) {
        return false;
    }
}

// Language and mode name the file; anything but plain lower-case letters could leave the folder.
bool nom_sur(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

const fs::path& DOSSIER_CACHE() {
    return paths::DOSSIER_CACHE_ANALYSE();
}

fs::path DOSSIER_CACHE_USINE() {
    return paths::dossier_programme() / "cache_precalcule";
}

std::string empreinte(const std::vector<std::string>& mots) {
    std::vector<Cle> cles;
    cles.reserve(mots.size());
    for (const auto& m : mots) {
        cles.push_back({prefixe(m, 0), &m});
    }
    const auto tampon = std::make_unique_for_overwrite<Cle[]>(cles.size());
    trier_cles(cles.data(), tampon.get(), cles.size(), 0);
    // The joined text goes to the digest in large blocks.
    const Contexte c = nouveau_sha256();
    std::string bloc;
    constexpr std::size_t TAILLE_BLOC = 1 << 16;
    bloc.reserve(TAILLE_BLOC);
    for (std::size_t i = 0; i < cles.size(); ++i) {
        const std::string& mot = *cles[i].mot;
        if (bloc.size() + mot.size() + 1 > TAILLE_BLOC) {
            ajouter(c.get(), bloc);
            bloc.clear();
        }
        if (i > 0) {
            bloc.push_back('\n');
        }
        if (mot.size() >= TAILLE_BLOC) {
            ajouter(c.get(), bloc);
            bloc.clear();
            ajouter(c.get(), mot);
        } else {
            bloc += mot;
        }
    }
    ajouter(c.get(), bloc);
    return hexadecimal(terminer(c.get()));
}

std::string nom_fichier_cache(std::string_view langue, std::string_view mode) {
    std::string nom(langue);
    nom += '_';
    nom += mode;
    nom += EXTENSION_CACHE;
    return nom;
}

namespace {

// Bytes of the body of a record holding `resultats`.
std::uint64_t taille_corps(const Resultats& resultats) {
    std::uint64_t corps = 0;
    for (const auto& r : resultats) {
        corps +=
            taille_varint(r.mot.size()) + r.mot.size() + taille_varint(r.decompositions.size());
        for (const auto& d : r.decompositions) {
            corps += taille_varint(d.size()) + d.size();
        }
    }
    return corps;
}

} // namespace

std::string encoder_cache(std::string_view empreinte_mots, std::string_view mode,
                          const Resultats& resultats) {
    if (empreinte_mots.size() != TAILLE_EMPREINTE) {
        throw std::invalid_argument("empreinte de longueur inattendue");
    }
    const std::uint64_t corps = taille_corps(resultats);
    std::string out;
    out.reserve(static_cast<std::size_t>(TAILLE_ENTETE + corps + TAILLE_SOMME));
    out += MAGIE;
    ecrire_u32(out, FORMAT_CACHE);
    out.push_back(static_cast<char>(octet_mode(mode)));
    out.append(3, '\0');
    out += empreinte_mots;
    ecrire_u64(out, resultats.size());
    ecrire_u64(out, corps);
    for (const auto& r : resultats) {
        ecrire_varint(out, r.mot.size());
        out += r.mot;
        ecrire_varint(out, r.decompositions.size());
        for (const auto& d : r.decompositions) {
            ecrire_varint(out, d.size());
            out.append(reinterpret_cast<const char*>(d.data()), d.size());
        }
    }
    const Somme somme = sha256(out);
    out.append(reinterpret_cast<const char*>(somme.data()), somme.size());
    return out;
}

std::optional<Resultats> decoder_cache(std::string_view octets, std::string_view empreinte_mots,
                                       std::string_view mode) {
    try {
        return decoder(octets, empreinte_mots, mode);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Resultats> lire_cache(const fs::path& fichier, std::string_view empreinte_mots,
                                    std::string_view mode) {
    if (auto lu = lire_sans_erreur(fichier, empreinte_mots, mode)) {
        return std::move(lu->resultats);
    }
    return std::nullopt;
}

bool ecrire_cache(const fs::path& fichier, std::string_view empreinte_mots, std::string_view mode,
                  const Resultats& resultats) noexcept {
    try {
        // Past the reading cap the record would never be read back: neither built nor written.
        if (TAILLE_ENTETE + taille_corps(resultats) + TAILLE_SOMME > TAILLE_MAX) {
            return false;
        }
        return ecrire_octets(fichier, encoder_cache(empreinte_mots, mode, resultats));
    } catch (...) {
        return false;
    }
}

Resultats analyser_avec_cache(const std::vector<std::string>& mots, std::string_view langue,
                              std::string_view mode) {
    return analyser_avec_cache(mots, langue, mode, DOSSIER_CACHE(), DOSSIER_CACHE_USINE());
}

Resultats analyser_avec_cache(const std::vector<std::string>& mots, std::string_view langue,
                              std::string_view mode, const fs::path& dossier_cache,
                              const fs::path& dossier_usine) {
    if (!nom_sur(langue) || !nom_sur(mode)) {
        return solver::analyser_mots(mots, mode);
    }
    const std::string nom = nom_fichier_cache(langue, mode);
    const fs::path fichier = dossier_cache.empty() ? fs::path() : dossier_cache / nom;
    if (!dossier_cache.empty()) {
        fichiers::retirer_temporaires_orphelins(dossier_cache);
    }
    // The user's file is read and checked while the fingerprint is computed, which halves
    // the time of a hit; its stored fingerprint is compared once both are done.
    auto lire_utilisateur = [fichier, m = std::string(mode)] {
        return lire_sans_erreur(fichier, std::nullopt, m);
    };
    std::future<std::optional<Lu>> lecture;
    try {
        lecture = std::async(std::launch::async, lire_utilisateur);
    } catch (const std::system_error&) {
        lecture = std::async(std::launch::deferred, lire_utilisateur);
    }
    const std::string e = empreinte(mots);
    if (auto lu = lecture.get(); lu && lu->empreinte() == e) {
        return std::move(lu->resultats);
    }
    if (auto lu =
            lire_sans_erreur(dossier_usine.empty() ? fs::path() : dossier_usine / nom, e, mode)) {
        // The factory record is valid as it stands: the user's copy is the same bytes.
        if (!fichier.empty()) {
            ecrire_octets(fichier, lu->octets);
        }
        return std::move(lu->resultats);
    }
    Resultats resultats = solver::analyser_mots(mots, mode);
    if (!fichier.empty()) {
        ecrire_cache(fichier, e, mode, resultats);
    }
    return resultats;
}

void vider_cache() {
    vider_cache(DOSSIER_CACHE());
}

void vider_cache(const fs::path& dossier) {
    std::error_code err;
    std::vector<fs::path> fichiers;
    for (fs::directory_iterator it(dossier, err), fin; !err && it != fin; it.increment(err)) {
        std::error_code e;
        if (!it->is_directory(e)) {
            fichiers.push_back(it->path());
        }
    }
    for (const auto& f : fichiers) {
        fs::remove(f, err);
    }
}

} // namespace zorvane::cache_analyse
