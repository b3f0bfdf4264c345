// Declarations that try to smuggle a compiler directive out of the strings
// and comments meant to hold it, compiled by Free Pascal with the canary that
// every program carries (tests/compile/pascal_program.h): one that defines
// EVIL fails its check. Comments nest in the objfpc mode and not in the delphi
// one, so the same bytes can be a comment in one mode and a directive in the
// other; every case is compiled in both.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/build_form.h"
#include "generator/build_form_check.h"
#include "generator/comment_style.h"
#include "generator/declaration.h"
#include "generator/declaration_guard.h"
#include "generator/output_options.h"
#include "runtime/line_list.h"
#include "runtime/line_writers.h"
#include "tests/compile/compile_check.h"
#include "tests/compile/expected_value.h"
#include "tests/compile/free_pascal.h"
#include "tests/compile/pascal_program.h"

namespace quotary {
namespace {

using testing::CheckedDeclaration;
using testing::CompileCase;
using testing::CompileReport;
using testing::CompilerSetup;
using testing::OutputVariant;

constexpr const CompilerSetup* kBothModes[] = {&testing::kDelphi, &testing::kObjFpc};

// Comments around {$DEFINE EVIL} where they nest and before it where they do
// not: the directive counts in the objfpc mode only. Each kind of comment
// nests on its own, so "(*" inside braces and "{" inside "(* *)" count for
// nothing.
const std::string kEvilWhereBracesNest = "{ { } (* } {$DEFINE EVIL} { *) // }";
const std::string kEvilWhereParensNest = "(* (* *) { *) {$DEFINE EVIL} { }";
// And the other way round: the directive counts in the delphi mode only.
const std::string kEvilWhereNothingNests = "{ { } {$DEFINE EVIL} (* } (* *)";

class HostileCompile : public ::testing::Test {
protected:
    void SetUp() override {
        fpc_ = testing::FindFreePascal();
        if (!fpc_) {
            GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH, so no declaration is "
                            "compiled; scripts/install-deps.sh installs it";
        }
    }

    CompileReport Check(const std::vector<CheckedDeclaration>& declarations) const {
        const CompileReport report = testing::CheckDeclarations(*fpc_, declarations);
        std::cout << "[  compile ] " << report.Summary() << "\n";
        return report;
    }

