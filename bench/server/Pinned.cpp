/*
 * Forks, then sets affinity and stderr in the child alone, so the caller keeps its own.
 */
#include "bench/server/Pinned.h"

#include <sched.h>
#include <unistd.h>

namespace mgbench {

pid_t SpawnPinned(std::vector<std::string> args, int stderrFd)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        if (stderrFd >= 0) {
            dup2(stderrFd, 2);
            close(stderrFd);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    return pid;
}

}  // namespace mgbench
