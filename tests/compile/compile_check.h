#pragma once
// Compiles generated declarations with Free Pascal in each of its setups, many
// to a program, and checks the value of every declared string and that no
// declaration defines EVIL (the canary, tests/compile/pascal_program.h). A
// program that fails is split until each fault stands alone, so that a fault
// costs a few compiler runs and the report names its very case.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/build_form.h"
#include "generator/comment_style.h"
#include "generator/declaration.h"
#include "generator/output_options.h"
#include "runtime/line_list.h"
#include "tests/compile/compiler_setup.h"
#include "tests/compile/expected_value.h"
#include "tests/compile/pascal_program.h"

namespace quotary::testing {

// A set of the generator's output options: how it builds a declaration, the
// value the declared string then holds, and the compiler setups it is
// compiled in. The options' escape and kind of strings decide what each
// setup's strings hold.
struct OutputVariant {
    std::string_view name;
    LineList (*build)(const LineList& text, std::string_view identifier, int form, int prefix);
    std::string (*value)(const LineList& text);
    std::span<const CompilerSetup* const> setups;
    OutputOptions options;
};

// The variant of one set of options, compiled in `setups`; forms from 4 on
// are the ready-made ones.
template <OutputOptions kOptions>
LineList BuildWith(const LineList& text, std::string_view identifier, int form, int prefix) {
    return BuildDeclaration(text, identifier, form, ReadyMadeForms(), prefix, kOptions);
}
template <OutputOptions kOptions>
std::string ValueWith(const LineList& text) {
    return TextValue(text, kOptions);
}
template <OutputOptions kOptions>
constexpr OutputVariant VariantWith(std::string_view name,
                                    std::span<const CompilerSetup* const> setups) {
    return {name, BuildWith<kOptions>, ValueWith<kOptions>, setups, kOptions};
}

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

// One generated declaration to check: its value's bytes, how it writes its
// non-ASCII characters and for which kind of strings, which decide what each
// setup's strings hold (tests/compile/expected_value.h), and the setups to
// compile it in. With its non-ASCII characters as codes it belongs in the
// setups of its kind only (CompilerSetup::Strings); else it writes the same
// bytes for both kinds and goes anywhere.
struct CheckedDeclaration {
    std::string what;  // for reports
    PascalDeclaration declaration;
    std::string value;
    EscapeStyle escape = EscapeStyle::None;
    std::span<const CompilerSetup* const> setups;
    StringKind strings = StringKind::Utf8;
};

// Bytes as a C string literal shows them.
std::string Shown(std::string_view bytes);
std::string Described(const CompileCase& c);

// The declarations written for one kind of strings that went to one setup.
struct KindInSetup {
    StringKind strings;
    const CompilerSetup* setup;
    std::size_t checks = 0;
    std::size_t unheld = 0;  // ... left out there: its strings have no value for them
};

struct CompileReport {
    std::vector<std::string> failures;
    std::size_t compiled = 0;  // declarations put before the compiler
    std::size_t refused = 0;   // cases whose comment the insertion refused
    std::size_t checks = 0;    // declarations compiled in a setup, one per setup
    std::size_t unheld = 0;    // ... left out of a setup whose strings have no value for them
    std::size_t setups = 0;
    std::size_t compiler_runs = 0;
    double seconds = 0;
    std::vector<KindInSetup> by_kind;  // in the order of first use

    std::string Summary() const;
    // The checks of each kind in each setup: "utf8: 10 in -Mdelphi, ...".
    std::string KindSummary() const;
};

// Compiles every declaration in each of its setups, the setups side by side,
// and checks the value its string holds there. A declaration with codes for
// one kind of strings given a setup of the other is a failure there.
CompileReport CheckDeclarations(const std::string& fpc,
                                const std::vector<CheckedDeclaration>& declarations);

// The value a case's declaration holds: the text as its output options shape
// it; for a form that makes a list or an array, its lines each followed by
// LF, as the program joins them.
std::string ValueOf(const CompileCase& c);

// Generates every case, its comment above it, and checks those whose comment
// the insertion accepts. A refused comment is a failure unless
// `refusals_allowed`.
CompileReport CompileCases(const std::string& fpc, const std::vector<CompileCase>& cases,
                           bool refusals_allowed);

}  // namespace quotary::testing
