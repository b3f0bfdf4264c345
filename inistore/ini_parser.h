#pragma once
// The INI syntax as it is read: lines become sections holding key lines
// ("name=value") and plain lines (no "=").

#include <string>
#include <vector>

#include "runtime/line_list.h"

namespace quotary {

struct IniSection {
    std::string Name;
    // Key lines and plain lines in their stored form: trimmed, and a key line
    // without blanks around its first "=".
    std::vector<std::string> Lines;
};

// Sections in document order; several may carry the same name.
using IniSections = std::vector<IniSection>;

// Parses the lines in one pass. Never fails: every line is taken or skipped.
IniSections ParseIniLines(const LineList& lines);

}  // namespace quotary
