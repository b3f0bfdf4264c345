#pragma once
// The filter's input: a named file, or standard input for "-", mapped or read
// whole.

#include <string>

#include "runtime/mapped_file.h"

namespace quotary::cli {

// Raises EFileError when the input cannot be opened or read.
FileContent ReadFilterInput(const std::string& file);

// How messages name the input.
std::string FilterInputName(const std::string& file);

// A mapped input that another program shortens while it is read raises
// SIGBUS: from now on that ends the program with a message naming the input
// instead of a crash.
void EndQuietlyWhenShortened(const std::string& name);

}  // namespace quotary::cli
