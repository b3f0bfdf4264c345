/*
 * Checks how a source text becomes a Pascal comment above its generated declaration, and what
 * happens when the text or the style would break that comment. Many tests go through
 * InsertComment, which takes the declaration, the input lines, a list of styles and the index of
 * the one to use; others call CommentText, CommentFault, MakeComment and CommentLines directly.
 * The tables pair an input and a style with the exact lines or message expected. Two further tests
 * hold the routes that work on a loaded file's bytes, LoadedTextArgument and PieceComment, against
 * the route that builds the whole text first.
 */
#include "generator/comment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generator/comment_check.h"
#include "generator/declaration.h"
#include "runtime/exceptions.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

using Lines = std::vector<std::string>;

// Two delimiter characters and 79 dashes make 81, which the first test checks. The framing lines
// are themselves the comment's delimiters, so the text between them needs none of its own.
const std::string kOpen = "(*" + std::string(79, '-');
const std::string kClose = std::string(79, '-') + "*)";

// Index 0 is the style without a comment, 1 the braces, 2 the dashed frame. The tests pass these
// numbers as literals, so reordering the list changes what they check. The flag behind a name goes
// with the fields in use: true with the template, false with the first and last line.
TCommentStyles DefaultStyles() {
    return {NoCommentStyle(),
            {"Standard single line { %s }", true, "{ %s }", "", ""},
            {"Standard multi line (* 80 ---- *)", false, "", kOpen, kClose}};
}

// Leaves the frame lines empty, as MultiLine leaves the template empty. A failure message can
// therefore join CommentString and FirstLine and show whichever one the style has.
TCommentStyle SingleLine(std::string tmpl) {
    return {"single", true, std::move(tmpl), "", ""};
}
TCommentStyle MultiLine(std::string first, std::string last) {
    return {"multi", false, "", std::move(first), std::move(last)};
}

// The same input is used twice, once for the declaration, with a fixed name and an indent of 2,
// and once for the comment. The lines are copied into a plain vector so that results compare with
// a braced list of strings.
Lines Generate(const LineList& input, const TCommentStyles& styles, std::size_t index) {
    const LineList declaration = BuildDeclaration(input, "MyString", bamValue, 2);
    const LineList output = InsertComment(declaration, input, styles, index);
    return Lines(output.begin(), output.end());
}

TEST(InsertComment, WorkedExamplesOfTheDefaultStyles) {
    const LineList input{"Hello, world"};
    const std::string declaration = "  MyString := 'Hello, world';";
    EXPECT_EQ(Generate(input, DefaultStyles(), 0), Lines{declaration});
    EXPECT_EQ(Generate(input, DefaultStyles(), 1), (Lines{"{ Hello, world }", declaration}));
    EXPECT_EQ(Generate(input, DefaultStyles(), 2),
              (Lines{kOpen, "Hello, world", kClose, declaration}));
    EXPECT_EQ(kOpen.size(), 81u);
    EXPECT_EQ(kClose.size(), 81u);
}

// The comment loses the white space at both ends of the whole text, here two leading blanks, two
// trailing ones and the empty last line. The declaration is built from the untrimmed input and
// keeps the leading blanks and the last line as ''. Its continuation lines start behind 14 blanks:
// the indent of 2 and the 12 characters of "MyString := ".
TEST(InsertComment, TrimsTheInputAtItsOuterEndsOnly) {
    const LineList input{"  first line", "second line  ", ""};
    const Lines declaration{"  MyString := '  first line'#13#10 +",
                            "              'second line'#13#10 +", "              '';"};
    Lines single{"{ first line", "second line }"};
    single.insert(single.end(), declaration.begin(), declaration.end());
    EXPECT_EQ(Generate(input, DefaultStyles(), 1), single);
    Lines multi{kOpen, "first line", "second line", kClose};
    multi.insert(multi.end(), declaration.begin(), declaration.end());
    EXPECT_EQ(Generate(input, DefaultStyles(), 2), multi);
}

struct CommentCase {
    const char* what;
    LineList input;
    TCommentStyle style;
    Lines comment;
    bool stays_a_comment;  // else the insertion refuses it
};

