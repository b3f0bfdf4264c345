// Generated declarations put before a real compiler: Free Pascal compiles
// them in the setups of the kind of strings they are written for, its delphi
// and objfpc modes for UTF-8 and those whose String is UTF-16 for UTF-16, and
// each declared string must hold the text's value. A comment that the
// insertion writes must compile as a comment: in its style, or as "//" lines
// for a text the style cannot hold; a style that makes no comment at all the
// insertion must refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generator/build_form.h"
#include "generator/build_form_check.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_reader.h"
#include "generator/output_options.h"
#include "runtime/exceptions.h"
#include "tests/compile/compile_check.h"
#include "tests/compile/compiler_setup.h"
#include "tests/compile/expected_value.h"
#include "tests/compile/free_pascal.h"

namespace quotary {
namespace {

using testing::CompileCase;
using testing::CompileCases;
using testing::CompileReport;
using testing::CompilerSetup;
using testing::OutputVariant;

// The output column: every case of the tables runs once for each row, so an
// option the generator gains is one more row here, with the value its
// declarations must give.

// Every line without its trailing spaces and tabs and with each tab as eight
// spaces; the lines joined by CR LF, none after the last.
std::string PlainValue(const LineList& text) {
    std::string value;
    bool first = true;
    for (std::string_view line : text) {
        if (!first) {
            value.append("\r\n");
        }
        first = false;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        for (char c : line) {
            if (c == '\t') {
                value.append(8, ' ');
            } else {
                value.push_back(c);
            }
        }
    }
    return value;
}

LineList BuildPlain(const LineList& text, std::string_view identifier, int form, int prefix) {
    return BuildDeclaration(text, identifier, form, ReadyMadeForms(), prefix);
}

constexpr OutputOptions Lf{LineBreakStyle::Lf};
constexpr OutputOptions SLineBreak{LineBreakStyle::SLineBreak};
constexpr OutputOptions LineEnding{LineBreakStyle::LineEnding};
constexpr OutputOptions NoBreak{LineBreakStyle::None};
constexpr OutputOptions TabCodes{.tabs = TabStyle::Code};
constexpr OutputOptions Split1{.max_literal = 1};
constexpr OutputOptions Split3{.max_literal = 3};
constexpr OutputOptions Split80{.max_literal = 80};
constexpr OutputOptions Split255{.max_literal = 255};
constexpr OutputOptions ControlCodes{.escape = EscapeStyle::Control};
constexpr OutputOptions NonAsciiCodes{.escape = EscapeStyle::NonAscii};
constexpr OutputOptions Heaviest{.max_literal = 80, .escape = EscapeStyle::NonAscii};
constexpr OutputOptions AllCodes{.line_break = LineBreakStyle::Lf,
                                 .tabs = TabStyle::Code,
                                 .max_literal = 5,
                                 .escape = EscapeStyle::NonAscii};
// The same with codes for UTF-16 strings: a code for each UTF-16 unit.
constexpr OutputOptions NonAsciiUnits{.escape = EscapeStyle::NonAscii,
                                      .strings = StringKind::Utf16};
constexpr OutputOptions HeaviestUnits{
    .max_literal = 80, .escape = EscapeStyle::NonAscii, .strings = StringKind::Utf16};
constexpr OutputOptions AllUnits{.line_break = LineBreakStyle::Lf,
                                 .tabs = TabStyle::Code,
                                 .max_literal = 5,
                                 .escape = EscapeStyle::NonAscii,
                                 .strings = StringKind::Utf16};
constexpr OutputOptions Mixed{.line_break = LineBreakStyle::SLineBreak,
                              .tabs = TabStyle::Code,
                              .max_literal = 2,
                              .escape = EscapeStyle::Control};
// The multi-line kind writes classic literals for a text that it cannot hold;
// Free Pascal takes no multi-line literal, so only such texts reach it here.
constexpr OutputOptions MultiLineRefused{.line_break = LineBreakStyle::None,
                                         .literal = LiteralStyle::MultiLine};

// Each variant goes where the program's strings are of its kind: the
// declarations written for UTF-8 where String is an AnsiString, those for
// UTF-16 where it is UTF-16 (tests/compile/unicode_compile_test.cpp compiles
// bytes as they are in every setup).
template <OutputOptions kOptions>
constexpr OutputVariant With(std::string_view name) {
    return testing::VariantWith<kOptions>(name, testing::SetupsOf(kOptions.strings));
}

const OutputVariant kOutputs[] = {
    {"plain", BuildPlain, PlainValue, testing::kUtf8Setups, {}},
    With<Lf>("line break #10"),
    With<SLineBreak>("line break sLineBreak"),
    With<LineEnding>("line break LineEnding"),
    With<NoBreak>("no line break"),
    With<TabCodes>("tabs as #9"),
    With<Split1>("literals of 1"),
    With<Split3>("literals of 3"),
    With<Split80>("literals of 80"),
    With<Split255>("literals of 255"),
    With<ControlCodes>("control characters as codes"),
    With<NonAsciiCodes>("non-ASCII as codes"),
    With<Heaviest>("non-ASCII as codes in literals of 80"),
    With<AllCodes>("#10, #9, literals of 5, non-ASCII as codes"),
    With<NonAsciiUnits>("non-ASCII as UTF-16 codes"),
    With<HeaviestUnits>("non-ASCII as UTF-16 codes in literals of 80"),
    With<AllUnits>("#10, #9, literals of 5, non-ASCII as UTF-16 codes"),
    With<Mixed>("sLineBreak, #9, literals of 2, control characters as codes"),
    With<MultiLineRefused>("multi-line kind without line breaks"),
};

TCommentStyle Template(std::string tmpl) {
    return {tmpl, true, tmpl, "", ""};
}

const TCommentStyle kNoComment = NoCommentStyle();
const TCommentStyle kBraces = Template("{ %s }");
const TCommentStyle kFramed = {"framed", false, "", "(*" + std::string(79, '-'),
                               std::string(79, '-') + "*)"};

// None and every kind of comment, with the text right after its opener or not.
const TCommentStyle kCommentKinds[] = {
    kNoComment, kBraces, kFramed, Template("// %s"), Template("(* %s *)"), Template("{%s}")};

// ---------------------------------------------------------------------------
// The cases.

class PascalCompile : public ::testing::Test {
protected:
    void SetUp() override {
        fpc_ = testing::FindFreePascal();
        if (!fpc_) {
            GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH, so no declaration is "
                            "compiled; scripts/install-deps.sh installs it";
        }
    }

