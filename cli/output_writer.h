#pragma once
// Writes lines to a file descriptor in blocks of a fixed size, each line
// followed by the chosen line end. A line writer for the declaration builder:
// the bytes go straight into the output block, and a line longer than a block
// goes out in block-sized pieces, so memory stays the same for any input.

#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/line_contracts.h"

namespace quotary::cli {

class StreamLineWriter {
public:
    StreamLineWriter(int fd, std::string_view line_end);

    // Lines may be of any length: the room a line may need is no concern here.
    void BeginLine(std::size_t) {}
    void Append(std::string_view bytes) {
        if (bytes.size() <= kBlockSize - size_) {
            std::memcpy(block_.get() + size_, bytes.data(), bytes.size());
            size_ += bytes.size();
        } else {
            AppendInPieces(bytes);
        }
    }
    void Fill(std::size_t count, char c);
    void EndLine() { Append(line_end_); }

    // Raises EFileError with the system's error number when a write fails.
    void Flush();

private:
    void AppendInPieces(std::string_view bytes);

    static constexpr std::size_t kBlockSize = 1 << 20;
    int fd_;
    std::string_view line_end_;
    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0;
};

static_assert(LineWriter<StreamLineWriter>);

}  // namespace quotary::cli
