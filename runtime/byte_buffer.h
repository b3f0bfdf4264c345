#pragma once
// A growable block of bytes that is never zero-filled, for reading inputs of
// unknown size: each byte costs one read and nothing more. A large block is
// mapped on its own, in huge pages where the system offers them (each fresh
// small page costs a fault, which for a large input costs more than reading
// it), and grows by remapping its pages, not by copying them.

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
    // Drops the first `count` bytes, moving the rest to the front.
    void DropFront(std::size_t count);

    std::string_view View() const { return std::string_view(data_, size_); }
    std::size_t Size() const { return size_; }

private:
    // From this capacity on the block is mapped: two huge pages, so that a
    // block that only just needs mapping is not mostly rounding.
    static constexpr std::size_t kMapFrom = std::size_t{4} << 20;
    bool IsMapped() const;
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace quotary
