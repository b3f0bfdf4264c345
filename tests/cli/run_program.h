#pragma once
// Runs a program as its own process with the given standard input and
// collects what it writes and how it exits.

#include <string>
#include <vector>

namespace quotary::testing {

struct ProgramResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input);

}  // namespace quotary::testing
