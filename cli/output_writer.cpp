#include "cli/output_writer.h"

#include <unistd.h>

#include <cerrno>

#include "runtime/exceptions.h"

namespace quotary::cli {

StreamLineWriter::StreamLineWriter(int fd, std::string_view line_end)
    : fd_(fd), line_end_(line_end) {
    buffer_.reserve(kBlockSize + kBlockSize / 4);
}

void StreamLineWriter::WriteLines(const LineList& lines) {
    for (std::string_view line : lines) {
        BeginLine().append(line);
        EndLine();
    }
}

void StreamLineWriter::Flush() {
    std::string_view pending = buffer_;
    while (!pending.empty()) {
        const ssize_t written = ::write(fd_, pending.data(), pending.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EFileError("write error", errno);
        }
        pending.remove_prefix(static_cast<std::size_t>(written));
    }
    buffer_.clear();
}

}  // namespace quotary::cli
