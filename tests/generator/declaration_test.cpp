/*
 * Checks by exact output how lines of text become a string declaration. QuoteLine is tested alone
 * first, against a table and against a slow second implementation, because the declarations are
 * made of pieces quoted by the same rules. The declaration tests go through Build, which passes no
 * output options, so they pin the default form in four modes. Expected continuation lines are
 * padded to the column of the first literal. The tests share no state and can run in any order.
 */
#include "generator/declaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotary {
namespace {

using Lines = std::vector<std::string>;

Lines Build(const LineList& input, std::string_view name, int mode, int prefix) {
    const LineList output = BuildDeclaration(input, name, mode, prefix);
    return Lines(output.begin(), output.end());
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

struct QuoteCase {
    std::string line;
    std::string quoted;
};

class QuoteLineRules : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteLineRules, QuotesOneLine) {
    EXPECT_EQ(QuoteLine(GetParam().line), GetParam().quoted);
}

// Trimming comes before tabs are widened, and a control byte stops it: blank, tab, byte 1, blank
// loses just the last blank and keeps 1 + 8 spaces before byte 1. A line with nothing left gives
// no literal at all, not an empty pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, QuoteLineRules,
    testing::Values(QuoteCase{"Hello, world", "'Hello, world'"}, QuoteCase{"", ""},
                    QuoteCase{"   ", ""}, QuoteCase{" \t\x01 ", "'         \x01'"},
                    QuoteCase{"'", "''''"}, QuoteCase{"It's", "'It''s'"},
                    QuoteCase{"\tx", "'        x'"}, QuoteCase{"x\t", "'x'"},
                    QuoteCase{"a\tb", "'a        b'"}, QuoteCase{"  lead", "'  lead'"},
                    QuoteCase{"end  ", "'end'"}, QuoteCase{"\x01in\x1fside", "'\x01in\x1fside'"},
                    QuoteCase{"\xe2\x80\x9cq\xe2\x80\x9d \xff", "'\xe2\x80\x9cq\xe2\x80\x9d \xff'"},
                    QuoteCase{"''\t'", "'''''        '''"}));

// The quoting rules written as plainly as possible, to check the fast scan
// against lines of every length and every position of the special bytes.
std::string PlainQuote(std::string line) {
    // The cast matters where char is signed: a byte above 127 would be negative there, compare as
    // below the blank and be trimmed.
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') {
        line.pop_back();
    }
    std::string body;
    for (char c : line) {
        body += c == '\t' ? std::string(8, ' ') : c == '\'' ? std::string("''") : std::string(1, c);
    }
    return body.empty() ? "" : "'" + body + "'";
}

TEST(QuoteLine, AgreesWithThePlainRulesAtEveryLengthAndPosition) {
    for (std::size_t length = 0; length < 50; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (char special : {'\'', '\t', ' '}) {
                std::string line(length, 'x');
                line[at] = special;
                // A second apostrophe lands at the end when at is a multiple of 3, otherwise at /
                // 2 places before it: length 10 and at 4 put it at index 7. As at / 2 never
                // exceeds length - 1, the index cannot wrap below zero. It may replace the special
                // byte, as it does at length 1.
                line[length - 1 - (at % 3 == 0 ? 0 : at / 2)] = '\'';
                ASSERT_EQ(QuoteLine(line), PlainQuote(line)) << '"' << line << '"';
            }
        }
    }
}

TEST(BuildDeclaration, WorkedExampleOneLineInEveryForm) {
    const LineList input{"Hello, world"};
    EXPECT_EQ(Build(input, "MyString", bamValue, 2), Lines{"  MyString := 'Hello, world';"});
    EXPECT_EQ(Build(input, "MyString", bamConstant, 2), Lines{"  MyString = 'Hello, world';"});
    EXPECT_EQ(Build(input, "MyString", bamInitVar, 2),
              Lines{"  MyString : String = 'Hello, world';"});
    EXPECT_EQ(Build(input, "MyString", bamStringOnly, 2), Lines{"  'Hello, world'"});
}

TEST(BuildDeclaration, WorkedExampleTwoLinesLineUpTheLiterals) {
    const LineList input{"first line", "second line"};
    // The column is prefix plus name plus operator: 2 + 8 + 4 = 14 here, 13 for the constant and
    // 22 for the variable with its type. The extra parentheses keep the macro from splitting its
    // arguments at the commas in the braces.
    EXPECT_EQ(Build(input, "MyString", bamValue, 2),
              (Lines{"  MyString := 'first line'#13#10 +", Spaces(14) + "'second line';"}));
    EXPECT_EQ(Build(input, "MyString", bamConstant, 2),
              (Lines{"  MyString = 'first line'#13#10 +", Spaces(13) + "'second line';"}));
    EXPECT_EQ(Build(input, "MyString", bamInitVar, 2),
              (Lines{"  MyString : String = 'first line'#13#10 +", Spaces(22) + "'second line';"}));
    EXPECT_EQ(Build(input, "MyString", bamStringOnly, 2),
              (Lines{"  'first line'#13#10 +", "  'second line'"}));
}

