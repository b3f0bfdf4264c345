#pragma once
// Build-as forms of the user's own, after the four built-in ones: what
// stands before the first literal and after the last, and either the
// literals joined into one expression, as the built-in forms join them, or
// each line's literal a value of its own, with texts around it and between
// two lines. The templates hold:
//
//   %s  the identifier        %c  the number of lines
//   %h  the last index (%c - 1)
//   %n  a line break: the text after it starts a line of its own at the
//       prefix offset (only before the first line and after the last)
//   %%  a percent sign
//
// A form's checks are in generator/build_form_check.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/declaration.h"
#include "runtime/line_contracts.h"
#include "runtime/line_list.h"

namespace quotary {

struct TBuildForm {
    std::string Name;        // shown in the build-as list after the built-in forms
    bool PerLine = false;    // false: one expression; true: each line's literal a value
    std::string Before;      // before the first literal (or the first line)
    std::string LineBefore;  // per line: before each line's literal
    std::string LineAfter;   // per line: after each line's literal
    std::string Between;     // per line: after a line that another follows
    std::string After;       // after the last literal (or the last line)

    bool operator==(const TBuildForm&) const = default;
};

using TBuildForms = std::vector<TBuildForm>;

// The forms the Options dialog offers to add; none of them is in the
// settings file until the user adds it.
const TBuildForms& ReadyMadeForms();

// Whether a form's templates hold the number of lines or the last index,
// which only the whole text gives.
bool UsesLineCount(const TBuildForm& form);
// Whether they hold the identifier.
bool UsesIdentifier(const TBuildForm& form);

// A form's texts for one declaration: the templates with the identifier and
// the number of lines in place, Before and After cut at their line breaks.
struct ExpandedForm {
    bool per_line = false;
    std::vector<std::string> before;  // its last line starts the first literal's line
    std::string line_before;
    std::string line_after;
    std::string between;
    std::vector<std::string> after;  // its first line ends the last literal's line
};
ExpandedForm ExpandForm(const TBuildForm& form, std::string_view identifier,
                        std::size_t line_count);

// Writes the declaration in an expanded form, from a line source to a line
// writer, as WriteDeclaration writes a built-in one. The lines of Before and
// After but the ones the literals stand on go on lines of their own at the
// prefix offset. One expression: the first literal after Before's last line,
// the others under it, joined by the line break, After's first line last.
// Per line: each line's literal, the empty literal for an empty line,
// between the line texts, the next line starting where the first one's
// line text does; every line is a literal of its own, so no multi-line one.
template <LineSource Source, LineWriter Writer>
void WriteFormDeclaration(Source& lines, const ExpandedForm& form, int prefix_offset, Writer& out,
                          const LiteralPlan& plan = {});

// The output options a form writes with: the multi-line literal only where
// it joins the lines into one expression.
OutputOptions OptionsForForm(const TBuildForm& form, const OutputOptions& options);

// What Generate builds in form `build_as`: one of the four built-in forms,
// or user form build_as - 4 of `forms`.
LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as,
                          const TBuildForms& forms, int prefix_offset,
                          const OutputOptions& options = {});

}  // namespace quotary

#include "generator/build_form_detail.h"
