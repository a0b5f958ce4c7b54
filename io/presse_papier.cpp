/*
 * Puts an HTML fragment and its plain-text twin on the clipboard by one of two routes. The Windows
 * route writes a CF_HTML document and UTF-16 text into global memory blocks through
 * SystemePressePapier, and must close the clipboard once it has opened it. The Qt route hands both
 * forms over in one QMimeData. Only the Windows sequence sets the shared last error.
 */
#include "io/presse_papier.h"

#include "core/texte.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <typeinfo>
#include <vector>

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

namespace zorvane::presse_papier {

namespace {

// Process-wide, touched by the interface thread only.
std::optional<std::string> g_derniere_erreur;

// The lengths of these two strings enter the header's offsets, and the fragment must directly
// follow the first one and precede the second.
constexpr std::string_view DEBUT_DOCUMENT = "<html>\r\n<body>\r\n<!--StartFragment-->";
constexpr std::string_view FIN_DOCUMENT = "<!--EndFragment-->\r\n</body>\r\n</html>";

// Each number is padded to ten digits, so the header has the same length whatever the offsets, and
// _construire_cf_html can measure it with zeros before it knows the real ones.
std::string entete(std::size_t debut_html, std::size_t fin_html, std::size_t debut_fragment,
                   std::size_t fin_fragment) {
    char tampon[160];
    std::snprintf(tampon, sizeof tampon,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\n"
                  "StartFragment:%010zu\r\nEndFragment:%010zu\r\n",
                  debut_html, fin_html, debut_fragment, fin_fragment);
    return tampon;
}

// The text as UTF-16 little-endian code units followed by one NUL, without byte-order mark.
std::vector<unsigned char> utf16le_termine(std::string_view texte_utf8) {
    std::vector<unsigned char> octets;
    const auto ajouter = [&](char16_t unite) {
        octets.push_back(static_cast<unsigned char>(unite & 0xFF));
        octets.push_back(static_cast<unsigned char>(unite >> 8));
    };
    for (char32_t c : texte::vers_points_code(texte_utf8)) {
        if (c >= 0x10000) {
            // Beyond U+FFFF a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose top bits give D83D and low ten bits DE00, stored as 3D D8 00 DE.
            c -= 0x10000;
            ajouter(static_cast<char16_t>(0xD800 + (c >> 10)));
            ajouter(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            ajouter(static_cast<char16_t>(c));
        }
    }
    ajouter(0);
    return octets;
}

// typeid on the reference gives the dynamic type, so a derived exception is reported under its own
// name.
std::string nom_type(const std::exception& e) {
    const char* nom = typeid(e).name();
#if defined(__GNUG__)
    int statut = 0;
    // __cxa_demangle returns a malloc'ed string, hence std::free as the deleter; if it fails, the
    // raw name is returned below.
    std::unique_ptr<char, void (*)(void*)> lisible(
        abi::__cxa_demangle(nom, nullptr, nullptr, &statut), std::free);
    if (statut == 0 && lisible)
        return lisible.get();
#endif
    return nom;
}

// Why the sequence stopped; the text recorded as the last error.
struct Echec {
    std::string message;
};

// Allocates, fills and hands over one block; a block the clipboard refuses is freed.
void transmettre(SystemePressePapier& systeme, unsigned format, const void* donnees,
                 std::size_t taille, const char* genre) {
    const SystemePressePapier::Bloc bloc = systeme.allouer(GMEM_MOVEABLE, taille);
    if (bloc == 0)
        throw Echec{std::string("GlobalAlloc (") + genre + ") a échoué"};
    bool accepte = false;
    try {
        void* memoire = systeme.verrouiller(bloc);
        if (memoire == nullptr)
            throw Echec{std::string("GlobalLock (") + genre + ") a échoué"};
        std::memcpy(memoire, donnees, taille);
        // Unlocked before the hand-over, because an accepted block belongs to the system and must
        // not be touched again.
        systeme.deverrouiller(bloc);
        accepte = systeme.definir_donnees(format, bloc);
    } catch (...) {
        systeme.liberer(bloc);
        throw;
    }
    // Outside the try block on purpose: thrown inside it, this failure would reach the catch and
    // free the block twice.
    if (!accepte) {
        systeme.liberer(bloc);
        throw Echec{std::string("SetClipboardData (") + genre + ") a échoué"};
    }
}

} // namespace

bool html_disponible() {
#if defined(_WIN32)
    return true;
#else
    return false;
#endif
}

std::optional<std::string> derniere_erreur() {
    return g_derniere_erreur;
}

std::string _construire_cf_html(std::string_view fragment) {
    // Offsets count UTF-8 bytes from the start of the header. For the 8-byte fragment "<b>H</b>",
    // the header ends at 105, the fragment runs from 141 to 149 and the document ends at 185.
    const std::size_t debut_html = entete(0, 0, 0, 0).size();
    const std::size_t debut_fragment = debut_html + DEBUT_DOCUMENT.size();
    const std::size_t fin_fragment = debut_fragment + fragment.size();
    const std::size_t fin_html = fin_fragment + FIN_DOCUMENT.size();
    std::string document = entete(debut_html, fin_html, debut_fragment, fin_fragment);
    document += DEBUT_DOCUMENT;
    document += fragment;
    document += FIN_DOCUMENT;
    return document;
}

bool _copier_html_par(SystemePressePapier& systeme, std::string_view fragment_html,
                      std::string_view texte_secours) {
    g_derniere_erreur.reset();
    bool ouvert = false;
    // Opening has its own try block because a clipboard that was not opened must not be closed:
    // these failures return before fermer.
    try {
        ouvert = systeme.ouvrir();
    } catch (const std::exception& e) {
        g_derniere_erreur = nom_type(e) + ": " + e.what();
        return false;
    }
    if (!ouvert) {
        g_derniere_erreur =
            "OpenClipboard a échoué (presse-papier verrouillé par un autre programme ?)";
        return false;
    }
    bool reussi = false;
    try {
        systeme.vider(); // its result changes nothing: the formats below replace the content
        std::string document = _construire_cf_html(fragment_html);
        const unsigned format_html = systeme.enregistrer_format(NOM_FORMAT_HTML);
        // Added after the offsets are computed, so EndHTML does not count the terminator.
        document.push_back('\0');
        transmettre(systeme, format_html, document.data(), document.size(), "HTML");
        const std::vector<unsigned char> texte = utf16le_termine(texte_secours);
        // If this second hand-over fails the result is false, although the HTML block has already
        // been accepted.
        transmettre(systeme, CF_UNICODETEXT, texte.data(), texte.size(), "texte");
        reussi = true;
    } catch (const Echec& echec) {
        g_derniere_erreur = echec.message;
    } catch (const std::exception& e) {
        g_derniere_erreur = nom_type(e) + ": " + e.what();
    } catch (...) {
        g_derniere_erreur = "exception: inconnue";
    }
    // Reached after success and after each of the handlers above, so an opened clipboard does not
    // stay locked for other programs.
    systeme.fermer();
    return reussi;
}

#if defined(_WIN32)
SystemePressePapier& systeme_windows();
#endif

bool copier_html(std::string_view fragment_html, std::string_view texte_secours) {
#if defined(_WIN32)
    return _copier_html_par(systeme_windows(), fragment_html, texte_secours);
#else
    (void)fragment_html;
    (void)texte_secours;
    return false;
#endif
}

bool texte_riche_disponible() {
    // The cast gives null both without an application and with a console-only one; it comes first
    // because clipboard() needs a QGuiApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::clipboard() != nullptr;
}

bool copier_texte_riche(std::string_view fragment_html, std::string_view texte_brut) {
    if (!texte_riche_disponible())
        return false;
    auto* donnees = new QMimeData;
    // The explicit size matters: a string_view need not end with a NUL.
    donnees->setHtml(
        QString::fromUtf8(fragment_html.data(), static_cast<qsizetype>(fragment_html.size())));
    donnees->setText(
        QString::fromUtf8(texte_brut.data(), static_cast<qsizetype>(texte_brut.size())));
    QGuiApplication::clipboard()->setMimeData(donnees); // the clipboard takes ownership
    return true;
}

} // namespace zorvane::presse_papier
