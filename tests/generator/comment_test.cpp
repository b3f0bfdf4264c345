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

const std::string kOpen = "(*" + std::string(79, '-');
const std::string kClose = std::string(79, '-') + "*)";

TCommentStyles DefaultStyles() {
    return {NoCommentStyle(),
            {"Standard single line { %s }", true, "{ %s }", "", ""},
            {"Standard multi line (* 80 ---- *)", false, "", kOpen, kClose}};
}

TCommentStyle SingleLine(std::string tmpl) {
    return {"single", true, std::move(tmpl), "", ""};
}
TCommentStyle MultiLine(std::string first, std::string last) {
    return {"multi", false, "", std::move(first), std::move(last)};
}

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
    const LineList comment = CommentLines(CommentText(c.input, c.style));
    EXPECT_EQ(Lines(comment.begin(), comment.end()), c.comment) << c.what;
    const LineList declaration{"DECL"};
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
                    SingleLine("// %s"),
                    {"// a", "", "b"},
                    false},
        CommentCase{"raw tabs, apostrophes, braces",
                    LineList{"\t{it's}\t", "*) x"},
                    SingleLine("{ %s }"),
                    {"{ {it's}\t", "*) x }"},
                    false},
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

struct FaultCase {
    const char* what;
    LineList input;
    TCommentStyle style;
    const char* message;
};

class CommentFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CommentFaults, AreRefusedWithTheirCause) {
    const FaultCase& c = GetParam();
    SCOPED_TRACE(c.what);
    EXPECT_THROW_MSG(InsertComment(LineList{"DECL"}, c.input, {NoCommentStyle(), c.style}, 1),
                     EConvertError, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommentFaults,
    testing::Values(
        FaultCase{"closing brace in CSS", LineList{"p { color: red }", "a { }"},
                  SingleLine("{ %s }"),
                  "The comment would not end where it should: the text "
                  "holds \"}\""},
        FaultCase{"opening brace nests where comments nest", LineList{"if (a) {"},
                  SingleLine("{ %s }"),
                  "The comment would not end where it should: the text "
                  "holds \"{\""},
        FaultCase{"closer of the framed style", LineList{"x := (*a*) 1;"},
                  MultiLine("(*" + std::string(79, '-'), std::string(79, '-') + "*)"),
                  "The comment would not end where it should: the text holds \"*)\""},
        FaultCase{"opener of the framed style nests", LineList{"(* old"}, MultiLine("(*", "*)"),
                  "The comment would not end where it should: the text holds \"(*\""},
        FaultCase{"second line under a line comment", LineList{"one", "two"}, SingleLine("// %s"),
                  "The comment would not end where it should: the text holds a line break"},
        FaultCase{"template that is no comment", LineList{"select *", "from t"}, SingleLine("%s"),
                  "The comment style makes no comment: \"select *\" would stand in the code"},
        FaultCase{"long stray text is cut", LineList{std::string(30, 'x')}, SingleLine("%s"),
                  "The comment style makes no comment: \"xxxxxxxxxxxxxxxxxxxx\" would stand in "
                  "the code"},
        FaultCase{"template without its closer", LineList{"x"}, SingleLine("{ %s"),
                  "The comment would not end: nothing closes its \"{\""},
        FaultCase{"paren opener is not closed by its own star", LineList{"x"}, SingleLine("(*)%s"),
                  "The comment would not end: nothing closes its \"(*\""},
        FaultCase{"text starting with a dollar sign", LineList{"$I secret.inc"}, SingleLine("{%s}"),
                  "The comment would be a compiler directive: it starts with \"{$\""},
        FaultCase{"paren directive", LineList{"$MODE fpc"}, SingleLine("(*%s*)"),
                  "The comment would be a compiler directive: it starts with \"(*$\""}));

// The filter's comment text, read from the file's bytes, must be the one the
// window makes from the loaded lines.
TEST(LoadedTextArgument, GivesTheTrimmedJoinedLinesOfTheLoadedBytes) {
    const char alphabet[] = {'a', ' ', '\t', '\r', '\n', '\0', 'b'};
    std::uint32_t seed = 7;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        for (std::size_t n = round % 13; n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            bytes += alphabet[(seed >> 16) % sizeof(alphabet)];
        }
        const std::string expected(CommentInputText(LineList::FromFileBytes(bytes)));
        const LoadedTextArgument argument(bytes);
        for (std::size_t count = 0; count <= expected.size(); ++count) {
            std::string prefix;
            argument.AppendPrefix(prefix, count);
            ASSERT_EQ(prefix, expected.substr(0, count)) << testing::PrintToString(bytes);
        }
        ASSERT_EQ(argument.Size(), expected.size()) << testing::PrintToString(bytes);
    }
}

