#pragma once
// Compiles generated declarations with Free Pascal in each of its modes, many
// to a program, and checks the value of every declared string. A program that
// fails is split until each fault stands alone, so that a fault costs a few
// compiler runs and the report names its very case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/comment_style.h"
#include "runtime/line_list.h"
#include "tests/compile/pascal_program.h"

namespace quotary::testing {

// A set of the generator's output options: how it builds a declaration, the
// value the declared string then holds, and the strings of the program that
// holds it.
struct OutputVariant {
    std::string_view name;
    LineList (*build)(const LineList& text, std::string_view identifier, int form, int prefix);
    std::string (*value)(const LineList& text);
    StringSetup setup = StringSetup::Bytes;
};

// One declaration to compile.
struct CompileCase {
    std::string what;
    LineList text;
    int form = 0;
    int prefix = 0;
    std::string identifier;
    TCommentStyle comment;  // NoCommentStyle(): none
    const OutputVariant* output = nullptr;
};

// Bytes as a C string literal shows them.
std::string Shown(std::string_view bytes);
std::string Described(const CompileCase& c);

struct CompileReport {
    std::vector<std::string> failures;
    std::size_t compiled = 0;  // declarations put before the compiler
    std::size_t refused = 0;   // cases whose comment the insertion refused
    std::size_t compiler_runs = 0;
    double seconds = 0;

    std::string Summary() const;
};

// Generates every case, its comment above it, and compiles those whose
// comment the insertion accepts. A refused comment is a failure unless
// `refusals_allowed`.
CompileReport CompileCases(const std::string& fpc, const std::vector<CompileCase>& cases,
                           bool refusals_allowed);

}  // namespace quotary::testing
