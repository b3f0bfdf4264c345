/*
 * Feeds Pascal snippets to a declaration reader and checks the text, the shape and the errors that
 * come back. Most checks are table driven: a case struct pairs a source with its outcome, one
 * parameterized body runs the reader on it, and the instantiations supply the rows, so a further
 * input usually needs only a further row. Expected texts end in a line end even where the source
 * has no break, because the reader gives whole lines. Towards the end, separate tests drive the
 * sinks, the bounds on references and the watcher directly. The tests share no state, and only the
 * README test reads a file.
 */
#include "generator/declaration_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

using namespace std::string_literals;  // sources with a NUL byte in them

// ---------------------------------------------------------------------------
// What stands around the text: name, form and indentation.

DeclarationShape Shape(std::string identifier, int build_as, std::size_t indent = 0,
                       std::string section = "", std::string type = "",
                       ValueKind value = ValueKind::Expression) {
    // Aggregate initialization, so the order here has to follow the order of the members of
    // DeclarationShape. The last member, left value-initialized, is the length a value was cut to.
    // Rows whose value is cut write the braces out themselves to set it, as the row for String[3]
    // = 'abcdef' does with 3.
    return {std::move(identifier), build_as, indent, std::move(section),
            std::move(type),       value,    {}};
}

// One source with both results of a single reading. The text is given for each row as well, so a
// head that is taken apart wrongly also shows when part of it slips into the value or part of the
// value is lost.
struct HeadCase {
    std::string source;
    DeclarationShape shape;
    // Lines end in "\n" here, whatever breaks the source used, and the last line has its end too:
    // 'a' is expected as "a\n".
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HeadCase. Without it a failing row would be shown as a dump of the object's bytes. PrintToString
// escapes control characters, which keeps sources with line breaks on one line.
void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderHeads : public testing::TestWithParam<HeadCase> {};

// Both results come from one call, which fills the shape through the pointer, so the shape may be
// compared only after the call. EXPECT rather than ASSERT lets a failing row report a wrong text
// and a wrong shape together.
TEST_P(ReaderHeads, GiveTheShapeAndTheText) {
    DeclarationShape shape;
    EXPECT_EQ(DeclarationText(GetParam().source, StringKind::Utf8, &shape), GetParam().text);
    EXPECT_EQ(shape, GetParam().shape);
}

// Names lose the blanks around their dots, so "Query . SQL.Add" continues the run begun by
// "Query.SQL.Add". The section keyword comes back in lower case, while a type keeps its spelling.
// The indentation is that of the line where the item starts: 4 after a comment line, but 2 for "
// VAR\n    S", where the keyword starts it. As for cutting, 'ab'#13#10'cd' in a String[3] keeps a,
// b and CR, and the lone CR still ends a line, hence "ab\n\n", the same as with String[4], which
// keeps the LF too.
INSTANTIATE_TEST_SUITE_P(
    Heads, ReaderHeads,
    testing::Values(
        HeadCase{"S := 'a';", Shape("S", bamValue), "a\n"},
        HeadCase{"  MyString := 'a'", Shape("MyString", bamValue, 2), "a\n"},
        HeadCase{"S = 'a';", Shape("S", bamConstant), "a\n"},
        HeadCase{"S : String = 'a';", Shape("S", bamInitVar, 0, "", "String"), "a\n"},
        HeadCase{"S:AnsiString='a'", Shape("S", bamInitVar, 0, "", "AnsiString"), "a\n"},
        HeadCase{"S\r\n  :\r\n  System.UnicodeString\r\n  =\r\n  'a';",
                 Shape("S", bamInitVar, 0, "", "System.UnicodeString"), "a\n"},
        HeadCase{"Form1 . Memo1.Text := 'a';", Shape("Form1.Memo1.Text", bamValue), "a\n"},
        HeadCase{"_x1 := 'a';", Shape("_x1", bamValue), "a\n"},
        HeadCase{"'a'", Shape("", bamStringOnly), "a\n"},
        HeadCase{"  'a';", Shape("", bamStringOnly, 2), "a\n"},
        // The indentation counts bytes, a tab as one.
        HeadCase{"\t\t'a'", Shape("", bamStringOnly, 2), "a\n"},
        HeadCase{"{ the text }\n    S = 'a';", Shape("S", bamConstant, 4), "a\n"},
        HeadCase{"\n\n   S := 'a';", Shape("S", bamValue, 3), "a\n"},
        // A line-break name is an operand, unless an assignment follows it.
        HeadCase{"sLineBreak", Shape("", bamStringOnly), "\n\n"},
        HeadCase{"SLINEBREAK + 'a'", Shape("", bamStringOnly), "\na\n"},
        HeadCase{"sLineBreak = 'a';", Shape("sLineBreak", bamConstant), "a\n"},
        // A section keyword before the head; the type as written, gaps left out.
        HeadCase{"const S = 'a';", Shape("S", bamConstant, 0, "const"), "a\n"},
        HeadCase{"  VAR\n    S: string = 'a';", Shape("S", bamInitVar, 2, "var", "string"), "a\n"},
        HeadCase{"resourcestring{c}SHello='a'", Shape("SHello", bamConstant, 0, "resourcestring"),
                 "a\n"},
        HeadCase{"threadvar T: String = 'a';", Shape("T", bamInitVar, 0, "threadvar", "String"),
                 "a\n"},
        HeadCase{"S: String [ 80 ] = 'a';", Shape("S", bamInitVar, 0, "", "String[80]"), "a\n"},
        HeadCase{"S: ShortString[MaxLen] = 'a';",
                 Shape("S", bamInitVar, 0, "", "ShortString[MaxLen]"), "a\n"},
        // An array's elements and a run of calls, a line each.
        HeadCase{
            "const Names: Array [0 .. 2] OF String = ('a', 'b', 'c');",
            Shape("Names", bamInitVar, 0, "const", "Array[0..2] OF String", ValueKind::Elements),
            "a\nb\nc\n"},
        HeadCase{"N: array[TKind] of string[9] = ('a');",
                 Shape("N", bamInitVar, 0, "", "array[TKind] of string[9]", ValueKind::Elements),
                 "a\n"},
        HeadCase{"  Query.SQL.Add('a');\n  Query . SQL.Add('b');",
                 Shape("Query.SQL.Add", bamStringOnly, 2, "", "", ValueKind::Calls), "a\nb\n"},
        HeadCase{"ShowMessage('a'#13#10'b')",
                 Shape("ShowMessage", bamStringOnly, 0, "", "", ValueKind::Calls), "a\nb\n"},
        // Array bounds as the compiler takes them, in one or more dimensions;
        // each innermost element a line.
        HeadCase{"Names: array[mrNone..mrLast] of string = ('a', 'b');",
                 Shape("Names", bamInitVar, 0, "", "array[mrNone..mrLast] of string",
                       ValueKind::Elements),
                 "a\nb\n"},
        HeadCase{"H: array [ 0 .. $2 ] of string = ('a', 'b', 'c');",
                 Shape("H", bamInitVar, 0, "", "array[0..$2] of string", ValueKind::Elements),
                 "a\nb\nc\n"},
        HeadCase{
            "N: array[0..N div 2 - (1)] of string = ('a');",
            Shape("N", bamInitVar, 0, "", "array[0..N div 2-(1)] of string", ValueKind::Elements),
            "a\n"},
        HeadCase{
            "C: array['a'..'c', Boolean] of string = (('a', 'b'), ('c', 'd'), ('e', 'f'));",
            Shape("C", bamInitVar, 0, "", "array['a'..'c',Boolean] of string", ValueKind::Elements),
            "a\nb\nc\nd\ne\nf\n"},
        HeadCase{"G: array[0..1] of array[0..1] of string = (('a', 'b'), ('c', 'd'));",
                 Shape("G", bamInitVar, 0, "", "array[0..1] of array[0..1] of string",
                       ValueKind::Elements),
                 "a\nb\nc\nd\n"},
        HeadCase{"var D: array of string = ('a', 'b');",
                 Shape("D", bamInitVar, 0, "var", "array of string", ValueKind::Elements),
                 "a\nb\n"},
        // Hints after what a section declares.
        HeadCase{"const Old = 'x' deprecated 'use ''New'''#33 platform;",
                 Shape("Old", bamConstant, 0, "const"), "x\n"},
        HeadCase{"P: string = 'x' experimental library unimplemented deprecated;",
                 Shape("P", bamInitVar, 0, "", "string"), "x\n"},
        // A value longer than its String[N] or ShortString is cut to it, as
        // the compiler cuts it; a line break counts its two bytes.
        HeadCase{"S: String[3] = 'abcdef';",
                 {"S", bamInitVar, 0, "", "String[3]", ValueKind::Expression, 3},
                 "abc\n"},
        HeadCase{"S: string[4] = 'ab'#13#10'cd';",
                 {"S", bamInitVar, 0, "", "string[4]", ValueKind::Expression, 4},
                 "ab\n\n"},
        HeadCase{"S: String[3] = 'ab'#13#10'cd';",
                 {"S", bamInitVar, 0, "", "String[3]", ValueKind::Expression, 3},
                 "ab\n\n"},
        HeadCase{"S: String[3] = 'abc';", Shape("S", bamInitVar, 0, "", "String[3]"), "abc\n"},
        HeadCase{"S: ShortString = '" + std::string(300, 'x') + "';",
                 {"S", bamInitVar, 0, "", "ShortString", ValueKind::Expression, 255},
                 std::string(255, 'x') + "\n"}));

// ---------------------------------------------------------------------------
// The parts of the expression and the text they stand for.

struct PartCase {
    std::string source;
    std::string text;
    // Rows leave this out unless the kind of string matters to them. A row that gives it tests
    // either a code whose bytes depend on the kind, a directive that overrides it, or the cutting
    // of a short string.
    StringKind strings = StringKind::Utf8;  // what the program's strings hold
};

// A separate overload is needed for each case type, as GoogleTest looks it up by the parameter's
// type.
void PrintTo(const PartCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderParts : public testing::TestWithParam<PartCase> {};

// Asks for the text alone, so these rows say nothing about names, sections or types. A wrong head
// has to be caught by a row of ReaderHeads instead.
TEST_P(ReaderParts, GiveTheirText) {
    EXPECT_EQ(DeclarationText(GetParam().source, GetParam().strings), GetParam().text);
}

// Inside a literal two apostrophes stand for one: "''''" is an opening, one pair and a closing,
// and 'a''''b' holds two pairs, giving a''b. The row with NUL bytes passes its lengths, 19 and 7,
// because a std::string made from a bare char pointer would end at the first NUL. Whoever edits
// that row has to count again. In it the NULs written inside the literals come out as blanks,
// while the one written as #0 stays a NUL.
INSTANTIATE_TEST_SUITE_P(
    Literals, ReaderParts,
    testing::Values(PartCase{"''", "\n"}, PartCase{"''''", "'\n"}, PartCase{"'It''s'", "It's\n"},
                    PartCase{"'''a'", "'a\n"}, PartCase{"'a''''b'", "a''b\n"},
                    // Bytes inside a literal are kept as they are, but a NUL
                    // byte, a blank to the compiler; #0 is the value's NUL.
                    PartCase{"'\xff\xfe\t\x01 x '", "\xff\xfe\t\x01 x \n"},
                    PartCase{std::string("'a\0b'#0'''\n a\0\n '''", 19),
                             std::string("a b\0a \n", 7)},
                    PartCase{"'\xe2\x80\x9cq\xe2\x80\x9d'", "\xe2\x80\x9cq\xe2\x80\x9d\n"}));

// The rows sit on both sides of each step in UTF-8 length that does not depend on the kind of
// string: #$7FF is the last code of two bytes, #$800 the first of three (E0 A0 80), #$FFFF the
// last of three and #$10000 the first of four. #$D7FF and #$E000 are the neighbours of the
// surrogate range, which has no characters of its own. Leading zeros do not change a code, so
// #0065 is #65.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReaderParts,
    testing::Values(PartCase{"#65", "A\n"}, PartCase{"#0065", "A\n"}, PartCase{"#$41", "A\n"},
                    PartCase{"#39", "'\n"}, PartCase{"#9", "\t\n"}, PartCase{"#$7F", "\x7f\n"},
                    PartCase{"#$7FF", "\xdf\xbf\n"}, PartCase{"#$800", "\xe0\xa0\x80\n"},
                    PartCase{"#$D7FF", "\xed\x9f\xbf\n"}, PartCase{"#$E000", "\xee\x80\x80\n"},
                    PartCase{"#$FFFF", "\xef\xbf\xbf\n"}, PartCase{"#$10000", "\xf0\x90\x80\x80\n"},
                    PartCase{"#128512", "\xf0\x9f\x98\x80\n"},
                    PartCase{"#$10FFFF", "\xf4\x8f\xbf\xbf\n"}));

// Where strings hold UTF-8, a code up to 255 is one byte, however it is
// written; where they hold UTF-16 every code is a UTF-16 unit. Above 255 a
// code is its code point, and two codes that make a UTF-16 surrogate pair
// are the one code point, either way.
constexpr StringKind kUtf16 = StringKind::Utf16;
// #195#169 shows the difference between the kinds: as bytes the two codes together are C3 A9, one
// accented letter, but as UTF-16 units they are two characters and become C3 83 C2 A9. For the
// pair #55357#56832, D83D and DE00 in hex, the code point is 10000 + (3D shifted left by 10) + 200
// = 1F600, written F0 9F 98 80. The expected literal is split before "b" because a hex escape
// takes in every hex digit that follows it, and "b" is one.
INSTANTIATE_TEST_SUITE_P(
    CodesByStringKind, ReaderParts,
    testing::Values(PartCase{"#$E9", "\xe9\n"}, PartCase{"#233", "\xe9\n"},
                    PartCase{"#$00E9", "\xe9\n"}, PartCase{"#$80#$FF", "\x80\xff\n"},
                    PartCase{"'caf'#195#169", "caf\xc3\xa9\n"}, PartCase{"#$100", "\xc4\x80\n"},
                    PartCase{"#226#144#138", "\xe2\x90\x8a\n"},
                    PartCase{"#$E9", "\xc3\xa9\n", kUtf16}, PartCase{"#233", "\xc3\xa9\n", kUtf16},
                    PartCase{"#$00E9", "\xc3\xa9\n", kUtf16},
                    PartCase{"#$80#$FF", "\xc2\x80\xc3\xbf\n", kUtf16},
                    PartCase{"'caf'#195#169", "caf\xc3\x83\xc2\xa9\n", kUtf16},
                    PartCase{"#$100", "\xc4\x80\n", kUtf16},
                    PartCase{"'a'#55357#56832'b'",
                             "a\xf0\x9f\x98\x80"
                             "b\n"},
                    PartCase{"#$D83D#$DE00", "\xf0\x9f\x98\x80\n", kUtf16},
                    PartCase{"#56319#57343", "\xf4\x8f\xbf\xbf\n"}));

// A directive in the selection that says what strings hold decides from
// there on, over what the reader was told; those about strings' length and
// the code page, and other mode switches, are passed over.
INSTANTIATE_TEST_SUITE_P(
    Directives, ReaderParts,
    testing::Values(
        PartCase{"{$mode delphiunicode} S = #$E9;", "\xc3\xa9\n"},
        PartCase{"{$MODE ObjFPC}{$H+} S = #$E9;", "\xe9\n", kUtf16},
        PartCase{"{$mode objfpc}\n{$modeswitch unicodestrings}\nS = #$E9;", "\xc3\xa9\n"},
        PartCase{"(*$modeswitch unicodestrings-*) S = #$E9;", "\xe9\n", kUtf16},
        PartCase{"{$codepage utf8}{$longstrings on}{$modeswitch advancedrecords} S = #$E9;",
                 "\xe9\n"},
        PartCase{"A = #$E9; {$mode delphiunicode} B = #$E9;", "\xe9\n\n\xc3\xa9\n"}));

// CR LF, a lone CR and a lone LF each end a line, wherever they come from;
// sLineBreak, LineEnding and the breaks of a multi-line literal are whole
// breaks that join no CR or LF next to them.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ReaderParts,
    testing::Values(PartCase{"'a'#13#10'b'", "a\nb\n"}, PartCase{"'a'#13'b'", "a\nb\n"},
                    PartCase{"'a'#10'b'", "a\nb\n"}, PartCase{"#$0D#$0a", "\n\n"},
                    PartCase{"#$0d#$0A", "\n\n"}, PartCase{"#13 + '' + #10", "\n\n"},
                    PartCase{"#10#13", "\n\n\n"}, PartCase{"#13#13#10", "\n\n\n"},
                    PartCase{"'a' + sLineBreak + 'b'", "a\nb\n"},
                    PartCase{"'a' + LineEnding + 'b'", "a\nb\n"},
                    PartCase{"'a' + lineending", "a\n\n"}, PartCase{"#13 + sLineBreak", "\n\n\n"},
                    PartCase{"sLineBreak + #10", "\n\n\n"}));

