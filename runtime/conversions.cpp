/*
 * Turns text into 32-bit integers and Booleans and back. The Try functions hold the parsing rules
 * and answer with an empty optional; the raising and the defaulting forms only wrap them, so all
 * three accept the same texts. Integers pass through a prefix check to a hexadecimal or a decimal
 * reader, while Booleans are first tried as a number and then as a word.
 */
#include "runtime/conversions.h"

#include <clocale>

#include "runtime/exceptions.h"
#include "runtime/platform_texts.h"
#include "runtime/text.h"

namespace quotary {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0) {
            return std::nullopt;
        }
        // Leading zeros do not count towards the eight digits: "000000001" gives 1, while
        // "100000000" is refused before the shift could push out its top digit.
        if (significant > 0 || v != 0) {
            if (++significant > 8) {
                return std::nullopt;
            }
        }
        value = (value << 4) | static_cast<std::uint32_t>(v);
    }
    // The 32 bits are taken as they stand, so "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The negative side reaches one further: "-2147483648" passes and "2147483648" does not.
    // Checking after each digit keeps the 64-bit value far from overflow, however long the text
    // is.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// Reads [sign] digits [separator digits] [(E|e) [sign] digits], with at least
// one digit in the mantissa, surrounded by optional spaces. Only whether the
// value is zero matters to the caller.
std::optional<bool> ParseNumberIsNonZero(std::string_view text) {
    const char separator = DecimalSeparator();
    std::size_t i = 0;
    auto skip_spaces = [&] {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
    };
    skip_spaces();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // One flag serves both sides of the separator, so ".5" and "5." are numbers with a "."
    // separator, but a lone "." is not.
    bool any_digit = false;
    bool non_zero = false;
    while (i < text.size() && IsDigit(text[i])) {
        any_digit = true;
        // Only a digit other than 0 is noted and no value is built up, so length and precision
        // cannot matter: a tiny fraction still counts as not zero.
        non_zero |= text[i] != '0';
        ++i;
    }
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            any_digit = true;
            non_zero |= text[i] != '0';
            ++i;
        }
    }
    if (!any_digit) {
        return std::nullopt;
    }
    // The exponent is checked for form only, as it cannot change whether the value is zero: "0E5"
    // is zero, "1E-999" is not, and "1E" is refused.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponent_start = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == exponent_start) {
            return std::nullopt;
        }
    }
    skip_spaces();
    if (i != text.size()) {
        return std::nullopt;
    }
    return non_zero;
}

}  // namespace

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

std::string BoolToStr(bool value) {
    return value ? "True" : "False";
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    text.remove_prefix(first);
    if (text.empty()) {
        return std::nullopt;
    }
    // A sign rules out the prefixes: "-$10" goes to ParseDecimal, which fails at the "$". A prefix
    // with nothing after it fails in ParseHexDigits.
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        return ParseHexDigits(text.substr(1));
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseHexDigits(text.substr(2));
    }
    return ParseDecimal(text);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text)) {
        return *value;
    }
    throw EConvertError(FormatMessage(kNotAnIntegerMessage, {text}));
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
    return TryStrToInt(text).value_or(fallback);
}

std::optional<bool> TryStrToBool(std::string_view text) {
    // Spaces around a number are accepted here, unlike in TryStrToInt, which allows them only in
    // front: " 1 " is true as a Boolean but no integer.
    if (auto non_zero = ParseNumberIsNonZero(text)) {
        return *non_zero;
    }
    if (SameTextAZ(text, "True")) {
        return true;
    }
    if (SameTextAZ(text, "False")) {
        return false;
    }
    return std::nullopt;
}

bool StrToBool(std::string_view text) {
    if (auto value = TryStrToBool(text)) {
        return *value;
    }
    throw EConvertError(FormatMessage(kNotABooleanMessage, {text}));
}

bool StrToBoolDef(std::string_view text, bool fallback) {
    // The fallback stands in only for unreadable text: "0" with a fallback of true still gives
    // false.
    return TryStrToBool(text).value_or(fallback);
}

char DecimalSeparator() {
    const std::lconv* conv = std::localeconv();
    // The parser compares single bytes, so a separator that is empty or longer than one byte gives
    // way to ".".
    if (conv != nullptr && conv->decimal_point != nullptr && conv->decimal_point[0] != '\0' &&
        conv->decimal_point[1] == '\0') {
        return conv->decimal_point[0];
    }
    return '.';
}

}  // namespace quotary
