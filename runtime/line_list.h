#pragma once
// The line list: an ordered list of single-byte lines, none holding CR, LF or NUL.
//
// The lines are kept back to back in one buffer, each followed by CR LF, so the
// joined text is the buffer itself and appending a line costs no allocation of
// its own. An empty list (no lines) differs from a list of one empty line.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/line_contracts.h"

namespace quotary {

class LineList {
public:
    LineList() = default;
    LineList(std::initializer_list<std::string_view> lines);

    // Splits a text the way "setting the text" does: at CR LF, a lone CR or a
    // lone LF; a break at the very end adds no empty line; the text ends at its
    // first NUL.
    static LineList FromText(std::string_view text);

    // Splits the bytes of a loaded file: like FromText, but a NUL ends a line
    // (a NUL right after a line break is dropped) instead of ending the text.
    static LineList FromFileBytes(std::string_view bytes);

    std::size_t Count() const { return starts_.size(); }
    bool Empty() const { return starts_.empty(); }

    // Line i, counted from 0; an index outside the list gives the empty text.
    std::string_view Line(std::size_t i) const;
    // Unchecked access for loops that know their bounds.
    std::string_view operator[](std::size_t i) const;

    // Every line followed by CR LF, the last one too; empty exactly when the
    // list is empty.
    const std::string& Text() const { return bytes_; }
    void SetText(std::string_view text) { *this = FromText(text); }

    void Clear();
    // Adds the line unchanged. The caller guarantees it holds no CR, LF or NUL.
    void Append(std::string_view line);
    // Adds every line of another list, in one copy.
    void AppendLines(const LineList& other);
    // Appends a line whose bytes the caller writes straight into the buffer:
    // BeginLine returns the buffer, EndLine closes the line written since.
    std::string& BeginLine();
    void EndLine();

    void Reserve(std::size_t bytes, std::size_t lines);

    bool operator==(const LineList& other) const { return bytes_ == other.bytes_; }

    class Iterator;
    Iterator begin() const;
    Iterator end() const;

private:
    std::string bytes_;
    std::vector<std::size_t> starts_;
};

class LineList::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator(const LineList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
        ++index_;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++index_;
        return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

private:
    const LineList* list_;
    std::size_t index_;
};

inline LineList::Iterator LineList::begin() const {
    return Iterator(this, 0);
}
inline LineList::Iterator LineList::end() const {
    return Iterator(this, Count());
}

// Reads a line list front to back, one line per call, like the splitters of
// runtime/line_splitter.h, so that code taking lines one by one serves both.
class LineListReader {
public:
    explicit LineListReader(const LineList& list) : list_(list) {}
    bool Next(std::string_view& line) {
        if (index_ >= list_.Count()) {
            return false;
        }
        line = list_[index_++];
        return true;
    }

private:
    const LineList& list_;
    std::size_t index_ = 0;
};

static_assert(LineSource<LineListReader>);

}  // namespace quotary
