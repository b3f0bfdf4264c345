#pragma once
// A growable block of bytes that is never zero-filled, for reading inputs of
// unknown size: each byte costs one read and nothing more. It grows through
// realloc, which moves large blocks by remapping their pages, not by copying.

#include <cstddef>
#include <string_view>

namespace quotary {

class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer();

    // Makes room for at least `spare` more bytes, growing by half at least, so
    // that filling the buffer piece by piece stays linear. Raises
    // std::bad_alloc when the memory cannot be had.
    void Reserve(std::size_t spare);
    // Where the next bytes go, and how many fit.
    char* Spare() { return data_ + size_; }
    std::size_t SpareSize() const { return capacity_ - size_; }
    // Counts `count` bytes written at Spare() as part of the content.
    void Commit(std::size_t count) { size_ += count; }

    std::string_view View() const { return std::string_view(data_, size_); }
    std::size_t Size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace quotary
