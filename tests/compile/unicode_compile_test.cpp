// Non-ASCII text in every compiler setup: Free Pascal with AnsiStrings in its
// delphi and objfpc modes, and with UTF-16 strings in delphiunicode and by
// the unicodestrings switch, each with and without {$codepage utf8}. Bytes as
// they are and control characters as codes go to every setup; non-ASCII
// characters as codes go to the setups of the kind of strings they are
// written for, as UTF-8 bytes where String is an AnsiString and as UTF-16
// units where it is UTF-16. Each declared string must hold what that setup's
// strings make of the text (tests/compile/expected_value.h): with the
// non-ASCII characters as codes, the text itself.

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
#include "tests/compile/pascal_program.h"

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

// Codes for non-ASCII characters are written for one kind of strings and go
// where the strings are of that kind; any other declaration is the same for
// both kinds and goes everywhere.
template <OutputOptions kOptions>
constexpr OutputVariant With(std::string_view name) {
    return testing::VariantWith<kOptions>(name, kOptions.escape == EscapeStyle::NonAscii
                                                    ? testing::SetupsOf(kOptions.strings)
                                                    : kEverySetup);
}

constexpr OutputOptions NoCodes{};
constexpr OutputOptions ControlCodes{.escape = EscapeStyle::Control};
constexpr OutputOptions NonAsciiBytes{.escape = EscapeStyle::NonAscii};
constexpr OutputOptions NonAsciiUnits{.escape = EscapeStyle::NonAscii,
                                      .strings = StringKind::Utf16};
// Every character a literal of its own: its codes alone between two " +".
constexpr OutputOptions NonAsciiBytesAlone{.max_literal = 1, .escape = EscapeStyle::NonAscii};
constexpr OutputOptions NonAsciiUnitsAlone{
    .max_literal = 1, .escape = EscapeStyle::NonAscii, .strings = StringKind::Utf16};
constexpr OutputOptions NonAsciiBytesMixed{.line_break = LineBreakStyle::Lf,
                                           .tabs = TabStyle::Code,
                                           .max_literal = 3,
                                           .escape = EscapeStyle::NonAscii};
constexpr OutputOptions NonAsciiUnitsMixed{.line_break = LineBreakStyle::Lf,
                                           .tabs = TabStyle::Code,
                                           .max_literal = 3,
                                           .escape = EscapeStyle::NonAscii,
                                           .strings = StringKind::Utf16};
constexpr OutputOptions ControlMixed{
    .line_break = LineBreakStyle::SLineBreak, .max_literal = 2, .escape = EscapeStyle::Control};

const OutputVariant kOutputs[] = {
    With<NoCodes>("bytes as they are"),
    With<ControlCodes>("control characters as codes"),
    With<NonAsciiBytes>("non-ASCII as UTF-8 codes"),
    With<NonAsciiUnits>("non-ASCII as UTF-16 codes"),
    With<NonAsciiBytesAlone>("non-ASCII as UTF-8 codes in literals of 1"),
    With<NonAsciiUnitsAlone>("non-ASCII as UTF-16 codes in literals of 1"),
    With<NonAsciiBytesMixed>("#10, #9, literals of 3, non-ASCII as UTF-8 codes"),
    With<NonAsciiUnitsMixed>("#10, #9, literals of 3, non-ASCII as UTF-16 codes"),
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
    {"control characters at a line's end",
     {"\u00FC\x01", "\u20AC\x1F", "\U0001F600\x0C \t", "\x7F", "\u00E9\x1B\x1A"}},
    {"bytes that are no UTF-8",
     {"\xFF\xFE \x80\xC3", "\xE2\x82",
      "a\xE9"
      "b"}},
};

void CompileAndReport(const std::string& fpc, const std::vector<testing::CompileCase>& cases) {
    const testing::CompileReport report = testing::CompileCases(fpc, cases, false);
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }
    std::cout << "[  compile ] " << report.Summary() << "\n";
}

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
    CompileAndReport(*fpc, cases);
}

// A text of empty lines, or of blanks that its lines lose, without line
// breaks between them holds an empty string, in every form and every setup:
// the resource string too, which Free Pascal 3.2.2 cannot make of a sum of
// empty literals where String is UTF-16 and the source UTF-8.
TEST(UnicodeCompile, EmptyLinesWithoutLineBreaksCompileInEverySetup) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    static constexpr OutputVariant kNoBreak =
        With<OutputOptions{.line_break = LineBreakStyle::None}>("no line break");
    const LineList texts[] = {{"", ""}, {"", "", ""}, {"", " \t", "\t"}};
    std::vector<testing::CompileCase> cases;
    for (const LineList& text : texts) {
        for (int form = 0; form <= testing::kResourceString; ++form) {
            cases.push_back(
                {"empty lines", text, form, form % 3, "S", NoCommentStyle(), &kNoBreak});
        }
    }
    CompileAndReport(*fpc, cases);
}

}  // namespace
}  // namespace quotary
