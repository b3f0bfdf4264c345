/*
 * Words a rule-specific fault for messages, and folds the lexer's private steps into the coarser
 * modes callers see.
 */
#include "generator/pascal_lexer.h"

namespace quotary {

std::string_view OnlyUnderRule(CommentRule rule) {
    return rule == CommentRule::FreePascal
               ? " in Free Pascal's own modes (fpc, objfpc), where comments nest"
               : " in Delphi mode, where comments do not nest";
}

PascalLexer::Mode PascalLexer::CurrentMode() const {
    switch (step_) {
        case Step::Quotes:
        case Step::String:
        case Step::StringQuote:
            return Mode::String;
        case Step::LineStart:
        case Step::LineRun:
        case Step::LineText:
            return Mode::MultiLine;
        // Directives count as comments too, since they run through these same steps.
        case Step::BraceOpen:
        case Step::Brace:
        case Step::ParenOpen:
        case Step::ParenBody:
            return Mode::Comment;
        case Step::LineComment:
            return Mode::LineComment;
        // A word, a character code or a pending "(", "/", "^" or "*" lands here too, so Code does
        // not imply Idle().
        default:
            return Mode::Code;
    }
}

}  // namespace quotary
