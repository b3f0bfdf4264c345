// The filter as users run it: a process reading bytes and writing bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "runtime/file_io.h"
#include "tests/support/utf16_bytes.h"
#include "ui/about/maker.h"

namespace quotary {
namespace {

using testing::ProgramResult;
using testing::RunProgram;

// The build supplies this folder as a macro. Several tests join it to a file name and expect the
// program to repeat that path in its message exactly as it was given.
const std::string kData = QUOTARY_TEST_DATA_DIR;

// Runs the filter with the default settings content, unless the arguments
// name a settings file themselves: a settings file that the program left in
// the build's folder must not change what the tests see.
ProgramResult Cli(std::vector<std::string> args, const std::string& input = "") {
    // rfind with position 0 matches only at the start of the argument, so it works as a prefix
    // test and catches both "--settings" and "--settings=path". An abbreviation such as "--s" does
    // not match and still gets the default file.
    const bool names_settings = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a.rfind("--settings", 0) == 0 || a == "--no-settings";
    });
    // args is a copy, so the caller's vector stays as it was. The option goes to the front because
    // at the end it could be taken as the argument of a last option that lacks its own.
    if (!names_settings) {
        args.insert(args.begin(), std::string("--settings=") + QUOTARY_SHARED_TEST_DATA_DIR
                                      "/default-settings.ini");
    }
    return RunProgram(ExecutableDir() + "/quotary-cli", args, input);
}

