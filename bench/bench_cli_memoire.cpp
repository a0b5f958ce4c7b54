// Peak memory of `zorvane-cli analyser` on one long decomposable line: "co" repeated, whose
// 500 decompositions are each about half as long as the line; and of `zorvane-cli coder` on
// the same line as its text, which is coded with its first decomposition only. The tool runs
// as a child process writing to /dev/null; the counters give its peak resident memory
// (ru_maxrss) and how far it stays from the goal of 64 MB plus the input's size.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A one-line file of `octets` bytes of "co", plus its line end, in the temporary folder.
fs::path ligne_de_co(std::size_t octets) {
    const fs::path chemin =
        fs::temp_directory_path() / ("zorvane-bench-co-" + std::to_string(octets) + ".txt");
    if (!fs::exists(chemin) || fs::file_size(chemin) != octets + 1) {
        std::string ligne;
        ligne.reserve(octets + 1);
        while (ligne.size() < octets) {
            ligne += "co";
        }
        ligne.resize(octets);
        ligne += '\n';
        std::ofstream(chemin, std::ios::binary) << ligne;
    }
    return chemin;
}

// Runs the tool on the file (`analyser FILE`, or `coder` reading it on standard input); its
// peak resident memory in bytes, or -1 when it failed.
double pic_memoire(const fs::path& entree, bool coder = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        if (coder) {
            std::freopen(entree.c_str(), "r", stdin);
            execl(ZORVANE_CLI, ZORVANE_CLI, "coder", static_cast<char*>(nullptr));
        } else {
            execl(ZORVANE_CLI, ZORVANE_CLI, "analyser", entree.c_str(),
                  static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int statut = 0;
    rusage usage{};
    if (wait4(pid, &statut, 0, &usage) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // Linux gives kilobytes
}

void mesurer(benchmark::State& etat, bool coder) {
    const auto octets = static_cast<std::size_t>(etat.range(0)) << 20;
    const fs::path entree = ligne_de_co(octets);
    double pic = 0;
    for (auto _ : etat) {
        pic = pic_memoire(entree, coder);
        if (pic < 0) {
            etat.SkipWithError("zorvane-cli failed");
            return;
        }
    }
    constexpr double MO = 1 << 20;
    etat.counters["pic_Mo"] = pic / MO;
    etat.counters["entree_Mo"] = static_cast<double>(octets) / MO;
    // Positive: under the goal by that much.
    etat.counters["marge_Mo"] = (64 * MO + static_cast<double>(octets) - pic) / MO;
}

void BM_AnalyserUneLongueLigne(benchmark::State& etat) {
    mesurer(etat, false);
}
void BM_CoderUneLongueLigne(benchmark::State& etat) {
    mesurer(etat, true);
}
BENCHMARK(BM_AnalyserUneLongueLigne)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_CoderUneLongueLigne)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
