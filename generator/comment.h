#pragma once
// Comment insertion: puts a comment that repeats the input text above the
// declaration, shaped by a comment style.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generator/comment_style.h"
#include "runtime/format.h"
#include "runtime/line_list.h"
#include "runtime/line_splitter.h"

namespace quotary {

// The input text a comment holds: the joined input (lines followed by CR LF)
// with white space removed from both ends of the whole; raw otherwise.
std::string_view CommentInputText(const LineList& input);

// The comment input text of a file's bytes, read from the bytes themselves:
// the lines the loading rules give, joined with CR LF and trimmed at both
// ends, as CommentInputText gives for the loaded lines, without building them.
class LoadedTextArgument : public FormatArgument {
public:
    explicit LoadedTextArgument(std::string_view file_bytes);
    std::size_t Size() const override { return size_; }
    void AppendPrefix(std::string& out, std::size_t count) const override;

private:
    std::string_view bytes_;  // from the first to the last byte that is no white space
    std::size_t size_ = 0;
};

// The comment text of a style: the template applied to the input text, or the
// input text between the first and the last line. Raises EConvertError for a
// faulty template.
std::string CommentText(const LineList& input, const TCommentStyle& style);
std::string CommentText(const FormatArgument& input_text, const TCommentStyle& style);

// A comment as it goes above the declaration.
struct Comment {
    std::string text;
    // The style could not hold the text: `text` is what it would have held,
    // and each of its lines goes behind "// ".
    bool as_line_comments = false;
};

// The comment of a style for the input text, with byte 26 shown as "^Z" (the
// compiler would stop reading at it). When the style's comment would not stay
// a comment for this text (see generator/comment_check.h) but does for a
// plain one, the text goes as "//" lines instead. Raises EConvertError for a
// style that makes no comment even for a plain text: a faulty template, or
// one that opens or closes none.
Comment MakeComment(const FormatArgument& input_text, const TCommentStyle& style);
Comment MakeComment(const LineList& input, const TCommentStyle& style);

// What the user is told when the comment went as "//" lines.
inline constexpr std::string_view kLineCommentsMessage =
    "The comment style cannot hold this text: written as // lines";

// How far a style reaches, for the user who edits it.
enum class StyleReach {
    Faulty,     // it makes no comment, whatever the text
    EveryText,  // every text stays in its comment
    SomeTexts,  // texts that would break out of it go as "//" lines
};
struct StyleVerdict {
    StyleReach reach = StyleReach::Faulty;
    std::string fault;        // Faulty: why, as the insertion says it
    std::string_view closer;  // SomeTexts: its closing delimiter; empty for "//"
};
StyleVerdict VerdictOf(const TCommentStyle& style);

// The lines a comment occupies: the comment followed by a line break, split
// like a pane's text, so an empty comment still takes one empty line; as
// "//" lines, each line of the text behind "// " ("//" alone for an empty one).
LineList CommentLines(const Comment& comment);

// Writes those lines to a line writer (see runtime/line_contracts.h).
template <LineWriter Writer>
void WriteCommentLines(const Comment& comment, Writer& out) {
    const std::string_view text = comment.text;
    TextLineSplitter lines(text);
    bool any = false;
    for (std::string_view line; lines.Next(line); any = true) {
        if (!comment.as_line_comments) {
            out.BeginLine(line.size());
            out.Append(line);
        } else if (line.empty()) {
            out.BeginLine(2);
            out.Append("//");
        } else {
            out.BeginLine(line.size() + 3);
            out.Append("// ");
            out.Append(line);
        }
        out.EndLine();
    }
    if (comment.as_line_comments) {
        if (!any) {
            out.BeginLine(2);
            out.Append("//");
            out.EndLine();
        }
        return;
    }
    // The line break after the comment ends one more, empty line when the
    // comment is empty or ends in a break itself.
    if (text.empty() || text.back() == '\r' || text.back() == '\n') {
        out.BeginLine(0);
        out.EndLine();
    }
}

// The declaration with the comment of style `index` above it; index 0, the
// "(none)" entry, leaves the declaration unchanged. Raises EConvertError as
// MakeComment does; `as_line_comments`, when given, tells whether the
// comment went as "//" lines.
LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index,
                       bool* as_line_comments = nullptr);

}  // namespace quotary