TEST(Cli, DefaultsGiveTheValueFormWithPrefixTwo) {
    // The line break that ends the input closes the second line and starts no third one. The
    // continuation is indented 14 columns, 2 for the prefix and 12 for "MyString := ", so that
    // both literals open in the same column.
    const ProgramResult r = Cli({}, "first line\r\nsecond line\r\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "  MyString := 'first line'#13#10 +\n"
              "              'second line';\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CrLfLineEnds) {
    // The option sets the line ends of the written source alone. The breaks inside the literal are
    // #13#10 with or without it, even though the input here uses plain LF.
    EXPECT_EQ(Cli({"--crlf", "-n", "S", "-p", "0", "-b", "constant"}, "a\nb\nc").out,
              "S = 'a'#13#10 +\r\n    'b'#13#10 +\r\n    'c';\r\n");
}

// One argument for -b and the whole output expected for the same one-line text. A form given by
// number must produce the same bytes as the form given by name.
struct FormCase {
    std::string form;
    std::string out;
};

class CliForms : public ::testing::TestWithParam<FormCase> {};

// The input has no line break, so no form needs a continuation and the cases differ only in what
// stands around the literal. "Constant" with a capital shows that built-in names ignore letter
// case too.
TEST_P(CliForms, EachBuildAsForm) {
    EXPECT_EQ(Cli({"-b", GetParam().form}, "Hello, world").out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Forms, CliForms,
                         ::testing::Values(FormCase{"value", "  MyString := 'Hello, world';\n"},
                                           FormCase{"0", "  MyString := 'Hello, world';\n"},
                                           FormCase{"Constant", "  MyString = 'Hello, world';\n"},
                                           FormCase{"var",
                                                    "  MyString : String = 'Hello, world';\n"},
                                           FormCase{"2", "  MyString : String = 'Hello, world';\n"},
                                           FormCase{"string", "  'Hello, world'\n"},
                                           FormCase{"3", "  'Hello, world'\n"}));

// The settings file's own forms, by number or by name in any letter case;
// every line of a stream reaches a form that counts them.
TEST(Cli, UserFormsOfTheSettingsFile) {
    const std::string settings = "--settings=" + kData + "/build-forms.ini";
    // The input has three lines: a'b, an empty one and c. The array bound is therefore 0..2, the
    // count less one, and the final line break adds no fourth element. The apostrophe must come
    // out doubled in every form.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-b", "4", "-n", "Memo.Lines"},
         "  Memo.Lines.Add('a''b');\n  Memo.Lines.Add('');\n  Memo.Lines.Add('c');\n"},
        {{"-b", "array OF strings", "-n", "A", "-p", "0", "--crlf"},
         "const A: array[0..2] of string = ('a''b',\r\n"
         "                                  '',\r\n"
         "                                  'c');\r\n"},
        {{"--build-as=6", "-n", "S", "--line-break=lf"},
         "  resourcestring\n    S = 'a''b'#10 +\n        #10 +\n        'c';\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // With the settings file among the arguments, Cli adds no default one. The element args[1]
        // labels failures below, so a case needs at least two arguments of its own.
        args.push_back(settings);
        const ProgramResult r = Cli(args, "a'b\n\nc\n");
        EXPECT_EQ(r.exit_code, 0) << c.args[1];
        EXPECT_EQ(r.out, c.out) << c.args[1];
        // The way back runs with the default settings, which know nothing of these forms: it has
        // to recover the text from the literals alone. Its line ends are LF even where the source
        // was written with CRLF or #10.
        EXPECT_EQ(Cli({"-r"}, r.out).out, "a'b\n\nc\n") << c.args[1];
    }
}

// A form that is not there is a usage error; a faulty one fails as a
// faulty comment template does, before anything is written.
TEST(Cli, UserFormsRefused) {
    const std::string settings = "--settings=" + kData + "/build-forms.ini";
    // The first two cases run on the default settings, so the message offers 0-3 only. With the
    // file loaded the range grows to 0-7 and the message names the file, which makes 8 the first
    // number out of range. Exit code 2 marks wrong usage, 1 a run that failed.
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    } cases[] = {
        {{"-b", "4"}, 2, "invalid build-as form '4' (value, constant, var, string or 0-3)"},
        {{"-b", "values"},
         2,
         "invalid build-as form 'values' (value, constant, var, string or 0-3)"},
        {{"-b", "8", settings},
         2,
         "invalid build-as form '8' (value, constant, var, string, 0-7 or the name of a form "
         "in " +
             kData + "/build-forms.ini)"},
        {{"-b", "faulty", settings},
         1,
         "The form would not compile: \"%q\" holds \"%q\", which stands for nothing (%s, %c, "
         "%h, %n and %% do)"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Cli(c.args, "x\n");
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        // Only the first line is compared, because a usage error is followed by a second line that
        // points to --help. Without any line break find gives npos, and substr then returns the
        // whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "quotary-cli: " + c.err) << c.args[1];
    }
}

// Settings a file shares that would turn the text, or what stands around
// it, into code: refused with what they would do, nothing written.
TEST(Cli, HostileSettingsAreRefusedBeforeAnythingIsWritten) {
    const std::string settings = "--settings=" + kData + "/hostile-forms.ini";
    // The first two cases take a form from the file. The third names no settings, gets the default
    // ones from Cli and carries its fault in the variable name: the apostrophe in "S := '" would
    // open a string that swallows the code after it.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-b", "Nested", settings},
         "quotary-cli: The form would hold a compiler directive: \"{ { } (* } {$DEFINE EVIL} { "
         "*)...\" starts one in Free Pascal's own modes (fpc, objfpc), where comments nest\n"},
        {{"-b", "Byte26", settings},
         "quotary-cli: The form would not compile: \"{ \x1A } %s := \" holds byte 26, where the "
         "compiler stops reading\n"},
        {{"-n", "S := '", "-b", "0", "-p", "0"},
         "quotary-cli: No action to compleete:\nThe name of the variable can't hold an "
         "apostrophe that opens a string it does not close, which would change the code around "
         "it...\n"},
    };
    for (const auto& c : cases) {
        // The input would itself read as code outside a literal, so an empty output matters here:
        // even a partly written result could leave that text standing bare.
        const ProgramResult r = Cli(c.args, "+ X; {$DEFINE EVIL} //\n");
        EXPECT_EQ(r.exit_code, 1) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
    }
}

TEST(Cli, SplitsInputByTheLoadingRules) {
    // The length is explicit because the text holds a zero byte, where construction from the bare
    // literal would stop. CR, LF, CR LF and the zero byte each end a line, while LF CR counts as
    // two breaks and leaves the empty line between b and c. The eleventh byte is the literal's own
    // terminating zero, and it adds no line.
    const std::string input("a\rb\n\rc\0d\r\n", 11);
    EXPECT_EQ(Cli({"-b", "string", "-p", "0"}, input).out,
              "'a'#13#10 +\n'b'#13#10 +\n#13#10 +\n'c'#13#10 +\n'd'\n");
}

