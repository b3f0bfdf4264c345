// The filter's output options: each flag, the settings file's keys under
// them, their usage errors, and the way back from what they make.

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

// The path macro is joined to the file name with no operator between them, so it has to expand to
// a string literal.
const std::string kDefaultSettings =
    std::string("--settings=") + QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini";
// Unlike the default settings, this file turns output options on: a run with no flags already
// writes #9 for a tab, a 16-bit code for é and LineEnding for a break.
const std::string kOptionSettings =
    std::string("--settings=") + QUOTARY_TEST_DATA_DIR "/output-options.ini";

// Adds no settings argument of its own, so each caller puts one of the two constants above into
// args.
ProgramResult Cli(std::vector<std::string> args, const std::string& input) {
    return RunProgram(ExecutableDir() + "/quotary-cli", args, input);
}

// The args hold just the flags under test, and out is the whole of standard output, final newline
// included.
struct FlagCase {
    std::vector<std::string> args;
    std::string input;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase. A failure then names the case by its flags.
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.args);
}

class CliOutputFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CliOutputFlags, ShapeTheLiterals) {
    std::vector<std::string> args = GetParam().args;
    // The common arguments go in front of the case's own. With name S and prefix 0 the declaration
    // opens with "S := ", five characters, which is why continuation lines in the table start with
    // five spaces.
    args.insert(args.begin(), {kDefaultSettings, "-n", "S", "-p", "0"});
    const ProgramResult r = Cli(args, GetParam().input);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, GetParam().out);
}

// Some results need working out. With a longest literal of 3, abcd'e splits into abc and d'e,
// since a doubled apostrophe counts as one character; 0 sets no limit. In UTF-16 the bytes F0 9F
// 98 80 are U+1F600, the surrogates 55357 and 56832, while the stray byte FF becomes #$00FF. Byte
// 26 is written as a code even with escape none. A text containing three apostrophes in a row gets
// a fence of five. Inputs such as "a\x01" "b" are split because b would otherwise be read as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Flags, CliOutputFlags,
    ::testing::Values(
        FlagCase{{"--line-break=crlf"}, "a\nb", "S := 'a'#13#10 +\n     'b';\n"},
        FlagCase{{"--line-break=LF"}, "a\nb", "S := 'a'#10 +\n     'b';\n"},
        FlagCase{{"--line-break=slinebreak"},
                 "a\n\nb",
                 "S := 'a' + sLineBreak +\n     sLineBreak +\n     'b';\n"},
        FlagCase{{"--line-break", "LineEnding"}, "a\nb", "S := 'a' + LineEnding +\n     'b';\n"},
        FlagCase{{"--line-break=none"}, "a\n\nb", "S := 'a' +\n     '' +\n     'b';\n"},
        FlagCase{{"--tabs=code"}, "\ta\tb", "S := #9'a'#9'b';\n"},
        FlagCase{{"--tabs=spaces"}, "\ta", "S := '        a';\n"},
        FlagCase{{"--max-literal=3"}, "abcd'e", "S := 'abc' +\n     'd''e';\n"},
        FlagCase{{"--max-literal=0"}, "abcd'e", "S := 'abcd''e';\n"},
        FlagCase{{"--escape=control"},
                 "a\x01"
                 "b\xc3\xa9",
                 "S := 'a'#1'b\xc3\xa9';\n"},
        FlagCase{{"--escape=non-ascii"}, "\xc3\xa9\xff", "S := #$C3#$A9#$FF;\n"},
        FlagCase{{"--escape=non-ascii", "--strings=utf16"},
                 "\xc3\xa9\xf0\x9f\x98\x80\xff",
                 "S := #$00E9#55357#56832#$00FF;\n"},
        FlagCase{{"--escape=control"}, "stop\x1b\x1a \t", "S := 'stop'#27#26;\n"},
        FlagCase{{"--escape=none"},
                 "a\x1a"
                 "b",
                 "S := 'a'#26'b';\n"},
        FlagCase{
            {"--multi-line", "-b", "string"}, "a'''b\n\tc", "'''''\na'''b\n        c\n'''''\n"},
        FlagCase{{"--multi-line", "--classic"}, "a\nb", "S := 'a'#13#10 +\n     'b';\n"}));

TEST(CliOutputOptions, TheSettingsFileSetsThemAndFlagsGoOver) {
    const std::string input = "\tcaf\xc3\xa9\n";
    // Its name, form and prefix are the window's last choices, not used here.
    EXPECT_EQ(Cli({kOptionSettings}, input + "x").out,
              "  MyString := #9'caf' +\n              #$00E9 + LineEnding +\n              'x';\n");
    // Only the string type changes, so é turns from one 16-bit code into its two UTF-8 bytes while
    // the file's other options still hold.
    EXPECT_EQ(Cli({kOptionSettings, "--strings=utf8"}, input + "x").out,
              "  MyString := #9'caf' +\n              #$C3#$A9 + LineEnding +\n"
              "              'x';\n");
    EXPECT_EQ(Cli({kOptionSettings, "--line-break=crlf", "--tabs=spaces", "--max-literal=0",
                   "--escape=none"},
                  input + "x")
                  .out,
              "  MyString := '        caf\xc3\xa9'#13#10 +\n              'x';\n");
}

