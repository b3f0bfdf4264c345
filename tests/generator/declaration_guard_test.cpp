/*
 * Checks that a generated declaration keeps the text a text, whatever name, form and options it is
 * put together from. Written runs WriteGenerated into a line list and turns a refusal into a
 * string, so accepted and refused runs can be compared alike. One test expects DeclarationFault,
 * which gets only the choices, and the guard at both reaches to give the same message. Another
 * expects both reaches to write the same output, and the last drives DeclarationGuard by hand with
 * pieces that are no literals.
 */
#include "generator/declaration_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/build_form.h"
#include "generator/comment.h"
#include "generator/declaration_check.h"
#include "generator/generation.h"
#include "runtime/line_list.h"
#include "runtime/line_writers.h"

namespace quotary {
namespace {

// A form takes precedence over build_as: when one is given, build_as is replaced by
// kBuildAsModeCount, one past the built-in modes numbered from 0. The 0 that callers pass together
// with a form therefore has no effect.
GenerateChoices Choices(std::string name, int build_as, OutputOptions output = {},
                        std::optional<TBuildForm> form = std::nullopt) {
    GenerateChoices choices{std::move(name), build_as, 2, output, std::nullopt};
    if (form) {
        choices.build_as = kBuildAsModeCount;
        choices.form = std::move(form);
    }
    return choices;
}

// Makes a form that wraps the text once, with one part ahead of the whole literal and one behind
// it. The three empty fields are those that the line-by-line forms with "%s.Add(" fill.
TBuildForm Expression(std::string before, std::string after) {
    return {"n", false, std::move(before), "", "", "", std::move(after)};
}

// What Generate writes, the text's bytes taken or read, or the guard's
// refusal as "refused: <message>".
std::string Written(const GenerateChoices& given, const LineList& text, GuardReach reach,
                    const std::optional<Comment>& comment = std::nullopt) {
    // Works on a copy because the line count must match the text given here, whatever the caller's
    // choices hold.
    GenerateChoices choices = given;
    choices.line_count = text.Count();
    LineList output;
    LineListWriter writer(output);
    LineListReader whole_text(text);
    LineListReader lines(text);
    // Only the guard's own exception becomes a string; another one leaves the function and fails
    // the test. What was written before a refusal is dropped with the local output.
    try {
        WriteGenerated(comment, whole_text, lines, choices, writer, reach);
    } catch (const EUnsafeDeclaration& e) {
        return std::string("refused: ") + e.what();
    }
    return output.Text();
}

// Names and forms that the checks of their own pass but that, put
// together, would not keep the text a text, and forms that no check saw:
// the check before a run and the guard while it writes refuse each alike.
struct GuardCase {
    std::string what;
    GenerateChoices choices;
    std::string message;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of GuardCase. Without it a failing case would be shown as raw bytes instead of its description.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.what;
}

class GuardRefuses : public testing::TestWithParam<GuardCase> {};

TEST_P(GuardRefuses, BeforeAndWhileWriting) {
    const GuardCase& c = GetParam();
    EXPECT_EQ(DeclarationFault(c.choices).value_or("none"), c.message);
    const LineList text{"one", "", "it's two"};
    for (GuardReach reach : {GuardReach::Frame, GuardReach::Whole}) {
        EXPECT_EQ(Written(c.choices, text, reach), "refused: " + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, GuardRefuses,
    testing::Values(
        GuardCase{"a name's slash and a form's", Choices("P/", 0, {}, Expression("%s/ := ", ";")),
                  "The declaration would start the text inside a // comment on line 1"},
        GuardCase{"a name's bracket and a form's star",
                  Choices("X(", 0, {}, Expression("%s* := ", ";")),
                  "The declaration would start the text inside a comment on line 1"},
        GuardCase{"a name's caret and a form's apostrophe",
                  Choices("P^", 0, {}, Expression("%s'x' + ", ";")),
                  "The declaration would hold \"^'\", which compilers read in two ways, on line 1"},
        GuardCase{"an apostrophe in the name", Choices("S := '", bamValue),
                  "The declaration would start the text inside a string on line 1"},
        GuardCase{
            "a directive behind nesting comments",
            Choices("S", 0, {}, Expression("{ { } (* } {$DEFINE EVIL} { *) // }%n%s := ", ";")),
            "The declaration would hold a compiler directive, \"{$DEFINE EVIL}\", on line "
            "1 in Free Pascal's own modes (fpc, objfpc), where comments nest"},
        GuardCase{"the same, mirrored",
                  Choices("S", 0, {}, Expression("{ { } {$DEFINE EVIL} }%n%s := ", ";")),
                  "The declaration would hold a compiler directive, \"{$DEFINE EVIL}\", on line "
                  "1 in Delphi mode, where comments do not nest"},
        GuardCase{"between the lines",
                  Choices("S", 0, {},
                          TBuildForm{"n", true, "", "%s.Add(", ");",
                                     " { { } (* } {$I ../secret.inc} { *)", ""}),
                  "The declaration would hold a compiler directive, \"{$I ../secret.inc}\", on "
                  "line 1 in Free Pascal's own modes (fpc, objfpc), where comments nest"},
        GuardCase{"byte 26 in a comment", Choices("S", 0, {}, Expression("{ \x1A } %s := ", ";")),
                  "The declaration would hold byte 26, where the compiler stops reading, on line "
                  "1"},
        GuardCase{"a comment left open", Choices("S", 0, {}, Expression("%s := ", "; (* ")),
                  "The declaration would leave a comment open at its end"},
        GuardCase{"a line comment before the literal",
                  Choices("S", 0, {}, Expression("%s := // ", ";")),
                  "The declaration would start the text inside a // comment on line 1"},
        GuardCase{
            "a line comment that hides a multi-line literal's delimiter",
            Choices("S", 0, {.literal = LiteralStyle::MultiLine}, Expression("%s := // ", ";")),
            "The declaration would put the text into the code on line 2"}));

// The guard reads the whole declaration when asked to, and else takes the
// text's own bytes from the writers that make them: both give the same
// declaration, and the same refusal, for every form, option and text.
TEST(DeclarationGuard, TakesTheTextAsItWouldReadIt) {
    // The name used with the built-in modes has braces inside a quoted string. Taking them for a
    // comment would make the guard refuse a valid declaration, which the last check in the loops
    // would report.
    std::vector<GenerateChoices> choices;
    for (int form = 0; form < kBuildAsModeCount; ++form) {
        choices.push_back(Choices("Values['{x}']", form));
    }
    for (const TBuildForm& form : ReadyMadeForms()) {
        choices.push_back(Choices("L", 0, {}, form));
    }
    choices.push_back(Choices("S", 0, {}, Expression("{ a } (* b *) %s := ", "; // done")));
    choices.push_back(
        Choices("S", 0, {}, TBuildForm{"n", true, "", "%s.Add(", "); { line }", "", ""}));
    const std::vector<OutputOptions> options = {
        {},
        {.line_break = LineBreakStyle::SLineBreak, .tabs = TabStyle::Code},
        {.line_break = LineBreakStyle::LineEnding, .max_literal = 3},
        {.line_break = LineBreakStyle::None, .escape = EscapeStyle::NonAscii},
        {.line_break = LineBreakStyle::Lf, .literal = LiteralStyle::MultiLine},
    };
    const Comment comment{"{ a comment\r\n  of two lines }", false};
    // Taken by value because the loop below changes the output options, which must not reach the
    // stored choices.
    for (GenerateChoices c : choices) {
        for (const OutputOptions& output : options) {
            c.output = output;
            for (const LineList& text : SampleTexts()) {
                const std::string whole = Written(c, text, GuardReach::Whole, comment);
                EXPECT_EQ(Written(c, text, GuardReach::Frame, comment), whole)
                    << c.identifier << " " << c.build_as << " " << text.Text();
                // Equal results would also come from two equal refusals, so this makes sure that
                // the declaration was really written.
                EXPECT_EQ(whole.find("refused"), std::string::npos) << whole;
            }
        }
    }
}

// Read whole, a piece of text must be quoted as a literal is; taken, it
// must at least open and close as one.
TEST(DeclarationGuard, RefusesAPieceOfTextThatIsNoLiteral) {
    // The first two pieces both lack quotes, but the message depends on the reach: read whole, the
    // letters are found standing in the code, while the frame check misses the apostrophes at the
    // ends. "'a' b'" has both of those, yet its second apostrophe already closes the string and
    // leaves b outside.
    const struct {
        std::string_view bytes;
        GuardReach reach;
        std::string message;
    } cases[] = {
        {"abc", GuardReach::Whole, "The declaration would put the text into the code on line 1"},
        {"xyz", GuardReach::Frame, "The declaration would cut a literal short on line 1"},
        {"'xyz", GuardReach::Frame, "The declaration would cut a literal short on line 1"},
        {"'a' b'", GuardReach::Whole, "The declaration would put the text into the code on line 1"},
    };
    for (const auto& c : cases) {
        std::string written;
        StringLineWriter out(written);
        DeclarationGuard<StringLineWriter> guard(out, c.reach);
        // The calls keep the order of a real run: the text is opened and closed inside a line, and
        // Finish comes after the last line. A refusal may come from any of them, so all stand in
        // the try block, and the failure is reported only if none throws.
        try {
            guard.BeginLine(0);
            guard.Append("S := ");
            guard.BeginText(TextKind::Literal);
            guard.Append(c.bytes);
            guard.EndText();
            guard.Append(";");
            guard.EndLine();
            guard.Finish();
            ADD_FAILURE() << c.bytes << " passed";
        } catch (const EUnsafeDeclaration& e) {
            EXPECT_EQ(e.what(), c.message) << c.bytes;
        }
    }
}

}  // namespace
}  // namespace quotary
