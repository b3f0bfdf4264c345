/*
 * Holds an INI document in memory as two parallel stores: text_ has the texts of headers and lines
 * joined without separators, and entries_ has one record for each, with its length and whether it
 * is a header. A Place pairs an entry's index with its start in text_, found by adding up lengths,
 * so a change to one store must be matched in the other. Loading runs through IniParser, which
 * calls back Section, KeyLine and PlainLine; look-ups walk the entries; UpdateFile builds the
 * whole text anew.
 */
#include "inistore/mem_ini_file.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "inistore/ini_names.h"
#include "runtime/file_io.h"
#include "runtime/line_splitter.h"

namespace quotary {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kMaxEntrySize = (std::size_t{1} << 31) - 1;
constexpr std::string_view kTooLongMessage = "A settings line is too long to be kept";
constexpr std::size_t kRoomForWrites = 1024;

// The name of a key line: the part before its first "="; none for a plain line.
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

// A NUL ends the text when the file is read again, so a NUL written inside a
// name or value would hide the rest of the file; the written form ends the
// line there instead.
std::string_view UpToNul(std::string_view text) {
    // Without a NUL, find gives npos and substr keeps the whole text; UpToLineBreak relies on the
    // same.
    return text.substr(0, text.find('\0'));
}

// A name or value is one line of the file: a line break inside it would start
// another line, or even another section, when the file is read again.
std::string_view UpToLineBreak(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// An upper bound of the lines a text splits into.
std::size_t MostLines(std::string_view text) {
    // A "\r\n" pair counts twice, so "a\r\nb" gives 3; the excess only costs reserved room.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                    std::count(text.begin(), text.end(), '\r')) +
           1;
}

}  // namespace

TMemIniFile::TMemIniFile(std::string file_name) : file_name_(std::move(file_name)) {
    // A missing file gives an empty document and is not created here.
    if (!FileExists(file_name_)) {
        return;
    }
    std::string bytes = ReadFileBytes(file_name_);
    if (bytes.size() > kMaxIniFileSize) {
        throw OpenError(file_name_, EFBIG);
    }
    Parse(bytes);
}

void TMemIniFile::Parse(std::string_view text) {
    Clear();
    // Sized once, with room for the few writes of a run, so that no growing
    // doubles what the document takes.
    entries_.reserve(MostLines(text) + kRoomForWrites);
    text_.reserve(text.size() + kRoomForWrites * 64);
    IniParser parser(*this);
    TextLineSplitter lines(text);
    for (std::string_view line; lines.Next(line);) {
        parser.Line(line);
    }
}

void TMemIniFile::SetStrings(const LineList& lines) {
    Clear();
    IniParser parser(*this);
    for (const std::string_view line : lines) {
        parser.Line(line);
    }
}

void TMemIniFile::Clear() {
    entries_.clear();
    text_.clear();
}

void TMemIniFile::Section(std::string_view name) {
    Append(name, true);
}

// Joins the trimmed parts with a bare "=", so a line read as "a = 1" is kept as "a=1" with length
// 3. The size is checked first, so a line that is too long leaves both stores unchanged.
void TMemIniFile::KeyLine(std::string_view name, std::string_view value) {
    if (name.size() + 1 + value.size() > kMaxEntrySize) {
        throw std::length_error(std::string(kTooLongMessage));
    }
    entries_.push_back(Entry{static_cast<std::uint32_t>(name.size() + 1 + value.size()), 0});
    text_.append(name).append("=").append(value);
}

void TMemIniFile::PlainLine(std::string_view line) {
    Append(line, false);
}

void TMemIniFile::Append(std::string_view text, bool header) {
    Insert(Place{entries_.size(), text_.size()}, text, header);
}

// The start must be the sum of the lengths of all entries before the index; otherwise later
// entries would be read from the wrong offset.
void TMemIniFile::Insert(const Place& place, std::string_view text, bool header) {
    if (text.size() > kMaxEntrySize) {
        throw std::length_error(std::string(kTooLongMessage));
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place.index),
                    Entry{static_cast<std::uint32_t>(text.size()), header ? 1u : 0u});
    text_.insert(place.start, text);
}

// The view points into text_ and is valid only until text_ changes.
std::string_view TMemIniFile::TextAt(const Place& place) const {
    return std::string_view(text_).substr(place.start, entries_[place.index].size);
}

