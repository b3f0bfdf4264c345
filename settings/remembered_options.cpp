#include "settings/remembered_options.h"

#include <array>
#include <stdexcept>
#include <type_traits>

#include "generator/declaration.h"

namespace quotary {

namespace {

constexpr std::string_view kSection = "Config";

// The one table. The window shows the prefix offset in an up-down control
// of 0 to 100, and builds with what it shows; the filter's --prefix keeps
// to the same range.
const std::array<OptionRow, 11> kRows = {{
    {"LastName", TextOption{&RememberedOptions::LastName}},
    {"LastFile", TextOption{&RememberedOptions::LastFile}},
    {"CommentStyle", IntegerOption{&RememberedOptions::CommentStyle,
                                   IntegerRange{0, kLastCommentStyle, OutOfRange::Default}}},
    {"AutoLoadFile", BooleanOption{&RememberedOptions::AutoLoadFile}},
    {"PrefixOffset",
     IntegerOption{&RememberedOptions::PrefixOffset, IntegerRange{0, 100, OutOfRange::Nearest}}},
    {"BuildAs", IntegerOption{&RememberedOptions::BuildAs,
                              IntegerRange{0, kLastBuildAs, OutOfRange::Default}}},
    {"LineBreak", ChoiceOption{&RememberedOptions::LineBreak, kLineBreakWords},
     Written::WhenNeeded},
    {"TabsAs", ChoiceOption{&RememberedOptions::TabsAs, kTabWords}, Written::WhenNeeded},
    {"MaxLiteral",
     IntegerOption{&RememberedOptions::MaxLiteral,
                   IntegerRange{0, kMaxLiteralLimit, OutOfRange::Default}},
     Written::WhenNeeded},
    {"LiteralKind", ChoiceOption{&RememberedOptions::LiteralKind, kLiteralWords},
     Written::WhenNeeded},
    {"Escape", ChoiceOption{&RememberedOptions::Escape, kEscapeWords}, Written::WhenNeeded},
}};

const RememberedOptions kDefaults;

// Calls `visit` with each row, its option, the member it stands for and that
// member's default.
template <class Options, class Visit>
void ForEachOption(Options& options, Visit&& visit) {
    for (const OptionRow& row : kRows) {
        std::visit(
            [&](const auto& option) {
                visit(row, option, options.*option.member, kDefaults.*option.member);
            },
            row.kind);
    }
}

// The word of a choice's value; the default's for a value without one.
std::string_view WordOf(const ChoiceOption& option, int value) {
    const int fallback = kDefaults.*option.member;
    return option.words[static_cast<std::size_t>(
        value >= 0 && static_cast<std::size_t>(value) < option.words.size() ? value : fallback)];
}

// The store's value of an option's key, with the option's default: a
// choice's as its word.
template <class Option, class Value>
TIniValue& AccessorOf(TIniMaster& store, const OptionRow& row, const Option& option,
                      const Value& fallback) {
    if constexpr (std::is_same_v<Option, ChoiceOption>) {
        return store.Value(row.key, WordOf(option, fallback));
    } else {
        return store.Value(row.key, fallback);
    }
}

}  // namespace

std::span<const OptionRow> RememberedOptionRows() {
    return kRows;
}

const IntegerRange& RangeOf(OptionMember<int> member) {
    for (const OptionRow& row : kRows) {
        if (const auto* option = std::get_if<IntegerOption>(&row.kind);
            option != nullptr && option->member == member && option->range) {
            return *option->range;
        }
    }
    throw std::logic_error("no range for this option");
}

RememberedOptions ReadRememberedOptions(TIniMaster& store) {
    RememberedOptions options;
    store.SetCurrentSection(std::string(kSection));
    ForEachOption(options,
                  [&](const OptionRow& row, const auto& option, auto& value, const auto& fallback) {
                      using Option = std::decay_t<decltype(option)>;
                      auto& accessor = AccessorOf(store, row, option, fallback);
                      if constexpr (std::is_same_v<Option, ChoiceOption>) {
                          value = WordIndex(option.words, accessor.AsString()).value_or(fallback);
                      } else if constexpr (std::is_same_v<Option, TextOption>) {
                          value = accessor.AsString();
                      } else if constexpr (std::is_same_v<Option, IntegerOption>) {
                          value = accessor.AsInteger();
                      } else {
                          value = accessor.AsBoolean();
                      }
                  });
    return options;
}

void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options) {
    store.SetCurrentSection(std::string(kSection));
    ForEachOption(options, [&](const OptionRow& row, const auto& option, const auto& value,
                               const auto& fallback) {
        using Option = std::decay_t<decltype(option)>;
        auto& accessor = AccessorOf(store, row, option, fallback);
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
    ForEachOption(
        options, [&](const OptionRow&, const auto& option, auto& value, const auto& fallback) {
            if constexpr (std::is_same_v<std::decay_t<decltype(option)>, IntegerOption>) {
                if (!option.range || option.range->rule != OutOfRange::Default) {
                    return;
                }
                const IntegerRange& range = *option.range;
                int max = range.max;
                if (range.max == kLastCommentStyle) {
                    max = static_cast<int>(comment_style_count) - 1;
                } else if (range.max == kLastBuildAs) {
                    max = kBuildAsModeCount - 1 + static_cast<int>(build_form_count);
                }
                if (value >= range.min && value <= max) {
                    return;
                }
                value = fallback;
            } else if constexpr (std::is_same_v<std::decay_t<decltype(option)>, ChoiceOption>) {
                if (value < 0 || static_cast<std::size_t>(value) >= option.words.size()) {
                    value = fallback;
                }
            }
        });
}

OutputOptions OutputOptionsOf(const RememberedOptions& options) {
    return {static_cast<LineBreakStyle>(options.LineBreak), static_cast<TabStyle>(options.TabsAs),
            options.MaxLiteral, static_cast<LiteralStyle>(options.LiteralKind),
            static_cast<EscapeStyle>(options.Escape)};
}

void SetOutputOptions(RememberedOptions& options, const OutputOptions& output) {
    options.LineBreak = static_cast<int>(output.line_break);
    options.TabsAs = static_cast<int>(output.tabs);
    options.MaxLiteral = output.max_literal;
    options.LiteralKind = static_cast<int>(output.literal);
    options.Escape = static_cast<int>(output.escape);
}

}  // namespace quotary
