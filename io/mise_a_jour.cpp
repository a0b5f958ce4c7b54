/*
 * Downloads a short text, cleans it and compares it with the running version, and separately
 * builds a percent-encoded mail link. The request is asynchronous but is waited for in a local
 * event loop, which ends on the reply, the timer or a full buffer. Versions are compared as lists
 * of digit strings, so no part can overflow an integer. Failures come back as values: hors_ligne
 * for the exchange, false for a text that is no version.
 */
#include "io/mise_a_jour.h"

#include "core/texte.h"
#include "core/zorvane_paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <vector>

#if !defined(ZORVANE_HOTE_SITE) || !defined(ZORVANE_ADRESSE_SOUMISSION)
#error "ZORVANE_HOTE_SITE and ZORVANE_ADRESSE_SOUMISSION are set by the build"
#endif

namespace zorvane::mise_a_jour {

namespace {

// The bytes as UTF-8 with every byte that is not part of a well-formed sequence dropped.
std::string utf8_sans_octets_invalides(std::string_view octets) {
    std::string resultat;
    while (!octets.empty()) {
        // The offset of the first bad byte: what precedes it is kept, that one byte is dropped and
        // the scan resumes right after it. "1." FF "7" becomes "1.7".
        const std::optional<std::size_t> erreur = texte::premiere_erreur_utf8(octets);
        if (!erreur) {
            resultat += octets;
            break;
        }
        resultat += octets.substr(0, *erreur);
        octets.remove_prefix(*erreur + 1);
    }
    return resultat;
}

// A whole decimal number: its sign and its digits without leading zeros ("-0" is zero).
struct Nombre {
    bool negatif = false;
    // Empty for zero. Without leading zeros, a longer string is a larger number, which the
    // comparison relies on.
    std::string chiffres;

    friend int comparer(const Nombre& a, const Nombre& b) {
        if (a.negatif != b.negatif)
            return a.negatif ? -1 : 1;
        int ordre = 0;
        // Length decides first, so "10" beats "7" although '1' sorts before '7'; equal lengths can
        // then be compared as text. The order is that of the absolute values and is turned round
        // for negatives: -3 comes after -5.
        if (a.chiffres.size() != b.chiffres.size())
            ordre = a.chiffres.size() < b.chiffres.size() ? -1 : 1;
        else if (a.chiffres != b.chiffres)
            ordre = a.chiffres < b.chiffres ? -1 : 1;
        return a.negatif ? -ordre : ordre;
    }
};

// One part of a version: white space around it and a leading sign are accepted, then one
// or more decimal digits (any script's), and nothing else.
std::optional<Nombre> lire_partie(std::string_view partie) {
    const std::u32string points = texte::vers_points_code(texte::rogner(partie));
    Nombre nombre;
    std::size_t i = 0;
    if (i < points.size() && (points[i] == U'+' || points[i] == U'-')) {
        nombre.negatif = points[i] == U'-';
        ++i;
    }
    // Nothing left after the optional sign: "", "+" and "-" are refused, which also rejects the
    // empty middle part of "1..0".
    if (i == points.size())
        return std::nullopt;
    for (; i < points.size(); ++i) {
        const int chiffre = texte::valeur_chiffre(points[i]);
        if (chiffre < 0)
            return std::nullopt;
        // Zeros are skipped until a first other digit is stored: "007" gives "7", "100" stays
        // "100" and "000" gives the empty string.
        if (chiffre != 0 || !nombre.chiffres.empty())
            nombre.chiffres += static_cast<char>('0' + chiffre);
    }
    // Zero has a single form, or "-0" would compare as less than "0".
    if (nombre.chiffres.empty())
        nombre.negatif = false;
    return nombre;
}

std::optional<std::vector<Nombre>> lire_version(std::string_view version) {
    if (!texte::est_utf8_valide(version))
        return std::nullopt;
    std::vector<Nombre> parties;
    while (true) {
        const std::size_t point = version.find('.');
        // With no dot left, point is npos and substr takes the whole remainder. After a final dot,
        // as in "1.7.", the remainder is empty and the version is refused.
        const std::optional<Nombre> partie = lire_partie(version.substr(0, point));
        if (!partie)
            return std::nullopt;
        parties.push_back(*partie);
        if (point == std::string_view::npos)
            return parties;
        version.remove_prefix(point + 1);
    }
}

// Explicit ASCII ranges keep the result independent of the locale, unlike isalnum.
bool non_reserve(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-' || c == '~';
}

std::string encoder(std::string_view texte) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string resultat;
    for (const char caractere : texte) {
        // The unsigned value keeps both HEX indexes between 0 and 15 for bytes of 0x80 and up. "é"
        // is the bytes C3 A9 and gives "%C3%A9"; a space gives "%20" and a line feed "%0A".
        const auto c = static_cast<unsigned char>(caractere);
        if (non_reserve(c)) {
            resultat += caractere;
        } else {
            resultat += '%';
            resultat += HEX[c >> 4];
            resultat += HEX[c & 0x0F];
        }
    }
    return resultat;
}

const Verification HORS_LIGNE{EtatVersion::hors_ligne, std::nullopt};

} // namespace

std::string_view HOTE_SITE() {
    return ZORVANE_HOTE_SITE;
}

QUrl URL_VERSION() {
    return QUrl(QStringLiteral("https://%1/version.txt").arg(QString::fromUtf8(ZORVANE_HOTE_SITE)));
}

std::string_view ADRESSE_SOUMISSION() {
    return ZORVANE_ADRESSE_SOUMISSION;
}

