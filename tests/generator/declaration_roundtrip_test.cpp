// The way there and back: reading what Generate made gives the input's lines
// as Generate quoted them, and the shape it was made in; with every value of
// every output option.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_reader.h"
#include "generator/output_options.h"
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

// The text the way back gives for `input` written with `options`: every line
// trimmed, its tabs as the option writes them; with no line break between
// the lines, they run together into one.
std::string ExpectedText(const LineList& input, const OutputOptions& options) {
    std::string text;
    for (std::string_view line : input) {
        for (char c : TrimTrailingBlanks(line)) {
            text += c == '\t' && options.tabs == TabStyle::Spaces ? std::string(8, ' ')
                                                                  : std::string(1, c);
        }
        if (options.line_break != LineBreakStyle::None) {
            text += '\n';
        }
    }
    if (options.line_break == LineBreakStyle::None) {
        text += '\n';
    }
    return text;
}

// Reads back every declaration Generate makes of `input`, in every form,
// with every prefix and comment style.
void ExpectEveryWayBack(const LineList& input, const OutputOptions& options = {}) {
    // A byte that is no UTF-8 has no UTF-16 code: where strings hold UTF-16
    // its code stands for another character.
    if (options.strings == StringKind::Utf16 && options.escape == EscapeStyle::NonAscii &&
        !IsUtf8(input.Text())) {
        return;
    }
    const std::string expected = ExpectedText(input, options);
    for (int mode = 0; mode < kBuildAsModeCount; ++mode) {
        const std::string identifier = kIdentifiers[mode % std::size(kIdentifiers)];
        for (int prefix : kPrefixes) {
            const LineList declaration = BuildDeclaration(input, identifier, mode, prefix, options);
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
                ASSERT_NO_THROW(
                    EXPECT_EQ(DeclarationText(joined, options.strings, &shape), expected));
                EXPECT_EQ(shape, BuiltInShape(mode, identifier, static_cast<std::size_t>(prefix)));
            }
        }
    }
}

const LineList kTableInputs[] = {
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

TEST(DeclarationRoundTrip, Table) {
    for (const LineList& input : kTableInputs) {
        SCOPED_TRACE(input.Text());
        ExpectEveryWayBack(input);
    }
}

// Every value of every option, in every combination with the others.
std::vector<OutputOptions> EveryOptionCombination() {
    std::vector<OutputOptions> all;
    for (int line_break = 0; line_break < std::ssize(kLineBreakWords); ++line_break) {
        for (int tabs = 0; tabs < std::ssize(kTabWords); ++tabs) {
            for (int max_literal : {0, 1, 2, 7, 80}) {
                for (int literal = 0; literal < std::ssize(kLiteralWords); ++literal) {
                    for (int escape = 0; escape < std::ssize(kEscapeWords); ++escape) {
                        for (int strings = 0; strings < std::ssize(kStringKindWords); ++strings) {
                            all.push_back({static_cast<LineBreakStyle>(line_break),
                                           static_cast<TabStyle>(tabs), max_literal,
                                           static_cast<LiteralStyle>(literal),
                                           static_cast<EscapeStyle>(escape),
                                           static_cast<StringKind>(strings)});
                        }
                    }
                }
            }
        }
    }
    return all;
}

std::string Described(const OutputOptions& o) {
    return "line break " + std::string(kLineBreakWords[static_cast<int>(o.line_break)]) +
           ", tabs " + std::string(kTabWords[static_cast<int>(o.tabs)]) + ", max literal " +
           std::to_string(o.max_literal) + ", " +
           std::string(kLiteralWords[static_cast<int>(o.literal)]) + ", escape " +
           std::string(kEscapeWords[static_cast<int>(o.escape)]) + ", strings " +
           std::string(kStringKindWords[static_cast<int>(o.strings)]);
}

// Lines with what the options act on: codes to write, pieces to split near a
// doubled apostrophe or inside UTF-8, runs of apostrophes for the delimiter,
// byte 26, bytes that are no UTF-8.
const LineList kOptionInputs[] = {
    {"It's\there", "", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "  end\t", ""},
    {"a\x1a"
     "b",
     "\x1a"
     "c",
     "\x01\x1f\x7f"
     "d"},
    {"\xff\xfe \x80\xc3 x\xe2\x82", "\xed\xa0\x80\xc0\xaf"},
    {"''''''", "a'''b", "'", "''"},
    {"abcdefg'hij''klm\xc3\xa9\xc3\xa9\xc3\xa9nop\tqrs"},
    {""},
    {" \t "},
    {"", "", "x"},
    {"'''", "  '''", "\t'''"},
};

TEST(DeclarationRoundTrip, EveryOptionCombination) {
    for (const OutputOptions& options : EveryOptionCombination()) {
        SCOPED_TRACE(Described(options));
        for (const LineList& input : kOptionInputs) {
            SCOPED_TRACE(input.Text());
            ExpectEveryWayBack(input, options);
            if (HasFatalFailure()) {
                return;
            }
        }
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

TEST(DeclarationRoundTrip, RandomInputsWithRandomOptions) {
    const std::vector<OutputOptions> combinations = EveryOptionCombination();
    std::mt19937 random(20240612);
    std::uniform_int_distribution<std::size_t> pick(0, combinations.size() - 1);
    for (int i = 0; i < 400; ++i) {
        LineList input = RandomInput(random);
        // Byte 26, an apostrophe, a UTF-8 sequence and a tab, cut at any point.
        input.Append(std::string("a\x1a'\xe2\x82\xac\t", static_cast<std::size_t>(i % 8)));
        const OutputOptions& options = combinations[pick(random)];
        SCOPED_TRACE(Described(options) + "\n" + input.Text());
        ExpectEveryWayBack(input, options);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace quotary
