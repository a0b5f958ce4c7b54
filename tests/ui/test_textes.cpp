// The interface texts: every key in every language, with the same placeholders.

#include "ui/textes.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <stdexcept>

using namespace zorvane::gui;

namespace {

// Matches numbered placeholders such as {0} and {1:02d}; any other form, {0:03d} for instance, is
// not seen. The sort lets a translation reorder them: "{1} / {0}" and "{0} / {1}" both give [{0},
// {1}]. Repeats are kept, so a placeholder used twice must appear twice in every language.
QStringList espaces_reserves(const QString& texte) {
    static const QRegularExpression motif(QStringLiteral(R"(\{\d+(:02d)?\})"));
    QStringList trouves;
    for (auto it = motif.globalMatch(texte); it.hasNext();)
        trouves << it.next().captured(0);
    trouves.sort();
    return trouves;
}

} // namespace

class TestTextes : public QObject {
    Q_OBJECT

private slots:
    void chaque_cle_existe_dans_chaque_langue_avec_les_memes_espaces_reserves() {
        QSet<QString> cles;
        for (const LigneTexte& ligne : TITRES()) {
            // The key is a view with its own length, so the size is passed rather than counting on
            // a closing zero.
            const QString cle = QString::fromUtf8(ligne.cle.data(), ligne.cle.size());
            QVERIFY2(!cles.contains(cle), qPrintable(QStringLiteral("clé en double : ") + cle));
            cles.insert(cle);
            const QStringList attendus = espaces_reserves(texte("fr", ligne.cle));
            for (std::string_view langue : CODES_LANGUES) {
                const QString t = texte(langue, ligne.cle);
                QVERIFY2(!t.isEmpty(), qPrintable(cle));
                QCOMPARE(espaces_reserves(t), attendus);
            }
        }
        // The loop above finds keys that a language lacks; equal sizes also rule out keys that
        // only a translation has.
        for (std::string_view langue : CODES_LANGUES)
            QCOMPARE(textes_langue(langue).size(), TITRES().size());
    }

    void les_noms_de_langue_suivent_l_ordre_des_codes() {
        QStringList noms;
        for (std::string_view code : CODES_LANGUES)
            noms << nom_langue(code);
        QCOMPARE(noms, (QStringList{QStringLiteral("Français"), QStringLiteral("English"),
                                    QStringLiteral("Español")}));
    }

    void une_cle_ou_une_langue_inconnue_est_une_erreur() {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, texte("fr", "cle_inexistante"));
        // The key exists here, so only the unknown language can cause the exception.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, texte("de", "titre"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, nom_langue("de"));
    }
};

QTEST_GUILESS_MAIN(TestTextes)
#include "test_textes.moc"
