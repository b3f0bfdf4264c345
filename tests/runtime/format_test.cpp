/*
 * Two parameterised tables run Format against one fixed argument, the first comparing the finished
 * text and the second the message of the EConvertError. Two plain tests then probe what a fixed
 * short text cannot: the limit on added length and an argument that itself holds percent signs.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include "runtime/exceptions.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

// Twelve characters long, which the widths and precisions in the tables are chosen around.
constexpr const char* kText = "Hello, world";

struct FormatCase {
    const char* tmpl;
    const char* result;
};

class TemplateRules : public testing::TestWithParam<FormatCase> {};

TEST_P(TemplateRules, FormatsTheText) {
    EXPECT_EQ(Format(GetParam().tmpl, kText), GetParam().result) << GetParam().tmpl;
}

// Precision cuts before width pads: "%-8.3s" takes "Hel" and adds five blanks on the right. A
// width below the text's length, as in "%5s", cuts nothing. A template that ends inside a
// conversion loses that piece without an error, so "a %-1" gives "a ".
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateRules,
    testing::Values(FormatCase{"{ %s }", "{ Hello, world }"},
                    FormatCase{"no conversion", "no conversion"}, FormatCase{"", ""},
                    FormatCase{"100%% sure", "100% sure"},
                    FormatCase{"{ %s } 100%", "{ Hello, world } 100"},
                    FormatCase{"%s / %0:s", "Hello, world / Hello, world"},
                    FormatCase{"%.5s", "Hello"}, FormatCase{"%.50s", "Hello, world"},
                    FormatCase{"[%15s]", "[   Hello, world]"},
                    FormatCase{"[%-15s]", "[Hello, world   ]"},
                    FormatCase{"[%5s]", "[Hello, world]"}, FormatCase{"[%-8.3s]", "[Hel     ]"},
                    FormatCase{"%S", "Hello, world"}, FormatCase{"%0:-14.5s|", "Hello         |"},
                    FormatCase{"a %-1", "a "}, FormatCase{"a %0:", "a "}, FormatCase{"a %*", "a "},
                    FormatCase{"%%%s%%", "%Hello, world%"}));

struct ErrorCase {
    const char* tmpl;
    const char* message;
};

class TemplateErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(TemplateErrors, NameTheFaultyConversion) {
    EXPECT_THROW_MSG(Format(GetParam().tmpl, kText), EConvertError, GetParam().message);
}

// With one argument, index 1 is already out of range. In the last two cases the padding exceeds
// the limit, yet a later faulty "%0:d" is what gets reported, not the length.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateErrors,
    testing::Values(ErrorCase{"%s and %s", "Kein Argument für Format '%s'"},
                    ErrorCase{"%d", "Format '%d' ungültig oder nicht kompatibel mit Argument"},
                    ErrorCase{"% s", "Format '% ' ungültig oder nicht kompatibel mit Argument"},
                    ErrorCase{"%-12.3x",
                              "Format '%-12.3x' ungültig oder nicht kompatibel mit Argument"},
                    ErrorCase{"%1:s", "Kein Argument für Format '%1:s'"},
                    ErrorCase{"%*s", "Kein Argument für Format '%*s'"},
                    ErrorCase{"%.*s", "Kein Argument für Format '%.*s'"},
                    ErrorCase{"%0:s%s", "Kein Argument für Format '%s'"},
                    ErrorCase{"%s%00000000000000000000000000000000000000s",
                              "Kein Argument für Format '%000000000000000000000000000000'"},
                    ErrorCase{"%9999999999s",
                              "Format '%9999999999s' ungültig oder nicht kompatibel mit "
                              "Argument"},
                    ErrorCase{"%1048576s%0:1048576s", kTooLongMessage.data()},
                    ErrorCase{"%1048576s%0:1048576s%0:d",
                              "Format '%0:d' ungültig oder nicht kompatibel mit Argument"}));

TEST(Format, PaddingAndRepeatsTogetherAddAtMostOneMebibyteToTheText) {
    const std::string text(3 << 20, 'x');
    EXPECT_EQ(Format("[%1048576s]", "ab").size(), (1u << 20) + 2);
    EXPECT_EQ(Format("%s", text).size(), text.size());
    // Ten characters, the bar and the full text: the limit counts what is added, not the three
    // mebibytes themselves.
    EXPECT_EQ(Format("%.10s|%0:s", text).size(), text.size() + 11);
    // The repeat would add three mebibytes.
    EXPECT_THROW(Format("%s%0:s", text), EConvertError);
}

TEST(Format, PercentSignsInTheTextAreNotInterpreted) {
    EXPECT_EQ(Format("{ %s }", "50% %s %d"), "{ 50% %s %d }");
}

}  // namespace
}  // namespace quotary
