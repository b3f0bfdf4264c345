/*
 * Words the guard's refusals and decides which tokens a piece of text may bring into the
 * declaration. Raise takes one possible fault for each comment rule, picks the first that is set,
 * quotes its bytes from the piece at hand and throws EUnsafeDeclaration. AllowedInText answers yes
 * or no for a single token and looks at the piece's bytes only for a word. Positions in faults and
 * tokens count from the same origin as piece_at, so subtracting it gives an index into the piece.
 */
#include "generator/declaration_guard.h"

#include <algorithm>

#include "runtime/text.h"

namespace quotary::guard_detail {
namespace {

constexpr std::size_t kMaxQuoted = 20;

// What each fault says; "%s" is the quoted bytes, where a message has them.
std::string_view MessageOf(Why why) {
    // A text that ends in a comma is continued by Raise with " on line N"; those AtEnd names get
    // no line and so have no comma.
    switch (why) {
        case Why::Directive:
            return "The declaration would hold a compiler directive, %s,";
        case Why::Byte26:
            return "The declaration would hold byte 26, where the compiler stops reading,";
        case Why::StrayCloser:
            return "The declaration would close a comment that is not open, %s,";
        case Why::AmbiguousCaret:
            return "The declaration would hold %s, which compilers read in two ways,";
        case Why::Backtick:
            return "The declaration would hold a backtick, which opens a string where "
                   "multi-line strings are on,";
        case Why::UnclosedString:
            return "The declaration would end a line inside a string";
        case Why::TextInCode:
            return "The declaration would put the text into the code";
        case Why::TextInString:
            return "The declaration would start the text inside a string";
        case Why::TextInMultiLine:
            return "The declaration would start the text inside a multi-line string";
        case Why::TextInComment:
            return "The declaration would start the text inside a comment";
        case Why::TextInLineComment:
            return "The declaration would start the text inside a // comment";
        case Why::StringLeftOpen:
            return "The declaration would leave a string open at its end";
        case Why::MultiLineLeftOpen:
            return "The declaration would leave a multi-line string open at its end";
        case Why::CommentLeftOpen:
            return "The declaration would leave a comment open at its end";
        case Why::LiteralCut:
            return "The declaration would cut a literal short";
    }
    return "";
}

bool AtEnd(Why why) {
    return why == Why::StringLeftOpen || why == Why::MultiLineLeftOpen ||
           why == Why::CommentLeftOpen;
}

// The bytes of the fault in the piece read: a caret and the byte after it,
// a closer, or from an opener to its line's end, its closer or 20 bytes.
std::string QuotedAt(const Fault& fault, std::string_view piece, std::uint64_t piece_at) {
    // Comparing before subtracting keeps the unsigned difference from wrapping when the fault lies
    // before this piece; the quote then starts at the piece's first byte.
    const std::size_t from = fault.at >= piece_at && fault.at - piece_at < piece.size()
                                 ? static_cast<std::size_t>(fault.at - piece_at)
                                 : 0;
    std::string_view bytes = piece.substr(from);
    // With no line end in sight the search gives npos, the largest value, and the other two limits
    // decide.
    std::size_t size = std::min({bytes.find_first_of("\r\n"), bytes.size(), kMaxQuoted});
    if (fault.why == Why::AmbiguousCaret) {
        size = std::min<std::size_t>(size, 2);
    } else if (fault.why == Why::StrayCloser) {
        size = std::min<std::size_t>(size, fault.byte == '}' ? 1 : 2);
    } else if (fault.why == Why::Directive) {
        const std::size_t closer = bytes.find(fault.byte == '{' ? "}" : "*)");
        if (closer != std::string_view::npos) {
            // A closer can only shorten the quote: in "{$R+} x" it is found at 4, so 5 bytes are
            // kept, the brace included.
            size = std::min(size, closer + (fault.byte == '{' ? 1 : 2));
        }
    }
    return "\"" + std::string(bytes.substr(0, size)) + "\"";
}

// Whether the bytes start with the name of a line break constant, which a
// literal's continuation may hold, and nothing of a longer word.
bool IsLineBreakName(std::string_view bytes) {
    for (const std::string_view name :
         {std::string_view("sLineBreak"), std::string_view("LineEnding")}) {
        // The byte after the name is read only once the sizes are known to differ. "sLineBreak +"
        // passes, since a blank ends the word; "sLineBreaks" does not.
        if (bytes.size() >= name.size() && SameTextAZ(bytes.substr(0, name.size()), name) &&
            (bytes.size() == name.size() ||
             lexer_detail::ClassOf(bytes[name.size()]) != lexer_detail::ByteClass::Word)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Raise(const std::array<std::optional<Fault>, 2>& faults, std::size_t line,
           std::string_view piece, std::uint64_t piece_at) {
    // At least one fault must be set: when the first is empty, the second is read without a check.
    const std::size_t first = faults[0] ? 0 : 1;
    const Fault& fault = *faults[first];
    std::string message = FormatMessage(MessageOf(fault.why), {QuotedAt(fault, piece, piece_at)});
    if (!AtEnd(fault.why)) {
        message += " on line " + std::to_string(line);
    }
    // A fault under just one rule is reported with that rule; with both set, the first speaks for
    // both. The index into faults is also the index into kCommentRules.
    if (!faults[1 - first]) {
        message += OnlyUnderRule(kCommentRules[first]);
    }
    throw EUnsafeDeclaration(message);
}

bool AllowedInText(TextKind kind, const Token& token, std::string_view piece,
                   std::uint64_t piece_at) {
    switch (kind) {
        case TextKind::Literal:
            switch (token.kind) {
                case TokenKind::String:
                case TokenKind::CharacterCode:
                case TokenKind::LineBreak:
                    return true;
                case TokenKind::Symbol:
                    // The plus that joins literals, codes and line break names is the one symbol
                    // let through.
                    return token.byte == '+';
                case TokenKind::Word:
                    // The word must begin within this piece, or its bytes cannot be compared and
                    // it is refused.
                    return token.at >= piece_at && token.at - piece_at < piece.size() &&
                           IsLineBreakName(
                               piece.substr(static_cast<std::size_t>(token.at - piece_at)));
                default:
                    return false;
            }
        case TextKind::CommentLines:
            return token.kind == TokenKind::Comment || token.kind == TokenKind::LineComment ||
                   token.kind == TokenKind::NestedComment || token.kind == TokenKind::CommentEnd ||
                   token.kind == TokenKind::LineBreak;
        case TextKind::MultiLineLines:
            // Between the delimiters of a multi-line string no token is accepted, whatever its
            // kind.
            return false;
    }
    return false;
}

}  // namespace quotary::guard_detail
