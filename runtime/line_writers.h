#pragma once
// Line writers (see line_contracts.h) onto the program's own text types.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/line_contracts.h"
#include "runtime/line_list.h"

namespace quotary {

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

static_assert(LineWriter<StringLineWriter>);
static_assert(LineWriter<LineListWriter>);

}  // namespace quotary
