#pragma once
// A Free Pascal program that holds many generated declarations at once, each
// in a procedure of its own where its form belongs, and writes the value of
// each declared string; and the reading of what the program wrote.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/line_list.h"

namespace quotary::testing {

// How the program's strings hold their characters. Bytes: String is an
// AnsiString, a literal's bytes are the string's bytes and a code from #128 to
// #255 is one byte. Utf16: String is a UnicodeString, as in the compilers
// whose strings are UTF-16 ({$modeswitch unicodestrings}); every code is a
// code point, and the program writes the string's UTF-8 bytes.
enum class StringSetup { Bytes, Utf16 };

// One generated declaration: its lines (a comment above it included), the
// build-as form it was made in, and the identifier it declares.
struct PascalDeclaration {
    int form = 0;
    std::string identifier;
    LineList lines;
};

class PascalProgram {
public:
    // Declaration i is written by the program under the number i.
    explicit PascalProgram(const std::vector<const PascalDeclaration*>& declarations,
                           StringSetup setup = StringSetup::Bytes);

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

// The source line of the first message in a compiler's output that names one.
std::optional<std::size_t> FirstMessageLine(std::string_view messages);

}  // namespace quotary::testing
