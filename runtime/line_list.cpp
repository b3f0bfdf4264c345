#include "line_list.h"

#include <cstring>

namespace quotary {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Position of the first CR, LF or NUL at or after pos, or the text's end.
// One compare rules out almost every byte, which keeps this fast on long lines.
std::size_t FindLineEnd(std::string_view text, std::size_t pos) {
    const char* p = text.data() + pos;
    const char* end = text.data() + text.size();
    while (p != end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= '\r' && (c == '\r' || c == '\n' || c == '\0')) {
            break;
        }
        ++p;
    }
    return static_cast<std::size_t>(p - text.data());
}

}  // namespace

LineList::LineList(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        Append(line);
    }
}

LineList LineList::FromText(std::string_view text) {
    LineList list;
    list.bytes_.reserve(text.size() + 2);
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        const std::size_t end = FindLineEnd(text, pos);
        list.Append(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
        }
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return list;
}

LineList LineList::FromFileBytes(std::string_view bytes) {
    LineList list;
    // Loaded files are the big inputs: size the buffer once, with room for
    // CR LF after lines that ended in a single byte.
    list.bytes_.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = FindLineEnd(bytes, pos);
        list.Append(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') {
            ++pos;
        }
        if (pos < bytes.size() && bytes[pos] == '\n') {
            ++pos;
        }
        if (pos < bytes.size() && bytes[pos] == '\0') {
            ++pos;
        }
    }
    return list;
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

std::string& LineList::BeginLine() {
    starts_.push_back(bytes_.size());
    return bytes_;
}

void LineList::EndLine() { bytes_.append(kLineBreak); }

void LineList::Reserve(std::size_t bytes, std::size_t lines) {
    bytes_.reserve(bytes);
    starts_.reserve(lines);
}

}  // namespace quotary
