// The way back against the compiler: declarations written by hand in the
// classic syntax are compiled by Free Pascal, and the text the declaration
// reader gives for each must be the string the program holds (its line
// breaks, whichever they are, one LF each, and one after the last line).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generator/declaration.h"
#include "generator/declaration_reader.h"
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

// Codes stay below 128: above it Free Pascal's strings take #n as a byte,
// where the reader, like a Unicode compiler, takes it as a code point.
const HandWritten kDeclarations[] = {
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

TEST(ReverseCompile, HandWrittenDeclarationsReadAsFreePascalReadsThem) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    std::vector<PascalDeclaration> declarations;
    for (const HandWritten& d : kDeclarations) {
        declarations.push_back({d.form, d.identifier, d.lines});
    }
    std::vector<const PascalDeclaration*> all;
    for (const PascalDeclaration& d : declarations) {
        all.push_back(&d);
    }
    const testing::PascalProgram program(all);
    testing::TempFolder folder;
    for (const testing::PascalMode mode : testing::kPascalModes) {
        SCOPED_TRACE(testing::ModeName(mode));
        const testing::PascalRun run =
            testing::CompileAndRun(*fpc, folder.Path(), program.Source(), mode);
        ASSERT_TRUE(run.compiled) << run.messages;
        const auto values = testing::ReadWrittenValues(run.output);
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            const std::string source(declarations[i].lines.Text());
            SCOPED_TRACE(source);
            ASSERT_TRUE(values.contains(i));
            DeclarationShape shape;
            EXPECT_EQ(DeclarationText(source, StringKind::Utf8, &shape), AsReadBack(values.at(i)));
            EXPECT_EQ(shape.build_as, declarations[i].form);
        }
    }
}

}  // namespace
}  // namespace quotary
