/*
 * Stores lines as one byte buffer plus a vector of start offsets. No line's end is recorded:
 * operator[] derives it from the next start, or from the buffer's size for the last line, less the
 * two-byte break. Code that adds a line must therefore push its start first and close it with CR
 * LF.
 */
#include "runtime/line_list.h"

#include "runtime/line_splitter.h"

namespace quotary {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

template <class Splitter>
LineList SplitAll(Splitter splitter, std::size_t size_hint) {
    LineList list;
    // Room for CR LF after lines that ended in a single byte.
    list.Reserve(size_hint + size_hint / 16 + 2, 0);
    std::string_view line;
    while (splitter.Next(line)) {
        list.Append(line);
    }
    return list;
}

}  // namespace

LineList::LineList(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        Append(line);
    }
}

LineList LineList::FromText(std::string_view text) {
    return SplitAll(TextLineSplitter(text), text.size());
}

LineList LineList::FromFileBytes(std::string_view bytes) {
    return SplitAll(FileLineSplitter(bytes), bytes.size());
}

std::string_view LineList::Line(std::size_t i) const {
    return i < Count() ? (*this)[i] : std::string_view();
}

std::string_view LineList::operator[](std::size_t i) const {
    const std::size_t start = starts_[i];
    const std::size_t next = i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size();
    return std::string_view(bytes_).substr(start, next - start - kLineBreak.size());
}

void LineList::Clear() {
    bytes_.clear();
    starts_.clear();
}

void LineList::Append(std::string_view line) {
    starts_.push_back(bytes_.size());
    bytes_.append(line);
    bytes_.append(kLineBreak);
}

void LineList::AppendLines(const LineList& other) {
    // Taken before the bytes are appended: the other list's starts count from its own buffer and
    // shift by this much.
    const std::size_t offset = bytes_.size();
    bytes_.append(other.bytes_);
    starts_.reserve(starts_.size() + other.starts_.size());
    for (std::size_t start : other.starts_) {
        starts_.push_back(offset + start);
    }
}

std::string& LineList::BeginLine() {
    // Until EndLine adds the break, operator[] must not be used on this line, as it subtracts the
    // break's length regardless.
    starts_.push_back(bytes_.size());
    return bytes_;
}

void LineList::EndLine() {
    bytes_.append(kLineBreak);
}

void LineList::Reserve(std::size_t bytes, std::size_t lines) {
    bytes_.reserve(bytes);
    starts_.reserve(lines);
}

}  // namespace quotary
