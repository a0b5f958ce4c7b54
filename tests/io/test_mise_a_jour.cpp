// The version check against a loopback HTTP server of the test's own (nothing leaves the
// machine), the version comparison and the proposal link.

#include "io/mise_a_jour.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zorvane::mise_a_jour;

// The check runs a Qt event loop, which needs an application object for the whole program.
class ApplicationQt : public ::testing::Environment {
public:
    // QCoreApplication keeps references to argc and argv, which must live as long as it does;
    // static variables outlast this method. The name is a writable array because argv holds
    // non-const pointers.
    void SetUp() override {
        static int argc = 1;
        static char nom[] = "io_mise_a_jour";
        static char* argv[] = {nom, nullptr};
        application_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Destroys the application after the last test, while main is still running, and not during
    // the destruction of static objects.
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QCoreApplication> application_;
};
// Runs before main, when this variable is initialised, so the environment is registered before the
// tests start. GoogleTest takes ownership of the object.
[[maybe_unused]] auto* const environnement_qt =
    ::testing::AddGlobalTestEnvironment(new ApplicationQt);

// A one-page HTTP server on 127.0.0.1: it answers every request with `statut` and `corps`,
// or, with `muet`, accepts the connection and never answers. It runs in the test's thread,
// served by the event loop the check itself runs.
class ServeurLocal {
public:
    ServeurLocal(int statut, QByteArray corps, bool muet = false)
        : statut_(statut), corps_(std::move(corps)), muet_(muet) {
        QObject::connect(&serveur_, &QTcpServer::newConnection, [this] { accepter(); });
        // Port 0 lets the system choose a free port, so runs side by side do not collide. url()
        // asks the server for the number it received.
        serveur_.listen(QHostAddress::LocalHost, 0);
    }

    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(serveur_.serverPort()));
    }
    /// The request lines received, each up to its first line end.
    const std::vector<QByteArray>& requetes() const { return requetes_; }

private:
    void accepter() {
        // One signal may stand for several waiting connections; the loop takes them until
        // nextPendingConnection returns null.
        while (QTcpSocket* client = serveur_.nextPendingConnection()) {
            // TCP may deliver a request in several pieces. The buffer belongs to one connection
            // and lives as long as the lambda that holds it.
            auto recu = std::make_shared<QByteArray>();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, recu] {
                *recu += client->readAll();
                // A blank line ends the request headers. A mute server stops here each time: it
                // records no request and leaves the connection open.
                if (!recu->contains("\r\n\r\n") || muet_)
                    return;
                requetes_.push_back(recu->left(recu->indexOf("\r\n")));
                client->write("HTTP/1.1 " + QByteArray::number(statut_) +
                              " Statut\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(corps_.size()) + "\r\nConnection: close\r\n\r\n" +
                              corps_);
                // Closes once the pending bytes have been sent, so the answer is not cut short.
                client->disconnectFromHost();
            });
        }
    }

    QTcpServer serveur_;
    int statut_;
    QByteArray corps_;
    bool muet_;
    std::vector<QByteArray> requetes_;
};

// Gives the states readable names in failure messages. The switch has no default, so a compiler
// can warn about a state added later.
std::string etat(EtatVersion e) {
    switch (e) {
    case EtatVersion::a_jour:
        return "a_jour";
    case EtatVersion::nouvelle:
        return "nouvelle";
    case EtatVersion::hors_ligne:
        return "hors_ligne";
    }
    return "?";
}

