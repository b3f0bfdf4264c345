/*
 * Checks the text that user-defined build forms produce and the faults found in their templates.
 * In the first half a case carries a form, a text and output options, and BuildDeclaration's
 * result is compared with the expected declaration character by character. In the second half a
 * case carries only a form, and FormFault's answer is compared with a full message, or with an
 * empty one for a form that passes. Both halves are table driven: a parameterized suite holds one
 * test body, and the instantiations supply the cases, grouped by topic. The ready-made forms serve
 * as samples in both, picked by their position in the list.
 */
#include "generator/build_form.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/build_form_check.h"

namespace quotary {
namespace {

// Gives a reference into the list, not a copy, so the list behind ReadyMadeForms must live as long
// as the tests do. The calls below run while the namespace's variables are initialized, before
// main, so the list must also be ready that early.
const TBuildForm& ReadyMade(std::size_t index) {
    return ReadyMadeForms().at(index);
}
// The four names depend on the order of ReadyMadeForms: 0 adds to a TStrings, 1 calls AppendLine,
// 2 declares an array, 3 a resource string. If a form is inserted before one of them or the list
// is sorted, these indexes must follow, or the cases below compare one form's output with
// another's.
const TBuildForm& kAdd = ReadyMade(0);
const TBuildForm& kAppendLine = ReadyMade(1);
const TBuildForm& kArray = ReadyMade(2);
const TBuildForm& kResourceString = ReadyMade(3);

// Three lines chosen for their edge cases: an empty line in the middle, an apostrophe that must be
// doubled, a tab, and blanks at the end. With default options the last line comes out as 'it''s'
// and 'here' in one literal, the tab turned into blanks and the two blanks at the end gone.
const LineList kThreeLines{"select *", "", "it's\there  "};

// ---------------------------------------------------------------------------
// What a form writes: its templates with the identifier and the numbers in
// place, the literals as the output options write them.

struct FormCase {
    // Names the case in test output through PrintTo; the declaration built does not depend on it.
    std::string what;
    // When written as a braced list, the members are the name, whether the templates repeat per
    // line, then Before, LineBefore, LineAfter, Between and After. In { "n", true, "X := [", "(",
    // ")", ", ", "];" } the round brackets therefore go around each literal and the square ones
    // around the whole.
    TBuildForm form;
    LineList text;
    // Replaces %s in the templates. It may be a dotted path such as Query.SQL, and a form without
    // %s, like the bare expression, leaves it out of the output.
    std::string identifier;
    // Blanks put before the declaration's lines, on top of the alignment. With 1 and the Before
    // text "X := [" of 6 characters, the second literal starts after 7 blanks, right under the
    // first. Lines that are empty get none.
    int prefix = 2;
    // Left as {}, lines joined into one expression are separated by #13#10 and tabs become blanks;
    // a case names only the options it changes.
    OutputOptions options;
    std::string output;  // lines joined with CR LF
};

// GoogleTest finds this overload by the parameter's type, so it has to stay in the same namespace
// as FormCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.what;
}

// Has no state or set-up of its own: it only binds the test body to the FormCase tables. The
// instantiations below need prefixes that differ from each other within this suite.
class FormOutputs : public testing::TestWithParam<FormCase> {};

TEST_P(FormOutputs, AreTheTemplatesAroundTheLiterals) {
    const FormCase& c = GetParam();
    // Mode numbers below kBuildAsModeCount are the built-in forms, and the list's forms are
    // numbered on from there. With a list of one, kBuildAsModeCount itself selects the case's
    // form.
    const TBuildForms forms{c.form};
    // The comparison is exact, so the CR LF after the last line counts, and so does a blank at a
    // line's end, as the one that Between ", " leaves after ('a'),.
    EXPECT_EQ(BuildDeclaration(c.text, c.identifier, kBuildAsModeCount, forms, c.prefix, c.options)
                  .Text(),
              c.output);
}

// An empty line must not vanish: the per-line forms write '' for it, which keeps the array's three
// elements in step with its bounds 0..2. In the joined expression an empty line in the middle is
// its line break alone, #13#10, without a literal. Continuation lines are indented to the column
// of the first literal, so their blanks change with the identifier's length.
INSTANTIATE_TEST_SUITE_P(
    ReadyMade, FormOutputs,
    testing::Values(
        FormCase{"TStrings",
                 kAdd,
                 kThreeLines,
                 "Query.SQL",
                 2,
                 {},
                 "  Query.SQL.Add('select *');\r\n"
                 "  Query.SQL.Add('');\r\n"
                 "  Query.SQL.Add('it''s        here');\r\n"},
        FormCase{"TStringBuilder", kAppendLine, {"one"}, "SB", 0, {}, "SB.AppendLine('one');\r\n"},
        FormCase{"array",
                 kArray,
                 kThreeLines,
                 "Names",
                 2,
                 {},
                 "  const Names: array[0..2] of string = ('select *',\r\n"
                 "                                        '',\r\n"
                 "                                        'it''s        here');\r\n"},
        FormCase{"resourcestring",
                 kResourceString,
                 kThreeLines,
                 "SHello",
                 2,
                 {},
                 "  resourcestring\r\n"
                 "    SHello = 'select *'#13#10 +\r\n"
                 "             #13#10 +\r\n"
                 "             'it''s        here';\r\n"}));

// Every output option applies inside a form; the line break and the
// multi-line literal only where the form joins the lines into one expression.
INSTANTIATE_TEST_SUITE_P(
    OutputOptions, FormOutputs,
    testing::Values(FormCase{"split literals under their line's first",
                             kAdd,
                             {"abcdefg", "it's"},
                             "L",
                             0,
                             {.max_literal = 3},
                             "L.Add('abc' +\r\n"
                             "      'def' +\r\n"
                             "      'g');\r\n"
                             "L.Add('it''' +\r\n"
                             "      's');\r\n"},
                    FormCase{"tabs and characters as codes",
                             kArray,
                             {"a\tb", "\xC3\xBC"},
                             "A",
                             0,
                             {.tabs = TabStyle::Code, .escape = EscapeStyle::NonAscii},
                             "const A: array[0..1] of string = ('a'#9'b',\r\n"
                             "                                  #$C3#$BC);\r\n"},
                    FormCase{
                        "no line break and no multi-line literal per line",
                        kAppendLine,
                        {"a", "b"},
                        "SB",
                        0,
                        {.line_break = LineBreakStyle::None, .literal = LiteralStyle::MultiLine},
                        "SB.AppendLine('a');\r\n"
                        "SB.AppendLine('b');\r\n"},
                    FormCase{"the line break in an expression",
                             kResourceString,
                             {"a", "b"},
                             "S",
                             0,
                             {.line_break = LineBreakStyle::SLineBreak},
                             "resourcestring\r\n"
                             "  S = 'a' + sLineBreak +\r\n"
                             "      'b';\r\n"},
                    FormCase{"the multi-line literal in an expression",
                             kResourceString,
                             {"a", "it's"},
                             "S",
                             0,
                             {.literal = LiteralStyle::MultiLine},
                             "resourcestring\r\n"
                             "  S = '''\r\n"
                             "      a\r\n"
                             "      it's\r\n"
                             "      ''';\r\n"}));

// The placeholders, and the lines of a form's own.
INSTANTIATE_TEST_SUITE_P(
    Templates, FormOutputs,
    testing::Values(FormCase{"count, last index and a percent sign",
                             {"n", false, "%s := ", "", "", "", "; // %c lines, 0..%h, 100%%"},
                             {"a", "b"},
                             "S",
                             0,
                             {},
                             "S := 'a'#13#10 +\r\n"
                             "     'b'; // 2 lines, 0..1, 100%\r\n"},
                    FormCase{"lines before and after, empty ones empty",
                             {"n", false, "%n{ x }%n%s := ", "", "", "", ";%n%n"},
                             {"a"},
                             "S",
                             4,
                             {},
                             "\r\n"
                             "    { x }\r\n"
                             "    S := 'a';\r\n"
                             "\r\n"
                             "\r\n"},
                    FormCase{"per line, the first after Before, the others under it",
                             {"n", true, "X := [", "(", ")", ", ", "];"},
                             {"a", "b", "c"},
                             "S",
                             1,
                             {},
                             " X := [('a'), \r\n"
                             "       ('b'), \r\n"
                             "       ('c')];\r\n"},
                    FormCase{"the bare expression",
                             {"n", false, "", "", "", "", ""},
                             {"a", ""},
                             "S",
                             0,
                             {},
                             "'a'#13#10 +\r\n"
                             "''\r\n"}));

// Handing over a list of forms must not shift or replace the built-in modes: for every number
// below kBuildAsModeCount, the call with the list must give the same text as the call without it.
TEST(BuildDeclaration, TheBuiltInFormsStayAsTheyAre) {
    for (int mode = 0; mode < kBuildAsModeCount; ++mode) {
        EXPECT_EQ(BuildDeclaration(kThreeLines, "S", mode, ReadyMadeForms(), 2).Text(),
                  BuildDeclaration(kThreeLines, "S", mode, 2).Text());
    }
}

TEST(FormPlaceholders, AreFoundWhereverTheyStand) {
    // The array form has to know the number of lines for its upper bound, 0..2 for three lines, so
    // the last index counts as a use of the line count too.
    EXPECT_TRUE(UsesLineCount(kArray));
    EXPECT_FALSE(UsesLineCount(kAdd));
    // The placeholder stands in Between alone here, so a search limited to Before and After would
    // miss it.
    EXPECT_TRUE(UsesLineCount({"n", true, "", "", "", "{%c}", ""}));
    EXPECT_TRUE(UsesIdentifier(kAdd));
    // "%%s" is an escaped percent sign followed by the letter s. A plain search for "%s" would
    // find one at the second character, so the templates have to be scanned from the left, two
    // characters at a time after a percent sign.
    EXPECT_FALSE(UsesIdentifier({"n", false, "", "", "", "", "%%s"}));
}

// ---------------------------------------------------------------------------
// The checks: what would not compile for some text is refused, each fault
// with its message.

TEST(FormFault, PassesEveryReadyMadeForm) {
    // The ready-made forms go through the same checks as any other form, so a stricter rule in
    // FormFault that refuses one of them shows up here, with the form's name.
    for (const TBuildForm& form : ReadyMadeForms()) {
        EXPECT_EQ(FormFault(form), std::nullopt) << form.Name;
    }
}

// The message is compared whole, quoted template included, so rewording a message in the checker
// means changing it in these tables as well.
struct FaultCase {
    TBuildForm form;
    std::string message;  // empty: no fault
};

// Shows the five templates and not the form's name, because the helpers below name every form "n"
// and the name would not tell two cases apart.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.form.Before + " | " + c.form.LineBefore + " | " +
                                  c.form.LineAfter + " | " + c.form.Between + " | " + c.form.After);
}

class FormFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(FormFaults, AreToldWithTheTemplate) {
    const std::optional<std::string> fault = FormFault(GetParam().form);
    // A form without a fault gives no value, which value_or turns into the empty string that the
    // passing cases expect; one comparison thus serves both outcomes.
    EXPECT_EQ(fault.value_or(""), GetParam().message);
}

// Builds a form that joins all lines into one expression. The three per-line templates stay empty,
// so a fault can only come from the text before the expression or the one after it.
TBuildForm Expression(std::string before, std::string after) {
    return {"n", false, std::move(before), "", "", "", std::move(after)};
}
// Builds a form that repeats its templates for each line. The parameters are not in the order of
// the form's members: the texts around a line come first and the outer ones last, so that most
// cases need just two arguments.
TBuildForm PerLine(std::string line_before, std::string line_after, std::string between = "",
                   std::string before = "", std::string after = "") {
    // Puts the arguments back into member order. All five templates are strings, so a swapped pair
    // would still compile and only change what a case tests.
    return {"n",
            true,
            std::move(before),
            std::move(line_before),
            std::move(line_after),
            std::move(between),
            std::move(after)};
}

// The same text can be sound in one place and a fault in another. A // comment may end After,
// where nothing follows on its line, but in Before it would swallow the literals. %n may start a
// line in Before and After, not in the templates repeated per line. In 'it''s the doubled
// apostrophe belongs to the string, which therefore is still open at the end.
INSTANTIATE_TEST_SUITE_P(
    Templates, FormFaults,
    testing::Values(
        FaultCase{Expression("%s := { %%done } ", "; // %s, %c lines"), ""},
        FaultCase{Expression("%n%s := (", ");%n// end"), ""},
        FaultCase{Expression("%s := %d", ";"),
                  "The form would not compile: \"%s := %d\" holds \"%d\", which stands for "
                  "nothing (%s, %c, %h, %n and %% do)"},
        FaultCase{Expression("%s := ", ";%"),
                  "The form would not compile: \";%\" holds \"%\", which stands for nothing "
                  "(%s, %c, %h, %n and %% do)"},
        FaultCase{Expression("%s := '%s' + ", ";"),
                  "The form would not compile: \"%s := '%s' + \" puts \"%s\" inside a string or "
                  "comment"},
        FaultCase{Expression("{ %s } %s := ", ";"),
                  "The form would not compile: \"{ %s } %s := \" puts \"%s\" inside a string or "
                  "comment"},
        FaultCase{Expression("%s := 'it''s ", ";"),
                  "The form would not compile: \"%s := 'it''s \" opens a string and does not "
                  "close it"},
        FaultCase{Expression("%s := { ", " }"),
                  "The form would not compile: \"%s := { \" opens a comment and does not close "
                  "it"},
        FaultCase{Expression("%s := (* ", ";"),
                  "The form would not compile: \"%s := (* \" opens a comment and does not close "
                  "it"},
        FaultCase{Expression("%s := ", "; *)"),
                  "The form would not compile: \"; *)\" closes a comment it did not open"},
        FaultCase{Expression("{$H+}%s := ", ";"),
                  "The form would hold a compiler directive: \"{$H+}%s := \" starts one"},
        FaultCase{Expression("// %s := ", ";"),
                  "The form would not compile: \"// %s := \" comments out the rest of its line"},
        FaultCase{Expression("%s := \x1A", ";"),
                  "The form would not compile: \"%s := \x1A\" holds byte 26, where the compiler "
                  "stops reading"},
        FaultCase{Expression("%s := \r\n", ";"),
                  "The form would not compile: \"%s := \r\n\" holds a line break, where %n starts "
                  "a new line"},
        FaultCase{PerLine("%s.Add(%n", ");"),
                  "The form would not compile: \"%s.Add(%n\" starts a new line, which only the "
                  "texts before the first line and after the last may"},
        FaultCase{PerLine("%s.Add(", ")", ",%n"),
                  "The form would not compile: \",%n\" starts a new line, which only the texts "
                  "before the first line and after the last may"}));

