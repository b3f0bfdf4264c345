#include "generator/generation.h"

#include <new>
#include <utility>

#include "generator/comment.h"

namespace quotary {

Generated Generate(const LineList& input, const GenerateChoices& choices) {
    Generated generated;
    generated.lines = BuildDeclaration(input, choices.identifier, choices.build_as,
                                       choices.prefix_offset, choices.output);
    if (!choices.comment) {
        return generated;
    }
    Comment comment;
    try {
        comment = MakeComment(input, *choices.comment);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        generated.comment_error = std::current_exception();
        return generated;
    }
    generated.as_line_comments = comment.as_line_comments;
    LineList commented = CommentLines(comment);
    commented.AppendLines(generated.lines);
    generated.lines = std::move(commented);
    return generated;
}

}  // namespace quotary
