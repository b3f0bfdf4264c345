#include "runtime/byte_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace quotary {

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

ByteBuffer::~ByteBuffer() {
    std::free(data_);
}

void ByteBuffer::Reserve(std::size_t spare) {
    if (spare <= SpareSize()) {
        return;
    }
    if (spare > SIZE_MAX - size_) {
        throw std::bad_alloc();
    }
    const std::size_t needed = size_ + spare;
    const std::size_t grown = capacity_ <= SIZE_MAX / 3 * 2 ? capacity_ + capacity_ / 2 : SIZE_MAX;
    const std::size_t capacity = std::max(needed, grown);
    void* data = std::realloc(data_, capacity);
    if (data == nullptr) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
}

}  // namespace quotary
