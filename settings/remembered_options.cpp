#include "settings/remembered_options.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>

#include "generator/declaration.h"

namespace quotary {

namespace {

constexpr std::string_view kSection = "Config";

// The one table. The window shows the prefix offset in an up-down control
// of 0 to 100, and builds with what it shows; the filter does the same.
const std::array<OptionRow, 6> kRows = {{
    {"LastName", TextOption{&RememberedOptions::LastName}},
    {"LastFile", TextOption{&RememberedOptions::LastFile}},
    {"CommentStyle", IntegerOption{&RememberedOptions::CommentStyle,
                                   IntegerRange{0, kLastCommentStyle, OutOfRange::Default}}},
    {"AutoLoadFile", BooleanOption{&RememberedOptions::AutoLoadFile}},
    {"PrefixOffset",
     IntegerOption{&RememberedOptions::PrefixOffset, IntegerRange{0, 100, OutOfRange::Nearest}}},
    {"BuildAs", IntegerOption{&RememberedOptions::BuildAs,
                              IntegerRange{0, kBuildAsModeCount - 1, OutOfRange::Default}}},
}};

const RememberedOptions kDefaults;

// Calls `visit` with each row's key, option, the member it stands for and
// that member's default.
template <class Options, class Visit>
void ForEachOption(Options& options, Visit&& visit) {
    for (const OptionRow& row : kRows) {
        std::visit(
            [&](const auto& option) {
                visit(row.key, option, options.*option.member, kDefaults.*option.member);
            },
            row.kind);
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

int ShownValue(OptionMember<int> member, int value) {
    const IntegerRange& range = RangeOf(member);
    return std::clamp(value, range.min, range.max);
}

RememberedOptions ReadRememberedOptions(TIniMaster& store) {
    RememberedOptions options;
    store.SetCurrentSection(std::string(kSection));
    ForEachOption(options,
                  [&](std::string_view key, const auto& option, auto& value, const auto& fallback) {
                      using Option = std::decay_t<decltype(option)>;
                      auto& accessor = store.Value(key, fallback);
                      if constexpr (std::is_same_v<Option, TextOption>) {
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
    ForEachOption(options, [&](std::string_view key, const auto& option, const auto& value,
                               const auto& fallback) {
        using Option = std::decay_t<decltype(option)>;
        auto& accessor = store.Value(key, fallback);
        if constexpr (std::is_same_v<Option, TextOption>) {
            accessor.SetAsString(value);
        } else if constexpr (std::is_same_v<Option, IntegerOption>) {
            accessor.SetAsInteger(value);
        } else {
            accessor.SetAsBoolean(value);
        }
    });
}

void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count) {
    ForEachOption(options,
                  [&](std::string_view, const auto& option, auto& value, const auto& fallback) {
                      if constexpr (std::is_same_v<std::decay_t<decltype(option)>, IntegerOption>) {
                          if (!option.range || option.range->rule != OutOfRange::Default) {
                              return;
                          }
                          const IntegerRange& range = *option.range;
                          const int max = range.max == kLastCommentStyle
                                              ? static_cast<int>(comment_style_count) - 1
                                              : range.max;
                          if (value >= range.min && value <= max) {
                              return;
                          }
                          value = fallback;
                      }
                  });
}

}  // namespace quotary