TEST(CommentFault, AcceptsWhiteSpaceAndCompleteCommentsOfEveryKind) {
    for (const char* text :
         {"", " \r\n\t", "{ a }", "(* a *)", "// a", "{a}(*b*)//c\r\n{d}", "{ (* }", "(* { *)",
          "{ // }", "// } *)", "(* a ) *)", "{ $ not first }", "{ a }\r\n  // b\r\n(* c\r\nd *)"}) {
        EXPECT_EQ(CommentFault(text), std::nullopt) << text;
    }
}

TEST(InsertComment, FaultyTemplateRaisesAndTheNextRunWorks) {
    const LineList input{"x"};
    const LineList declaration{"DECL"};
    const TCommentStyles styles{NoCommentStyle(), SingleLine("%s and %s"), SingleLine("{%s}")};
    EXPECT_THROW_MSG(InsertComment(declaration, input, styles, 1), EConvertError,
                     "Kein Argument für Format '%s'");
    EXPECT_EQ(InsertComment(declaration, input, styles, 2), (LineList{"{x}", "DECL"}));
}

TEST(InsertComment, CommentLinesStartAtColumnOne) {
    const LineList input{"  x"};
    const LineList output =
        InsertComment(BuildDeclaration(input, "S", bamValue, 6), input, DefaultStyles(), 1);
    EXPECT_EQ(output[0], "{ x }");
    EXPECT_EQ(output[1], "      S := '  x';");
}

// The Options dialog's check as the user types: the insertion's own reasons
// for refusing a style, without inserting anything.
TEST(StyleFault, IsWhyTheInsertionWouldRefuseTheStyle) {
    const LineList one_line{"text"};
    const LineList two_lines{"first", "second"};
    const struct {
        const char* what;
        const LineList& input;
        TCommentStyle style;
        bool refused;
    } cases[] = {
        {"a sound template", two_lines, SingleLine("{ %s }"), false},
        {"an invalid conversion", one_line, SingleLine("{ %d }"), true},
        {"a conversion without argument", one_line, SingleLine("{ %s %s }"), true},
        {"no comment around the text", one_line, SingleLine("%s"), true},
        {"a comment left open", one_line, SingleLine("{ %s"), true},
        {"// around one line", one_line, SingleLine("// %s"), false},
        {"// around two lines", two_lines, SingleLine("// %s"), true},
        {"a sound frame", two_lines, {"", false, "", "(*", "*)"}, false},
        {"a frame without its end", one_line, {"", false, "", "(*", ""}, true},
        {"a frame that is a directive", one_line, {"", false, "", "{$", "}"}, true},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> fault = StyleFault(c.input, c.style);
        EXPECT_EQ(fault.has_value(), c.refused) << c.what;
        const TCommentStyles styles{NoCommentStyle(), c.style};
        if (fault) {
            EXPECT_THROW_MSG(InsertComment(LineList{"DECL"}, c.input, styles, 1), EConvertError,
                             *fault);
        } else {
            EXPECT_NO_THROW(InsertComment(LineList{"DECL"}, c.input, styles, 1)) << c.what;
        }
    }
}

}  // namespace
}  // namespace quotary
