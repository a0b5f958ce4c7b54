#pragma once
// The check for a newer published version, and the "mailto:" link that proposes a compound
// to the makers of the system. Nothing is sent in the background: the link only opens the
// user's mail program with a ready-made message.

#include <QUrl>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::mise_a_jour {

/// Host name of the product's web site (a build setting, shared with the interface texts).
std::string_view HOTE_SITE();
/// Where the latest version number is published: https://<HOTE_SITE>/version.txt.
QUrl URL_VERSION();
/// Recipient of compound proposals (a build setting).
std::string_view ADRESSE_SOUMISSION();
/// Time-out of the version request, in seconds: for the whole call, connection included.
inline constexpr int DELAI_VERIFICATION_SECONDES = 4;
/// Most bytes of the answer read: a version file is a few bytes, and a larger answer is not
/// kept in memory; its first bytes are the text read.
inline constexpr int TAILLE_MAX_REPONSE = 4096;
/// Most characters of a remote version shown to the user.
inline constexpr std::size_t LONGUEUR_MAX_VERSION_AFFICHEE = 32;

enum class EtatVersion {
    a_jour,    ///< the running version is at least as recent, or the text is no version
    nouvelle,  ///< the published version is strictly more recent
    hors_ligne ///< the version file could not be read, or is empty
};

struct Verification {
    EtatVersion etat;
    std::optional<std::string> version_distante; ///< the text read; none when offline
};

/// Fetches `adresse` (http or https, the system's certificates) and compares the text read
/// (at most TAILLE_MAX_REPONSE bytes), trimmed, with the running version. Waits at most
/// DELAI_VERIFICATION_SECONDES in all while the calling thread's events keep being processed
/// (a QCoreApplication must exist). Never
/// throws: no network, a refused connection, an error status, the time-out, another scheme
/// or a malformed address all give hors_ligne.
Verification verifier_nouvelle_version(const QUrl& adresse = URL_VERSION());

/// A remote version as the interface shows it: on one line (white space and control
/// characters removed, which a version number only has around its parts) and at most
/// LONGUEUR_MAX_VERSION_AFFICHEE characters, a longer one cut with "…".
std::string version_affichable(std::string_view version);

/// Whether the dotted version `a` is strictly more recent than `b`, part by part as
/// numbers ("1.10.0" after "1.7.0", "1.7.0.1" after "1.7.0"). False when either is not a
/// version number ("1.8.0-beta", "", "1..0"). Never throws.
bool _version_plus_recente(std::string_view a, std::string_view b);

/// "mailto:<ADRESSE_SOUMISSION>?subject=…&body=…" with the French proposal message; every
/// byte of the UTF-8 subject and body other than A-Z a-z 0-9 _ . - ~ is percent-encoded.
/// An empty explanation is written "(aucune)".
std::string construire_lien_soumission(std::string_view langue, std::string_view nom,
                                       std::string_view formule, std::string_view explication = {});

} // namespace zorvane::mise_a_jour
