#pragma once
// The output options of a fuzzer run, picked by its bytes, so that every
// combination comes up: `longest` lists the literal lengths to choose from.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "generator/output_options.h"

namespace quotary {

inline OutputOptions PickedOptions(std::string_view bytes, std::initializer_list<int> longest) {
    std::size_t pick = std::hash<std::string_view>()(bytes);
    const auto next = [&pick](std::size_t count) {
        const auto value = static_cast<int>(pick % count);
        pick /= count;
        return value;
    };
    OutputOptions options;
    options.line_break = static_cast<LineBreakStyle>(next(5));
    options.tabs = static_cast<TabStyle>(next(2));
    options.max_literal = longest.begin()[next(longest.size())];
    options.literal = static_cast<LiteralStyle>(next(2));
    options.escape = static_cast<EscapeStyle>(next(3));
    options.strings = static_cast<StringKind>(next(2));
    return options;
}

}  // namespace quotary
