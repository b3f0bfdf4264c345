#pragma once
// Writes lines to a file descriptor in large blocks, each line followed by the
// chosen line end. A line writer for the declaration builder: the bytes go
// straight into the output block, with no call per piece of a line.

#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/line_list.h"

namespace quotary::cli {

class StreamLineWriter {
public:
    StreamLineWriter(int fd, std::string_view line_end);

    // Makes room for a line of at most `room` bytes and its line end.
    void BeginLine(std::size_t room) {
        if (size_ + room + line_end_.size() > capacity_) {
            MakeRoom(room + line_end_.size());
        }
    }
    void Append(std::string_view bytes) {
        std::memcpy(block_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void Fill(std::size_t count, char c) {
        std::memset(block_.get() + size_, c, count);
        size_ += count;
    }
    void EndLine() { Append(line_end_); }

    void WriteLines(const LineList& lines);

    // Raises EFileError with the system's error number when a write fails.
    void Flush();

private:
    void MakeRoom(std::size_t room);

    static constexpr std::size_t kBlockSize = 1 << 20;
    int fd_;
    std::string_view line_end_;
    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace quotary::cli