// Brackets and "+" leave no trace in the text; the parts are simply joined in source order, at
// whatever depth they stand. #13#10 + #13#10 gives three line ends: two from the codes and one
// that closes the last, empty line.
INSTANTIATE_TEST_SUITE_P(Operators, ReaderParts,
                         testing::Values(PartCase{"'a' + 'b' + 'c'", "abc\n"},
                                         PartCase{"S := ('a' + ( #13#10 + 'b')) + 'c';", "a\nbc\n"},
                                         PartCase{"'a'+'b'", "ab\n"},
                                         PartCase{"'a'\r\n+\r\n'b';", "ab\n"},
                                         PartCase{"'a'#9'b'#9'c'", "a\tb\tc\n"},
                                         PartCase{"#13#10 + #13#10", "\n\n\n"}));

// Comments stand wherever a blank may; a comment's closing is the first one
// after its opening.
INSTANTIATE_TEST_SUITE_P(Comments, ReaderParts,
                         testing::Values(PartCase{"{c}S{c}:={c}'a'{c}+{c}'b'{c};{c}", "ab\n"},
                                         PartCase{"(*c*)S(**):=(* ' *)'a'(*\n*)", "a\n"},
                                         PartCase{"S := // it's\n  'a' // more\n  ;// last", "a\n"},
                                         PartCase{"(*)*)'a'", "a\n"}, PartCase{"{ (* }'a'", "a\n"},
                                         PartCase{"(* { } *)'a'", "a\n"},
                                         PartCase{"{ $ not first }'a'", "a\n"},
                                         PartCase{"// only\r\n'a'", "a\n"},
                                         PartCase{"(*" + std::string(79, '-') +
                                                      "\nit's { here }\n" + std::string(79, '-') +
                                                      "*)\n  MyString := 'a';",
                                                  "a\n"}));

