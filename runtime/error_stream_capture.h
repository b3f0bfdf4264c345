#pragma once
// Collects what the C library writes to the standard error stream while it
// lives, instead of letting it reach the terminal: getopt_long writes its
// diagnostics there itself, and a command line is parsed without output, so
// that its caller decides what the user sees.

#include <cstdio>
#include <string>

namespace quotary {

class ErrorStreamCapture {
public:
    ErrorStreamCapture();
    // Puts the standard error stream back.
    ~ErrorStreamCapture();
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // What was written so far.
    std::string Text();

private:
    std::FILE* saved_;
    std::FILE* memory_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace quotary
