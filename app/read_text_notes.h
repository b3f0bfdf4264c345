#pragma once
// What the way back tells the user besides the text it puts into a pane or
// onto the clipboard: the values it cut as the compiler cuts them, and the
// NUL bytes that end a line there, since no line of a pane holds one.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/declaration_reader.h"

namespace quotary {

class ReadTextNotes {
public:
    // The shape's note, when it has one.
    void Add(const DeclarationShape& shape);
    // A note of the caller's own.
    void Add(std::string note) { notes_.push_back(std::move(note)); }
    // Ends a line at each NUL of `text` and notes how many there were.
    void EndLinesAtNuls(std::string& text);

    bool Empty() const { return notes_.empty(); }
    // The notes, `separator` between two.
    std::string Joined(std::string_view separator) const;

private:
    std::vector<std::string> notes_;
};

}  // namespace quotary
