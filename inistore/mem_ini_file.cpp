#include "inistore/mem_ini_file.h"

#include <optional>
#include <utility>

#include "inistore/ini_names.h"
#include "runtime/file_io.h"

namespace quotary {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The name of a key line: the part before its first "="; none for a plain line.
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

// Index of the last key line of the section carrying the key name.
std::optional<std::size_t> FindKeyLine(const IniSection& section, std::string_view key) {
    for (std::size_t i = section.Lines.size(); i-- > 0;) {
        const auto name = KeyName(section.Lines[i]);
        if (name && SameIniName(*name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// A NUL ends the text when the file is read again, so a NUL written inside a
// name or value would hide the rest of the file; the written form ends the
// line there instead.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// A name or value is one line of the file: a line break inside it would start
// another line, or even another section, when the file is read again.
std::string_view UpToLineBreak(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

TMemIniFile::TMemIniFile(std::string file_name) : file_name_(std::move(file_name)) {
    if (FileExists(file_name_)) {
        SetStrings(LineList::FromText(ReadFileBytes(file_name_)));
    }
}

void TMemIniFile::SetStrings(const LineList& lines) {
    sections_ = ParseIniLines(lines);
}

bool TMemIniFile::SectionExists(std::string_view section) const {
    const IniSection* found = FindSection(section);
    return found != nullptr && !found->Lines.empty();
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
    const IniSection* found = FindSection(section);
    if (found == nullptr) {
        return std::string(default_value);
    }
    const auto line = FindKeyLine(*found, key);
    if (!line) {
        return std::string(default_value);
    }
    const std::string& text = found->Lines[*line];
    return text.substr(text.find('=') + 1);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    section = UpToLineBreak(section);
    key = UpToLineBreak(key);
    value = UpToLineBreak(value);
    IniSection* found = FindSection(section);
    if (found == nullptr) {
        found = &sections_.emplace_back(IniSection{std::string(section), {}});
    }
    std::string key_line(key);
    key_line += '=';
    key_line += value;
    if (const auto line = FindKeyLine(*found, key)) {
        found->Lines[*line] = std::move(key_line);
    } else {
        found->Lines.push_back(std::move(key_line));
    }
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    IniSection* found = FindSection(section);
    if (found == nullptr) {
        return;
    }
    if (const auto line = FindKeyLine(*found, key)) {
        found->Lines.erase(found->Lines.begin() + static_cast<std::ptrdiff_t>(*line));
    }
}

std::string TMemIniFile::WrittenText() const {
    std::string text;
    for (const IniSection& section : sections_) {
        text += '[';
        text += UpToNul(section.Name);
        text += ']';
        text += kLineBreak;
        for (const std::string& line : section.Lines) {
            text += UpToNul(line);
            text += kLineBreak;
        }
        text += kLineBreak;
    }
    return text;
}

void TMemIniFile::UpdateFile() const {
    WriteFileAtomically(file_name_, WrittenText());
}

const IniSection* TMemIniFile::FindSection(std::string_view name) const {
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
        if (SameIniName(it->Name, name)) {
            return &*it;
        }
    }
    return nullptr;
}

IniSection* TMemIniFile::FindSection(std::string_view name) {
    return const_cast<IniSection*>(std::as_const(*this).FindSection(name));
}

}  // namespace quotary
