#include "generator/comment.h"

#include <algorithm>

#include "generator/comment_check.h"
#include "runtime/exceptions.h"
#include "runtime/format.h"
#include "runtime/line_splitter.h"
#include "runtime/line_writers.h"
#include "runtime/text.h"

namespace quotary {

std::string_view CommentInputText(const LineList& input) {
    return Trim(input.Text());
}

namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

LoadedTextArgument::LoadedTextArgument(std::string_view file_bytes) {
    // Line breaks and NUL are white space too, so trimming the joined lines
    // keeps exactly the bytes from the first to the last that is none.
    const auto first = std::find_if_not(file_bytes.begin(), file_bytes.end(), IsWhiteSpace);
    const auto last = std::find_if_not(file_bytes.rbegin(), file_bytes.rend(), IsWhiteSpace);
    if (first == file_bytes.end()) {
        return;
    }
    bytes_ = file_bytes.substr(static_cast<std::size_t>(first - file_bytes.begin()),
                               static_cast<std::size_t>(last.base() - first));
    FileLineSplitter lines(bytes_);
    std::size_t count = 0;
    for (std::string_view line; lines.Next(line); ++count) {
        size_ += line.size();
    }
    size_ += kLineBreak.size() * (count - 1);
}

void LoadedTextArgument::AppendPrefix(std::string& out, std::size_t count) const {
    FileLineSplitter lines(bytes_);
    std::string_view line;
    for (bool first = true; count > 0 && lines.Next(line); first = false) {
        if (!first) {
            const std::size_t take = std::min(count, kLineBreak.size());
            out.append(kLineBreak.substr(0, take));
            count -= take;
        }
        const std::size_t take = std::min(count, line.size());
        out.append(line.substr(0, take));
        count -= take;
    }
}

std::string CommentText(const FormatArgument& input_text, const TCommentStyle& style) {
    if (style.SingleLine) {
        return Format(style.CommentString, input_text);
    }
    std::string comment;
    comment.reserve(style.FirstLine.size() + input_text.Size() + style.LastLine.size() +
                    2 * kLineBreak.size());
    comment.append(style.FirstLine).append(kLineBreak);
    input_text.AppendPrefix(comment, input_text.Size());
    comment.append(kLineBreak).append(style.LastLine);
    return comment;
}

std::string CommentText(const LineList& input, const TCommentStyle& style) {
    return CommentText(StringArgument(CommentInputText(input)), style);
}

namespace {

// What every style that makes a comment at all holds: no delimiter, no white
// space, no "$".
constexpr std::string_view kPlainText = "Text";
// What breaks out of every kind of comment: a directive's "$", both closers
// and openers, and a line break.
constexpr std::string_view kBreakingText = "$ } *) { (*\r\nText";

constexpr char kByte26 = '\x1A';
constexpr std::string_view kByte26Shown = "^Z";

// Byte 26 ends the compiler's reading wherever it stands, a comment included;
// a comment is there to be read, so it shows the byte as "^Z".
std::string Shown(std::string text) {
    const std::size_t count =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), kByte26));
    if (count == 0) {
        return text;
    }
    std::string shown;
    shown.reserve(text.size() + count * (kByte26Shown.size() - 1));
    for (char c : text) {
        if (c == kByte26) {
            shown.append(kByte26Shown);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

std::size_t ShownSize(std::string_view text) {
    return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), kByte26)) *
                             (kByte26Shown.size() - 1);
}

std::string ShownComment(const FormatArgument& input_text, const TCommentStyle& style) {
    return Shown(CommentText(input_text, style));
}

// Cuts a style's comment down to what its delimiters hold: a framed text
// without its framing lines; a template's text without the opener its plain
// comment starts with and the closer that matches it at the end, and without
// the white space around.
void KeepTextBetweenDelimiters(std::string& comment, const TCommentStyle& style,
                               const CommentDelimiters& delimiters) {
    std::string_view inner = comment;
    if (!style.SingleLine) {
        inner.remove_prefix(ShownSize(style.FirstLine) + kLineBreak.size());
        inner.remove_suffix(ShownSize(style.LastLine) + kLineBreak.size());
    } else {
        inner = TrimLeft(inner);
        if (inner.starts_with(delimiters.open)) {
            inner.remove_prefix(delimiters.open.size());
        }
        inner = TrimRight(inner);
        if (!delimiters.close.empty() && inner.ends_with(delimiters.close)) {
            inner.remove_suffix(delimiters.close.size());
        }
    }
    inner = Trim(inner);
    // In place: the comment may hold a whole file's text.
    const auto start = static_cast<std::size_t>(inner.data() - comment.data());
    comment.erase(start + inner.size());
    comment.erase(0, start);
}

}  // namespace

Comment MakeComment(const FormatArgument& input_text, const TCommentStyle& style) {
    Comment comment{ShownComment(input_text, style)};
    const std::optional<std::string> fault = CommentFault(comment.text);
    if (!fault) {
        return comment;
    }
    const std::string plain = ShownComment(StringArgument(kPlainText), style);
    const std::optional<CommentDelimiters> delimiters =
        CommentFault(plain) ? std::nullopt : LeadingCommentDelimiters(plain);
    if (!delimiters) {
        throw EConvertError(*fault);
    }
    KeepTextBetweenDelimiters(comment.text, style, *delimiters);
    comment.as_line_comments = true;
    return comment;
}

Comment MakeComment(const LineList& input, const TCommentStyle& style) {
    return MakeComment(StringArgument(CommentInputText(input)), style);
}

StyleVerdict VerdictOf(const TCommentStyle& style) {
    std::string plain;
    try {
        plain = ShownComment(StringArgument(kPlainText), style);
    } catch (const EConvertError& error) {
        return {StyleReach::Faulty, error.what(), {}};
    }
    if (auto fault = CommentFault(plain)) {
        return {StyleReach::Faulty, std::move(*fault), {}};
    }
    const std::optional<CommentDelimiters> delimiters = LeadingCommentDelimiters(plain);
    if (!delimiters || !CommentFault(ShownComment(StringArgument(kBreakingText), style))) {
        return {StyleReach::EveryText, {}, {}};
    }
    return {StyleReach::SomeTexts, {}, delimiters->close};
}

LineList CommentLines(const Comment& comment) {
    LineList lines;
    LineListWriter writer(lines);
    WriteCommentLines(comment, writer);
    return lines;
}

LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index, bool* as_line_comments) {
    if (as_line_comments != nullptr) {
        *as_line_comments = false;
    }
    if (index == 0) {
        return declaration;
    }
    // The comment's lines, then the declaration's lines unchanged: what
    // splitting the comment, a line break and the declaration's joined text
    // gives, without splitting the declaration again.
    const Comment comment = MakeComment(input, styles.at(index));
    if (as_line_comments != nullptr) {
        *as_line_comments = comment.as_line_comments;
    }
    LineList output = CommentLines(comment);
    output.AppendLines(declaration);
    return output;
}

}  // namespace quotary
