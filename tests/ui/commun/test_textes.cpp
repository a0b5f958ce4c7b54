// The interface texts: every key in every language, with the same placeholders; the keys
// the code asks for exist and every key serves; the texts built from several pieces; the
// filling of placeholders.

#include "ui/commun/textes.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <array>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace zorvane::gui;

namespace {

// A string_view need not end with a null character, so the size is passed along with the pointer
// rather than letting fromUtf8 look for an end.
QString q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The placeholders of one text, reduced to what can be compared between languages. Because formes
// is a set, a placeholder repeated in a text counts once, and the order of appearance is lost on
// purpose: translations may reorder or repeat values.
struct EspacesReserves {
    std::set<QString> formes; ///< "{0}", "{1:02d}", …
    int nombre_valeurs = 0;   ///< highest index + 1
    int accolades = 0;        ///< braces that belong to no placeholder
};

// Collects the recognised placeholders, then counts the braces left once they are removed.
// "{0:02d}:{1:02d}" gives two forms, nombre_valeurs 2 and accolades 0, while "{0:x}" matches
// nothing and gives no form, nombre_valeurs 0 and accolades 2. A mistyped placeholder therefore
// shows up as stray braces.
EspacesReserves espaces_reserves(const QString& texte) {
    // Group 1 is the index alone; the optional ":02d" is matched but not captured separately. No
    // other format is recognised. Being static, the pattern is built once and reused for each
    // text.
    static const QRegularExpression motif(QStringLiteral(R"(\{(\d+)(?::02d)?\})"));
    EspacesReserves resultat;
    QString reste = texte;
    for (auto it = motif.globalMatch(texte); it.hasNext();) {
        const auto trouve = it.next();
        resultat.formes.insert(trouve.captured(0));
        // Taking the maximum makes the result independent of order: "{1} {0} {1}" yields 2, then
        // 1, then 2, and ends at 2. An empty or plain text keeps 0.
        resultat.nombre_valeurs = std::max(resultat.nombre_valeurs, trouve.captured(1).toInt() + 1);
    }
    reste.remove(motif);
    resultat.accolades = int(reste.count(u'{') + reste.count(u'}'));
    return resultat;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in _data only
// supplies the rows for the slot of the same name without the suffix. The class has no fields, so
// no test depends on another having run first. The column names given in a _data slot must match
// the QFETCH variables in name and type.
class TestTextes : public QObject {
    Q_OBJECT

private slots:
    // First proves the keys unique, then looks each one up in each language. The set of keys built
    // at the start also serves as the expected size of each language's table, so duplicates have
    // to be ruled out before that comparison means anything.
    void chaque_cle_a_un_texte_dans_chaque_langue() {
        std::set<std::string_view> cles;
        // insert() returns false in second when the key is already present, so a duplicated row
        // fails here with its key as the message.
        for (const LigneTexte& ligne : TITRES())
            QVERIFY2(cles.insert(ligne.cle).second, qPrintable(q(ligne.cle)));
        for (std::string_view langue : CODES_LANGUES) {
            for (const LigneTexte& ligne : TITRES()) {
                // A row that does not hold a text cannot be read through texte(), which throws for
                // it; it is checked through etats_physiques() instead, which must give three
                // states.
                const bool presente = ligne.contenu == Contenu::texte
                                          ? !texte(langue, ligne.cle).isEmpty()
                                          : etats_physiques(langue).size() == 3;
                QVERIFY2(presente, qPrintable(q(langue) + u' ' + q(ligne.cle)));
            }
            const TextesLangue textes = textes_langue(langue);
            // The one key missing from a language's texts is etats_physiques, hence the minus one.
            // A second row of a kind other than Contenu::texte would break this count.
            QCOMPARE(textes.size(), cles.size() - 1);
            QVERIFY(!textes.contains("etats_physiques"));
        }
    }

    void les_cles_que_le_code_demande_existent_et_chaque_cle_sert() {
        // The interface's sources, read as text: a key asked for through a text accessor
        // must be in the table, and every key of the table must be named somewhere.
        // `etats_physiques` is read through etats_physiques(), not by its key.
        std::set<std::string, std::less<>> cles;
        // Keys that do not hold a text are left out, so one of them requested through a text
        // accessor would be reported as unknown.
        for (const LigneTexte& ligne : TITRES())
            if (ligne.contenu == Contenu::texte)
                cles.emplace(ligne.cle);
        // Each alternative is a call whose key is a literal. For texte( a first argument without
        // commas, quotes or parentheses must come before it, so texte(langue, "titre") yields
        // titre. The \b keeps "t(" from matching at the end of a longer name such as format(.
        // Since at( is listed too, a lowercase literal passed to any at() in these sources must
        // also be a key of the table.
        const QRegularExpression demande(
            QStringLiteral("\\b(?:texte\\([^,()\"]+,|_texte\\(|_t\\(|t\\(|at\\(|_confirmer\\()"
                           "\\s*\"([a-z][a-z0-9_]*)\""));
        // Much looser than the pattern above: any quoted lowercase word counts as a use, so a key
        // that reaches the accessor through a variable or a list is still found. A key assembled
        // at run time from pieces would not be.
        const QRegularExpression litteral(QStringLiteral("\"([a-z][a-z0-9_]*)\""));
        std::set<std::string, std::less<>> nommees;
        int fichiers = 0;
        int demandes = 0;
        // ZORVANE_SOURCES has to be defined by the build as the path of the source folder. The
        // directory iterator throws if the folder does not exist.
        const std::filesystem::path ui = std::filesystem::path(ZORVANE_SOURCES) / "ui";
        for (const auto& entree : std::filesystem::recursive_directory_iterator(ui)) {
            const auto extension = entree.path().extension();
            // With textes.cpp skipped, a key named nowhere but there is reported as unused. Files
            // other than .cpp and .h are not read at all.
            if (entree.path().filename() == "textes.cpp" ||
                (extension != ".cpp" && extension != ".h"))
                continue;
            ++fichiers;
            QFile fichier(QString::fromStdString(entree.path().string()));
            QVERIFY(fichier.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(fichier.readAll());
            for (const auto& m : demande.globalMatch(source)) {
                // Counts calls, not distinct keys: the same key requested in two places adds two.
                ++demandes;
                const std::string cle = m.captured(1).toStdString();
                QVERIFY2(cles.contains(cle), qPrintable(QString::fromStdString(
                                                 entree.path().filename().string() + " : " + cle)));
            }
            for (const auto& m : litteral.globalMatch(source))
                nommees.insert(m.captured(1).toStdString());
        }
        QVERIFY(fichiers > 10);
        // A pattern that stopped matching would check no requested key and still pass the loop
        // above. This floor, like the one on files, makes such an empty scan fail.
        QVERIFY(demandes > 100);
        for (const std::string& cle : cles)
            QVERIFY2(nommees.contains(cle),
                     qPrintable(QStringLiteral("clé inutilisée : ") + QString::fromStdString(cle)));
    }

    // French is the reference for the others. Comparing the set size with nombre_valeurs rejects a
    // gap, as in "{0} {2}" with two forms for three values, and also one index used in two forms,
    // as in "{0} {0:02d}" with two forms for one value.
    void chaque_cle_a_les_memes_espaces_reserves_dans_les_trois_langues() {
        for (const LigneTexte& ligne : TITRES()) {
            if (ligne.contenu != Contenu::texte)
                continue;
            // A QByteArray copy is made because QVERIFY2 takes its message as a C string, which a
            // string_view does not guarantee.
            const QByteArray cle(ligne.cle.data(), qsizetype(ligne.cle.size()));
            const EspacesReserves fr = espaces_reserves(texte("fr", ligne.cle));
            for (std::string_view langue : CODES_LANGUES) {
                const QString t = texte(langue, ligne.cle);
                const EspacesReserves trouves = espaces_reserves(t);
                // The forms are compared as written, so "{0}" in one language and "{0:02d}" in
                // another is a mismatch even though the index is the same.
                QVERIFY2(trouves.formes == fr.formes, cle + ' ' + langue.data());
                QVERIFY2(trouves.accolades == 0, cle + ' ' + langue.data());
                // Indices run from 0 without a gap, so a caller passing n values fills all.
                QVERIFY2(int(trouves.formes.size()) == trouves.nombre_valeurs, cle);
                // Eleven is what detail_element_court needs, with indices {0} to {10}. A text with
                // more values requires raising this limit.
                QVERIFY(trouves.nombre_valeurs <= 11);
                // The values are integers because "{0:02d}" reports an error for anything else,
                // while a plain "{0}" accepts them as well.
                std::vector<Valeur> valeurs;
                for (int i = 0; i < trouves.nombre_valeurs; ++i)
                    valeurs.emplace_back(i);
                const Formatage rempli = formater_verifie(t, valeurs);
                QVERIFY2(rempli.erreurs.isEmpty(), qPrintable(rempli.erreurs.join(u'\n')));
                // The integers bring no brace of their own, so any brace found here comes from the
                // model and was not filled.
                QVERIFY2(!rempli.texte.contains(u'{'), cle);
            }
        }
    }

    void les_etats_physiques_dans_chaque_langue_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QStringList>("noms");
        // In each row the names come in the order solid, liquid, gas, because the test reads them
        // by position.
        QTest::newRow("fr") << "fr" << QStringList{"solide", "liquide", "gaz"};
        QTest::newRow("en") << "en" << QStringList{"solid", "liquid", "gas"};
        QTest::newRow("es") << "es" << QStringList{"sólido", "líquido", "gas"};
    }
    void les_etats_physiques_dans_chaque_langue() {
        QFETCH(QString, langue);
        QFETCH(QStringList, noms);
        // The states are keyed by their French names whatever the language: in English,
        // at("solide") gives "solid". With the size fixed at three, the three lookups below leave
        // no room for another key.
        const EtatsPhysiques etats = etats_physiques(langue.toStdString());
        QCOMPARE(etats.size(), std::size_t(3));
        QCOMPARE(etats.at("solide"), noms[0]);
        QCOMPARE(etats.at("liquide"), noms[1]);
        QCOMPARE(etats.at("gaz"), noms[2]);
    }

    // The expected texts are written out in full to catch a missing space or line break where two
    // pieces meet. They keep their placeholders, since the test asks for the texts without passing
    // values.
    void les_textes_composes_de_plusieurs_morceaux_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");
        // The host comes from hote_site(), so changing it there does not require editing the
        // expected texts.
        const QString hote = q(hote_site());
        QTest::newRow("nouvelle_version fr")
            << "fr"
            << "nouvelle_version_disponible"
            << "Une nouvelle version de Zorvane ({0}) est disponible sur " + hote + ".";
        QTest::newRow("nouvelle_version en")
            << "en"
            << "nouvelle_version_disponible"
            << "A new version of Zorvane ({0}) is available at " + hote + ".";
        QTest::newRow("reponse_incorrecte fr")
            << "fr"
            << "reponse_incorrecte"
            << QString::fromUtf8("Pas tout à fait -- réessayez, ou cliquez sur \"Nouveau défi\".");
        QTest::newRow("reponse_incorrecte en")
            << "en"
            << "reponse_incorrecte"
            << "Not quite -- try again, or click \"New challenge\".";
        // The leading " | " belongs to the text itself and must survive, as must the leading space
        // of etat_theorique_suffixe below.
        QTest::newRow("et_thames fr") << "fr"
                                      << "et_thames" << QString::fromUtf8(" | thèmes : {0}");
        QTest::newRow("et_thames en") << "en"
                                      << "et_thames"
                                      << " | topics: {0}";
        QTest::newRow("etat_theorique fr")
            << "fr"
            << "etat_theorique_suffixe"
            << QString::fromUtf8(" (état théorique, jamais observé en quantité macroscopique)");
        QTest::newRow("etat_theorique en")
            << "en"
            << "etat_theorique_suffixe"
            << " (theoretical state, never observed in macroscopic quantity)";
        QTest::newRow("aide fr")
            << "fr"
            << "texte_aide_jeu_compounds"
            << QString::fromUtf8(
                   "Cliquez sur les éléments du tableau périodique pour construire la formule "
                   "du composé demandé.\n\n"
                   "Chaque clic AJOUTE un atome de cet élément -- pour une formule qui a besoin "
                   "de 2 atomes du même élément, cliquez 2 fois dessus.\n\n"
                   "Exemple : pour composer l'eau (H2O), cliquez 2 fois sur H (Hydrogène), "
                   "puis 1 fois sur O (Oxygène), puis cliquez « Valider ».\n\n"
                   "Une erreur ? Utilisez « Annuler » pour retirer le dernier clic, ou "
                   "« Effacer » pour recommencer à zéro.");
        QTest::newRow("aide en")
            << "en"
            << "texte_aide_jeu_compounds"
            << "Click elements in the periodic table above to build the formula for the "
               "requested compound.\n\n"
               "Each click ADDS one atom of that element -- for a formula that needs 2 atoms "
               "of the same element, click it twice.\n\n"
               "Example: to build water (H2O), click H (Hydrogen) twice, then O (Oxygen) "
               "once, then click \"Validate\".\n\n"
               "Made a mistake? Use \"Undo\" to remove the last click, or \"Clear\" to start "
               "over.";
        // Fourteen entries joined by line breaks, the empty ones being blank lines. join() puts
        // nothing after the last entry, so the text ends with {10}.
        QTest::newRow("detail fr")
            << "fr"
            << "detail_element_court"
            << QStringList{QString::fromUtf8("Noms : {0} (fr) / {1} (en) / {2} (es)"),
                           "",
                           "Famille : {3}",
                           "",
                           "Masse atomique : {4} u",
                           QString::fromUtf8("État à température ambiante : {5}"),
                           "",
                           QString::fromUtf8("Valeur suggérée (jeu) : {6} pts"),
                           "",
                           "Utilisations dans le dictionnaire {7} :",
                           "{8} mot(s), {9} occurrence(s)",
                           "",
                           "Exemples de mots :",
                           "{10}"}
                   .join(u'\n');
        QTest::newRow("detail en") << "en"
                                   << "detail_element_court"
                                   << QStringList{"Names: {0} (fr) / {1} (en) / {2} (es)",
                                                  "",
                                                  "Family: {3}",
                                                  "",
                                                  "Atomic mass: {4} u",
                                                  "State at room temperature: {5}",
                                                  "",
                                                  "Suggested value (game): {6} pts",
                                                  "",
                                                  "Uses in the {7} dictionary:",
                                                  "{8} word(s), {9} occurrence(s)",
                                                  "",
                                                  "Example words:",
                                                  "{10}"}
                                          .join(u'\n');
    }
    void les_textes_composes_de_plusieurs_morceaux() {
        QFETCH(QString, langue);
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        QCOMPARE(texte(langue.toStdString(), cle.toStdString()), attendu);
    }

    void les_textes_composes_ont_la_meme_forme_en_espagnol() {
        // With an empty host, the endsWith check below would be satisfied by a mere final full
        // stop, so the host is checked first.
        QVERIFY(!q(hote_site()).isEmpty());
        QVERIFY(texte("es", "nouvelle_version_disponible").endsWith(q(hote_site()) + u'.'));
        QVERIFY(texte("es", "et_thames").startsWith(QStringLiteral(" | ")));
        QVERIFY(texte("es", "etat_theorique_suffixe").startsWith(QStringLiteral(" (")));
        // This part covers all the languages, not just Spanish: the help text has four paragraphs
        // and the detail text fourteen lines in each.
        for (std::string_view langue : CODES_LANGUES) {
            QCOMPARE(texte(langue, "texte_aide_jeu_compounds").split(QStringLiteral("\n\n")).size(),
                     4);
            const QString detail = texte(langue, "detail_element_court");
            QCOMPARE(detail.split(u'\n').size(), 14);
            // Thirteen lines followed by a line break also split into fourteen parts, the last one
            // empty; this check rules that out.
            QVERIFY(!detail.endsWith(u'\n'));
        }
    }

    // A text that names a button quotes the button's own label in the same language.
    void les_boutons_cites_portent_leur_propre_libelle_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("bouton");
        QTest::newRow("info_codage_vide") << "info_codage_vide"
                                          << "bouton_convertir";
        QTest::newRow("aucune_tuile") << "aucune_tuile"
                                      << "bouton_nouvelle_serie";
        QTest::newRow("reponse_incorrecte") << "reponse_incorrecte"
                                            << "bouton_nouveau_defi";
        QTest::newRow("aide valider") << "texte_aide_jeu_compounds"
                                      << "bouton_valider_compose";
        // The help text has one row per button it names, so a failure tells which label no longer
        // agrees.
        QTest::newRow("aide annuler") << "texte_aide_jeu_compounds"
                                      << "bouton_annuler_compose";
        QTest::newRow("aide effacer") << "texte_aide_jeu_compounds"
                                      << "bouton_effacer_compose";
        QTest::newRow("note valeur") << "note_statistiques"
                                     << "colonne_valeur";
    }
    void les_boutons_cites_portent_leur_propre_libelle() {
        QFETCH(QString, cle);
        QFETCH(QString, bouton);
        for (std::string_view langue : CODES_LANGUES) {
            const QString t = texte(langue, cle.toStdString());
            const QString libelle = texte(langue, bouton.toStdString());
            bool cite = false;
            // The label must stand directly between a pair of marks; the bare word elsewhere in
            // the sentence is not enough. One matching style suffices, so each language may use
            // its own quotation marks. Only the first pair spells out std::pair: the list's
            // element type is deduced from it, and the braces after it follow.
            for (const auto& [ouvrant, fermant] : {std::pair{u"« ", u" »"},
                                                   {u"«", u"»"},
                                                   {u"\"", u"\""},
                                                   {u"'", u"'"},
                                                   {u"\u2018", u"\u2019"}})
                cite = cite || t.contains(QString::fromUtf16(ouvrant) + libelle +
                                          QString::fromUtf16(fermant));
            QVERIFY2(cite, qPrintable(langue.data() + (": " + t)));
        }
    }

