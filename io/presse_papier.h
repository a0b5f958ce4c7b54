#pragma once
// Formatted copy: coloured HTML on the clipboard, with a plain-text twin, so that a paste
// into a word processor, a mail program or a browser shows the element tiles.
// On Windows it goes through the "HTML Format" clipboard format (CF_HTML); elsewhere the
// Qt clipboard carries the same fragment as "text/html".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::presse_papier {

/// Standard clipboard format of Unicode text on Windows.
inline constexpr unsigned CF_UNICODETEXT = 13;
/// Movable global memory on Windows.
inline constexpr unsigned GMEM_MOVEABLE = 2;
/// Name of the Windows clipboard format of HTML.
inline constexpr std::u16string_view NOM_FORMAT_HTML = u"HTML Format";

/// Whether CF_HTML copy exists here: true on Windows only.
bool html_disponible();

/// Why the last formatted copy failed; none when it succeeded or none was made.
std::optional<std::string> derniere_erreur();

/// The CF_HTML document of a fragment: the header with its four byte offsets padded to ten
/// digits (StartHTML is always 105, StartFragment 141), the lead-in, the fragment, the tail.
std::string _construire_cf_html(std::string_view fragment);

/// Puts the fragment on the clipboard as "HTML Format" with `texte_secours` as Unicode text.
/// False when formatted copy is unavailable (any system but Windows, the last error then
/// untouched) or failed (the reason in derniere_erreur); the caller then copies plain text.
bool copier_html(std::string_view fragment_html, std::string_view texte_secours);

/// The calls of the Windows clipboard and global memory that a formatted copy makes, so
/// that the sequence is the same against the system and against a test double.
class SystemePressePapier {
public:
    /// A global memory handle; 0 for none.
    using Bloc = std::uintptr_t;

    virtual ~SystemePressePapier() = default;
    /// OpenClipboard with no owner window.
    virtual bool ouvrir() = 0;
    /// EmptyClipboard.
    virtual bool vider() = 0;
    /// RegisterClipboardFormatW; 0 on failure.
    virtual unsigned enregistrer_format(std::u16string_view nom) = 0;
    /// GlobalAlloc.
    virtual Bloc allouer(unsigned drapeaux, std::size_t taille) = 0;
    /// GlobalLock; nullptr on failure.
    virtual void* verrouiller(Bloc bloc) = 0;
    /// GlobalUnlock.
    virtual void deverrouiller(Bloc bloc) = 0;
    /// SetClipboardData; once accepted the block belongs to the system.
    virtual bool definir_donnees(unsigned format, Bloc bloc) = 0;
    /// GlobalFree of a block that is still ours.
    virtual void liberer(Bloc bloc) = 0;
    /// CloseClipboard.
    virtual void fermer() = 0;
};

/// The formatted copy's sequence over any clipboard: opens it, empties it, hands over the
/// HTML then the UTF-16 text, each in a block one terminator longer, and closes it whatever
/// happens; every block the clipboard refused is freed. Sets the last error (none on
/// success) and returns whether both formats were handed over.
bool _copier_html_par(SystemePressePapier& systeme, std::string_view fragment_html,
                      std::string_view texte_secours);

/// Whether the application has a clipboard that takes rich text (a Qt GUI application).
bool texte_riche_disponible();

/// Puts the fragment on the application's clipboard as "text/html" with `texte_brut` as
/// "text/plain", replacing its content. False when there is no clipboard to take it.
bool copier_texte_riche(std::string_view fragment_html, std::string_view texte_brut);

} // namespace zorvane::presse_papier
