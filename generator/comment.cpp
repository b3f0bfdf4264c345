#include "generator/comment.h"

#include "runtime/format.h"
#include "runtime/text.h"

namespace quotary {

std::string_view CommentInputText(const LineList& input) { return Trim(input.Text()); }

std::string CommentText(const LineList& input, const TCommentStyle& style) {
    const std::string_view text = CommentInputText(input);
    if (style.SingleLine) {
        return Format(style.CommentString, text);
    }
    std::string comment;
    comment.reserve(style.FirstLine.size() + text.size() + style.LastLine.size() + 4);
    comment.append(style.FirstLine).append("\r\n").append(text).append("\r\n").append(
        style.LastLine);
    return comment;
}

LineList CommentLines(std::string_view comment_text) {
    std::string text(comment_text);
    text.append("\r\n");
    return LineList::FromText(text);
}

LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index) {
    if (index == 0) {
        return declaration;
    }
    // Comment, line break, then the declaration's joined text, split again:
    // the same text the output pane is given.
    std::string text = CommentText(input, styles.at(index));
    text.append("\r\n").append(declaration.Text());
    return LineList::FromText(text);
}

}  // namespace quotary