// An odd run of three or more apostrophes that ends its line opens a
// multi-line literal; the same run after blanks on a line of its own closes
// it, and its blanks leave every line.
INSTANTIATE_TEST_SUITE_P(
    MultiLine, ReaderParts,
    testing::Values(
        PartCase{"'''\nabc\ndef\n'''", "abc\ndef\n"},
        PartCase{"S := '''\n    abc\n      def\n    ''';", "abc\n  def\n"},
        PartCase{"'''\r\n  a\r\n  b\r\n  '''", "a\nb\n"}, PartCase{"'''\ra\r'''", "a\n"},
        PartCase{"'''\n'''", "\n"}, PartCase{"'''\n\n'''", "\n"}, PartCase{"'''\n\n\n'''", "\n\n"},
        PartCase{"'''\n\t\ta\n\t\t'''", "a\n"},
        // Blank lines may have less of the indentation.
        PartCase{"'''\n  a\n\n \n  b\n  '''", "a\n\n\nb\n"},
        PartCase{"'''\n  a\n    \n  '''", "a\n  \n"},
        PartCase{"'''''\n  x = '''y'''\n  '''\n  '''''", "x = '''y'''\n'''\n"},
        PartCase{"'''\n  don''t\n  '''", "don''t\n"}, PartCase{"'''\n  a\n  ''' + 'b'", "ab\n"},
        PartCase{"'''\n  a\n  '''#13#10'b'", "a\nb\n"}, PartCase{"#13 + '''\n\nx\n'''", "\n\nx\n"},
        // An even run is a classic literal.
        PartCase{"''''\n", "'\n"}, PartCase{"''''''", "''\n"}));

