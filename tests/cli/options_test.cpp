/*
 * Checks how a command line turns into either a CliOptions or a UsageError. Parse lays the
 * arguments out as main would receive them and calls ParseOptions; a test asserts which
 * alternative came back before it reads it, since std::get throws on the other one. Accepted lines
 * are compared field by field, refused ones against a table of exact messages.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotary::cli {
namespace {

// Takes its own copy of the arguments, because argv must point to writable characters. Those
// strings are gone once a test looks at the result, so the result must not point into them.
std::variant<CliOptions, UsageError> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quotary-cli");
    std::vector<char*> argv;
    // Pointers are taken only after the program's name is inserted: the insertion moves the
    // strings, and would leave earlier pointers dangling.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // As in main, argv[argc] is null; argc below counts the strings alone.
    argv.push_back(nullptr);
    return ParseOptions(static_cast<int>(args.size()), argv.data());
}

TEST(ParseOptions, ShortLongAndSeparateValues) {
    // "var", "VAR" and "2" all give BuildAs 2, and the last list has its operand ahead of the
    // options.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-n", "X", "-b", "var", "-p", "4", "in.txt"},
             {"--name=X", "--build-as=2", "--prefix=4", "in.txt"},
             {"in.txt", "--name", "X", "--build-as", "VAR", "--prefix", "4"}}) {
        const auto parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
        const CliOptions& options = std::get<CliOptions>(parsed);
        EXPECT_EQ(options.values.LastName, "X");
        EXPECT_EQ(options.values.BuildAs, 2);
        EXPECT_EQ(options.values.PrefixOffset, 4);
        EXPECT_EQ(options.input_files, std::vector<std::string>{"in.txt"});
    }
}

TEST(ParseOptions, EmptyNameAndThePrefixRangeEndsAreAccepted) {
    for (const char* prefix : {"0", "100"}) {
        const auto parsed = Parse({"--name=", std::string("--prefix=") + prefix, "-"});
        ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed)) << prefix;
        // An empty value still counts as given, which the value "" alone could not show.
        EXPECT_TRUE(std::get<CliOptions>(parsed).Given("LastName"));
        EXPECT_EQ(std::get<CliOptions>(parsed).values.LastName, "");
        EXPECT_EQ(std::get<CliOptions>(parsed).values.PrefixOffset, std::stoi(prefix));
        EXPECT_EQ(std::get<CliOptions>(parsed).input_files, std::vector<std::string>{"-"});
    }
}

TEST(ParseOptions, EveryOperandIsAnInputInTheirOrder) {
    const auto parsed = Parse({"b.txt", "-n", "X", "-", "a.txt"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    EXPECT_EQ(std::get<CliOptions>(parsed).input_files,
              (std::vector<std::string>{"b.txt", "-", "a.txt"}));
    // Without an operand the input is "-", as if it had been named.
    const auto bare = Parse({});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(bare));
    EXPECT_EQ(std::get<CliOptions>(bare).input_files, std::vector<std::string>{"-"});
}

TEST(ParseOptions, ReverseTakesTheLineEndAndTheSettingsFile) {
    const auto parsed = Parse({"-r", "--crlf", "--settings=x.ini", "in.pas"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    EXPECT_TRUE(std::get<CliOptions>(parsed).reverse);
    EXPECT_EQ(std::get<CliOptions>(parsed).input_files, std::vector<std::string>{"in.pas"});
}

// The message is the bare reason, without the program's name or the hint at --help.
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

// Clashes are found in either order and by presence, not value: "-p 0" still clashes with -r. A
// number must fill its whole argument, so "2 " fails. A new long option starting with "s" would
// change the ambiguity message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    testing::Values(
        // getopt_long's own words.
        UsageCase{{"--bogus=1"}, "unrecognized option '--bogus=1'"},
        UsageCase{{"-q"}, "invalid option -- 'q'"},
        UsageCase{{"-n"}, "option requires an argument -- 'n'"},
        UsageCase{{"--template"}, "option '--template' requires an argument"},
        UsageCase{{"--crlf=1"}, "option '--crlf' doesn't allow an argument"},
        UsageCase{{"--s=1"},
                  "option '--s=1' is ambiguous; possibilities: '--style' '--settings' '--strings'"},
        UsageCase{{"-b", "4", "-r"}, "--reverse cannot be combined with --build-as"},
        UsageCase{{"-p", "2 "}, "invalid prefix offset '2 ' (0-100)"},
        UsageCase{{"-p", "101"}, "invalid prefix offset '101' (0-100)"},
        UsageCase{{"--prefix=-1"}, "invalid prefix offset '-1' (0-100)"},
        UsageCase{{"-s", "-1"}, "invalid comment style '-1'"},
        UsageCase{{"--template=%s", "--last-line=x"},
                  "--template cannot be combined with --first-line or --last-line"},
        UsageCase{{"--no-settings", "--settings=x.ini"},
                  "--settings cannot be combined with --no-settings"},
        UsageCase{{"--reverse", "--name=X"}, "--reverse cannot be combined with --name"},
        UsageCase{{"-p", "0", "-r"}, "--reverse cannot be combined with --prefix"}));

// getopt_long prints its own errors unless opterr is 0, so capturing starts before the parse.
TEST(ParseOptions, WritesNothingItself) {
    ::testing::internal::CaptureStderr();
    const auto parsed = Parse({"--bogus"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::holds_alternative<UsageError>(parsed));
}

}  // namespace
}  // namespace quotary::cli
