#include "generator/refusal.h"

#include "runtime/text.h"

namespace quotary {
namespace {

struct UnsafePart {
    std::string_view bytes;
    std::string_view named;
};

constexpr UnsafePart kUnsafeParts[] = {
    {"{", "\"{\""},   {"}", "\"}\""},         {"(*", "\"(*\""},       {"*)", "\"*)\""},
    {"//", "\"//\""}, {"\r", "a line break"}, {"\n", "a line break"}, {"\x1A", "byte 26"},
};

}  // namespace

std::optional<std::string> UnsafeNamePart(std::string_view identifier) {
    // The part that comes first in the name is named.
    std::optional<std::string> first;
    std::size_t first_at = std::string_view::npos;
    for (const UnsafePart& part : kUnsafeParts) {
        const std::size_t at = identifier.find(part.bytes);
        if (at < first_at) {
            first_at = at;
            first = std::string(part.named);
        }
    }
    return first;
}

std::optional<std::string> RefusalOf(bool input_holds_lines, std::string_view identifier) {
    if (!input_holds_lines) {
        return std::string(kNoTextMessage);
    }
    if (identifier.empty()) {
        return std::string(kNoNameMessage);
    }
    if (const auto part = UnsafeNamePart(identifier)) {
        return FormatMessage(kUnsafeNameMessage, {*part});
    }
    return std::nullopt;
}

}  // namespace quotary