// Several items: each one text, one empty line between two. A run of calls
// ends where another name is called; a name alone before ";" is passed over.
INSTANTIATE_TEST_SUITE_P(
    Selections, ReaderParts,
    testing::Values(PartCase{"A = 'a'; B = 'b';", "a\n\nb\n"}, PartCase{"'a'; 'b'", "a\n\nb\n"},
                    PartCase{"const A = 'a';\n      B = 'b'#13#10'c';\nvar C: string = '';",
                             "a\n\nb\nc\n\n\n"},
                    PartCase{"L.Add('a'); L.Add('b'); M.Add('c'); L.Add('d');", "a\nb\n\nc\n\nd\n"},
                    PartCase{"L.Add('a'); L.Add := 'b';", "a\n\nb\n"},
                    PartCase{"L.Clear;\nL.Add('a');\nL.EndUpdate;", "a\n"},
                    PartCase{"S := 'a'; x;", "a\n"}, PartCase{"sLineBreak;", "\n\n"},
                    // A CR at the end of one line's value joins no LF at the start of the next.
                    PartCase{"L.Add('a'#13); L.Add(#10'b')", "a\n\n\nb\n"},
                    PartCase{"A: array[0..1] of string = ('a'#13, #10'b');", "a\n\n\nb\n"}));

// A short string holds bytes where strings hold UTF-8, and characters of a
// code page, one byte each, where they hold UTF-16: it is cut to as many.
INSTANTIATE_TEST_SUITE_P(
    ShortStrings, ReaderParts,
    testing::Values(PartCase{"S: String[2] = 'a'#$C3#$A9'z';", "a\xc3\n"},
                    PartCase{"S: String[3] = 'ab'#$E9'cd';", "ab\xc3\xa9\n", kUtf16},
                    PartCase{"S: String[3] = 'ab\xc3\xa9\xc3\xa9';", "ab\xc3\xa9\n", kUtf16}));

// Selections as they stand in real units, and what README says of them.
INSTANTIATE_TEST_SUITE_P(
    RealCode, ReaderParts,
    testing::Values(PartCase{"const\n"
                             "  { the customer list }\n"
                             "  SelectCustomers =\n"
                             "    'SELECT c.Id, c.Name ' +\n"
                             "    'FROM Customers c ' +\n"
                             "    'ORDER BY c.Name';\n"
                             "  CountCustomers = 'SELECT COUNT(*) FROM Customers';\n",
                             "SELECT c.Id, c.Name FROM Customers c ORDER BY c.Name\n"
                             "\n"
                             "SELECT COUNT(*) FROM Customers\n"},
                    PartCase{"resourcestring\r\n"
                             "  SFileNotFound = 'The file \"%s\" was not found.';\r\n"
                             "  SConfirmDelete = 'Delete %d records?' + sLineBreak +\r\n"
                             "                   'This can''t be undone.';\r\n",
                             "The file \"%s\" was not found.\n"
                             "\n"
                             "Delete %d records?\n"
                             "This can't be undone.\n"},
                    PartCase{"var\n"
                             "  Title: String[80] = 'Quarterly report';\n"
                             "  Footer: AnsiString = 'Page '#9'1';\n",
                             "Quarterly report\n\nPage \t1\n"},
                    PartCase{"  Query.SQL.Clear;\n"
                             "  Query.SQL.Add('SELECT *');\n"
                             "  Query.SQL.Add('FROM Orders');\n"
                             "  Query.SQL.Add('WHERE Id = :Id');\n"
                             "  Query.Open;\n",
                             "SELECT *\nFROM Orders\nWHERE Id = :Id\n"},
                    PartCase{"Memo1.Lines.Add('First line');\n"
                             "Memo1.Lines.Add('');  // an empty line\n"
                             "Memo1.Lines.Add('It''s the third');\n",
                             "First line\n\nIt's the third\n"},
                    PartCase{"  SB.AppendLine('<html>');\n"
                             "  SB.AppendLine('  <body>');\n"
                             "  SB.AppendLine('</html>');\n",
                             "<html>\n  <body>\n</html>\n"},
                    PartCase{"const\n"
                             "  DayNames: array[1..7] of string = (\n"
                             "    'Monday', 'Tuesday', 'Wednesday', 'Thursday',\n"
                             "    'Friday', 'Saturday', 'Sunday');\n",
                             "Monday\nTuesday\nWednesday\nThursday\nFriday\nSaturday\nSunday\n"},
                    PartCase{"  Msg := 'Line one'#13#10 + // the greeting\n"
                             "         { the body }\n"
                             "         'Line two';\n",
                             "Line one\nLine two\n"},
                    PartCase{"const\n"
                             "  Json = '''\n"
                             "    {\"name\": \"x\"}\n"
                             "    ''';\n",
                             "{\"name\": \"x\"}\n"}));

