#include "runtime/utf16_text.h"

#include <cstdio>

namespace quotary {

namespace {

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The 16-bit units of the bytes in one byte order, chosen at compile time:
// the conversion reads every unit twice, and a huge file has many.
template <bool kBigEndian>
class Utf16Units {
public:
    explicit Utf16Units(std::string_view bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), count_(bytes.size() / 2) {}
    std::size_t Count() const { return count_; }
    char32_t operator[](std::size_t index) const {
        const unsigned char* unit = data_ + 2 * index;
        return kBigEndian ? (char32_t{unit[0]} << 8) | unit[1] : (char32_t{unit[1]} << 8) | unit[0];
    }
    // Whether the unit at `index` and the next one make a surrogate pair.
    bool StartsPair(std::size_t index) const {
        return IsHighSurrogate((*this)[index]) && index + 1 < count_ &&
               IsLowSurrogate((*this)[index + 1]);
    }

private:
    const unsigned char* data_;
    std::size_t count_;
};

// The error for the unpaired surrogate at `index`, with the line and column
// an editor shows for it; the mark before the text takes no column.
template <bool kBigEndian>
EUtf16Error UnpairedSurrogate(const Utf16Units<kBigEndian>& units, std::size_t index) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 1; i < index; ++i) {
        const char32_t unit = units[i];
        if (unit == '\r' || (unit == '\n' && units[i - 1] != '\r')) {
            ++line;
            column = 1;
        } else if (unit != '\n') {
            i += units.StartsPair(i) ? 1 : 0;
            ++column;
        }
    }
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(units[index]));
    return EUtf16Error("unpaired UTF-16 surrogate U+" + std::string(code) + " at line " +
                       std::to_string(line) + ", column " + std::to_string(column) +
                       " (byte offset " + std::to_string(2 * index) + ")");
}

char* PutUtf8(char32_t code, char* out) {
    const auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (code < 0x80) {
        *out++ = byte(code);
    } else if (code < 0x800) {
        *out++ = byte(0xC0 | (code >> 6));
        *out++ = byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = byte(0xE0 | (code >> 12));
        *out++ = byte(0x80 | ((code >> 6) & 0x3F));
        *out++ = byte(0x80 | (code & 0x3F));
    } else {
        *out++ = byte(0xF0 | (code >> 18));
        *out++ = byte(0x80 | ((code >> 12) & 0x3F));
        *out++ = byte(0x80 | ((code >> 6) & 0x3F));
        *out++ = byte(0x80 | (code & 0x3F));
    }
    return out;
}

template <bool kBigEndian>
std::string Utf8Of(std::string_view bytes) {
    const Utf16Units<kBigEndian> units(bytes);
    // One pass to check and measure, so that a refused text costs no memory
    // and a large one is written into a block of its exact size.
    std::size_t size = bytes.size() % 2;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        const char32_t unit = units[i];
        if (!IsSurrogate(unit)) {
            size += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        } else if (units.StartsPair(i)) {
            size += 4;
            ++i;
        } else {
            throw UnpairedSurrogate(units, i);
        }
    }
    std::string text(size, '\0');
    char* out = text.data();
    for (std::size_t i = 0; i < units.Count(); ++i) {
        char32_t code = units[i];
        if (IsSurrogate(code)) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        out = PutUtf8(code, out);
    }
    if (bytes.size() % 2 != 0) {
        *out = bytes.back();
    }
    return text;
}

}  // namespace

bool StartsWithUtf16ByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::string Utf16ToUtf8(std::string_view bytes) {
    return bytes.starts_with("\xFE\xFF") ? Utf8Of<true>(bytes) : Utf8Of<false>(bytes);
}

}  // namespace quotary
