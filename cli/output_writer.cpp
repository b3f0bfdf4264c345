#include "cli/output_writer.h"

#include <unistd.h>

#include <cerrno>

#include "runtime/exceptions.h"

namespace quotary::cli {

StreamLineWriter::StreamLineWriter(int fd, std::string_view line_end)
    : fd_(fd), line_end_(line_end), block_(new char[kBlockSize]), capacity_(kBlockSize) {}

void StreamLineWriter::WriteLines(const LineList& lines) {
    for (std::string_view line : lines) {
        BeginLine(line.size());
        Append(line);
        EndLine();
    }
}

void StreamLineWriter::MakeRoom(std::size_t room) {
    Flush();
    if (room > capacity_) {
        // A line longer than a block gets a block of its own size.
        block_.reset(new char[room]);
        capacity_ = room;
    }
}

void StreamLineWriter::Flush() {
    std::string_view pending(block_.get(), size_);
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
    size_ = 0;
}

}  // namespace quotary::cli
