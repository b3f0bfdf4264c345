// The way back's held text: what is appended comes back whole and in order,
// whether it fits the first room or grows past it, small or large enough for
// the pages to be faulted in by a second thread meanwhile.

#include "cli/held_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace quotary::cli {
namespace {

struct HeldCase {
    const char* name;
    std::size_t expected;  // the room asked for at first
    std::size_t lines;     // each a numbered line of about 40 bytes
};

class HeldTextTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldTextTest, GivesBackWhatWasAppended) {
    const HeldCase& c = GetParam();
    HeldText held(c.expected, "\r\n");
    std::string want;
    for (std::size_t i = 0; i < c.lines; ++i) {
        const std::string line = "line " + std::to_string(i) + " of the held text, padded";
        held.Append(line.substr(0, 10));
        held.Append(line.substr(10));
        held.EndLine();
        want += line + "\r\n";
    }
    ASSERT_EQ(held.View().size(), want.size());
    EXPECT_TRUE(held.View() == want);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeldTextTest,
                         ::testing::Values(HeldCase{"Empty", 0, 0}, HeldCase{"Small", 100, 3},
                                           HeldCase{"GrowsFromNothing", 0, 200000},
                                           // Large: the second thread runs and
                                           // stops for each growth.
                                           HeldCase{"LargeAndGrowing", 16 << 20, 1200000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quotary::cli
