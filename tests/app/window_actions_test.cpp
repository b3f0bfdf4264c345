// The thirteen actions: their keys, pictures, hints and enabled states, and
// the commands that need no file and no generation.

#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <tuple>

#include "tests/app/window_fixture.h"
#include "ui/widgets/hints.h"

namespace quotary {
namespace {

// Checks the window's actions against tables of expected values, then drives them by key, by
// trigger and by focus changes. Actions and controls are looked up by object name, and the results
// are read from the panes, the fields, the status bar, the clipboard and the recorded dialogs.
// Enabled states and status texts are read after the event loop has had a turn, which is why Idle
// stands between many steps. Keys go to the focused control, so a test sets the focus before it
// presses one.
struct ActionCase {
    const char* name;
    // An empty string means no key, as for ALClose: it makes an empty QKeySequence, which equals
    // the shortcut of an action that has none.
    const char* shortcut;
    // Tells only whether the icon is non-null; the picture itself is not compared.
    bool has_picture;
    const char* caption;
    const char* tooltip;
};

// The tooltips name the keys, after their first line.
const ActionCase kActions[] = {
    {"ALOpenFile", "Ctrl+O", true, "", "Open an input file (Ctrl+O)"},
    {"ALReloadFile", "F5", true, "",
     "Reload the input file (F5)\n(this will cancel any changes made in the input editor)"},
    {"ALGenerateString", "F9", true, "", "Generate String (F9)"},
    {"ALClose", "", true, "", "Close Quotary"},
    {"ALInfo", "Ctrl+I", true, "", "Show information about Quotary (Ctrl+I)"},
    {"ALCopy", "Ctrl+C", true, "", "Copy (Ctrl+C)"},
    {"ALPaste", "Ctrl+V", true, "", "Paste (Ctrl+V)"},
    {"ALOptions", "F12", true, "", "Optionen (F12)"},
    {"ALGenerateCopyHide", "Shift+F9", true, "", "Quick Generate (Shift+F9)"},
    {"ALClearOriginalFile", "Ctrl+F7", false, "Clear",
     "Delete the input editor's content (Ctrl+F7)"},
    {"ALClearNewString", "Ctrl+F8", false, "Clear", "Delete the output editor's content (Ctrl+F8)"},
    {"ALSelectOriginalFile", "F7", false, "", "Put the focus on the input editor (F7)"},
    {"ALSelectNewString", "F8", false, "", "Put the focus on the output editor (F8)"},
};

// The trace names the action in a failure, and the ASSERT stops the whole test when an action is
// missing, since the lines after it use the pointer.
TEST_F(WindowTest, EveryActionHasItsKeyPictureCaptionAndShortHint) {
    for (const ActionCase& expected : kActions) {
        SCOPED_TRACE(expected.name);
        QAction* action = Action(expected.name);
        ASSERT_NE(action, nullptr);
        // Umsch+F9 adds no second key to Quick Generate.
        EXPECT_LE(action->shortcuts().size(), 1);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
        // Window scope lets a key work whichever control of the window has the focus;
        // ActionKeysWorkFromEveryControlAndWinOverThePanesBindings relies on it.
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
        EXPECT_EQ(!action->icon().isNull(), expected.has_picture);
        EXPECT_EQ(action->text(), QString::fromLatin1(expected.caption));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(expected.tooltip));
    }
}

// The window's own wording reaches the user as it stands: its odd spellings,
// its German word and the blank that starts Paste's long hint.
TEST_F(WindowTest, TheWindowsOwnWordingStandsAsItIs) {
    // In these hints the part before the bar is the short hint and the part after it the long one.
    // The long part is what the status bar shows in the next test, so the blank after "Paste|"
    // turns up there too.
    const std::pair<const char*, const char*> action_hints[] = {
        {"ALPaste", "Paste| Paste text from the clipboard in the current editor window"},
        {"ALOptions", "Optionen|Show the options dialog"},
        {"ALGenerateCopyHide",
         "Quick Generate|Generate + copy the String to clipboard and finally, hide the "
         "application."},
    };
    for (const auto& [name, hint] : action_hints) {
        EXPECT_EQ(HintOf(Action(name)), QString::fromLatin1(hint)) << name;
    }
    EXPECT_EQ(HintOf(PrefixField()), "Offset preceeding the string identifier");
    auto* build_as = Find<QComboBox>("cboxBuildAs");
    QStringList items;
    for (int i = 0; i < build_as->count(); ++i) {
        items << build_as->itemText(i);
    }
    // Compares the whole list, so a changed order, an added item or a corrected spelling fails
    // here.
    EXPECT_EQ(items, QStringList({"Value", "Constant", "Intial. Var.", "String only"}));
}

// What every button of an action shows when the mouse rests on it, also
// after the actions have changed state: its tooltip names its key; the status
// bar keeps the hint as it is.
TEST_F(WindowTest, EveryButtonsTooltipNamesItsKey) {
    // Each row holds the button's object name, its full tooltip and the text expected in the
    // status bar. The key appears in the tooltip only.
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"btnOpenFile", "Open an input file (Ctrl+O)", "Open an input file"},
        {"btnReloadFile",
         "Reload the input file (F5)\n(this will cancel any changes made in the input editor)",
         "Reload the input file (this will cancel any changes made in the input editor)"},
        {"btnCopy", "Copy (Ctrl+C)",
         "Copy the selected text or the currently edited text to the clipboard"},
        {"btnPaste", "Paste (Ctrl+V)",
         " Paste text from the clipboard in the current editor window"},
        {"btnGenerateString", "Generate String (F9)", "Generate String"},
        {"btnGenerateCopyHide", "Quick Generate (Shift+F9)",
         "Generate + copy the String to clipboard and finally, hide the application."},
        {"btnTextFromDeclaration", "Text from declaration (Ctrl+F9)",
         "Turn the declaration in the output editor back into its text"},
        {"btnOptions", "Optionen (F12)", "Show the options dialog"},
        {"btnInfo", "Show information about Quotary (Ctrl+I)", "Show information about Quotary"},
        {"btnClose", "Close Quotary", "Close Quotary"},
        {"sbClearOriginalFile", "Delete the input editor's content (Ctrl+F7)",
         "Delete the input editor's content"},
        {"sbClearNewString", "Delete the output editor's content (Ctrl+F8)",
         "Delete the output editor's content"},
    };
    // No button of the tool bar is left out of the table.
    for (const QToolButton* button : Find<QWidget>("ToolBar")->findChildren<QToolButton*>()) {
        // Buttons without a default action are passed over, so a blank one needs no row. A new
        // tool bar button with an action fails the check below until it gets one.
        if (button->defaultAction() != nullptr) {
            EXPECT_TRUE(std::any_of(
                std::begin(buttons), std::end(buttons),
                [button](const auto& row) { return button->objectName() == std::get<0>(row); }))
                << button->objectName().toStdString();
        }
    }
    // Filling and then emptying the input switches Generate on and off again. The tooltips are
    // read afterwards because a change of an action's state must not cost the button its key text.
    SetInput("x");
    SetInput("");
    for (const auto& [name, tooltip, status] : buttons) {
        auto* button = Find<QToolButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tooltip));
        // Moves the pointer itself onto the middle of the button and gives the event loop a turn,
        // so the hint arrives the way it does for a user.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        Idle();
        EXPECT_EQ(StatusBar()->PanelText(0), QString::fromLatin1(status)) << name;
    }
}

