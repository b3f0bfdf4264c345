#pragma once
// The declaration reader: the way back from Object Pascal source, as a user
// selects it in a unit, to the texts its string declarations hold.
//
//   selection   = item { ";" item } [ ";" ]
//   item        = [ section ] head value [ hints ] | expression | calls
//   section     = "const" | "var" | "threadvar" | "resourcestring"
//   head        = name ( ":=" | "=" | ":" type "=" )    after a section,
//                                                        no ":="
//   name        = identifier { "." identifier }
//   type        = "array" [ "[" range { "," range } "]" ] "of" type
//               | name [ "[" bound "]" ]
//   range       = bound [ ".." bound ]
//   bound       = a constant: numbers, characters, names, operators and
//                 brackets, as the compiler takes them; they leave the text
//   value       = elements                after an array type
//               | expression
//   elements    = "(" element { "," element } ")"
//   element     = elements                 for each further dimension
//               | expression
//   hints       = { "deprecated" [ string ] | "platform" | "experimental"
//               |   "library" | "unimplemented" }
//   calls       = call { ";" call }       the same name called each time
//   call        = name "(" expression ")"
//   expression  = operand { "+" operand }
//   operand     = string | line break | reference | cast | "(" expression ")"
//   line break  = "sLineBreak" | "LineEnding", either after "System."
//   reference   = name                    an item before, in this selection
//   cast        = string type "(" expression ")"
//               | char type "(" ( number | expression ) ")"
//               | "Chr" "(" number ")"
//   string      = piece { piece }           pieces glued, nothing between them
//   piece       = quoted | multi-line | code | control
//   quoted      = "'" { byte | "''" } "'"  on one line
//   multi-line  = an odd run of 3 or more apostrophes ending its line, the
//                 content lines, and the same run alone (after blanks) on a
//                 line of its own; its indentation leaves every content line
//   code        = "#" digits | "#$" hex digits
//   control     = "^" letter or one of @ [ \ ] ^ _ ?   "^M" is #13
//   number      = digits | "$" hex digits
//
// A reference stands for the value of the latest item before it that
// assigns or declares that name with a string expression ("B = A + 'y'" after
// "A = 'x'"); a name that none does is an error that says so. The string
// types are String, AnsiString, WideString, UnicodeString, UTF8String,
// RawByteString, ShortString and PChar, PAnsiChar, PWideChar; the char types
// Char, AnsiChar, WideChar and UnicodeChar. A cast changes no text; a char
// type or Chr of a number is the code "#n", and above 127 refused for a type
// whose characters are not those of the program's strings (WideChar where
// they hold UTF-8, AnsiChar where they hold UTF-16), as the compiler puts
// those through a code page. A "String[N]" or "ShortString" value is cut to
// its N (255) bytes, or characters where strings hold UTF-16, as the
// compiler cuts it; the shape tells.
//
// Each item is one text; each element of an array and each call of a run
// ends a line of it, after the lines its own value holds. A name alone
// before a ";", a call without a text such as Query.SQL.Clear, is passed
// over.
//
// What a code stands for depends on what the program's strings hold
// (StringKind, generator/output_options.h). Where they hold UTF-8, a code up
// to 255 is that one byte ("#195#169" is é) and one above is its code point
// written as UTF-8; where they hold UTF-16, every code is a UTF-16 unit, its
// code point written as UTF-8 ("#$E9" is é). Two codes in a row that are a
// UTF-16 surrogate pair ("#55357#56832") stand for the one code point they
// make, either way. A directive in the selection that sets the mode
// ({$mode delphiunicode}: UTF-16; {$mode objfpc} and the others: UTF-8) or
// the switch {$modeswitch unicodestrings} decides from there on; {$codepage
// ...}, {$H+} and {$longstrings ...} are passed over, and so are other mode
// switches.
//
// Blanks (bytes 1 to 32), line breaks and comments ({ }, (* *), // to the
// end of the line) may stand between any two tokens; other compiler
// directives may not: one that makes code conditional ({$IFDEF} and its kin)
// is an error that says so. Words are read without regard to letter case. Bytes
// inside literals are kept as they are, except a NUL byte, which the compiler
// reads as a blank; #0 and ^@ are a value's NUL.
//
// The text comes out line by line: a CR LF, a lone CR or a lone LF in the
// value ends a line, and so do sLineBreak, LineEnding and every line break
// inside a multi-line literal, each a whole CR LF of its own. The last line
// is ended too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/declaration.h"
#include "generator/output_options.h"
#include "runtime/exceptions.h"

namespace quotary {

// How an item holds its text.
enum class ValueKind {
    Expression,  // one string expression
    Elements,    // an array's elements, a line each
    Calls,       // a run of calls, a line each
};

// What stood around the text: enough to build the declaration again in the
// same shape.
struct DeclarationShape {
    std::string identifier;        // the name before the assignment, or the name
                                   // called; empty when none. Its parts joined
                                   // by points, gaps left out
    int build_as = bamStringOnly;  // ":=" 0, "=" 1, ": Type =" 2, none 3
    std::size_t indent = 0;        // bytes before the item's first token on its line
    std::string section;           // its section keyword in lower case; empty when none
    std::string type;              // the type of ": Type =", gaps left out but
                                   // around "of": "String[80]", "array[0..2] of string"
    ValueKind value = ValueKind::Expression;
    // Set when the value was longer than its type ("String[3]") holds: the
    // bytes it was cut to, as the compiler cuts it.
    std::optional<std::size_t> cut_to;