class CommentCases : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentCases, CommentLinesAboveTheDeclaration) {
    const CommentCase& c = GetParam();
    // Goes from template to lines without InsertComment, so the lines can be compared even for a
    // style that the insertion refuses.
    const LineList comment = CommentLines(Comment{CommentText(c.input, c.style)});
    EXPECT_EQ(Lines(comment.begin(), comment.end()), c.comment) << c.what;
    const LineList declaration{"DECL"};
    // With empty frame lines "x" would stand bare in the code, and "<100% %s>" is no comment
    // either, so the insertion throws instead of writing the lines compared above.
    if (!c.stays_a_comment) {
        EXPECT_THROW(InsertComment(declaration, c.input, {NoCommentStyle(), c.style}, 1),
                     EConvertError)
            << c.what;
        return;
    }
    const LineList output = InsertComment(declaration, c.input, {NoCommentStyle(), c.style}, 1);
    Lines expected = c.comment;
    expected.push_back("DECL");
    EXPECT_EQ(Lines(output.begin(), output.end()), expected) << c.what;
}

// The precision counts characters of the joined text: "ab" and "cd" become "ab\r\ncd", "%.3s"
// takes "ab\r", and the lone CR still ends a line, so "*)" lands on the next one. Percent signs in
// the input stay as they are because the text is the argument and not the template. White space
// input leaves an empty text, hence the two blanks in "{  }".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentCases,
    testing::Values(
        CommentCase{"white space input, single",
                    LineList{"  ", "\t"},
                    SingleLine("{ %s }"),
                    {"{  }"},
                    true},
        CommentCase{"white space input, multi",
                    LineList{" "},
                    MultiLine("(*", "*)"),
                    {"(*", "", "*)"},
                    true},
        CommentCase{"empty template", LineList{"x"}, SingleLine(""), {""}, true},
        CommentCase{
            "empty first and last line", LineList{"x"}, MultiLine("", ""), {"", "x", ""}, false},
        CommentCase{"blank lines around and inside",
                    LineList{"", "a", "", "b", " "},
                    SingleLine("{ %s }"),
                    {"{ a", "", "b }"},
                    true},
        CommentCase{"raw tabs and apostrophes",
                    LineList{"\tit's\t", "x"},
                    SingleLine("{ %s }"),
                    {"{ it's\t", "x }"},
                    true},
        CommentCase{"percent signs in the input",
                    LineList{"100% %s"},
                    SingleLine("<%s>"),
                    {"<100% %s>"},
                    false},
        CommentCase{"percent signs in the input, in braces",
                    LineList{"100% %s"},
                    SingleLine("{<%s>}"),
                    {"{<100% %s>}"},
                    true},
        CommentCase{"percent signs in first line taken literally",
                    LineList{"x"},
                    MultiLine("{%s %d", "%}"),
                    {"{%s %d", "x", "%}"},
                    true},
        CommentCase{"precision cuts across lines",
                    LineList{"ab", "cd"},
                    SingleLine("(*%.3s*)"),
                    {"(*ab", "*)"},
                    true}));

// A comment the text would break out of: the cause, and what the insertion
// then does. A style that makes a comment for a plain text writes this one
// as "//" lines; one that makes none at all is refused with the cause.
enum Outcome { kLineComments, kRefused };

struct FaultCase {
    const char* what;
    LineList input;
    TCommentStyle style;
    const char* message;
    Outcome outcome;
};

class CommentFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CommentFaults, AreFoundWithTheirCause) {
    const FaultCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // The cause is checked on the style's own output first, whatever the outcome, because a text
    // that goes as "//" lines raises no exception that could show it.
    EXPECT_EQ(CommentFault(CommentText(c.input, c.style)), c.message);
    const TCommentStyles styles{NoCommentStyle(), c.style};
    if (c.outcome == kRefused) {
        EXPECT_THROW_MSG(InsertComment(LineList{"DECL"}, c.input, styles, 1), EConvertError,
                         c.message);
    } else {
        EXPECT_TRUE(MakeComment(c.input, c.style).as_line_comments);
    }
}