TEST(Cli, DropsAByteOrderMarkAtTheVeryStartOnly) {
    // The literal is split after \xbf because the letter a is a hex digit and would otherwise
    // become part of the escape. The second mark stands inside the text and must be kept.
    EXPECT_EQ(Cli({"-b", "3", "-p", "0"},
                  "\xef\xbb\xbf"
                  "a\xef\xbb\xbf")
                  .out,
              "'a\xef\xbb\xbf'\n");
    // A mark with nothing behind it leaves an empty text, which is refused just as an empty input
    // is.
    EXPECT_EQ(Cli({"-b", "3", "-p", "0"}, "\xef\xbb\xbf").exit_code, 1);
}

// A text saved as UTF-16 or UTF-32 gives what its UTF-8 form gives: from a
// file, a pipe filtered line by line, a pipe held whole for a comment, and
// the way back.
TEST(Cli, Utf16AndUtf32AreReadAsTheirUtf8Form) {
    const std::string utf8 = "It's \xc3\xa9\r\n\tx \xf0\x9f\x98\x80\n";
    // The three strings spell the same text. The last character lies beyond U+FFFF, so it takes
    // two units in UTF-16 and one in UTF-32, which puts the joining of surrogate pairs to the
    // test.
    const std::u16string units = u"It's \u00e9\r\n\tx \U0001F600\n";
    const std::u32string units32 = U"It's \u00e9\r\n\tx \U0001F600\n";
    const std::string path = ::testing::TempDir() + "/quotary-cli-utf16.txt";
    // These commands go through a shell and not through Cli, so they must switch off the settings
    // file themselves.
    const std::string cli = ExecutableDir() + "/quotary-cli --no-settings ";
    const std::vector<std::string> option_sets = {"", "--template='{ %s }' -b 3",
                                                  "--escape=non-ascii"};
    for (const std::string& file : {Utf16Bytes(units, false), Utf16Bytes(units, true),
                                    Utf32Bytes(units32, false), Utf32Bytes(units32, true)}) {
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file before the program opens it, and other tests here rely on the same
        // idiom.
        std::ofstream(path, std::ios::binary) << file;
        for (const std::string& options : option_sets) {
            // The UTF-8 run gives the expected output for the same options, so the loop checks
            // that the encodings agree and not what the output looks like.
            const ProgramResult from_utf8 = RunProgram("/bin/sh", {"-c", cli + options}, utf8);
            EXPECT_EQ(from_utf8.exit_code, 0);
            for (const std::string& command :
                 {cli + options + " " + path, "cat " + path + " | " + cli + options}) {
                const ProgramResult r = RunProgram("/bin/sh", {"-c", command}, "");
                EXPECT_EQ(r.out, from_utf8.out) << command;
                EXPECT_EQ(r.err, "") << command;
            }
        }
    }
    std::ofstream(path, std::ios::binary) << Utf16Bytes(u"S := 'a'#13#10 +\n 'b\u00e9';", true);
    EXPECT_EQ(Cli({"-r", path}).out, "a\nb\xc3\xa9\n");
}

TEST(Cli, Utf16WithAnUnpairedSurrogateIsRefusedWhereverItComesFrom) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-unpaired.txt";
    std::ofstream(path, std::ios::binary) << Utf16Bytes(u"a\r\nb\xD800");
    const std::string cli = ExecutableDir() + "/quotary-cli --no-settings ";
    // The four commands read a file, a pipe, the way back and a commented text. The first line is
    // well formed in all of them, yet none of it may be written before the error is found.
    for (const std::string& command :
         {cli + path, "cat " + path + " | " + cli, cli + "-r " + path, cli + "-s 1 " + path}) {
        const ProgramResult r = RunProgram("/bin/sh", {"-c", command}, "");
        EXPECT_EQ(r.exit_code, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.err,
                  "quotary-cli: unpaired UTF-16 surrogate U+D800 at line 2, column 2 (byte offset "
                  "10)\n")
            << command;
    }
}

TEST(Cli, KeepsEveryOtherByte) {
    // Typographic quotes in UTF-8, a control character and a byte that is not valid UTF-8 at all
    // pass into the literal unchanged.
    const std::string input = "\xe2\x80\x9cq\xe2\x80\x9d\x01\xff";
    EXPECT_EQ(Cli({"-b", "3", "-p", "0"}, input).out, "'" + input + "'\n");
}

