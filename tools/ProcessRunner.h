#pragma once

#include <string>
#include <vector>

namespace tools {

// Runs a program with an argument vector (never through a shell, so no word of a manifest
// is ever read as shell syntax) and waits for it.
class ProcessRunner {
  public:
    // True when the program ran and exited with status 0.
    static bool run(const std::vector<std::string>& argv);
    // True when an executable of that name is on PATH.
    static bool onPath(const std::string& program);
};

}  // namespace tools