// A blank line in the middle is a bare #13#10, but the last line has no line break of its own, so
// when blank it must be '' to give the final + an operand.
TEST(BuildDeclaration, WorkedExampleSixLinesWithBlanksTabsAndApostrophes) {
    const LineList input{"It's here", "", "\tindented", "   ", "end  ", ""};
    const std::string indent = Spaces(14);
    EXPECT_EQ(Build(input, "MyString", bamValue, 2),
              (Lines{"  MyString := 'It''s here'#13#10 +", indent + "#13#10 +",
                     indent + "'        indented'#13#10 +", indent + "#13#10 +",
                     indent + "'end'#13#10 +", indent + "'';"}));
    // Each input line gives one output line, so index 5 is the last.
    EXPECT_EQ(Build(input, "MyString", bamConstant, 2)[5], Spaces(13) + "'';");
    EXPECT_EQ(Build(input, "MyString", bamInitVar, 2)[5], Spaces(22) + "'';");
    EXPECT_EQ(Build(input, "MyString", bamStringOnly, 2),
              (Lines{"  'It''s here'#13#10 +", "  #13#10 +", "  '        indented'#13#10 +",
                     "  #13#10 +", "  'end'#13#10 +", "  ''"}));
}

TEST(BuildDeclaration, WorkedExampleNoPrefix) {
    EXPECT_EQ(Build(LineList{"a", "b", "c"}, "S", bamConstant, 0),
              (Lines{"S = 'a'#13#10 +", "    'b'#13#10 +", "    'c';"}));
}

struct EdgeCase {
    const char* what;
    LineList input;
    std::string name;
    int mode;
    int prefix;
    Lines output;
};

class BuildEdgeCases : public testing::TestWithParam<EdgeCase> {};

TEST_P(BuildEdgeCases, Build) {
    const EdgeCase& c = GetParam();
    EXPECT_EQ(Build(c.input, c.name, c.mode, c.prefix), c.output) << c.what;
}

// Names are written as given, blanks included: prefix 1, five characters of name and four of
// operator give column 10. A negative prefix counts as 0, so the second line is indented by just
// the 5 characters of name and operator.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildEdgeCases,
    testing::Values(
        EdgeCase{
            "white space only", LineList{" \t "}, "MyString", bamValue, 2, {"  MyString := '';"}},
        EdgeCase{"one empty line", LineList{""}, "MyString", bamValue, 2, {"  MyString := '';"}},
        EdgeCase{
            "one empty line, string only", LineList{""}, "MyString", bamStringOnly, 2, {"  ''"}},
        EdgeCase{"blank last line after a blank one",
                 LineList{"a", "", "\t"},
                 "S",
                 bamValue,
                 0,
                 {"S := 'a'#13#10 +", "     #13#10 +", "     '';"}},
        EdgeCase{"empty first line",
                 LineList{"", "x"},
                 "N",
                 bamValue,
                 0,
                 {"N := #13#10 +", "     'x';"}},
        EdgeCase{"identifier with blanks",
                 LineList{"a", "b"},
                 " A b ",
                 bamValue,
                 1,
                 {"  A b  := 'a'#13#10 +", Spaces(10) + "'b';"}},
        EdgeCase{"blank identifier", LineList{"a"}, "  ", bamConstant, 0, {"   = 'a';"}},
        EdgeCase{"negative prefix",
                 LineList{"a", "b"},
                 "S",
                 bamValue,
                 -5,
                 {"S := 'a'#13#10 +", "     'b';"}},
        EdgeCase{"long line",
                 LineList{std::string(3000, 'x')},
                 "S",
                 bamStringOnly,
                 0,
                 {"'" + std::string(3000, 'x') + "'"}}));

// No lines at all differ from one empty line, which still gives ''.
TEST(BuildDeclaration, EmptyInputGivesNoLines) {
    EXPECT_EQ(BuildDeclaration(LineList(), "S", bamValue, 2).Count(), 0u);
}

// Blanks may lead but not follow, $ marks hexadecimal, and text that is no integer or is too big
// for an int gives 0 rather than an error.
TEST(PrefixOffsetOf, IntegerTextOrZero) {
    EXPECT_EQ(PrefixOffsetOf("2"), 2);
    EXPECT_EQ(PrefixOffsetOf(" 12"), 12);
    EXPECT_EQ(PrefixOffsetOf("$10"), 16);
    EXPECT_EQ(PrefixOffsetOf("2 "), 0);
    EXPECT_EQ(PrefixOffsetOf(""), 0);
    EXPECT_EQ(PrefixOffsetOf("abc"), 0);
    EXPECT_EQ(PrefixOffsetOf("99999999999"), 0);
}

}  // namespace
}  // namespace quotary
