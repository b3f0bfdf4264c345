#pragma once
// The filter itself: reads the input, builds the declaration with its comment
// and writes it to standard output.

#include <optional>
#include <string>

#include "cli/options.h"
#include "generator/comment_style.h"

namespace quotary::cli {

// What one run builds, once the options and the settings are put together.
struct Request {
    std::string name = "MyString";
    int build_as = 0;
    int prefix = 2;
    std::optional<TCommentStyle> comment;  // none: no comment
};

// The comment style the options give directly, if they give one.
std::optional<TCommentStyle> CommentStyleFromOptions(const CliOptions& options);

// Runs the filter on the input the options name; returns the exit status and
// reports every failure on standard error.
int RunFilter(const CliOptions& options, const Request& request);

}  // namespace quotary::cli
