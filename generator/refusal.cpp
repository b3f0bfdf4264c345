/*
 * Decides whether a run is refused and builds the message that says why. RefusalOf returns the
 * message of the first test that fails; for the name it calls UnsafeNamePart, which runs a fresh
 * PascalLexer under each comment rule and keeps the unsafe token that comes earliest. UnsafePartOf
 * serves both as the test for a token and as its wording, so the two cannot disagree.
 */
#include "generator/refusal.h"

#include <cstdint>

#include "generator/pascal_lexer.h"
#include "runtime/text.h"

namespace quotary {
namespace {

// How the refusal names the token that starts an unsafe part.
std::optional<std::string> UnsafePartOf(const Token& token) {
    switch (token.kind) {
        case TokenKind::Comment:
        case TokenKind::Directive:
            return token.byte == '{' ? "\"{\"" : "\"(*\"";
        case TokenKind::LineComment:
            return "\"//\"";
        case TokenKind::StrayCloser:
            return token.byte == '}' ? "\"}\"" : "\"*)\"";
        case TokenKind::LineBreak:
            return "a line break";
        case TokenKind::Byte26:
            return "byte 26";
        case TokenKind::AmbiguousCaret:
            return "\"^" + std::string(1, token.byte) + "\"";
        case TokenKind::Backtick:
            return "\"`\"";
        case TokenKind::UnclosedString:
        case TokenKind::MultiLineString:
            return "an apostrophe that opens a string it does not close";
        // An empty result lets the token pass, so a new kind that must be refused needs a case
        // above.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> UnsafeNamePart(std::string_view identifier) {
    // The part that comes first in the name is named, under the rule that
    // meets it first.
    std::optional<std::string> first;
    // Starts at the highest value, so the first find is taken; on equal offsets the strict
    // comparison below keeps the earlier rule's wording.
    std::uint64_t first_at = UINT64_MAX;
    for (const CommentRule rule : kCommentRules) {
        PascalLexer lexer(rule);
        std::optional<Token> unsafe;
        const auto on = [&](const Token& token) {
            if (!unsafe && UnsafePartOf(token)) {
                unsafe = token;
            }
        };
        // As the built-in forms write it: between blanks.
        for (const std::string_view piece :
             {std::string_view(" "), identifier, std::string_view(" ")}) {
            lexer.Feed(piece, on);
        }
        lexer.Settle(on);
        // A name may show no unsafe token and still leave the lexer outside Code at its end; that
        // is reported as an unclosed string, placed at the end offset.
        if (!unsafe && lexer.CurrentMode() != PascalLexer::Mode::Code) {
            unsafe = Token{TokenKind::UnclosedString, '\'', lexer.Offset()};
        }
        if (unsafe && unsafe->at < first_at) {
            first_at = unsafe->at;
            first = UnsafePartOf(*unsafe);
        }
    }
    return first;
}

std::optional<std::string> RefusalOf(bool input_holds_lines, std::string_view identifier) {
    if (!input_holds_lines) {
        return std::string(kNoTextMessage);
    }
    if (identifier.empty()) {
        return std::string(kNoNameMessage);
    }
    if (const auto part = UnsafeNamePart(identifier)) {
        return FormatMessage(kUnsafeNameMessage, {*part});
    }
    return std::nullopt;
}

}  // namespace quotary