    void formater_remplit_les_espaces_reserves() {
        struct Cas {
            const char* nom;
            QString modele;
            std::vector<Valeur> valeurs;
            QString attendu;
        };
        // ":02d" pads to two characters and never truncates: 7 gives "07", 123 stays "123", and -5
        // stays "-5" because the sign already fills the second place. The eleven-value case makes
        // sure {10} is read as index ten, not as {1} followed by a 0. Braces without an index, as
        // in "{x} {", are ordinary text and raise no error.
        const std::vector<Cas> cas{
            {"groupe",
             QString::fromUtf8("{0}  —  {1} mot(s)"),
             {"F", 12},
             QString::fromUtf8("F  —  12 mot(s)")},
            {"minuterie",
             QString::fromUtf8("⏱ Prochaine série dans {0:02d}:{1:02d}"),
             {3, 0},
             QString::fromUtf8("⏱ Prochaine série dans 03:00")},
            {"secondes", "{0:02d}:{1:02d}", {0, 7}, "00:07"},
            {"trente minutes", "{0:02d}:{1:02d}", {30, 0}, "30:00"},
            {"trois chiffres", "{0:02d}", {123}, "123"},
            {"negatif", "{0:02d}", {-5}, "-5"},
            {"taille", "{0} / {1}", {std::size_t(4), qsizetype(10)}, "4 / 10"},
            {"ordre libre et repetition", "{1} {0} {1}", {"a", "b"}, "b a b"},
            {"onze valeurs",
             "{10}-{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "dix"},
             "dix-0123456789"},
            {"textes de toutes sortes",
             "{0}{1}{2}",
             {std::string("é"), std::string_view("ü"), QStringLiteral("ñ")},
             QString::fromUtf8("éüñ")},
            {"accolades ordinaires", "{x} {", {}, "{x} {"},
            {"sans espace reserve", "Prêt.", {}, "Prêt."},
        };
        for (const Cas& c : cas) {
            // formater_verifie returns the errors beside the text, so a case must match on both:
            // the right text with an error reported still fails.
            const Formatage resultat = formater_verifie(c.modele, c.valeurs);
            QVERIFY2(resultat.erreurs.isEmpty(), c.nom);
            QVERIFY2(resultat.texte == c.attendu, qPrintable(c.nom + (" : " + resultat.texte)));
        }
        // The same filling reached through texte(), which takes the values as a third argument:
        // the language's model is looked up first, then filled.
        QCOMPARE(texte("fr", "groupe_lettre", {"F", 12}), QString::fromUtf8("F  —  12 mot(s)"));
        QCOMPARE(texte("en", "minuterie_ronde", {3, 0}),
                 QString::fromUtf8("⏱ Next series in 03:00"));
        QCOMPARE(texte("es", "statut_analyse", {3, 10}),
                 QStringLiteral("3 palabra(s) descomponible(s) de 10."));
    }

