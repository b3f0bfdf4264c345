#pragma once
// The window's remembered options: section "Config" of the settings file.
// Each is a member here with its default, and a row of one table (key, kind,
// range) that drives reading, writing and clamping; the window's first
// control values and the filter's defaults are RememberedOptions{}. A new
// option is a member and a row.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "inistore/ini_master.h"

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

// What an integer outside its range becomes.
enum class OutOfRange {
    Default,  // the option's default, as for a list index that no item has
    Nearest,  // the nearer end, as an up-down control keeps its position
};

struct IntegerRange {
    int min;
    int max;  // kLastCommentStyle: the comment-style list's last index
    OutOfRange rule;
};
inline constexpr int kLastCommentStyle = -1;

template <class T>
using OptionMember = T RememberedOptions::*;

struct TextOption {
    OptionMember<std::string> member;
};
struct IntegerOption {
    OptionMember<int> member;
    std::optional<IntegerRange> range;
};
struct BooleanOption {
    OptionMember<bool> member;
};

struct OptionRow {
    std::string_view key;
    std::variant<TextOption, IntegerOption, BooleanOption> kind;
};

// The rows in the order the keys are read and written.
std::span<const OptionRow> RememberedOptionRows();

// The range of an integer option, by its member.
const IntegerRange& RangeOf(OptionMember<int> member);

// Reads the keys of "Config" in the table's order, each with its default. A
// missing section is created by the store's handler and gives the defaults.
RememberedOptions ReadRememberedOptions(TIniMaster& store);

// Writes the keys into "Config", in the same order, in memory; the file is
// written when the store saves.
void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options);

// List indexes outside their lists become their default: BuildAs outside 0
// to 3, CommentStyle outside the style list. The prefix offset is kept as
// stored: the window shows it in an up-down control of its range, which
// keeps to the nearer end, and the filter builds with ShownValue.
void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count);

// An integer option's value as a control of its range shows it: the nearer
// end when it lies outside.
int ShownValue(OptionMember<int> member, int value);

}  // namespace quotary
