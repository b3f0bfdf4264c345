/*
 * Checks the conversions between file bytes, plain text and the document form, in which a line
 * feed stands between lines and carriage returns are gone. Nearly all tests run over one shared
 * table of awkward inputs and take LineList as the reference for what the lines are. A document
 * travels with its line count, because an empty document can mean no lines or one empty line. The
 * piecewise conversion is held against the conversion in one go, and the line source against the
 * plain splitter below.
 */
#include "ui/pane/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
        // At the last line lf is npos, so lf - pos is a huge length that substr cuts to the end of
        // the document. After a final break pos equals the size, which substr still accepts and
        // answers with an empty view.
        lines.Append(std::string_view(document).substr(pos, lf - pos));
        if (lf == std::string::npos) {
            break;
        }
        pos = lf + 1;
    }
    return lines;
}

// The s suffix keeps the full length of each literal, so inputs with a NUL inside reach the
// converters whole. The table mixes lone and paired breaks, "\n\r", NULs at the start, middle and
// end, and bytes that are no UTF-8.
const std::string kInputs[] = {
    ""s,           "\r\n"s,         "\n"s,        "\r"s,      "a"s,        "a\r\nb"s,
    "a\r\nb\r\n"s, "a\nb\n"s,       "a\rb\r"s,    "a\n\rb"s,  "a\0b"s,     "a\r\n\0b"s,
    "\0"s,         "\0\0a"s,        "a\r\n\r\n"s, "\t x \t"s, "a\r\r\nb"s, "a\n\n"s,
    "x\r\n"s,      "\xe4\xff\x80"s, "a\r\n\0"s,   "a\0\0b"s,  "\n\r"s,     "a\r\0\nb"s,
};

TEST(DocumentText, FileBytesGiveTheLinesOfTheLineList) {
    for (const std::string& input : kInputs) {
        std::string bytes = input;
        // The conversion rewrites its argument in place, so it works on a copy and input stays
        // intact for the reference.
        const std::size_t count = FileBytesToDocument(bytes);
        EXPECT_EQ(LinesOfDocument(bytes, count), LineList::FromFileBytes(input))
            << "input " << testing::PrintToString(input);
        // Comparing lines alone would miss a wrong count, as the splitter looks at the count only
        // for zero.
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
    // One empty line still gets its line end; only the count sets it apart from the case above.
    EXPECT_EQ(DocumentToJoinedText("", 1), "\r\n");
    EXPECT_EQ(DocumentToJoinedText("a\nb", 2), "a\r\nb\r\n");
    // The document "a\n" holds two lines, "a" and an empty one, so two line ends come out.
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
    // Only the order CR LF is one break. In "\n\r" the two bytes are two breaks, which leaves an
    // empty line between a and b.
    EXPECT_EQ(InsertedTextToDocument("a\n\rb"), "a\n\nb");
    // The suffix passes all five bytes, so it is the conversion that stops at the NUL and not the
    // length of the literal.
    EXPECT_EQ(InsertedTextToDocument("ab\0cd"s), "ab");
    EXPECT_EQ(InsertedTextToDocument("\tx  "), "\tx  ");
}

// Records what a long work tells of its progress; its pieces are tiny.
struct RecordingProgress : WorkProgress {
    std::size_t piece = 2;
    std::vector<std::size_t> done;
    std::size_t PieceSize() const override { return piece; }
    // The second argument is dropped, since the test compares progress with the document's size
    // itself.
    void Reached(std::size_t d, std::size_t) override { done.push_back(d); }
};

// The pieces handed out as the document is made add up to the document, and
// tell of reading further each time, up to the end of the bytes.
TEST(DocumentText, FileBytesInPiecesAddUpToTheDocument) {
    for (const std::string& input : kInputs) {
        // A piece of one byte puts a boundary between the CR and LF of a pair, which must still
        // count as a single break.
        for (const std::size_t piece : {1, 2, 5}) {
            SCOPED_TRACE(testing::PrintToString(input) + " in pieces of " + std::to_string(piece));
            std::string whole = input;
            const std::size_t count = FileBytesToDocument(whole);
            std::string bytes = input;
            std::string pieces;
            std::vector<std::size_t> read;
            EXPECT_EQ(FileBytesToDocument(bytes, piece,
                                          [&](std::string_view bytes_of_piece, std::size_t up_to) {
                                              pieces += bytes_of_piece;
                                              read.push_back(up_to);
                                          }),
                      count);
            EXPECT_EQ(pieces, whole);
            // Equal neighbours pass as well, so a piece may report the same position as the one
            // before it.
            EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
            // With an empty document the callback may not have run, and back() on an empty vector
            // is undefined. The position is measured in bytes of the input, not of the shorter
            // document.
            if (!whole.empty()) {
                EXPECT_EQ(read.back(), input.size());
            }
        }
    }
}

TEST(DocumentText, TheLineSourceHandsOutTheDocumentsLinesAndTellsHowFarItRead) {
    for (const std::string& input : kInputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        std::string document = input;
        const std::size_t count = FileBytesToDocument(document);
        RecordingProgress progress;
        DocumentLineSource source(document, count, progress);
        LineList lines;
        // Next fills the view and returns false once the lines are used up, so an empty line does
        // not end the loop.
        for (std::string_view line; source.Next(line);) {
            lines.Append(line);
        }
        EXPECT_EQ(lines, LinesOfDocument(document, count));
        EXPECT_TRUE(std::is_sorted(progress.done.begin(), progress.done.end()));
        for (const std::size_t done : progress.done) {
            // A report is due only after at least one whole piece of two bytes, so a shorter
            // document may report nothing and skip this loop.
            EXPECT_GE(done, progress.piece);
            EXPECT_LE(done, document.size());
        }
    }
}

TEST(DocumentText, TrailingSpacesLeaveEveryLine) {
    // Only spaces directly before a break or the end go: in "a\t \n \tb" the space after the first
    // tab is dropped, while that tab and the space before the second tab stay. A line of spaces
    // becomes empty but keeps its break.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"  ", ""},
        {"a  \nb \n  \nc", "a\nb\n\nc"},
        {"a\t \n \tb", "a\t\n \tb"},
        {"\n\n ", "\n\n"},
        {"a b", "a b"},
    };
    for (const auto& [document, trimmed] : cases) {
        std::string bytes = document;
        TrimTrailingSpaces(bytes);
        EXPECT_EQ(bytes, trimmed) << testing::PrintToString(document);
    }
}

}  // namespace
}  // namespace quotary
