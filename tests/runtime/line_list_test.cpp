/*
 * These tests pin down how LineList cuts text into lines, joins it again and answers for lines it
 * does not hold. FromText and FromFileBytes share the case type and the line break rules but part
 * ways at a NUL, which ends the text for the first and just a line for the second. The loader is
 * also compared with a slow reference, PlainLoad, over many break positions.
 */
#include "runtime/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotary {
namespace {

using Lines = std::vector<std::string>;

Lines ToVector(const LineList& list) {
    return Lines(list.begin(), list.end());
}

struct SplitCase {
    // A std::string rather than a pointer, because cases with a NUL inside need their length
    // given.
    std::string text;
    Lines lines;
};

class SetTextRules : public testing::TestWithParam<SplitCase> {};

TEST_P(SetTextRules, SplitsAtBreaksAndStopsAtNul) {
    EXPECT_EQ(ToVector(LineList::FromText(GetParam().text)), GetParam().lines);
}

// CR LF is one break but LF CR is two, hence the empty line in "a\n\rb". A break at the end closes
// the last line and opens no further one.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetTextRules,
    testing::Values(SplitCase{"", {}}, SplitCase{"x\r\n", {"x"}}, SplitCase{"x", {"x"}},
                    SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\nb", {"a", "b"}},
                    SplitCase{"a\rb", {"a", "b"}}, SplitCase{"a\r\n\r\n", {"a", ""}},
                    SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"\r\n", {""}},
                    SplitCase{std::string("a\0b", 3), {"a"}}, SplitCase{std::string("\0a", 2), {}},
                    SplitCase{"\ttab \x01\r\n", {"\ttab \x01"}}));

class LoadRules : public testing::TestWithParam<SplitCase> {};

TEST_P(LoadRules, SplitsAtBreaksAndNul) {
    EXPECT_EQ(ToVector(LineList::FromFileBytes(GetParam().text)), GetParam().lines);
}

// A NUL straight after CR LF belongs to that break, so "a\r\n\0b" is two lines, while two NULs in
// a row enclose an empty line.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadRules,
    testing::Values(SplitCase{"", {}}, SplitCase{"\r\n", {""}}, SplitCase{"\n", {""}},
                    SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\nb\n", {"a", "b"}},
                    SplitCase{"a\rb\r", {"a", "b"}}, SplitCase{"a\r\nb", {"a", "b"}},
                    SplitCase{"a\n\rb", {"a", "", "b"}},
                    SplitCase{std::string("a\0b", 3), {"a", "b"}},
                    SplitCase{std::string("a\r\n\0b", 5), {"a", "b"}},
                    SplitCase{std::string("a\0\0b", 4), {"a", "", "b"}},
                    SplitCase{std::string("a\0", 2), {"a"}}, SplitCase{"a\tb  \r\n", {"a\tb  "}}));

// The loading rules written as plainly as possible, to check the fast scan at
// every position of a break in texts longer than its sixteen-byte steps.
Lines PlainLoad(const std::string& bytes) {
    Lines lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::string line;
        while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n' &&
               bytes[pos] != '\0') {
            line += bytes[pos++];
        }
        lines.push_back(line);
        // Takes at most one of each, in this order. That makes "\r\n\0" a single break, whereas
        // after "\n" a "\r" is left over and ends an empty line of its own.
        for (char skip : {'\r', '\n', '\0'}) {
            if (pos < bytes.size() && bytes[pos] == skip) {
                ++pos;
            }
        }
    }
    return lines;
}

TEST(LineList, LoadingAgreesWithThePlainRulesAtEveryPosition) {
    for (std::size_t length = 1; length < 70; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (char brk : {'\r', '\n', '\0'}) {
                std::string bytes(length, 'x');
                bytes[at] = brk;
                // Puts a second break at a shifting distance from the first. With length 5 and at
                // 1 it lands on 7 % 5 = 2, giving "x\r\nxx" when brk is CR. If both positions
                // coincide, the LF wins.
                bytes[(at * 7) % length] = '\n';
                ASSERT_EQ(ToVector(LineList::FromFileBytes(bytes)), PlainLoad(bytes)) << at;
            }
        }
    }
}

TEST(LineList, EmptyListDiffersFromOneEmptyLine) {
    LineList empty;
    LineList one_empty{""};
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Text(), "");
    EXPECT_EQ(one_empty.Count(), 1u);
    EXPECT_EQ(one_empty.Text(), "\r\n");
    EXPECT_FALSE(empty == one_empty);
}

TEST(LineList, JoinedTextEndsEveryLineWithCrLf) {
    LineList list{"abc", "", "d"};
    EXPECT_EQ(list.Text(), "abc\r\n\r\nd\r\n");
    // The CR LF after "d" must not come back as a fourth, empty line.
    EXPECT_EQ(LineList::FromText(list.Text()), list);
}

TEST(LineList, AppendLinesKeepsEveryLine) {
    LineList list{"a", ""};
    list.AppendLines(LineList{"", "bc"});
    list.AppendLines(LineList());
    EXPECT_EQ(ToVector(list), (Lines{"a", "", "", "bc"}));
    EXPECT_EQ(list.Text(), "a\r\n\r\n\r\nbc\r\n");
}

TEST(LineList, LineOutsideTheListIsEmpty) {
    LineList list{"a", "b"};
    EXPECT_EQ(list.Line(1), "b");
    EXPECT_EQ(list.Line(2), "");
    EXPECT_EQ(LineList().Line(0), "");
}

TEST(LineList, LongLinesStayWhole) {
    const std::string long_line(5000, 'x');
    LineList list = LineList::FromFileBytes(long_line + "\n" + long_line);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0], long_line);
    EXPECT_EQ(list[1], long_line);
}

}  // namespace
}  // namespace quotary
