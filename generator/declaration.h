#pragma once
// The declaration builder: turns input lines into the lines of an Object
// Pascal string declaration. Every input line becomes one quoted literal; the
// literals are chained with "#13#10 +"; the first line carries the name part
// and the assignment text of the chosen form, the last one its terminator.
// The output options (generator/output_options.h) change how the literals
// are written; at their defaults they change nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generator/output_options.h"
#include "runtime/line_contracts.h"
#include "runtime/line_list.h"
#include "runtime/line_writers.h"

namespace quotary {

// The build-as forms, equal to the item index of the build-as list.
enum BuildAsMode : int {
    bamValue = 0,       // "Value":        MyString := 'Text';
    bamConstant = 1,    // "Constant":     MyString = 'Text';
    bamInitVar = 2,     // "Intial. Var.": MyString : String = 'Text';
    bamStringOnly = 3,  // "String only":  'Text'
};
inline constexpr int kBuildAsModeCount = 4;

inline constexpr std::string_view kContinuation = "#13#10 +";
inline constexpr char kQuote = '\'';
inline constexpr std::string_view kDoubledQuote = "''";
inline constexpr std::string_view kTabReplacement = "        ";
// Stands for an empty last line: a bare terminator would leave the
// expression without its last operand.
inline constexpr std::string_view kEmptyLiteral = "''";

// The three texts that a build-as form adds to the literals.
struct DeclarationForm {
    std::string_view name_part;
    std::string_view assignment;
    std::string_view terminator;
};

// The form for a mode of 0 to 3; the identifier is used exactly as given.
DeclarationForm DeclarationFormOf(int build_as_mode, std::string_view identifier);

// The quoted literal of one line: trailing spaces and tabs removed (any
// other byte at its end is the text's, a control byte too), tabs replaced
// by eight spaces, apostrophes doubled, the whole in apostrophes; the empty
// text when nothing is left. Byte 26 ends a Free Pascal source file wherever
// it stands, a literal included, so it is written as the code #26 between
// literal pieces: 'a'#26'b'.
std::string QuoteLine(std::string_view line);
void AppendQuotedLine(std::string& out, std::string_view line);

// Writes the quoted literal of one line, as QuoteLine gives it.
template <LineWriter Writer>
void WriteQuotedLine(Writer& out, std::string_view line);

// The prefix offset a text stands for, by the strict integer rules; nothing
// when it is no integer.
std::optional<int> ParsePrefixOffset(std::string_view text);
// What Generate builds with: the prefix offset a text stands for, else 0.
int PrefixOffsetOf(std::string_view text);

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as_mode,
                          int prefix_offset, const OutputOptions& options = {});

// About how many bytes the declaration of a text takes with its lines joined
// by one byte each, for making room beforehand: no fewer with the default
// output options, perhaps fewer with others. `text` holds the lines joined
// by one byte each.
std::size_t DeclarationSizeHint(std::string_view text, std::size_t line_count,
                                const DeclarationForm& form, int prefix_offset,
                                const OutputOptions& options = {});

// How the literals are written, settled before the first line: the options,
// and for the multi-line kind the length of its delimiter, which depends on
// the whole text.
struct LiteralPlan {
    OutputOptions options;
    std::size_t multi_line_quotes = 0;  // 0: classic literals
};

// The plan for a text. Only the multi-line kind reads the text, in a pass of
// its own: its delimiter is the shortest odd run of three or more apostrophes
// longer than every run in the text. A text that no multi-line literal can
// hold, one whose lines go without a line break between them or that holds a
// character that only a code can write, is written with classic literals.
template <LineSource Source>
LiteralPlan PlanLiterals(const OutputOptions& options, Source& text);

// Writes the declaration lines one by one, from a line source to a line
// writer (see runtime/line_contracts.h): from a line list, or straight from a
// file's bytes or a stream into the filter's output blocks, with no line list
// in between. An empty line before the last becomes a bare continuation; an
// empty last line becomes the empty literal.
//
// With classic literals every line is a literal of its own, written as
// pieces: quoted runs and character codes glued together ('a'#9'b'). A
// longest literal of N splits a line of more than N characters (an apostrophe
// or a UTF-8 sequence is one, a code is one) into pieces of N, each but the
// last ending its physical line with " +", the next one under the first
// literal. With the multi-line kind the lines stand between the delimiters,
// under the first literal's column, as they are: no apostrophe doubled, no
// code, tabs as the option says, no piece split.
template <LineSource Source, LineWriter Writer>
void WriteDeclaration(Source& lines, const DeclarationForm& form, int prefix_offset, Writer& out,
                      const LiteralPlan& plan = {});

}  // namespace quotary

#include "generator/declaration_detail.h"