    void formater_signale_chaque_desaccord() {
        struct Cas {
            const char* nom;
            QString modele;
            std::vector<Valeur> valeurs;
            QString attendu;
            QStringList erreurs;
        };
        // A placeholder that cannot be filled stays in the text as written. In the last case that
        // leaves value 0 unused, hence two errors for one fault. A text given to "{0:02d}" is
        // inserted unpadded and reported all the same, and a surplus value is reported by its
        // index, counted from 0.
        const std::vector<Cas> cas{
            {"valeur manquante",
             "{0} et {1}",
             {"a"},
             "a et {1}",
             {"{1} sans valeur (1 valeur(s) fournie(s))"}},
            {"aucune valeur",
             "{0:02d}:{1:02d}",
             {},
             "{0:02d}:{1:02d}",
             {"{0:02d} sans valeur (0 valeur(s) fournie(s))",
              "{1:02d} sans valeur (0 valeur(s) fournie(s))"}},
            {"valeur de trop", "{0}", {"a", "b"}, "a", {QString::fromUtf8("valeur 1 inutilisée")}},
            {"texte pour deux chiffres", "{0:02d}", {"3"}, "3", {"{0:02d} attend un entier"}},
            {"forme inconnue",
             "{0:x}",
             {3},
             "{0:x}",
             {"forme inconnue : {0:x}", QString::fromUtf8("valeur 0 inutilisée")}},
        };
        for (const Cas& c : cas) {
            const Formatage resultat = formater_verifie(c.modele, c.valeurs);
            QVERIFY2(resultat.texte == c.attendu, qPrintable(c.nom + (" : " + resultat.texte)));
            // The lists are compared whole, so the wording, the number and the order of the errors
            // all count.
            QVERIFY2(resultat.erreurs == c.erreurs,
                     qPrintable(c.nom + (" : " + resultat.erreurs.join(" | "))));
        }

        // The unchecked form keeps the placeholder visible and logs the mismatch.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^formater : \\{1\\} sans valeur")));
        // The expected warning has to be registered before this call. Qt Test also fails the test
        // if that message never arrives, so this checks the logging as well as the returned text.
        QCOMPARE(formater(QStringLiteral("{0} et {1}"), {"a"}), QStringLiteral("a et {1}"));
    }

