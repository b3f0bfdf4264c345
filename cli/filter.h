#pragma once
// The filter itself: reads the input, builds the declaration with its comment
// and writes it to standard output.

#include "cli/options.h"
#include "cli/request.h"

namespace quotary::cli {

// Runs the filter on the input the options name; returns the exit status and
// reports every failure on standard error.
int RunFilter(const CliOptions& options, const Request& request);

}  // namespace quotary::cli
