#pragma once
// Text as a UTF-16 or UTF-32 file holds it: a byte-order mark, then the
// units in either byte order.

#include <string>

namespace quotary {

inline std::string Utf16Bytes(std::u16string units, bool big_endian = false) {
    units.insert(units.begin(), u'\xFEFF');
    std::string bytes;
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

inline std::string Utf32Bytes(std::u32string units, bool big_endian = false) {
    units.insert(units.begin(), U'\xFEFF');
    std::string bytes;
    for (const char32_t unit : units) {
        std::string four(4, '\0');
        for (int i = 0; i < 4; ++i) {
            four[static_cast<std::size_t>(big_endian ? 3 - i : i)] =
                static_cast<char>((unit >> (8 * i)) & 0xFF);
        }
        bytes += four;
    }
    return bytes;
}

}  // namespace quotary
