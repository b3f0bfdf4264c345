#include "inistore/ini_parser.h"

#include "runtime/text.h"

namespace quotary {

namespace {

// "[" ... "]" on a trimmed line; a lone "[" or "]" is none.
bool IsSectionHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The name between the brackets of a header, trimmed.
std::string_view HeaderName(std::string_view header) {
    return Trim(header.substr(1, header.size() - 2));
}

}  // namespace

void IniParser::Line(std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (line.empty()) {
        return;  // blank line
    } else if (line.front() == ';') {
        return;  // comment
    } else if (IsSectionHeader(line)) {
        in_section_ = true;
        sink_.Section(HeaderName(line));
    } else if (!in_section_) {
        return;  // text before the first header
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        sink_.KeyLine(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    } else {
        sink_.PlainLine(line);
    }
}

}  // namespace quotary
