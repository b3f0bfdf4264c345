#pragma once
// The filter's way back (--reverse): reads Object Pascal string
// declarations and writes the texts they hold to standard output.

#include "cli/options.h"

namespace quotary::cli {

// Runs the way back on the input the options name; returns the exit status
// and reports every failure on standard error.
int RunReverseFilter(const CliOptions& options);

}  // namespace quotary::cli
