/*
 * Drives reading, writing, copying and clamping of the remembered options from one table of rows.
 * FieldOf makes the typed getter and setter of a row from a member pointer; ForEachOption visits
 * the rows in table order and hands each over with its option and the default found in kDefaults.
 * The callers then branch on the option's type at compile time. Reading and writing select the
 * section first, since the store is asked by key alone. Integers come out of the store unclamped:
 * ClampRememberedOptions runs afterwards, once the sizes of the style and form lists are known.
 */
#include "settings/remembered_options.h"

#include <array>
#include <stdexcept>
#include <type_traits>

#include "generator/declaration.h"

namespace quotary {

namespace {

constexpr std::string_view kSection = "Config";

// Splits a pointer-to-member type into its class and the member's type. The general template has
// no body, so anything but a member pointer fails to compile.
template <class Member>
struct MemberOf;
template <class Owner, class Type>
struct MemberOf<Type Owner::*> {
    using Class = Owner;
    using Stored = Type;
};

// The remembered options, or their output options: what a member belongs to.
template <class Owner, class Options>
auto& OwnerIn(Options& options) {
    // Chosen at compile time, as the two branches return different types. `Options` is deduced
    // with its const, so the getter and the setter can share this function.
    if constexpr (std::is_same_v<Owner, OutputOptions>) {
        return options.output;
    } else {
        return options;
    }
}

// The field of a member of the remembered options or of their output options.
template <auto Member>
auto FieldOf() {
    using Owner = typename MemberOf<decltype(Member)>::Class;
    using Stored = typename MemberOf<decltype(Member)>::Stored;
    using Value = std::conditional_t<std::is_enum_v<Stored>, int, Stored>;
    // The lambdas capture nothing, the member being a template argument, and so convert to the
    // plain function pointers that OptionField holds.
    return OptionField<Value>{[](const RememberedOptions& options) {
                                  return static_cast<Value>(OwnerIn<Owner>(options).*Member);
                              },
                              [](RememberedOptions& options, Value value) {
                                  // Turns the index back into the enumeration without a check, so
                                  // an index outside the list passes through here and is caught by
                                  // WordOf or ClampRememberedOptions.
                                  OwnerIn<Owner>(options).*Member = static_cast<Stored>(value);
                              },
                              std::is_same_v<Owner, OutputOptions>};
}

// The one table. The window shows the prefix offset in an up-down control
// of 0 to 100, and builds with what it shows; the filter's --prefix keeps
// to the same range.
const std::array<OptionRow, 12> kRows = {{
    {"LastName",
     TextOption{FieldOf<&RememberedOptions::LastName>()},
     Written::Always,
     {.flags = {{"name", 'n', "TEXT", 0, "identifier, used as given (default MyString)"}}}},
    {"LastFile", TextOption{FieldOf<&RememberedOptions::LastFile>()}},
    {"CommentStyle",
     IntegerOption{FieldOf<&RememberedOptions::CommentStyle>(),
                   IntegerRange{0, kLastCommentStyle, OutOfRange::Default}},
     Written::Always,
     {.flags = {{"style", 's', "N", 0, "comment style N of the settings file (default 0: none)"}},
      .what = "comment style"}},
    {"AutoLoadFile", BooleanOption{FieldOf<&RememberedOptions::AutoLoadFile>()}},
    {"PrefixOffset",
     IntegerOption{FieldOf<&RememberedOptions::PrefixOffset>(),
                   IntegerRange{0, 100, OutOfRange::Nearest}},
     Written::Always,
     {.flags = {{"prefix", 'p', "N", 0, "spaces before the first line, 0-100 (default 2)"}},
      .what = "prefix offset"}},
    {"BuildAs",
     IntegerOption{FieldOf<&RememberedOptions::BuildAs>(),
                   IntegerRange{0, kLastBuildAs, OutOfRange::Default}},
     Written::Always,
     {.flags = {{"build-as", 'b', "FORM", 0,
                 "value, constant, var, string, or 0-3 (default value);\n"
                 "a form of the settings file by its number (4 on)\n"
                 "or its name"}},
      .what = "build-as form",
      .value_words = {"value", "constant", "var", "string"}}},
    {"LineBreak",
     ChoiceOption{FieldOf<&OutputOptions::line_break>(), kLineBreakWords},
     Written::WhenNeeded,
     {.flags = {{"line-break", 0, "WORD", 0,
                 "between the literals: crlf (#13#10), lf (#10),\nsLineBreak, LineEnding or none"}},
      .what = "line break"},
     {.name = "cbxLineBreak",
      .label = "Line &break:",
      .items = {"#13#10 (CR LF)", "#10 (LF)", "sLineBreak", "LineEnding",
                "none: the lines run together"}}},
    {"TabsAs",
     ChoiceOption{FieldOf<&OutputOptions::tabs>(), kTabWords},
     Written::WhenNeeded,
     {.flags = {{"tabs", 0, "WORD", 0, "tabs as spaces (eight) or as code (#9)"}},
      .what = "tab writing"},
     {.name = "cbxTabs",
      .label = "&Tabs:",
      .items = {"eight spaces", "#9 between literal pieces"}}},
    {"MaxLiteral",
     IntegerOption{FieldOf<&OutputOptions::max_literal>(),
                   IntegerRange{0, kMaxLiteralLimit, OutOfRange::Default}},
     Written::WhenNeeded,
     {.flags = {{"max-literal", 0, "N", 0, "split literals of more than N characters; 0 never"}},
      .what = "longest literal",
      .range_to = " to "},
     {.name = "seMaxLiteral",
      .label = "Longest lite&ral:",
      .zero = "never split",
      .suffix = " characters",
      .tip = "A longer line is written as several literals joined with +. "
             "Older Delphi compilers refuse literals over 255 characters."}},
    {"LiteralKind",
     ChoiceOption{FieldOf<&OutputOptions::literal>(), kLiteralWords},
     Written::WhenNeeded,
     {.flags = {{"multi-line", 0, "", static_cast<int>(LiteralStyle::MultiLine),
                 "one multi-line literal (''') for the whole text"},
                {"classic", 0, "", static_cast<int>(LiteralStyle::Classic),
                 "one quoted literal per line"}}},
     {.name = "cbxLiteralKind",
      .label = "Literal &kind:",
      .items = {"classic: 'one line'", "multi-line: ''' lines ''' (newer Delphi compilers)"}}},
    {"Escape",
     ChoiceOption{FieldOf<&OutputOptions::escape>(), kEscapeWords},
     Written::WhenNeeded,
     {.flags = {{"escape", 0, "WORD", 0,
                 "none, control (control characters as #n codes) or\n"
                 "non-ascii (those and every non-ASCII character)"}},
      .what = "escape"},
     {.name = "cbxEscape",
      .label = "&Escape:",
      .items = {"none: bytes as they are", "control characters as #n codes",
                "control and non-ASCII characters as #n codes"},
      .tip = "Codes keep the source file ASCII, for source files that are not UTF-8; "
             "a character beyond ASCII is written as the program's strings hold it "
             "(Strings hold)."}},
    {"StringKind",
     ChoiceOption{FieldOf<&OutputOptions::strings>(), kStringKindWords},
     Written::WhenNeeded,
     {.flags = {{"strings", 0, "WORD", 0,
                 "what the program's strings hold, which decides what\n"
                 "a code stands for, both ways: utf8 (Lazarus, Free\n"
                 "Pascal's own and delphi modes) or utf16 (Delphi 2009\n"
                 "on, delphiunicode mode, {$modeswitch unicodestrings})"}},
      .what = "string kind",
      .both_ways = true},
     {.name = "cbxStrings",
      .label = "Strings &hold:",
      .items = {"UTF-8 bytes: Lazarus, Free Pascal",
                "UTF-16: Delphi 2009 and later, delphiunicode"},
      .tip = "UTF-8: the program's strings hold UTF-8 bytes, as in Lazarus and Free Pascal's "
             "fpc, objfpc and delphi modes; a code up to 255 is one byte, so \xC3\xA9 is written "
             "#$C3#$A9. UTF-16: they hold UTF-16, as in Delphi 2009 and later and Free Pascal's "
             "delphiunicode mode or {$modeswitch unicodestrings}; a code is a UTF-16 unit, so "
             "\xC3\xA9 is written #$00E9. The way back reads codes the same way."}},
}};

// The defaults come from the member initializers of RememberedOptions: changing one there changes
// the fallback for reading, writing and clamping together.
const RememberedOptions kDefaults;

// Calls `visit` with each row, its option and the option's default.
template <class Visit>
void ForEachOption(Visit&& visit) {
    // `visit` is instantiated for each kind of option, so it must be generic and use `if
    // constexpr` for calls that suit one kind only. A `return` inside it ends the work on that
    // row, not the loop. The default has the type of the field: a string, an int or a bool, and an
    // int index for a choice.
    for (const OptionRow& row : kRows) {
        std::visit([&](const auto& option) { visit(row, option, option.field.get(kDefaults)); },
                   row.kind);
    }
}

// The word of a choice's value; the default's for a value without one.
std::string_view WordOf(const ChoiceOption& option, int value) {
    // With a list of two words, 0 and 1 give their own word, while 2 or -1 gives the default's.
    // The default itself is not checked, so it must be an index of the list.
    const int fallback = option.field.get(kDefaults);
    return option.words[static_cast<std::size_t>(
        value >= 0 && static_cast<std::size_t>(value) < option.words.size() ? value : fallback)];
}

// The store's value of an option's key, with the option's default: a
// choice's as its word.
template <class Option, class Value>
TIniValue& AccessorOf(TIniMaster& store, const OptionRow& row, const Option& option,
                      const Value& fallback) {
    // A choice is held as an index here but as a word in the file, so its default has to be turned
    // into a word too. The caller must have selected the section.
    if constexpr (std::is_same_v<Option, ChoiceOption>) {
        return store.Value(row.key, WordOf(option, fallback));
    } else {
        return store.Value(row.key, fallback);
    }
}

}  // namespace

// The flag was set by FieldOf from the class that owns the member, so a row does not state it and
// cannot disagree with its field.
bool OptionRow::Output() const {
    return std::visit([](const auto& option) { return option.field.output; }, kind);
}

std::span<const OptionRow> RememberedOptionRows() {
    return kRows;
}

// Compares keys exactly, letter case included. An unknown key is a mistake in the calling code,
// not in the settings file, hence the logic_error.
const OptionRow& RowOf(std::string_view key) {
    for (const OptionRow& row : kRows) {
        if (row.key == key) {
            return row;
        }
    }
    throw std::logic_error("no remembered option " + std::string(key));
}

// For "CommentStyle" and "BuildAs" the `max` returned is the negative marker, -1 or -2, not a
// limit to compare with; the caller must work out the real end from the list.
const IntegerRange& RangeOf(std::string_view key) {
    const auto* option = std::get_if<IntegerOption>(&RowOf(key).kind);
    if (option == nullptr || !option->range) {
        throw std::logic_error("no range for " + std::string(key));
    }
    return *option->range;
}

// Getter and setter come from the same alternative of the variant, so their types agree. The value
// is copied as it stands, without clamping.
void CopyOption(const OptionRow& row, const RememberedOptions& from, RememberedOptions& to) {
    std::visit([&](const auto& option) { option.field.set(to, option.field.get(from)); }, row.kind);
}

RememberedOptions ReadRememberedOptions(TIniMaster& store) {
    RememberedOptions options;
    store.SetCurrentSection(std::string(kSection));
    ForEachOption([&](const OptionRow& row, const auto& option, const auto& fallback) {
        using Option = std::decay_t<decltype(option)>;
        auto& accessor = AccessorOf(store, row, option, fallback);
        if constexpr (std::is_same_v<Option, ChoiceOption>) {
            // A word that is not in the list gives no index, and the default's index takes its
            // place.
            option.field.set(options,
                             WordIndex(option.words, accessor.AsString()).value_or(fallback));
        } else if constexpr (std::is_same_v<Option, TextOption>) {
            option.field.set(options, accessor.AsString());
        } else if constexpr (std::is_same_v<Option, IntegerOption>) {
            // Stored as read, whatever the range: BuildAs=99 arrives here as 99, since the number
            // of the user's own forms is not known yet.
            option.field.set(options, accessor.AsInteger());
        } else {
            option.field.set(options, accessor.AsBoolean());
        }
    });
    return options;
}

void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options) {
    store.SetCurrentSection(std::string(kSection));
    ForEachOption([&](const OptionRow& row, const auto& option, const auto& fallback) {
        using Option = std::decay_t<decltype(option)>;
        const auto value = option.field.get(options);
        auto& accessor = AccessorOf(store, row, option, fallback);
        // The key's presence matters as much as the value: if the file holds a MaxLiteral other
        // than the default and the user goes back to the default, skipping the write would leave
        // the old number to be read next time. Only a key that is absent and at its default is
        // passed over.
        if (row.written == Written::WhenNeeded && value == fallback && !accessor.KeyExists()) {
            return;
        }
        if constexpr (std::is_same_v<Option, ChoiceOption>) {
            accessor.SetAsString(WordOf(option, value));
        } else if constexpr (std::is_same_v<Option, TextOption>) {
            accessor.SetAsString(value);
        } else if constexpr (std::is_same_v<Option, IntegerOption>) {
            accessor.SetAsInteger(value);
        } else {
            accessor.SetAsBoolean(value);
        }
    });
}

