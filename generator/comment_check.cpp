#include "generator/comment_check.h"

#include <algorithm>
#include <cstdint>

#include "generator/pascal_lexer.h"
#include "runtime/text.h"

namespace quotary {
namespace {

constexpr std::string_view kEndsEarly =
    "The comment would not end where it should: the text holds %s";
constexpr std::string_view kNeverEnds = "The comment would not end: nothing closes its %s";
constexpr std::string_view kNoComment =
    "The comment style makes no comment: %s would stand in the code";
constexpr std::string_view kDirective =
    "The comment would be a compiler directive: it starts with %s";
constexpr std::string_view kByte26 =
    "The comment would hold byte 26, where the compiler stops reading";
constexpr std::size_t kMaxQuoted = 20;

constexpr CommentDelimiters kBraces{"{", "}"};
constexpr CommentDelimiters kParens{"(*", "*)"};
constexpr CommentDelimiters kLineComment{"//", ""};
constexpr std::string_view kLineBreak = "a line break";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The start of a stray text, up to its line's end and kMaxQuoted bytes.
std::string QuotedStray(std::string_view text) {
    const std::size_t end = std::min({text.find_first_of("\r\n"), text.size(), kMaxQuoted});
    return Quoted(text.substr(0, end));
}

// A text made of pieces, read as if they were one: positions count from the
// start of the first piece.
class PiecedText {
public:
    explicit PiecedText(std::span<const std::string_view> pieces) : pieces_(pieces) {}

    // Up to `count` bytes from `pos` on.
    std::string Substr(std::uint64_t pos, std::size_t count) const {
        std::string bytes;
        for (const std::string_view piece : pieces_) {
            if (pos >= piece.size()) {
                pos -= piece.size();
                continue;
            }
            bytes.append(piece.substr(static_cast<std::size_t>(pos), count - bytes.size()));
            pos = 0;
            if (bytes.size() == count) {
                break;
            }
        }
        return bytes;
    }

private:
    std::span<const std::string_view> pieces_;
};

// Reads the text under one comment rule: at the top level only white space
// and whole comments, none of them a directive.
std::optional<std::string> CommentFaultUnder(CommentRule rule, const PiecedText& text,
                                             std::span<const std::string_view> pieces) {
    PascalLexer lexer(rule);
    std::optional<std::string> fault;
    // What ended the last comment, quoted for a message; empty before any.
    std::string ended_by;
    std::string_view opener;
    bool opened_again = false;
    const auto on = [&](const Token& token) {
        if (fault) {
            return;
        }
        switch (token.kind) {
            case TokenKind::LineBreak:
                break;
            case TokenKind::Directive:
                fault = FormatMessage(kDirective, {Quoted(token.byte == '{' ? "{$" : "(*$")});
                break;
            case TokenKind::Comment:
                opener = token.byte == '{' ? kBraces.open : kParens.open;
                opened_again = false;
                break;
            case TokenKind::LineComment:
                opener = kLineComment.open;
                break;
            case TokenKind::NestedComment:
                opened_again = true;
                break;
            case TokenKind::CommentEnd:
                ended_by = token.byte == '\n'
                               ? std::string(kLineBreak)
                               : Quoted(token.byte == '}' ? kBraces.close : kParens.close);
                break;
            case TokenKind::Byte26:
                fault = std::string(kByte26);
                break;
            default:
                // Code: the comment before ended where the text still went on,
                // or there was none.
                fault = ended_by.empty()
                            ? FormatMessage(kNoComment,
                                            {QuotedStray(text.Substr(token.at, kMaxQuoted))})
                            : FormatMessage(kEndsEarly, {ended_by});
                break;
        }
        if (fault) {
            lexer.Stop();
        }
    };
    for (const std::string_view piece : pieces) {
        if (fault) {
            break;
        }
        lexer.Feed(piece, on);
    }
    lexer.Settle(on);
    if (!fault && lexer.CurrentMode() == PascalLexer::Mode::Comment) {
        // Still open at the end: a nested opener in the text kept it open, or
        // nothing ever closed it.
        fault = FormatMessage(opened_again ? kEndsEarly : kNeverEnds, {Quoted(opener)});
    }
    return fault;
}

}  // namespace

std::optional<std::string> CommentFault(std::string_view comment) {
    return CommentFault(std::span<const std::string_view>(&comment, 1));
}

std::optional<std::string> CommentFault(std::span<const std::string_view> pieces) {
    const PiecedText text(pieces);
    for (const CommentRule rule : kCommentRules) {
        if (auto fault = CommentFaultUnder(rule, text, pieces)) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<CommentDelimiters> LeadingCommentDelimiters(std::string_view text) {
    const std::string_view start = TrimLeft(text);
    for (const CommentDelimiters& delimiters : {kBraces, kParens, kLineComment}) {
        if (start.starts_with(delimiters.open)) {
            return delimiters;
        }
    }
    return std::nullopt;
}

}  // namespace quotary