// Either comment rule can be the one that objects. In the CSS case the braces balance, so nesting
// would read the comment whole, but without nesting it ends at the first "}". With "if (a) {" the
// closer fits without nesting, while with nesting the outer "{" stays open. A "$" makes a
// directive only right behind the opener, so those cases use templates without a blank there. In
// "(*)" the star belongs to the opener and cannot be part of a closer as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentFaults,
    testing::Values(
        FaultCase{"closing brace in CSS", LineList{"p { color: red }", "a { }"},
                  SingleLine("{ %s }"),
                  "The comment would not end where it should: the text "
                  "holds \"}\"",
                  kLineComments},
        FaultCase{"opening brace nests where comments nest", LineList{"if (a) {"},
                  SingleLine("{ %s }"),
                  "The comment would not end where it should: the text "
                  "holds \"{\"",
                  kLineComments},
        FaultCase{"closer of the framed style", LineList{"x := (*a*) 1;"},
                  MultiLine("(*" + std::string(79, '-'), std::string(79, '-') + "*)"),
                  "The comment would not end where it should: the text holds \"*)\"",
                  kLineComments},
        FaultCase{"opener of the framed style nests", LineList{"(* old"}, MultiLine("(*", "*)"),
                  "The comment would not end where it should: the text holds \"(*\"",
                  kLineComments},
        FaultCase{"second line under a line comment", LineList{"one", "two"}, SingleLine("// %s"),
                  "The comment would not end where it should: the text holds a line break",
                  kLineComments},
        FaultCase{"template that is no comment", LineList{"select *", "from t"}, SingleLine("%s"),
                  "The comment style makes no comment: \"select *\" would stand in the code",
                  kRefused},
        FaultCase{"long stray text is cut", LineList{std::string(30, 'x')}, SingleLine("%s"),
                  "The comment style makes no comment: \"xxxxxxxxxxxxxxxxxxxx\" would stand in "
                  "the code",
                  kRefused},
        FaultCase{"template without its closer", LineList{"x"}, SingleLine("{ %s"),
                  "The comment would not end: nothing closes its \"{\"", kRefused},
        FaultCase{"paren opener is not closed by its own star", LineList{"x"}, SingleLine("(*)%s"),
                  "The comment would not end: nothing closes its \"(*\"", kRefused},
        FaultCase{"text starting with a dollar sign", LineList{"$I secret.inc"}, SingleLine("{%s}"),
                  "The comment would be a compiler directive: it starts with \"{$\"",
                  kLineComments},
        FaultCase{"paren directive", LineList{"$MODE fpc"}, SingleLine("(*%s*)"),
                  "The comment would be a compiler directive: it starts with \"(*$\"",
                  kLineComments}));

// The filter's comment text, read from the file's bytes, must be the one the
// window makes from the loaded lines.
TEST(LoadedTextArgument, GivesTheTrimmedJoinedLinesOfTheLoadedBytes) {
    // NUL and byte 26 in every other text only.
    const char alphabet[] = {'a', ' ', '\t', '\r', '\n', 'b', '\0', '\x1a'};
    // The fixed seed builds the same texts on each run, so a failure can be repeated. Unsigned
    // 32-bit arithmetic wraps by definition, and the draw below shifts by 16 because the low bits
    // of such a generator repeat after short periods.
    std::uint32_t seed = 7;
    // Lengths run from 0 to 12, or from 30 to 42 in the two of every four rounds that add 30, so
    // texts both below and above sixteen bytes occur.
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // Longer ones too: the bytes are counted sixteen at a time.
        for (std::size_t n = round % 13 + (round % 4 < 2 ? 30 : 0); n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            bytes += alphabet[(seed >> 16) % (sizeof(alphabet) - (round % 2 == 0 ? 2 : 0))];
        }
        // The plain route gives the reference: the bytes are loaded as lines and then made into
        // the comment's text. The result is copied into its own string within this statement,
        // before the temporary line list is destroyed.
        const std::string expected(CommentInputText(LineList::FromFileBytes(bytes)));
        const LoadedTextArgument argument(bytes);
        // The full size is included, so every cut that a precision could make is tried, even one
        // between the CR and the LF of a line break.
        for (std::size_t count = 0; count <= expected.size(); ++count) {
            std::string prefix;
            argument.AppendPrefix(prefix, count);
            ASSERT_EQ(prefix, expected.substr(0, count)) << testing::PrintToString(bytes);
        }
        ASSERT_EQ(argument.Size(), expected.size()) << testing::PrintToString(bytes);
    }
}