TEST(VerificationVersion, ReponsesDuServeur) {
    struct Cas {
        const char* nom;
        int statut;
        QByteArray corps;
        std::string etat;
        std::optional<std::string> version;
    };
    // The expectations hold while the program's own version is at least 1.7.0 and below 1.10.0. As
    // text "1.10.0" would sort before "1.7.0"; as numbers 10 exceeds 7. An answer that is no
    // version number is still returned, but never counts as newer. The literal starting with \xff
    // is split because the following 2 would otherwise be read as part of the escape.
    const std::vector<Cas> cas{
        {"même version et fin de ligne", 200, "1.7.0\n", "a_jour", "1.7.0"},
        {"plus récente", 200, "2.0.0", "nouvelle", "2.0.0"},
        {"comparée en nombres", 200, " 1.10.0\r\n", "nouvelle", "1.10.0"},
        {"plus ancienne", 200, "1.6.9", "a_jour", "1.6.9"},
        {"pas un numéro", 200, "1.8.0-beta", "a_jour", "1.8.0-beta"},
        {"octets non décodables retirés", 200,
         "\xff"
         "2.0.0\xfe",
         "nouvelle", "2.0.0"},
        {"vide", 200, "", "hors_ligne", std::nullopt},
        {"blanc", 200, " \n\t ", "hors_ligne", std::nullopt},
        {"introuvable", 404, "2.0.0", "hors_ligne", std::nullopt},
        {"erreur du serveur", 500, "2.0.0", "hors_ligne", std::nullopt},
    };
    for (const Cas& c : cas) {
        // A new server for each case, so the count below shows that one check sends exactly one
        // request, even after a 404 or a 500.
        ServeurLocal serveur(c.statut, c.corps);
        const Verification v = verifier_nouvelle_version(serveur.url());
        EXPECT_EQ(etat(v.etat), c.etat) << c.nom;
        EXPECT_EQ(v.version_distante, c.version) << c.nom;
        // ASSERT, because the next line reads the first request.
        ASSERT_EQ(serveur.requetes().size(), 1U) << c.nom;
        EXPECT_TRUE(serveur.requetes()[0].startsWith("GET /version.txt HTTP/1.1")) << c.nom;
    }
}

