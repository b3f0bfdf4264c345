#pragma once
// Cuts the bytes of an open descriptor (a file, a pipe, a terminal, a device)
// into lines as they arrive, by the rules of loading a file
// (FileLineSplitter), in one block that is reused from line to line: memory
// stays one block plus the longest line, whatever the input's size. A line
// longer than the block is read in place, the block growing around it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/byte_buffer.h"
#include "runtime/line_contracts.h"

namespace quotary {

class StreamLineSplitter {
public:
    // `name` names the input in errors. Raises EFOpenError when a read fails.
    // The block size is a test's to choose.
    StreamLineSplitter(int fd, std::string name, std::size_t block_size = kBlockSize);
    // Reads up to `room` bytes into `into` and returns how many, 0 at the
    // end of the input; raises what it likes when a read fails.
    using ReadSome = std::function<std::size_t(char* into, std::size_t room)>;
    // The lines of whatever `read` delivers, such as several inputs in turn.
    explicit StreamLineSplitter(ReadSome read, std::size_t block_size = kBlockSize);
    // The lines of bytes already in memory, scanned where they lie: no block,
    // no copy, however long a line. The bytes must outlive the splitter.
    explicit StreamLineSplitter(std::string_view held);

    // The bytes, at most three, and the kinds of bytes (ByteKinds) whose
    // places a scanned line marks; call before the first line.
    void MarkBytes(std::string_view bytes, unsigned kinds = 0);
    // Drops `prefix` when the input starts with it; call before the first line.
    void DropLeading(std::string_view prefix);
    // True when no byte is left.
    bool AtEnd();
    // The next line; it stays valid until the next call.
    bool Next(std::string_view& line);
    // The same, scanned: the line break, the trailing spaces and tabs and
    // the marked bytes found in one pass.
    bool Next(ScannedLine& line);

    // Lines up to this long keep their marks.
    static constexpr std::size_t kLongestMarkedLine = std::size_t{64} << 10;

private:
    // The next line: where it starts, its length, and its length without
    // its trailing white space. Moves past its break.
    struct Scan {
        const char* start;
        std::size_t length;
        std::size_t trimmed;
    };
    Scan ScanLine();
    std::string_view Bytes() const { return holding_ ? held_ : block_.View(); }
    bool MayReadPast(std::string_view line) const;
    std::size_t Buffered() const { return Bytes().size() - begin_; }
    const char* LineStart() const { return Bytes().data() + begin_; }
    // Moves past the line break at `at`, counted from the line's start.
    void SkipBreak(std::size_t at);
    // Reads more after what is buffered, moving it to the front or growing the
    // block first when there is no room; false at the end of the input.
    bool Fill();

    static constexpr std::size_t kBlockSize = 1 << 20;
    // Room after the bytes, so that a scan may load sixteen at a time.
    static constexpr std::size_t kSlack = 16;
    ReadSome read_;
    std::size_t block_size_;
    ByteBuffer block_;
    bool holding_ = false;  // scanning held_ in place, not reading into block_
    std::string_view held_;
    std::string padded_;     // a held line near the end, with room to read past it
    std::size_t begin_ = 0;  // the next line starts here
    bool at_eof_ = false;
    std::array<char, 3> marked_{};
    unsigned marked_kinds_ = 0;
    std::unique_ptr<std::uint16_t[]> marks_;
};

static_assert(ScanningLineSource<StreamLineSplitter>);

}  // namespace quotary
