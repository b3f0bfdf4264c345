/*
 * Checks that a style was chosen before dereferencing it, so MakeComment runs, and can raise, only
 * when a comment is wanted.
 */
#include "generator/generation.h"

namespace quotary {

std::optional<Comment> GenerateComment(const FormatArgument& comment_text,
                                       const GenerateChoices& choices) {
    if (!choices.comment) {
        return std::nullopt;
    }
    return MakeComment(comment_text, *choices.comment);
}

}  // namespace quotary
