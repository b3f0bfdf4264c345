#include "runtime/format.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "runtime/exceptions.h"
#include "runtime/text.h"

namespace quotary {

namespace {

constexpr std::size_t kMaxNamedConversion = 31;
constexpr std::int64_t kArgumentCount = 1;

// A width or precision: absent, given as digits, or "*".
struct Amount {
    bool present = false;
    bool from_argument = false;
    std::int64_t value = 0;
};

// "%" [index ":"] ["-"] [width] ["." precision] letter
struct Conversion {
    std::optional<std::int64_t> index;
    bool left_align = false;
    Amount width;
    Amount precision;
    char letter = 0;
};

// The one place that raises; names the conversion from its "%" to its letter.
[[noreturn]] void Fail(std::string_view message, std::string_view conversion) {
    throw EConvertError(FormatMessage(message, {conversion.substr(0, kMaxNamedConversion)}));
}

class TemplateFormatter {
public:
    TemplateFormatter(std::string_view tmpl, std::string_view arg) : tmpl_(tmpl), arg_(arg) {
        out_.reserve(tmpl.size() + arg.size());
    }

    std::string Run() {
        while (!AtEnd()) {
            if (Peek() != '%') {
                const std::size_t next = std::min(tmpl_.find('%', pos_), tmpl_.size());
                out_.append(tmpl_.substr(pos_, next - pos_));
                pos_ = next;
                continue;
            }
            const std::size_t percent = pos_++;
            if (Peek() == '%') {
                out_.push_back('%');
                ++pos_;
                continue;
            }
            Conversion conv;
            if (!ParseConversion(conv)) {
                break;  // an unfinished conversion at the very end is dropped
            }
            const std::string_view named = tmpl_.substr(percent, pos_ - percent);
            if (conv.index) {
                next_argument_ = *conv.index;
            }
            for (Amount* amount : {&conv.width, &conv.precision}) {
                if (amount->from_argument) {
                    TakeArgument(named);
                    amount->value = 0;  // the argument is a text, and a text is no number
                }
            }
            TakeArgument(named);
            if ((conv.letter != 's' && conv.letter != 'S') || conv.width.value > kMaxFormatWidth) {
                Fail("Format '%s' ungültig oder nicht kompatibel mit Argument", named);
            }
            Insert(conv);
        }
        return std::move(out_);
    }

private:
    // Reads what follows a "%"; false when the template ends before the letter.
    bool ParseConversion(Conversion& conv) {
        if (AtDigit()) {
            const std::size_t mark = pos_;
            const std::int64_t number = ReadDigits();
            if (Peek() == ':') {
                conv.index = number;
                ++pos_;
            } else {
                pos_ = mark;  // the digits were the width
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

    // Saturates instead of overflowing; a huge width is refused later.
    std::int64_t ReadDigits() {
        std::int64_t value = 0;
        while (AtDigit()) {
            value = std::min<std::int64_t>(value * 10 + (tmpl_[pos_] - '0'), INT64_MAX / 16);
            ++pos_;
        }
        return value;
    }

    void TakeArgument(std::string_view named) {
        if (next_argument_ >= kArgumentCount) {
            Fail("Kein Argument für Format '%s'", named);
        }
        ++next_argument_;
    }

    void Insert(const Conversion& conv) {
        std::string_view text = arg_;
        if (conv.precision.present && conv.precision.value < static_cast<std::int64_t>(text.size())) {
            text = text.substr(0, static_cast<std::size_t>(conv.precision.value));
        }
        const std::size_t padding =
            conv.width.value > static_cast<std::int64_t>(text.size())
                ? static_cast<std::size_t>(conv.width.value) - text.size()
                : 0;
        if (!conv.left_align) {
            out_.append(padding, ' ');
        }
        out_.append(text);
        if (conv.left_align) {
            out_.append(padding, ' ');
        }
    }

    bool AtEnd() const { return pos_ >= tmpl_.size(); }
    char Peek() const { return AtEnd() ? '\0' : tmpl_[pos_]; }
    bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }

    std::string_view tmpl_;
    std::string_view arg_;
    std::size_t pos_ = 0;
    std::int64_t next_argument_ = 0;
    std::string out_;
};

}  // namespace

std::string Format(std::string_view tmpl, std::string_view arg) {
    return TemplateFormatter(tmpl, arg).Run();
}

}  // namespace quotary
