/*
 * Finds an option word's position in its table, and joins a table's words in order for messages.
 */
#include "generator/output_options.h"

#include "runtime/text.h"

namespace quotary {

// The first match wins: "LF" among kLineBreakWords gives 1, the value of LineBreakStyle::Lf.
std::optional<int> WordIndex(std::span<const std::string_view> words, std::string_view word) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (SameTextAZ(words[i], word)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string WordsList(std::span<const std::string_view> words) {
    std::string list;
    for (std::string_view word : words) {
        list.append(list.empty() ? "" : "|").append(word);
    }
    return list;
}

}  // namespace quotary
