#pragma once
// Generate's work on plain values, whatever holds the text and takes the
// lines: the declaration of the text, with the comment of the chosen style
// above it. The window and the clipboard conversion both go through it, so
// that they give the same lines.

#include <optional>
#include <string>

#include "generator/build_form.h"
#include "generator/comment.h"
#include "generator/comment_style.h"
#include "generator/declaration.h"
#include "generator/declaration_guard.h"
#include "generator/output_options.h"
#include "runtime/format.h"
#include "runtime/line_contracts.h"

namespace quotary {

struct GenerateChoices {
    std::string identifier;
    int build_as = bamValue;  // BuildAsMode
    int prefix_offset = 0;
    OutputOptions output;
    std::optional<TCommentStyle> comment;  // none: no comment
    // The user's own form that build_as, 4 on, stands for, checked before,
    // and the number of lines its templates may hold.
    std::optional<TBuildForm> form = std::nullopt;
    std::size_t line_count = 0;
};

// The comment of the chosen style for the text a comment holds (the trimmed
// input text, generator/comment.h); none without a style. It is made before
// any line is written, since it may fail: raises EConvertError for a style
// that makes no comment.
std::optional<Comment> GenerateComment(const FormatArgument& comment_text,
                                       const GenerateChoices& choices);

// Writes Generate's lines: the comment's, when there is one, then the
// declaration's, through the guard (generator/declaration_guard.h), which
// raises EUnsafeDeclaration for a declaration that would not keep its text a
// text. The text's lines come from two sources of the same lines: the first
// reading settles how the literals are written.
template <LineSource Source, LineWriter Writer>
void WriteGenerated(const std::optional<Comment>& comment, Source& whole_text, Source& lines,
                    const GenerateChoices& choices, Writer& out,
                    GuardReach reach = GuardReach::Frame) {
    WriteGuarded(out, reach, [&](auto& guarded) {
        if (comment) {
            WriteCommentLines(*comment, guarded);
        }
        if (choices.form) {
            const LiteralPlan plan =
                PlanLiterals(OptionsForForm(*choices.form, choices.output), whole_text);
            WriteFormDeclaration(lines,
                                 ExpandForm(*choices.form, choices.identifier, choices.line_count),
                                 choices.prefix_offset, guarded, plan);
            return;
        }
        const LiteralPlan plan = PlanLiterals(choices.output, whole_text);
        WriteDeclaration(lines, DeclarationFormOf(choices.build_as, choices.identifier),
                         choices.prefix_offset, guarded, plan);
    });
}

}  // namespace quotary
