#pragma once
// Comment insertion: puts a comment that repeats the input text above the
// declaration, shaped by a comment style.

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/comment_style.h"
#include "generator/text_marks.h"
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
    // The file's bytes from the first to the last that is no white space.
    std::string_view FileBytes() const { return bytes_; }
    // Whether those bytes are the text but for its line breaks, which are the
    // file's own: whether they hold no NUL, which ends a line, and no byte 26,
    // which a comment shows otherwise.
    bool AsInFile() const { return as_in_file_; }

private:
    std::string_view bytes_;  // from the first to the last byte that is no white space
    std::size_t size_ = 0;
    bool as_in_file_ = true;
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

// A comment that its style holds, as the pieces its text is made of, so that
// a loaded text it holds is not copied: the style's own texts, blanks, and the
// loaded text's bytes as they lie in the file.
class PiecedComment {
public:
    std::span<const std::string_view> Pieces() const { return pieces_; }

private:
    friend std::optional<PiecedComment> PieceComment(const LoadedTextArgument&,
                                                     const TCommentStyle&);
    void Add(std::string_view piece) {
        if (!piece.empty()) {
            pieces_.push_back(piece);
        }
    }
    void Add(std::string owned) { Add(std::string_view(owned_.emplace_back(std::move(owned)))); }

    std::deque<std::string> owned_;  // stays where it is as it grows
    std::vector<std::string_view> pieces_;
};

// The comment MakeComment makes for a loaded text, as pieces, when it can be
// made so: when the text's line breaks are the only bytes it would write
// otherwise (it holds no NUL and no byte 26), when the template inserts
// the whole text wherever it inserts it, and when the style holds the text.
// Nothing otherwise; MakeComment makes it then. Raises EConvertError for a
// faulty template.
std::optional<PiecedComment> PieceComment(const LoadedTextArgument& text,
                                          const TCommentStyle& style);

// The lines a comment occupies: the comment followed by a line break, split
// like a pane's text, so an empty comment still takes one empty line; as
// "//" lines, each line of the text behind "// " ("//" alone for an empty one).
LineList CommentLines(const Comment& comment);

// Writes those lines to a line writer (see runtime/line_contracts.h).
template <LineWriter Writer>
void WriteCommentLines(const Comment& comment, Writer& out) {
    BeginText(out, TextKind::CommentLines);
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
        EndText(out);
        return;
    }
    // The line break after the comment ends one more, empty line when the
    // comment is empty or ends in a break itself.
    if (text.empty() || text.back() == '\r' || text.back() == '\n') {
        out.BeginLine(0);
        out.EndLine();
    }
    EndText(out);
}

// Writes the lines of a comment made of pieces, as WriteCommentLines writes
// those of the comment it stands for: every line break of the text (CR LF,
// a lone CR or a lone LF, within a piece or across two) ends a line, and the
// text's end ends one more.
template <LineWriter Writer>
void WriteCommentLines(const PiecedComment& comment, Writer& out) {
    BeginText(out, TextKind::CommentLines);
    out.BeginLine(0);
    bool after_cr = false;
    for (const std::string_view piece : comment.Pieces()) {
        std::size_t pos = after_cr && piece.starts_with('\n') ? 1 : 0;
        after_cr = false;
        while (pos < piece.size()) {
            const std::size_t end = FindLineBreak(piece, pos);
            out.Append(piece.substr(pos, end - pos));
            if (end == piece.size()) {
                break;
            }
            out.EndLine();
            out.BeginLine(0);
            pos = end + 1;
            if (piece[end] == '\r') {
                if (pos == piece.size()) {
                    after_cr = true;
                } else if (piece[pos] == '\n') {
                    ++pos;
                }
            }
        }
    }
    out.EndLine();
    EndText(out);
}

// The declaration with the comment of style `index` above it; index 0, the
// "(none)" entry, leaves the declaration unchanged. Raises EConvertError as
// MakeComment does; `as_line_comments`, when given, tells whether the
// comment went as "//" lines.
LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index,
                       bool* as_line_comments = nullptr);

}  // namespace quotary