// A huge answer is read only up to its cap, and what the user sees of a version is one
// short line.
TEST(VerificationVersion, UneReponseEnormeEstLueJusquASaLimite) {
    struct Cas {
        const char* nom;
        QByteArray corps;
        EtatVersion etat;
        std::string affiche;
    };
    // Builds "2", forty line ends, then ".0". Trimming the ends cannot remove them; the comparison
    // accepts blanks around a part, and the displayed text must become "2.0".
    QByteArray lignes = "2";
    for (int i = 0; i < 40; ++i)
        lignes += "\n";
    lignes += ".0";
    const std::vector<Cas> cas{
        {"10 Mo de chiffres", QByteArray(10'000'000, '9'), EtatVersion::nouvelle,
         std::string(LONGUEUR_MAX_VERSION_AFFICHEE, '9') + "…"},
        {"quarante sauts de ligne dans le numéro", lignes, EtatVersion::nouvelle, "2.0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurLocal serveur(200, c.corps);
        const Verification v = verifier_nouvelle_version(serveur.url());
        EXPECT_EQ(v.etat, c.etat);
        // The value is dereferenced just below, so the test must stop here if it is absent.
        ASSERT_TRUE(v.version_distante);
        EXPECT_LE(v.version_distante->size(), std::size_t(TAILLE_MAX_REPONSE));
        EXPECT_EQ(version_affichable(*v.version_distante), c.affiche);
    }
}

TEST(VerificationVersion, UnServeurMuetEstHorsLigneApresLeDelai) {
    ServeurLocal serveur(200, "2.0.0", /*muet=*/true);
    QElapsedTimer chrono;
    chrono.start();
    const Verification v = verifier_nouvelle_version(serveur.url());
    EXPECT_EQ(v.etat, EtatVersion::hors_ligne);
    EXPECT_FALSE(v.version_distante);
    // It waited for the time-out rather than failing at once (Qt's timers may fire a few
    // percent early).
    EXPECT_GE(chrono.elapsed(), (DELAI_VERIFICATION_SECONDES - 1) * 1000);
}

TEST(VerificationVersion, SansServeurNiAdresseValableEstHorsLigne) {
    // The server is destroyed at the end of the block, which leaves a well-formed address whose
    // port nobody listens on any more.
    QUrl port_ferme;
    {
        ServeurLocal serveur(200, "2.0.0");
        port_ferme = serveur.url();
    }
    // After the closed port come an empty address, one without a host, a local file and a relative
    // path. Qt can open file addresses, yet a local file must not pass for an answer from the
    // server.
    for (const QUrl& adresse :
         {port_ferme, QUrl(), QUrl(QStringLiteral("http://")),
          QUrl(QStringLiteral("file:///etc/hostname")), QUrl(QStringLiteral("version.txt"))}) {
        EXPECT_EQ(verifier_nouvelle_version(adresse).etat, EtatVersion::hors_ligne)
            << adresse.toString().toStdString();
    }
}

// Looks at the parts of the default address without sending any request.
TEST(VerificationVersion, AdresseParDefautSurLeSiteEnHttps) {
    EXPECT_EQ(URL_VERSION().scheme(), QStringLiteral("https"));
    EXPECT_EQ(URL_VERSION().host().toStdString(), std::string(HOTE_SITE()));
    EXPECT_EQ(URL_VERSION().path(), QStringLiteral("/version.txt"));
}

TEST(ComparaisonVersions, NombresPartieParPartie) {
    struct Cas {
        const char* a;
        const char* b;
        bool plus_recente;
    };
    // Parts are compared as numbers from left to right, and when one version merely continues the
    // other, the longer is newer: "1.7.0" beats "1.7". A part that is not a number, on either
    // side, gives false. Blanks, a plus sign and leading zeros are accepted, so "1.08" counts as 8
    // against 7. Parts too large for a 64-bit integer still compare by value, where the first
    // digit alone would put 9... above 1...
    const std::vector<Cas> cas{
        {"1.10.0", "1.7.0", true},
        {"1.7.0", "1.10.0", false},
        {"1.7.0.1", "1.7.0", true},
        {"1.7", "1.7.0", false},
        {"1.7.0", "1.7", true},
        {"1.7.0", "1.7.0", false},
        {"2.0.0", "1.7.0", true},
        {"1.8.0-beta", "1.7.0", false},
        {"2.0.0b1", "1.7.0", false},
        {"", "1.7.0", false},
        {"1..0", "1.7.0", false},
        {"1.7.0.", "1.7.0", false},
        {" 2 . 0 ", "1.7.0", true},
        {"+2.0", "1.7.0", true},
        {"1.-1", "1.0", false},
        {"1.-0", "1.0", false},
        {"1.08", "1.7", true},
        {"1.7.0", "abc", false},
        {"99999999999999999999999.0", "1.7.0", true},
        {"1.99999999999999999999999", "1.100000000000000000000000", false},
        {"\u0662.0", "1.7.0", true}, // Arabic-Indic digit two
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(_version_plus_recente(c.a, c.b), c.plus_recente) << c.a << " > " << c.b;
    }
}

TEST(LienSoumission, EncodeSujetEtCorps) {
    const std::string adresse(ADRESSE_SOUMISSION());
    // The text is encoded as UTF-8 bytes, so é becomes %C3%A9. Spaces are %20 and not "+", which
    // mail programs would show as a plus sign; line ends are %0A.
    EXPECT_EQ(construire_lien_soumission("fr", "acide éthanoïque", "CH3COOH", "Vinaigre : 5 %"),
              "mailto:" + adresse +
                  "?subject=Nouveau%20compos%C3%A9%20Zorvane%20Mixes"
                  "&body=Langue%20%3A%20fr%0ANom%20%3A%20acide%20%C3%A9thano%C3%AFque%0A"
                  "Formule%20%3A%20CH3COOH%0AExplication%20%3A%20Vinaigre%20%3A%205%20%25%0A%0A"
                  "%28message%20pr%C3%A9-rempli%20par%20Zorvane%20--%20vous%20pouvez%20"
                  "modifier%20ce%20texte%20avant%20l%27envoi%29");
    // Left out, the explanation becomes "(aucune)". An & or = in the name has to be encoded, or it
    // would be read as the start of another field of the link.
    const std::string sans_explication = construire_lien_soumission("en", "a&b=c", "Ca(OH)2");
    EXPECT_NE(sans_explication.find("Nom%20%3A%20a%26b%3Dc%0AFormule%20%3A%20Ca%28OH%292%0A"
                                    "Explication%20%3A%20%28aucune%29%0A"),
              std::string::npos);
    // The language code goes into the body, but the labels stay in French.
    EXPECT_NE(sans_explication.find("Langue%20%3A%20en%0A"), std::string::npos);
    // The unreserved characters stay as they are.
    EXPECT_NE(construire_lien_soumission("es", "a_b.c-d~", "H2O").find("Nom%20%3A%20a_b.c-d~%0A"),
              std::string::npos);
}

} // namespace
