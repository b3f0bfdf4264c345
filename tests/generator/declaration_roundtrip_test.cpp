// The way there and back: reading what Generate made gives the input's lines
// as Generate quoted them, and the shape it was made in.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_reader.h"
#include "runtime/exceptions.h"
#include "runtime/text.h"

namespace quotary {
namespace {

const TCommentStyles kStyles = {
    NoCommentStyle(),
    {"Standard single line { %s }", true, "{ %s }", "", ""},
    {"Standard multi line (* 80 ---- *)", false, "", "(*" + std::string(79, '-'),
     std::string(79, '-') + "*)"},
};

const char* const kIdentifiers[] = {"MyString", "S", "_query2"};
const int kPrefixes[] = {0, 2, 7};

// A line as Generate quotes it, without the quotes: trailing white space
// gone, tabs as eight spaces, apostrophes single.
std::string AsQuoted(std::string_view line) {
    std::string out;
    for (char c : TrimRight(line)) {
        out += c == '\t' ? std::string(8, ' ') : std::string(1, c);
    }
    return out;
}

std::string ExpectedText(const LineList& input) {
    std::string text;
    for (std::string_view line : input) {
        text += AsQuoted(line) + "\n";
    }
    return text;
}

// Reads back every declaration Generate makes of `input`, in every form,
// with every prefix and comment style.
void ExpectEveryWayBack(const LineList& input) {
    const std::string expected = ExpectedText(input);
    for (int mode = 0; mode < kBuildAsModeCount; ++mode) {
        const std::string identifier = kIdentifiers[mode % std::size(kIdentifiers)];
        for (int prefix : kPrefixes) {
            const LineList declaration = BuildDeclaration(input, identifier, mode, prefix);
            for (std::size_t style = 0; style < kStyles.size(); ++style) {
                std::string joined;
                try {
                    joined = InsertComment(declaration, input, kStyles, style).Text();
                } catch (const EConvertError&) {
                    continue;  // a comment the insertion refuses
                }
                SCOPED_TRACE("form " + std::to_string(mode) + ", prefix " + std::to_string(prefix) +
                             ", style " + std::to_string(style) + ":\n" + joined);
                DeclarationShape shape;
                ASSERT_NO_THROW(EXPECT_EQ(DeclarationText(joined, &shape), expected));
                EXPECT_EQ(shape, (DeclarationShape{mode == bamStringOnly ? "" : identifier, mode,
                                                   static_cast<std::size_t>(prefix)}));
            }
        }
    }
}

TEST(DeclarationRoundTrip, Table) {
    const LineList inputs[] = {
        {"Hello, world"},
        {"first line", "second line"},
        {"It's here", "", "\tindented", "   ", "end  ", ""},
        {""},
        {" \t "},
        {"", "x"},
        {"a", "", "\t"},
        {"'"},
        {"''", "'''", "'''''"},
        {"#13#10 +", "sLineBreak", "'a' + 'b';"},
        {"{ not a comment }", "(* nor this *)", "// nor this"},
        {"{$IFDEF X}", "(*$R+*)"},
        {"\xe2\x80\x9cquoted\xe2\x80\x9d", "\xff\xfe", "\x01\x7f"},
        {"  first line", "second line  ", ""},
        {std::string(3000, 'x')},
    };
    for (const LineList& input : inputs) {
        SCOPED_TRACE(input.Text());
        ExpectEveryWayBack(input);
    }
}

// Lines of bytes that matter to either side: apostrophes, tabs, blanks and
// control bytes at the ends, comment and code characters, bytes above 127.
LineList RandomInput(std::mt19937& random) {
    static const std::string kBytes = "ab Z09_''''\t\t  #$+;:={}(*)/\x01\x1f\x7f\x80\xc3\xa9\xff";
    std::uniform_int_distribution<int> line_count(1, 6);
    std::uniform_int_distribution<int> line_size(0, 12);
    std::uniform_int_distribution<std::size_t> byte(0, kBytes.size() - 1);
    LineList input;
    for (int i = line_count(random); i > 0; --i) {
        std::string line;
        for (int j = line_size(random); j > 0; --j) {
            line += kBytes[byte(random)];
        }
        input.Append(line);
    }
    return input;
}

TEST(DeclarationRoundTrip, RandomInputs) {
    std::mt19937 random(20240611);
    for (int i = 0; i < 400; ++i) {
        const LineList input = RandomInput(random);
        SCOPED_TRACE(input.Text());
        ExpectEveryWayBack(input);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace quotary
