#pragma once
// What one run of the filter builds: the options given, and for the rest the
// remembered options and comment styles of the settings file.

#include <optional>
#include <string>
#include <variant>

#include "cli/options.h"
#include "generator/comment_style.h"
#include "generator/output_options.h"

namespace quotary::cli {

// Every field is set from the options given or the remembered options.
struct Request {
    std::string name;
    int build_as = 0;
    int prefix = 0;
    std::optional<TCommentStyle> comment;  // none: no comment
    OutputOptions output;
};

// A request that cannot be made: the message, and whether it is a usage error
// (exit 2, with the hint to --help) or a failure (exit 1).
struct RequestError {
    std::string message;
    bool usage = false;
};

// Reads the settings file the options name, or "Quotary.ini" beside the
// program (its default content when it does not exist), without ever writing
// it, and puts the options over what it holds.
std::variant<Request, RequestError> MakeRequest(const CliOptions& options);

}  // namespace quotary::cli
