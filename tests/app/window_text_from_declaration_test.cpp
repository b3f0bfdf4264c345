// The way back in the window: Ctrl+F9 reads the output pane's declaration
// and fills the input pane, the name, the form and the prefix from it.

#include <QComboBox>

#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

class TextFromDeclarationTest : public WindowTest {
protected:
    // A declaration pasted into the output pane, as the user brings it.
    void PasteDeclaration(const char* declaration) {
        SetClipboard(declaration);
        Output()->FocusPane();
        Press(QKeySequence(Qt::CTRL | Qt::Key_V));
        Idle();
    }
    QComboBox* BuildAs() { return Find<QComboBox>("cboxBuildAs"); }
    std::string InputText() { return Input()->JoinedText(); }
    std::string Text(QLineEdit* field) { return field->text().toUtf8().toStdString(); }
};

TEST_F(TextFromDeclarationTest, CtrlF9TurnsTheDeclarationBackIntoItsText) {
    SetInput("old text");
    PasteDeclaration(
        "    Query = 'select *'#13#10 +\n"
        "            '  from t  where name = ''x''';\n");
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(InputText(), "select *\r\n  from t  where name = 'x'\r\n");
    EXPECT_EQ(Text(NameField()), "Query");
    EXPECT_EQ(BuildAs()->currentIndex(), 1);
    EXPECT_EQ(Text(PrefixField()), "4");
    EXPECT_TRUE(HasFocus(Input()));
    EXPECT_TRUE(dialogs_.NothingShown());

    // F9 makes the same declaration again, in the shape it was found in.
    Press(QKeySequence(Qt::Key_F9));
    EXPECT_EQ(OutputText(),
              "    Query = 'select *'#13#10 +\r\n"
              "            '  from t  where name = ''x''';\r\n");

    // The new text was one edit of the input pane: one Undo brings the old.
    Input()->FocusPane();
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(InputText(), "old text\r\n");
}

TEST_F(TextFromDeclarationTest, WithoutANameTheNameFieldStaysAndTheFormIsTheStringAlone) {
    Press(QKeySequence(Qt::Key_F8));
    NameField()->setText("Kept");
    PasteDeclaration("'one'#13#10'two'");
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(InputText(), "one\r\ntwo\r\n");
    EXPECT_EQ(Text(NameField()), "Kept");
    EXPECT_EQ(BuildAs()->currentIndex(), 3);
    EXPECT_EQ(Text(PrefixField()), "0");
}

// Of several declarations the first goes into the input pane, and the status
// bar says how many more there were.
TEST_F(TextFromDeclarationTest, OfSeveralDeclarationsTheFirstIsTakenAndTheOthersCounted) {
    struct Case {
        const char* selection;
        const char* status;
    };
    const Case cases[] = {
        {"const\n  A = 'a'#13#10'b';\n  B = 'c';\n  C: String[4] = 'd';",
         "Took the first declaration's text; 2 more declarations skipped"},
        {"  A := 'a'#13#10'b';\n  Lines.Add('c');",
         "Took the first declaration's text; 1 more declaration skipped"},
        {"  A := 'a'#13#10'b';\n  Lines.Clear;", ""},
    };
    for (const Case& c : cases) {
        PasteDeclaration(c.selection);
        Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
        Idle();
        EXPECT_EQ(InputText(), "a\r\nb\r\n") << c.selection;
        EXPECT_EQ(Text(NameField()), "A");
        EXPECT_EQ(StatusBar()->PanelText(0), c.status) << c.selection;
        EXPECT_TRUE(dialogs_.NothingShown());
        Output()->ClearLines();
    }
}

// An array or a run of calls is no built-in form: the form stays as it was;
// an array's name is taken, a run of calls names no identifier.
TEST_F(TextFromDeclarationTest, AnArrayOrARunOfCallsLeavesTheForm) {
    // The user picks "Intial. Var.": two steps down in the list.
    BuildAs()->setFocus();
    Press(QKeySequence(Qt::Key_Down));
    Press(QKeySequence(Qt::Key_Down));
    ASSERT_EQ(BuildAs()->currentIndex(), 2);
    PasteDeclaration("const\n  Days: array[0..1] of string = ('Mon',\n    'Tue');");
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(InputText(), "Mon\r\nTue\r\n");
    EXPECT_EQ(Text(NameField()), "Days");
    EXPECT_EQ(BuildAs()->currentIndex(), 2);
    EXPECT_EQ(Text(PrefixField()), "0");

    Output()->ClearLines();
    PasteDeclaration("    Query.SQL.Add('select *');\n    Query.SQL.Add('from t');");
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(InputText(), "select *\r\nfrom t\r\n");
    EXPECT_EQ(Text(NameField()), "Days");
    EXPECT_EQ(BuildAs()->currentIndex(), 2);
    EXPECT_EQ(Text(PrefixField()), "4");
    EXPECT_TRUE(dialogs_.NothingShown());
}

TEST_F(TextFromDeclarationTest, AnIndentBeyondThePrefixRangeStopsAtItsEnd) {
    PasteDeclaration((std::string(150, ' ') + "S := 'x';").c_str());
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(Text(PrefixField()), "100");
    EXPECT_EQ(BuildAs()->currentIndex(), 0);
}

TEST_F(TextFromDeclarationTest, NoDeclarationIsToldWithItsPlaceAndChangesNothing) {
    SetInput("kept");
    PasteDeclaration("S := Format('%d', [1]);");
    Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(
        dialogs_.information,
        std::vector<std::string>{
            "1:6: \"Format\" is a function call, whose value only the running program knows"});
    EXPECT_EQ(InputText(), "kept\r\n");
    EXPECT_EQ(Text(NameField()), "MyString");
}

// What the input pane cannot hold as it is, or what the compiler would have
// changed, is said in the status bar: a NUL ends a line there, a value too
// long for its String[N] is cut.
TEST_F(TextFromDeclarationTest, WhatChangedOnTheWayIsToldInTheStatusBar) {
    struct Case {
        const char* selection;
        const char* text;
        const char* status;
    };
    const Case cases[] = {
        {"Filter = 'Text'#0'*.txt'#0#0;", "Text\r\n*.txt\r\n\r\n\r\n",
         "Each of the text's 3 NUL bytes (#0) ends a line here"},
        {"S := 'a'^@'b';", "a\r\nb\r\n", "The text's NUL byte (#0) ends a line here"},
        {"const S: String[3] = 'abcdef'; T = 'x';", "abc\r\n",
         "\"S\" is a String[3]: its value is cut to 3 bytes, as the compiler cuts it; Took the "
         "first declaration's text; 1 more declaration skipped"},
    };
    for (const Case& c : cases) {
        PasteDeclaration(c.selection);
        Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
        Idle();
        EXPECT_EQ(InputText(), c.text) << c.selection;
        EXPECT_EQ(StatusBar()->PanelText(0).toStdString(), c.status) << c.selection;
        EXPECT_TRUE(dialogs_.NothingShown());
        Output()->ClearLines();
    }
}

TEST_F(TextFromDeclarationTest, IsEnabledWhileTheOutputPaneHoldsALine) {
    EXPECT_FALSE(Action("ALTextFromDeclaration")->isEnabled());
    PasteDeclaration("'x'");
    EXPECT_TRUE(Action("ALTextFromDeclaration")->isEnabled());
    Trigger("ALClearNewString");
    Idle();
    EXPECT_FALSE(Action("ALTextFromDeclaration")->isEnabled());
}

}  // namespace
}  // namespace quotary
