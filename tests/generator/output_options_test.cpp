// The output options, each value of each, by exact output: the line breaks,
// tabs as codes, split literals, codes for control and non-ASCII characters,
// byte 26 in every mode, and the multi-line kind, which no compiler at hand
// takes, so that its table here and the way back are its check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/declaration.h"
#include "generator/output_options.h"

namespace quotary {
namespace {

using Lines = std::vector<std::string>;

// A max_literal of 0 means no limit: cases that leave it at 0 expect a line in one piece, however
// many codes it holds.
OutputOptions With(LineBreakStyle line_break, TabStyle tabs = TabStyle::Spaces, int max_literal = 0,
                   LiteralStyle literal = LiteralStyle::Classic,
                   EscapeStyle escape = EscapeStyle::None) {
    // The braces fill the fields by position, so this order has to follow the declaration order in
    // OutputOptions. The sixth field, strings, is left out and keeps its default; Utf16 sets it
    // afterwards.
    return {line_break, tabs, max_literal, literal, escape};
}
// The line break is passed only to reach the tabs parameter behind it; CrLf is the style written
// as #13#10.
OutputOptions Tabs(TabStyle tabs) {
    return With(LineBreakStyle::CrLf, tabs);
}
// Literals stay classic here because a multi-line one is not split by max_literal, as a case
// further down shows.
OutputOptions Split(int max_literal, EscapeStyle escape = EscapeStyle::None) {
    return With(LineBreakStyle::CrLf, TabStyle::Spaces, max_literal, LiteralStyle::Classic, escape);
}
// Goes through Split with a limit of 0, so codes are seen without any splitting and each input
// line gives one output line.
OutputOptions Escape(EscapeStyle escape) {
    return Split(0, escape);
}
// Where the strings hold UTF-16, a code is a UTF-16 unit.
OutputOptions Utf16(OutputOptions options) {
    // The parameter is a copy, so the call can wrap another helper, as in Utf16(Split(1,
    // EscapeStyle::NonAscii)). The tables use it with NonAscii, where the string kind changes the
    // codes: U+00E9 is #$C3#$A9 by default and #$00E9 here.
    options.strings = StringKind::Utf16;
    return options;
}
// Asks for a multi-line literal, which the output may still refuse: with no line break between the
// lines, with byte 26 in the text, or with a character the escape style must write as a code, it
// falls back to classic literals. The arguments and the text together decide whether a case
// belongs in MultiLineLiterals or in MultiLineRefused.
OutputOptions MultiLine(LineBreakStyle line_break = LineBreakStyle::CrLf,
                        TabStyle tabs = TabStyle::Spaces, EscapeStyle escape = EscapeStyle::None) {
    return With(line_break, tabs, 0, LiteralStyle::MultiLine, escape);
}

// The text in what is shown on failure. It matters because the suites give their cases numbers,
// not names, and a case put in the middle of a table shifts the numbers after it.
struct OptionCase {
    const char* what;
    LineList input;
    OutputOptions options;
    int mode;
    Lines output;
};

class OutputOptionCases : public testing::TestWithParam<OptionCase> {};

// Name S and prefix 2 are fixed, so the mode alone sets the column where literals start: 2 for
// bamStringOnly, 6 for bamConstant, 7 for bamValue and 15 for bamInitVar. The tables have that
// padding written out, so a change of name or prefix here means changing them too.
TEST_P(OutputOptionCases, Build) {
    const OptionCase& c = GetParam();
    const LineList output = BuildDeclaration(c.input, "S", c.mode, 2, c.options);
    EXPECT_EQ(Lines(output.begin(), output.end()), c.output) << c.what;
}

// The empty line in the middle is what tells the styles apart: a bare line break where there is
// one to write, an empty literal where there is none.
const LineList kThreeLines{"a", "", "b"};

// #10 is a code and joins straight onto the literal, as in 'a'#10, while sLineBreak and LineEnding
// are names and need a + of their own. With None nothing stands for an empty line, so it becomes
// '' to keep an operand between two + signs. When all lines are blank, None gives a single ''
// instead of one per line; with text in one of them the empty ones are written again, so two empty
// lines and x take three output lines. An empty last line after others is '', since no line break
// follows it.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, OutputOptionCases,
    testing::Values(OptionCase{"#10",
                               kThreeLines,
                               With(LineBreakStyle::Lf),
                               bamValue,
                               {"  S := 'a'#10 +", "       #10 +", "       'b';"}},
                    OptionCase{"sLineBreak",
                               kThreeLines,
                               With(LineBreakStyle::SLineBreak),
                               bamValue,
                               {"  S := 'a' + sLineBreak +", "       sLineBreak +", "       'b';"}},
                    OptionCase{"LineEnding",
                               kThreeLines,
                               With(LineBreakStyle::LineEnding),
                               bamConstant,
                               {"  S = 'a' + LineEnding +", "      LineEnding +", "      'b';"}},
                    OptionCase{"none: an empty line is the empty literal",
                               kThreeLines,
                               With(LineBreakStyle::None),
                               bamStringOnly,
                               {"  'a' +", "  '' +", "  'b'"}},
                    OptionCase{"none: a text of empty lines is one empty literal",
                               LineList{"", " \t", ""},
                               With(LineBreakStyle::None),
                               bamConstant,
                               {"  S = '';"}},
                    OptionCase{"none: empty lines before others go as ever",
                               LineList{"", "", "x"},
                               With(LineBreakStyle::None),
                               bamValue,
                               {"  S := '' +", "       '' +", "       'x';"}},
                    OptionCase{"an empty first line is a bare line break",
                               LineList{"", "x"},
                               With(LineBreakStyle::SLineBreak),
                               bamValue,
                               {"  S := sLineBreak +", "       'x';"}},
                    OptionCase{"an empty last line is the empty literal",
                               LineList{"x", " "},
                               With(LineBreakStyle::LineEnding),
                               bamInitVar,
                               {"  S : String = 'x' + LineEnding +", "               '';"}}));

// Trimming comes first and stops at a byte that is neither blank nor tab. So a tab at the end
// gives no #9 and a line of one tab counts as empty, but the blank before a final byte 26 stays.
// Byte 27 after stop also survives and is written raw, as no escape style is set; byte 26 becomes
// a code even then. Codes and quoted pieces touch without a +: 'a'#26'b' closes the literal,
// writes the code and opens the next. With a limit of 1 each of them takes its own output line.
INSTANTIATE_TEST_SUITE_P(TabsAndByte26, OutputOptionCases,
                         testing::Values(OptionCase{"tabs as #9 between pieces",
                                                    LineList{"\ta\t\tb\t"},
                                                    Tabs(TabStyle::Code),
                                                    bamStringOnly,
                                                    {"  #9'a'#9#9'b'"}},
                                         OptionCase{"a tab alone is trimmed",
                                                    LineList{"\t", "x"},
                                                    Tabs(TabStyle::Code),
                                                    bamStringOnly,
                                                    {"  #13#10 +", "  'x'"}},
                                         OptionCase{"byte 26 as a code by default",
                                                    LineList{"a\x1A"
                                                             "b",
                                                             "\x1A"
                                                             "c"},
                                                    {},
                                                    bamStringOnly,
                                                    {"  'a'#26'b'#13#10 +", "  #26'c'"}},
                                         OptionCase{"byte 26 as a code with every option",
                                                    LineList{"a\x1A'"},
                                                    Split(1, EscapeStyle::NonAscii),
                                                    bamStringOnly,
                                                    {"  'a' +", "  #26 +", "  ''''"}},
                                         OptionCase{"byte 26 at the end is the text's",
                                                    LineList{"a \x1A"},
                                                    {},
                                                    bamStringOnly,
                                                    {"  'a '#26"}},
                                         OptionCase{"a control byte at the end is the text's",
                                                    LineList{"stop\x1B \t", "x\x01"},
                                                    {},
                                                    bamStringOnly,
                                                    {"  'stop\x1B'#13#10 +", "  'x\x01'"}}));

// The limit counts characters of the text, not of the written literal: with 2, ab'cd'' goes as ab,
// 'c, d' and ', although '''c' is five columns wide. Tabs are widened before counting, so a tab
// between a and b makes 1 + 8 + 1 = 10 characters, and a limit of 4 gives pieces of 4, 4 and 2; as
// a code the tab counts once. A valid UTF-8 sequence or a surrogate pair stays in one piece, but
// bytes of a broken sequence count one each. Pieces of a line are joined by + alone; its #13#10
// follows the last piece.
INSTANTIATE_TEST_SUITE_P(
    SplitLiterals, OutputOptionCases,
    testing::Values(OptionCase{"pieces of three under the first",
                               LineList{"abcdefg", "hij"},
                               Split(3),
                               bamValue,
                               {"  S := 'abc' +", "       'def' +", "       'g'#13#10 +",
                                "       'hij';"}},
                    OptionCase{"a line of exactly N stays whole",
                               LineList{"abc"},
                               Split(3),
                               bamStringOnly,
                               {"  'abc'"}},
                    OptionCase{"a doubled apostrophe is one character",
                               LineList{"ab'cd''"},
                               Split(2),
                               bamStringOnly,
                               {"  'ab' +", "  '''c' +", "  'd''' +", "  ''''"}},
                    OptionCase{"a UTF-8 sequence is one character",
                               LineList{"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"},
                               Split(2),
                               bamStringOnly,
                               {"  'a\xC3\xA9' +", "  '\xE2\x82\xAC\xF0\x9F\x98\x80' +", "  'z'"}},
                    OptionCase{"a byte that is no UTF-8 is one character",
                               LineList{"\xFF\xC3x\xE2\x82"},
                               Split(2),
                               bamStringOnly,
                               {"  '\xFF\xC3' +", "  'x\xE2' +", "  '\x82'"}},
                    OptionCase{"a tab's spaces are characters",
                               LineList{"a\tb"},
                               Split(4),
                               bamStringOnly,
                               {"  'a   ' +", "  '    ' +", "  ' b'"}},
                    OptionCase{"a code is one character",
                               LineList{"a\tb\tc"},
                               With(LineBreakStyle::CrLf, TabStyle::Code, 2),
                               bamStringOnly,
                               {"  'a'#9 +", "  'b'#9 +", "  'c'"}},
                    OptionCase{"a surrogate pair is one character",
                               LineList{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
                               Utf16(Split(1, EscapeStyle::NonAscii)),
                               bamStringOnly,
                               {"  #55357#56832 +", "  #55357#56832"}},
                    OptionCase{"a character's UTF-8 codes are one character",
                               LineList{"\xF0\x9F\x98\x80\xC3\xA9"},
                               Split(1, EscapeStyle::NonAscii),
                               bamStringOnly,
                               {"  #$F0#$9F#$98#$80 +", "  #$C3#$A9"}},
                    OptionCase{"an empty line between split ones",
                               LineList{"abcd", "", "efgh", ""},
                               Split(2),
                               bamConstant,
                               {"  S = 'ab' +", "      'cd'#13#10 +", "      #13#10 +",
                                "      'ef' +", "      'gh'#13#10 +", "      '';"}}));

// Control characters get decimal codes, 127 among them. NonAscii adds the rest: by default one
// two-digit hex code for each UTF-8 byte, with UTF-16 strings one code for each unit. There U+20AC
// is #8364 and U+1F600 the pair #55357#56832, while U+0080 to U+00FF take four hex digits and
// U+0100 is decimal again, #256. Bytes that form no valid UTF-8 are coded one by one: C0 AF is an
// overlong form, ED A0 80 would be a surrogate, and F4 90 80 80 lies beyond U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Codes, OutputOptionCases,
    testing::Values(OptionCase{"control characters",
                               LineList{"\x01"
                                        "a\x1F"
                                        "b\x7F"
                                        "\x1B[0m"},
                               Escape(EscapeStyle::Control),
                               bamStringOnly,
                               {"  #1'a'#31'b'#127#27'[0m'"}},
                    OptionCase{"control: non-ASCII stays bytes",
                               LineList{"caf\xC3\xA9\x01x"},
                               Escape(EscapeStyle::Control),
                               bamStringOnly,
                               {"  'caf\xC3\xA9'#1'x'"}},
                    OptionCase{"non-ASCII as its UTF-8 bytes where strings hold UTF-8",
                               LineList{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x80"
                                        "\xC3\xBF\xC4\x80\x7F"},
                               Escape(EscapeStyle::NonAscii),
                               bamStringOnly,
                               {"  'caf'#$C3#$A9' '#$E2#$82#$AC' '#$F0#$9F#$98#$80' "
                                "'#$C2#$80#$C3#$BF#$C4#$80#127"}},
                    OptionCase{"non-ASCII as UTF-16 units where strings hold UTF-16, up to "
                               "U+00FF in four hex digits",
                               LineList{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x80"
                                        "\xC3\xBF\xC4\x80\x7F"},
                               Utf16(Escape(EscapeStyle::NonAscii)),
                               bamStringOnly,
                               {"  'caf'#$00E9' '#8364' '#55357#56832' '#$0080#$00FF#256#127"}},
                    OptionCase{"bytes that are no UTF-8 as #$00hh where strings hold UTF-16",
                               LineList{"\xFF\xC3x"},
                               Utf16(Escape(EscapeStyle::NonAscii)),
                               bamStringOnly,
                               {"  #$00FF#$00C3'x'"}},
                    OptionCase{"bytes that are no UTF-8 as #$hh",
                               LineList{"\xFF\xE2\x82 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80"},
                               Escape(EscapeStyle::NonAscii),
                               bamStringOnly,
                               {"  #$FF#$E2#$82' '#$C0#$AF' '#$ED#$A0#$80' '#$F4#$90#$80#$80"}},
                    OptionCase{"non-ASCII with tabs as codes and no line break",
                               LineList{"\t\xC3\xA9", "x"},
                               With(LineBreakStyle::None, TabStyle::Code, 0, LiteralStyle::Classic,
                                    EscapeStyle::NonAscii),
                               bamStringOnly,
                               {"  #9#$C3#$A9 +", "  'x'"}}));

// The delimiter is the shortest odd run of apostrophes, at least three, that is longer than any
// run in the text: runs of 2, 3, 4 and 5 give 3, 5, 5 and 7. Text and closing delimiter are
// indented to the opening one's column, because the closing delimiter's indentation is what gets
// stripped from each line; the two blanks before second come on top of that. Empty lines get no
// padding. Nothing is doubled or joined with +, and apart from None the line break style changes
// nothing. Tabs asked for as codes stay raw, as no code can stand inside this literal.
INSTANTIATE_TEST_SUITE_P(
    MultiLineLiterals, OutputOptionCases,
    testing::Values(
        OptionCase{"two lines under the first literal's column",
                   LineList{"first", "  second"},
                   MultiLine(),
                   bamValue,
                   {"  S := '''", "       first", "         second", "       ''';"}},
        OptionCase{"string only, no prefix column beyond the prefix",
                   LineList{"a"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''", "  a", "  '''"}},
        OptionCase{"apostrophes stay single; runs of two need three",
                   LineList{"It's ''x''"},
                   MultiLine(),
                   bamConstant,
                   {"  S = '''", "      It's ''x''", "      ''';"}},
        OptionCase{"a run of three needs five",
                   LineList{"a'''b"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''''", "  a'''b", "  '''''"}},
        OptionCase{"a run of four needs five",
                   LineList{"''''"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''''", "  ''''", "  '''''"}},
        OptionCase{"a run of five needs seven",
                   LineList{"'''''"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''''''", "  '''''", "  '''''''"}},
        OptionCase{"empty lines stay empty, an empty last one too",
                   LineList{"a", "  ", "b", ""},
                   MultiLine(),
                   bamInitVar,
                   {"  S : String = '''", "               a", "", "               b", "",
                    "               ''';"}},
        OptionCase{"one empty line",
                   LineList{""},
                   MultiLine(),
                   bamValue,
                   {"  S := '''", "", "       ''';"}},
        OptionCase{"tabs as spaces",
                   LineList{"\ta"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''", "          a", "  '''"}},
        OptionCase{"tabs as codes stay tabs",
                   LineList{"\ta\tb"},
                   MultiLine(LineBreakStyle::CrLf, TabStyle::Code),
                   bamStringOnly,
                   {"  '''", "  \ta\tb", "  '''"}},
        OptionCase{"every line break but none: the literal's own",
                   LineList{"a", "b"},
                   MultiLine(LineBreakStyle::LineEnding),
                   bamStringOnly,
                   {"  '''", "  a", "  b", "  '''"}},
        OptionCase{"the longest literal does not split it",
                   LineList{"abcdef"},
                   With(LineBreakStyle::Lf, TabStyle::Spaces, 2, LiteralStyle::MultiLine),
                   bamStringOnly,
                   {"  '''", "  abcdef", "  '''"}},
        OptionCase{"non-ASCII kept as bytes",
                   LineList{"caf\xC3\xA9\x01x"},
                   MultiLine(),
                   bamStringOnly,
                   {"  '''", "  caf\xC3\xA9\x01x", "  '''"}},
        OptionCase{"escaped, but nothing to escape",
                   LineList{"plain"},
                   MultiLine(LineBreakStyle::CrLf, TabStyle::Spaces, EscapeStyle::NonAscii),
                   bamStringOnly,
                   {"  '''", "  plain", "  '''"}}));

// A text that no multi-line literal can hold is written with classic ones.
INSTANTIATE_TEST_SUITE_P(MultiLineRefused, OutputOptionCases,
                         testing::Values(OptionCase{"no line break between the lines",
                                                    LineList{"a", "b"},
                                                    MultiLine(LineBreakStyle::None),
                                                    bamStringOnly,
                                                    {"  'a' +", "  'b'"}},
                                         OptionCase{"byte 26",
                                                    LineList{"a",
                                                             "b\x1A"
                                                             "c"},
                                                    MultiLine(),
                                                    bamStringOnly,
                                                    {"  'a'#13#10 +", "  'b'#26'c'"}},
                                         OptionCase{"a control character to escape",
                                                    LineList{"a\x01"
                                                             "b"},
                                                    MultiLine(LineBreakStyle::Lf, TabStyle::Spaces,
                                                              EscapeStyle::Control),
                                                    bamStringOnly,
                                                    {"  'a'#1'b'"}},
                                         OptionCase{"a non-ASCII character to escape",
                                                    LineList{"\xC3\xA9"},
                                                    MultiLine(LineBreakStyle::Lf, TabStyle::Spaces,
                                                              EscapeStyle::NonAscii),
                                                    bamStringOnly,
                                                    {"  #$C3#$A9"}}));

// The input has what the defaults treat specially: an apostrophe to double, a tab to widen, blanks
// to trim at the end, and empty lines both in the middle and last.
TEST(OutputOptions, TheDefaultsWriteWhatGenerateAlwaysWrote) {
    const LineList input{"It's here", "", "\tindented", "   ", "end  ", ""};
    // Passing default options and passing none must agree, which ties the default argument to the
    // defaults of the struct. Both sides come from the same function, so the text itself is pinned
    // by the exact expectations elsewhere, not here.
    EXPECT_EQ(BuildDeclaration(input, "MyString", bamValue, 2, OutputOptions{}).Text(),
              BuildDeclaration(input, "MyString", bamValue, 2).Text());
    // QuoteLine takes no options here, and byte 26 still leaves the literal as #26: the code does
    // not depend on an escape style being chosen.
    EXPECT_EQ(QuoteLine("a\x1A"
                        "b"),
              "'a'#26'b'");
}

// The word tables are indexed by enum value, so a word's position has to equal the value of its
// enumerator; moving a word would give its name to another option.
TEST(OutputOptions, WordsNameTheValuesInAnyLetterCase) {
    EXPECT_EQ(WordIndex(kLineBreakWords, "SLINEBREAK"), 2);
    EXPECT_EQ(WordIndex(kEscapeWords, "non-ascii"), 2);
    // A miss is nullopt and not a number, since 0 is itself the index of a word.
    EXPECT_EQ(WordIndex(kTabWords, "tab"), std::nullopt);
    EXPECT_EQ(WordsList(kLiteralWords), "classic|multi-line");
}

}  // namespace
}  // namespace quotary
