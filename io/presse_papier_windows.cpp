// The Windows clipboard and global memory behind the formatted copy's sequence.
#if defined(_WIN32)

#include "io/presse_papier.h"

#include <string>
#include <windows.h>

namespace zorvane::presse_papier {

namespace {

// Holds no state: each method forwards to one system call and turns its result into the
// interface's bool, handle or pointer.
class SystemeWindows final : public SystemePressePapier {
public:
    bool ouvrir() override { return OpenClipboard(nullptr) != 0; }
    bool vider() override { return EmptyClipboard() != 0; }
    unsigned enregistrer_format(std::u16string_view nom) override {
        // wchar_t is 16 bits on Windows, so the units are copied one for one; the copy also
        // supplies the NUL that the view may lack.
        const std::wstring large(nom.begin(), nom.end());
        return RegisterClipboardFormatW(large.c_str());
    }
    Bloc allouer(unsigned drapeaux, std::size_t taille) override {
        // A null handle becomes 0, the value transmettre tests for.
        return reinterpret_cast<Bloc>(GlobalAlloc(drapeaux, taille));
    }
    void* verrouiller(Bloc bloc) override { return GlobalLock(reinterpret_cast<HGLOBAL>(bloc)); }
    void deverrouiller(Bloc bloc) override { GlobalUnlock(reinterpret_cast<HGLOBAL>(bloc)); }
    bool definir_donnees(unsigned format, Bloc bloc) override {
        return SetClipboardData(format, reinterpret_cast<HANDLE>(bloc)) != nullptr;
    }
    void liberer(Bloc bloc) override { GlobalFree(reinterpret_cast<HGLOBAL>(bloc)); }
    void fermer() override { CloseClipboard(); }
};

} // namespace

// Built on the first call and shared by later ones, so the reference stays valid until the program
// exits.
SystemePressePapier& systeme_windows() {
    static SystemeWindows systeme;
    return systeme;
}

} // namespace zorvane::presse_papier

#endif
