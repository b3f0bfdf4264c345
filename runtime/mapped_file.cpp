/*
 * Holds a file's bytes either as a memory mapping or in a buffer, and gives both out as one view.
 * Open checks the path and hands its descriptor to FromDescriptor, which tries to map and
 * otherwise reads. A non-null map_ tells which form is held and that this object must unmap it.
 */
#include "runtime/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "runtime/file_io.h"

namespace quotary {

FileContent FileContent::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw OpenError(path, errno);
    }
    // Closes the descriptor on return and on each throw below; a mapping stays valid after its
    // descriptor is closed.
    struct CloseOnExit {
        int fd;
        ~CloseOnExit() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw OpenError(path, errno);
    }
    // Opening a directory for reading succeeds on Linux, so it has to be turned down here.
    if (S_ISDIR(info.st_mode)) {
        throw OpenError(path, EISDIR);
    }
    return FromDescriptor(fd, path);
}

FileContent FileContent::FromDescriptor(int fd, const std::string& name) {
    FileContent content;
    struct stat info {};
    // mmap refuses a length of 0, so a file reporting that size is read instead, as is one whose
    // mapping fails.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // Pages populated up front: faulting them in one by one costs more
        // than the whole rest of a filter run.
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            content.map_ = map;
            content.map_size_ = size;
            return content;
        }
    }
    content.read_ = ReadToEnd(fd, name);
    return content;
}

FileContent FileContent::Holding(ByteBuffer bytes) {
    FileContent content;
    content.read_ = std::move(bytes);
    return content;
}

// Leaves the source with a null map_, so that only one destructor unmaps.
FileContent::FileContent(FileContent&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      map_size_(std::exchange(other.map_size_, 0)),
      read_(std::move(other.read_)) {}

FileContent& FileContent::operator=(FileContent&& other) noexcept {
    // Without this check, self-assignment would unmap the pages and then keep their address.
    if (this != &other) {
        if (map_ != nullptr) {
            ::munmap(map_, map_size_);
        }
        map_ = std::exchange(other.map_, nullptr);
        map_size_ = std::exchange(other.map_size_, 0);
        read_ = std::move(other.read_);
    }
    return *this;
}

FileContent::~FileContent() {
    if (map_ != nullptr) {
        ::munmap(map_, map_size_);
    }
}

std::string_view FileContent::Bytes() const {
    if (map_ != nullptr) {
        return std::string_view(static_cast<const char*>(map_), map_size_);
    }
    return read_.View();
}

}  // namespace quotary
