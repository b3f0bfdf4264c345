#pragma once
// Text as a UTF-16 file holds it: a byte-order mark, then the units in
// either byte order.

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

}  // namespace quotary
