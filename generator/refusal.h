#pragma once
// The checks that refuse a Generate run before anything is built.

#include <optional>
#include <string_view>

namespace quotary {

inline constexpr std::string_view kNoTextMessage =
    "No action to compleete:\r\nthere's no text to parse and transform...";
inline constexpr std::string_view kNoNameMessage =
    "No action to compleete:\r\nA name for the variable needs to be declared...";

// The message that refuses the run, if any: no input line at all (the joined
// input is empty), or an empty identifier, whatever the build-as form.
inline std::optional<std::string_view> RefusalOf(bool input_holds_lines,
                                                 std::string_view identifier) {
    if (!input_holds_lines) {
        return kNoTextMessage;
    }
    if (identifier.empty()) {
        return kNoNameMessage;
    }
    return std::nullopt;
}

}  // namespace quotary
