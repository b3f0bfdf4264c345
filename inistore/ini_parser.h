#pragma once
// The INI syntax as it is read: lines become sections holding key lines
// ("name=value") and plain lines (no "=").

#include <string_view>

namespace quotary {

// Receives what the lines hold, in document order.
class IniSink {
public:
    virtual ~IniSink() = default;
    // A header: a new section of that name, also when one of the name exists.
    virtual void Section(std::string_view name) = 0;
    // A key line of the open section, name and value trimmed.
    virtual void KeyLine(std::string_view name, std::string_view value) = 0;
    // A plain line of the open section, trimmed.
    virtual void PlainLine(std::string_view line) = 0;
};

// Parses lines one at a time, in one pass. Never fails: every line is taken
// or skipped.
class IniParser {
public:
    explicit IniParser(IniSink& sink) : sink_(sink) {}
    void Line(std::string_view raw);

private:
    IniSink& sink_;
    bool in_section_ = false;
};

}  // namespace quotary