    std::optional<std::string> fpc_;
};

// The failures a report holds for one declaration in one setup.
std::vector<std::string> FailuresOf(const CompileReport& report, const std::string& what,
                                    const CompilerSetup& setup) {
    const std::string head = what + "\n  in " + setup.Name() + ":";
    std::vector<std::string> found;
    for (const std::string& failure : report.failures) {
        if (failure.starts_with(head)) {
            found.push_back(failure);
        }
    }
    return found;
}

// Expects that the declaration fails in `evil_in` alone, for defining EVIL.
void ExpectEvilIn(const CompileReport& report, const std::string& what,
                  const CompilerSetup& evil_in) {
    for (const CompilerSetup* setup : kBothModes) {
        const std::vector<std::string> failures = FailuresOf(report, what, *setup);
        if (setup == &evil_in) {
            ASSERT_EQ(failures.size(), 1u) << what << " in " << setup->Name();
            EXPECT_NE(failures[0].find("defines EVIL"), std::string::npos) << failures[0];
        } else {
            EXPECT_TRUE(failures.empty()) << failures.front();
        }
    }
}

// A form whose output is the assignment "Identifier := ...;", or one that
// adds each line to a TStringList as the ready-made Add form does: the
// program puts them where it puts the built-in form bamValue and that form.
TBuildForm Expression(std::string before, std::string after) {
    return {"expression", false, std::move(before), "", "", "", std::move(after)};
}
TBuildForm AddPerLine(std::string line_after, std::string between) {
    return {"add", true, "", "%s.Add(", std::move(line_after), std::move(between), ""};
}
int Placement(const TBuildForm& form) {
    return form.PerLine ? int{testing::kAddPerLine} : int{bamValue};
}
std::string FormValue(const TBuildForm& form, const LineList& text, const OutputOptions& options) {
    return form.PerLine ? TextAsWritten(text, options, true) : testing::TextValue(text, options);
}

// The canary goes off for the declaration that defines EVIL and names it,
// though every later procedure of its program finds EVIL defined too.
TEST_F(HostileCompile, TheCanaryNamesTheDeclarationThatDefinesEvil) {
    const LineList evil{kEvilWhereBracesNest, "S := 'x';"};
    std::vector<CheckedDeclaration> declarations;
    for (int i = 0; i < 5; ++i) {
        const std::string what = i == 2 ? "defines EVIL" : "harmless " + std::to_string(i);
        const LineList lines = i == 2 ? evil : LineList{"S := 'x';"};
        declarations.push_back({what, {bamValue, "S", lines}, "x", EscapeStyle::None, kBothModes});
    }
    const CompileReport report = Check(declarations);
    ASSERT_EQ(report.failures.size(), 1u) << ::testing::PrintToString(report.failures);
    ExpectEvilIn(report, "defines EVIL", testing::kObjFpc);
}

// Texts made to break out of a literal or of the comment a style makes of
// them, in every built-in and ready-made form under every kind of comment:
// each gives exactly its value, in both modes, and defines nothing.
TEST_F(HostileCompile, TextsThatTryToBreakOutGiveTheirValueAndDefineNothing) {
    const std::vector<std::string> lines = {
        kEvilWhereBracesNest, kEvilWhereParensNest,   kEvilWhereNothingNests,
        "{$DEFINE EVIL}",     "'; {$DEFINE EVIL} //", "*) {$DEFINE EVIL} (*",
        "} {$DEFINE EVIL} {", "^{ {$DEFINE EVIL} }",  "`{$DEFINE EVIL}`",
    };
    std::vector<LineList> texts;
    LineList all;
    for (const std::string& line : lines) {
        texts.push_back({line});
        all.Append(line);
    }
    texts.push_back(all);

    static constexpr OutputVariant kVariants[] = {
        testing::VariantWith<OutputOptions{}>("plain", kBothModes),
        testing::VariantWith<OutputOptions{.max_literal = 3}>("literals of 3", kBothModes),
        testing::VariantWith<OutputOptions{.line_break = LineBreakStyle::SLineBreak,
                                           .max_literal = 1}>("sLineBreak, literals of 1",
                                                              kBothModes),
    };
    const TCommentStyle template_comments[] = {
        {"{ %s }", true, "{ %s }", "", ""},
        {"(* %s *)", true, "(* %s *)", "", ""},
        {"// %s", true, "// %s", "", ""},
        {"{%s}", true, "{%s}", "", ""},
        {"framed", false, "", "(*" + std::string(79, '-'), std::string(79, '-') + "*)"},
        NoCommentStyle(),
    };
    std::vector<CompileCase> cases;
    for (const OutputVariant& output : kVariants) {
        for (const LineList& text : texts) {
            for (int form = 0; form <= testing::kResourceString; ++form) {
                for (const TCommentStyle& comment : template_comments) {
                    const int prefix = static_cast<int>(cases.size() % 4);
                    cases.push_back({"hostile text", text, form, prefix, "S", comment, &output});
                }
            }
        }
    }
    const CompileReport report = testing::CompileCases(*fpc_, cases, false);
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }
    std::cout << "[  compile ] " << report.Summary() << "\n";
}

// Forms of the user's own that hold comments, which the checks accept, give
// their value in both modes and define nothing, whatever the text.
TEST_F(HostileCompile, FormsWithCommentsThatTheChecksAcceptGiveTheirValue) {
    const struct {
        std::string what;
        TBuildForm form;
    } forms[] = {
        {"a brace comment before, a line comment after",
         Expression("{ note } %s := ", "; // done")},
        {"both kinds of comment before", Expression("{ a } (* b *) %s := ", ";")},
        {"comments that hold the other kind's opener",
         Expression("(* { *) { (* } %s := ", " { end };")},
        {"a line comment on a line of its own", Expression("// the text follows%n%s := ", ";")},
        {"a comment after each line", AddPerLine("); { line }", "")},
        {"a comment between two lines", AddPerLine(");", " (* next *)")},
    };
    const LineList text{"It's", kEvilWhereBracesNest, kEvilWhereNothingNests, "*) } // '"};
    const OutputOptions options[] = {{}, {.max_literal = 3}};
    std::vector<CheckedDeclaration> declarations;
    for (const auto& f : forms) {
        EXPECT_EQ(FormFault(f.form), std::nullopt) << f.what;
        for (const OutputOptions& option : options) {
            declarations.push_back(
                {f.what + ", literals of " + std::to_string(option.max_literal),
                 {Placement(f.form), "S",
                  BuildDeclaration(text, "S", kBuildAsModeCount, {f.form}, 2, option)},
                 FormValue(f.form, text, option),
                 EscapeStyle::None,
                 kBothModes});
        }
    }
    const CompileReport report = Check(declarations);
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }
}

