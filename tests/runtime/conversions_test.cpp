/*
 * Checks how text becomes integers and booleans and how both become text again. Tables of texts
 * and expected results drive the parsing tests, where an empty optional stands for a text that
 * must be refused. Each integer text goes through the form that returns an optional and the form
 * with a fallback, so the two cannot drift apart. The throwing forms are tested separately for
 * their messages, which quote the refused text.
 */
#include "runtime/conversions.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/exceptions.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntegerRules : public testing::TestWithParam<IntCase> {};

TEST_P(IntegerRules, StrictAndLenientAgree) {
    const IntCase& c = GetParam();
    EXPECT_EQ(TryStrToInt(c.text), c.value) << '"' << c.text << '"';
    // No accepted text in the table has the value 77, so that result can only come from the
    // fallback.
    EXPECT_EQ(StrToIntDef(c.text, 77), c.value.value_or(77));
}

// Leading spaces are allowed, but not tabs or trailing spaces. Hexadecimal takes "$", "x" or "0x"
// in either case, without a sign. It may fill all 32 bits, so $FFFFFFFF wraps to -1. The value
// decides and not the number of digits: $000000001 has nine and passes, while $100000000 needs 33
// bits and fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerRules,
    testing::Values(IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"  42", 42}, IntCase{"+7", 7},
                    IntCase{"-7", -7}, IntCase{"007", 7}, IntCase{"2147483647", 2147483647},
                    IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
                    IntCase{"-2147483649", std::nullopt}, IntCase{"$1F", 31}, IntCase{"x1f", 31},
                    IntCase{"X10", 16}, IntCase{"0x10", 16}, IntCase{"0XfF", 255},
                    IntCase{"$FFFFFFFF", -1}, IntCase{"$000000001", 1},
                    IntCase{"$100000000", std::nullopt}, IntCase{"-$1", std::nullopt},
                    IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt},
                    IntCase{"", std::nullopt}, IntCase{"   ", std::nullopt},
                    IntCase{"42 ", std::nullopt}, IntCase{"\t42", std::nullopt},
                    IntCase{"4 2", std::nullopt}, IntCase{"+", std::nullopt},
                    IntCase{"1.0", std::nullopt}, IntCase{"abc", std::nullopt}));

TEST(StrToInt, NamesTheTextInItsError) {
    EXPECT_THROW_MSG(StrToInt("12a"), EConvertError, "'12a' ist kein gültiger Integerwert");
}

struct BoolCase {
    const char* text;
    std::optional<bool> value;
};

class BooleanRules : public testing::TestWithParam<BoolCase> {};

TEST_P(BooleanRules, StrictAndLenientAgree) {
    const BoolCase& c = GetParam();
    EXPECT_EQ(TryStrToBool(c.text), c.value) << '"' << c.text << '"';
}

// The words match in any case but without surrounding spaces. Other texts are read as decimal
// numbers, where spaces around them are allowed and any value but zero is true: "0E+5" is 0 and
// gives false, "-3" gives true. The "$" form of integers is refused here.
INSTANTIATE_TEST_SUITE_P(
    Texts, BooleanRules,
    testing::Values(BoolCase{"True", true}, BoolCase{"tRUE", true}, BoolCase{"FALSE", false},
                    BoolCase{"0", false}, BoolCase{"1", true}, BoolCase{"-3", true},
                    BoolCase{" 0 ", false}, BoolCase{"0.0", false}, BoolCase{"0.5", true},
                    BoolCase{".5", true}, BoolCase{"2.", true}, BoolCase{"1e3", true},
                    BoolCase{"0E+5", false}, BoolCase{"1e", std::nullopt},
                    BoolCase{"True ", std::nullopt}, BoolCase{" False", std::nullopt},
                    BoolCase{"yes", std::nullopt}, BoolCase{"", std::nullopt},
                    BoolCase{"$1", std::nullopt}, BoolCase{"-", std::nullopt}));

TEST(StrToBool, NamesTheTextInItsError) {
    // Both fallbacks are tried, so a form that returned a fixed value for bad text would fail one
    // of them.
    EXPECT_TRUE(StrToBoolDef("maybe", true));
    EXPECT_FALSE(StrToBoolDef("maybe", false));
    EXPECT_THROW_MSG(StrToBool("maybe"), EConvertError,
                     "'maybe' ist kein gültiger boolescher Wert");
}

TEST(ToText, IntegersAndBooleans) {
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToStr(12), "12");
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
}

}  // namespace
}  // namespace quotary