// README's selections from real units: each ```pascal block reads back as
// the ```text block right after it.
TEST(ReaderReadme, SelectionsReadBackAsShown) {
    // The macro has to expand to a string literal, as it is joined to the rest of the path at
    // compile time. The bytes are compared as they stand in the file, so README has to have LF
    // line ends: with CR LF not one opening fence would match and the check on found at the end
    // would fail.
    const std::string readme = ReadFileBytes(QUOTARY_SHARED_TEST_DATA_DIR "/../../README.md");
    // Each fence includes its line end, so kEnd matches neither of the two opening fences and a
    // search for it stops at a closing one.
    constexpr std::string_view kCode = "```pascal\n", kText = "```text\n", kEnd = "```\n";
    // Without this flag the test would pass when the loop finds no block, for instance after the
    // language tag in README has been renamed.
    bool found = false;
    for (std::size_t at = readme.find(kCode); at != std::string::npos;
         at = readme.find(kCode, at)) {
        const std::size_t code = at + kCode.size();
        // The search starts behind the opening fence, and the range code to code_end keeps the
        // line end of the last line of code.
        const std::size_t code_end = readme.find(kEnd, code);
        // The text fence has to follow on the very next line. A blank line or a sentence between
        // the two blocks fails here, and ASSERT leaves the test, since the offsets worked out
        // below would mean nothing without that fence.
        ASSERT_EQ(readme.compare(code_end + kEnd.size(), kText.size(), kText), 0)
            << "no text after " << readme.substr(code, code_end - code);
        const std::size_t text = code_end + kEnd.size() + kText.size();
        const std::size_t text_end = readme.find(kEnd, text);
        // Both sides keep their last line end: the reader closes its last line and the block's
        // text ends just before its closing fence, so no trimming is needed.
        EXPECT_EQ(DeclarationText(readme.substr(code, code_end - code), StringKind::Utf8),
                  readme.substr(text, text_end - text));
        // Goes on from the closing fence of the text block, behind the pair just compared, so each
        // pass moves forward and the loop ends.
        at = text_end;
        found = true;
    }
    EXPECT_TRUE(found);
}

// ---------------------------------------------------------------------------
// Errors: line and column, from 1 and in bytes, and what was found there.

struct ErrorCase {
    std::string source;
    // The whole message, place included, as "line:column: " and then the reason. It is compared
    // for equality, so a change of wording in the reader has to be made in these rows too.
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.source);
}

class ReaderErrors : public testing::TestWithParam<ErrorCase> {};

// The place is checked in two forms: as part of the message, and as the numbers the exception
// carries, from which the prefix is built again. A message with the right numbers and wrong
// accessors therefore fails as well.
TEST_P(ReaderErrors, NameTheirPlace) {
    const ErrorCase& c = GetParam();
    if (const auto e =
            CaughtError<EDeclarationSyntax>([&] { DeclarationText(c.source, StringKind::Utf8); })) {
        EXPECT_EQ(e->what(), c.message);
        // A search backwards that may start only at 0 can match nowhere else, so the result is 0
        // exactly when the message starts with the prefix. The offset 0 also keeps the search from
        // running through the rest of the message.
        EXPECT_EQ(c.message.rfind(
                      std::to_string(e->Line()) + ":" + std::to_string(e->Column()) + ": ", 0),
                  0u);
    }
    // CheckDeclaration gives no text, but it has to refuse the same sources with the same words
    // and the same place as DeclarationText.
    EXPECT_THROW_MSG(CheckDeclaration(c.source, StringKind::Utf8), EDeclarationSyntax, c.message);
}

