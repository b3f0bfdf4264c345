/*
 * Feeds short Pascal texts to the lexer and compares the tokens it hands out, joined into one
 * line, with an expected line. Lexed cuts a text into pieces, turns each token into a word through
 * Described, settles the lexer and appends its final mode. The parameterized test repeats this for
 * both comment rules and several piece sizes, so state must carry over from one Feed to the next.
 * Two further tests check stopping from inside the callback and token offsets.
 */
#include "generator/pascal_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quotary {
namespace {

// The tokens as a short text: "word sym: str ..." and, after "|", the mode
// the lexer ends in once what waits is settled.
std::string Described(const Token& token) {
    // For an ambiguous caret the byte is the one after it: "^'" gives "caret'".
    const std::string byte(1, token.byte);
    switch (token.kind) {
        case TokenKind::Word:
            return "word";
        case TokenKind::Symbol:
            return "sym" + byte;
        case TokenKind::LineBreak:
            return "br";
        case TokenKind::String:
            return "str";
        case TokenKind::MultiLineString:
            return "ml";
        case TokenKind::MultiLineEnd:
            return "mlend";
        case TokenKind::CharacterCode:
            return "code";
        case TokenKind::Comment:
            return token.byte == '{' ? "{" : "(*";
        case TokenKind::LineComment:
            return "//";
        case TokenKind::Directive:
            return token.byte == '{' ? "{$" : "(*$";
        case TokenKind::NestedComment:
            return "nested";
        case TokenKind::CommentEnd:
            // The closers share one kind and differ by byte; a line comment's end carries neither
            // "}" nor ")", so it comes last.
            return token.byte == '}' ? "}" : token.byte == ')' ? "*)" : "end//";
        case TokenKind::Byte26:
            return "26";
        case TokenKind::StrayCloser:
            return token.byte == '}' ? "stray}" : "stray*)";
        case TokenKind::AmbiguousCaret:
            return "caret" + byte;
        case TokenKind::Backtick:
            return "backtick";
        case TokenKind::UnclosedString:
            return "unclosed";
    }
    return "?";
}

std::string_view ModeName(PascalLexer::Mode mode) {
    switch (mode) {
        case PascalLexer::Mode::Code:
            return "code";
        case PascalLexer::Mode::String:
            return "string";
        case PascalLexer::Mode::MultiLine:
            return "multi-line";
        case PascalLexer::Mode::Comment:
            return "comment";
        case PascalLexer::Mode::LineComment:
            return "line comment";
    }
    return "?";
}

// Reads `text` in pieces of `piece` bytes (0: whole).
std::string Lexed(std::string_view text, CommentRule rule, std::size_t piece = 0) {
    PascalLexer lexer(rule);
    std::string tokens;
    const auto on = [&](const Token& token) {
        tokens += (tokens.empty() ? "" : " ") + Described(token);
    };
    // Five bytes in pieces of 2 go in as 2, 2 and 1, since substr shortens the last piece.
    const std::size_t step = piece == 0 ? std::max<std::size_t>(text.size(), 1) : piece;
    for (std::size_t at = 0; at < text.size(); at += step) {
        lexer.Feed(text.substr(at, step), on);
    }
    // A token still waiting for a further byte comes out only here, so this must precede reading
    // the mode.
    lexer.Settle(on);
    return tokens + " | " + std::string(ModeName(lexer.CurrentMode()));
}

struct LexCase {
    std::string text;
    std::string delphi;
    std::string free_pascal = {};  // empty: as under Delphi's rule
};

void PrintTo(const LexCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class Lexing : public testing::TestWithParam<LexCase> {};

// The tokens are the same whether the bytes come whole or one by one.
TEST_P(Lexing, GivesTheTokensUnderEachRuleInAnyPieces) {
    const LexCase& c = GetParam();
    const std::string& free_pascal = c.free_pascal.empty() ? c.delphi : c.free_pascal;
    // Pieces of 1 split openers such as "(*$" and "'''" between their bytes; 2 and 3 move the cuts
    // elsewhere.
    for (std::size_t piece : {0, 1, 2, 3}) {
        EXPECT_EQ(Lexed(c.text, CommentRule::Delphi, piece), c.delphi) << "pieces of " << piece;
        EXPECT_EQ(Lexed(c.text, CommentRule::FreePascal, piece), free_pascal)
            << "pieces of " << piece;
    }
}

// A doubled apostrophe stays inside its string, so 'It''s' is one "str", while '' '' with a blank
// between is two. In the multi-line case ending in five apostrophes, three close the text and the
// other two form an empty string. A line break ends an open string as "unclosed"; the end of the
// text leaves the mode at "string".
INSTANTIATE_TEST_SUITE_P(
    Code, Lexing,
    testing::Values(
        LexCase{"S := 'It''s';", "word sym: sym= str sym; | code"},
        LexCase{"'a'#13#10 + 'b'", "str code code sym+ str | code"}, LexCase{"''''", "str | code"},
        LexCase{"'' ''", "str str | code"}, LexCase{"P^.Field", "word sym^ sym. word | code"},
        LexCase{"A[0] := B(1)", "word sym[ word sym] sym: sym= word sym( word sym) | code"},
        LexCase{"'abc\nx", "str unclosed br word | code"}, LexCase{"'abc", "str | string"},
        LexCase{"x\x1A", "word 26 | code"},
        LexCase{"a } b *) c", "word stray} word stray*) word | code"},
        LexCase{"`s`", "backtick word backtick | code"},
        // A caret before a byte that may open or close is read two
        // ways: as a pointer's caret or as a character.
        LexCase{"'a'^'b'", "str caret' str | code"},
        LexCase{"x := ^{ y }", "word sym: sym= caret{ { } | code"},
        LexCase{"^M", "sym^ word | code"}, LexCase{"'''\n  it's\n  ''';", "ml mlend sym; | code"},
        LexCase{"'''\n  a\n  '''''", "ml mlend str | code"}, LexCase{"'''x'", "str | code"},
        LexCase{"'''\n  open", "ml | multi-line"}));

// An inner opener gives "nested" under Free Pascal's rule, but its closer gives no token. In the
// long case with "EVIL", Delphi's comment ends at the first "}", and "(*" then hides the directive
// up to "*)". Free Pascal ends the outer comment at the second "}", so it reads the directive.
INSTANTIATE_TEST_SUITE_P(
    Comments, Lexing,
    testing::Values(
        LexCase{"{ a } x", "{ } word | code"}, LexCase{"(* a *) x", "(* *) word | code"},
        LexCase{"// a {$X}\nb", "// end// br word | code"},
        LexCase{"{$DEFINE X} x", "{$ } word | code"}, LexCase{"(*$I a.inc*)", "(*$ *) | code"},
        LexCase{"{ \x1A }", "{ 26 } | code"}, LexCase{"{ 'a }", "{ } | code"},
        // Free Pascal's own modes nest each kind on its own.
        LexCase{"{ { } x }", "{ } word stray} | code", "{ nested } | code"},
        LexCase{"(* (* *) x *)", "(* *) word stray*) | code", "(* nested *) | code"},
        LexCase{"{ (* } x", "{ } word | code"}, LexCase{"(* { *) x", "(* *) word | code"},
        // "(*)" opens a comment, and inside one closes it as "*)" does.
        LexCase{"(*)", "(* | comment"}, LexCase{"(* (*) x *)", "(* *) word stray*) | code"},
        LexCase{"(* (** *) *)", "(* *) stray*) | code", "(* nested *) | code"},
        // The nesting that hides a directive from one rule.
        LexCase{"{ { } (* } {$DEFINE EVIL} { *) // }", "{ } (* *) // | line comment",
                "{ nested } {$ } { } | code"},
        LexCase{"{ { } {$DEFINE EVIL} }", "{ } {$ } stray} | code", "{ nested nested } | code"}));

TEST(PascalLexer, StopsAfterTheTokenItIsHandingOut) {
    PascalLexer lexer(CommentRule::Delphi);
    int tokens = 0;
    lexer.Feed("a b c", [&](const Token&) {
        ++tokens;
        lexer.Stop();
    });
    // Feed returns with "b" and "c" unread, and the offset counts only the one byte of "a".
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(lexer.Offset(), 1u);
}

TEST(PascalLexer, TellsWhereEachTokenStarts) {
    PascalLexer lexer(CommentRule::FreePascal);
    std::string starts;
    const auto on = [&](const Token& token) { starts += std::to_string(token.at) + " "; };
    lexer.Feed("ab (", on);
    // The split falls inside "(*", yet its offset is 3, counted from the first Feed. The "{"
    // inside that comment gives no token, and "*)" is placed at its last byte, 9, not at 8.
    lexer.Feed("* { *) 'x'", on);
    lexer.Settle(on);
    EXPECT_EQ(starts, "0 3 9 11 ");
}

}  // namespace
}  // namespace quotary