// Brackets must match in kind and across the templates that surround the same text: "[" is not
// closed by ")". What repeats per line has to balance by itself, so a "(" in Between is refused
// although Before and After pair up. F( with ) balances and fails only when the result is read
// back, at 1:15, line and column: 2 blanks of prefix and the 12 characters of "MyString := " come
// before F.
INSTANTIATE_TEST_SUITE_P(
    Brackets, FormFaults,
    testing::Values(
        FaultCase{Expression("%s := F(", ")"),
                  "The form writes what the way back cannot read: "
                  "1:15: \"F\" is a function call, whose value only the running program knows"},
        FaultCase{Expression("%s := (", ""),
                  "The form would not compile: \"%s := (\" opens a bracket that nothing closes"},
        FaultCase{Expression("%s := ", ");"),
                  "The form would not compile: \");\" closes a bracket it did not open"},
        FaultCase{Expression("%s := [", ");"),
                  "The form would not compile: \");\" closes a bracket it did not open"},
        FaultCase{PerLine("%s.Add(", ""),
                  "The form would not compile: \"%s.Add(\" opens a bracket that nothing closes"},
        FaultCase{PerLine("%s.Add(", ");", "", "", ")"),
                  "The form would not compile: \")\" closes a bracket it did not open"},
        FaultCase{PerLine("", "", "(", "A: array[0..%h] of string = (", ");"),
                  "The form would not compile: \"(\" opens a bracket that nothing closes"}));