// A place is that of the thing found, not of the operator before it: in "S := 'a' + ;" the ";" at
// 12 is named, not the "+" at 10. CR LF counts as one line end and a lone CR as one too. An array
// with the wrong number of elements is reported at its opening bracket, and for nested arrays at
// the inner one. Of 300 opening brackets the 257th is refused, so 256 levels are accepted. A
// quoted name is shown up to 32 bytes and then "...", which keeps messages short for sources of
// any size.
INSTANTIATE_TEST_SUITE_P(
    Expected, ReaderErrors,
    testing::Values(
        ErrorCase{"", "1:1: expected a string literal, found the end"},
        ErrorCase{" \n {c} ", "2:6: expected a string literal, found the end"},
        // A call, a name that the selection does not declare: what the
        // running program alone knows.
        ErrorCase{"S := Format('%d', [x]);",
                  "1:6: \"Format\" is a function call, whose value only the running program knows"},
        ErrorCase{
            "S := 'a' +\n  'b' +\n  IntToStr(N);",
            "3:3: \"IntToStr\" is a function call, whose value only the running program knows"},
        ErrorCase{"S := 'Hello, ' + UserName;",
                  "1:18: \"UserName\" is not declared in the selection"},
        ErrorCase{"S := 'a' +\r\n\r\n  x", "3:3: \"x\" is not declared in the selection"},
        ErrorCase{"S := 'a' +\r  Form1 . Caption",
                  "2:3: \"Form1.Caption\" is not declared in the selection"},
        // Only what comes before counts, and only a whole string.
        ErrorCase{"A = B + 'x'; B = 'y';", "1:5: \"B\" is not declared in the selection"},
        ErrorCase{"A: array[0..0] of string = ('a'); B = A + 'b';",
                  "1:39: \"A\" is declared in the selection, but as no whole string: an array, or "
                  "a string cut to its type's length"},
        ErrorCase{"S := Chr(N);", "1:10: expected a number, found \"N\""},
        ErrorCase{"S := Chr(256);", "1:6: \"Chr(256)\" is out of its character type's range"},
        ErrorCase{"S := 'caf' + WideChar(233);",
                  "1:14: \"WideChar(233)\" goes through a code page, which the text cannot know"},
        ErrorCase{"S := WideChar($10000);",
                  "1:6: \"WideChar($10000)\" is out of its character type's range"},
        ErrorCase{"S := ^1;", "1:7: expected a control character after \"^\", found \"1\""},
        ErrorCase{"S := ^", "1:7: expected a control character after \"^\", found the end"},
        ErrorCase{"S := 'a' +\n", "2:1: expected a string literal, found the end"},
        ErrorCase{"S := 'a' + ;", "1:12: expected a string literal, found \";\""},
        ErrorCase{"S := 'a' + \x7f", "1:12: expected a string literal, found byte 0x7F"},
        ErrorCase{"S := \xe2\x80\x98"
                  "a\xe2\x80\x99;",
                  "1:6: expected a string literal, found \"\xe2\x80\x98"
                  "a\xe2\x80\x99\""},
        ErrorCase{"S := 'a'\n  'b';",
                  "2:3: expected \"+\", \";\" or the end, found a string literal"},
        ErrorCase{"S := 'a'{c}#13", "1:12: expected \"+\", \";\" or the end, found \"#\""},
        // Columns count bytes: the two of an accented letter too.
        ErrorCase{"S := '\xc3\xa9' x", "1:11: expected \"+\", \";\" or the end, found \"x\""},
        ErrorCase{"S := 'a'; x", "1:11: \"x\" is not declared in the selection"},
        ErrorCase{"S := 'a';;", "1:10: expected a string literal, found \";\""},
        ErrorCase{"L.Clear;", "1:9: expected a string literal, found the end"},
        ErrorCase{"L.Add('a') L.Add('b')", "1:12: expected \";\" or the end, found \"L\""},
        ErrorCase{"L.Add('a', 1);", "1:10: expected \"+\" or \")\", found \",\""},
        ErrorCase{"L.Add();", "1:7: expected a string literal, found \")\""},
        ErrorCase{"('a' 'b')", "1:6: expected \"+\" or \")\", found a string literal"},
        ErrorCase{std::string(300, '(') + "'a'", "1:257: brackets nested too deep"},
        ErrorCase{"const", "1:6: expected an identifier, found the end"},
        ErrorCase{"const\nvar = 'a';", "2:1: expected an identifier, found \"var\""},
        ErrorCase{"const S := 'a';", "1:9: expected \"=\" or \":\", found \":=\""},
        ErrorCase{"var S 'a';", "1:7: expected \"=\" or \":\", found a string literal"},
        ErrorCase{"S: String[] = 'a'", "1:11: expected a bound, found \"]\""},
        ErrorCase{"S: String[80 = 'a'", "1:14: expected \"..\", \",\" or \"]\", found \"=\""},
        ErrorCase{"A: array[0..(1] of string = ('a', 'b')",
                  "1:15: expected \"..\", \",\" or \"]\", found \"]\""},
        ErrorCase{"A: array[0..1)] of string = ('a', 'b')", "1:14: expected a bound, found \")\""},
        ErrorCase{"A: array[0..1, 0..1] of string = (('a', 'b'), 'c')",
                  "1:47: expected \"(\", found a string literal"},
        ErrorCase{"A: array[0..1, 0..1] of string = (('a', 'b'), ('c'))",
                  "1:47: the array holds 1 elements, its bounds 2"},
        ErrorCase{"A: array[0..1] string = ('a')", "1:16: expected \"of\", found \"string\""},
        ErrorCase{"A: array[0..1] of string = 'a'", "1:28: expected \"(\", found a string literal"},
        ErrorCase{"A: array[0..1] of string = ('a' 'b')",
                  "1:33: expected \"+\", \",\" or \")\", found a string literal"},
        ErrorCase{"A: array[0..1] of string = ('a',)",
                  "1:33: expected a string literal, found \")\""},
        // Numbers for bounds ask for as many elements.
        ErrorCase{"A: array[1..3] of string = ('a', 'b');",
                  "1:28: the array holds 2 elements, its bounds 3"},
        ErrorCase{"A: array[0..0] of string = ('a', 'b');",
                  "1:28: the array holds 2 elements, its bounds 1"},
        ErrorCase{"A: array[0..1] of string = ('a', 'b') + 'c'",
                  "1:39: expected \";\" or the end, found \"+\""},
        ErrorCase{"S 'a'", "1:3: expected \":=\", \"=\", \":\" or \"(\", found a string literal"},
        ErrorCase{"S : = 'a'", "1:5: expected a type name, found \"=\""},
        ErrorCase{"S : String := 'a'", "1:12: expected \"=\", found \":=\""},
        ErrorCase{"Form1. := 'a'", "1:8: expected an identifier, found \":=\""},
        ErrorCase{"Form1.Caption 'a'",
                  "1:15: expected \":=\", \"=\", \":\" or \"(\", found a string literal"},
        ErrorCase{"S := #", "1:7: expected a character code, found the end"},
        ErrorCase{"S := #\n13", "1:7: expected a character code, found the end of the line"},
        ErrorCase{"S := #$;", "1:8: expected a character code, found \";\""},
        ErrorCase{"S := #$G", "1:8: expected a character code, found \"G\""},
        ErrorCase{"'" + std::string(40, 'x'), "1:1: unterminated string literal"},
        ErrorCase{"S := '" + std::string(20, 'x') + "\ny';", "1:6: unterminated string literal"},
        ErrorCase{"S := " + std::string(40, 'x'),
                  "1:6: \"" + std::string(32, 'x') + "...\" is not declared in the selection"}));

// An unterminated literal, comment or multi-line literal is reported where it opens, not where the
// reader gave up. Surrogates make a pair only when the codes touch: "#55357 + #56832" is refused
// at the first one, whereas a CR and an LF do join across "+". For indentation the place is the
// first byte that fails to match: the line "  b" under a closing delimiter four blanks deep fails
// at column 3, a tab in place of a blank at column 1. The source with a NUL byte needs the s
// suffix, or it would end before that byte.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReaderErrors,
    testing::Values(
        ErrorCase{"S := 'abc", "1:6: unterminated string literal"},
        ErrorCase{"S := 'ab\ncd';", "1:6: unterminated string literal"},
        ErrorCase{"S := 'it''s", "1:6: unterminated string literal"},
        ErrorCase{"'a' + \0"s, "1:7: expected a string literal, found byte 0x00"},
        ErrorCase{"'a'#$D800", "1:4: invalid character code \"#$D800\""},
        ErrorCase{"#$DFFF", "1:1: invalid character code \"#$DFFF\""},
        ErrorCase{"#55357#65", "1:1: invalid character code \"#55357\""},
        ErrorCase{"#55357 + #56832", "1:1: invalid character code \"#55357\""},
        ErrorCase{"#56832#55357", "1:1: invalid character code \"#56832\""},
        ErrorCase{"#1114112", "1:1: invalid character code \"#1114112\""},
        ErrorCase{"#$110000", "1:1: invalid character code \"#$110000\""},
        ErrorCase{"#" + std::string(40, '9'),
                  "1:1: invalid character code \"#" + std::string(31, '9') + "...\""},
        ErrorCase{"{$R+} 'a'", "1:1: unexpected compiler directive"},
        ErrorCase{"S := (*$IFDEF X*) 'a'",
                  "1:6: a conditional directive makes the value depend on defines"},
        ErrorCase{"S := {$IFDEF WINDOWS}'a'{$ELSE}'b'{$ENDIF};",
                  "1:6: a conditional directive makes the value depend on defines"},
        ErrorCase{"S := 'a' {$ifend}",
                  "1:10: a conditional directive makes the value depend on defines"},
        ErrorCase{"S := 'a' { open", "1:10: unterminated comment"},
        ErrorCase{"(* open *", "1:1: unterminated comment"},
        ErrorCase{"S = '''\n  abc\n", "1:5: unterminated multi-line string literal"},
        ErrorCase{"S = '''\n  abc\n  ''", "1:5: unterminated multi-line string literal"},
        ErrorCase{"'''''\n  abc\n  '''", "1:1: unterminated multi-line string literal"},
        ErrorCase{"'''\n    a\n  b\n    '''", "3:3: line indented less than the closing delimiter"},
        ErrorCase{"'''\n\ta\n    '''", "2:1: line indented less than the closing delimiter"},
        // In a 3-literal, a line starting with three apostrophes closes it.
        ErrorCase{"'''\n  '''x\n  '''", "2:6: expected \"+\", \";\" or the end, found \"x\""}));

