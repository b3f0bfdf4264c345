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

LineList CommentLines(std::string_view comment_text) {
    LineList lines;
    LineListWriter writer(lines);
    WriteCommentLines(comment_text, writer);
    return lines;
}

std::optional<std::string> StyleFault(const LineList& input, const TCommentStyle& style) {
    try {
        return CommentFault(CommentText(input, style));
    } catch (const EConvertError& error) {
        return std::string(error.what());
    }
}

LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index) {
    if (index == 0) {
        return declaration;
    }
    // The comment's lines, then the declaration's lines unchanged: what
    // splitting the comment, a line break and the declaration's joined text
    // gives, without splitting the declaration again.
    const std::string comment = CommentText(input, styles.at(index));
    RequireCompleteComment(comment);
    LineList output = CommentLines(comment);
    output.AppendLines(declaration);
    return output;
}

}  // namespace quotary