// Ties each button to the very QAction that the keys trigger, so button and key share one enabled
// state and one handler.
TEST_F(WindowTest, ToolBarButtonsRunTheirActionsAndNeverTakeTheFocus) {
    const std::pair<const char*, const char*> buttons[] = {
        {"btnOpenFile", "ALOpenFile"},
        {"btnReloadFile", "ALReloadFile"},
        {"btnCopy", "ALCopy"},
        {"btnPaste", "ALPaste"},
        {"btnGenerateString", "ALGenerateString"},
        {"btnGenerateCopyHide", "ALGenerateCopyHide"},
        {"btnOptions", "ALOptions"},
        {"btnInfo", "ALInfo"},
        {"btnClose", "ALClose"},
        {"sbClearOriginalFile", "ALClearOriginalFile"},
        {"sbClearNewString", "ALClearNewString"},
    };
    for (const auto& [button_name, action_name] : buttons) {
        SCOPED_TRACE(button_name);
        auto* button = Find<QToolButton>(button_name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), Action(action_name));
        // A click must leave the focus where it was, because Copy and Paste act on the focused
        // control and would otherwise lose their target.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
    // The blanks are tool buttons as well, and being disabled keeps them from reacting to a click.
    for (const char* blank : {"SpeedButton2", "SpeedButton3", "sbtSpacer"}) {
        auto* item = Find<QToolButton>(blank);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << blank;
    }
}

