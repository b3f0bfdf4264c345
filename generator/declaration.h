#pragma once
// The declaration builder: turns input lines into the lines of an Object
// Pascal string declaration. Every input line becomes one quoted literal; the
// literals are chained with "#13#10 +"; the first line carries the name part
// and the assignment text of the chosen form, the last one its terminator.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/line_list.h"

namespace quotary {

// The build-as forms, equal to the item index of the build-as list.
enum BuildAsMode : int {
    bamValue = 0,       // "Value":        MyString := 'Text';
    bamConstant = 1,    // "Constant":     MyString = 'Text';
    bamInitVar = 2,     // "Intial. Var.": MyString : String = 'Text';
    bamStringOnly = 3,  // "String only":  'Text'
};
inline constexpr int kBuildAsModeCount = 4;

inline constexpr std::string_view kContinuation = "#13#10 +";

// The three texts that a build-as form adds to the literals.
struct DeclarationForm {
    std::string_view name_part;
    std::string_view assignment;
    std::string_view terminator;
};

// The form for a mode of 0 to 3; the identifier is used exactly as given.
DeclarationForm DeclarationFormOf(int build_as_mode, std::string_view identifier);

// The quoted literal of one line: trailing white space removed, tabs replaced
// by eight spaces, apostrophes doubled, the whole in apostrophes; the empty
// text when nothing is left.
std::string QuoteLine(std::string_view line);
// The same, appended to out: the builder's hot path allocates nothing per line.
void AppendQuotedLine(std::string& out, std::string_view line);

// The prefix offset a text stands for: an integer by the strict rules, else 0.
int PrefixOffsetOf(std::string_view text);

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as_mode,
                          int prefix_offset);

// Writes the declaration lines one by one. The lines come from anything with
// bool Next(std::string_view&) (a LineListReader, or a splitter running over a
// file's bytes, so a filter need not build a line list first); they go to
// anything shaped like a line list under construction: BeginLine() hands out
// the buffer the line's bytes go to, EndLine() closes the line. LineList
// itself is such a writer.
template <class LineSource, class LineWriter>
void WriteDeclaration(LineSource& lines, const DeclarationForm& form, int prefix_offset,
                      LineWriter& out) {
    std::string_view current;
    if (!lines.Next(current)) {
        return;
    }
    std::size_t indent = prefix_offset > 0 ? static_cast<std::size_t>(prefix_offset) : 0;
    for (bool first = true;; first = false) {
        std::string_view next;
        const bool last = !lines.Next(next);
        std::string& line = out.BeginLine();
        line.append(indent, ' ');
        if (first) {
            line.append(form.name_part);
            line.append(form.assignment);
        }
        AppendQuotedLine(line, current);
        line.append(last ? form.terminator : kContinuation);
        out.EndLine();
        if (last) {
            return;
        }
        if (first) {
            // The following literals line up under the first one.
            indent += form.name_part.size() + form.assignment.size();
        }
        current = next;
    }
}

}  // namespace quotary
