#pragma once
// Shared by the core, io and interface tests (it needs no test framework).
// Lowers the size any file of this process may reach, for the life of the object: a write
// past it fails with EFBIG instead of ending the process. Running as root does not lift it.

#include <csignal>
#include <sys/resource.h>

namespace zorvane::tests {

class LimiteTailleFichier {
public:
    explicit LimiteTailleFichier(rlim_t octets) {
        ancien_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &ancienne_);
        rlimit limite = ancienne_;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTailleFichier() {
        setrlimit(RLIMIT_FSIZE, &ancienne_);
        std::signal(SIGXFSZ, ancien_signal_);
    }
    LimiteTailleFichier(const LimiteTailleFichier&) = delete;
    LimiteTailleFichier& operator=(const LimiteTailleFichier&) = delete;

private:
    rlimit ancienne_{};
    void (*ancien_signal_)(int);
};

} // namespace zorvane::tests
