#pragma once
// The in-memory INI document: a file read whole, looked up and changed in
// memory, and written back whole on request.
//
// Look-up: names match without regard to letter case (see ini_names.h) and are
// not trimmed; where several sections, or several key lines of the found
// section, carry the name, the last one is found. Plain lines are never found.

#include <string>
#include <string_view>

#include "inistore/ini_parser.h"
#include "runtime/line_list.h"

namespace quotary {

class TMemIniFile {
public:
    // Reads the named file. A missing file, a folder and an empty name give an
    // empty document; an existing file that cannot be read raises EFOpenError.
    // The text ends at its first NUL byte.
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
    const IniSection* FindSection(std::string_view name) const;
    IniSection* FindSection(std::string_view name);

    std::string file_name_;
    IniSections sections_;
};

}  // namespace quotary