TEST(Cli, ReadsANamedFileOrStandardInputForDash) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-input.txt";
    // Both runs get different text on standard input, so the output shows which source was read: a
    // named file must win over waiting input, and a dash must select it.
    std::ofstream(path, std::ios::binary) << "from file\n";
    EXPECT_EQ(Cli({"-b", "3", path}, "from stdin").out, "  'from file'\n");
    EXPECT_EQ(Cli({"-b", "3", "-"}, "from stdin").out, "  'from stdin'\n");
}

TEST(Cli, ReadsAPipe) {
    // The backslash is doubled for C++, so the shell's printf receives \n and makes the line break
    // itself.
    const ProgramResult r = RunProgram(
        "/bin/sh", {"-c", "printf 'a\\nb' | " + ExecutableDir() + "/quotary-cli -b 3 -p 0"}, "");
    EXPECT_EQ(r.out, "'a'#13#10 +\n'b'\n");
}

// Several inputs are read one after another, as cat reads them: the run
// gives what the same options give for their bytes joined on standard input.
TEST(Cli, SeveralInputsAreReadAsCatJoinsThem) {
    const std::string dir = ::testing::TempDir();
    // The order matters. The first file ends without a break, so its "second" and the next file's
    // "third" share one line, with the mark kept between them. The empty file must add nothing,
    // not even a line.
    const std::pair<std::string, std::string> files[] = {
        {"quotary-cli-a.txt", "first\nsecond"},          // no line break at its end
        {"quotary-cli-b.txt", "\xef\xbb\xbfthird\r\n"},  // a mark that is not at the start
        {"quotary-cli-c.txt", ""},
        {"quotary-cli-d.txt", "\tlast\n"},
    };
    std::vector<std::string> paths;
    std::string joined;
    for (const auto& [name, bytes] : files) {
        paths.push_back(dir + "/" + name);
        std::ofstream(paths.back(), std::ios::binary) << bytes;
        joined += bytes;
    }
    const std::vector<std::vector<std::string>> option_sets = {
        {},
        {"-b", "3", "-p", "0", "--crlf"},
        {"--template={ %s }"},
        {"-s", "2", "-n", "Joined"},
    };
    for (const auto& options : option_sets) {
        std::vector<std::string> args = options;
        args.insert(args.end(), paths.begin(), paths.end());
        // The files are read with nothing on standard input, while the run below gets the same
        // bytes there and no file names. Any break or mark handled per file would make the two
        // outputs differ.
        const ProgramResult separate = Cli(args);
        const ProgramResult together = Cli(options, joined);
        EXPECT_EQ(separate.exit_code, 0);
        EXPECT_EQ(separate.out, together.out) << ::testing::PrintToString(options);
        EXPECT_EQ(separate.err, "");
    }
    // Standard input in the middle, and the way back over two halves.
    EXPECT_EQ(Cli({"-b", "3", "-p", "0", paths[3], "-", paths[3]}, "mid\n").out,
              "'        last'#13#10 +\n'mid'#13#10 +\n'        last'\n");
    const std::string head = dir + "/quotary-cli-head.pas";
    const std::string tail = dir + "/quotary-cli-tail.pas";
    // The first half ends in a dangling "+", so it is no complete expression by itself. Only a
    // reader that carries on into the next input can join the two literals.
    std::ofstream(head, std::ios::binary) << "S := 'a'#13#10 +\n";
    std::ofstream(tail, std::ios::binary) << "     'b';\n";
    EXPECT_EQ(Cli({"-r", head, tail}).out, "a\nb\n");
}

TEST(Cli, AnInputThatCannotBeOpenedFailsTheRunBeforeAnyOutput) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-ok.txt";
    std::ofstream(path, std::ios::binary) << "fine\n";
    // A good file comes first in every case, so a program that opened its inputs one at a time
    // would already have written something before it met the bad one. The cases cover streaming, a
    // text held whole and the way back.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{path, "/no/such/file"}, "quotary-cli: /no/such/file: No such file or directory\n"},
        {{path, "/"}, "quotary-cli: /: Is a directory\n"},
        {{"--template=%s", path, "/"}, "quotary-cli: /: Is a directory\n"},
        {{"-r", path, "/no/such/file"}, "quotary-cli: /no/such/file: No such file or directory\n"},
    };
    for (const auto& [args, err] : cases) {
        const ProgramResult r = Cli(args, "");
        EXPECT_EQ(r.exit_code, 1) << err;
        EXPECT_EQ(r.out, "") << err;
        EXPECT_EQ(r.err, err);
    }
}

