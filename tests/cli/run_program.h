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
    long peak_kib = 0;      // the program's peak resident memory
    long minor_faults = 0;  // the pages it touched for the first time
};

// How the program's standard streams are connected.
struct Connection {
    bool input_through_pipe = false;  // else a file holding the input
    bool keep_output = true;          // else standard output goes nowhere
    std::string input_file;           // the input, when not the `input` given
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, Connection connection = {});

}  // namespace quotary::testing
