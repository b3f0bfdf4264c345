#pragma once
// The way back's text, held whole until the declaration has been read to its
// end, so that a fault found near the end leaves standard output empty. Its
// memory is asked for in huge pages where the system offers them: fresh
// memory is cleared by the kernel a page at a time, and one 2 MiB page costs
// far less than 512 small ones. For a large text a second thread takes that
// clearing off the reading: it faults the pages in a little ahead of the
// text, so the reading finds them ready and the memory stays close to the
// text's size.

#include <atomic>
#include <cstddef>
#include <string_view>
#include <thread>

#include "generator/declaration_reader.h"

namespace quotary::cli {

class HeldText final : public TextLineSink {
public:
    // Room for about `expected` bytes at first; it grows as needed. Raises
    // std::bad_alloc when memory cannot be had.
    HeldText(std::size_t expected, std::string_view line_end);
    ~HeldText() override;
    HeldText(const HeldText&) = delete;
    HeldText& operator=(const HeldText&) = delete;

    void Append(std::string_view bytes) override;
    void EndLine() override { Append(line_end_); }
    std::string_view LineEnd() const override { return line_end_; }

    std::string_view View() const { return std::string_view(data_, size_); }

private:
    void Grow(std::size_t needed);
    void StartPrefaulting();
    void StopPrefaulting();
    void Prefault(std::stop_token stop);

    std::string_view line_end_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    // size_ as the prefaulting thread sees it.
    std::atomic<std::size_t> written_{0};
    std::jthread prefaulting_;
};

}  // namespace quotary::cli
