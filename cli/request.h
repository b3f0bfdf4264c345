#pragma once
// What one run of the filter builds: the options given, their defaults for
// the rest, and the comment styles and output options of the settings file.

#include <optional>
#include <string>
#include <variant>

#include "cli/options.h"
#include "generator/build_form.h"
#include "generator/comment_style.h"
#include "generator/output_options.h"

namespace quotary::cli {

// Every field is set from the options given, their defaults or the settings.
struct Request {
    std::string name;
    int build_as = 0;
    std::optional<TBuildForm> form;  // the settings file's form build_as stands for, from 4 on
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
// program (its default content when it does not exist or --no-settings asks
// for none), without ever writing it, and puts the options over its comment
// styles and output options.
std::variant<Request, RequestError> MakeRequest(const CliOptions& options);

// What the way back takes from the same options and file: what the program's
// strings hold, which decides what a code stands for.
std::variant<StringKind, RequestError> MakeReverseRequest(const CliOptions& options);

}  // namespace quotary::cli
