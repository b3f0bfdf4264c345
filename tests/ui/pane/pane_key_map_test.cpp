// What each key of the key map does in a pane.
#include "pane_fixture.h"

namespace quotary {
namespace {

using Caret = std::pair<long, long>;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// One key pressed at a caret position in the lines below, and what it did.
struct KeyCase {
    // Printed with a failed check, since one loop runs the whole table and the line of the check
    // does not tell the cases apart.
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Line and column from 0, before the key in start and after it in caret. A column may lie
    // behind the line's text: "Right past the end" goes from 7 to 8 on the 7 characters of "one
    // two".
    Caret start;
    Caret caret;
    // The lines in here are joined by a bare "\n", also though the text was set with "\r\n".
    std::string selected;
    Lines lines;  // empty: unchanged
};

// The text the cases start from. It must stay equal to the text that EachKeyDoesItsCommand sets,
// because a case without lines of its own is compared with this list.
const Lines kText = {"one two", "three four", "  (five)"};

// clang-format off
const KeyCase kKeyCases[] = {
    {"Up",                 Qt::Key_Up,        {},         {1, 3}, {0, 3},  "",                       {}},
    {"Shift+Up",           Qt::Key_Up,        kShift,     {1, 3}, {0, 3},  " two\nthr",              {}},
    {"Down",               Qt::Key_Down,      {},         {0, 3}, {1, 3},  "",                       {}},
    {"Shift+Down",         Qt::Key_Down,      kShift,     {0, 3}, {1, 3},  " two\nthr",              {}},
    {"Left",               Qt::Key_Left,      {},         {1, 3}, {1, 2},  "",                       {}},
    {"Shift+Left",         Qt::Key_Left,      kShift,     {1, 3}, {1, 2},  "r",                      {}},
    {"Ctrl+Left",          Qt::Key_Left,      kCtrl,      {1, 8}, {1, 6},  "",                       {}},
    {"Ctrl+Shift+Left",    Qt::Key_Left,      kCtrlShift, {1, 8}, {1, 6},  "fo",                     {}},
    {"Right",              Qt::Key_Right,     {},         {1, 3}, {1, 4},  "",                       {}},
    {"Right past the end", Qt::Key_Right,     {},         {0, 7}, {0, 8},  "",                       {}},
    {"Shift+Right",        Qt::Key_Right,     kShift,     {1, 3}, {1, 4},  "e",                      {}},
    {"Ctrl+Right",         Qt::Key_Right,     kCtrl,      {1, 0}, {1, 6},  "",                       {}},
    {"Ctrl+Shift+Right",   Qt::Key_Right,     kCtrlShift, {1, 0}, {1, 6},  "three ",                 {}},
    {"PageDown",           Qt::Key_PageDown,  {},         {0, 0}, {2, 8},  "",                       {}},
    {"Shift+PageDown",     Qt::Key_PageDown,  kShift,     {0, 0}, {2, 8},  "one two\nthree four\n  (five)", {}},
    {"Ctrl+PageDown",      Qt::Key_PageDown,  kCtrl,      {0, 3}, {2, 3},  "",                       {}},
    {"Ctrl+Shift+PageDown",Qt::Key_PageDown,  kCtrlShift, {0, 3}, {2, 3},  " two\nthree four\n  (",   {}},
    {"PageUp",             Qt::Key_PageUp,    {},         {2, 3}, {0, 3},  "",                       {}},
    {"Shift+PageUp",       Qt::Key_PageUp,    kShift,     {2, 3}, {0, 3},  " two\nthree four\n  (",  {}},
    {"Ctrl+PageUp",        Qt::Key_PageUp,    kCtrl,      {2, 3}, {0, 3},  "",                       {}},
    {"Ctrl+Shift+PageUp",  Qt::Key_PageUp,    kCtrlShift, {2, 3}, {0, 3},  " two\nthree four\n  (",  {}},
    {"Home",               Qt::Key_Home,      {},         {2, 4}, {2, 0},  "",                       {}},
    {"Shift+Home",         Qt::Key_Home,      kShift,     {1, 3}, {1, 0},  "thr",                    {}},
    {"Ctrl+Home",          Qt::Key_Home,      kCtrl,      {1, 3}, {0, 0},  "",                       {}},
    {"Ctrl+Shift+Home",    Qt::Key_Home,      kCtrlShift, {1, 3}, {0, 0},  "one two\nthr",           {}},
    {"End",                Qt::Key_End,       {},         {1, 3}, {1, 10}, "",                       {}},
    {"Shift+End",          Qt::Key_End,       kShift,     {1, 3}, {1, 10}, "ee four",                {}},
    {"Ctrl+End",           Qt::Key_End,       kCtrl,      {1, 3}, {2, 8},  "",                       {}},
    {"Ctrl+Shift+End",     Qt::Key_End,       kCtrlShift, {1, 3}, {2, 8},  "ee four\n  (five)",      {}},

    {"Delete",             Qt::Key_Delete,    {},         {0, 3}, {0, 3},  "", {"onetwo", "three four", "  (five)"}},
    {"Delete at the end",  Qt::Key_Delete,    {},         {0, 7}, {0, 7},  "", {"one twothree four", "  (five)"}},
    {"Backspace",          Qt::Key_Backspace, {},         {0, 3}, {0, 2},  "", {"on two", "three four", "  (five)"}},
    {"Shift+Backspace",    Qt::Key_Backspace, kShift,     {1, 0}, {0, 7},  "", {"one twothree four", "  (five)"}},
    {"Ctrl+Backspace",     Qt::Key_Backspace, kCtrl,      {0, 7}, {0, 4},  "", {"one", "three four", "  (five)"}},
    {"Ctrl+T",             Qt::Key_T,         kCtrl,      {0, 0}, {0, 0},  "", {"two", "three four", "  (five)"}},
    {"Ctrl+Y",             Qt::Key_Y,         kCtrl,      {1, 3}, {1, 0},  "", {"one two", "  (five)"}},
    {"Ctrl+Y last line",   Qt::Key_Y,         kCtrl,      {2, 3}, {1, 0},  "", {"one two", "three four"}},
    {"Ctrl+Shift+Y",       Qt::Key_Y,         kCtrlShift, {1, 3}, {1, 3},  "", {"one two", "thr", "  (five)"}},
    {"Enter",              Qt::Key_Return,    {},         {0, 3}, {1, 0},  "", {"one", " two", "three four", "  (five)"}},
    {"Shift+Enter",        Qt::Key_Return,    kShift,     {2, 3}, {3, 2},  "", {"one two", "three four", "  (", "  five)"}},
    {"Ctrl+M",             Qt::Key_M,         kCtrl,      {1, 5}, {2, 0},  "", {"one two", "three", " four", "  (five)"}},
    {"Ctrl+N",             Qt::Key_N,         kCtrl,      {1, 5}, {1, 5},  "", {"one two", "three", " four", "  (five)"}},
    {"Ctrl+Shift+I",       Qt::Key_I,         kCtrlShift, {1, 3}, {1, 5},  "", {"one two", "  three four", "  (five)"}},
    {"Ctrl+Shift+U",       Qt::Key_U,         kCtrlShift, {2, 4}, {2, 2},  "", {"one two", "three four", "(five)"}},
    {"Ctrl+A",             Qt::Key_A,         kCtrl,      {1, 3}, {2, 8},  "one two\nthree four\n  (five)", {}},
    {"Ctrl+Shift+B",       Qt::Key_B,         kCtrlShift, {2, 2}, {2, 7},  "", {}},
    {"Ctrl+Shift+B after", Qt::Key_B,         kCtrlShift, {2, 8}, {2, 2},  "", {}},
    {"Ctrl+F1",            Qt::Key_F1,        kCtrl,      {1, 3}, {1, 3},  "", {}},
};
// clang-format on

class PaneKeys : public PaneFixture {};

// Runs the table above, one key for each case. Some results show rules that are easy to miss.
// Ctrl+Backspace at column 7 of "one two" removes "two", and the blank left at the end goes too,
// so the line is "one" while the caret stays at column 4 in virtual space. Shift+Enter keeps the
// indent: "  (five)" split at column 3 gives "  (" and "  five)", with the caret at column 2.
// Ctrl+M and Ctrl+N make the same split, but only Ctrl+M takes the caret to the new line.
TEST_F(PaneKeys, EachKeyDoesItsCommand) {
    for (const KeyCase& c : kKeyCases) {
        // Setting the text again undoes what the last case changed, so the cases do not depend on
        // their order.
        pane_->SetLinesText("one two\r\nthree four\r\n  (five)");
        // Must follow SetLinesText, since the position is looked up in the new text. It also ends
        // a selection left by the case before.
        PutCaret(c.start.first, c.start.second);
        Key(c.key, c.modifiers);
        // The page keys differ once the text is shorter than the view: PageDown from the start
        // ends behind the last character at {2, 8}, whereas Ctrl+PageDown keeps column 3 and ends
        // at {2, 3}. Home goes to column 0 even on the indented line.
        EXPECT_EQ(CaretAt(), c.caret) << c.name;
        EXPECT_EQ(SelectedText(), c.selected) << c.name;
        // An empty list in the case stands for "unchanged" and is replaced by kText. A key that is
        // meant to leave one blank line would therefore have to list {""}.
        EXPECT_EQ(PaneLines(), c.lines.empty() ? kText : c.lines) << c.name;
    }
}

TEST_F(PaneKeys, CtrlUpAndDownScrollTheView) {
    std::string text;
    // The text must be longer than the window is high, or there would be nothing to scroll.
    for (int i = 0; i < 200; ++i) {
        text += "line\r\n";
    }
    pane_->SetLinesText(text);
    Key(Qt::Key_Down, kCtrl);
    Key(Qt::Key_Down, kCtrl);
    EXPECT_EQ(pane_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 2);
    Key(Qt::Key_Up, kCtrl);
    EXPECT_EQ(pane_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 1);
    EXPECT_EQ(CaretAt().first, 2) << "the caret stays inside the view";
}

// With no other line to move to, the pane keeps one empty line and the caret goes from column 2 to
// 0.
TEST_F(PaneKeys, DeleteLineEmptiesTheOnlyLine) {
    pane_->SetLinesText("only");
    PutCaret(0, 2);
    Key(Qt::Key_Y, kCtrl);
    EXPECT_EQ(PaneLines(), (Lines{""}));
    EXPECT_EQ(CaretAt(), Caret(0, 0));
}

// With the input settings, punctuation belongs to the word: "a.b,c(d)" takes columns 0 to 7 and
// the blank is at 8, so Ctrl+Right lands on "next" at 9.
TEST_F(PaneKeys, InputWordsAreRunsOfNonBlanks) {
    pane_->SetLinesText("a.b,c(d) next");
    Key(Qt::Key_Right, kCtrl);
    EXPECT_EQ(CaretAt(), Caret(0, 9));
    // Deleting "next" leaves a blank at the line end, which is dropped as well. The line is then 8
    // long and the caret stays at column 9, one column behind its end.
    Key(Qt::Key_T, kCtrl);
    EXPECT_EQ(PaneLines(), (Lines{"a.b,c(d)"}));
    EXPECT_EQ(CaretAt(), Caret(0, 9));
}

// The same text with the output settings: the first word is just "a", so the caret stops at the
// dot in column 1.
TEST_F(PaneKeys, OutputWordsStopAtPunctuation) {
    MakeWindow(OutputPaneSettings());
    pane_->SetLinesText("a.b,c(d) next");
    Key(Qt::Key_Right, kCtrl);
    EXPECT_EQ(CaretAt(), Caret(0, 1));
}

TEST_F(PaneKeys, BookmarksAreSetVisitedAndRemoved) {
    pane_->SetLinesText("one two\r\nthree four\r\n  (five)");
    PutCaret(1, 4);
    Key(Qt::Key_3, kCtrlShift);
    EXPECT_EQ(pane_->BookmarkLine(3), 1);
    // Moves the caret away first, so that the jump below has to restore both the line and column
    // 4.
    Key(Qt::Key_Home, kCtrl);
    Key(Qt::Key_3, kCtrl);
    EXPECT_EQ(CaretAt(), Caret(1, 4));
    PutCaret(2, 0);
    Key(Qt::Key_3, kCtrlShift);
    EXPECT_EQ(pane_->BookmarkLine(3), 2) << "a bookmark lives on one line only";
    Key(Qt::Key_3, kCtrlShift);
    EXPECT_EQ(pane_->BookmarkLine(3), -1) << "setting it on its own line removes it";
    Key(Qt::Key_0, kCtrl);
    EXPECT_EQ(CaretAt(), Caret(2, 0)) << "an unset bookmark goes nowhere";
}

// Goes through the three modes on one pane: Ctrl+Shift+C for columns, Ctrl+Shift+L for lines,
// Ctrl+Shift+N for normal. A mode stays in force until another is chosen, even when the selection
// made with it has ended.
TEST_F(PaneKeys, SelectionModesShapeWhatShiftKeysSelect) {
    pane_->SetLinesText("abcd\r\nefgh\r\nijkl");
    PutCaret(0, 1);
    Key(Qt::Key_C, kCtrlShift);
    EXPECT_EQ(pane_->CurrentSelectionMode(), EditorPane::SelectionMode::Column);
    // From {0, 1}, one step down and two to the right span columns 1 and 2 of two lines. Each row
    // of the block ends in "\n", also the last.
    Key(Qt::Key_Down, kShift);
    Key(Qt::Key_Right, kShift);
    Key(Qt::Key_Right, kShift);
    EXPECT_EQ(SelectedText(), "bc\nfg\n");

    Key(Qt::Key_L, kCtrlShift);
    // The caret starts inside "efgh", yet the selection takes in both lines from their first
    // character. Unlike a column block it has no "\n" at its end.
    PutCaret(1, 2);
    Key(Qt::Key_Down, kShift);
    EXPECT_EQ(SelectedText(), "efgh\nijkl");
    Key(Qt::Key_Up);
    EXPECT_EQ(SelectedText(), "") << "a plain move ends the selection";
    EXPECT_EQ(pane_->CurrentSelectionMode(), EditorPane::SelectionMode::Line);

    Key(Qt::Key_N, kCtrlShift);
    PutCaret(0, 1);
    Key(Qt::Key_Down, kShift);
    EXPECT_EQ(SelectedText(), "bcd\ne");
    Key(Qt::Key_Left);
    EXPECT_EQ(SelectedText(), "");
}

}  // namespace
}  // namespace quotary
