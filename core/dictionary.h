#pragma once
// Word files: one word a line in UTF-8. This is the one reader of that format in the
// code base; the dictionary store and the command-line tool both go through it.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::dictionary {

/// A word file that is not valid UTF-8. The message names the file and the line.
class ErreurDecodage : public std::runtime_error {
public:
    ErreurDecodage(std::string fichier, std::size_t ligne);
    const std::string& fichier() const { return fichier_; }
    std::size_t ligne() const { return ligne_; }

private:
    std::string fichier_;
    std::size_t ligne_;
};

/// Called with the fraction read so far, 0.0 to 1.0.
using RappelProgression = std::function<void(double)>;

/// The words of a text in the word-file format: lines end at LF, CR LF or a lone CR;
/// each line loses its surrounding Unicode white space; empty lines are skipped; order and
/// duplicates are kept. When `rappel` is given it is called after every line (blank ones
/// too) with the bytes read so far (a line end counting one byte) over the text's size,
/// capped at 1.0 and only when the text is not empty, then once more with exactly 1.0.
/// Throws ErreurDecodage (naming `nom_source`) before any callback when the text is not
/// valid UTF-8.
std::vector<std::string> lire_mots(std::string_view contenu, const RappelProgression& rappel = {},
                                   const std::string& nom_source = "");

/// The whole content of a file, read in binary. Throws std::runtime_error with a French
/// message naming the file when it cannot be opened or read.
std::string lire_fichier(const std::filesystem::path& chemin);

/// The same reading as `lire_mots`, handing each word to `recevoir` as it is found instead
/// of keeping them (the words are views into `contenu`). Validates the whole text first,
/// so on an error `recevoir` is never called.
void pour_chaque_mot(std::string_view contenu, const std::function<void(std::string_view)>& recevoir,
                     const RappelProgression& rappel = {}, const std::string& nom_source = "");

/// `lire_mots` over a file's content.
std::vector<std::string> lire_fichier_mots(const std::filesystem::path& chemin,
                                           const RappelProgression& rappel = {});

} // namespace zorvane::dictionary
