#pragma once

// A child process under a file-size limit (as after ulimit -f), with the
// limit's signal at its default action, as a shell leaves it: a program
// that does not ignore the signal dies of it on reaching the limit.
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace keelwise::fixtures {

// For QProcess::setChildProcessModifier(): runs in the child before exec.
inline std::function<void()> fileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
    };
}

}  // namespace keelwise::fixtures
