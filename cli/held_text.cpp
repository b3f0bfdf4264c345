#include "cli/held_text.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace quotary::cli {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedToHugePages(std::size_t bytes) {
    return (std::max(bytes, kHugePage) + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

HeldText::HeldText(std::size_t expected, std::string_view line_end) : line_end_(line_end) {
    capacity_ = RoundedToHugePages(expected);
    void* data =
        ::mmap(nullptr, capacity_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(data);
    // A hint: without huge pages the memory is only slower to come by.
    ::madvise(data_, capacity_, MADV_HUGEPAGE);
}

HeldText::~HeldText() {
    ::munmap(data_, capacity_);
}

void HeldText::Append(std::string_view bytes) {
    if (bytes.size() > capacity_ - size_) {
        Grow(size_ + bytes.size());
    }
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void HeldText::Grow(std::size_t needed) {
    const std::size_t capacity = RoundedToHugePages(std::max(needed, capacity_ * 2));
    void* data = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
    ::madvise(data_, capacity_, MADV_HUGEPAGE);
}

}  // namespace quotary::cli
