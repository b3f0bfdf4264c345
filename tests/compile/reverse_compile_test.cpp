// The way back against the compiler: declarations written by hand in the
// classic syntax are compiled by Free Pascal in the setups of a kind of
// strings, and the text the declaration reader gives for each, reading for
// that kind, must be the string the program holds (its line breaks,
// whichever they are, one LF each, and one after the last line). And
// selections as units hold them, several items that name each other, each
// compiled in a procedure of its own: the text of one of their items must
// be what the program computed for it.

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/declaration.h"
#include "generator/declaration_reader.h"
#include "generator/output_options.h"
#include "tests/compile/compiler_setup.h"
#include "tests/compile/free_pascal.h"
#include "tests/compile/pascal_program.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {
namespace {

using testing::PascalDeclaration;
using namespace std::string_literals;  // sources with a NUL byte in them

struct HandWritten {
    int form;
    std::string identifier;
    LineList lines;
};

// For UTF-8 strings, where String is an AnsiString: a code up to 255 is
// that byte, to the reader too.
const HandWritten kUtf8Declarations[] = {
    {bamValue, "S", {"  S := 'a'#13#10'b';"}},
    {bamValue, "S", {"S := 'one' + sLineBreak + 'two';"}},
    {bamConstant, "C", {"C = 'x' + LineEnding + 'y'#9'z';"}},
    {bamInitVar, "V", {"V : String = 'It''s'#$0D#$0a +", "  'ok'#10;"}},
    {bamStringOnly,
     "",
     {"'one'#13#10 + { a comment } 'two' (* another *) + // to the end", "'three'"}},
    {bamValue, "S", {"S := 'caf' + '\xc3\xa9' + #65#66'C';"}},
    {bamValue, "S", {"S := '';"}},
    {bamConstant, "C", {"C =", "  #13;"}},
    {bamValue, "S", {"S := 'a'#13'b'#10'c'#13#10#13#10'd';"}},
    {bamValue, "S", {"S := 'caf'#$E9#233' '#$C3#$A9#255;"}},
};

// For UTF-16 strings: a code is a UTF-16 unit, one from 128 to 255 written
// with four digits, which a UTF-8 source takes for a character too. The
// literals are ASCII, which every source reads alike.
const HandWritten kUtf16Declarations[] = {
    {bamValue, "S", {"S := 'caf'#$00E9' '#$00FF#$0100#8364;"}},
    {bamConstant, "C", {"C = #55357#56832'x'#13#10 +", "  'y'#$00A0;"}},
    {bamInitVar, "V", {"V : String = 'It''s '#$20AC#10;"}},
    {bamStringOnly, "", {"'one'#13#10 + { a comment } 'two'#$D83D#$DE00"}},
    {bamValue, "S", {"S := 'a'#13#10'b';"}},
};

// What the reader writes for a value: every line break (CR LF, lone CR, lone
// LF) one LF, and one LF after the last line.
std::string AsReadBack(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
            continue;
        }
        text += value[i] == '\r' ? '\n' : value[i];
    }
    return text + "\n";
}

void ExpectReadAsCompiled(std::span<const HandWritten> hand_written, StringKind strings) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    std::vector<PascalDeclaration> declarations;
    for (const HandWritten& d : hand_written) {
        declarations.push_back({d.form, d.identifier, d.lines});
    }
    std::vector<const PascalDeclaration*> all;
    for (const PascalDeclaration& d : declarations) {
        all.push_back(&d);
    }
    testing::TempFolder folder;
    for (const testing::CompilerSetup* setup : testing::SetupsOf(strings)) {
        SCOPED_TRACE(setup->Name());
        const testing::PascalProgram program(all, *setup);
        const testing::PascalRun run =
            testing::CompileAndRun(*fpc, folder.Path(), program.Source(), setup->mode);
        ASSERT_TRUE(run.compiled) << run.messages;
        const auto values = testing::ReadWrittenValues(run.output);
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            const std::string source(declarations[i].lines.Text());
            SCOPED_TRACE(source);
            ASSERT_TRUE(values.contains(i));
            DeclarationShape shape;
            EXPECT_EQ(DeclarationText(source, strings, &shape), AsReadBack(values.at(i)));
            EXPECT_EQ(shape.build_as, declarations[i].form);
        }
    }
}

TEST(ReverseCompile, HandWrittenDeclarationsReadAsFreePascalReadsThem) {
    ExpectReadAsCompiled(kUtf8Declarations, StringKind::Utf8);
}

TEST(ReverseCompile, CodesForUtf16StringsReadAsFreePascalReadsThem) {
    ExpectReadAsCompiled(kUtf16Declarations, StringKind::Utf16);
}