TEST_F(WindowTest, GenerateIsEnabledExactlyWhileTheInputHoldsALine) {
    EXPECT_FALSE(Action("ALGenerateString")->isEnabled());
    // Quick Generate stays enabled with an empty input, unlike Generate; the next test presses its
    // key in that state.
    EXPECT_TRUE(Action("ALGenerateCopyHide")->isEnabled());

    SetInput("\r\n");  // one empty line
    EXPECT_TRUE(Action("ALGenerateString")->isEnabled());

    Input()->ClearLines();
    // SetInput waits for the idle moment by itself but ClearLines does not, so the wait is spelled
    // out before the state is read.
    Idle();
    EXPECT_FALSE(Action("ALGenerateString")->isEnabled());
}

TEST_F(WindowTest, DisabledGenerateDoesNothingAndShowsNothing) {
    // Some text in the output makes an unwanted run visible: had either key generated anything,
    // "kept" would be replaced.
    Output()->SetLinesText("kept");
    // The key goes to the pane's own bindings; Generate stays silent.
    Trigger("ALSelectOriginalFile");
    Press(QKeySequence(Qt::Key_F9));
    // This action is enabled, so its key does arrive. With no input it must still leave the output
    // alone, show no message and not minimize the window.
    Press(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    EXPECT_EQ(OutputText(), "kept\r\n");
    EXPECT_TRUE(dialogs_.NothingShown());
    EXPECT_EQ(window_->windowState() & Qt::WindowMinimized, 0);
}

// Six controls each receive the three keys once, hence six requests of each kind at the end. No
// answers are stored, so every Open and Options is cancelled and the next round starts from an
// unchanged window.
TEST_F(WindowTest, ActionKeysWorkFromEveryControlAndWinOverThePanesBindings) {
    for (const char* control : {"eFileName", "cboxBuildAs", "eVariable", "eIncrement",
                                "memoOriginalFile", "memoNewString"}) {
        SCOPED_TRACE(control);
        Find<QWidget>(control)->setFocus();
        Idle();
        Press(QKeySequence(Qt::Key_F12));
        Press(QKeySequence(Qt::CTRL | Qt::Key_I));
        Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    }
    EXPECT_EQ(dialogs_.options_requests.size(), 6u);
    EXPECT_EQ(dialogs_.about_titles.size(), 6u);
    EXPECT_EQ(dialogs_.open_requests.size(), 6u);
}

TEST_F(WindowTest, FocusKeysMoveToThePanes) {
    // A freshly started window has the focus in the file name field; the first key press depends
    // on some control having it.
    EXPECT_TRUE(HasFocus(FileField()));
    Press(QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(HasFocus(Input()));
    Press(QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(HasFocus(Output()));
}

// The count is 3 characters plus 2 for the line's break, so "abc" gives 5. Entering the input pane
// with F7 refreshes it, while clearing does not, so the panel still says 5 when both panes are
// empty.
TEST_F(WindowTest, ClearKeysEmptyThePanesAndLeaveTheCount) {
    SetInput("abc");
    Output()->SetLinesText("x");
    Press(QKeySequence(Qt::Key_F7));
    EXPECT_EQ(StatusBar()->PanelText(1), "5 Chars");

    Press(QKeySequence(Qt::CTRL | Qt::Key_F7));
    EXPECT_EQ(Input()->Count(), 0u);
    Press(QKeySequence(Qt::CTRL | Qt::Key_F8));
    EXPECT_EQ(Output()->Count(), 0u);
    EXPECT_EQ(StatusBar()->PanelText(1), "5 Chars");
}

// Options is cancelled for want of a stored answer and must show no message. Close only hides the
// window, which the fixture still owns, so it can be asked for its visibility afterwards.
TEST_F(WindowTest, OptionsInfoAndClose) {
    Trigger("ALOptions");
    ASSERT_EQ(dialogs_.options_requests.size(), 1u);
    EXPECT_TRUE(dialogs_.information.empty());
    Trigger("ALInfo");
    EXPECT_EQ(dialogs_.about_titles, std::vector<std::string>{"Quotary 1.1"});
    Trigger("ALClose");
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowTest, CopyAndPasteFollowTheFocusedControl) {
    QAction* copy = Action("ALCopy");
    QAction* paste = Action("ALPaste");
    SetClipboard("pasted");

    NameField()->setFocus();
    // Copy is enabled only while something is selected, so any selection is dropped first to see
    // it disabled.
    NameField()->deselect();
    Idle();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    NameField()->selectAll();
    Idle();
    EXPECT_TRUE(copy->isEnabled());
    Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The copy replaces "pasted" on the clipboard, which is why the paste into the pane further
    // down yields "MyString".
    EXPECT_EQ(ClipboardText(), "MyString");

    // The prefix field is read-only: it can be copied from, not pasted into.
    PrefixField()->setFocus();
    Idle();
    EXPECT_FALSE(paste->isEnabled());

    // A drop-down list is no target at all.
    Find<QComboBox>("cboxBuildAs")->setFocus();
    Idle();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());

    // In a pane, whose own key map binds Ctrl+V too, the window's action
    // takes the key and pastes once.
    Input()->setFocus();
    Idle();
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    // Counts how often the action runs. Together with the text check it catches a key handled
    // twice: a paste by the pane's own binding as well would put the text in a second time.
    QSignalSpy pasted(paste, &QAction::triggered);
    Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(pasted.count(), 1);
    EXPECT_EQ(Input()->JoinedText(), "MyString\r\n");
    Input()->SelectAllText();
    Idle();
    EXPECT_TRUE(copy->isEnabled());

    // A pane's lines reach the clipboard with LF between them.
    Input()->SetLinesText("a\r\nb\r\n");
    Input()->SelectAllText();
    Trigger("ALCopy");
    // Selecting everything does not add a break after the last line: two stored lines ending in CR
    // LF become "a", one LF and "b".
    EXPECT_EQ(ClipboardText(), "a\nb");
}

TEST_F(WindowTest, FieldsKeepTheFirstLineOfPastedOrDroppedText) {
    // Sends the drag-enter before the drop, as a real drag does. The point lies two pixels inside
    // the right edge, past the short text, so the drop lands after the b and "ab" becomes "abx".
    const auto drop_at_end = [](QLineEdit* field, const char* text) {
        QMimeData data;
        data.setText(QString::fromLatin1(text));
        const QPoint end(field->width() - 2, field->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    };
    struct Case {
        const char* how;
        const char* inserted;
        const char* result;  // the field held "ab" with the caret after the a
    };
    // CR LF, a lone LF and a lone CR each end the first line. With the caret after the a, "x\ry"
    // gives "axb", while "\r\nnext" has an empty first line and leaves "ab" as it was.
    const Case cases[] = {
        {"Ctrl+V", "x\r\ny\nz", "axb"}, {"Shift+Insert", "x\ny", "axb"}, {"Ctrl+V", "x\ry", "axb"},
        {"Ctrl+V", "\r\nnext", "ab"},   {"Ctrl+V", "plain", "aplainb"},  {"drop", "x\r\ny", "abx"},
    };
    for (QLineEdit* field : {NameField(), FileField()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + " " + c.how + " " + c.inserted);
            field->setFocus();
            field->setText(QStringLiteral("ab"));
            // Must follow setText, which moves the caret to the end of the field.
            field->setCursorPosition(1);
            Idle();
            // The string_view makes this a comparison of characters; comparing two const char
            // pointers would compare addresses.
            if (std::string_view(c.how) == "drop") {
                drop_at_end(field, c.inserted);
            } else {
                SetClipboard(c.inserted);
                Press(QKeySequence(QString::fromLatin1(c.how)));
            }
            EXPECT_EQ(field->text().toStdString(), c.result);
        }
    }
}

// The prefix starts at 2, so one Up gives 3. Five Downs are two more than it takes to reach 0, and
// 105 Ups are five more than it takes to reach 100, so both ends are pushed against.
TEST_F(WindowTest, UpAndDownStepThePrefixWithinZeroToHundred) {
    PrefixField()->setFocus();
    Press(QKeySequence(Qt::Key_Up));
    EXPECT_EQ(PrefixField()->text(), "3");
    for (int i = 0; i < 5; ++i) {
        Press(QKeySequence(Qt::Key_Down));
    }
    EXPECT_EQ(PrefixField()->text(), "0");
    for (int i = 0; i < 105; ++i) {
        Press(QKeySequence(Qt::Key_Up));
    }
    EXPECT_EQ(PrefixField()->text(), "100");
}

// Each line counts its characters plus 2, the last line included: "a\r\nb" is 1 + 2 + 1 + 2 = 6.
// An empty text has no line and so counts 0.
TEST_F(WindowTest, CharacterCountCountsTwoBytesPerLineBreak) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "5 Chars"}, {"a\r\nb", "6 Chars"}, {"", "0 Chars"}};
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        SetInput(text);
        // From the second round on the pane already has the focus, so it is moved away first;
        // otherwise F7 would not enter the pane and the count would stay old.
        NameField()->setFocus();
        Press(QKeySequence(Qt::Key_F7));  // entering the pane refreshes the count
        EXPECT_EQ(StatusBar()->PanelText(1), count);
    }
}

}  // namespace
}  // namespace quotary
