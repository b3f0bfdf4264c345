/*
 * Holds bytes in one block that comes from the heap while it is small and from an anonymous
 * mapping once it is large. Nothing but the capacity records which of the two it is, so growing
 * and releasing both go by it, and the pointer and capacity must change together. A caller
 * reserves room, writes at the spare end and then commits what it wrote.
 */
#include "runtime/byte_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace quotary {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedToHugePages(std::size_t bytes) {
    // Near the top of the range the sum would wrap to a tiny size, so the result saturates
    // instead.
    return bytes > SIZE_MAX - kHugePage ? SIZE_MAX
                                        : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

ByteBuffer::~ByteBuffer() {
    Release();
}

bool ByteBuffer::IsMapped() const {
    return capacity_ >= kMapFrom;
}

void ByteBuffer::Release() {
    if (IsMapped()) {
        ::munmap(data_, capacity_);
    } else {
        std::free(data_);
    }
}

void ByteBuffer::Reserve(std::size_t spare) {
    if (spare <= SpareSize()) {
        return;
    }
    if (spare > SIZE_MAX - size_) {
        throw std::bad_alloc();
    }
    const std::size_t needed = size_ + spare;
    // With 3 MiB full, one more byte gives 4.5 MiB here; that reaches kMapFrom and is rounded up
    // to a 6 MiB mapping.
    const std::size_t grown = capacity_ <= SIZE_MAX / 3 * 2 ? capacity_ + capacity_ / 2 : SIZE_MAX;
    std::size_t capacity = std::max(needed, grown);
    if (capacity < kMapFrom) {
        // When realloc fails the old block stays valid, so the members are set only after the
        // check.
        void* data = std::realloc(data_, capacity);
        if (data == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<char*>(data);
        capacity_ = capacity;
        return;
    }
    capacity = RoundedToHugePages(capacity);
    void* data = IsMapped() ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                            : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // A hint: without huge pages the memory is only slower to come by.
    ::madvise(data, capacity, MADV_HUGEPAGE);
    // IsMapped() still answers for the old block, since capacity_ changes last. Bytes from a heap
    // block must be copied by hand, while mremap has already carried those of a mapped one.
    if (!IsMapped()) {
        if (size_ > 0) {
            std::memcpy(data, data_, size_);
        }
        std::free(data_);
    }
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
}

void ByteBuffer::DropFront(std::size_t count) {
    count = std::min(count, size_);
    std::memmove(data_, data_ + count, size_ - count);
    size_ -= count;
}

}  // namespace quotary
