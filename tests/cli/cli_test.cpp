// The filter as users run it: a process reading bytes and writing bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "runtime/file_io.h"

namespace quotary {
namespace {

using testing::ProgramResult;
using testing::RunProgram;

ProgramResult Cli(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(ExecutableDir() + "/quotary-cli", args, input);
}

TEST(Cli, DefaultsGiveTheValueFormWithPrefixTwo) {
    const ProgramResult r = Cli({}, "first line\r\nsecond line\r\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "  MyString := 'first line'#13#10 +\n"
              "              'second line';\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CrLfLineEnds) {
    EXPECT_EQ(Cli({"--crlf", "-n", "S", "-p", "0", "-b", "constant"}, "a\nb\nc").out,
              "S = 'a'#13#10 +\r\n    'b'#13#10 +\r\n    'c';\r\n");
}

struct FormCase {
    std::string form;
    std::string out;
};

class CliForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(CliForms, EachBuildAsForm) {
    EXPECT_EQ(Cli({"-b", GetParam().form}, "Hello, world").out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CliForms,
    ::testing::Values(FormCase{"value", "  MyString := 'Hello, world';\n"},
                      FormCase{"0", "  MyString := 'Hello, world';\n"},
                      FormCase{"Constant", "  MyString = 'Hello, world';\n"},
                      FormCase{"var", "  MyString : String = 'Hello, world';\n"},
                      FormCase{"2", "  MyString : String = 'Hello, world';\n"},
                      FormCase{"string", "  'Hello, world'\n"},
                      FormCase{"3", "  'Hello, world'\n"}));

TEST(Cli, SplitsInputByTheLoadingRules) {
    const std::string input("a\rb\n\rc\0d\r\n", 11);
    EXPECT_EQ(Cli({"-b", "string", "-p", "0"}, input).out,
              "'a'#13#10 +\n'b'#13#10 +\n#13#10 +\n'c'#13#10 +\n'd'\n");
}

TEST(Cli, KeepsEveryOtherByte) {
    const std::string input = "\xe2\x80\x9cq\xe2\x80\x9d\x01\xff";
    EXPECT_EQ(Cli({"-b", "3", "-p", "0"}, input).out, "'" + input + "'\n");
}

TEST(Cli, ReadsANamedFileOrStandardInputForDash) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-input.txt";
    std::ofstream(path, std::ios::binary) << "from file\n";
    EXPECT_EQ(Cli({"-b", "3", path}, "from stdin").out, "  'from file'\n");
    EXPECT_EQ(Cli({"-b", "3", "-"}, "from stdin").out, "  'from stdin'\n");
}

TEST(Cli, ReadsAPipe) {
    const ProgramResult r = RunProgram(
        "/bin/sh", {"-c", "printf 'a\\nb' | " + ExecutableDir() + "/quotary-cli -b 3 -p 0"}, "");
    EXPECT_EQ(r.out, "'a'#13#10 +\n'b'\n");
}

TEST(Cli, CommentStylesFromOptions) {
    EXPECT_EQ(Cli({"--template={ %s }"}, "  Hello\r\n\r\n").out,
              "{ Hello }\n  MyString := '  Hello'#13#10 +\n              ;\n");
    EXPECT_EQ(Cli({"--first-line=(*", "--last-line=*)", "-b", "3"}, "x").out,
              "(*\nx\n*)\n  'x'\n");
    EXPECT_EQ(Cli({"--last-line=*)", "-b", "3"}, "x").out, "\nx\n*)\n  'x'\n");
    EXPECT_EQ(Cli({"--template=", "-b", "3"}, "x").out, "\n  'x'\n");
}

struct FailureCase {
    std::vector<std::string> args;
    std::string input;
    int exit_code;
    std::string err;
};

class CliFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailures, WriteNothingAndExplainOnStandardError) {
    const ProgramResult r = Cli(GetParam().args, GetParam().input);
    EXPECT_EQ(r.exit_code, GetParam().exit_code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailures,
    ::testing::Values(
        FailureCase{{}, "", 1,
                    "quotary-cli: No action to compleete:\n"
                    "there's no text to parse and transform...\n"},
        FailureCase{{"--name="}, "x", 1,
                    "quotary-cli: No action to compleete:\n"
                    "A name for the variable needs to be declared...\n"},
        FailureCase{{"-n", "", "-b", "string"}, "x", 1,
                    "quotary-cli: No action to compleete:\n"
                    "A name for the variable needs to be declared...\n"},
        FailureCase{{"--template=%s and %s"}, "x", 1,
                    "quotary-cli: Kein Argument für Format '%s'\n"},
        FailureCase{{"--template=%d"}, "x", 1,
                    "quotary-cli: Format '%d' ungültig oder nicht kompatibel mit Argument\n"},
        FailureCase{{"/no/such/file"}, "", 1,
                    "quotary-cli: /no/such/file: No such file or directory\n"},
        FailureCase{{"/"}, "", 1, "quotary-cli: /: Is a directory\n"},
        FailureCase{{"--frobnicate"}, "x", 2,
                    "quotary-cli: unrecognized option '--frobnicate'\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"-p", "two"}, "x", 2,
                    "quotary-cli: invalid prefix offset 'two' (an integer up to 10000)\n"
                    "Try 'quotary-cli --help' for more information.\n"}));

TEST(Cli, HelpAndVersion) {
    const ProgramResult help = Cli({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out.rfind("Usage: quotary-cli [OPTION]... [FILE]\n", 0), 0u);
    EXPECT_EQ(Cli({"--version"}).out, "quotary-cli (Quotary) 1.1\n");
}

TEST(Cli, FullDiskIsReportedAsAFailure) {
    if (!FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Standard output redirected to /dev/full through a shell.
    const ProgramResult r = RunProgram(
        "/bin/sh", {"-c", ExecutableDir() + "/quotary-cli >/dev/full"}, "x\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quotary-cli: write error: No space left on device\n");
}

}  // namespace
}  // namespace quotary
