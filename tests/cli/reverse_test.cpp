// The filter's way back as users run it: a declaration in, its text out.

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

// No settings file is named: the way back reads the one beside the program,
// if there is one, for what the program's strings hold.
ProgramResult Cli(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(ExecutableDir() + "/quotary-cli", args, input);
}

const std::string kData = QUOTARY_TEST_DATA_DIR;

const std::string kTwoLines =
    "{ first line\n"
    "second line }\n"
    "  MyString := 'first line'#13#10 +\n"
    "              'second line';\n";

const std::string kSeveral =
    "const\n"
    "  A = 'a'#13#10 +\n"
    "      'b';\n"
    "  C: string[8] = 'c';\n"
    "Lines.Add('d');\n";

// README's example of a selection from a unit.
const std::string kFromAUnit =
    "const\n"
    "  { the customer list }\n"
    "  SelectCustomers =\n"
    "    'SELECT c.Id, c.Name ' +\n"
    "    'FROM Customers c ' +\n"
    "    'ORDER BY c.Name';\n"
    "  CountCustomers = 'SELECT COUNT(*) FROM Customers';\n"
    "  Title: String[80] = 'Quarterly report';\n"
    "\n"
    "  Query.SQL.Clear;\n"
    "  Query.SQL.Add('SELECT *');\n"
    "  Query.SQL.Add('FROM Orders');\n"
    "  Query.SQL.Add('WHERE Id = :Id');\n"
    "  Query.Open;\n";

struct ReverseCase {
    std::vector<std::string> args;
    std::string input;
    std::string out;
};

void PrintTo(const ReverseCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.input);
}

class CliReverse : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(CliReverse, WritesTheTextAndNothingElse) {
    const ProgramResult r = Cli(GetParam().args, GetParam().input);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliReverse,
    ::testing::Values(
        ReverseCase{{"-r"}, kTwoLines, "first line\nsecond line\n"},
        ReverseCase{{"--reverse", "-"}, kTwoLines, "first line\nsecond line\n"},
        ReverseCase{{"-r", "--crlf"}, kTwoLines, "first line\r\nsecond line\r\n"},
        ReverseCase{{"-r"}, "''", "\n"}, ReverseCase{{"-r"}, "S = 'a'#13#10#13#10'b'", "a\n\nb\n"},
        ReverseCase{{"-r"}, "\xef\xbb\xbf'a'", "a\n"}, ReverseCase{{"-r"}, "'\xff\t'", "\xff\t\n"},
        // The way back takes what strings hold from the settings file, if any.
        // What a code stands for follows what the program's strings hold:
        // the flag, the settings file, or a directive in the selection.
        ReverseCase{{"-r"}, "S = 'caf'#195#169;", "caf\xc3\xa9\n"},
        ReverseCase{{"-r", "--strings=utf8"}, "S = 'caf'#195#169;", "caf\xc3\xa9\n"},
        ReverseCase{{"-r", "--strings=utf16"}, "S = 'caf'#$E9;", "caf\xc3\xa9\n"},
        ReverseCase{{"-r", "--settings=" + kData + "/output-options.ini"}, "#$E9", "\xc3\xa9\n"},
        ReverseCase{{"-r"}, "{$mode delphiunicode} S = #$E9;", "\xc3\xa9\n"},
        ReverseCase{{"-r", "--no-settings"}, "'a'", "a\n"},
        // Several declarations: each text, one empty line between two;
        // --first: the first alone, and what follows is not read.
        ReverseCase{{"-r"}, kSeveral, "a\nb\n\nc\n\nd\n"},
        ReverseCase{{"-r", "--crlf"}, kSeveral, "a\r\nb\r\n\r\nc\r\n\r\nd\r\n"},
        ReverseCase{{"-r", "--first"}, kSeveral, "a\nb\n"},
        ReverseCase{{"--first", "-r"}, "L.Clear; L.Add('a'); L.Add('b'); x", "a\nb\n"}));

// The filter writes a NUL of a value as it is, and tells of each value it
// cut to its String[N], as the compiler does, on standard error.
TEST(CliReverse, WritesNulsAndTellsOfCutValues) {
    const ProgramResult r =
        Cli({"-r"}, "const Filter = 'Text'#0'*.txt'#0#0;\n  Title: String[5] = 'Quarterly';");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string("Text\0*.txt\0\0\n\nQuart\n", 20));
    EXPECT_EQ(r.err,
              "quotary-cli: \"Title\" is a String[5]: its value is cut to 5 bytes, as the compiler "
              "cuts it\n");
}

TEST(CliReverse, ReadsANamedFile) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-declaration.pas";
    std::ofstream(path, std::ios::binary) << "S := 'from file';\r\n";
    EXPECT_EQ(Cli({"-r", path}, "'from stdin'").out, "from file\n");
}

