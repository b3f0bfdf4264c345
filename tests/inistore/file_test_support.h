#pragma once
// File helpers for tests: a fresh folder per test, removed with everything in
// it afterwards; byte-exact reads and writes; interrupted atomic writes.

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/file_io.h"

namespace quotary::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quotary-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself, without a trailing "/".
    const std::string& Path() const { return path_; }
    // A path inside the folder.
    std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

    // How many entries the folder holds.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Unix socket bound at a path: it exists and is no folder, but cannot be
// opened as a file, also not by root.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= sizeof(address.sun_path)) {
            throw std::runtime_error("cannot make a socket at " + path);
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot bind a socket at " + path);
        }
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int fd_;
};

struct Interrupted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// While it lives, every atomic write is interrupted after the new bytes are
// flushed and before they replace the old file: the write raises Interrupted.
class InterruptWrites {
public:
    InterruptWrites() {
        SetBeforeReplaceHookForTesting([this](const std::string& temp) {
            temp_path = temp;
            throw Interrupted("power lost");
        });
    }
    ~InterruptWrites() { SetBeforeReplaceHookForTesting(nullptr); }
    InterruptWrites(const InterruptWrites&) = delete;
    InterruptWrites& operator=(const InterruptWrites&) = delete;

    std::string temp_path;  // the temporary file of the last interrupted write
};

}  // namespace quotary::testing
