#pragma once
// The window's remembered options: section "Config" of the settings file.
// Each is a member here with its default, and a row of one table that
// describes it for every front end: its key, kind and range or choices, when
// it is written, the filter's flags and help lines, and the Options dialog's
// control. Reading, writing and clamping, the filter's command line and
// --help, and the dialog's controls all come from the rows; the window's
// first control values and the filter's defaults are RememberedOptions{}. A
// new option is a row plus the code that uses it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    // How Generate writes the literals.
    OutputOptions output = {};

    bool operator==(const RememberedOptions&) const = default;
};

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

// One value of the remembered options as its row reads and writes it; the
// value of an enumeration as its index.
template <class Value>
struct OptionField {
    Value (*get)(const RememberedOptions&);
    void (*set)(RememberedOptions&, Value);
    bool output;  // whether it is one of the output options
};

struct TextOption {
    OptionField<std::string> field;
};
struct IntegerOption {
    OptionField<int> field;
    std::optional<IntegerRange> range;
};
struct BooleanOption {
    OptionField<bool> field;
};
// One of a list of values, stored as its word (any letter case when read);
// a word not in the list gives the default.
struct ChoiceOption {
    OptionField<int> field;
    std::span<const std::string_view> words;
};

// Whether a key is written whatever its value, or, for the options that came
// after the file's first form, only when it is not at its default or stands
// in the file already: a file that never had it stays as it was.
enum class Written { Always, WhenNeeded };

// A flag of the filter's command line: with a value, named `argument` in
// --help, or without one, setting `value`.
struct Flag {
    std::string_view name;  // the long name, without "--"
    char letter = 0;        // the short name; 0: none
    std::string_view argument = {};
    int value = 0;
    // --help's description; a line break goes on in its column.
    std::string_view help;
};

// How the filter takes an option: its flags, and what a usage error calls a
// value it refuses ("invalid <what> '...'") with the values it accepts.
struct FilterPart {
    std::vector<Flag> flags = {};  // none: not on the filter's command line
    std::string_view what = {};
    std::string_view range_to = "-";  // between the ends of a range
    // Words that name an integer's values, from 0 on, besides their numbers.
    std::vector<std::string_view> value_words = {};
    // Whether the way back (--reverse) takes it too.
    bool both_ways = false;
};

// The option's control in the Options dialog: a list of a choice's items, or
// a number field of an integer's range.
struct DialogPart {
    std::string_view name = {};   // the control's object name; empty: not in the dialog
    std::string_view label = {};  // with its mnemonic
    std::vector<std::string_view> items = {};  // in the order of the values
    std::string_view zero = {};                // what a number field shows for 0
    std::string_view suffix = {};
    std::string_view tip = {};
};

struct OptionRow {
    std::string_view key;
    std::variant<TextOption, IntegerOption, BooleanOption, ChoiceOption> kind;
    Written written = Written::Always;
    FilterPart filter = {};
    DialogPart dialog = {};

    // Whether it is one of the output options.
    bool Output() const;
};

// The rows in the order the keys are read and written.
std::span<const OptionRow> RememberedOptionRows();

// The row of a key, which must have one.
const OptionRow& RowOf(std::string_view key);
// The range of an integer option, by its key.
const IntegerRange& RangeOf(std::string_view key);

// Sets the row's value of `to` to that of `from`.
void CopyOption(const OptionRow& row, const RememberedOptions& from, RememberedOptions& to);

// Reads the keys of "Config" in the table's order, each with its default. A
// missing section is created by the store's handler and gives the defaults.
RememberedOptions ReadRememberedOptions(TIniMaster& store);

// Writes the keys into "Config", in the same order, in memory; the file is
// written when the store saves. A key written only when needed is left out
// while it is at its default and not in the file.
void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options);

// List indexes outside their lists become their default: BuildAs outside the
// four built-in forms and the user's own, CommentStyle outside the style
// list, MaxLiteral below 0 or above its limit. The prefix offset is kept as
// stored: the window shows it in an up-down control of its range, which
// keeps to the nearer end.
void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count,
                            std::size_t build_form_count = 0);

}  // namespace quotary
