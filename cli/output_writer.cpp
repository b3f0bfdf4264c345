/*
 * Handles what StreamLineWriter's inline methods cannot fit: text and fills are cut at the block's
 * end, and a full block is written out before more goes in.
 */
#include "cli/output_writer.h"

#include <algorithm>
#include <cerrno>

#include "runtime/exceptions.h"
#include "runtime/file_io.h"

namespace quotary::cli {

StreamLineWriter::StreamLineWriter(int fd, std::string_view line_end)
    : fd_(fd), line_end_(line_end), block_(new char[kBlockSize + kShortFill]) {}

void StreamLineWriter::AppendInPieces(std::string_view bytes) {
    while (!bytes.empty()) {
        // A block filled exactly waits for more bytes or the caller's last Flush.
        if (size_ == kBlockSize) {
            Flush();
        }
        const std::size_t take = std::min(bytes.size(), kBlockSize - size_);
        std::memcpy(block_.get() + size_, bytes.data(), take);
        size_ += take;
        bytes.remove_prefix(take);
    }
}

void StreamLineWriter::FillInPieces(std::size_t count, char c) {
    while (count > 0) {
        if (size_ == kBlockSize) {
            Flush();
        }
        const std::size_t take = std::min(count, kBlockSize - size_);
        std::memset(block_.get() + size_, c, take);
        size_ += take;
        count -= take;
    }
}

void StreamLineWriter::Flush() {
    // After a short fill size_ may exceed kBlockSize by up to kShortFill.
    if (!WriteAll(fd_, std::string_view(block_.get(), size_))) {
        throw EFileError("write error", errno);
    }
    size_ = 0;
}

}  // namespace quotary::cli