// A comment made of the style's texts and the file's own bytes must give the
// lines the comment made whole gives; it is not made so where the bytes would
// be written otherwise, where the template takes a part of the text only, or
// where the style cannot hold the text.
TEST(PieceComment, GivesTheLinesOfTheCommentMadeWhole) {
    struct StyleCase {
        TCommentStyle style;
        // The largest value stands for a template without a precision: no text is longer, so none
        // counts as cut.
        std::size_t precision = SIZE_MAX;  // of its conversion
    };
    // "(%s" makes a comment only with a text that completes it: "* a *)" gives "(* a *)", while
    // "a" leaves "(a" in the code. "{%s}{%0:s}" takes the same argument twice, and the widths of
    // 24 pad a short text on the left or, with the minus sign, on the right.
    const StyleCase styles[] = {
        {SingleLine("{ %s }")},       {SingleLine("(* %s *)")},   {SingleLine("{%24s}")},
        {SingleLine("{%-24s|}\r\n")}, {SingleLine("{%s}{%0:s}")}, {SingleLine("(%s")},
        {SingleLine("{\x1a %s }")},   {SingleLine("{%.3s}"), 3},  {MultiLine("{", "}")},
        {MultiLine(kOpen, kClose)},
    };
    const std::string texts[] = {
        "a",
        "a\nb",
        "  a\r\n\r\nb\r  \n",
        "a\n\rb\rc",
        "* a *)",
        "x } y",
        std::string("a\0b", 3),
        "a\x1a b",
        "",
        "  \r\n ",
        "select name\tfrom users\r\nwhere it's\n\n  and 'x'\rorder by id\n",
    };
    for (const StyleCase& s : styles) {
        for (const std::string& text : texts) {
            const LoadedTextArgument argument(text);
            const std::optional<PiecedComment> pieced = PieceComment(argument, s.style);
            const std::string where =
                testing::PrintToString(text) + " in " + s.style.CommentString + s.style.FirstLine;
            Comment whole;
            try {
                whole = MakeComment(argument, s.style);
            } catch (const EConvertError&) {
                EXPECT_FALSE(pieced.has_value()) << where;  // no comment for this text
                continue;
            }
            // With "{%.3s}" the text "a" has one byte and is taken whole, while "a\nb" is joined
            // as the four bytes "a\r\nb", more than 3, so the template takes only a part.
            const bool takes_a_part = s.precision < argument.Size();
            // Checks both directions: a pieced comment must exist where all three conditions hold
            // and must be absent where one of them fails. A route that gave up too often would
            // still write correct comments, and only this line would show it.
            ASSERT_EQ(pieced.has_value(),
                      argument.AsInFile() && !takes_a_part && !whole.as_line_comments)
                << where;
            if (pieced) {
                LineList lines;
                LineListWriter writer(lines);
                WriteCommentLines(*pieced, writer);
                EXPECT_EQ(lines, CommentLines(whole)) << where;
            }
        }
    }
}

// A string may hold several complete comments with white space between them. An opener of the
// other kind is plain text inside a comment, so "{ (* }" passes even where comments nest, and a
// "$" behind a blank makes no directive.
TEST(CommentFault, AcceptsWhiteSpaceAndCompleteCommentsOfEveryKind) {
    for (const char* text :
         {"", " \r\n\t", "{ a }", "(* a *)", "// a", "{a}(*b*)//c\r\n{d}", "{ (* }", "(* { *)",
          "{ // }", "// } *)", "(* a ) *)", "{ $ not first }", "{ a }\r\n  // b\r\n(* c\r\nd *)"}) {
        EXPECT_EQ(CommentFault(text), std::nullopt) << text;
    }
}

// A comment holds under both comment rules or not at all: nesting that
// hides a directive from one rule is found by the other.
TEST(CommentFault, HoldsUnderBothCommentRules) {
    // In the first case, without nesting, "{ { }" is one comment, "(* ... *)" then covers the
    // directive and "// }" the rest, so nothing is wrong. With nesting, the second "}" ends the
    // first comment and "{$DEFINE EVIL}" stands free. The third case is the reverse: nesting hides
    // the directive inside the outer braces, but without nesting it follows the finished comment
    // "{ { }".
    const struct {
        std::string_view comment;
        std::string_view message;
    } cases[] = {
        {"{ { } (* } {$DEFINE EVIL} { *) // }",
         "The comment would be a compiler directive: it starts with \"{$\""},
        {"(* (* *) { *) {$DEFINE EVIL} { }",
         "The comment would be a compiler directive: it starts with \"{$\""},
        {"{ { } {$DEFINE EVIL} }",
         "The comment would be a compiler directive: it starts with \"{$\""},
        {"{ \x1A }", "The comment would hold byte 26, where the compiler stops reading"},
        {"// a \x1A b", "The comment would hold byte 26, where the compiler stops reading"},
    };
    for (const auto& c : cases) {
        // A fault that is not found gives an empty string here, which equals none of the messages,
        // so the check fails then too.
        EXPECT_EQ(CommentFault(c.comment).value_or(""), c.message) << c.comment;
    }
}

