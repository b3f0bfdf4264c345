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

// One insertion of the text: cut to `take` bytes, padded to `width`.
struct Insertion {
    std::size_t take = 0;
    std::size_t width = 0;
    bool left_align = false;
    std::size_t Size() const { return std::max(take, width); }
};

// Counts the bytes a result will have.
struct MeasuringSink {
    std::size_t size = 0;
    void Literal(std::string_view bytes) { size += bytes.size(); }
    void Insert(const Insertion& insertion) { size += insertion.Size(); }
};

// Writes the result.
struct WritingSink {
    const FormatArgument& arg;
    std::string out;
    void Literal(std::string_view bytes) { out.append(bytes); }
    void Insert(const Insertion& insertion) {
        const std::size_t padding = insertion.Size() - insertion.take;
        if (!insertion.left_align) {
            out.append(padding, ' ');
        }
        arg.AppendPrefix(out, insertion.take);
        if (insertion.left_align) {
            out.append(padding, ' ');
        }
    }
};

// Collects the pieces.
struct PiecesSink {
    std::vector<FormatPiece> pieces;
    void Literal(std::string_view bytes) {
        if (!bytes.empty()) {
            pieces.push_back({bytes});
        }
    }
    void Insert(const Insertion& insertion) {
        pieces.push_back(
            {{}, true, insertion.take, insertion.Size() - insertion.take, insertion.left_align});
    }
};

// Stands for a text of which only the size is known.
class SizeOnly : public FormatArgument {
public:
    explicit SizeOnly(std::size_t size) : size_(size) {}
    std::size_t Size() const override { return size_; }
    void AppendPrefix(std::string&, std::size_t) const override {}

private:
    std::size_t size_;
};

// Walks the template twice: once to measure the result, raising at the first
// faulty conversion, and once to write it (or hand out its pieces), so that
// the result's size is checked before any memory is taken for it.
class TemplateFormatter {
public:
    TemplateFormatter(std::string_view tmpl, const FormatArgument& arg)
        : tmpl_(tmpl), arg_(arg), arg_size_(arg.Size()) {}

    std::string Run() {
        WritingSink write{arg_, {}};
        write.out.reserve(Measure());
        Walk(write);
        return std::move(write.out);
    }

    std::vector<FormatPiece> Pieces() {
        Measure();
        PiecesSink pieces;
        Walk(pieces);
        return std::move(pieces.pieces);
    }

private:
    // The result's size; raises at the first faulty conversion, or when the
    // result is too long.
    std::size_t Measure() {
        MeasuringSink measure;
        Walk(measure);
        if (measure.size > tmpl_.size() + arg_size_ + kMaxFormatPadding) {
            throw EConvertError(std::string(kTooLongMessage));
        }
        return measure.size;
    }

    template <class Sink>
    void Walk(Sink& sink) {
        pos_ = 0;
        next_argument_ = 0;
        while (!AtEnd()) {
            if (Peek() != '%') {
                const std::size_t next = std::min(tmpl_.find('%', pos_), tmpl_.size());
                sink.Literal(tmpl_.substr(pos_, next - pos_));
                pos_ = next;
                continue;
            }
            const std::size_t percent = pos_++;
            if (Peek() == '%') {
                sink.Literal(tmpl_.substr(pos_++, 1));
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
            sink.Insert(InsertionOf(conv));
        }
    }

    Insertion InsertionOf(const Conversion& conv) const {
        Insertion insertion;
        insertion.left_align = conv.left_align;
        insertion.take = arg_size_;
        if (conv.precision.present && conv.precision.value < static_cast<std::int64_t>(arg_size_)) {
            insertion.take = static_cast<std::size_t>(conv.precision.value);
        }
        insertion.width = static_cast<std::size_t>(conv.width.value);
        return insertion;
    }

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

    bool AtEnd() const { return pos_ >= tmpl_.size(); }
    char Peek() const { return AtEnd() ? '\0' : tmpl_[pos_]; }
    bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }

    std::string_view tmpl_;
    const FormatArgument& arg_;
    std::size_t arg_size_;
    std::size_t pos_ = 0;
    std::int64_t next_argument_ = 0;
};

}  // namespace

std::string Format(std::string_view tmpl, std::string_view arg) {
    return TemplateFormatter(tmpl, StringArgument(arg)).Run();
}

std::string Format(std::string_view tmpl, const FormatArgument& arg) {
    return TemplateFormatter(tmpl, arg).Run();
}

std::vector<FormatPiece> FormatPieces(std::string_view tmpl, std::size_t arg_size) {
    const SizeOnly arg(arg_size);
    return TemplateFormatter(tmpl, arg).Pieces();
}

}  // namespace quotary
