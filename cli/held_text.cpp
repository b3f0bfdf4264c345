#include "cli/held_text.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace quotary::cli {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the thread would cost more than it saves.
constexpr std::size_t kPrefaultFrom = std::size_t{16} << 20;
// How far the faulted pages run ahead of the text.
constexpr std::size_t kPrefaultAhead = std::size_t{8} << 20;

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
    StartPrefaulting();
}

HeldText::~HeldText() {
    StopPrefaulting();
    ::munmap(data_, capacity_);
}

void HeldText::Append(std::string_view bytes) {
    if (bytes.size() > capacity_ - size_) {
        Grow(size_ + bytes.size());
    }
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    written_.store(size_, std::memory_order_relaxed);
}

void HeldText::Grow(std::size_t needed) {
    // The memory may move: the thread must not touch it meanwhile.
    StopPrefaulting();
    const std::size_t capacity = RoundedToHugePages(std::max(needed, capacity_ * 2));
    void* data = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
    ::madvise(data_, capacity_, MADV_HUGEPAGE);
    StartPrefaulting();
}

void HeldText::StartPrefaulting() {
    if (capacity_ < kPrefaultFrom) {
        return;
    }
    try {
        prefaulting_ = std::jthread([this](std::stop_token stop) { Prefault(stop); });
    } catch (const std::system_error&) {
        // No thread: the reading faults the pages in itself.
    }
}

void HeldText::StopPrefaulting() {
    if (prefaulting_.joinable()) {
        prefaulting_.request_stop();
        prefaulting_.join();
    }
}

// Faults in a huge page at a time while the text is within kPrefaultAhead of
// the faulted end. Faulting a page the text has reached already is harmless:
// the kernel leaves a present page alone.
void HeldText::Prefault(std::stop_token stop) {
    std::size_t faulted = written_.load(std::memory_order_relaxed) / kHugePage * kHugePage;
    while (!stop.stop_requested() && faulted < capacity_) {
        if (faulted > written_.load(std::memory_order_relaxed) + kPrefaultAhead) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        const std::size_t length = std::min(kHugePage, capacity_ - faulted);
        if (::madvise(data_ + faulted, length, MADV_POPULATE_WRITE) != 0) {
            return;  // an older kernel, or no memory: the reading will say so
        }
        faulted += length;
    }
}

}  // namespace quotary::cli
