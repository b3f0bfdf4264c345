#pragma once
// The window's remembered options: section "Config" of the settings file.

#include <cstddef>
#include <string>

#include "inistore/IniMaster.h"

namespace quotary {

struct RememberedOptions {
    std::string LastName = "MyString";
    std::string LastFile;
    int CommentStyle = 0;  // item index in the comment-style list
    bool AutoLoadFile = true;
    int PrefixOffset = 2;
    int BuildAs = 0;  // BuildAsMode, 0 to 3

    bool operator==(const RememberedOptions&) const = default;
};

// Reads the six keys of "Config" in their fixed order, each with its default.
// A missing section is created by the store's handler and gives the defaults.
RememberedOptions ReadRememberedOptions(TIniMaster& store);

// Writes the six keys into "Config", in the same order, in memory; the file is
// written when the store saves.
void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options);

// BuildAs outside 0 to 3, and CommentStyle outside the style list, become 0.
void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count);

}  // namespace quotary
