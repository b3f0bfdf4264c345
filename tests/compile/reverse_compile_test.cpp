// The way back against the compiler: declarations written by hand in the
// classic syntax are compiled by Free Pascal in the setups of a kind of
// strings, and the text the declaration reader gives for each, reading for
// that kind, must be the string the program holds (its line breaks,
// whichever they are, one LF each, and one after the last line).

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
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

}  // namespace
}  // namespace quotary
