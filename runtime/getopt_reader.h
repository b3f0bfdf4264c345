#pragma once
// getopt_long over a command line as both programs read theirs: the program
// named as users call it, whatever path started it; getopt's state reset
// first, so that a command line can be read more than once; its diagnostics
// kept for the caller to show instead of printed.

#include <getopt.h>

#include <string>
#include <vector>

#include "runtime/error_stream_capture.h"

namespace quotary {

class GetoptReader {
public:
    GetoptReader(int argc, char** argv, const char* program);

    // The next option's code as getopt_long gives it; -1 after the last.
    int Next(const char* short_options, const option* long_options);
    // getopt_long's diagnostic of the option just read, without the
    // program's name before it and the line break after it.
    std::string Diagnostic();
    // The operands in their order: getopt_long has moved them behind the
    // options.
    std::vector<std::string> Operands() const;

private:
    std::string program_;
    std::vector<char*> args_;
    ErrorStreamCapture diagnostics_;
};

}  // namespace quotary
