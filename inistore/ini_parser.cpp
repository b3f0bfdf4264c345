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

// Name and value each trimmed and joined again by one "=".
std::string KeyLine(std::string_view line, std::size_t equals) {
    std::string key_line(Trim(line.substr(0, equals)));
    key_line += '=';
    key_line += Trim(line.substr(equals + 1));
    return key_line;
}

}  // namespace

IniSections ParseIniLines(const LineList& lines) {
    IniSections sections;
    for (const std::string_view raw : lines) {
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            continue;  // blank line
        } else if (line.front() == ';') {
            continue;  // comment
        } else if (IsSectionHeader(line)) {
            sections.push_back(IniSection{std::string(HeaderName(line)), {}});
        } else if (sections.empty()) {
            continue;  // text before the first header
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            sections.back().Lines.push_back(KeyLine(line, equals));
        } else {
            sections.back().Lines.emplace_back(line);  // plain line
        }
    }
    return sections;
}

}  // namespace quotary