TEST(CliOutputOptions, AMultiLineLiteralFromAPipeEqualsTheOneFromAFile) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-multi-line.txt";
    const std::string text = "It's\n'''x'''\n\n  end\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(path, std::ios::binary) << text;
    const ProgramResult from_file = Cli({kDefaultSettings, "--multi-line", path}, "");
    const ProgramResult from_pipe =
        RunProgram("/bin/sh",
                   {"-c", "cat " + path + " | " + ExecutableDir() + "/quotary-cli " +
                              kDefaultSettings + " --multi-line"},
                   "");
    // Apostrophes are not doubled here. The empty line gets no indent, and "end" keeps its own two
    // blanks beyond the fourteen of the margin.
    EXPECT_EQ(from_file.out,
              "  MyString := '''''\n"
              "              It's\n"
              "              '''x'''\n"
              "\n"
              "                end\n"
              "              ''''';\n");
    EXPECT_EQ(from_pipe.out, from_file.out);
}

TEST(CliOutputOptions, TheWayBackGivesTheText) {
    const std::string cli = ExecutableDir() + "/quotary-cli " + kDefaultSettings;
    const std::string text =
        "It's\there\n\ncaf\xc3\xa9 \xf0\x9f\x98\x80 \xff\xfe x\x1a"
        "y\n  end  \n";
    // A longest literal of 1 cuts the text into the smallest pieces, the hardest case for joining
    // them again.
    for (const char* options :
         {"--max-literal=80 --escape=non-ascii", "--max-literal=1 --tabs=code --line-break=lf",
          "--multi-line --tabs=code", "--escape=control --line-break=sLineBreak -b string"}) {
        const ProgramResult r =
            RunProgram("/bin/sh", {"-c", cli + " " + options + " | " + cli + " -r"}, text);
        // Without --tabs=code the tab is lost on the way out and comes back as eight blanks,
        // whatever its column: here it follows four characters and still gives eight.
        const std::string tab =
            std::string(options).find("code") != std::string::npos ? "\t" : std::string(8, ' ');
        // Line breaks return as a bare newline whichever form was written between. The blanks
        // after "end" do not return, but those before it do.
        EXPECT_EQ(r.out,
                  "It's" + tab + "here\n\ncaf\xc3\xa9 \xf0\x9f\x98\x80 \xff\xfe x\x1ay\n  end\n")
            << options;
    }
}

// Here err is the message alone; the test adds the program's name before it and the help hint
// after it.
struct UsageCase {
    std::vector<std::string> args;
    std::string err;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.args);
}

class CliOutputUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliOutputUsage, IsAUsageError) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), kDefaultSettings);
    const ProgramResult r = Cli(args, "x");
    EXPECT_EQ(r.exit_code, 2);
    // Input is supplied, yet nothing may be written: a usage error must come before any output.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quotary-cli: " + GetParam().err +
                         "\nTry 'quotary-cli --help' for more information.\n");
}

// The numbers -1 and 100000 lie just outside the range, and 80x shows that a valid start is not
// enough. The bare --line-break comes last, so no argument follows that could serve as its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputUsage,
    ::testing::Values(
        UsageCase{{"--line-break=#10"},
                  "invalid line break '#10' (crlf|lf|sLineBreak|LineEnding|none)"},
        UsageCase{{"--tabs=tab"}, "invalid tab writing 'tab' (spaces|code)"},
        UsageCase{{"--escape="}, "invalid escape '' (none|control|non-ascii)"},
        UsageCase{{"--max-literal=-1"}, "invalid longest literal '-1' (0 to 99999)"},
        UsageCase{{"--max-literal=100000"}, "invalid longest literal '100000' (0 to 99999)"},
        UsageCase{{"--max-literal=80x"}, "invalid longest literal '80x' (0 to 99999)"},
        UsageCase{{"--line-break"}, "option '--line-break' requires an argument"},
        UsageCase{{"-r", "--line-break=lf"}, "--reverse cannot be combined with --line-break"},
        UsageCase{{"-r", "--tabs=code"}, "--reverse cannot be combined with --tabs"},
        UsageCase{{"-r", "--max-literal=8"}, "--reverse cannot be combined with --max-literal"},
        UsageCase{{"-r", "--multi-line"}, "--reverse cannot be combined with --multi-line"},
        UsageCase{{"-r", "--classic"}, "--reverse cannot be combined with --classic"},
        UsageCase{{"-r", "--escape=none"}, "--reverse cannot be combined with --escape"}));

}  // namespace
}  // namespace quotary
