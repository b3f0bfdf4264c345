#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotary::cli {
namespace {

std::variant<CliOptions, UsageError> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quotary-cli");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return ParseOptions(static_cast<int>(args.size()), argv.data());
}

TEST(ParseOptions, ShortLongAndSeparateValues) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-n", "X", "-b", "var", "-p", "4", "in.txt"},
             {"--name=X", "--build-as=2", "--prefix=4", "in.txt"},
             {"in.txt", "--name", "X", "--build-as", "VAR", "--prefix", "4"}}) {
        const auto parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
        const CliOptions& options = std::get<CliOptions>(parsed);
        EXPECT_EQ(options.name, "X");
        EXPECT_EQ(options.build_as, 2);
        EXPECT_EQ(options.prefix, 4);
        EXPECT_EQ(options.input_file, "in.txt");
    }
}

TEST(ParseOptions, EmptyNameAndNegativePrefixAreAccepted) {
    const auto parsed = Parse({"--name=", "--prefix=-3", "-"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    EXPECT_EQ(std::get<CliOptions>(parsed).name, "");
    EXPECT_EQ(std::get<CliOptions>(parsed).prefix, -3);
    EXPECT_EQ(std::get<CliOptions>(parsed).input_file, "-");
}

TEST(ParseOptions, ReverseTakesTheLineEndAndTheSettingsFile) {
    const auto parsed = Parse({"-r", "--crlf", "--settings=x.ini", "in.pas"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    EXPECT_TRUE(std::get<CliOptions>(parsed).reverse);
    EXPECT_EQ(std::get<CliOptions>(parsed).input_file, "in.pas");
}

struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

class UsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, AreOneLineMessages) {
    const auto parsed = Parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    testing::Values(
        UsageCase{{"--bogus=1"}, "unrecognized option '--bogus'"},
        UsageCase{{"-q"}, "unrecognized option '-q'"},
        UsageCase{{"-n"}, "option '-n' requires an argument"},
        UsageCase{{"--template"}, "option '--template' requires an argument"},
        UsageCase{{"-b", "4"}, "invalid build-as form '4' (value, constant, var, string or 0-3)"},
        UsageCase{{"-b", "values"},
                  "invalid build-as form 'values' (value, constant, var, string or 0-3)"},
        UsageCase{{"-p", "2 "}, "invalid prefix offset '2 ' (an integer up to 10000)"},
        UsageCase{{"-p", "10001"}, "invalid prefix offset '10001' (an integer up to 10000)"},
        UsageCase{{"-s", "-1"}, "invalid comment style '-1'"},
        UsageCase{{"a", "b"}, "extra operand 'b'"},
        UsageCase{{"--template=%s", "--last-line=x"},
                  "--template cannot be combined with --first-line or --last-line"},
        UsageCase{{"--reverse", "--name=X"}, "--reverse cannot be combined with --name"},
        UsageCase{{"-p", "0", "-r"}, "--reverse cannot be combined with --prefix"}));

}  // namespace
}  // namespace quotary::cli
