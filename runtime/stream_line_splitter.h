#pragma once
// Cuts the bytes of an open descriptor (a pipe, a terminal, a device) into
// lines as they arrive, by the rules of loading a file (FileLineSplitter):
// memory stays one block plus the longest line, whatever the input's size.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

    // Drops `prefix` when the input starts with it; call before the first line.
    void DropLeading(std::string_view prefix);
    // True when no byte is left.
    bool AtEnd();
    // The next line; it stays valid until the next call.
    bool Next(std::string_view& line);

private:
    std::size_t Buffered() const { return end_ - begin_; }
    // Reads more after what is buffered, moving it to the front or growing the
    // block first when there is no room; false at the end of the input.
    bool Fill();

    static constexpr std::size_t kBlockSize = 1 << 20;
    ReadSome read_;
    std::size_t capacity_;
    std::unique_ptr<char[]> block_;
    std::size_t begin_ = 0;    // the next line starts here
    std::size_t end_ = 0;      // buffered bytes end here
    std::size_t scanned_ = 0;  // no line break between begin_ and here
    bool at_eof_ = false;
};

static_assert(LineSource<StreamLineSplitter>);

}  // namespace quotary
