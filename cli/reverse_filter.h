#pragma once
// The filter's way back (--reverse): reads Object Pascal string
// declarations and writes the texts they hold to standard output.

#include "cli/options.h"
#include "generator/output_options.h"

namespace quotary::cli {

// Runs the way back on the input the options name, a code standing for what
// it stands for where strings hold `strings`; returns the exit status and
// reports every failure on standard error.
int RunReverseFilter(const CliOptions& options, StringKind strings);

}  // namespace quotary::cli
