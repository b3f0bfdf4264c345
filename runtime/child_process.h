#pragma once
// Another program run to its end: found on PATH, given its arguments as they
// stand (no shell reads them), fed bytes on its standard input, its standard
// output and error kept, stopped when it takes too long.

#include <string>
#include <vector>

namespace quotary {

struct ChildOutcome {
    bool started = false;    // false: no such program, or no process could be made
    bool timed_out = false;  // then it was killed
    int status = -1;         // its exit status; -1 when a signal ended it
    std::string output;
    std::string error;
};

// `arguments` begins with the program's name. Waits at most `seconds` for
// the program to end and close its output; a program that leaves a process
// of its own behind holding the output open counts as ended once the
// program itself has.
ChildOutcome RunChild(const std::vector<std::string>& arguments, const std::string& input,
                      int seconds);

}  // namespace quotary
