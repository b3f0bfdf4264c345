#pragma once
// Generate's work on plain values: the declaration of the input lines with
// the comment of the chosen style above it. The window and the clipboard
// conversion both go through it, so that they give the same lines.

#include <exception>
#include <optional>
#include <string>

#include "generator/comment_style.h"
#include "generator/declaration.h"
#include "generator/output_options.h"
#include "runtime/line_list.h"

namespace quotary {

struct GenerateChoices {
    std::string identifier;
    int build_as = bamValue;  // BuildAsMode
    int prefix_offset = 0;
    OutputOptions output;
    std::optional<TCommentStyle> comment;  // none: no comment
};

struct Generated {
    LineList lines;
    // The style could not hold the text, which went as "//" lines.
    bool as_line_comments = false;
    // The style made no comment (a faulty template): `lines` hold the
    // declaration alone, and the error is the caller's to report.
    std::exception_ptr comment_error;
};

// Running out of memory is raised; the checks that refuse a run
// (generator/refusal.h) come before.
Generated Generate(const LineList& input, const GenerateChoices& choices);

}  // namespace quotary