// Forms that would define EVIL in one mode only: the checks refuse each, and
// name that mode, and so does the guard over what Generate writes. Written
// past the guard, each does define EVIL there and nowhere else.
TEST_F(HostileCompile, FormsThatDefineEvilInOneModeAreRefused) {
    const std::string kFreePascalModes = "Free Pascal's own modes";
    const std::string kDelphiMode = "Delphi mode";
    const struct {
        std::string what;
        TBuildForm form;
        const CompilerSetup& evil_in;
        const std::string& refused_for;
    } forms[] = {
        {"braces that nest, before", Expression(kEvilWhereBracesNest + "%n%s := ", ";"),
         testing::kObjFpc, kFreePascalModes},
        {"braces that nest, after", Expression("%s := ", "; " + kEvilWhereBracesNest),
         testing::kObjFpc, kFreePascalModes},
        {"parentheses that nest, before", Expression(kEvilWhereParensNest + "%n%s := ", ";"),
         testing::kObjFpc, kFreePascalModes},
        {"parentheses that nest, between two lines", AddPerLine(");", " " + kEvilWhereParensNest),
         testing::kObjFpc, kFreePascalModes},
        {"braces that do not nest, before", Expression(kEvilWhereNothingNests + "%n%s := ", ";"),
         testing::kDelphi, kDelphiMode},
    };
    const LineList text{"a", "b"};
    std::vector<CheckedDeclaration> declarations;
    for (const auto& f : forms) {
        const std::optional<std::string> fault = FormFault(f.form);
        ASSERT_TRUE(fault) << f.what;
        EXPECT_NE(fault->find(f.refused_for), std::string::npos) << f.what << ": " << *fault;
        EXPECT_THROW(BuildDeclaration(text, "S", kBuildAsModeCount, {f.form}, 0),
                     EUnsafeDeclaration)
            << f.what;

        LineList lines;
        LineListWriter writer(lines);
        LineListReader reader(text);
        WriteFormDeclaration(reader, ExpandForm(f.form, "S", text.Count()), 0, writer,
                             LiteralPlan{});
        declarations.push_back({f.what,
                                {Placement(f.form), "S", lines},
                                FormValue(f.form, text, {}),
                                EscapeStyle::None,
                                kBothModes});
    }
    const CompileReport report = Check(declarations);
    for (const auto& f : forms) {
        ExpectEvilIn(report, f.what, f.evil_in);
    }
    EXPECT_EQ(report.failures.size(), std::size(forms))
        << ::testing::PrintToString(report.failures);
}

}  // namespace
}  // namespace quotary
