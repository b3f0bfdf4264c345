#include "tests/compile/expected_value.h"

#include <cstddef>

namespace quotary::testing {

namespace {

// The well-formed UTF-8 sequence at `at`: its length, and its code point in
// `code`; 0 for a byte that begins none. A sequence is well-formed when its
// code point, encoded again, gives the same bytes.
std::size_t SequenceAt(std::string_view bytes, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || at + length > bytes.size()) {
        return 0;
    }
    code = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[at + i]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    const bool scalar = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return scalar && Utf8Of(code) == bytes.substr(at, length) ? length : 0;
}

}  // namespace

std::string Utf8Of(char32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

std::string TextValue(const LineList& text, const OutputOptions& options) {
    static constexpr std::string_view kBreaks[] = {"\r\n", "\n", "\n", "\n", ""};
    std::string value;
    bool first = true;
    for (std::string_view line : text) {
        if (!first) {
            value.append(kBreaks[static_cast<int>(options.line_break)]);
        }
        first = false;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        for (char c : line) {
            if (c == '\t' && options.tabs == TabStyle::Spaces) {
                value.append(8, ' ');
            } else {
                value.push_back(c);
            }
        }
    }
    return value;
}

std::optional<std::string> HeldValue(std::string_view bytes, EscapeStyle escape,
                                     SourceReading reading) {
    const bool codes = escape == EscapeStyle::NonAscii;
    std::string held;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        char32_t code = byte;
        const std::size_t length = byte < 0x80 ? 1 : SequenceAt(bytes, at, code);
        if (length == 0) {
            // A byte that is no UTF-8: that byte of an AnsiString, as it is
            // or written #$hh; the character of its number where strings are
            // UTF-16, written #$00hh or as it is where a literal's bytes are
            // Latin-1. A UTF-8 source has no value for it as it is: the byte
            // makes the source no UTF-8.
            if (reading == SourceReading::Utf8 && !codes) {
                return std::nullopt;
            }
            held += reading == SourceReading::Bytes ? std::string(1, bytes[at]) : Utf8Of(byte);
            ++at;
            continue;
        }
        const std::string_view sequence = bytes.substr(at, length);
        if (length > 1 && !codes && reading == SourceReading::Latin1) {
            // Each byte of the literal a character of its own.
            for (char c : sequence) {
                held += Utf8Of(static_cast<unsigned char>(c));
            }
        } else {
            // UTF-8 as bytes or as the UTF-16 the source's UTF-8 makes; the
            // codes of a character stand for its UTF-8 bytes where strings
            // are AnsiStrings and for its UTF-16 units where they are not.
            held += sequence;
        }
        at += length;
    }
    return held;
}

std::string ReadBackValue(std::string_view bytes, EscapeStyle escape, StringKind strings) {
    if (strings == StringKind::Utf16 && escape == EscapeStyle::NonAscii) {
        return *HeldValue(bytes, escape, SourceReading::Latin1);
    }
    return std::string(bytes);
}

}  // namespace quotary::testing