// The result is the number of bytes written, with 0 as the refusal. Code 0 has to give 1, so that
// a NUL character is not taken for a refusal. The codes tried are the two ends of the surrogate
// range, the first number past the last code point and the largest 32-bit value. They are refused
// for both kinds of string, as a single surrogate stands for no character even where strings hold
// UTF-16.
TEST(CodeBytes, StandForNothingOutsideUnicodeScalarValues) {
    // Four bytes are enough for any code point, as UTF-8 takes no more than that.
    char bytes[4];
    for (StringKind strings : {StringKind::Utf8, StringKind::Utf16}) {
        EXPECT_EQ(CodeBytes(0, bytes, strings), 1u);
        for (std::uint32_t code : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
            EXPECT_EQ(CodeBytes(code, bytes, strings), 0u) << code;
        }
    }
}

TEST(ReadFirstDeclaration, GivesTheFirstTextAndCountsTheOthers) {
    // Three items have a text here: A, B and the call L.Add('d'). L.Clear has no argument and is
    // passed over without being counted, which leaves 2 others.
    const FirstDeclaration first = ReadFirstDeclaration(
        "const A = 'a'#13#10'b';\n  B = 'c';\nL.Add('d'); L.Clear;", StringKind::Utf8);
    EXPECT_EQ(first.text, "a\nb\n");
    // The shape is that of the first item alone; neither the name B nor the run of calls after it
    // changes it.
    EXPECT_EQ(first.shape, Shape("A", bamConstant, 0, "const"));
    EXPECT_EQ(first.others, 2u);
    // The first item is not counted among the others, so a lone literal gives 0 rather than 1.
    EXPECT_EQ(ReadFirstDeclaration("'a'", StringKind::Utf8).others, 0u);
    // Every item must read, not only the first.
    EXPECT_THROW_MSG(
        ReadFirstDeclaration("A = 'a'; B = Format('%d', [1]);", StringKind::Utf8),
        EDeclarationSyntax,
        "1:14: \"Format\" is a function call, whose value only the running program knows");
}

// ---------------------------------------------------------------------------
// A sink that names its line end: the same text, in a few large blocks.

class BlockSink : public TextLineSink {
public:
    // Counts the calls, not the bytes. That count is the only sign of how the text was handed
    // over, since the collected text is the same for one large block and for many small pieces.
    void Append(std::string_view bytes) override {
        text.append(bytes);
        ++appends;
    }
    // Leaves appends alone, so the count covers text blocks only.
    void EndLine() override { text.append("\r\n"); }
    // Has to name the same bytes that EndLine writes. A line end may reach the text either inside
    // a block or through EndLine, and with two spellings the result would depend on which way was
    // taken. The view points at a literal, which lives as long as the program, so a caller may
    // keep it.
    std::string_view LineEnd() const override { return "\r\n"; }

    std::string text;
    std::size_t appends = 0;
};

// Lines of every length up to a few steps of sixteen bytes, apostrophes, tabs
// and other control bytes at every place in them, one line that leaves a
// block a byte short of its line end and one longer than a block; as
// Generate writes them, and as they read back.
struct ManyLines {
    // Starts as an open assignment; LongLines adds the operands after it, one to a source line.
    std::string source = "S := ";
    // What the source stands for, with the CR LF line ends of the sinks it is compared with.
    std::string text;
};
// Builds both sides from the same list of lines, so the expected text does not come from the
// reader under test. A line b'c, for example, goes into the source as 'b''c'#13#10 + and into the
// text as b'c and CR LF.
ManyLines LongLines() {
    // The literal is split after the escapes \x01 and \xa9 because the letters behind them, e and
    // f, are hex digits and would be read as part of the escape. The pattern is 13 bytes long.
    const std::string pattern =
        "ab'c\td''\x01"
        "e\xc3\xa9"
        "f";
    // With its CR LF this line takes 65537 bytes, one more than 65536: the CR is the last byte
    // that fits a block of that size and the LF falls into the next. It has to stay first, as any
    // text before it would move that edge.
    std::vector<std::string> lines{std::string(65535, 'y')};
    // Lengths run from 0 to 82 and then start over. As 83 leaves 5 when divided by 13, a length
    // that comes round again starts five bytes further on in the pattern, and over the 24 full
    // rounds each length meets all 13 starting bytes. A line may begin or end in the middle of the
    // two-byte letter; the reader is expected to pass such bytes on as they are.
    for (std::size_t n = 0; n < 2000; ++n) {
        std::string line;
        for (std::size_t i = 0; i < n % 83; ++i) {
            line += pattern[(n + i) % pattern.size()];
        }
        lines.push_back(line);
    }
    // Longer than a whole block of 65536, so it cannot be handed over in one. The apostrophe at
    // its end marks the line, which the test for a fault looks for.
    lines.push_back(std::string(70000, 'x') + "'");
    ManyLines many;
    for (const std::string& line : lines) {
        many.source += "'";
        for (const char c : line) {
            // An apostrophe is doubled in the source only; the expected text keeps it single.
            many.source += c == '\'' ? "''" : std::string(1, c);
        }
        // Codes and "+" end the operand and the newline starts the next source line, so each of
        // the 2002 lines of text takes one source line. The error position 2003:11 in a test below
        // depends on this layout and on the five blanks.
        many.source += "'#13#10 +\n     ";
        many.text += line + "\r\n";
    }
    // The last "+" needs an operand. The empty literal gives it one and adds a last line with
    // nothing in it, hence the lone CR LF added to the text.
    many.source += "''";
    many.text += "\r\n";
    return many;
}

// The texts are too long to be shown when they differ: where they part is.
std::size_t Parting(const std::string& a, const std::string& b) {
    // Gives the length of the common beginning. With four iterators std::mismatch stops at the end
    // of the shorter string, so "abc" against "abcd" gives 3. A result equal to the full size of
    // one string therefore does not prove them equal; the sizes have to be compared too.
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                    a.begin());
}

