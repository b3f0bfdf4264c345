#include "runtime/stream_line_splitter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/line_list.h"
#include "runtime/text.h"

namespace quotary {
namespace {

using Lines = std::vector<std::string>;

// The bytes behind a descriptor, as a pipe would hand them over.
class Stream {
public:
    explicit Stream(const std::string& bytes) {
        char name[] = "/tmp/quotary-stream-XXXXXX";
        fd_ = ::mkstemp(name);
        ::unlink(name);
        EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::lseek(fd_, 0, SEEK_SET);
    }
    ~Stream() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Block size 0: the bytes held in memory, in an allocation of their exact
// size, so that a sanitizer sees any read past them.
constexpr std::size_t kHeld = 0;

template <class Use>
auto WithSplitter(const std::string& bytes, std::size_t block_size, Use&& use) {
    if (block_size == kHeld) {
        const std::vector<char> held(bytes.begin(), bytes.end());
        StreamLineSplitter lines(std::string_view(held.data(), held.size()));
        return use(lines);
    }
    Stream stream(bytes);
    StreamLineSplitter lines(stream.fd(), "in", block_size);
    return use(lines);
}

Lines Split(const std::string& bytes, std::size_t block_size, bool drop_mark = false) {
    return WithSplitter(bytes, block_size, [&](StreamLineSplitter& lines) {
        if (drop_mark) {
            lines.DropLeading(kByteOrderMark);
        }
        Lines result;
        for (std::string_view line; lines.Next(line);) {
            result.emplace_back(line);
        }
        return result;
    });
}

Lines Loaded(std::string_view bytes) {
    const LineList list = LineList::FromFileBytes(bytes);
    return Lines(list.begin(), list.end());
}

// A scanned line written out: its trimmed bytes, each marked one in brackets.
std::string Shown(const ScannedLine& line) {
    std::string shown;
    for (std::size_t i = 0; i < line.trimmed.size(); ++i) {
        const bool marked = (line.marks[i / 16] >> (i % 16)) & 1u;
        shown +=
            marked ? "[" + std::string(1, line.trimmed[i]) + "]" : std::string(1, line.trimmed[i]);
    }
    return shown;
}

Lines SplitScanned(const std::string& bytes, std::size_t block_size) {
    return WithSplitter(bytes, block_size, [](StreamLineSplitter& lines) {
        lines.MarkBytes("b\t");
        Lines result;
        for (ScannedLine line; lines.Next(line);) {
            result.push_back(Shown(line));
        }
        return result;
    });
}

// What a scan must find: the loaded lines without their trailing white
// space, with the marked bytes in brackets.
Lines LoadedAndMarked(std::string_view bytes) {
    Lines lines;
    for (const std::string& line : Loaded(bytes)) {
        std::string shown;
        for (const char c : TrimTrailingBlanks(line)) {
            shown += c == 'b' || c == '\t' ? "[" + std::string(1, c) + "]" : std::string(1, c);
        }
        lines.push_back(shown);
    }
    return lines;
}

// Every block boundary, at every place a line break or NUL can fall, must cut
// the lines exactly as loading the whole bytes does.
TEST(StreamLineSplitter, AgreesWithLoadingAtEveryBlockBoundary) {
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', '\0'};
    std::uint32_t seed = 11;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // Lines across the sixteen bytes a scan takes at a time, too.
        for (std::size_t n = round % 17 + (round % 5 == 0 ? 40 : 0); n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            const std::size_t pick = (seed >> 16) % 16;
            bytes += alphabet[pick < sizeof(alphabet) ? pick : 0];
        }
        for (std::size_t block : {kHeld, 1ul, 2ul, 3ul, 5ul, 17ul, 64ul}) {
            ASSERT_EQ(Split(bytes, block), Loaded(bytes))
                << testing::PrintToString(bytes) << " in blocks of " << block;
            ASSERT_EQ(SplitScanned(bytes, block), LoadedAndMarked(bytes))
                << testing::PrintToString(bytes) << " scanned in blocks of " << block;
        }
    }
}

// A line too long to keep its marks for is scanned all the same.
TEST(StreamLineSplitter, ALineTooLongForItsMarksIsTrimmedWithoutThem) {
    const std::string line(StreamLineSplitter::kLongestMarkedLine + 1, 'b');
    Stream stream(line + " \t\nb\t \n");
    StreamLineSplitter lines(stream.fd(), "in", 1000);
    lines.MarkBytes("b");
    ScannedLine scanned;
    ASSERT_TRUE(lines.Next(scanned));
    EXPECT_EQ(scanned.trimmed, line);
    EXPECT_EQ(scanned.marks, nullptr);
    ASSERT_TRUE(lines.Next(scanned));
    EXPECT_EQ(Shown(scanned), "[b]");
    EXPECT_FALSE(lines.Next(scanned));
}

TEST(StreamLineSplitter, ALineLongerThanTheBlockStaysWhole) {
    const std::string line(1000, 'x');
    EXPECT_EQ(Split(line + "\r\n" + line, 7), (Lines{line, line}));
}

// Bytes in memory are never copied, however long a line: each line lies
// where it lay.
TEST(StreamLineSplitter, HeldBytesAreScannedWhereTheyLie) {
    const std::string bytes = std::string(100000, 'x') + " \nab";
    StreamLineSplitter lines{std::string_view(bytes)};
    ScannedLine line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line.trimmed.data(), bytes.data());
    EXPECT_EQ(line.trimmed.size(), 100000u);
    // A short line that ends less than sixteen bytes before the end comes as
    // a copy with room past it, since its marks promise that room.
    ASSERT_TRUE(lines.Next(line));
    EXPECT_NE(line.trimmed.data(), bytes.data() + 100002);
    EXPECT_EQ(line.trimmed, "ab");
    EXPECT_NE(line.marks, nullptr);
    EXPECT_FALSE(lines.Next(line));
}

TEST(StreamLineSplitter, DropsAByteOrderMarkAtTheStartOnly) {
    const std::string mark(kByteOrderMark);
    EXPECT_EQ(Split(mark + "a\n" + mark, 2, true), (Lines{"a", mark}));
    EXPECT_EQ(Split(mark, 1, true), Lines{});
    EXPECT_EQ(Split("\xef\xbb", 1, true), Lines{"\xef\xbb"});
}

TEST(StreamLineSplitter, AFailingReadNamesTheInput) {
    StreamLineSplitter lines(-1, "standard input");
    std::string_view line;
    EXPECT_THROW(lines.Next(line), EFOpenError);
}

}  // namespace
}  // namespace quotary
