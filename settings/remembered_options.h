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

#include "generator/output_options.h"
#include "inistore/ini_master.h"

namespace quotary {

struct RememberedOptions {
    std::string LastName = "MyString";
    std::string LastFile;
    int CommentStyle = 0;  // item index in the comment-style list
    bool AutoLoadFile = true;
    int PrefixOffset = 2;
    int BuildAs = 0;  // BuildAsMode, 0 to 3, or the user's own form 4 on
    // How Generate writes the literals (generator/output_options.h): each
    // choice the index of its value's word, the longest literal a number.
    int LineBreak = 0;    // LineBreakStyle
    int TabsAs = 0;       // TabStyle
    int MaxLiteral = 0;   // 0: never split
    int LiteralKind = 0;  // LiteralStyle
    int Escape = 0;       // EscapeStyle

    bool operator==(const RememberedOptions&) const = default;
};

// The output options the remembered ones stand for, and back.
OutputOptions OutputOptionsOf(const RememberedOptions& options);
void SetOutputOptions(RememberedOptions& options, const OutputOptions& output);

// What an integer outside its range becomes.
enum class OutOfRange {
    Default,  // the option's default, as for a list index that no item has
    Nearest,  // the nearer end, as an up-down control keeps its position
};

struct IntegerRange {
    int min;
    int max;  // kLastCommentStyle, kLastBuildAs: the last index of that list
    OutOfRange rule;
};
inline constexpr int kLastCommentStyle = -1;
inline constexpr int kLastBuildAs = -2;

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
// One of a list of values, stored as its word (any letter case when read);
// a word not in the list gives the default.
struct ChoiceOption {
    OptionMember<int> member;
    std::span<const std::string_view> words;
};

// Whether a key is written whatever its value, or, for the options that came
// after the file's first form, only when it is not at its default or stands
// in the file already: a file that never had it stays as it was.
enum class Written { Always, WhenNeeded };

struct OptionRow {
    std::string_view key;
    std::variant<TextOption, IntegerOption, BooleanOption, ChoiceOption> kind;
    Written written = Written::Always;
};

// The rows in the order the keys are read and written.
std::span<const OptionRow> RememberedOptionRows();

// The range of an integer option, by its member.
const IntegerRange& RangeOf(OptionMember<int> member);

// Reads the keys of "Config" in the table's order, each with its default. A
// missing section is created by the store's handler and gives the defaults.
RememberedOptions ReadRememberedOptions(TIniMaster& store);

// Writes the keys into "Config", in the same order, in memory; the file is
// written when the store saves. A key written only when needed is left out
// while it is at its default and not in the file.
void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options);

// List indexes outside their lists become their default: BuildAs outside the
// four built-in forms and the user's own, CommentStyle outside the style list, MaxLiteral below 0
// or above its limit. The prefix offset is kept as stored: the window shows it in an up-down
// control of its range, which keeps to the nearer end.
void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count,
                            std::size_t build_form_count = 0);

}  // namespace quotary
