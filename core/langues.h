#pragma once
// The registry of the interface languages: one row per language with its code, its display
// name and its files. Everything that walks or chooses a language walks this table, and the
// per-language columns of the text tables follow its order, so a new language is a new row.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvane::langues {

struct Langue {
    std::string_view code;         ///< "fr", "en", "es"
    std::string_view nom;          ///< display name, never translated
    std::string_view dictionnaire; ///< word file in `dictionaries/`
    std::string_view composes;     ///< compound list in `composes/`
    std::string_view deux_points;  ///< what follows a label: " : " in French, ": " elsewhere
};

/// The interface languages, in the order of the language list.
inline constexpr std::array<Langue, 3> LANGUES{{
    {"fr", "Français", "fr.txt", "composes_fr.txt", " : "},
    {"en", "English", "en.txt", "composes_en.txt", ": "},
    {"es", "Español", "es.txt", "composes_es.txt", ": "},
}};
inline constexpr std::size_t NOMBRE_LANGUES = LANGUES.size();

/// A text in each interface language, in the order of LANGUES.
using Traductions = std::array<std::string_view, NOMBRE_LANGUES>;

/// Row of a language code in LANGUES, or none for a code that is not an interface language.
constexpr std::optional<std::size_t> indice(std::string_view code) {
    for (std::size_t i = 0; i < LANGUES.size(); ++i)
        if (LANGUES[i].code == code)
            return i;
    return std::nullopt;
}

/// The row of a language code, or nullptr.
constexpr const Langue* trouver(std::string_view code) {
    const auto i = indice(code);
    return i ? &LANGUES[*i] : nullptr;
}

/// The codes in order.
constexpr std::array<std::string_view, NOMBRE_LANGUES> codes() {
    std::array<std::string_view, NOMBRE_LANGUES> resultat{};
    for (std::size_t i = 0; i < LANGUES.size(); ++i)
        resultat[i] = LANGUES[i].code;
    return resultat;
}

/// A language code that is an interface language: made from a registry row, or from a code
/// checked against the registry, so that a mistyped code fails where it enters rather than
/// falling back silently further on.
class CodeLangue {
public:
    /// The code of a row of LANGUES.
    constexpr CodeLangue(const Langue& ligne) : indice_(indice(ligne.code).value()) {}
    /// Throws std::invalid_argument for a code that is not an interface language.
    explicit CodeLangue(std::string_view code) : indice_(verifier(code)) {}

    constexpr std::string_view code() const { return LANGUES[indice_].code; }
    constexpr const Langue& ligne() const { return LANGUES[indice_]; }
    constexpr std::size_t rang() const { return indice_; }
    std::string texte() const { return std::string(code()); }
    constexpr bool operator==(const CodeLangue&) const = default;

private:
    static std::size_t verifier(std::string_view code) {
        if (const auto i = indice(code))
            return *i;
        throw std::invalid_argument("langue inconnue : " + std::string(code));
    }

    std::size_t indice_;
};

static_assert(indice("fr") == 0 && !indice("de"), "the default language leads the registry");

} // namespace zorvane::langues
