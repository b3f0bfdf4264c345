#include "runtime/utf16_text.h"

#include <cstdint>
#include <cstdio>

namespace quotary {

namespace {

// The 16-bit units of the bytes, in the order their mark gives.
class Utf16Units {
public:
    explicit Utf16Units(std::string_view bytes)
        : bytes_(bytes), big_endian_(bytes.starts_with("\xFE\xFF")) {}
    std::size_t Count() const { return bytes_.size() / 2; }
    char32_t operator[](std::size_t index) const {
        const auto first = static_cast<unsigned char>(bytes_[2 * index]);
        const auto second = static_cast<unsigned char>(bytes_[2 * index + 1]);
        return big_endian_ ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    }

private:
    std::string_view bytes_;
    bool big_endian_;
};

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the unit at `index` and the next one make a surrogate pair.
bool StartsPair(const Utf16Units& units, std::size_t index) {
    return IsHighSurrogate(units[index]) && index + 1 < units.Count() &&
           IsLowSurrogate(units[index + 1]);
}

// The error for the unpaired surrogate at `index`, with the line and column
// an editor shows for it; the mark before the text takes no column.
EUtf16Error UnpairedSurrogate(const Utf16Units& units, std::size_t index) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 1; i < index; ++i) {
        const char32_t unit = units[i];
        if (unit == '\r' || (unit == '\n' && units[i - 1] != '\r')) {
            ++line;
            column = 1;
        } else if (unit != '\n') {
            i += StartsPair(units, i) ? 1 : 0;
            ++column;
        }
    }
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(units[index]));
    return EUtf16Error("unpaired UTF-16 surrogate U+" + std::string(code) + " at line " +
                       std::to_string(line) + ", column " + std::to_string(column) +
                       " (byte offset " + std::to_string(2 * index) + ")");
}

std::size_t Utf8Size(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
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

// The character that starts at `index`, and how many units it takes.
char32_t CodeAt(const Utf16Units& units, std::size_t index, std::size_t& taken) {
    if (StartsPair(units, index)) {
        taken = 2;
        return 0x10000 + ((units[index] - 0xD800) << 10) + (units[index + 1] - 0xDC00);
    }
    if (IsSurrogate(units[index])) {
        throw UnpairedSurrogate(units, index);
    }
    taken = 1;
    return units[index];
}

}  // namespace

bool StartsWithUtf16ByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::string Utf16ToUtf8(std::string_view bytes) {
    const Utf16Units units(bytes);
    // One pass to check and measure, so that a refused text costs no memory
    // and a large one is written into a block of its exact size.
    std::size_t size = bytes.size() % 2;
    for (std::size_t i = 0, taken = 0; i < units.Count(); i += taken) {
        size += Utf8Size(CodeAt(units, i, taken));
    }
    std::string text(size, '\0');
    char* out = text.data();
    for (std::size_t i = 0, taken = 0; i < units.Count(); i += taken) {
        out = PutUtf8(CodeAt(units, i, taken), out);
    }
    if (bytes.size() % 2 != 0) {
        *out = bytes.back();
    }
    return text;
}

}  // namespace quotary
