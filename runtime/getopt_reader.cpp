/*
 * Walks a private copy of the argument pointers with getopt_long. The position lives in getopt's
 * global optind, so Operands gives the right tail only once Next has returned -1.
 */
#include "runtime/getopt_reader.h"

namespace quotary {

GetoptReader::GetoptReader(int argc, char** argv, const char* program)
    : program_(program), args_(argv, argv + argc) {
    // Throws std::out_of_range when argc is 0, since there is no first entry to replace.
    args_.at(0) = program_.data();
    optind = 0;  // also resets getopt's state between readings
    opterr = 1;
}

int GetoptReader::Next(const char* short_options, const option* long_options) {
    return getopt_long(static_cast<int>(args_.size()), args_.data(), short_options, long_options,
                       nullptr);
}

std::string GetoptReader::Diagnostic() {
    std::string written = diagnostics_.Text();
    const std::string prefix = program_ + ": ";
    if (written.starts_with(prefix)) {
        written.erase(0, prefix.size());
    }
    while (!written.empty() && written.back() == '\n') {
        written.pop_back();
    }
    return written;
}

std::vector<std::string> GetoptReader::Operands() const {
    return {args_.begin() + optind, args_.end()};
}

}  // namespace quotary
