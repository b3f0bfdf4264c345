#include "runtime/stream_line_splitter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/file_io.h"
#include "runtime/line_splitter.h"

namespace quotary {

namespace {

// A line break is CR, LF or NUL; what may follow it and still belong to it
// (LF after CR, then a NUL after either) is at most two more bytes.
constexpr std::size_t kBreakLookahead = 3;

// One descriptor's bytes, going on after interruptions by signals.
StreamLineSplitter::ReadSome ReadFrom(int fd, std::string name) {
    return [fd, name = std::move(name)](char* into, std::size_t room) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, room);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                throw OpenError(name, errno);
            }
        }
    };
}

}  // namespace

StreamLineSplitter::StreamLineSplitter(int fd, std::string name, std::size_t block_size)
    : StreamLineSplitter(ReadFrom(fd, std::move(name)), block_size) {}

StreamLineSplitter::StreamLineSplitter(ReadSome read, std::size_t block_size)
    : read_(std::move(read)), capacity_(block_size), block_(new char[block_size]) {}

void StreamLineSplitter::DropLeading(std::string_view prefix) {
    while (Buffered() < prefix.size() && Fill()) {
    }
    if (std::string_view(block_.get() + begin_, Buffered()).starts_with(prefix)) {
        begin_ += prefix.size();
        scanned_ = begin_;
    }
}

bool StreamLineSplitter::AtEnd() {
    return Buffered() == 0 && !Fill();
}

bool StreamLineSplitter::Next(std::string_view& line) {
    if (AtEnd()) {
        return false;
    }
    for (;;) {
        const std::string_view buffered(block_.get() + begin_, Buffered());
        const std::size_t at = FindLineBreak(buffered, scanned_ - begin_);
        scanned_ = begin_ + at;
        const bool decided = at_eof_ || at + kBreakLookahead <= buffered.size();
        if (at < buffered.size() && decided) {
            line = buffered.substr(0, at);
            std::size_t pos = at;
            if (pos < buffered.size() && buffered[pos] == '\r') {
                ++pos;
            }
            if (pos < buffered.size() && buffered[pos] == '\n') {
                ++pos;
            }
            if (pos < buffered.size() && buffered[pos] == '\0') {
                ++pos;
            }
            begin_ += pos;
            scanned_ = begin_;
            return true;
        }
        if (!Fill() && at == buffered.size()) {
            // The last line, without a break after it (Fill may have moved it).
            line = std::string_view(block_.get() + begin_, Buffered());
            begin_ = end_;
            scanned_ = end_;
            return true;
        }
    }
}

bool StreamLineSplitter::Fill() {
    if (at_eof_) {
        return false;
    }
    if (end_ == capacity_) {
        if (begin_ > 0) {
            std::memmove(block_.get(), block_.get() + begin_, Buffered());
        } else {
            // One line longer than the block: the block grows to hold it.
            std::unique_ptr<char[]> grown(new char[capacity_ * 2]);
            std::memcpy(grown.get(), block_.get(), Buffered());
            block_ = std::move(grown);
            capacity_ *= 2;
        }
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    const std::size_t got = read_(block_.get() + end_, capacity_ - end_);
    if (got == 0) {
        at_eof_ = true;
        return false;
    }
    end_ += got;
    return true;
}

}  // namespace quotary