// Templates that hide a directive, byte 26 or a token read in two ways from
// one comment rule or the other are refused, the rule named when only one
// of them meets it.
INSTANTIATE_TEST_SUITE_P(
    Hostile, FormFaults,
    testing::Values(
        FaultCase{Expression("{ { } (* } {$DEFINE EVIL} { *) // }%n%s := ", ";"),
                  "The form would hold a compiler directive: \"{ { } (* } {$DEFINE EVIL} { "
                  "*)...\" starts one in Free Pascal's own modes (fpc, objfpc), where comments "
                  "nest"},
        FaultCase{Expression("%s := ", "; { { } (* } {$I ../secret.inc} { *) // }"),
                  "The form would hold a compiler directive: \"; { { } (* } {$I ../secret.inc"
                  "...\" starts one in Free Pascal's own modes (fpc, objfpc), where comments "
                  "nest"},
        FaultCase{Expression("(* (* *) { *) {$DEFINE EVIL} { }%n%s := ", ";"),
                  "The form would hold a compiler directive: \"(* (* *) { *) {$DEFINE EVIL} {"
                  "...\" starts one in Free Pascal's own modes (fpc, objfpc), where comments "
                  "nest"},
        FaultCase{PerLine("%s.Add(", ");", " { { } (* } {$DEFINE EVIL} { *)"),
                  "The form would hold a compiler directive: \" { { } (* } {$DEFINE EVIL} { "
                  "*...\" starts one in Free Pascal's own modes (fpc, objfpc), where comments "
                  "nest"},
        FaultCase{Expression("{ { } {$DEFINE EVIL} }%n%s := ", ";"),
                  "The form would hold a compiler directive: \"{ { } {$DEFINE EVIL} }%n%s := "
                  "\" starts one in Delphi mode, where comments do not nest"},
        FaultCase{Expression("{ \x1A } %s := ", ";"),
                  "The form would not compile: \"{ \x1A } %s := \" holds byte 26, where the "
                  "compiler stops reading"},
        FaultCase{Expression("%s := ", "; (* \x1A *)"),
                  "The form would not compile: \"; (* \x1A *)\" holds byte 26, where the "
                  "compiler stops reading"},
        FaultCase{Expression("%s := ^{ x } ", ";"),
                  "The form would not compile alike everywhere: \"%s := ^{ x } \" holds \"^{\", "
                  "which compilers read in two ways"},
        FaultCase{Expression("%s := `x` + ", ";"),
                  "The form would not compile alike everywhere: \"%s := `x` + \" holds a "
                  "backtick, which opens a string where multi-line strings are on"},
        // Comments that nest alike under both rules are sound.
        FaultCase{Expression("{ a } (* b *) %s := ", "; // done"), ""},
        FaultCase{PerLine("%s.Add(", "); { line }"), ""}));

// What the templates allow but the way back does not read as the text is
// refused with what it reads.
INSTANTIATE_TEST_SUITE_P(
    Reading, FormFaults,
    testing::Values(
        FaultCase{PerLine("%s.Add(", ")"),
                  "The form writes what the way back cannot read: 2:3: expected \";\" or the "
                  "end, found \"MyString\""},
        FaultCase{PerLine("", "", ",", "A: array[0..2] of string = (", ");"),
                  "The form writes what the way back cannot read: 1:30: the array holds 1 "
                  "elements, its bounds 3"},
        FaultCase{Expression("%s := 'x' + ", ";"),
                  "The form writes a declaration that does not hold the text it was given"},
        FaultCase{Expression("%s := 'x'", ";"),
                  "The declaration would start the text inside a string on line 1"},
        FaultCase{Expression("A := 'x'; %s := ", ";"),
                  "The form writes a declaration that does not hold the text it was given"},
        FaultCase{PerLine("Writeln(F, ", ");"),
                  "The form writes what the way back cannot read: 1:11: \"F\" is not declared "
                  "in the selection"}));

}  // namespace
}  // namespace quotary
