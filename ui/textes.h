#pragma once
// Interface texts of the three interface languages, one table with the languages side by
// side, and the language codes and display names.

#include <QString>
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace zorvane::gui {

/// One text key with its French, English and Spanish texts (UTF-8).
struct LigneTexte {
    std::string_view cle;
    std::string_view fr;
    std::string_view en;
    std::string_view es;
};

/// The interface languages in the order of the language list.
inline constexpr std::array<std::string_view, 3> CODES_LANGUES{"fr", "en", "es"};

/// A language code with its display name, which is never translated.
struct NomLangue {
    std::string_view code;
    std::string_view nom;
};
inline constexpr std::array<NomLangue, 3> NOMS_LANGUES{{
    {"fr", "Français"},
    {"en", "English"},
    {"es", "Español"},
}};

/// Every text key with its three texts, in table order.
std::span<const LigneTexte> TITRES();

/// Text of a key in a language ("fr", "en", "es"). Throws std::out_of_range for an
/// unknown key or language: every key exists in every language, so a miss is a bug.
QString texte(std::string_view langue, std::string_view cle);

/// All texts of one language, for a window that keeps the texts it opened with.
using TextesLangue = std::map<std::string, QString, std::less<>>;
TextesLangue textes_langue(std::string_view langue);

/// Display name of a language code ("fr" → "Français"); throws std::out_of_range otherwise.
QString nom_langue(std::string_view code);

} // namespace zorvane::gui