// Only the text is passed as an argument, so the second "%s" in "%s and %s" finds none and raises.
// The same list is then used with index 2, which shows that the failed call leaves nothing behind
// and that a faulty style does not matter while another is chosen.
TEST(InsertComment, FaultyTemplateRaisesAndTheNextRunWorks) {
    const LineList input{"x"};
    const LineList declaration{"DECL"};
    const TCommentStyles styles{NoCommentStyle(), SingleLine("%s and %s"), SingleLine("{%s}")};
    EXPECT_THROW_MSG(InsertComment(declaration, input, styles, 1), EConvertError,
                     "Kein Argument für Format '%s'");
    EXPECT_EQ(InsertComment(declaration, input, styles, 2), (LineList{"{x}", "DECL"}));
}

// The indent of 6 goes to BuildDeclaration alone. InsertComment gets finished lines and puts the
// comment before them without taking over their indent.
TEST(InsertComment, CommentLinesStartAtColumnOne) {
    const LineList input{"  x"};
    const LineList output =
        InsertComment(BuildDeclaration(input, "S", bamValue, 6), input, DefaultStyles(), 1);
    EXPECT_EQ(output[0], "{ x }");
    EXPECT_EQ(output[1], "      S := '  x';");
}

// A text the style cannot hold goes as "//" lines: what the style's
// delimiters would have held, trimmed, byte for byte, each line behind "// ",
// in the comment's place above the declaration.
TEST(InsertComment, WritesATextTheStyleCannotHoldAsLineComments) {
    // An empty line becomes "//" with no blank behind it, while a line holding only a tab keeps it
    // behind "// ". In the precision case the joined text is "abc}def\r\nx": "%.7s" takes
    // "abc}def", the template's braces and outer blanks go, and its "Text: " stays.
    const struct {
        const char* what;
        LineList input;
        TCommentStyle style;
        Lines comment;
    } cases[] = {
        {"} under { %s }",
         {"p { color: red }", "a { }"},
         SingleLine("{ %s }"),
         {"// p { color: red }", "// a { }"}},
        {"{ under { %s }, open where comments nest",
         {"if (a) {"},
         SingleLine("{ %s }"),
         {"// if (a) {"}},
        {"white space inside kept, blank lines as //",
         {"", "a}", "  b\t", "", "\t", "c", " "},
         SingleLine("{ %s }"),
         {"// a}", "//   b\t", "//", "// \t", "// c"}},
        {"raw tabs and apostrophes",
         {"\t{it's}\t", "*) x"},
         SingleLine("{ %s }"),
         {"// {it's}\t", "// *) x"}},
        {"several lines under // %s",
         {"", "a", "", "b", " "},
         SingleLine("// %s"),
         {"// a", "//", "// b"}},
        {"*) under (* %s *)", {"x := (*a*) 1;"}, SingleLine("(* %s *)"), {"// x := (*a*) 1;"}},
        {"*) under the framed style, without its framing lines",
         {"  x *) y  ", "z"},
         MultiLine(kOpen, kClose),
         {"// x *) y  ", "// z"}},
        {"a directive under {%s}", {"$DEFINE EVIL"}, SingleLine("{%s}"), {"// $DEFINE EVIL"}},
        {"a directive under (*%s*)", {"$MODE fpc"}, SingleLine("(*%s*)"), {"// $MODE fpc"}},
        {"the template's own text and precision kept",
         {"abc}def", "x"},
         SingleLine("  { Text: %.7s } "),
         {"// Text: abc}def"}},
        {"byte 26 shown", {"a\x1A}"}, SingleLine("{ %s }"), {"// a^Z}"}},
    };
    for (const auto& c : cases) {
        // Starts as false, so the check below proves that the call set it.
        bool as_line_comments = false;
        const LineList output = InsertComment(LineList{"DECL"}, c.input,
                                              {NoCommentStyle(), c.style}, 1, &as_line_comments);
        Lines expected = c.comment;
        expected.push_back("DECL");
        EXPECT_EQ(Lines(output.begin(), output.end()), expected) << c.what;
        EXPECT_TRUE(as_line_comments) << c.what;
        const std::string& joined = output.Text();
        // The last six characters are "DECL" and its CR LF. What stands before them must be a
        // complete comment, so the fallback lines have to pass the same check that the style's own
        // comment fails.
        EXPECT_EQ(CommentFault(std::string_view(joined).substr(0, joined.size() - 6)),
                  std::nullopt)
            << c.what;  // without "DECL\r\n"
    }
}

