#pragma once
// The programs the server benchmark starts (the server, php-fpm, nginx) run on CPU 0 only, so the
// stores and the peer are measured on the same single core.
#include <sys/types.h>

#include <string>
#include <vector>

namespace mgbench {

// Starts args[0] with args on CPU 0; with stderrFd >= 0 its standard error goes there. The child's pid,
// or -1 when fork fails.
pid_t SpawnPinned(std::vector<std::string> args, int stderrFd = -1);

}  // namespace mgbench
