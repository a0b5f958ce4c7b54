#pragma once
// Interface texts of the three interface languages, one table with the languages side by
// side; the language codes and display names; the filling of placeholders.

#include "core/langues.h"

#include <QString>
#include <QStringList>
#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zorvane::gui {

/// What a row of the table holds in each language.
enum class Contenu {
    texte,           ///< a plain text or a text with placeholders
    etats_physiques, ///< the display names of the physical states, see etats_physiques()
};

/// One text key with its texts (UTF-8) in the registry's languages, French first.
struct LigneTexte {
    std::string_view cle;
    langues::Traductions textes;
    Contenu contenu = Contenu::texte;
};

/// One physical state ("solide", "liquide", "gaz") with its display name in each language.
struct LigneEtat {
    std::string_view etat;
    langues::Traductions noms;
};

/// The interface languages in the order of the language list (the registry's order).
inline constexpr std::array<std::string_view, langues::NOMBRE_LANGUES> CODES_LANGUES =
    langues::codes();

/// A language code with its display name, which is never translated.
struct NomLangue {
    std::string_view code;
    std::string_view nom;
};
inline constexpr std::array<NomLangue, langues::NOMBRE_LANGUES> NOMS_LANGUES = [] {
    std::array<NomLangue, langues::NOMBRE_LANGUES> noms{};
    for (std::size_t i = 0; i < langues::NOMBRE_LANGUES; ++i)
        noms[i] = {langues::LANGUES[i].code, langues::LANGUES[i].nom};
    return noms;
}();

/// Every text key with its three texts, in table order; the same keys, in the same order,
/// exist in every language.
std::span<const LigneTexte> TITRES();

/// Host name of the product's web site, a build setting; it is also the host of the
/// version file.
std::string_view hote_site();

/// A UTF-8 text (a word, a symbol, a message from the logic) as a QString.
QString depuis_utf8(std::string_view texte);

/// Text of a key in a language ("fr", "en", "es"). Throws std::out_of_range for an
/// unknown key or language (every key exists in every language, so a miss is a bug) and
/// std::logic_error for `etats_physiques`, which is not a text.
QString texte(std::string_view langue, std::string_view cle);

/// All texts of one language, for a window that keeps the texts it opened with. It holds
/// every key but `etats_physiques`, which etats_physiques() gives.
using TextesLangue = std::map<std::string, QString, std::less<>>;
TextesLangue textes_langue(std::string_view langue);

/// State key ("solide", "liquide", "gaz") → display name in a language.
using EtatsPhysiques = std::map<std::string, QString, std::less<>>;
EtatsPhysiques etats_physiques(std::string_view langue);

/// Display name of a language code ("fr" → "Français"); throws std::out_of_range otherwise.
QString nom_langue(std::string_view code);

/// A value for a placeholder: a text, or an integer written in decimal.
class Valeur {
public:
    Valeur(QString texte) : contenu_(std::move(texte)) {}
    Valeur(const char* utf8) : contenu_(QString::fromUtf8(utf8)) {}
    Valeur(const std::string& utf8) : Valeur(std::string_view(utf8)) {}
    Valeur(std::string_view utf8)
        : contenu_(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {}
    template <std::integral Entier>
    requires(!std::same_as<Entier, bool> && !std::same_as<Entier, char> &&
             !std::same_as<Entier, char8_t> && !std::same_as<Entier, char16_t> &&
             !std::same_as<Entier, char32_t> && !std::same_as<Entier, wchar_t>)
        Valeur(Entier entier) {
        if constexpr (std::signed_integral<Entier>)
            contenu_ = static_cast<std::int64_t>(entier);
        else
            contenu_ = static_cast<std::uint64_t>(entier);
    }

    bool est_entier() const { return !std::holds_alternative<QString>(contenu_); }
    /// The value as written for "{n}"; with `deux_chiffres`, an integer gets at least two
    /// digits, zero-padded, as written for "{n:02d}".
    QString ecrire(bool deux_chiffres = false) const;

private:
    std::variant<QString, std::int64_t, std::uint64_t> contenu_;
};

/// A filled text and the mismatches met while filling it.
struct Formatage {
    QString texte;
    /// One message per mismatch between the text and the values: a placeholder without a
    /// value (left in the text as it stands), a two-digit placeholder given a text, a
    /// placeholder form other than "{n}" and "{n:02d}" (left as it stands), a value that
    /// no placeholder uses. Empty when text and values agree.
    QStringList erreurs;
};

/// Fills the placeholders "{0}" … "{10}" and "{0:02d}" / "{1:02d}" of `modele` with the
/// values, the n-th value for "{n}", and reports every mismatch.
Formatage formater_verifie(const QString& modele, std::span<const Valeur> valeurs);
Formatage formater_verifie(const QString& modele, std::initializer_list<Valeur> valeurs);

/// Same filling; a mismatch is a programming error: the text keeps what could not be
/// filled and a warning starting with "formater :" is logged, which tests turn into a
/// failure (QTest::failOnWarning).
QString formater(const QString& modele, std::span<const Valeur> valeurs);
QString formater(const QString& modele, std::initializer_list<Valeur> valeurs);

/// Text of a key with its placeholders filled: formater(texte(langue, cle), valeurs).
QString texte(std::string_view langue, std::string_view cle, std::initializer_list<Valeur> valeurs);

} // namespace zorvane::gui
