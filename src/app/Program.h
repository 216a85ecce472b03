#pragma once
#include <string>
#include <vector>

// Runs the game with the given arguments (without the program name); returns the exit status:
// 0 done, 1 a failed script expectation, 2 bad input (flags, data files, data folder).
int RunGame(const std::string& executable, const std::vector<std::string>& args);