    // Runs the cases once for every output variant, but those `left_out`.
    void Compile(const std::vector<CompileCase>& cases, bool refusals_allowed,
                 bool (*left_out)(const CompileCase&, const OutputVariant&) = nullptr) {
        std::vector<CompileCase> all;
        for (const OutputVariant& output : kOutputs) {
            for (CompileCase c : cases) {
                if (left_out != nullptr && left_out(c, output)) {
                    continue;
                }
                c.output = &output;
                all.push_back(std::move(c));
            }
        }
        const CompileReport report = CompileCases(*fpc_, all, refusals_allowed);
        for (const std::string& failure : report.failures) {
            ADD_FAILURE() << failure;
        }
        std::cout << "[  compile ] " << report.Summary() << "\n";
    }

    std::optional<std::string> fpc_;
};

struct HardText {
    std::string what;
    LineList text;
};

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::vector<HardText> HardTexts() {
    std::string long_line;
    while (long_line.size() < 300) {
        long_line += "It's a long line, ";
    }
    long_line.resize(300);
    LineList many;
    for (int i = 1; i <= 40; ++i) {
        many.Append("line " + std::to_string(i));
    }
    return {
        {"apostrophes", {"It's", "'", "''", "'quoted'"}},
        {"tabs", {"\tindented", "a\tb\t\tc", "trailing tab\t"}},
        {"leading and trailing blanks", {"   indented", "  both  ", "trailing   "}},
        {"blank lines inside", {"first", "", "   ", "\t", "last"}},
        {"empty last line", {"first", "second", ""}},
        {"white-space last line", {"first", " \t "}},
        {"empty first line", {"", "second"}},
        {"one empty line", {""}},
        {"one white-space line", {" \t "}},
        {"only empty lines", {"", "", ""}},
        {"one character", {"x"}},
        {"UTF-8", {"Grüße aus Köln", "\u2018single\u2019 \u201Cdouble\u201D \u20AC \U0001F600"}},
        {"bytes that are no UTF-8", {"\xFF\xFE \x80\xC3", "\xE2\x82"}},
        {"control characters inside",
         {"a\x01"
          "b\x1F"
          "c\x7F"
          "d\x1B[0m"}},
        {"control characters at a line's end",
         {"a\x01", "\x1B", "form feed\x0C", "before blanks\x02 \t", "\x7F", "last\x1F"}},
        {"300-character line", {long_line, "after it"}},
        {"code look-alikes", {"#13#10 +", "'; Halt; x := '", "end.", "// not a comment"}},
        {"percent signs", {"100% %s %d %0:s"}},
        {"forty lines", many},
        {"apostrophes at the split points",
         {std::string(12, '\''), "a'b''c'''d''''e", std::string(79, 'x') + "'yy",
          std::string(254, 'x') + "''", "''" + std::string(2, 'x') + "'"}},
        {"UTF-8 at the split points",
         {Repeated("\xC3\xA9", 100), "x" + Repeated("\xE2\x82\xAC", 90),
          "xx" + Repeated("\xF0\x9F\x98\x80", 85), std::string(79, 'x') + "\xC3\xA9z",
          std::string(254, 'x') + "\xE2\x82\xAC\xF0\x9F\x98\x80"}},
        {"codes at the split points",
         {std::string(10, '\t') + "x",
          "a\x01\x02\x03"
          "b\x7F",
          std::string(79, 'x') + "\ty", std::string(79, 'x') + "\x1B[0m",
          "\xFF" + std::string(79, 'x') + "\xFF\xFE"}},
    };
}

TEST_F(PascalCompile, HardCasesGiveTheirValue) {
    const std::string identifiers[] = {"MyString", "S", "A_Rather_Long_Identifier_42"};
    const TCommentStyle comments[] = {kNoComment, kBraces, kFramed};
    std::vector<CompileCase> cases;
    for (const HardText& hard : HardTexts()) {
        for (int form = 0; form < kBuildAsModeCount; ++form) {
            for (const TCommentStyle& comment : comments) {
                const std::size_t n = cases.size();
                cases.push_back({hard.what, hard.text, form, static_cast<int>(n % 7),
                                 identifiers[n % 3], comment});
            }
        }
    }
    Compile(cases, false);
}

// Every ready-made form under every output option: a list's and a builder's
// lines are added in order, an array's elements are the lines, a resource
// string is the text; and the way back reads each declaration as its text
// (for UTF-16 strings, a byte that is no UTF-8 as the character of its number).
TEST_F(PascalCompile, ReadyMadeFormsGiveTheirValues) {
    const std::string identifiers[] = {"L", "MyString", "A_Rather_Long_Identifier_42"};
    std::vector<CompileCase> cases;
    for (const HardText& hard : HardTexts()) {
        for (int form = testing::kAddPerLine; form <= testing::kResourceString; ++form) {
            const std::size_t n = cases.size();
            cases.push_back({hard.what, hard.text, form, static_cast<int>(n % 7),
                             identifiers[n % 3], n % 5 == 0 ? kBraces : kNoComment});
        }
    }
    for (const OutputVariant& output : kOutputs) {
        for (const CompileCase& c : cases) {
            const TBuildForm& form =
                ReadyMadeForms().at(static_cast<std::size_t>(c.form - kBuildAsModeCount));
            const LineList declaration = output.build(c.text, c.identifier, c.form, c.prefix);
            const OutputOptions options = OptionsForForm(form, output.options);
            EXPECT_EQ(DeclarationText(declaration.Text(), output.options.strings),
                      testing::ReadBackValue(TextAsWritten(c.text, options, form.PerLine),
                                             options.escape, options.strings))
                << c.what << ", " << form.Name << ", " << output.name;
        }
    }
    // Free Pascal 3.2's TStringList, its builders' AppendLine and its
    // resource strings hold AnsiStrings whatever String is, and where it is
    // UTF-16 they lose non-ASCII characters on the way: those three take the
    // variants for UTF-16 strings with texts of ASCII only; the array holds
    // them all.
    Compile(cases, false, [](const CompileCase& c, const OutputVariant& output) {
        const std::string& text = c.text.Text();
        return output.options.strings == StringKind::Utf16 && c.form != testing::kArrayOfStrings &&
               std::any_of(text.begin(), text.end(),
                           [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    });
}

// Byte 26 ends a Free Pascal source file wherever it stands, a literal or a
// comment included: Generate writes it as a code, and a comment shows it as
// ^Z, in every style.
TEST_F(PascalCompile, Byte26GivesItsValue) {
    const LineList texts[] = {
        {"a\x1A"
         "b"},
        {"\x1A"
         "start",
         "in\x1A\x1Athe middle", "end \x1A"},
        {"\x1A", "'\x1A'",
         "\t\x1A\t"
         "x"},
        {"\xC3\xA9\x1A\xE2\x82\xAC" + std::string(100, '\x1A') + "z"},
    };
    std::vector<CompileCase> cases;
    for (const LineList& text : texts) {
        for (int form = 0; form < kBuildAsModeCount; ++form) {
            for (const TCommentStyle& comment : kCommentKinds) {
                cases.push_back({"byte 26", text, form, form, "S", comment});
            }
        }
    }
    Compile(cases, false);
}

// Random texts from pieces that matter to a literal or a comment, weighted so
// that most texts still make sound comments.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : random_(seed) {}

    LineList Text() {
        LineList text;
        const int lines = Pick({1, 1, 1, 2, 2, 3, 4, 6});
        for (int i = 0; i < lines; ++i) {
            text.Append(Line());
        }
        return text;
    }

    template <class T>
    T Pick(std::initializer_list<T> choices) {
        std::uniform_int_distribution<std::size_t> at(0, choices.size() - 1);
        return choices.begin()[at(random_)];
    }

    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::string Line() {
        std::string line;
        const int pieces = Pick({0, 1, 3, 5, 8, 12});
        for (int i = 0; i < pieces; ++i) {
            line += Piece();
        }
        if (Number(0, 5) == 0) {
            line += Pick<std::string_view>({" ", "\t", "  \t ", "\x1F"});
        }
        return line;
    }

    std::string_view Piece() {
        const int kind = Number(0, 19);
        if (kind < 9) {
            return Pick<std::string_view>({"a", "Text", "x9", "_", "word", "Q", "Zz", "end"});
        }
        if (kind < 12) {
            return Pick<std::string_view>({" ", "  ", "\t"});
        }
        if (kind < 14) {
            return Pick<std::string_view>({"'", "''", "#13#10", "+", ";", "%", "%s", "#"});
        }
        if (kind < 16) {
            return Pick<std::string_view>({"{", "}", "(*", "*)", "//", "$", "(", "*", ")", "/"});
        }
        if (kind < 18) {
            return Pick<std::string_view>(
                {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE2\x80\x99", "\xFF", "\x80"});
        }
        return Pick<std::string_view>({"\x01", "\x08", "\x1A", "\x1B", "\x1F", "\x7F"});
    }

    std::mt19937 random_;
};

unsigned RandomSeed() {
    // QUOTARY_COMPILE_SEED=<n> repeats the batch with other texts.
    const char* seed = std::getenv("QUOTARY_COMPILE_SEED");
    return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20240611u;
}

TEST_F(PascalCompile, RandomTextsGiveTheirValueOrTheCommentIsRefused) {
    const unsigned seed = RandomSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TCommentStyle comments[] = {
        kNoComment,           kBraces,          kFramed,        Template("// %s"),
        Template("(* %s *)"), Template("{%s}"), Template("%s"), Template("{ %-30.12s }")};
    RandomTexts random(seed);
    std::vector<CompileCase> cases;
    for (int t = 0; t < 24; ++t) {
        const LineList text = random.Text();
        const std::string what = "random text " + std::to_string(t);
        for (int form = 0; form < kBuildAsModeCount; ++form) {
            for (int prefix : {0, random.Number(1, 12)}) {
                for (const TCommentStyle& comment : comments) {
                    cases.push_back(
                        {what, text, form, prefix,
                         random.Pick<std::string>({"S", "MyString", "A_Long_Identifier_7"}),
                         comment});
                }
            }
        }
    }
    Compile(cases, true);
}

// A text that would break out of its style's comment, become code, swallow
// the declaration or turn into a compiler directive goes as "//" lines, which
// hold any text; a style that makes no comment at all is still refused.
TEST_F(PascalCompile, TextsTheStyleCannotHoldGoAsLineComments) {
    const struct {
        const char* what;
        LineList text;
        TCommentStyle style;
    } cases[] = {
        {"} under { %s }", {"a } b"}, kBraces},
        {"} on a later line under { %s }", {"first", "a } b"}, kBraces},
        {"{ under { %s }, open where comments nest", {"a { b"}, kBraces},
        {"*) under the framed style", {"x *) y"}, kFramed},
        {"(* under the framed style, open where comments nest", {"x (* y"}, kFramed},
        {"several lines under // %s", {"one", "", "  two", "\tthree // }"}, Template("// %s")},
        {"{%s} and a text starting with $", {"$DEFINE EVIL", "{$I other.inc}"}, Template("{%s}")},
        {"(*%s*) and a text starting with $", {"$I other.inc"}, Template("(*%s*)")},
        {"} and byte 26 under a cut template", {"a}\x1A", "b"}, Template("{ Text: %.4s }")},
    };
    std::vector<CompileCase> compiled;
    for (const auto& c : cases) {
        bool as_line_comments = false;
        InsertComment(BuildDeclaration(c.text, "S", bamValue, 2), c.text, {kNoComment, c.style}, 1,
                      &as_line_comments);
        EXPECT_TRUE(as_line_comments) << c.what;
        for (int form = 0; form < kBuildAsModeCount; ++form) {
            compiled.push_back({c.what, c.text, form, form, "S", c.style});
        }
    }
    Compile(compiled, false);

    const LineList text{"plain text"};
    EXPECT_THROW(InsertComment(BuildDeclaration(text, "S", bamValue, 2), text,
                               {kNoComment, Template("%s")}, 1),
                 EConvertError);
}

}  // namespace
}  // namespace quotary