    bool operator==(const DeclarationShape&) const = default;
};

// What a reader of the text should know about its shape, for a note on
// standard error or in a status bar: that the value was cut. Empty when
// there is nothing to tell.
std::string ShapeNote(const DeclarationShape& shape);

// The shape of what Generate writes in a built-in form.
DeclarationShape BuiltInShape(int build_as_mode, std::string_view identifier, std::size_t indent);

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

// Receives the text: Append adds bytes to the current line (never a CR or LF;
// a NUL may come, which a value may hold), EndLine ends it.
class TextLineSink {
public:
    virtual ~TextLineSink() = default;
    virtual void Append(std::string_view bytes) = 0;
    virtual void EndLine() = 0;
    // A sink whose every line ends in the same bytes may name them here: the
    // reader then gathers the text into large blocks, line ends written in
    // them, and hands only those to Append, which costs far less than a call
    // for every piece of a line. Empty, as by default: pieces and EndLine.
    virtual std::string_view LineEnd() const { return {}; }
};

// Told now and then how far a reading has come, in bytes of the source:
// every so many steps of it, however short each is, so that a reading that
// reads bytes again is watched too. `tell` may raise, which ends the reading.
struct ReadingWatcher {
    std::function<void(std::size_t read)> tell;
    std::size_t steps = 4096;  // between two tellings
};

// Reads the items of a selection one after another, in one pass over it.
// Raises EDeclarationSyntax; the lines of an item written until then are
// left as they are, so a caller that must not show half a text checks first.
class DeclarationReader {
public:
    // An item that gave a name a string expression, for references to it.
    struct NamedValue {
        std::size_t name_at;      // where its name starts
        std::size_t value_at;     // where its expression starts
        std::size_t value_end;    // and ends
        StringKind strings;       // what strings held there
        bool whole;               // false: an array, or cut to its type's length
        std::size_t earlier = 0;  // the one before with the same name, or none
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // What reading one item leaves for the next.
    struct State {
        StringKind strings = StringKind::Utf8;  // as the last directive, or the caller, says
        // A place before the next item and where its line starts, so that
        // the next item's indentation is found without going back further.
        std::size_t line_known_at = 0;
        std::size_t line_start = 0;
        // What strings held before the first item.
        StringKind first_strings = StringKind::Utf8;
        // The named items so far, kept from the first reference on (the
        // items before it are then read once more for theirs), so that a
        // selection without references pays nothing for names; and the
        // latest item of each name in lower case, up to `indexed` of them.
        bool naming = false;
        std::vector<NamedValue> named;
        std::unordered_map<std::string, std::size_t> latest;
        std::size_t indexed = 0;
        // Bytes of the source read again for references, which may not
        // grow without bound.
        std::size_t read_again = 0;
        // Steps taken since the watcher was last told.
        std::size_t steps = 0;
    };

    using Watcher = ReadingWatcher;

    // `strings`: what the program's strings hold until a directive in the
    // selection says otherwise.
    DeclarationReader(std::string_view source, StringKind strings, Watcher watcher = {})
        : source_(source), watcher_(std::move(watcher)) {
        state_.strings = strings;
        state_.first_strings = strings;
    }

    // Reads the next item and writes its text to `text`, after an empty line
    // when `empty_line_first` asks for one, and its shape to `shape` when one
    // is given; false, with nothing written, when no item is left. A
    // selection without any item is an error.
    bool Next(TextLineSink& text, DeclarationShape* shape = nullptr, bool empty_line_first = false);
    // The same with the text thrown away.
    bool Skip(DeclarationShape* shape = nullptr);

private:
    template <class Sink>
    bool Read(Sink& text, DeclarationShape* shape, bool empty_line_first);

    std::string_view source_;
    State state_;
    Watcher watcher_;
    std::size_t at_ = 0;
    bool any_ = false;
};

// Reads every item of `source` and writes their texts to `text`, one empty
// line between two; returns the first one's shape.
DeclarationShape ReadDeclaration(std::string_view source, TextLineSink& text, StringKind strings);

// The same reading with the text thrown away.
DeclarationShape CheckDeclaration(std::string_view source, StringKind strings);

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

// The same with every line followed by LF, taken in large blocks, which
// costs the reader far less than a call for every piece of a line.
class BlockTextSink final : public StringTextSink {
public:
    explicit BlockTextSink(std::string& text) : StringTextSink(text, "\n") {}
    std::string_view LineEnd() const override { return "\n"; }
};

// The texts of the items, every line followed by LF, one empty line between
// two; the first one's shape goes to `shape` when one is given.
std::string DeclarationText(std::string_view source, StringKind strings,
                            DeclarationShape* shape = nullptr);

// The first item of a selection whose every item reads.
struct FirstDeclaration {
    std::string text;  // every line followed by LF
    DeclarationShape shape;
    std::size_t others = 0;  // the items after it
};
FirstDeclaration ReadFirstDeclaration(std::string_view source, StringKind strings);
// The same with the first item's text written to `text`; returns how many
// items follow it.
std::size_t ReadFirstDeclaration(std::string_view source, TextLineSink& text,
                                 DeclarationShape& shape, StringKind strings,
                                 DeclarationReader::Watcher watcher = {});

// The bytes the character code #code stands for where the program's strings
// hold `strings`, written to `bytes`: where they hold UTF-8, one raw byte for
// a code up to 255; else, and above 255, the UTF-8 form of the code point.
// None (0) for a surrogate or a code above U+10FFFF. The one place that
// maps codes to bytes.
std::size_t CodeBytes(std::uint32_t code, char (&bytes)[4], StringKind strings);

}  // namespace quotary