bool TMemIniFile::SectionExists(std::string_view section) const {
    const auto found = FindSection(section);
    // A header with no lines counts as absent: a header at 4 with its end at 5 gives false. Only
    // the last section of the name is looked at.
    return found && SectionEnd(*found).index > found->index + 1;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
    const auto header = FindSection(section);
    if (!header) {
        return std::string(default_value);
    }
    const auto line = FindKeyLine(*header, key);
    if (!line) {
        return std::string(default_value);
    }
    const std::string_view text = TextAt(*line);
    // Splits at the first "=", so "a=b=c" reads as "b=c"; FindKeyLine returns only lines that have
    // one. A line "a=" gives an empty string, not the default.
    return std::string(text.substr(text.find('=') + 1));
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    // Cut before the search, so that the look-up uses the same text that would be stored.
    section = UpToLineBreak(section);
    key = UpToLineBreak(key);
    value = UpToLineBreak(value);
    auto header = FindSection(section);
    if (!header) {
        Append(section, true);
        // The new header is the last entry, so it starts its own length before the end: "Main"
        // added to 10 bytes makes 14 and starts at 10.
        header = Place{entries_.size() - 1, text_.size() - section.size()};
    }
    std::string key_line(key);
    key_line += '=';
    key_line += value;
    if (key_line.size() > kMaxEntrySize) {
        throw std::length_error(std::string(kTooLongMessage));
    }
    if (const auto line = FindKeyLine(*header, key)) {
        text_.replace(line->start, entries_[line->index].size, key_line);
        // Starts are sums of lengths, so a stale length would shift the entries behind this one.
        entries_[line->index].size = static_cast<std::uint32_t>(key_line.size());
    } else {
        Insert(SectionEnd(*header), key_line, false);
    }
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    const auto header = FindSection(section);
    if (!header) {
        return;
    }
    if (const auto line = FindKeyLine(*header, key)) {
        // The text goes first, because its length is read from the entry erased next.
        text_.erase(line->start, entries_[line->index].size);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(line->index));
    }
}

std::string TMemIniFile::WrittenText() const {
    std::size_t size = 0;
    for (const Entry& entry : entries_) {
        // Each entry takes its text and a line break, a header also two brackets and its section's
        // empty line: "Main" holding "a=1" gives 10 + 5 = 15 bytes. A text cut at a NUL takes
        // less.
        size += entry.size + kLineBreak.size() + (entry.header ? 2 + kLineBreak.size() : 0);
    }
    std::string text;
    text.reserve(size);
    Place place;
    for (; place.index < entries_.size(); place.start += entries_[place.index++].size) {
        const std::string_view line = UpToNul(TextAt(place));
        if (entries_[place.index].header) {
            text.append("[").append(line).append("]");
        } else {
            text.append(line);
        }
        text += kLineBreak;
        // Every section ends with one empty line.
        if (place.index + 1 == entries_.size() || entries_[place.index + 1].header) {
            text += kLineBreak;
        }
    }
    return text;
}

void TMemIniFile::UpdateFile() const {
    // Replaces the whole file. Comments, blank lines and text before the first header were dropped
    // in parsing, so they are not written back.
    WriteFileAtomically(file_name_, WrittenText());
}

std::optional<TMemIniFile::Place> TMemIniFile::FindSection(std::string_view name) const {
    // Backwards from the end, so the last section of the name is found first.
    Place place{entries_.size(), text_.size()};
    // Starts one past the last entry and subtracts lengths, which reaches each start exactly
    // because the lengths add up to text_.size().
    while (place.index > 0) {
        --place.index;
        place.start -= entries_[place.index].size;
        if (entries_[place.index].header && SameIniName(TextAt(place), name)) {
            return place;
        }
    }
    return std::nullopt;
}

TMemIniFile::Place TMemIniFile::SectionEnd(const Place& header) const {
    Place end{header.index + 1, header.start + entries_[header.index].size};
    while (end.index < entries_.size() && !entries_[end.index].header) {
        end.start += entries_[end.index++].size;
    }
    return end;
}

std::optional<TMemIniFile::Place> TMemIniFile::FindKeyLine(const Place& header,
                                                           std::string_view key) const {
    std::optional<Place> found;
    Place place{header.index + 1, header.start + entries_[header.index].size};
    for (; place.index < entries_.size() && !entries_[place.index].header;
         place.start += entries_[place.index++].size) {
        // Plain lines have no name and so never match.
        const auto name = KeyName(TextAt(place));
        if (name && SameIniName(*name, key)) {
            found = place;  // the last one of the name counts
        }
    }
    return found;
}

}  // namespace quotary