// Byte 26 ends the compiler's reading wherever it stands: every comment
// shows it as ^Z. At the ends of the text it is white space, trimmed.
TEST(InsertComment, ShowsByte26AsCaretZ) {
    // The literals are split because a hex escape takes in all hex digits that follow it, so
    // "\x1A" and "a" written together would be read as one larger number. Of the five bytes of
    // value 26, only the one between "a" and "b" lies inside the joined text. The others are at
    // its ends and are trimmed together with the last line break.
    const LineList input{
        "\x1A"
        "a\x1A"
        "b",
        "c\x1A\x1A", "\x1A"};
    // In the last style byte 26 stands in the frame lines themselves. These are not trimmed like
    // the text, so it is shown there as well.
    const struct {
        TCommentStyle style;
        Lines comment;
    } cases[] = {
        {DefaultStyles()[1], {"{ a^Zb", "c }"}},
        {DefaultStyles()[2], {kOpen, "a^Zb", "c", kClose}},
        {SingleLine("(* %s *)"), {"(* a^Zb", "c *)"}},
        {SingleLine("// %s"), {"// a^Zb", "// c"}},
        {MultiLine("{ \x1A", "\x1A }"), {"{ ^Z", "a^Zb", "c", "^Z }"}},
    };
    for (const auto& c : cases) {
        Lines expected = c.comment;
        expected.push_back("DECL");
        const LineList output =
            InsertComment(LineList{"DECL"}, input, {NoCommentStyle(), c.style}, 1);
        EXPECT_EQ(Lines(output.begin(), output.end()), expected) << c.style.CommentString;
    }
}

// The Options dialog's verdict as the user types: a style that makes no
// comment at all, one that holds every text, or one that sends the texts that
// would break out of it to "//" lines.
TEST(VerdictOf, TellsFaultyStylesFromThoseThatFallBackToLineComments) {
    // A template without a conversion, or with "%.0s", holds every text because nothing of the
    // text gets into it. A line comment has an empty closer although it cannot hold every text,
    // since a line break ends it, so the reach has to be read and not just the closer. The bytes
    // C3 BC are the UTF-8 form of the umlaut in the German messages.
    const struct {
        const char* what;
        TCommentStyle style;
        StyleReach reach;
        std::string_view detail;  // the fault, or the closer
    } cases[] = {
        {"braces", SingleLine("{ %s }"), StyleReach::SomeTexts, "}"},
        {"parens", SingleLine("(* %s *)"), StyleReach::SomeTexts, "*)"},
        {"a line comment", SingleLine("// %s"), StyleReach::SomeTexts, ""},
        {"the default frame", MultiLine(kOpen, kClose), StyleReach::SomeTexts, "*)"},
        {"an empty template", SingleLine(""), StyleReach::EveryText, ""},
        {"no conversion", SingleLine("{ generated }"), StyleReach::EveryText, ""},
        {"a text cut to nothing", SingleLine("{ %.0s }"), StyleReach::EveryText, ""},
        {"an invalid conversion", SingleLine("{ %d }"), StyleReach::Faulty,
         "Format '%d' ung\xC3\xBCltig oder nicht kompatibel mit Argument"},
        {"a conversion without argument", SingleLine("{ %s %s }"), StyleReach::Faulty,
         "Kein Argument f\xC3\xBCr Format '%s'"},
        {"no comment around the text", SingleLine("[%s]"), StyleReach::Faulty,
         "The comment style makes no comment: \"[Text]\" would stand in the code"},
        {"a comment left open", SingleLine("{ %s"), StyleReach::Faulty,
         "The comment would not end: nothing closes its \"{\""},
        {"a frame without its end", MultiLine("(*", ""), StyleReach::Faulty,
         "The comment would not end: nothing closes its \"(*\""},
        {"a frame that is a directive", MultiLine("{$", "}"), StyleReach::Faulty,
         "The comment would be a compiler directive: it starts with \"{$\""},
        {"a raw byte 26 after the comment", SingleLine("{ %s }\x1A"), StyleReach::Faulty,
         "The comment would not end where it should: the text holds \"}\""},
    };
    for (const auto& c : cases) {
        const StyleVerdict verdict = VerdictOf(c.style);
        EXPECT_EQ(verdict.reach, c.reach) << c.what;
        // Only one of the two fields is compared for each style: the fault where the style is
        // faulty, otherwise the closer that a text must not hold.
        EXPECT_EQ(c.reach == StyleReach::Faulty ? std::string_view(verdict.fault) : verdict.closer,
                  c.detail)
            << c.what;
    }
}

}  // namespace
}  // namespace quotary
