// The filter's way from bytes to a declaration: lines scanned as they arrive,
// in blocks of any size, and written into the output blocks give what
// building from the loaded lines gives, for every kind of byte and option.

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/output_writer.h"
#include "generator/declaration.h"
#include "runtime/line_list.h"
#include "runtime/stream_line_splitter.h"

namespace quotary::cli {
namespace {

std::string ThroughTheFilter(const std::string& bytes, std::size_t block,
                             const OutputOptions& options) {
    std::size_t read = 0;
    StreamLineSplitter lines(
        [&](char* into, std::size_t room) {
            const std::size_t take = std::min(room, bytes.size() - read);
            std::memcpy(into, bytes.data() + read, take);
            read += take;
            return take;
        },
        block);
    const int fd = ::memfd_create("declaration", 0);
    {
        StreamLineWriter out(fd, "\n");
        WriteDeclaration(lines, DeclarationFormOf(bamValue, "S"), 2, out, LiteralPlan{options});
        out.Flush();
    }
    std::string written(static_cast<std::size_t>(::lseek(fd, 0, SEEK_CUR)), '\0');
    EXPECT_EQ(::pread(fd, written.data(), written.size(), 0), static_cast<ssize_t>(written.size()));
    ::close(fd);
    return written;
}

std::string Built(const std::string& bytes, const OutputOptions& options) {
    std::string joined;
    for (const std::string_view line :
         BuildDeclaration(LineList::FromFileBytes(bytes), "S", bamValue, 2, options)) {
        joined.append(line).push_back('\n');
    }
    return joined;
}

TEST(StreamDeclaration, AgreesWithBuildingFromTheLoadedLines) {
    const std::string alphabet[] = {"a",        "b",
                                    " ",        "\t",
                                    "'",        "\x1a",
                                    "\x01",     "\r",
                                    "\n",       std::string(1, '\0'),
                                    "\xc3\xa9", "\xe2\x82\xac",
                                    "\xff"};
    const OutputOptions option_sets[] = {
        {},
        {.tabs = TabStyle::Code},
        {.line_break = LineBreakStyle::None},
        {.max_literal = 5, .escape = EscapeStyle::NonAscii},
        {.escape = EscapeStyle::Control},
    };
    std::uint32_t seed = 7;
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        // Lines shorter and longer than the sixteen bytes a scan takes at once.
        for (std::size_t n = round % 90; n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            const std::size_t pick = (seed >> 16) % 24;
            bytes += alphabet[pick < std::size(alphabet) ? pick : 0];
        }
        for (const OutputOptions& options : option_sets) {
            const std::string want = Built(bytes, options);
            for (const std::size_t block :
                 {std::size_t{3}, std::size_t{16}, std::size_t{1} << 20}) {
                ASSERT_EQ(ThroughTheFilter(bytes, block, options), want)
                    << ::testing::PrintToString(bytes) << " in blocks of " << block;
            }
        }
    }
}

// Past the longest line whose marks are kept, and past an output block.
TEST(StreamDeclaration, LongLinesAgreeToo) {
    std::string line;
    while (line.size() < (std::size_t{1} << 20) + 100) {
        line += "it's\ta line\x1a ";
    }
    const std::string bytes = "short\n" + line + "  \r\n" + line.substr(0, 70000) + "\t";
    for (const OutputOptions& options : {OutputOptions{}, OutputOptions{.tabs = TabStyle::Code}}) {
        EXPECT_TRUE(ThroughTheFilter(bytes, 4096, options) == Built(bytes, options));
    }
}

}  // namespace
}  // namespace quotary::cli
