// Editing by the user: typing, trailing spaces, indentation, undo, events,
// focus.
#include "pane_fixture.h"

namespace quotary {
namespace {

using Caret = std::pair<long, long>;

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class PaneEditing : public PaneFixture {};

TEST_F(PaneEditing, TypingOneCharacterEmitsChanged) {
    Type("a");
    EXPECT_EQ(ChangedCount(), 1);
    EXPECT_EQ(PaneLines(), (Lines{"a"}));
}

TEST_F(PaneEditing, TypingIgnoresControlCharacters) {
    // Calls TypeText directly, so the control characters arrive as text and not as keys. The
    // literal is split because c is a hexadecimal digit and would otherwise become part of the
    // \x7f escape.
    pane_->TypeText(
        QString::fromLatin1("a\tb\x7f"
                            "c\x01"));
    EXPECT_EQ(PaneLines(), (Lines{"abc"}));
    pane_->TypeText(QStringLiteral("\t"));
    EXPECT_EQ(PaneLines(), (Lines{"abc"}));
}

TEST_F(PaneEditing, SpaceAtTheLineEndIsNotStoredButKeepsItsColumn) {
    Type("ab ");
    EXPECT_EQ(PaneLines(), (Lines{"ab"}));
    // The caret may stand beyond the stored text: the line has two characters, yet the caret is at
    // column 3.
    EXPECT_EQ(CaretAt(), Caret(0, 3));
    // Two more spaces move the caret to column 5, and the c then turns the gap into three stored
    // spaces.
    Type("  c");
    EXPECT_EQ(PaneLines(), (Lines{"ab   c"}));
}

TEST_F(PaneEditing, EditedLinesLoseTrailingSpacesOnlyThere) {
    pane_->SetLinesText("a b\r\nkeep  \r\nx \t");
    PutCaret(0, 3);
    // Deleting b leaves "a ", whose space is trimmed at once, while the caret keeps column 2.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(PaneLines(), (Lines{"a", "keep  ", "x \t"})) << "only code 32 goes, tabs stay";
    EXPECT_EQ(CaretAt(), Caret(0, 2));
    PutCaret(2, 0);
    // This line is edited but ends in a tab, so its space is not trailing and stays.
    Type("y");
    EXPECT_EQ(PaneLines(), (Lines{"a", "keep  ", "yx \t"}));
}

TEST_F(PaneEditing, LineBreakTrimsTheBrokenLineAndIndentsTheNewOne) {
    pane_->SetLinesText("  ab cd");
    // Column 5 lies just before "cd". The left part "  ab " loses its last space, and the right
    // part takes over the two columns of indentation.
    PutCaret(0, 5);
    Key(Qt::Key_Return);
    EXPECT_EQ(PaneLines(), (Lines{"  ab", "  cd"}));
    EXPECT_EQ(CaretAt(), Caret(1, 2));
    Key(Qt::Key_End);
    Key(Qt::Key_Return);
    EXPECT_EQ(PaneLines(), (Lines{"  ab", "  cd", ""})) << "indentation alone is not stored";
    // The indentation exists only as the caret's column until a character is typed there.
    EXPECT_EQ(CaretAt(), Caret(2, 2));
    Type("e");
    EXPECT_EQ(PaneLines(), (Lines{"  ab", "  cd", "  e"}));
}

TEST_F(PaneEditing, ABlankLineLeftByAutoIndentPassesOnTheIndentationAbove) {
    struct Case {
        const char* what;
        const char* start;  // the pane's text; the caret goes to the end
        const char* typed;  // \n stands for Enter
        Lines lines;
    };
    // In the third case the six loaded spaces are trimmed and do not set the indentation. It comes
    // from "\tx" instead, whose single tab counts as one column and is written as one space before
    // y.
    const Case cases[] = {
        {"typed", "", "    abc\n\ndef", {"    abc", "", "    def"}},
        {"two blank lines", "  x", "\n\n\ny", {"  x", "", "", "  y"}},
        {"loaded blanks are no text", "\tx\r\n      ", "\ny", {"\tx", "", " y"}},
        {"no text above", "", "\n\nz", {"", "", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane_->SetLinesText(c.start);
        // Puts the caret at the end of the whole text, not just of its line.
        Key(Qt::Key_End, Qt::ControlModifier);
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p == '\n') {
                Key(Qt::Key_Return);
            } else {
                Type(std::string(1, *p).c_str());
            }
        }
        EXPECT_EQ(PaneLines(), c.lines);
    }
}

TEST_F(PaneEditing, TypingBeyondTheLineEndPadsWithSpaces) {
    pane_->SetLinesText("ab");
    Key(Qt::Key_End);
    // From column 2 the caret walks to column 5, past the end of the text, without changing the
    // line.
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Right);
    }
    EXPECT_EQ(CaretAt(), Caret(0, 5));
    Type("x");
    EXPECT_EQ(PaneLines(), (Lines{"ab   x"}));
}

TEST_F(PaneEditing, SmartTabDeleteGoesBackToTheIndentationAbove) {
    pane_->SetLinesText("a\r\n  b\r\n\r\n      c");
    // The caret stands before the c at column 6. The first Backspace skips the empty line and
    // stops at the two columns of "  b", the second goes on to column 0 of "a".
    PutCaret(3, 6);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(pane_->Line(3), "  c");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(pane_->Line(3), "c");
}

