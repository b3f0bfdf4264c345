#include "runtime/wide_text.h"

#include <algorithm>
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

// The units of the bytes, of `kSize` bytes each, in one byte order, chosen
// at compile time: the conversion reads every unit twice, and a huge file
// has many.
template <std::size_t kSize, bool kBigEndian>
class Units {
public:
    explicit Units(std::string_view bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
          count_(bytes.size() / kSize) {}
    std::size_t Count() const { return count_; }
    static constexpr std::size_t Size() { return kSize; }
    char32_t operator[](std::size_t index) const {
        const unsigned char* unit = data_ + kSize * index;
        char32_t value = 0;
        for (std::size_t i = 0; i < kSize; ++i) {
            value = (value << 8) | unit[kBigEndian ? i : kSize - 1 - i];
        }
        return value;
    }
    // Whether the unit at `index` and the next one make a surrogate pair.
    bool StartsPair(std::size_t index) const {
        return kSize == 2 && IsHighSurrogate((*this)[index]) && index + 1 < count_ &&
               IsLowSurrogate((*this)[index + 1]);
    }

private:
    const unsigned char* data_;
    std::size_t count_;
};

// The error for the unit at `index`, which has no character, with the line
// and column an editor shows for it; the mark before the text takes no
// column.
template <class UnitsOfText>
EWideTextError NoCharacter(const UnitsOfText& units, std::size_t index) {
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
    char code[16];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(units[index]));
    const std::string what =
        units.Size() == 2 ? "unpaired UTF-16 surrogate U+" + std::string(code)
                          : "UTF-32 code U+" + std::string(code) + ", which is no character,";
    return EWideTextError(what + " at line " + std::to_string(line) + ", column " +
                          std::to_string(column) + " (byte offset " +
                          std::to_string(units.Size() * index) + ")");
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

template <std::size_t kSize, bool kBigEndian>
std::string Utf8Of(std::string_view bytes) {
    const Units<kSize, kBigEndian> units(bytes);
    const std::size_t left_over = bytes.size() % kSize;
    // One pass to check and measure, so that a refused text costs no memory
    // and a large one is written into a block of its exact size.
    std::size_t size = left_over;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        const char32_t unit = units[i];
        if (!IsSurrogate(unit) && unit <= 0x10FFFF) {
            size += unit < 0x80 ? 1 : unit < 0x800 ? 2 : unit < 0x10000 ? 3 : 4;
        } else if (units.StartsPair(i)) {
            size += 4;
            ++i;
        } else {
            throw NoCharacter(units, i);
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
    std::copy(bytes.end() - static_cast<std::ptrdiff_t>(left_over), bytes.end(), out);
    return text;
}

constexpr std::string_view kUtf32Little("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32Big("\0\0\xFE\xFF", 4);

}  // namespace

bool StartsWithWideByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
           bytes.starts_with(kUtf32Big);
}

std::string WideTextToUtf8(std::string_view bytes) {
    if (bytes.starts_with(kUtf32Little)) {
        return Utf8Of<4, false>(bytes);
    }
    if (bytes.starts_with(kUtf32Big)) {
        return Utf8Of<4, true>(bytes);
    }
    return bytes.starts_with("\xFE\xFF") ? Utf8Of<2, true>(bytes) : Utf8Of<2, false>(bytes);
}

}  // namespace quotary
