#include "generator/comment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/declaration.h"
#include "runtime/exceptions.h"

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

TCommentStyle SingleLine(std::string tmpl) { return {"single", true, std::move(tmpl), "", ""}; }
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
};

class CommentCases : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentCases, CommentLinesAboveTheDeclaration) {
    const CommentCase& c = GetParam();
    const LineList declaration{"DECL"};
    const LineList output = InsertComment(declaration, c.input, {NoCommentStyle(), c.style}, 1);
    Lines expected = c.comment;
    expected.push_back("DECL");
    EXPECT_EQ(Lines(output.begin(), output.end()), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommentCases,
    testing::Values(
        CommentCase{"white space input, single", LineList{"  ", "\t"}, SingleLine("{ %s }"),
                    {"{  }"}},
        CommentCase{"white space input, multi", LineList{" "}, MultiLine("(*", "*)"),
                    {"(*", "", "*)"}},
        CommentCase{"empty template", LineList{"x"}, SingleLine(""), {""}},
        CommentCase{"empty first and last line", LineList{"x"}, MultiLine("", ""), {"", "x", ""}},
        CommentCase{"blank lines around and inside", LineList{"", "a", "", "b", " "},
                    SingleLine("// %s"), {"// a", "", "b"}},
        CommentCase{"raw tabs, apostrophes, braces", LineList{"\t{it's}\t", "*) x"},
                    SingleLine("{ %s }"), {"{ {it's}\t", "*) x }"}},
        CommentCase{"percent signs in the input", LineList{"100% %s"}, SingleLine("<%s>"),
                    {"<100% %s>"}},
        CommentCase{"percent signs in first line taken literally", LineList{"x"},
                    MultiLine("%s %d", "%"), {"%s %d", "x", "%"}},
        CommentCase{"precision cuts across lines", LineList{"ab", "cd"}, SingleLine("%.3s"),
                    {"ab", ""}}));

TEST(InsertComment, FaultyTemplateRaisesAndTheNextRunWorks) {
    const LineList input{"x"};
    const LineList declaration{"DECL"};
    const TCommentStyles styles{NoCommentStyle(), SingleLine("%s and %s"), SingleLine("{%s}")};
    try {
        InsertComment(declaration, input, styles, 1);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Kein Argument für Format '%s'");
    }
    EXPECT_EQ(InsertComment(declaration, input, styles, 2), (LineList{"{x}", "DECL"}));
}

TEST(InsertComment, CommentLinesStartAtColumnOne) {
    const LineList input{"  x"};
    const LineList output =
        InsertComment(BuildDeclaration(input, "S", bamValue, 6), input, DefaultStyles(), 1);
    EXPECT_EQ(output[0], "{ x }");
    EXPECT_EQ(output[1], "      S := '  x';");
}

}  // namespace
}  // namespace quotary
