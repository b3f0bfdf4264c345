#pragma once
// Writes lines to a file descriptor in blocks of a fixed size, each line
// followed by the chosen line end. A line writer for the declaration builder:
// the bytes go straight into the output block, and a line longer than a block
// goes out in block-sized pieces, so memory stays the same for any input.

#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/line_contracts.h"
#include "runtime/line_writers.h"

namespace quotary::cli {

class StreamLineWriter {
public:
    StreamLineWriter(int fd, std::string_view line_end);

    // Lines may be of any length: the room a line may need is no concern here.
    void BeginLine(std::size_t) {}
    void Append(std::string_view bytes) {
        if (bytes.size() <= kBlockSize - size_) {
            CopyBytes(block_.get() + size_, bytes.data(), bytes.size());
            size_ += bytes.size();
        } else {
            AppendInPieces(bytes);
        }
    }
    void Fill(std::size_t count, char c) {
        // An indent: a fixed-size store past it is cheaper than a call, and
        // the block has room after its end for what goes past.
        if (count <= kShortFill && size_ <= kBlockSize) {
            std::memset(block_.get() + size_, c, kShortFill);
            size_ += count;
            if (size_ > kBlockSize) {
                Flush();
            }
        } else {
            FillInPieces(count, c);
        }
    }
    void EndLine() { Append(line_end_); }
    // Room for `count` more bytes of the line in the block, writing out what
    // it holds first when that makes enough; null for more than a block.
    char* Room(std::size_t count) {
        if (count > kBlockSize - size_) {
            if (count > kBlockSize) {
                return nullptr;
            }
            Flush();
        }
        return block_.get() + size_;
    }
    void Commit(char* end) { size_ = static_cast<std::size_t>(end - block_.get()); }

    // Raises EFileError with the system's error number when a write fails.
    void Flush();

private:
    void AppendInPieces(std::string_view bytes);
    void FillInPieces(std::size_t count, char c);

    static constexpr std::size_t kBlockSize = 1 << 20;
    static constexpr std::size_t kShortFill = 32;
    int fd_;
    std::string_view line_end_;
    std::unique_ptr<char[]> block_;  // kBlockSize bytes and kShortFill more
    std::size_t size_ = 0;
};

static_assert(LineWriter<StreamLineWriter>);
static_assert(RoomyLineWriter<StreamLineWriter>);

}  // namespace quotary::cli
