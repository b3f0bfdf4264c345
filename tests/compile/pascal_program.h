#pragma once
// A Free Pascal program that holds many generated declarations at once, each
// in a procedure of its own where its form belongs, and writes the value of
// each declared string; and the reading of what the program wrote.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/line_list.h"
#include "tests/compile/compiler_setup.h"

namespace quotary::testing {

// The ready-made forms (generator/build_form.h), by their build-as number
// where they follow the built-in forms in that order.
enum ReadyMadeForm : int {
    kAddPerLine = 4,     // Identifier.Add(...); on a TStringList
    kAppendLinePerLine,  // Identifier.AppendLine(...); on a TStringBuilder
    kArrayOfStrings,     // const Identifier: array[...] of string = (...);
    kResourceString,     // resourcestring Identifier = ...;
    // No form: items as a unit holds them, declarations or statements, in a
    // procedure of their own after its context (PascalDeclaration).
    kSelection = -1,
};

// One generated declaration: its lines (a comment above it included), the
// build-as form it was made in, and the identifier it declares.
//
// A selection (kSelection) stands in its procedure after the context, the
// lines of the procedure before it: a type or a constant that it names, a
// variable that it assigns and the "begin" before its statements. Without a
// line "begin" in the context it is declarations, and the statements start
// after it. The identifier is then the expression whose value is written.
struct PascalDeclaration {
    int form = 0;
    std::string identifier;
    LineList lines;
    LineList context = {};
};

class PascalProgram {
public:
    // Declaration i is written by the program under the number i: the
    // string's bytes, or its UTF-8 where strings are UTF-16; for a form that
    // makes a list or an array, its lines, each followed by LF. Where EVIL is
    // defined, its procedure writes a canary after it (ReadCanaries).
    explicit PascalProgram(const std::vector<const PascalDeclaration*>& declarations,
                           const CompilerSetup& setup = kDelphi);

    const std::string& Source() const { return source_; }

    // The declaration whose procedure holds a source line (counted from 1).
    std::optional<std::size_t> DeclarationAt(std::size_t source_line) const;

private:
    std::string source_;
    // The first and the last source line of each declaration's procedure.
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

// The values in a program's output, by declaration number. A line that is not
// of the program's making is left out, so the value of its number is missing.
std::map<std::size_t, std::string> ReadWrittenValues(std::string_view output);

// The numbers of the declarations whose procedure found EVIL defined: each
// procedure ends with a canary that writes "EVIL <number>" when it is, so
// the first of them is most likely the one that defined it.
std::set<std::size_t> ReadCanaries(std::string_view output);

// The source line of the first message in a compiler's output that names one.
std::optional<std::size_t> FirstMessageLine(std::string_view messages);

}  // namespace quotary::testing
