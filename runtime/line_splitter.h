#pragma once
// Cuts text into lines in place, one line at a time, without copying. The two
// splitters carry the two rule sets of the line list: setting a text, and
// loading a file's bytes.

#include <cstddef>
#include <string_view>

#include "runtime/line_contracts.h"

namespace quotary {

// Position of the first CR, LF or NUL at or after pos, or text.size().
std::size_t FindLineBreak(std::string_view text, std::size_t pos);

// Setting a text: a line ends at CR LF, a lone CR or a lone LF; a break at the
// very end adds no empty line; the text ends at its first NUL.
class TextLineSplitter {
public:
    explicit TextLineSplitter(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Loading a file: as above, but a NUL ends a line instead of the text, and a
// NUL right after a line break is dropped.
class FileLineSplitter {
public:
    explicit FileLineSplitter(std::string_view bytes) : bytes_(bytes) {}
    bool Next(std::string_view& line);

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

static_assert(LineSource<TextLineSplitter>);
static_assert(LineSource<FileLineSplitter>);

}  // namespace quotary