void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count,
                            std::size_t build_form_count) {
    ForEachOption([&](const OptionRow&, const auto& option, const auto& fallback) {
        using Option = std::decay_t<decltype(option)>;
        if constexpr (std::is_same_v<Option, IntegerOption>) {
            // Leaves out the prefix offset, whose rule is Nearest: 500 stays 500 here.
            if (!option.range || option.range->rule != OutOfRange::Default) {
                return;
            }
            const IntegerRange& range = *option.range;
            int max = range.max;
            // The count includes entry 0, "(none)": with three styles the last index is 2, and a
            // stored 3 becomes the default 0. A count of 0 makes the end -1, so every index falls
            // back.
            if (range.max == kLastCommentStyle) {
                max = static_cast<int>(comment_style_count) - 1;
            } else if (range.max == kLastBuildAs) {
                // The user's forms follow the built-in ones, which end at 3: with two of them the
                // last index is 5, and 6 becomes the default. Without any, 3 is the end.
                max = kBuildAsModeCount - 1 + static_cast<int>(build_form_count);
            }
            const int value = option.field.get(options);
            if (value < range.min || value > max) {
                option.field.set(options, fallback);
            }
        } else if constexpr (std::is_same_v<Option, ChoiceOption>) {
            const int value = option.field.get(options);
            // An index that came from the file has already passed WordIndex; this covers options
            // filled in another way.
            if (value < 0 || static_cast<std::size_t>(value) >= option.words.size()) {
                option.field.set(options, fallback);
            }
        }
    });
}

}  // namespace quotary
