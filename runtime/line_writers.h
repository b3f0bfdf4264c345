#pragma once
// Line writers (see line_contracts.h) onto the program's own text types.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/line_contracts.h"
#include "runtime/line_list.h"

namespace quotary {

// Copies a few bytes without a call: most pieces of an output line are a
// few bytes long.
inline void CopyBytes(char* to, const char* from, std::size_t count) {
    if (count > 16) {
        std::memcpy(to, from, count);
    } else if (count >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

// A line writer that can hand out room for the next bytes of a line: Room(n)
// gives memory for n bytes, or null when it has none, and Commit(end) takes
// what was written there up to `end`.
template <class T>
concept RoomyLineWriter = requires(T& out, std::size_t count, char* end) {
    { out.Room(count) } -> std::same_as<char*>;
    out.Commit(end);
};

// Appends the bytes of the lines to a text, with nothing between them.
class StringLineWriter {
public:
    explicit StringLineWriter(std::string& text) : text_(text) {}
    void BeginLine(std::size_t) {}
    void Append(std::string_view bytes) { text_.append(bytes); }
    void Fill(std::size_t count, char c) { text_.append(count, c); }
    void EndLine() {}

private:
    std::string& text_;
};

// Appends lines to a line list.
class LineListWriter {
public:
    explicit LineListWriter(LineList& list) : list_(list) {}
    void BeginLine(std::size_t) { text_ = &list_.BeginLine(); }
    void Append(std::string_view bytes) { text_->append(bytes); }
    void Fill(std::size_t count, char c) { text_->append(count, c); }
    void EndLine() { list_.EndLine(); }

private:
    LineList& list_;
    std::string* text_ = nullptr;
};

// Takes lines and keeps nothing: for a run whose lines only a writer in
// between looks at.
class DiscardingLineWriter {
public:
    void BeginLine(std::size_t) {}
    void Append(std::string_view) {}
    void Fill(std::size_t, char) {}
    void EndLine() {}
};

static_assert(LineWriter<StringLineWriter>);
static_assert(LineWriter<LineListWriter>);
static_assert(LineWriter<DiscardingLineWriter>);

}  // namespace quotary
