#pragma once
// The in-memory INI document: a file read whole, looked up and changed in
// memory, and written back whole on request.
//
// Look-up: names match without regard to letter case (see ini_names.h) and are
// not trimmed; where several sections, or several key lines of the found
// section, carry the name, the last one is found. Plain lines are never found.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inistore/ini_parser.h"
#include "runtime/line_list.h"

namespace quotary {

// A file larger than this is no settings file: it is not read at all.
inline constexpr std::size_t kMaxIniFileSize = std::size_t{16} << 20;

// TMemIniFile: the in-memory INI document of one file.
class TMemIniFile : private IniSink {
public:
    // Reads the named file. A missing file, a folder and an empty name give an
    // empty document; an existing file that cannot be read, or that is larger
    // than kMaxIniFileSize, raises EFOpenError. The text ends at its first NUL
    // byte.
    explicit TMemIniFile(std::string file_name);

    const std::string& FileName() const { return file_name_; }

    // Discards the whole content and parses the lines. The file is not touched.
    void SetStrings(const LineList& lines);

    // True when the section is found and holds at least one line.
    bool SectionExists(std::string_view section) const;
    // Everything after the first "=" of the key line found, else the default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view default_value) const;
    // Replaces the key line found in its place, or appends "key=value" to the
    // section, appending the section first when none is found. Nothing is
    // trimmed; names and value end at their first CR or LF.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key line found; the section stays, also when left empty.
    void DeleteKey(std::string_view section, std::string_view key);

    // The written form: per section "[name]", its lines, one empty line; every
    // line followed by CR LF. An empty document gives the empty text.
    std::string WrittenText() const;
    // Replaces the file with the written form so that the file on disk always
    // holds the old or the new bytes. Raises EFCreateError and leaves both the
    // file and the document as they were on failure.
    void UpdateFile() const;

private:
    // The document is one list of entries in document order, each a header or
    // a line under the header before it, and one text holding their texts
    // back to back in the same order. Four bytes an entry keep even a file of
    // nothing but tiny sections or lines within a few times its own size in
    // memory; an entry's text is found by walking the list, as every look-up
    // does anyway.
    struct Entry {
        std::uint32_t size : 31 = 0;
        std::uint32_t header : 1 = 0;
    };
    static_assert(sizeof(Entry) == 4);
    // An entry and where its text starts.
    struct Place {
        std::size_t index = 0;
        std::size_t start = 0;
    };

    // IniSink: what the parser finds is appended.
    void Section(std::string_view name) override;
    void KeyLine(std::string_view name, std::string_view value) override;
    void PlainLine(std::string_view line) override;

    void Parse(std::string_view text);
    void Clear();
    void Append(std::string_view text, bool header);
    // Puts an entry with its text at a place, before what stands there.
    void Insert(const Place& place, std::string_view text, bool header);
    std::string_view TextAt(const Place& place) const;

    // The header of the section found, and the place right after its lines.
    std::optional<Place> FindSection(std::string_view name) const;
    Place SectionEnd(const Place& header) const;
    // The key line of the section that carries the name.
    std::optional<Place> FindKeyLine(const Place& header, std::string_view key) const;

    std::string file_name_;
    std::vector<Entry> entries_;
    std::string text_;
};

}  // namespace quotary
