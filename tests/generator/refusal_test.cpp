#include "generator/refusal.h"

#include <gtest/gtest.h>

#include <string>

namespace quotary {
namespace {

TEST(RefusalOf, NoTextThenNoNameThenAnUnsafeName) {
    EXPECT_EQ(RefusalOf(false, "S{"), std::string(kNoTextMessage));
    EXPECT_EQ(RefusalOf(true, ""), std::string(kNoNameMessage));
    EXPECT_EQ(RefusalOf(true, "S{$DEFINE EVIL}"),
              "No action to compleete:\r\nThe name of the variable can't hold \"{\", which would "
              "change the code around it...");
    EXPECT_EQ(RefusalOf(true, "S"), std::nullopt);
}

// A designator is used as typed; what would open or close a comment or a
// directive, open a string it does not close, read in two ways, break the
// line or end the compiler's reading is refused, the first such part named.
TEST(UnsafeNamePart, NamesWhatWouldReachBeyondTheDeclaration) {
    const struct {
        std::string identifier;
        std::optional<std::string> part;
    } cases[] = {
        {"MyString", std::nullopt},
        {"Memo1.Lines.Text", std::nullopt},
        {"Rec.Field", std::nullopt},
        {"List[2]", std::nullopt},
        {"Values['key']", std::nullopt},
        {"Values['{x}']", std::nullopt},
        {"P^", std::nullopt},
        {"P^.Next^.Text", std::nullopt},
        {"A(*B)", "\"(*\""},
        {"F(x*)", "\"*)\""},
        {"S{$DEFINE EVIL}", "\"{\""},
        {"S}", "\"}\""},
        {"S//x", "\"//\""},
        {"S(*x}", "\"(*\""},
        {"S}{", "\"}\""},
        {"A\r\nB", "a line break"},
        {"A\nB", "a line break"},
        {"A\rB", "a line break"},
        {"A\x1A", "byte 26"},
        {"S := '", "an apostrophe that opens a string it does not close"},
        {"Values['a]", "an apostrophe that opens a string it does not close"},
        {"P^{", "\"^{\""},
        {"P^'", "\"^'\""},
        {"Q`s`", "\"`\""},
        {"S(*$X*)", "\"(*\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnsafeNamePart(c.identifier), c.part) << c.identifier;
    }
}

}  // namespace
}  // namespace quotary
