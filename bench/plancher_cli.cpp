// The floors zorvane-cli is compared with in bench/comparer_cli.sh: the least a program must
// do to read its input, without any analysis.
//   plancher_cli lignes FILE   reads the file line by line (std::getline), lower-cases each
//                              line and prints the sum of the lowered bytes
//   plancher_cli mots          reads standard input, cuts it at white space and writes the
//                              words joined by single spaces, then a line end
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

int lignes(const char* chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
        std::fprintf(stderr, "cannot open %s\n", chemin);
        return 1;
    }
    std::string ligne;
    unsigned long long total = 0;
    while (std::getline(flux, ligne)) {
        for (char& c : ligne) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            total += static_cast<unsigned char>(c);
        }
    }
    std::printf("%llu\n", total);
    return 0;
}

int mots() {
    std::string entree;
    char tampon[1 << 16];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, stdin)) > 0)
        entree.append(tampon, n);
    std::string sortie;
    sortie.reserve(entree.size() + 1);
    std::size_t i = 0;
    bool premier = true;
    while (i < entree.size()) {
        if (std::isspace(static_cast<unsigned char>(entree[i]))) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < entree.size() && !std::isspace(static_cast<unsigned char>(entree[fin])))
            ++fin;
        if (!premier)
            sortie += ' ';
        premier = false;
        sortie.append(entree, i, fin - i);
        i = fin;
    }
    sortie += '\n';
    std::fwrite(sortie.data(), 1, sortie.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view commande = argc > 1 ? argv[1] : "";
    if (commande == "lignes" && argc == 3)
        return lignes(argv[2]);
    if (commande == "mots" && argc == 2)
        return mots();
    std::fprintf(stderr, "usage: plancher_cli lignes FILE | plancher_cli mots\n");
    return 2;
}
