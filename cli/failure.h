#pragma once
// How both ways of the filter end in failure: the message on standard error
// after the program's name, nothing more on standard output, exit status 1.

#include <string_view>

#include "cli/filter_input.h"

namespace quotary::cli {

// Tells the user something on standard error, after the program's name; a
// CR LF in the message becomes a line break of the terminal's.
void Note(std::string_view message);
// The message, as Note gives it.
int Fail(std::string_view message);
// An input that cannot be opened or read: its name and the system's reason.
int Fail(const InputFailure& failure);
// Standard output could not take what was written.
int FailWriting(int os_error);

}  // namespace quotary::cli
