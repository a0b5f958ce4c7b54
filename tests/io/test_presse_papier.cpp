// The CF_HTML document and the formatted copy's sequence against a clipboard double that
// records every call, holds the blocks it was given and can fail at any step.

#include "io/presse_papier.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zorvane::presse_papier;
using Bloc = SystemePressePapier::Bloc;

// Checks _construire_cf_html on literal bytes, then runs _copier_html_par against a clipboard
// double and reads back its counters, blocks and formats. A case scripts a failure by call index
// before the copy starts: index 0 hits the HTML block and index 1 the text block, because HTML
// goes first. The double tracks who owns a block, so a leak, a double release or a release after
// handover shows up as a failed check. The error read by derniere_erreur() outlives a copy, which
// the final test relies on.
constexpr unsigned FORMAT_HTML = 49350;

class PressePapierFactice : public SystemePressePapier {
public:
    // Scripted failures; the index counts the calls of that kind, from 0.
    bool ouverture_possible = true;
    // The counters start at 0, so -1 matches no call and means that nothing fails.
    int allocation_refusee = -1;
    int verrou_refuse = -1;
    int verrou_qui_lance = -1;
    int donnees_refusees = -1;

    int ouvertures = 0, fermetures = 0, verrous_actifs = 0;
    std::map<Bloc, std::vector<unsigned char>> blocs;       // every block allocated
    // A block leaves this set when the clipboard accepts it or when it is freed, so an empty set
    // after a copy means no block leaked.
    std::set<Bloc> a_nous;                                  // blocks still the program's own
    std::map<unsigned, std::vector<unsigned char>> formats; // what the clipboard holds

    bool ouvrir() override {
        ++ouvertures;
        return ouverture_possible;
    }
    bool vider() override {
        EXPECT_TRUE(ouvert());
        formats.clear();
        return true;
    }
    unsigned enregistrer_format(std::u16string_view nom) override {
        EXPECT_EQ(nom, u"HTML Format");
        return FORMAT_HTML;
    }
    Bloc allouer(unsigned drapeaux, std::size_t taille) override {
        EXPECT_EQ(drapeaux, GMEM_MOVEABLE);
        // The counter moves even when the call is refused, so the index counts attempts rather
        // than successes.
        if (allocations_++ == allocation_refusee)
            return 0;
        const Bloc bloc = prochain_++;
        // The non-zero fill makes unwritten bytes visible: a forgotten NUL terminator would show
        // as 0xCD instead of passing by luck.
        blocs[bloc].assign(taille, 0xCD);
        a_nous.insert(bloc);
        return bloc;
    }
    void* verrouiller(Bloc bloc) override {
        // Both failures leave before verrous_actifs goes up, so a lock that was not granted must
        // not be matched by an unlock.
        const int n = verrouillages_++;
        if (n == verrou_qui_lance)
            throw std::runtime_error("panne");
        if (n == verrou_refuse)
            return nullptr;
        ++verrous_actifs;
        return blocs.at(bloc).data();
    }
    void deverrouiller(Bloc) override { --verrous_actifs; }
    bool definir_donnees(unsigned format, Bloc bloc) override {
        EXPECT_TRUE(ouvert());
        EXPECT_EQ(verrous_actifs, 0) << "bloc encore verrouillé";
        if (definitions_++ == donnees_refusees)
            return false;
        // Ownership passes on success alone. A refusal returned earlier, which leaves the block in
        // a_nous for the caller to free.
        a_nous.erase(bloc);
        formats[format] = blocs.at(bloc);
        return true;
    }
    void liberer(Bloc bloc) override {
        // liberer() keeps the bytes in blocs, so a test can still inspect a block after its
        // release.
        EXPECT_TRUE(a_nous.count(bloc)) << "bloc du système libéré, ou libéré deux fois";
        a_nous.erase(bloc);
    }
    void fermer() override { ++fermetures; }

    // A refused opening still counts in ouvertures, hence the second condition: without it the
    // double would look open after a failed ouvrir().
    bool ouvert() const { return ouvertures > fermetures && ouverture_possible; }
    std::size_t nb_blocs() const { return blocs.size(); }

private:
    Bloc prochain_ = 0x1000;
    int allocations_ = 0, verrouillages_ = 0, definitions_ = 0;
};

