#pragma once
// The declaration reader: the way back from an Object Pascal string
// expression, as it stands in source code, to the text it holds.
//
//   declaration = [ head ] expression [ ";" ]
//   head        = name ( ":=" | "=" | ":" type "=" )
//   name, type  = identifier { "." identifier }
//   expression  = operand { "+" operand }
//   operand     = string | "sLineBreak" | "LineEnding"
//   string      = piece { piece }           pieces glued, nothing between them
//   piece       = quoted | multi-line | code
//   quoted      = "'" { byte | "''" } "'"  on one line
//   multi-line  = an odd run of 3 or more apostrophes ending its line, the
//                 content lines, and the same run alone (after blanks) on a
//                 line of its own; its indentation leaves every content line
//   code        = "#" digits | "#$" hex digits
//
// A code stands for a code point, written as UTF-8, with two exceptions:
// "#$" and exactly two hexadecimal digits from 80 to FF stand for that single
// raw byte (Generate writes a byte that is no UTF-8 so), and two codes in a
// row that are a UTF-16 surrogate pair ("#55357#56832") stand for the one
// code point they make.
//
// Blanks (bytes 1 to 32), line breaks and comments ({ }, (* *), // to the
// end of the line) may stand between any two tokens; compiler directives may
// not. Words are read without regard to letter case. Bytes inside literals
// are kept as they are, except NUL, which no line of text holds: a NUL there
// is an error, as #0 is.
//
// The text comes out line by line: a CR LF, a lone CR or a lone LF in the
// value ends a line, and so do sLineBreak, LineEnding and every line break
// inside a multi-line literal, each a whole CR LF of its own. The last line
// is ended too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "generator/declaration.h"
#include "runtime/exceptions.h"

namespace quotary {

// What stood around the text: enough to build the declaration again in the
// same shape.
struct DeclarationShape {
    std::string identifier;        // the name before the assignment; empty when none
    int build_as = bamStringOnly;  // ":=" 0, "=" 1, ": Type =" 2, no head 3
    std::size_t indent = 0;        // bytes before the first token on its line

    bool operator==(const DeclarationShape&) const = default;
};

// Source that is no string expression. The message starts with the line and
// column (both from 1, the column in bytes) and names what was found there:
// "3:17: expected a string literal, found \"Format\"".
class EDeclarationSyntax : public Exception {
public:
    EDeclarationSyntax(std::size_t line, std::size_t column, std::string_view message);
    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

private:
    std::size_t line_;
    std::size_t column_;
};

// Receives the text: Append adds bytes to the current line (never a CR, LF or
// NUL), EndLine ends it.
class TextLineSink {
public:
    virtual ~TextLineSink() = default;
    virtual void Append(std::string_view bytes) = 0;
    virtual void EndLine() = 0;
};

// Reads the declaration in `source` in one pass and writes its text to `text`
// as it goes. Raises EDeclarationSyntax; the lines written until then are
// left as they are, so a caller that must not show half a text checks first.
DeclarationShape ReadDeclaration(std::string_view source, TextLineSink& text);

// The same reading with the text thrown away.
DeclarationShape CheckDeclaration(std::string_view source);

// A sink that appends to a string, every line followed by `line_end`.
class StringTextSink : public TextLineSink {
public:
    explicit StringTextSink(std::string& text, std::string_view line_end = "\n")
        : text_(text), line_end_(line_end) {}
    void Append(std::string_view bytes) override { text_.append(bytes); }
    void EndLine() override { text_.append(line_end_); }

private:
    std::string& text_;
    std::string_view line_end_;
};

// The text of a declaration, every line followed by LF; the shape goes to
// `shape` when one is given.
std::string DeclarationText(std::string_view source, DeclarationShape* shape = nullptr);

// How a character code was written, which decides what it stands for.
enum class CodeForm {
    Number,        // "#" and decimal digits, or "#$" and other than two hex digits
    TwoHexDigits,  // "#$" and exactly two hexadecimal digits
};

// The bytes the character code #code stands for, written to `bytes`: the one
// raw byte for a code from $80 to $FF written with two hex digits (so that
// the bytes that are no UTF-8, which Generate writes as #$hh, come back
// exactly); for every other code, decimal or hex of other lengths or values,
// the UTF-8 form of the code point. None (0) for #0, a surrogate or a code
// above U+10FFFF. The one place that maps codes to bytes.
std::size_t CodeBytes(std::uint32_t code, char (&bytes)[4], CodeForm form = CodeForm::Number);

}  // namespace quotary