TEST_F(PaneEditing, UndoTakesBackATypedRunInOneStepAndRedoRestoresIt) {
    pane_->SetLinesText("x");
    Key(Qt::Key_End);
    // Makes three steps in all: "abc" as one run, the line break by itself, and "de" as another
    // run.
    Type("abc");
    Key(Qt::Key_Return);
    Type("de");
    EXPECT_EQ(PaneLines(), (Lines{"xabc", "de"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"xabc", ""}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"xabc"}));
    // Alt+Backspace is a second key for undo, and with Shift a second key for redo.
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(PaneLines(), (Lines{"x"}));
    EXPECT_EQ(CaretAt(), Caret(0, 1));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
    // Two redos bring back "abc" and the break; "de" was undone first and would need a third.
    EXPECT_EQ(PaneLines(), (Lines{"xabc", ""}));
    EXPECT_EQ(CaretAt(), Caret(1, 0));
}

TEST_F(PaneEditing, UndoRestoresTrimmedSpacesWithTheirEdit) {
    pane_->SetLinesText("a b");
    Key(Qt::Key_End);
    // Removes b and trims the space before it, two changes that belong to a single step.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(PaneLines(), (Lines{"a"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"a b"}));
}

TEST_F(PaneEditing, UndoHoldsTheLast256Steps) {
    for (int i = 0; i < 300; ++i) {
        Key(Qt::Key_Return);  // every break is a step of its own
    }
    int undone = 0;
    while (pane_->CanUndoEdit()) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        ++undone;
    }
    EXPECT_EQ(undone, 256);
    // 300 breaks make 301 lines, and taking back 256 of them leaves 45.
    EXPECT_EQ(pane_->Count(), 45u);
}

TEST_F(PaneEditing, UndoAndRedoEmitChanged) {
    Type("a");
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // One signal each for the typing, the undo and the redo.
    EXPECT_EQ(ChangedCount(), 3);
    Key(Qt::Key_Left);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing to redo
    EXPECT_EQ(ChangedCount(), 3);
}

TEST_F(PaneEditing, OverwriteModeReplacesAndShowsABlockCaret) {
    pane_->SetLinesText("abcd");
    Key(Qt::Key_Insert);
    EXPECT_TRUE(pane_->OverwriteMode());
    // The caret's shape is asked of Scintilla itself, so the test sees what is drawn and not just
    // the pane's flag.
    EXPECT_EQ(pane_->SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE),
              QsciScintillaBase::CARETSTYLE_BLOCK);
    // Overwrites "ab" in place; after the second Insert key the z is inserted at column 2 and
    // pushes "cd" along.
    Type("xy");
    EXPECT_EQ(PaneLines(), (Lines{"xycd"}));
    Key(Qt::Key_Insert);
    EXPECT_EQ(pane_->SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE),
              QsciScintillaBase::CARETSTYLE_LINE);
    Type("z");
    EXPECT_EQ(PaneLines(), (Lines{"xyzcd"}));
}

TEST_F(PaneEditing, TypingReplacesTheSelection) {
    pane_->SetLinesText("hello world");
    // Selects "hello " with its space, which is why the typed text ends in one as well.
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Type("bye ");
    EXPECT_EQ(PaneLines(), (Lines{"bye world"}));
}

TEST_F(PaneEditing, EnteredFiresOnlyWhenTheFocusComesFromAnotherControl) {
    before_->setFocus(Qt::OtherFocusReason);
    // The tests compare with a count taken here, as setting up the window may already have moved
    // the focus.
    const int before = EnteredCount();
    pane_->FocusPane();
    EXPECT_EQ(EnteredCount(), before + 1);
    // The pane has the focus already, so asking again must not count as entering.
    pane_->FocusPane();
    EXPECT_EQ(EnteredCount(), before + 1);
    EXPECT_TRUE(pane_->hasFocus());
}

TEST_F(PaneEditing, EnteredFiresWhenTheFocusMovedHereWhileTheWindowWasAway) {
    before_->setFocus(Qt::OtherFocusReason);
    const int before = EnteredCount();
    QLineEdit elsewhere;  // another window, which can hold the focus
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Activation happens asynchronously, so the next step has to wait until the window really
        // is active.
        return QTest::qWaitForWindowActive(window);
    };
    // The action runs while the other window is active. The lambda returns nothing, as the ASSERT
    // macros require, and a failed one leaves only the lambda.
    const auto leave_and_return = [&](auto while_away) {
        ASSERT_TRUE(activate(&elsewhere));
        while_away();
        ASSERT_TRUE(activate(window_.get()));
    };
    // As the window restored after Quick Generate moves the focus.
    leave_and_return([&] { pane_->FocusPane(); });
    EXPECT_TRUE(pane_->hasFocus());
    EXPECT_EQ(EnteredCount(), before + 1);
    // The focus that stayed here comes back with the window: no entering.
    leave_and_return([] {});
    EXPECT_EQ(EnteredCount(), before + 1);
}

TEST_F(PaneEditing, TabMovesTheFocusAndInsertsNothing) {
    pane_->FocusPane();
    pane_->SetLinesText("a");
    QTest::keyClick(pane_, Qt::Key_Tab);
    EXPECT_TRUE(after_->hasFocus());
    pane_->FocusPane();
    // Qt sends Shift+Tab as Backtab, which must lead to the control before the pane.
    QTest::keyClick(pane_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before_->hasFocus());
    EXPECT_EQ(PaneLines(), (Lines{"a"}));
    // Loading the text by SetLinesText emits no change either, so the count is still zero.
    EXPECT_EQ(ChangedCount(), 0);
}

}  // namespace
}  // namespace quotary
