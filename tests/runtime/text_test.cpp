/*
 * Checks the small text helpers at the edges of what they change.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace quotary {
namespace {

TEST(Trim, RemovesEveryByteOfCode32OrLess) {
    const std::string text = std::string("\x01\t \r\n", 5) + "a b" + "\x1f \t";
    EXPECT_EQ(Trim(text), "a b");
    EXPECT_EQ(TrimLeft(text), "a b\x1f \t");
    EXPECT_EQ(TrimRight(" \ta"), " \ta");
    EXPECT_EQ(Trim(" \t "), "");
    // Bytes from 0x80 up are negative where char is signed, yet must not count as blanks.
    EXPECT_EQ(Trim("\x80x\xff"), "\x80x\xff");
}

TEST(SameTextAZ, FoldsOnlyAToZ) {
    EXPECT_TRUE(SameTextAZ("Config", "cONFIG"));
    EXPECT_FALSE(SameTextAZ("Config", "Config "));
    // The UTF-8 forms of ä and Ä stay different.
    EXPECT_FALSE(SameTextAZ("\xc3\xa4", "\xc3\x84"));
}

TEST(FormatMessage, FillsEachPlaceInOrder) {
    EXPECT_EQ(FormatMessage("[%s] and [%s]", {"a", "%s"}), "[a] and [%s]");
    EXPECT_EQ(FormatMessage("no place", {"a"}), "no place");
}

}  // namespace
}  // namespace quotary
