#pragma once
// A line writer (see runtime/line_contracts.h) whose lines go into a pane's
// document (EditorPane::WriteLines): joined by LF as the document keeps
// them, handed to the component a piece at a time, so that the whole text is
// never held a second time beside the component's own copy. Its lines hold no
// CR, LF or NUL.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/line_contracts.h"

namespace quotary {

class PaneLineWriter {
public:
    using Sink = std::function<void(std::string_view piece)>;

    explicit PaneLineWriter(Sink sink) : sink_(std::move(sink)) {
        // Room for a full piece and the longest usual line after it.
        piece_.reserve(2 * kPieceSize);
    }

    void BeginLine(std::size_t) {
        if (lines_++ > 0) {
            piece_ += '\n';
        }
    }
    void Append(std::string_view bytes) {
        piece_.append(bytes);
        FlushWhenFull();
    }
    void Fill(std::size_t count, char byte) {
        piece_.append(count, byte);
        FlushWhenFull();
    }
    void EndLine() {}

    // Hands over what is not handed over yet.
    void Flush() {
        if (!piece_.empty()) {
            sink_(piece_);
            piece_.clear();
        }
    }
    std::size_t Lines() const { return lines_; }

private:
    void FlushWhenFull() {
        if (piece_.size() >= kPieceSize) {
            Flush();
        }
    }

    // Small enough to stay in the processor's cache between being written
    // and being copied into the component.
    static constexpr std::size_t kPieceSize = std::size_t{1} << 20;

    Sink sink_;
    std::string piece_;
    std::size_t lines_ = 0;
};

static_assert(LineWriter<PaneLineWriter>);

}  // namespace quotary
