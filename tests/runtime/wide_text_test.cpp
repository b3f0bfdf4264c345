/*
 * These tests turn UTF-16 and UTF-32 bytes into UTF-8 and check the result, the recognition of the
 * byte order mark and the place named in an error. The helpers build the input from code units
 * with the mark in front, so most cases run in both byte orders from one table. Output starts with
 * the UTF-8 mark, whichever wide mark came in.
 */
#include "runtime/wide_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expect_throw.h"
#include "tests/support/utf16_bytes.h"

namespace quotary {
namespace {

using namespace std::string_literals;

const std::string kUtf8Mark = "\xEF\xBB\xBF";

struct ConversionCase {
    std::u16string units;
    std::string utf8;  // after the UTF-8 mark
};

// The characters sit at the borders of the UTF-8 lengths: U+07FF is the last of two bytes, U+0800
// the first of three, and U+10000 the first that needs a surrogate pair and four bytes.
TEST(WideTextToUtf8, EveryCharacterInBothByteOrders) {
    const ConversionCase cases[] = {
        {u"", ""},
        {u"Hi\r\n\tx'\0y"s, "Hi\r\n\tx'\0y"s},
        {u"\u00E9\u07FF\u0800\u20AC\uFFFD", "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBD"},
        {u"\U0001F600\U00010000\U0010FFFF", "\xF0\x9F\x98\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // A second mark is a character of the text.
        {u"\uFEFFa", kUtf8Mark + "a"},
    };
    for (const bool big_endian : {false, true}) {
        for (const ConversionCase& c : cases) {
            const std::string bytes = Utf16Bytes(c.units, big_endian);
            EXPECT_TRUE(StartsWithWideByteOrderMark(bytes));
            EXPECT_EQ(WideTextToUtf8(bytes), kUtf8Mark + c.utf8) << big_endian << " " << c.utf8;
        }
    }
}

TEST(WideTextToUtf8, AnOddLastByteIsKept) {
    EXPECT_EQ(WideTextToUtf8(Utf16Bytes(u"a", false) + "\n"), kUtf8Mark + "a\n");
    EXPECT_EQ(WideTextToUtf8(Utf16Bytes(u"a", true) + "\xFF"), kUtf8Mark + "a\xFF");
}

// UTF-32 is known by its own marks, never read as UTF-16 with NULs.
TEST(WideTextToUtf8, Utf32InBothByteOrders) {
    for (const bool big_endian : {false, true}) {
        const std::string bytes = Utf32Bytes(U"caf\u00E9\r\n\U0001F600", big_endian);
        EXPECT_TRUE(StartsWithWideByteOrderMark(bytes));
        EXPECT_EQ(WideTextToUtf8(bytes), kUtf8Mark + "caf\xC3\xA9\r\n\xF0\x9F\x98\x80");
        // Two bytes are too few for a UTF-32 code and are passed on as they are.
        EXPECT_EQ(WideTextToUtf8(bytes + "ab"),
                  kUtf8Mark + "caf\xC3\xA9\r\n\xF0\x9F\x98\x80" + "ab");
        EXPECT_THROW_MSG(WideTextToUtf8(Utf32Bytes(U"a\nbc\x110000", big_endian)), EWideTextError,
                         "UTF-32 code U+110000, which is no character, at line 2, column 3 (byte "
                         "offset 20)");
        EXPECT_THROW_MSG(WideTextToUtf8(Utf32Bytes(U"\xD800", big_endian)), EWideTextError,
                         "UTF-32 code U+D800, which is no character, at line 1, column 1 (byte "
                         "offset 4)");
    }
}

TEST(StartsWithWideByteOrderMark, OnlyTheirMarks) {
    for (const std::string& bytes : {""s, "\xFF"s, "\xFE"s, "\xEF\xBB\xBF"s, "\xFE\xFE"s,
                                     "a\xFF\xFE"s, "\0\0\xFF\xFE"s, "\0\xFE\xFF"s}) {
        EXPECT_FALSE(StartsWithWideByteOrderMark(bytes)) << bytes;
    }
}

struct RefusalCase {
    std::u16string units;
    std::string message;
};

// Offsets count the two bytes of the mark, so in "ab\xD83D" the surrogate lies at 2 + 2 * 2 = 6.
// In the third case the first high surrogate is refused, although the second one pairs up with
// what follows.
TEST(WideTextToUtf8, AnUnpairedSurrogateIsRefusedWhereAnEditorShowsIt) {
    const RefusalCase cases[] = {
        {u"ab\xD83D", "unpaired UTF-16 surrogate U+D83D at line 1, column 3 (byte offset 6)"},
        {u"\xDE00x", "unpaired UTF-16 surrogate U+DE00 at line 1, column 1 (byte offset 2)"},
        {u"\xD83D\xD83D\xDE00",
         "unpaired UTF-16 surrogate U+D83D at line 1, column 1 (byte offset 2)"},
        // CR LF, CR and LF each end a line; LF CR is two; a pair is one column.
        {u"a\r\nb\rc\n\r\U0001F600d\xDC00",
         "unpaired UTF-16 surrogate U+DC00 at line 5, column 3 (byte offset 24)"},
    };
    for (const bool big_endian : {false, true}) {
        for (const RefusalCase& c : cases) {
            EXPECT_THROW_MSG(WideTextToUtf8(Utf16Bytes(c.units, big_endian)), EWideTextError,
                             c.message);
        }
    }
}

}  // namespace
}  // namespace quotary
