#include "ui/pane/document_text.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/line_list.h"

namespace quotary {
namespace {

using namespace std::string_literals;

// The lines a document holds, for comparing with a line list.
LineList LinesOfDocument(const std::string& document, std::size_t line_count) {
    LineList lines;
    if (line_count == 0) {
        return lines;
    }
    std::size_t pos = 0;
    while (true) {
        const std::size_t lf = document.find('\n', pos);
        lines.Append(std::string_view(document).substr(pos, lf - pos));
        if (lf == std::string::npos) {
            break;
        }
        pos = lf + 1;
    }
    return lines;
}

const std::string kInputs[] = {
    ""s,           "\r\n"s,         "\n"s,        "\r"s,      "a"s,        "a\r\nb"s,
    "a\r\nb\r\n"s, "a\nb\n"s,       "a\rb\r"s,    "a\n\rb"s,  "a\0b"s,     "a\r\n\0b"s,
    "\0"s,         "\0\0a"s,        "a\r\n\r\n"s, "\t x \t"s, "a\r\r\nb"s, "a\n\n"s,
    "x\r\n"s,      "\xe4\xff\x80"s, "a\r\n\0"s,   "a\0\0b"s,  "\n\r"s,     "a\r\0\nb"s,
};

TEST(DocumentText, FileBytesGiveTheLinesOfTheLineList) {
    for (const std::string& input : kInputs) {
        std::string bytes = input;
        const std::size_t count = FileBytesToDocument(bytes);
        EXPECT_EQ(LinesOfDocument(bytes, count), LineList::FromFileBytes(input))
            << "input " << testing::PrintToString(input);
        EXPECT_EQ(count, LineList::FromFileBytes(input).Count());
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
    }
}

TEST(DocumentText, TextGivesTheLinesOfTheLineList) {
    for (const std::string& input : kInputs) {
        const DocumentText document = TextToDocument(input);
        EXPECT_EQ(LinesOfDocument(document.bytes, document.line_count), LineList::FromText(input))
            << "input " << testing::PrintToString(input);
    }
}

TEST(DocumentText, JoinedTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(DocumentToJoinedText("", 0), "");
    EXPECT_EQ(DocumentToJoinedText("", 1), "\r\n");
    EXPECT_EQ(DocumentToJoinedText("a\nb", 2), "a\r\nb\r\n");
    EXPECT_EQ(DocumentToJoinedText("a\n", 2), "a\r\n\r\n");
}

TEST(DocumentText, AnEmptyViewWithoutDataConvertsLikeAnEmptyText) {
    // A pane holding one empty line hands over a view with no data pointer.
    const std::string_view no_data;
    EXPECT_EQ(DocumentToJoinedText(no_data, 1), "\r\n");
    EXPECT_EQ(DocumentToJoinedText(no_data, 0), "");
}

TEST(DocumentText, InsertedTextSplitsAtEveryBreakAndEndsAtNul) {
    EXPECT_EQ(InsertedTextToDocument("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(InsertedTextToDocument("a\r\n"), "a\n");
    EXPECT_EQ(InsertedTextToDocument("a\n\rb"), "a\n\nb");
    EXPECT_EQ(InsertedTextToDocument("ab\0cd"s), "ab");
    EXPECT_EQ(InsertedTextToDocument("\tx  "), "\tx  ");
}

}  // namespace
}  // namespace quotary