TEST(CliReverse, ReadsAPipe) {
    const ProgramResult r = RunProgram(
        "/bin/sh", {"-c", "printf \"'a'#13#10'b'\" | " + ExecutableDir() + "/quotary-cli -r"}, "");
    EXPECT_EQ(r.out, "a\nb\n");
}

TEST(CliReverse, GivesBackWhatGenerateMade) {
    const std::string cli = ExecutableDir() + "/quotary-cli --settings=" +
                            QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini";
    const std::string text = "It's here\n\n\tindented\n   \nend  \n\n";
    for (const char* options : {"-s 0", "-s 1 -b var -p 0", "-s 2 -b string -p 9"}) {
        const ProgramResult r =
            RunProgram("/bin/sh", {"-c", cli + " " + options + " | " + cli + " -r"}, text);
        EXPECT_EQ(r.out, "It's here\n\n        indented\n\nend\n\n") << options;
    }
}

TEST(CliReverse, LongLinesGoOutWhole) {
    const std::string line(3 << 20, 'x');
    const ProgramResult r = Cli({"-r"}, "S := '" + line + "' + '" + line + "';");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.size(), 2 * line.size() + 1);
    EXPECT_EQ(r.out, line + line + "\n");
}

struct FailureCase {
    std::vector<std::string> args;
    std::string input;
    int exit_code;
    std::string err;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.args);
}

class CliReverseFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliReverseFailures, WriteNothingAndExplainOnStandardError) {
    const ProgramResult r = Cli(GetParam().args, GetParam().input);
    EXPECT_EQ(r.exit_code, GetParam().exit_code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

const std::string kTryHelp = "Try 'quotary-cli --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliReverseFailures,
    ::testing::Values(
        FailureCase{{"-r"}, "", 1, "quotary-cli: 1:1: expected a string literal, found the end\n"},
        FailureCase{{"-r"},
                    "S := 'a' +\n  'b' +\n  Format('%d', [x]);",
                    1,
                    "quotary-cli: 3:3: \"Format\" is a function call, whose value only the running "
                    "program knows\n"},
        FailureCase{{"-r"}, "S := 'abc;\n", 1, "quotary-cli: 1:6: unterminated string literal\n"},
        FailureCase{{"-r", "/no/such/file"},
                    "",
                    1,
                    "quotary-cli: /no/such/file: No such file or directory\n"},
        FailureCase{{"-r", "/"}, "", 1, "quotary-cli: /: Is a directory\n"},
        FailureCase{{"-r", "--settings=/no/such.ini"},
                    "'a'",
                    1,
                    "quotary-cli: /no/such.ini: No such file or directory\n"},
        FailureCase{{"-r", "-n", "X"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --name\n" + kTryHelp},
        FailureCase{{"-b", "var", "--reverse"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --build-as\n" + kTryHelp},
        FailureCase{{"-r", "-p", "0"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --prefix\n" + kTryHelp},
        FailureCase{{"-r", "-s", "1"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --style\n" + kTryHelp},
        FailureCase{{"-r", "--template={ %s }"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --template\n" + kTryHelp},
        FailureCase{{"-r", "--first-line=(*"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --first-line\n" + kTryHelp},
        FailureCase{{"-r", "--last-line=*)"},
                    "'a'",
                    2,
                    "quotary-cli: --reverse cannot be combined with --last-line\n" + kTryHelp},
        FailureCase{
            {"--first"}, "a", 2, "quotary-cli: --first goes only with --reverse\n" + kTryHelp},
        // A fault in a later declaration leaves standard output empty too.
        FailureCase{{"-r"},
                    "A = 'a';\nB = 'b' x;",
                    1,
                    "quotary-cli: 2:9: expected \"+\", \";\" or the end, found \"x\"\n"},
        // Every operand is an input, opened before anything is read.
        FailureCase{{"-r", "/", "/no/such/file"}, "", 1, "quotary-cli: /: Is a directory\n"}));

// The text goes out in blocks while it is read: a fault on the last line of
// a declaration many blocks long must still leave standard output empty.
TEST(CliReverse, AFaultAtTheEndOfALargeDeclarationWritesNothing) {
    std::string declaration = "S := ";
    const int lines = 100000;
    for (int i = 0; i < lines; ++i) {
        declaration += "'a line of some forty bytes of text'#13#10 +\n     ";
    }
    declaration += "x;";
    const ProgramResult r = Cli({"-r"}, declaration);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quotary-cli: " + std::to_string(lines + 1) +
                         ":6: \"x\" is not declared in the selection\n");
}

TEST(CliReverse, FullDiskIsReportedAsAFailure) {
    if (!FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const ProgramResult r =
        RunProgram("/bin/sh", {"-c", ExecutableDir() + "/quotary-cli -r >/dev/full"}, "'x'");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quotary-cli: write error: No space left on device\n");
}

}  // namespace
}  // namespace quotary