Verification verifier_nouvelle_version(const QUrl& adresse) {
    // Checked first because the event loop below needs an application object.
    if (QCoreApplication::instance() == nullptr || !adresse.isValid() || adresse.host().isEmpty())
        return HORS_LIGNE;
    const QString schema = adresse.scheme().toLower();
    if (schema != QLatin1String("https") && schema != QLatin1String("http"))
        return HORS_LIGNE;

    constexpr int delai_ms = DELAI_VERIFICATION_SECONDES * 1000;
    QNetworkAccessManager gestionnaire;
    QNetworkRequest requete(adresse);
    requete.setTransferTimeout(delai_ms);
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reponse = gestionnaire.get(requete);
    // Qt keeps no more than this of the answer waiting to be read.
    reponse->setReadBufferSize(TAILLE_MAX_REPONSE);

    // The whole exchange, connection included, gets at most the time-out; the caller's
    // windows keep painting meanwhile. The answer is read as it comes, up to its cap.
    QEventLoop boucle;
    // Bounds the whole exchange, whereas the request's own transfer time-out starts again when
    // data move, so a slow trickle could outlast it.
    QTimer minuterie;
    minuterie.setSingleShot(true);
    minuterie.setTimerType(Qt::PreciseTimer);
    QByteArray octets;
    bool plein = false;
    const auto lire = [&] {
        // Asks only for the room left: with 4000 bytes held, at most 96 more. The answer counts as
        // too long only if bytes are still waiting once the cap is reached, so one of exactly 4096
        // bytes ends normally.
        octets += reponse->read(TAILLE_MAX_REPONSE - octets.size());
        if (octets.size() >= TAILLE_MAX_REPONSE && !reponse->atEnd()) {
            plein = true;
            boucle.quit();
        }
    };
    QObject::connect(reponse, &QNetworkReply::readyRead, &boucle, lire);
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&minuterie, &QTimer::timeout, &boucle, &QEventLoop::quit);
    minuterie.start(delai_ms);
    // A reply that has already finished emits no further signal, and the loop would then wait for
    // the timer.
    if (!reponse->isFinished())
        boucle.exec();
    // Without an HTTP status the attribute is empty and toInt gives 0, which the range tests below
    // turn into hors_ligne.
    const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (plein) {
        // More than a version file holds: its first bytes are enough, the rest is not read.
        reponse->abort();
        // Only the status is tested here, since abort itself puts the reply in error.
        if (statut < 200 || statut > 299)
            return HORS_LIGNE;
    } else {
        if (!reponse->isFinished()) {
            reponse->abort();
            return HORS_LIGNE;
        }
        if (reponse->error() != QNetworkReply::NoError || statut < 200 || statut > 299)
            return HORS_LIGNE;
        // Collects what is still buffered after the last readyRead; the cap holds here too.
        lire();
    }

    // The cap may cut a multi-byte character in two, and lire_version refuses a text that is not
    // valid UTF-8, so the stray bytes are removed first.
    const std::string texte_lu(texte::rogner(
        utf8_sans_octets_invalides(std::string_view(octets.constData(), octets.size()))));
    if (texte_lu.empty())
        return HORS_LIGNE;
    // A text that is no version, such as a web page, compares as false and so gives a_jour, with
    // that text in version_distante.
    const bool plus_recente = _version_plus_recente(texte_lu, paths::VERSION_ACTUELLE);
    return {plus_recente ? EtatVersion::nouvelle : EtatVersion::a_jour, texte_lu};
}

std::string version_affichable(std::string_view version) {
    std::u32string points;
    for (const char32_t c : texte::vers_points_code(version)) {
        // Besides white space, drops the control characters below 0x20 and from 0x7F to 0x9F.
        if (!texte::est_espace(c) && c >= 0x20 && !(c >= 0x7F && c <= 0x9F))
            points += c;
    }
    // Counted in code points, after the removal: 40 of them become the first 32 plus "…", 33 in
    // all.
    if (points.size() > LONGUEUR_MAX_VERSION_AFFICHEE) {
        points.resize(LONGUEUR_MAX_VERSION_AFFICHEE);
        points += U'…';
    }
    return texte::vers_utf8(points);
}

bool _version_plus_recente(std::string_view a, std::string_view b) {
    const std::optional<std::vector<Nombre>> va = lire_version(a);
    const std::optional<std::vector<Nombre>> vb = lire_version(b);
    if (!va || !vb)
        return false;
    for (std::size_t i = 0; i < va->size() && i < vb->size(); ++i) {
        if (const int ordre = comparer((*va)[i], (*vb)[i]); ordre != 0)
            return ordre > 0;
    }
    return va->size() > vb->size();
}

std::string construire_lien_soumission(std::string_view langue, std::string_view nom,
                                       std::string_view formule, std::string_view explication) {
    const std::string sujet = "Nouveau composé Zorvane Mixes";
    std::string corps;
    corps += "Langue : " + std::string(langue) + "\n";
    corps += "Nom : " + std::string(nom) + "\n";
    corps += "Formule : " + std::string(formule) + "\n";
    corps += "Explication : " + (explication.empty() ? "(aucune)" : std::string(explication));
    corps += "\n\n(message pré-rempli par Zorvane -- vous pouvez modifier ce texte avant l'envoi)";
    // Subject and body are encoded as wholes, after assembly, so a '&' or '?' typed in a field
    // cannot end or start a link parameter: "a&b" travels as "a%26b". The address is inserted as
    // it is.
    return "mailto:" + std::string(ADRESSE_SOUMISSION()) + "?subject=" + encoder(sujet) +
           "&body=" + encoder(corps);
}

} // namespace zorvane::mise_a_jour