TEST(Cli, CommentStylesFromOptions) {
    // The comment is trimmed to "Hello", but the literal keeps the two leading spaces. The input
    // holds two lines, the second one empty, and an empty last line is written as ''.
    EXPECT_EQ(Cli({"--template={ %s }"}, "  Hello\r\n\r\n").out,
              "{ Hello }\n  MyString := '  Hello'#13#10 +\n              '';\n");
    EXPECT_EQ(Cli({"--first-line=(*", "--last-line=*)", "-b", "3"}, "x").out, "(*\nx\n*)\n  'x'\n");
    // With only a last line given, the first line of the style is empty and is still written. The
    // style passes because the text {x} is already a comment by itself.
    EXPECT_EQ(Cli({"--last-line=//", "-b", "3"}, "{x}").out, "\n{x}\n//\n  '{x}'\n");
    EXPECT_EQ(Cli({"--template=", "-b", "3"}, "x").out, "\n  'x'\n");
}

// A text the comment style cannot hold goes as "//" lines, as the window
// writes it, with one line on standard error; the run succeeds.
TEST(Cli, ATextTheStyleCannotHoldGoesAsLineComments) {
    // In turn, the text closes the brace comment, closes the star comment, and would turn "{" into
    // a directive with its leading "$". An empty line becomes a bare "//" with no space after it,
    // and --crlf applies to the comment lines as well.
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    } cases[] = {
        {{"--template={ %s }", "-b", "3"}, "a }\nb", "// a }\n// b\n  'a }'#13#10 +\n  'b'\n"},
        {{"-s", "2", "--crlf", "-b", "3", "-p", "0"},
         "x *)\r\n\r\n y",
         "// x *)\r\n//\r\n//  y\r\n'x *)'#13#10 +\r\n#13#10 +\r\n' y'\r\n"},
        {{"--template={%s}", "-b", "3", "-p", "0"},
         "$DEFINE X\x1A!",
         "// $DEFINE X^Z!\n'$DEFINE X'#26'!'\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Cli(c.args, c.input);
        EXPECT_EQ(r.exit_code, 0) << c.input;
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.err,
                  "quotary-cli: The comment style cannot hold this text: written as // lines\n")
            << c.input;
    }
    // Byte 26 shows as ^Z in a comment that holds the text.
    EXPECT_EQ(Cli({"--template={ %s }", "-b", "3"},
                  "a\x1A"
                  "b\n")
                  .out,
              "{ a^Zb }\n  'a'#26'b'\n");
}

// Arguments, standard input, exit code and the exact error text. The output needs no field, since
// it must be empty in every case.
struct FailureCase {
    std::vector<std::string> args;
    std::string input;
    int exit_code;
    std::string err;
};

class CliFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailures, WriteNothingAndExplainOnStandardError) {
    // The error text is compared in full, so spelling, language and line breaks of the messages
    // are part of what is fixed here.
    const ProgramResult r = Cli(GetParam().args, GetParam().input);
    EXPECT_EQ(r.exit_code, GetParam().exit_code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

// Exit code 2 goes with wrong usage, which adds the pointer to --help; 1 goes with input, names,
// styles or files that cannot be used. /dev/null with --no-settings gives 2, so the clash is
// reported before the file is judged. An empty name is refused even for the string form, which
// does not write it. For -p, 101 is the first value past the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailures,
    ::testing::Values(
        FailureCase{{},
                    "",
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "there's no text to parse and transform...\n"},
        FailureCase{{},
                    Utf16Bytes(u""),
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "there's no text to parse and transform...\n"},
        FailureCase{{"--settings=/dev/null", "--no-settings"},
                    "x",
                    2,
                    "quotary-cli: --settings cannot be combined with --no-settings\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"--name="},
                    "x",
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "A name for the variable needs to be declared...\n"},
        FailureCase{{"-n", "", "-b", "string"},
                    "x",
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "A name for the variable needs to be declared...\n"},
        FailureCase{
            {"--template=%s and %s"}, "x", 1, "quotary-cli: Kein Argument für Format '%s'\n"},
        FailureCase{{"--template=%d"},
                    "x",
                    1,
                    "quotary-cli: Format '%d' ungültig oder nicht kompatibel mit Argument\n"},
        FailureCase{{"--template=[%s]"},
                    "a }\nb",
                    1,
                    "quotary-cli: The comment style makes no comment: \"[a }\" would stand in the "
                    "code\n"},
        // The name is refused whether the text is held whole or streamed.
        FailureCase{{"-n", "S{$DEFINE EVIL}"},
                    "x",
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "The name of the variable can't hold \"{\", which would change the code "
                    "around it...\n"},
        FailureCase{{"-n", "A\x1A", "--template={ %s }"},
                    "x",
                    1,
                    "quotary-cli: No action to compleete:\n"
                    "The name of the variable can't hold byte 26, which would change the code "
                    "around it...\n"},
        FailureCase{{"--last-line=*)"},
                    "x",
                    1,
                    "quotary-cli: The comment style makes no comment: \"x\" would stand in the "
                    "code\n"},
        FailureCase{
            {"/no/such/file"}, "", 1, "quotary-cli: /no/such/file: No such file or directory\n"},
        FailureCase{{"/"}, "", 1, "quotary-cli: /: Is a directory\n"},
        FailureCase{{"--frobnicate"},
                    "x",
                    2,
                    "quotary-cli: unrecognized option '--frobnicate'\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"-p", "two"},
                    "x",
                    2,
                    "quotary-cli: invalid prefix offset 'two' (0-100)\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        // getopt_long's diagnostics as it gives them, then the way to the help.
        FailureCase{{"--crlf=1"},
                    "x",
                    2,
                    "quotary-cli: option '--crlf' doesn't allow an argument\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"--s", "1"},
                    "x",
                    2,
                    "quotary-cli: option '--s' is ambiguous; possibilities: '--style' "
                    "'--settings' '--strings'\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"-x"},
                    "x",
                    2,
                    "quotary-cli: invalid option -- 'x'\n"
                    "Try 'quotary-cli --help' for more information.\n"},
        FailureCase{{"-p", "101"},
                    "x",
                    2,
                    "quotary-cli: invalid prefix offset '101' (0-100)\n"
                    "Try 'quotary-cli --help' for more information.\n"}));

// What the window last used never reaches a script: whatever the settings
// file remembers, options left out give what --help shows.
TEST(CliSettings, OptionsLeftOutTakeTheDefaultsTheHelpShows) {
    // The help text is searched for the defaults it promises, and the same values are then given
    // as options below. Changing a default without its help text, or the reverse, fails one of the
    // two checks.
    const std::string help = Cli({"--help"}).out;
    for (const char* shown :
         {"(default MyString)", "(default value)", "(default 2)", "(default 0: none)"}) {
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    }
    const std::string defaults = "  MyString := 'a'#13#10 +\n              '';\n";
    // The expected text is first produced with every default spelled out. The runs after it leave
    // the options out and must arrive at the same bytes.
    EXPECT_EQ(Cli({"-n", "MyString", "-b", "value", "-p", "2", "-s", "0"}, "a\n\n").out, defaults);
    // Name, form, prefix and style remembered, in range or not, or a name
    // that Generate would refuse.
    for (const char* file : {"custom.ini", "odd.ini", "no-config.ini", "unsafe-name.ini"}) {
        EXPECT_EQ(Cli({"--settings=" + kData + "/" + file}, "a\n\n").out, defaults) << file;
    }
    EXPECT_EQ(Cli({"--no-settings"}, "a\n\n").out, defaults);
}

TEST(CliSettings, StylesComeFromTheFile) {
    const std::string settings = "--settings=" + kData + "/custom.ini";
    // Style 2 is the second named slot, "Slashes".
    EXPECT_EQ(Cli({settings, "-s", "2"}, "a").out, "// a\n  MyString := 'a';\n");
    EXPECT_EQ(Cli({settings, "-s", "3", "-b", "3", "-p", "0"}, "a").out, "(*\na\n*)\n'a'\n");
    // A template on the command line replaces what the chosen style would write, so the (* and *)
    // lines of style 3 are gone.
    EXPECT_EQ(Cli({settings, "-s", "3", "--template={<%s>}", "-p", "0"}, "a").out,
              "{<a>}\nMyString := 'a';\n");
}

TEST(CliSettings, AFileWithoutConfigGivesTheDefaultsAndIsNotWritten) {
    const std::string path = kData + "/no-config.ini";
    // The file belongs to the test data, so a program that stored its defaults there would also
    // change what later runs see. The bytes are taken before the run for that reason.
    const std::string before = ReadFileBytes(path);
    EXPECT_EQ(Cli({"--settings=" + path}, "a").out, "  MyString := 'a';\n");
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(CliSettings, AStyleOutsideTheListIsAUsageError) {
    // The file defines styles up to 3, so 4 is the first number outside. The range and the path in
    // the message come from the file in use.
    const ProgramResult r = Cli({"--settings=" + kData + "/custom.ini", "-s", "4"}, "a");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "quotary-cli: comment style 4 is not defined (0-3 in " + kData +
                         "/custom.ini)\nTry 'quotary-cli --help' for more information.\n");
}

TEST(CliSettings, ANamedFileThatCannotBeUsedFailsWithItsReason) {
    // mkdtemp writes the unique name over the six X characters, so it needs an array it may change
    // and not a string literal.
    char name[] = "/tmp/quotary-cli-settings-XXXXXX";
    const std::string dir = ::mkdtemp(name);
    const std::string fifo = dir + "/fifo.ini";
    // Opening a FIFO for reading normally blocks until a writer appears. The program has to notice
    // the file type without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir + "/huge.ini";
    // One byte over 16 MiB of empty sections.
    ASSERT_EQ(std::system(("yes '[]' | head -c 16777217 >" + huge).c_str()), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/no/such.ini", "No such file or directory"},
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {huge, "larger than 16 MiB, so it is no settings file"},
    };
    for (const auto& [path, reason] : cases) {
        const ProgramResult r = Cli({"--settings=" + path}, "a");
        EXPECT_EQ(r.exit_code, 1) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_EQ(r.err, "quotary-cli: " + path + ": " + reason + "\n");
    }
    // The overload with an error code does not throw, so a failed cleanup cannot turn into a test
    // failure.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// A copy of the program in a folder of its own, to test the settings file
// beside it.
class CliBesideItsSettings : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/quotary-cli-home-XXXXXX";
        dir_ = ::mkdtemp(name);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its copy of the program.
        ASSERT_EQ(std::system(("cp " + ExecutableDir() + "/quotary-cli " + dir_).c_str()), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // This goes to RunProgram directly: Cli would add a --settings option, and the file beside the
    // program would then not be used.
    ProgramResult Run(const std::vector<std::string>& args, const std::string& input) {
        return RunProgram(dir_ + "/quotary-cli", args, input);
    }
    std::string dir_;
};

TEST_F(CliBesideItsSettings, AMissingFileGivesTheDefaultContentAndIsNotCreated) {
    // Style 2 of the default content is a box of 79 dashes on both sides, with the text on its own
    // line between them.
    EXPECT_EQ(Run({"-s", "2"}, "a").out, "(*" + std::string(79, '-') + "\na\n" +
                                             std::string(79, '-') + "*)\n  MyString := 'a';\n");
    EXPECT_FALSE(FileExists(dir_ + "/Quotary.ini"));
}

TEST_F(CliBesideItsSettings, AStyleOutsideTheDefaultsNamesTheDefaults) {
    // With no file beside the program there is no path to name, so the message speaks of the
    // default settings and their range 0-2.
    const ProgramResult r = Run({"-s", "99"}, "a");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err,
              "quotary-cli: comment style 99 is not defined (0-2 in the default settings)\n"
              "Try 'quotary-cli --help' for more information.\n");
}

TEST_F(CliBesideItsSettings, AnExistingFileIsReadAndLeftAlone) {
    // The custom file's style 2 writes "// a" where the default one draws a box, so the output
    // proves that this file was read.
    ASSERT_EQ(std::system(("cp " + kData + "/custom.ini " + dir_ + "/Quotary.ini").c_str()), 0);
    EXPECT_EQ(Run({"-s", "2"}, "a").out, "// a\n  MyString := 'a';\n");
    EXPECT_EQ(ReadFileBytes(dir_ + "/Quotary.ini"), ReadFileBytes(kData + "/custom.ini"));
}

TEST_F(CliBesideItsSettings, NoSettingsReadsNoFileAtAll) {
    const std::string file = dir_ + "/Quotary.ini";
    // The file differs from the defaults in two visible ways: tabs are written as #9, and style 1
    // uses slashes. Without the file the same command gives eight spaces and braces. The comment
    // drops the leading tab in both runs.
    std::ofstream(file, std::ios::binary)
        << "[Config]\nTabsAs=code\n[CommentStyles]\nCSName1=Slashes\nCSCommentString1=// %s\n";
    EXPECT_EQ(Run({"-s", "1"}, "\ta").out, "// a\n  MyString := #9'a';\n");
    EXPECT_EQ(Run({"--no-settings", "-s", "1"}, "\ta").out, "{ a }\n  MyString := '        a';\n");
    // A settings file that cannot be used is not even looked at.
    std::remove(file.c_str());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The plain run proves that the FIFO is indeed refused. Without it, the success with
    // --no-settings would say nothing.
    EXPECT_EQ(Run({}, "a").exit_code, 1);
    EXPECT_EQ(Run({"--no-settings"}, "a").out, "  MyString := 'a';\n");
}

TEST(Cli, HelpAndVersion) {
    const ProgramResult help = Cli({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    // rfind with position 0 checks that the usage line comes first and leaves the rest of the help
    // free to change.
    EXPECT_EQ(help.out.rfind("Usage: quotary-cli [OPTION]... [FILE]...\n", 0), 0u);
    // Name, version and the maker's notice that the About box shows.
    EXPECT_EQ(Cli({"--version"}).out,
              "quotary-cli (Quotary) 1.1\n" + std::string(kMakerNotice) + "\n");
}

TEST(Cli, FullDiskIsReportedAsAFailure) {
    // Every write to /dev/full fails as if the disk had no space left. The device is not present
    // on every system, hence the skip.
    if (!FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Standard output redirected to /dev/full through a shell.
    const ProgramResult r =
        RunProgram("/bin/sh", {"-c", ExecutableDir() + "/quotary-cli >/dev/full"}, "x\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quotary-cli: write error: No space left on device\n");
}

// An endless input that must be held whole (the comment comes first) fills
// any memory: the filter must end with a message. Without a comment a stream
// is filtered in constant memory. Every output goes to /dev/null: an endless
// one must never reach a file. (Skipped under AddressSanitizer, which needs
// more address space than the limit leaves.)
TEST(Cli, RunningOutOfMemoryIsAFailureWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limits do not mix with AddressSanitizer";
#endif
    if (!FileExists("/dev/zero")) {
        GTEST_SKIP() << "no /dev/zero";
    }
    // The commands run through a shell, so they name the default settings file themselves.
    const std::string cli = ExecutableDir() + "/quotary-cli --settings=" +
                            QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini";
    struct Case {
        std::string command;
        int exit_code;
        std::string err;
    };
    const std::string big = ::testing::TempDir() + "/quotary-cli-40M.txt";
    // The order counts: the second case creates the file of 40,000,000 bytes that the third one
    // reads. The limit of 70000 KiB is about 71.7 million bytes, so the text fits once, but a
    // further copy of 39,000,000 bytes does not.
    const Case cases[] = {
        {cli + " --template='{%s}' /dev/zero", 1,
         "quotary-cli: out of memory while reading the input\n"},
        // The input fits beside the program, and a comment that holds all of
        // it is made of the input's own bytes; one that holds a part of it
        // is a copy, which does not fit.
        {"head -c 40000000 /dev/zero | tr '\\0' x >" + big + " && " + cli + " --template='{%s}' " +
             big,
         0, ""},
        {cli + " --template='{%.39000000s}' " + big, 1,
         "quotary-cli: out of memory while building the comment\n"},
        // Twice the memory the program may have, through a pipe.
        {"yes 'some text' | head -c 140000000 | " + cli, 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramResult r =
            RunProgram("/bin/sh", {"-c", "ulimit -v 70000; " + c.command + " >/dev/null"}, "");
        EXPECT_EQ(r.exit_code, c.exit_code) << c.command;
        EXPECT_EQ(r.err, c.err) << c.command;
    }
    // The file is large and shared by two cases, so it is removed after the loop and not inside
    // it.
    std::remove(big.c_str());
}

}  // namespace
}  // namespace quotary