TEST(BlockSink, TakesTheSameTextInBlocks) {
    const ManyLines many = LongLines();
    BlockSink blocks;
    EXPECT_EQ(ReadDeclaration(many.source, blocks, StringKind::Utf8), Shape("S", bamValue));
    // Together with the comparison of sizes below this means equality: the texts agree over the
    // whole expected length and nothing follows it.
    EXPECT_EQ(Parting(blocks.text, many.text), many.text.size());
    EXPECT_EQ(blocks.text.size(), many.text.size());
    // The text has 221242 bytes, so the bound is 221242 / 65536 + 2 = 3 + 2 = 5 calls for 2003
    // lines. A reader that handed over each line or each literal by itself would go far beyond it.
    EXPECT_LE(blocks.appends, many.text.size() / 65536 + 2);
    std::string pieces;
    // The same source goes through the library's own sink as well. It writes into pieces, which
    // therefore has to outlive it.
    StringTextSink sink(pieces, "\r\n");
    ReadDeclaration(many.source, sink, StringKind::Utf8);
    EXPECT_EQ(Parting(pieces, many.text), many.text.size());
}

TEST(BlockSink, HasTheLinesReadBeforeAFault) {
    const std::string source = LongLines().source + " + 'abc" + std::string(40, 'x') + "\n';";
    BlockSink blocks;
    EXPECT_THROW_MSG(ReadDeclaration(source, blocks, StringKind::Utf8), EDeclarationSyntax,
                     "2003:11: unterminated string literal");
    // The second sink serves as the measure: after the same fault both have to hold the same
    // bytes, which they can only do if text still waiting in a block is handed over before the
    // error leaves the reader.
    std::string pieces;
    StringTextSink sink(pieces, "\r\n");
    EXPECT_THROW(ReadDeclaration(source, sink, StringKind::Utf8), EDeclarationSyntax);
    EXPECT_EQ(Parting(blocks.text, pieces), pieces.size());
    EXPECT_EQ(blocks.text.size(), pieces.size());
    // The last complete line is the one of 70000 x and an apostrophe. The line after it had begun
    // but was never ended, so nothing of it is expected in the text.
    EXPECT_TRUE(blocks.text.ends_with("xxx'\r\n"));
}

// A reference reads the item it names again: a chain of them that doubles
// the text at every step, or one that nests without end, is stopped.
TEST(ReaderReferences, GrowNoFurtherThanTheirBounds) {
    // A0 is a single x and each later item names the one before it twice, so A39 would stand for 2
    // to the power of 39 characters, from a source of well under a thousand bytes.
    std::string doubling = "A0 = 'x';";
    for (int i = 1; i < 40; ++i) {
        const std::string before = "A" + std::to_string(i - 1);
        doubling += " A" + std::to_string(i) + " = " + before + " + " + before + ";";
    }
    const auto repeated =
        CaughtError<EDeclarationSyntax>([&] { CheckDeclaration(doubling, StringKind::Utf8); });
    // ASSERT, because the lines below dereference the result, which is empty when nothing was
    // raised.
    ASSERT_TRUE(repeated);
    // Only the end of the message is compared. The place before it depends on how far the reading
    // gets before the bound is reached, and the test leaves that open.
    EXPECT_TRUE(std::string(repeated->what())
                    .ends_with(": the references repeat the selection more than 16 times over"))
        << repeated->what();

    // Here each item names its predecessor once, so each value stays a single x and only the depth
    // grows: A299 lies 299 references away from the literal.
    std::string chain = "A0 = 'x';";
    for (int i = 1; i < 300; ++i) {
        chain += " A" + std::to_string(i) + " = A" + std::to_string(i - 1) + ";";
    }
    const auto deep =
        CaughtError<EDeclarationSyntax>([&] { CheckDeclaration(chain, StringKind::Utf8); });
    ASSERT_TRUE(deep);
    EXPECT_TRUE(std::string(deep->what()).ends_with(": references nested too deep"))
        << deep->what();
}

// The watcher is told every so many steps how far the reading has come, in
// a reading that reads bytes again too, and what it raises ends the reading.
TEST(ReaderWatcher, IsToldAsTheReadingGoesAndMayEndIt) {
    // A thousand items of 8 bytes each, read straight through from the first to the last.
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "S = 'x';";
    }
    // Two items only, but B names A 1001 times, so the reader goes back to the start of the source
    // again and again.
    std::string again = "A = 'x'; B = A";
    for (int i = 0; i < 1000; ++i) {
        again += " + A";
    }
    for (const std::string& source : {many, again}) {
        std::vector<std::size_t> told;
        // The second member is the number of steps between two calls. The callback keeps a
        // reference to told, which is declared before the reader and so outlives it.
        DeclarationReader reader(source, StringKind::Utf8,
                                 {[&](std::size_t read) { told.push_back(read); }, 100});
        // The work is in the condition: each call passes one item, and the loop ends when none is
        // left.
        while (reader.Skip()) {
        }
        EXPECT_GE(told.size(), 10u);
        // The number told is a place in the source, not a sum of the bytes read. It may not exceed
        // the size even in the second source, where far more bytes are read than there are.
        EXPECT_TRUE(std::all_of(told.begin(), told.end(),
                                [&](std::size_t read) { return read <= source.size(); }));
        // Read straight through, the places can only rise. The second source is let off, since
        // going back to A may make the number fall.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()) || source == again);
    }
    // Has no base class, so a handler for std::exception inside the reader would not catch it. It
    // has to come out with its own type for the check below to hold.
    struct Stop {};
    std::string text;
    StringTextSink sink(text);
    DeclarationShape shape;
    // With a step count of 1 the watcher is called at the earliest chance, so the reading ends
    // long before the 1000 items are through.
    EXPECT_THROW(ReadFirstDeclaration(many, sink, shape, StringKind::Utf8,
                                      {[](std::size_t) { throw Stop{}; }, 1}),
                 Stop);
}

// The source's own CR LF is taken as a line break and written again as the sink's line end, not
// copied. The last line gets the same end although no break follows 'b'.
TEST(StringTextSink, EndsEveryLineWithTheGivenLineEnd) {
    std::string text;
    StringTextSink sink(text, "\r\n");
    EXPECT_EQ(ReadDeclaration("S = 'a'#13#10 + 'b';", sink, StringKind::Utf8),
              (Shape("S", bamConstant)));
    EXPECT_EQ(text, "a\r\nb\r\n");
}

}  // namespace
}  // namespace quotary
