#include "format.h"

#include <algorithm>
#include <optional>

#include "exceptions.h"
#include "text.h"

namespace quotary {

namespace {

constexpr std::size_t kMaxNamedConversion = 31;

// A width or precision: absent, given as digits, or "*".
struct Amount {
    bool present = false;
    bool from_argument = false;
    std::int64_t value = 0;
};

struct Conversion {
    std::optional<std::int64_t> index;
    bool left_align = false;
    Amount width;
    Amount precision;
    char letter = 0;
};

[[noreturn]] void Fail(std::string_view message, std::string_view conversion) {
    throw EConvertError(FormatMessage(message, {conversion.substr(0, kMaxNamedConversion)}));
}

[[noreturn]] void FailInvalid(std::string_view conversion) {
    Fail("Format '%s' ungültig oder nicht kompatibel mit Argument", conversion);
}

[[noreturn]] void FailNoArgument(std::string_view conversion) {
    Fail("Kein Argument für Format '%s'", conversion);
}

class TemplateParser {
public:
    explicit TemplateParser(std::string_view tmpl) : tmpl_(tmpl) {}

    // Parses the conversion whose "%" stands at pos_ - 1. Returns false when
    // the template ends before the letter.
    bool ParseConversion(Conversion& conv) {
        if (AtDigit()) {
            const std::size_t mark = pos_;
            const std::int64_t number = ReadDigits();
            if (Peek() == ':') {
                conv.index = number;
                ++pos_;
            } else {
                pos_ = mark;
            }
        }
        if (Peek() == '-') {
            conv.left_align = true;
            ++pos_;
        }
        conv.width = ReadAmount();
        if (Peek() == '.') {
            ++pos_;
            conv.precision = ReadAmount();
            conv.precision.present = true;
        }
        if (AtEnd()) {
            return false;
        }
        conv.letter = tmpl_[pos_++];
        return true;
    }

    bool AtEnd() const { return pos_ >= tmpl_.size(); }
    char Peek() const { return AtEnd() ? '\0' : tmpl_[pos_]; }
    bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    std::size_t pos_ = 0;

private:
    // Saturates instead of overflowing; the caller refuses huge values.
    std::int64_t ReadDigits() {
        std::int64_t value = 0;
        while (AtDigit()) {
            value = std::min<std::int64_t>(value * 10 + (tmpl_[pos_] - '0'), INT64_MAX / 16);
            ++pos_;
        }
        return value;
    }

    Amount ReadAmount() {
        Amount amount;
        if (Peek() == '*') {
            amount.present = true;
            amount.from_argument = true;
            ++pos_;
        } else if (AtDigit()) {
            amount.present = true;
            amount.value = ReadDigits();
        }
        return amount;
    }

    std::string_view tmpl_;
};

}  // namespace

std::string Format(std::string_view tmpl, std::string_view arg) {
    constexpr std::int64_t kArgumentCount = 1;
    std::string out;
    out.reserve(tmpl.size() + arg.size());
    TemplateParser parser(tmpl);
    std::int64_t next_argument = 0;

    while (!parser.AtEnd()) {
        const std::size_t percent = tmpl.find('%', parser.pos_);
        if (percent == std::string_view::npos) {
            out.append(tmpl.substr(parser.pos_));
            break;
        }
        out.append(tmpl.substr(parser.pos_, percent - parser.pos_));
        parser.pos_ = percent + 1;
        if (parser.Peek() == '%') {
            out.push_back('%');
            ++parser.pos_;
            continue;
        }
        Conversion conv;
        if (!parser.ParseConversion(conv)) {
            break;  // unfinished conversion at the very end: dropped
        }
        const std::string_view named = tmpl.substr(percent, parser.pos_ - percent);

        if (conv.index) {
            next_argument = *conv.index;
        }
        // The argument is a text, so a "*" reads it as the number 0.
        for (Amount* amount : {&conv.width, &conv.precision}) {
            if (amount->from_argument) {
                if (next_argument >= kArgumentCount) {
                    FailNoArgument(named);
                }
                ++next_argument;
                amount->value = 0;
            }
        }
        if (next_argument >= kArgumentCount) {
            FailNoArgument(named);
        }
        ++next_argument;
        if (conv.letter != 's' && conv.letter != 'S') {
            FailInvalid(named);
        }
        if (conv.width.value > kMaxFormatWidth) {
            FailInvalid(named);
        }

        std::string_view text = arg;
        if (conv.precision.present && conv.precision.value < static_cast<std::int64_t>(text.size())) {
            text = text.substr(0, static_cast<std::size_t>(conv.precision.value));
        }
        const std::size_t padding =
            conv.width.value > static_cast<std::int64_t>(text.size())
                ? static_cast<std::size_t>(conv.width.value) - text.size()
                : 0;
        if (!conv.left_align) {
            out.append(padding, ' ');
        }
        out.append(text);
        if (conv.left_align) {
            out.append(padding, ' ');
        }
    }
    return out;
}

}  // namespace quotary
