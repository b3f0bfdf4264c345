// Non-ASCII text in every compiler setup: Free Pascal with AnsiStrings in its
// delphi and objfpc modes, and with UTF-16 strings in delphiunicode and by
// the unicodestrings switch, each with and without {$codepage utf8}. Under
// every escape value each declared string must hold what that setup's
// strings make of the text (tests/compile/expected_value.h): with the
// non-ASCII characters as codes, the text itself wherever strings are UTF-16.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/output_options.h"
#include "tests/compile/compile_check.h"
#include "tests/compile/compiler_setup.h"
#include "tests/compile/free_pascal.h"

namespace quotary {
namespace {

using testing::CompilerSetup;
using testing::OutputVariant;

constexpr const CompilerSetup* kEverySetup[] = {
    &testing::kDelphi,
    &testing::kObjFpc,
    &testing::kDelphiUnicode,
    &testing::kDelphiUnicodeUtf8,
    &testing::kObjFpcUnicodeStrings,
    &testing::kObjFpcUnicodeStringsUtf8,
};

template <OutputOptions kOptions>
constexpr OutputVariant With(std::string_view name) {
    return testing::VariantWith<kOptions>(name, kEverySetup);
}

constexpr OutputOptions NoCodes{};
constexpr OutputOptions ControlCodes{.escape = EscapeStyle::Control};
constexpr OutputOptions NonAsciiCodes{.escape = EscapeStyle::NonAscii};
// Every character a literal of its own: a code alone between two " +".
constexpr OutputOptions NonAsciiAlone{.max_literal = 1, .escape = EscapeStyle::NonAscii};
constexpr OutputOptions NonAsciiMixed{.line_break = LineBreakStyle::Lf,
                                      .tabs = TabStyle::Code,
                                      .max_literal = 3,
                                      .escape = EscapeStyle::NonAscii};
constexpr OutputOptions ControlMixed{
    .line_break = LineBreakStyle::SLineBreak, .max_literal = 2, .escape = EscapeStyle::Control};

const OutputVariant kOutputs[] = {
    With<NoCodes>("bytes as they are"),
    With<ControlCodes>("control characters as codes"),
    With<NonAsciiCodes>("non-ASCII as codes"),
    With<NonAsciiAlone>("non-ASCII as codes in literals of 1"),
    With<NonAsciiMixed>("#10, #9, literals of 3, non-ASCII as codes"),
    With<ControlMixed>("sLineBreak, literals of 2, control characters as codes"),
};

struct NonAsciiText {
    std::string what;
    LineList text;
};

const NonAsciiText kTexts[] = {
    {"U+0080 to U+00FF",
     {"N\u00FCshu", "\u00A0non-breaking\u00A0", "U+0080 \u0080, U+00FF \u00FF, \u00E9t\u00E9"}},
    {"U+0080 to U+00FF beside digits", {"\u00FC2", "#252 \u00E9#", "\u00E90252"}},
    {"beyond U+00FF", {"U+0100 \u0100", "\u20AC \u2013 \u2019\u201Cquoted\u201D\u2026", "\uFFFD"}},
    {"beyond U+FFFF", {"\U0001F600", "U+10000 \U00010000", "U+10FFFF \U0010FFFF"}},
    {"all three in every order",
     {"\u00FC\u20AC\U0001F600", "\U0001F600\u20AC\u00FC", "\u20AC\u00FC", "\u00FC\u20AC"}},
    {"beside apostrophes, tabs and control characters",
     {"It\u2019s '\u00FC'\t\x01\u20AC", "\t\U0001F600\x7F\u00FF"}},
    {"one character to a line", {"\u00FC", "\u20AC", "\U0001F600", "", "\u00FF"}},
};

TEST(UnicodeCompile, NonAsciiTextsHoldWhatEachSetupsStringsMakeOfThem) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    const TCommentStyle comments[] = {NoCommentStyle(), {"{ %s }", true, "{ %s }", "", ""}};
    std::vector<testing::CompileCase> cases;
    for (const OutputVariant& output : kOutputs) {
        for (const NonAsciiText& t : kTexts) {
            for (int form = 0; form < kBuildAsModeCount; ++form) {
                for (const TCommentStyle& comment : comments) {
                    cases.push_back({t.what, t.text, form, form, "S", comment, &output});
                }
            }
        }
    }
    const testing::CompileReport report = testing::CompileCases(*fpc, cases, false);
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }
    std::cout << "[  compile ] " << report.Summary() << "\n";
}

}  // namespace
}  // namespace quotary
