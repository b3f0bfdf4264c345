#include "generator/declaration_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

using namespace std::string_literals;  // sources with a NUL byte in them

// ---------------------------------------------------------------------------
// What stands around the text: name, form and indentation.

struct HeadCase {
    std::string source;
    DeclarationShape shape;
    std::string text;
};

void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderHeads : public testing::TestWithParam<HeadCase> {};

TEST_P(ReaderHeads, GiveTheShapeAndTheText) {
    DeclarationShape shape;
    EXPECT_EQ(DeclarationText(GetParam().source, &shape), GetParam().text);
    EXPECT_EQ(shape, GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, ReaderHeads,
    testing::Values(
        HeadCase{"S := 'a';", {"S", bamValue, 0}, "a\n"},
        HeadCase{"  MyString := 'a'", {"MyString", bamValue, 2}, "a\n"},
        HeadCase{"S = 'a';", {"S", bamConstant, 0}, "a\n"},
        HeadCase{"S : String = 'a';", {"S", bamInitVar, 0}, "a\n"},
        HeadCase{"S:AnsiString='a'", {"S", bamInitVar, 0}, "a\n"},
        HeadCase{
            "S\r\n  :\r\n  System.UnicodeString\r\n  =\r\n  'a';", {"S", bamInitVar, 0}, "a\n"},
        HeadCase{"Form1 . Memo1.Text := 'a';", {"Form1.Memo1.Text", bamValue, 0}, "a\n"},
        HeadCase{"_x1 := 'a';", {"_x1", bamValue, 0}, "a\n"},
        HeadCase{"'a'", {"", bamStringOnly, 0}, "a\n"},
        HeadCase{"  'a';", {"", bamStringOnly, 2}, "a\n"},
        // The indentation counts bytes, a tab as one.
        HeadCase{"\t\t'a'", {"", bamStringOnly, 2}, "a\n"},
        HeadCase{"{ the text }\n    S = 'a';", {"S", bamConstant, 4}, "a\n"},
        HeadCase{"\n\n   S := 'a';", {"S", bamValue, 3}, "a\n"},
        // A line-break name is an operand, unless an assignment follows it.
        HeadCase{"sLineBreak", {"", bamStringOnly, 0}, "\n\n"},
        HeadCase{"SLINEBREAK + 'a'", {"", bamStringOnly, 0}, "\na\n"},
        HeadCase{"sLineBreak = 'a';", {"sLineBreak", bamConstant, 0}, "a\n"}));

// ---------------------------------------------------------------------------
// The parts of the expression and the text they stand for.

struct PartCase {
    std::string source;
    std::string text;
};

void PrintTo(const PartCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderParts : public testing::TestWithParam<PartCase> {};

TEST_P(ReaderParts, GiveTheirText) {
    EXPECT_EQ(DeclarationText(GetParam().source), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Literals, ReaderParts,
    testing::Values(PartCase{"''", "\n"}, PartCase{"''''", "'\n"}, PartCase{"'It''s'", "It's\n"},
                    PartCase{"'''a'", "'a\n"}, PartCase{"'a''''b'", "a''b\n"},
                    // Bytes inside a literal are kept as they are.
                    PartCase{"'\xff\xfe\t\x01 x '", "\xff\xfe\t\x01 x \n"},
                    PartCase{"'\xe2\x80\x9cq\xe2\x80\x9d'", "\xe2\x80\x9cq\xe2\x80\x9d\n"}));

INSTANTIATE_TEST_SUITE_P(
    Codes, ReaderParts,
    testing::Values(PartCase{"#65", "A\n"}, PartCase{"#0065", "A\n"}, PartCase{"#$41", "A\n"},
                    PartCase{"#39", "'\n"}, PartCase{"#9", "\t\n"}, PartCase{"#$7F", "\x7f\n"},
                    PartCase{"#128", "\xc2\x80\n"}, PartCase{"#$e9", "\xe9\n"},
                    PartCase{"#$7FF", "\xdf\xbf\n"}, PartCase{"#$800", "\xe0\xa0\x80\n"},
                    PartCase{"#$D7FF", "\xed\x9f\xbf\n"}, PartCase{"#$E000", "\xee\x80\x80\n"},
                    PartCase{"#$FFFF", "\xef\xbf\xbf\n"}, PartCase{"#$10000", "\xf0\x90\x80\x80\n"},
                    PartCase{"#128512", "\xf0\x9f\x98\x80\n"},
                    PartCase{"#$10FFFF", "\xf4\x8f\xbf\xbf\n"}));

// "#$" and two hex digits from 80 to FF: the raw byte, as Generate writes a
// byte that is no UTF-8; every other form a code point. Two codes that make a
// UTF-16 surrogate pair are the one code point.
INSTANTIATE_TEST_SUITE_P(
    CodeForms, ReaderParts,
    testing::Values(PartCase{"#$E9", "\xe9\n"}, PartCase{"#$80#$FF", "\x80\xff\n"},
                    PartCase{"#233", "\xc3\xa9\n"}, PartCase{"#$0E9", "\xc3\xa9\n"},
                    PartCase{"#$00E9", "\xc3\xa9\n"}, PartCase{"#$7F", "\x7f\n"},
                    PartCase{"#$100", "\xc4\x80\n"},
                    PartCase{"'a'#55357#56832'b'",
                             "a\xf0\x9f\x98\x80"
                             "b\n"},
                    PartCase{"#$D83D#$DE00", "\xf0\x9f\x98\x80\n"},
                    PartCase{"#56319#57343", "\xf4\x8f\xbf\xbf\n"}));

// CR LF, a lone CR and a lone LF each end a line, wherever they come from;
// sLineBreak, LineEnding and the breaks of a multi-line literal are whole
// breaks that join no CR or LF next to them.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ReaderParts,
    testing::Values(PartCase{"'a'#13#10'b'", "a\nb\n"}, PartCase{"'a'#13'b'", "a\nb\n"},
                    PartCase{"'a'#10'b'", "a\nb\n"}, PartCase{"#$0D#$0a", "\n\n"},
                    PartCase{"#$0d#$0A", "\n\n"}, PartCase{"#13 + '' + #10", "\n\n"},
                    PartCase{"#10#13", "\n\n\n"}, PartCase{"#13#13#10", "\n\n\n"},
                    PartCase{"'a' + sLineBreak + 'b'", "a\nb\n"},
                    PartCase{"'a' + LineEnding + 'b'", "a\nb\n"},
                    PartCase{"'a' + lineending", "a\n\n"}, PartCase{"#13 + sLineBreak", "\n\n\n"},
                    PartCase{"sLineBreak + #10", "\n\n\n"}));

INSTANTIATE_TEST_SUITE_P(Operators, ReaderParts,
                         testing::Values(PartCase{"'a' + 'b' + 'c'", "abc\n"},
                                         PartCase{"'a'+'b'", "ab\n"},
                                         PartCase{"'a'\r\n+\r\n'b';", "ab\n"},
                                         PartCase{"'a'#9'b'#9'c'", "a\tb\tc\n"},
                                         PartCase{"#13#10 + #13#10", "\n\n\n"}));

// Comments stand wherever a blank may; a comment's closing is the first one
// after its opening.
INSTANTIATE_TEST_SUITE_P(Comments, ReaderParts,
                         testing::Values(PartCase{"{c}S{c}:={c}'a'{c}+{c}'b'{c};{c}", "ab\n"},
                                         PartCase{"(*c*)S(**):=(* ' *)'a'(*\n*)", "a\n"},
                                         PartCase{"S := // it's\n  'a' // more\n  ;// last", "a\n"},
                                         PartCase{"(*)*)'a'", "a\n"}, PartCase{"{ (* }'a'", "a\n"},
                                         PartCase{"(* { } *)'a'", "a\n"},
                                         PartCase{"{ $ not first }'a'", "a\n"},
                                         PartCase{"// only\r\n'a'", "a\n"},
                                         PartCase{"(*" + std::string(79, '-') +
                                                      "\nit's { here }\n" + std::string(79, '-') +
                                                      "*)\n  MyString := 'a';",
                                                  "a\n"}));

// An odd run of three or more apostrophes that ends its line opens a
// multi-line literal; the same run after blanks on a line of its own closes
// it, and its blanks leave every line.
INSTANTIATE_TEST_SUITE_P(
    MultiLine, ReaderParts,
    testing::Values(
        PartCase{"'''\nabc\ndef\n'''", "abc\ndef\n"},
        PartCase{"S := '''\n    abc\n      def\n    ''';", "abc\n  def\n"},
        PartCase{"'''\r\n  a\r\n  b\r\n  '''", "a\nb\n"}, PartCase{"'''\ra\r'''", "a\n"},
        PartCase{"'''\n'''", "\n"}, PartCase{"'''\n\n'''", "\n"}, PartCase{"'''\n\n\n'''", "\n\n"},
        PartCase{"'''\n\t\ta\n\t\t'''", "a\n"},
        // Blank lines may have less of the indentation.
        PartCase{"'''\n  a\n\n \n  b\n  '''", "a\n\n\nb\n"},
        PartCase{"'''\n  a\n    \n  '''", "a\n  \n"},
        PartCase{"'''''\n  x = '''y'''\n  '''\n  '''''", "x = '''y'''\n'''\n"},
        PartCase{"'''\n  don''t\n  '''", "don''t\n"}, PartCase{"'''\n  a\n  ''' + 'b'", "ab\n"},
        PartCase{"'''\n  a\n  '''#13#10'b'", "a\nb\n"}, PartCase{"#13 + '''\n\nx\n'''", "\n\nx\n"},
        // An even run is a classic literal.
        PartCase{"''''\n", "'\n"}, PartCase{"''''''", "''\n"}));

// ---------------------------------------------------------------------------
// Errors: line and column, from 1 and in bytes, and what was found there.

struct ErrorCase {
    std::string source;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, NameTheirPlace) {
    const ErrorCase& c = GetParam();
    if (const auto e = CaughtError<EDeclarationSyntax>([&] { DeclarationText(c.source); })) {
        EXPECT_EQ(e->what(), c.message);
        EXPECT_EQ(c.message.rfind(
                      std::to_string(e->Line()) + ":" + std::to_string(e->Column()) + ": ", 0),
                  0u);
    }
    EXPECT_THROW_MSG(CheckDeclaration(c.source), EDeclarationSyntax, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Expected, ReaderErrors,
    testing::Values(
        ErrorCase{"", "1:1: expected a string literal, found the end"},
        ErrorCase{" \n {c} ", "2:6: expected a string literal, found the end"},
        ErrorCase{"S := Format('%d', [x]);", "1:6: expected a string literal, found \"Format\""},
        ErrorCase{"S := 'a' +\n  'b' +\n  Format('%d', [x]);",
                  "3:3: expected a string literal, found \"Format\""},
        ErrorCase{"S := 'a' +\r\n\r\n  x", "3:3: expected a string literal, found \"x\""},
        ErrorCase{"S := 'a' +\r  x", "2:3: expected a string literal, found \"x\""},
        ErrorCase{"S := 'a' +\n", "2:1: expected a string literal, found the end"},
        ErrorCase{"S := 'a' + ;", "1:12: expected a string literal, found \";\""},
        ErrorCase{"S := ^M;", "1:6: expected a string literal, found \"^\""},
        ErrorCase{"S := 'a' + \x7f", "1:12: expected a string literal, found byte 0x7F"},
        ErrorCase{"S := \xe2\x80\x98"
                  "a\xe2\x80\x99;",
                  "1:6: expected a string literal, found \"\xe2\x80\x98"
                  "a\xe2\x80\x99\""},
        ErrorCase{"S := 'a'\n  'b';",
                  "2:3: expected \"+\", \";\" or the end, found a string literal"},
        ErrorCase{"S := 'a'{c}#13", "1:12: expected \"+\", \";\" or the end, found \"#\""},
        // Columns count bytes: the two of an accented letter too.
        ErrorCase{"S := '\xc3\xa9' x", "1:11: expected \"+\", \";\" or the end, found \"x\""},
        ErrorCase{"S := 'a'; x", "1:11: expected the end, found \"x\""},
        ErrorCase{"S := 'a';;", "1:10: expected the end, found \";\""},
        ErrorCase{"S 'a'", "1:1: expected a string literal, found \"S\""},
        ErrorCase{"S : = 'a'", "1:5: expected a type name, found \"=\""},
        ErrorCase{"S : String := 'a'", "1:12: expected \"=\", found \":=\""},
        ErrorCase{"Form1. := 'a'", "1:8: expected an identifier, found \":=\""},
        ErrorCase{"Form1.Caption 'a'",
                  "1:15: expected \":=\", \"=\" or \":\", found a string literal"},
        ErrorCase{"S := #", "1:7: expected a character code, found the end"},
        ErrorCase{"S := #\n13", "1:7: expected a character code, found the end of the line"},
        ErrorCase{"S := #$;", "1:8: expected a character code, found \";\""},
        ErrorCase{"S := #$G", "1:8: expected a character code, found \"G\""},
        ErrorCase{"'" + std::string(40, 'x'), "1:1: unterminated string literal"},
        ErrorCase{std::string(40, 'x') + "('a')",
                  "1:1: expected a string literal, found \"" + std::string(32, 'x') + "...\""}));

INSTANTIATE_TEST_SUITE_P(
    Faults, ReaderErrors,
    testing::Values(
        ErrorCase{"S := 'abc", "1:6: unterminated string literal"},
        ErrorCase{"S := 'ab\ncd';", "1:6: unterminated string literal"},
        ErrorCase{"S := 'it''s", "1:6: unterminated string literal"},
        ErrorCase{"'a\0b'"s, "1:3: NUL byte in a string literal"},
        ErrorCase{"'''\n a\0\n '''"s, "2:3: NUL byte in a string literal"},
        ErrorCase{"'a' + \0"s, "1:7: expected a string literal, found byte 0x00"},
        ErrorCase{"#0", "1:1: invalid character code \"#0\""},
        ErrorCase{"'a'#$D800", "1:4: invalid character code \"#$D800\""},
        ErrorCase{"#$DFFF", "1:1: invalid character code \"#$DFFF\""},
        ErrorCase{"#55357#65", "1:1: invalid character code \"#55357\""},
        ErrorCase{"#55357 + #56832", "1:1: invalid character code \"#55357\""},
        ErrorCase{"#56832#55357", "1:1: invalid character code \"#56832\""},
        ErrorCase{"#1114112", "1:1: invalid character code \"#1114112\""},
        ErrorCase{"#$110000", "1:1: invalid character code \"#$110000\""},
        ErrorCase{"#" + std::string(40, '9'),
                  "1:1: invalid character code \"#" + std::string(31, '9') + "...\""},
        ErrorCase{"{$R+} 'a'", "1:1: unexpected compiler directive"},
        ErrorCase{"S := (*$IFDEF X*) 'a'", "1:6: unexpected compiler directive"},
        ErrorCase{"S := 'a' { open", "1:10: unterminated comment"},
        ErrorCase{"(* open *", "1:1: unterminated comment"},
        ErrorCase{"S = '''\n  abc\n", "1:5: unterminated multi-line string literal"},
        ErrorCase{"S = '''\n  abc\n  ''", "1:5: unterminated multi-line string literal"},
        ErrorCase{"'''''\n  abc\n  '''", "1:1: unterminated multi-line string literal"},
        ErrorCase{"'''\n    a\n  b\n    '''", "3:3: line indented less than the closing delimiter"},
        ErrorCase{"'''\n\ta\n    '''", "2:1: line indented less than the closing delimiter"},
        // In a 3-literal, a line starting with three apostrophes closes it.
        ErrorCase{"'''\n  '''x\n  '''", "2:6: expected \"+\", \";\" or the end, found \"x\""}));

TEST(CodeBytes, StandForNothingOutsideUnicodeScalarValues) {
    char bytes[4];
    EXPECT_EQ(CodeBytes(0, bytes), 0u);
    EXPECT_EQ(CodeBytes(0xD800, bytes), 0u);
    EXPECT_EQ(CodeBytes(0xDFFF, bytes), 0u);
    EXPECT_EQ(CodeBytes(0x110000, bytes), 0u);
    EXPECT_EQ(CodeBytes(0xFFFFFFFF, bytes), 0u);
}

TEST(StringTextSink, EndsEveryLineWithTheGivenLineEnd) {
    std::string text;
    StringTextSink sink(text, "\r\n");
    EXPECT_EQ(ReadDeclaration("S = 'a'#13#10 + 'b';", sink),
              (DeclarationShape{"S", bamConstant, 0}));
    EXPECT_EQ(text, "a\r\nb\r\n");
}

}  // namespace
}  // namespace quotary