// A selection of several items, in its procedure after lines that the reader
// is not given, and the item whose text is judged: its number among the
// selection's items, the expression of the program that holds its text and,
// when its type cuts the value, the bytes the reader says it is cut to.
struct Selection {
    LineList context;
    LineList lines;
    std::size_t item;
    std::string written;
    std::optional<std::size_t> cut_to = std::nullopt;
};

// An array's elements joined as the reader gives them: each its own line.
std::string Joined(std::initializer_list<std::string_view> elements) {
    std::string joined;
    for (std::string_view element : elements) {
        joined += (joined.empty() ? "" : " + #10 + ") + std::string(element);
    }
    return joined;
}

const LineList kStringVariable = {"var", "  S: String;", "begin"};

// Shapes that units hold, their literals ASCII, which every kind of strings
// holds alike.
const Selection kSelections[] = {
    // References to items before.
    {{}, {"const", "  Greeting = 'Hello';", "  Message = Greeting + ', world';"}, 1, "Message"},
    {{},
     {"const", "  Root = 'C:';", "  Folder = Root + '\\Data';",
      "  Path: String = FOLDER + '\\' + root + '.ini';"},
     2,
     "Path"},
    {kStringVariable, {"  S := 'a';", "  S := S + 'b';", "  S := S + S;"}, 2, "S"},
    {{},
     {"const", "  Name = 'Quotary';", "var", "  Title: String = Name + ' settings';"},
     1,
     "Title"},
    {{},
     {"const", "  Sep = ' - ';", "  Items: array[0..1] of string = ('a' + Sep, Sep + 'b');"},
     1,
     Joined({"Items[0]", "Items[1]"})},
    // NULs and control characters.
    {{}, {"const", "  Filter = 'Text files'#0'*.txt'#0'All files'#0'*'#0#0;"}, 0, "Filter"},
    {kStringVariable, {"  S := 'a'^M^J'b' + ^I;", "  S := S + ^@ + ^[ + ^m'c'^_;"}, 1, "S"},
    // Array bounds that are no plain numbers.
    {{},
     {"const", "  Sizes: array[0..$2] of string = ('S', 'M', 'L');"},
     0,
     Joined({"Sizes[0]", "Sizes[1]", "Sizes[2]"})},
    {{"const", "  N = 3;"},
     {"const", "  Names: array[0..N - 1] of string = ('a', 'b'#13#10'c', '');"},
     0,
     Joined({"Names[0]", "Names[1]", "Names[2]"})},
    {{},
     {"const", "  Letters: array['a'..'c'] of string = ('x', 'y', 'z');"},
     0,
     Joined({"Letters['a']", "Letters['b']", "Letters['c']"})},
    {{},
     {"var", "  YesNo: array[Boolean] of string = ('No', 'Yes');"},
     0,
     Joined({"YesNo[False]", "YesNo[True]"})},
    {{"type", "  TMode = (mA, mB, mC);"},
     {"const", "  Modes: array[mA..mC] of string = ('Alpha', 'Beta', 'Gamma');",
      "  Kinds: array[TMode] of string = ('one', 'two', 'three');"},
     1,
     Joined({"Kinds[mA]", "Kinds[mB]", "Kinds[mC]"})},
    {{},
     {"const", "  Grid: array[0..1, 0..2] of string = (('a', 'b', 'c'), ('d', 'e', 'f'));"},
     0,
     Joined({"Grid[0, 0]", "Grid[0, 1]", "Grid[0, 2]", "Grid[1, 0]", "Grid[1, 1]", "Grid[1, 2]"})},
    {{},
     {"const", "  Nested: array[0..1] of array[0..1] of string =", "    (('a', 'b'),",
      "     ('c', ''));"},
     0,
     Joined({"Nested[0][0]", "Nested[0][1]", "Nested[1][0]", "Nested[1][1]"})},
    // Hint directives.
    {{},
     {"const", "  Old = 'x' deprecated 'use New';", "  New = Old + 'y' platform;",
      "  Next = New + 'z' experimental;"},
     2,
     "Next"},
    {{},
     {"const", "  Lib: String = 'l' library;", "var", "  Later: String = 'u' unimplemented;"},
     1,
     "Later"},
    // Line breaks of the System unit.
    {{}, {"const", "  Lines = 'one' + System.LineEnding + 'two' + system.slinebreak;"}, 0, "Lines"},
    // Casts that change no character.
    {{},
     {"const",
      "  Casts = string('a') + AnsiString('b') + WideString('c') + UnicodeString('d' + 'e');"},
     0,
     "Casts"},
    {kStringVariable,
     {"  S := Char(65) + Chr(9) + Chr($41) + AnsiChar(66) + WideChar(67) + UnicodeChar($44);"},
     0,
     "S"},
    // Short strings, cut by the compiler.
    {{}, {"const", "  Code: String[3] = 'abcdef';"}, 0, "Code", 3},
    {{}, {"var", "  Short: ShortString = 'short';"}, 0, "Short"},
    {{},
     {"const", "  Long: ShortString = '" + std::string(250, 'x') + "' + 'abcdefgh';"},
     0,
     "Long",
     255},
};

