#pragma once
// Writes lines to a file descriptor in large blocks, each line followed by the
// chosen line end. Shaped like a line list under construction, so the
// declaration builder can write straight into it.

#include <string>
#include <string_view>

#include "runtime/line_list.h"

namespace quotary::cli {

class StreamLineWriter {
public:
    StreamLineWriter(int fd, std::string_view line_end);

    std::string& BeginLine() { return buffer_; }
    void EndLine() {
        buffer_.append(line_end_);
        if (buffer_.size() >= kBlockSize) {
            Flush();
        }
    }
    void WriteLines(const LineList& lines);

    // Raises EFileError with the system's error number when a write fails.
    void Flush();

private:
    static constexpr std::size_t kBlockSize = 1 << 20;
    int fd_;
    std::string line_end_;
    std::string buffer_;
};

}  // namespace quotary::cli