    void les_noms_de_langue_suivent_l_ordre_des_codes() {
        QStringList noms;
        for (std::string_view code : CODES_LANGUES)
            noms << nom_langue(code);
        QCOMPARE(noms, (QStringList{QStringLiteral("Français"), QStringLiteral("English"),
                                    QStringLiteral("Español")}));
        // The sizes are compared before the loop because it runs over NOMS_LANGUES and uses the
        // same index in CODES_LANGUES. Both tables must list the languages in the same order.
        QCOMPARE(NOMS_LANGUES.size(), CODES_LANGUES.size());
        for (std::size_t i = 0; i < NOMS_LANGUES.size(); ++i)
            QCOMPARE(q(NOMS_LANGUES[i].code), q(CODES_LANGUES[i]));
    }

    void une_cle_ou_une_langue_inconnue_est_une_erreur() {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, texte("fr", "cle_inexistante"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, texte("de", "titre"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, nom_langue("de"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, etats_physiques("de"));
        // This key is in the table but holds no text. std::out_of_range derives from
        // std::logic_error and the macro accepts derived types, so either exception passes here.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, texte("fr", "etats_physiques"));
    }
};

// Creates a QCoreApplication only, so the tests run without a display; a case that needs a widget
// cannot be added under this main.
QTEST_GUILESS_MAIN(TestTextes)
#include "test_textes.moc"