// Where strings hold UTF-8, a character up to 255 is that byte, and a short
// string is cut to its bytes, in a character too.
const Selection kUtf8Selections[] = {
    {{}, {"const", "  Accent = 'caf' + Chr($E9) + Char($E9) + AnsiChar(233);"}, 0, "Accent"},
    {{}, {"const", "  Two: String[2] = 'a'#$C3#$A9'z';"}, 0, "Two", 2},
};

// Where strings hold UTF-16, every character code is one, and a short
// string is cut to its characters.
const Selection kUtf16Selections[] = {
    {{},
     {"const", "  Euro = 'x' + WideChar($20AC) + Chr($E9) + Char($E9) + WideChar(233);"},
     0,
     "Euro"},
    {kStringVariable, {"  S := UnicodeChar($20AC);", "  S := S + Chr($E9);"}, 1, "S"},
    {{}, {"const", "  Cut: String[3] = 'ab'#$E9'cd';"}, 0, "Cut", 3},
};

// A NUL byte inside a quoted literal is a blank to the compiler.
const Selection kRawNul[] = {
    {{}, {"const", "  Raw = 'a\0b'#0'\0';"s}, 0, "Raw"},
};

// The text of the item numbered `item`, read after the ones before it.
std::string ItemText(std::string_view source, StringKind strings, std::size_t item,
                     DeclarationShape& shape) {
    DeclarationReader reader(source, strings);
    std::string text;
    StringTextSink sink(text);
    for (std::size_t i = 0; i <= item; ++i) {
        text.clear();
        if (!reader.Next(sink, &shape)) {
            return "(no item " + std::to_string(item) + ")";
        }
    }
    return text;
}

void ExpectSelectionsReadAsCompiled(std::span<const Selection> selections, StringKind strings) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    std::vector<PascalDeclaration> declarations;
    for (const Selection& s : selections) {
        declarations.push_back({testing::kSelection, s.written, s.lines, s.context});
    }
    std::vector<const PascalDeclaration*> all;
    for (const PascalDeclaration& d : declarations) {
        all.push_back(&d);
    }
    testing::TempFolder folder;
    for (const testing::CompilerSetup* setup : testing::SetupsOf(strings)) {
        SCOPED_TRACE(setup->Name());
        const testing::PascalProgram program(all, *setup);
        const testing::PascalRun run =
            testing::CompileAndRun(*fpc, folder.Path(), program.Source(), setup->mode);
        ASSERT_TRUE(run.compiled) << run.messages;
        const auto values = testing::ReadWrittenValues(run.output);
        for (std::size_t i = 0; i < selections.size(); ++i) {
            const std::string source(selections[i].lines.Text());
            SCOPED_TRACE(source);
            ASSERT_TRUE(values.contains(i));
            DeclarationShape shape;
            try {
                EXPECT_EQ(ItemText(source, strings, selections[i].item, shape),
                          AsReadBack(values.at(i)));
                EXPECT_EQ(shape.cut_to, selections[i].cut_to);
            } catch (const EDeclarationSyntax& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
}

TEST(ReverseCompile, SelectionsReadAsFreePascalReadsThem) {
    ExpectSelectionsReadAsCompiled(kSelections, StringKind::Utf8);
    ExpectSelectionsReadAsCompiled(kSelections, StringKind::Utf16);
}

TEST(ReverseCompile, CastsToCharactersReadAsFreePascalReadsThem) {
    ExpectSelectionsReadAsCompiled(kUtf8Selections, StringKind::Utf8);
    ExpectSelectionsReadAsCompiled(kUtf16Selections, StringKind::Utf16);
}

TEST(ReverseCompile, ANulByteInALiteralReadsAsFreePascalReadsIt) {
    ExpectSelectionsReadAsCompiled(kRawNul, StringKind::Utf8);
    ExpectSelectionsReadAsCompiled(kRawNul, StringKind::Utf16);
}

}  // namespace
}  // namespace quotary