std::vector<unsigned char> octets(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(DocumentCfHtml, EnteteDeCentCinqOctetsEtDecalagesEnOctetsUtf8) {
    const std::string doc = _construire_cf_html("é");
    // The header takes 13 + 22 + 20 + 26 + 24 = 105 bytes. The two opening tags and the start
    // marker add 8 + 8 + 20, so the fragment begins at 141, and "é" takes two bytes, up to 143.
    EXPECT_EQ(doc, "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000179\r\n"
                   "StartFragment:0000000141\r\nEndFragment:0000000143\r\n"
                   "<html>\r\n<body>\r\n<!--StartFragment-->é<!--EndFragment-->\r\n</body>\r\n"
                   "</html>");
    EXPECT_EQ(doc.size(), 179U);
    // Ten digits whatever the value keep the header's length constant, so the offsets can be
    // computed before they are written.
    const std::regex ligne("(Version:0\\.9|(StartHTML|EndHTML|StartFragment|EndFragment):[0-9]{10})"
                           "\r\n");
    std::string entete = doc.substr(0, 105);
    std::size_t lignes = 0;
    for (std::sregex_iterator it(entete.begin(), entete.end(), ligne), fin; it != fin; ++it)
        ++lignes;
    EXPECT_EQ(lignes, 5U);
    EXPECT_EQ(doc.substr(105, 6), "<html>");

    // Each offset points where its part begins, in bytes: "Oxygène" is 8 bytes, 7 letters.
    const std::string fragment = "<td>Oxygène</td>";
    const std::string d = _construire_cf_html(fragment);
    const auto valeur = [&](const std::string& champ) {
        // The colon matters: the markers in the body also contain StartFragment and EndFragment,
        // but without one.
        const auto p = d.find(champ + ":");
        return std::stoul(d.substr(p + champ.size() + 1, 10));
    };
    EXPECT_EQ(valeur("StartFragment"), 141U);
    EXPECT_EQ(valeur("EndFragment") - valeur("StartFragment"), fragment.size());
    EXPECT_EQ(fragment.size(), std::string("<td>Oxygene</td>").size() + 1);
    EXPECT_EQ(d.substr(valeur("StartFragment"), fragment.size()), fragment);
    EXPECT_EQ(d.substr(valeur("EndFragment"), 18), "<!--EndFragment-->");
    EXPECT_EQ(valeur("EndHTML"), d.size());
    // After the fragment come the 18-byte end marker, a line break (2), the closing body line (9)
    // and the closing html tag (7): 36 bytes.
    EXPECT_EQ(valeur("EndHTML") - valeur("EndFragment"), 36U);
}

TEST(CopieFormatee, DonneLeHtmlTermineEtLeTexteUtf16EtFermeLePressePapier) {
    PressePapierFactice pp;
    pp.formats[1] = {'x'}; // an earlier content is emptied
    const std::string fragment = "<p>F-Er é</p>";
    EXPECT_TRUE(_copier_html_par(pp, fragment, "F-Er é😀"));
    EXPECT_EQ(derniere_erreur(), std::nullopt);
    EXPECT_EQ(pp.ouvertures, 1);
    EXPECT_EQ(pp.fermetures, 1);
    ASSERT_EQ(pp.formats.size(), 2U);

    std::vector<unsigned char> html = octets(_construire_cf_html(fragment));
    // The terminator belongs to the clipboard block, not to the document, so EndHTML does not
    // count it.
    html.push_back(0);
    EXPECT_EQ(pp.formats.at(FORMAT_HTML), html);
    // UTF-16 little-endian with a surrogate pair, one NUL character, no byte-order mark.
    const std::vector<unsigned char> texte{'F', 0,    '-', 0,    'E',  0,    'r',  0, ' ',
                                           0,   0xE9, 0,   0x3D, 0xD8, 0x00, 0xDE, 0, 0};
    // U+1F600 becomes the pair D83D DE00, stored as 3D D8 00 DE. Eight units and the NUL make 18
    // bytes.
    EXPECT_EQ(pp.formats.at(CF_UNICODETEXT), texte);
    EXPECT_TRUE(pp.a_nous.empty());
}

TEST(CopieFormatee, ChaqueEchecDonneSonTexteFermeEtLibereLesBlocsRefuses) {
    struct Cas {
        const char* nom;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*preparer)(PressePapierFactice&);
        const char* erreur;
        // 1 when the text step fails: the HTML was already handed over and stays on the clipboard.
        std::size_t formats; // what the clipboard holds afterwards
    };
    const std::vector<Cas> cas{
        {"ouverture", [](PressePapierFactice& p) { p.ouverture_possible = false; },
         "OpenClipboard a échoué (presse-papier verrouillé par un autre programme ?)", 0},
        {"allocation HTML", [](PressePapierFactice& p) { p.allocation_refusee = 0; },
         "GlobalAlloc (HTML) a échoué", 0},
        {"verrou HTML", [](PressePapierFactice& p) { p.verrou_refuse = 0; },
         "GlobalLock (HTML) a échoué", 0},
        {"HTML refusé", [](PressePapierFactice& p) { p.donnees_refusees = 0; },
         "SetClipboardData (HTML) a échoué", 0},
        {"allocation texte", [](PressePapierFactice& p) { p.allocation_refusee = 1; },
         "GlobalAlloc (texte) a échoué", 1},
        {"verrou texte", [](PressePapierFactice& p) { p.verrou_refuse = 1; },
         "GlobalLock (texte) a échoué", 1},
        {"texte refusé", [](PressePapierFactice& p) { p.donnees_refusees = 1; },
         "SetClipboardData (texte) a échoué", 1},
        {"exception", [](PressePapierFactice& p) { p.verrou_qui_lance = 1; },
         "std::runtime_error: panne", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PressePapierFactice pp;
        c.preparer(pp);
        EXPECT_FALSE(_copier_html_par(pp, "<p>fer</p>", "F-Er"));
        EXPECT_EQ(derniere_erreur(), std::optional<std::string>(c.erreur));
        // A clipboard that did not open must not be closed; after a successful opening exactly one
        // close is due, even when a lock throws.
        EXPECT_EQ(pp.fermetures, pp.ouverture_possible ? 1 : 0);
        EXPECT_EQ(pp.formats.size(), c.formats);
        EXPECT_TRUE(pp.a_nous.empty()) << "bloc refusé jamais libéré";
        EXPECT_EQ(pp.verrous_actifs, 0);
        if (!pp.ouverture_possible) {
            EXPECT_EQ(pp.nb_blocs(), 0U);
        }
    }
    // A failed lock writes nothing into its block.
    PressePapierFactice pp;
    pp.verrou_refuse = 0;
    _copier_html_par(pp, "<p>fer</p>", "F-Er");
    // The copy stops at the first lock, before the text block is allocated. The assertion also
    // protects the begin() below.
    ASSERT_EQ(pp.nb_blocs(), 1U);
    EXPECT_EQ(pp.blocs.begin()->second,
              std::vector<unsigned char>(pp.blocs.begin()->second.size(), 0xCD));
}

TEST(CopieFormatee, HorsWindowsIndisponibleSansToucherALaDerniereErreur) {
    if (html_disponible())
        GTEST_SKIP() << "CF_HTML existe sur ce système";
    PressePapierFactice reussie;
    // A success leaves no error, the first starting state; the failure below gives the second.
    // Together they catch a copier_html that records an error and one that clears it.
    ASSERT_TRUE(_copier_html_par(reussie, "<p></p>", ""));
    EXPECT_FALSE(copier_html("<p>fer</p>", "F-Er"));
    EXPECT_EQ(derniere_erreur(), std::nullopt);

    PressePapierFactice verrouille;
    verrouille.ouverture_possible = false;
    _copier_html_par(verrouille, "<p></p>", "");
    const auto erreur = derniere_erreur();
    EXPECT_FALSE(copier_html("<p>fer</p>", "F-Er"));
    EXPECT_EQ(derniere_erreur(), erreur);
}

} // namespace
