#pragma once
// The declaration builder: turns input lines into the lines of an Object
// Pascal string declaration. Every input line becomes one quoted literal; the
// literals are chained with "#13#10 +"; the first line carries the name part
// and the assignment text of the chosen form, the last one its terminator.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/line_list.h"
#include "runtime/text.h"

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
inline constexpr char kQuote = '\'';
inline constexpr std::string_view kDoubledQuote = "''";
inline constexpr std::string_view kTabReplacement = "        ";
// Stands for an empty last line: a bare terminator would leave the
// expression without its last operand.
inline constexpr std::string_view kEmptyLiteral = "''";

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
void AppendQuotedLine(std::string& out, std::string_view line);

// The apostrophes and tabs among the bytes of the line from `start` on, at
// most sixteen of them: bit i stands for the byte at start + i.
unsigned QuoteOrTabMask(std::string_view line, std::size_t start);

// The most bytes a line's quoted literal can take: every byte a tab.
constexpr std::size_t MaxQuotedSize(std::size_t line_size) {
    return kTabReplacement.size() * line_size + 2;
}

// Writes the quoted literal of one line to a line writer (see below).
template <class LineWriter>
void WriteQuotedLine(LineWriter& out, std::string_view line) {
    // Trimming first means trailing tabs are removed, not expanded.
    line = TrimRight(line);
    if (line.empty()) {
        return;
    }
    out.Append(std::string_view(&kQuote, 1));
    // Sixteen bytes at a time; within them, one step per apostrophe or tab.
    std::size_t pos = 0;
    for (std::size_t chunk = 0; chunk < line.size(); chunk += 16) {
        for (unsigned mask = QuoteOrTabMask(line, chunk); mask != 0; mask &= mask - 1) {
            const std::size_t special = chunk + static_cast<std::size_t>(__builtin_ctz(mask));
            out.Append(line.substr(pos, special - pos));
            if (line[special] == kQuote) {
                out.Append(kDoubledQuote);
            } else {
                out.Append(kTabReplacement);
            }
            pos = special + 1;
        }
    }
    out.Append(line.substr(pos));
    out.Append(std::string_view(&kQuote, 1));
}

// The prefix offset a text stands for, by the strict integer rules; nothing
// when it is no integer.
std::optional<int> ParsePrefixOffset(std::string_view text);
// What Generate builds with: the prefix offset a text stands for, else 0.
int PrefixOffsetOf(std::string_view text);

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as_mode,
                          int prefix_offset);

// Writes the declaration lines one by one. An empty line before the last
// becomes a bare continuation; an empty last line becomes the empty literal.
//
// The lines come from anything with bool Next(std::string_view&): a
// LineListReader, or a splitter running over a file's bytes or a stream, so
// that a filter need not build a line list first. A line need only stay valid
// until the next one is asked for.
//
// They go to a line writer: BeginLine(room) starts a line of at most `room`
// bytes, Append(bytes) and Fill(count, byte) add to it, EndLine() closes it.
// LineListWriter writes to a line list; a writer of its own lets the filter
// put the bytes straight into its output buffer.
template <class LineSource, class LineWriter>
void WriteDeclaration(LineSource& lines, const DeclarationForm& form, int prefix_offset,
                      LineWriter& out) {
    std::string_view line;
    if (!lines.Next(line)) {
        return;
    }
    std::size_t indent = prefix_offset > 0 ? static_cast<std::size_t>(prefix_offset) : 0;
    for (bool first = true;; first = false) {
        out.BeginLine(indent + form.name_part.size() + form.assignment.size() +
                      MaxQuotedSize(line.size()) +
                      std::max(form.terminator.size() + kEmptyLiteral.size(),
                               kContinuation.size()));
        out.Fill(indent, ' ');
        if (first) {
            out.Append(form.name_part);
            out.Append(form.assignment);
        }
        // Each line is done with before the next is asked for, so a source
        // may reuse its room. Whether a line is the last is known only then:
        // an empty line's literal waits until it is.
        const bool empty = TrimRight(line).empty();
        if (!empty) {
            WriteQuotedLine(out, line);
        }
        if (!lines.Next(line)) {
            if (empty) {
                out.Append(kEmptyLiteral);
            }
            out.Append(form.terminator);
            out.EndLine();
            return;
        }
        out.Append(kContinuation);
        out.EndLine();
        if (first) {
            // The following literals line up under the first one.
            indent += form.name_part.size() + form.assignment.size();
        }
    }
}

// A line writer that appends to a text.
class StringLineWriter {
public:
    explicit StringLineWriter(std::string& text) : text_(text) {}
    void BeginLine(std::size_t) {}
    void Append(std::string_view bytes) { text_.append(bytes); }
    void Fill(std::size_t count, char c) { text_.append(count, c); }
    void EndLine() {}

private:
    std::string& text_;
};

// A line writer that appends lines to a line list.
class LineListWriter {
public:
    explicit LineListWriter(LineList& list) : list_(list) {}
    void BeginLine(std::size_t) { text_ = &list_.BeginLine(); }
    void Append(std::string_view bytes) { text_->append(bytes); }
    void Fill(std::size_t count, char c) { text_->append(count, c); }
    void EndLine() { list_.EndLine(); }

private:
    LineList& list_;
    std::string* text_ = nullptr;
};

}  // namespace quotary
