#pragma once
// Every file this process writes bounded to a size, as a full disk bounds it: a write reaching
// past the bound is taken in part (up to it) and the next one refused (RLIMIT_FSIZE, its signal
// ignored). For a process of its own (testsupport::Workstation), as the bound holds for every
// file the process writes, a file dossier's included.
#include "tests/support/Workstation.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace testsupport {

class BoundedFiles {
public:
    explicit BoundedFiles(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &was_);
        rlimit bound = was_;
        bound.rlim_cur = bytes;
        bounded_ = setrlimit(RLIMIT_FSIZE, &bound) == 0;
    }
    ~BoundedFiles() { lift(); }
    BoundedFiles(const BoundedFiles&) = delete;
    BoundedFiles& operator=(const BoundedFiles&) = delete;

    bool bounded() const { return bounded_; }
    // Files may grow again (the soft bound back where it was).
    void lift()
    {
        if (bounded_)
            setrlimit(RLIMIT_FSIZE, &was_);
        bounded_ = false;
    }

private:
    rlimit was_{};
    bool bounded_ = false;
};

// `work` in a process of its own whose files are bounded to `bytes`: what it ends with, 2 when
// files cannot be bounded there (the test then skips).
inline int withBoundedFiles(rlim_t bytes, const std::function<int()>& work)
{
    Workstation w([&] {
        BoundedFiles bound(bytes);
        return bound.bounded() ? work() : 2;
    });
    return w.go() ? w.result() : -1;
}

} // namespace testsupport
