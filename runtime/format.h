#pragma once
// String formatting with exactly one text argument (argument number 0).
//
// A conversion is "%" [index ":"] ["-"] [width] ["." precision] letter, where
// index, width and precision are decimal digits and width or precision may be
// "*" (which takes the next argument as a number: a text is no number, so it
// counts as 0 and uses the argument up). "%%" gives "%". Only the letter s
// (either case) is valid; a "%" or an unfinished conversion at the very end is
// dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quotary {

// The text argument. It need not lie in one piece: the filter formats a text
// that exists only as the lines of its input, so that no extra copy is made.
class FormatArgument {
public:
    virtual ~FormatArgument() = default;
    virtual std::size_t Size() const = 0;
    // Appends the first `count` bytes of the text (count <= Size()).
    virtual void AppendPrefix(std::string& out, std::size_t count) const = 0;
};

// A text in one piece.
class StringArgument : public FormatArgument {
public:
    explicit StringArgument(std::string_view text) : text_(text) {}
    std::size_t Size() const override { return text_.size(); }
    void AppendPrefix(std::string& out, std::size_t count) const override {
        out.append(text_.substr(0, count));
    }

private:
    std::string_view text_;
};

// Raises EConvertError with
//   "Format '%s' ungültig oder nicht kompatibel mit Argument" for a bad letter,
//   "Kein Argument für Format '%s'" when the argument is used up,
// naming the faulty conversion from its "%" to its letter (at most 31 bytes),
// and kTooLongMessage when the result would be longer than the template, the
// text and kMaxFormatPadding together; that is found before anything is
// allocated for the result.
std::string Format(std::string_view tmpl, std::string_view arg);
std::string Format(std::string_view tmpl, const FormatArgument& arg);

// One piece of a result: the template's own bytes, or an insertion of the
// first `take` bytes of the text with `padding` blanks before them (after
// them when left-aligned).
struct FormatPiece {
    std::string_view literal;
    bool insertion = false;
    std::size_t take = 0;
    std::size_t padding = 0;
    bool left_align = false;
};

// The pieces of the result for a text of `arg_size` bytes, in order, for a
// caller that writes them without joining them. Raises as Format does.
std::vector<FormatPiece> FormatPieces(std::string_view tmpl, std::size_t arg_size);

// Widths beyond this are refused as invalid: they would only ever come from a
// typing slip and would pad the result to megabytes.
inline constexpr int kMaxFormatWidth = 1 << 20;
// What padding and repeated conversions may add to a result in all, so that
// no template can hold the program up for long.
inline constexpr std::size_t kMaxFormatPadding = std::size_t{1} << 20;
inline constexpr std::string_view kTooLongMessage =
    "The comment would be too long: its template adds more than 1 MiB to the text";

}  // namespace quotary
