// Generate and Quick Generate as the user runs them: their checks and
// messages, the output, the clipboard, the minimised window and the general
// error display.

#include <QCursor>
#include <QToolButton>

#include "app/error_display.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

const TCommentStyle kBraces{"Standard single line { %s }", true, "{ %s }", "", ""};
const TCommentStyle kFaulty{"Two texts", true, "%s and %s", "", ""};
const TCommentStyle kBadLetter{"Number", true, "%d", "", ""};
const TCommentStyle kNoComment{"Bare", true, "%s", "", ""};

class GenerateTest : public WindowTest {
protected:
    bool Minimised() { return (window_->windowState() & Qt::WindowMinimized) != 0; }

    void ChooseStyle(const TCommentStyles& styles, int index) {
        window_->SetCommentStyles(styles);
        Styles()->setCurrentIndex(index);
    }
};

TEST_F(GenerateTest, F9BuildsTheDeclarationAndFocusesTheOutput) {
    SetInput("first line\r\nsecond line");
    Press(QKeySequence(Qt::Key_F9));
    EXPECT_EQ(OutputText(),
              "  MyString := 'first line'#13#10 +\r\n"
              "              'second line';\r\n");
    EXPECT_TRUE(HasFocus(Output()));
    EXPECT_TRUE(dialogs_.NothingShown());
    EXPECT_FALSE(Minimised());
    // Entering the output pane from the name field refreshed the count.
    EXPECT_EQ(StatusBar()->PanelText(1), QString("%1 Chars").arg(OutputText().size()));
}

TEST_F(GenerateTest, TheFormsAndThePrefixComeFromTheControls) {
    SetInput("a\r\nb\r\nc");
    NameField()->setText("S");
    for (int i = 0; i < 2; ++i) {
        PrefixField()->setFocus();
        Press(QKeySequence(Qt::Key_Down));
    }
    auto* build_as = Find<QComboBox>("cboxBuildAs");
    build_as->setFocus();
    // The user picks "Constant": one step down in the list.
    Press(QKeySequence(Qt::Key_Down));
    ASSERT_EQ(build_as->currentIndex(), 1);
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "S = 'a'#13#10 +\r\n    'b'#13#10 +\r\n    'c';\r\n");
}

TEST_F(GenerateTest, AnEmptyNameIsRefusedInEveryFormAndTheOutputStays) {
    SetInput("text");
    Output()->SetLinesText("previous");
    NameField()->clear();
    Trigger("ALGenerateString");
    EXPECT_EQ(dialogs_.information, std::vector<std::string>{std::string(kNoNameMessage)});
    EXPECT_EQ(OutputText(), "previous\r\n");
}

TEST_F(GenerateTest, QuickGenerateCopiesEverythingAndMinimises) {
    SetInput("first line\r\nsecond line");
    Press(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    EXPECT_EQ(ClipboardText(),
              "  MyString := 'first line'#13#10 +\n"
              "              'second line';");
    EXPECT_TRUE(Minimised());
    EXPECT_TRUE(dialogs_.NothingShown());

    // Restored, the window puts the focus in the input pane.
    window_->showNormal();
    Idle();
    EXPECT_FALSE(Minimised());
    EXPECT_TRUE(HasFocus(Input()));
}

TEST_F(GenerateTest, AQuickRequestEndsWithItsRunHoweverItEnded) {
    SetClipboard("untouched");
    // Refused for the empty name: the request ends there.
    SetInput("text");
    NameField()->clear();
    Trigger("ALGenerateCopyHide");
    EXPECT_EQ(dialogs_.information, std::vector<std::string>{std::string(kNoNameMessage)});

    // Not run at all for the empty input: the request ends too.
    Input()->ClearLines();
    Idle();
    Trigger("ALGenerateCopyHide");

    // So a later plain Generate neither copies nor minimises.
    SetInput("text");
    NameField()->setText("S");
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "  S := 'text';\r\n");
    EXPECT_EQ(ClipboardText(), "untouched");
    EXPECT_FALSE(Minimised());
    EXPECT_EQ(dialogs_.information.size(), 1u);
}

TEST_F(GenerateTest, TheChosenCommentStyleGoesAboveTheDeclaration) {
    ChooseStyle({NoCommentStyle(), kBraces}, 1);
    SetInput("Hello, world");
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "{ Hello, world }\r\n  MyString := 'Hello, world';\r\n");
}

TEST_F(GenerateTest, AFaultyTemplateLeavesTheDeclarationAndReachesTheErrorDisplay) {
    struct Case {
        TCommentStyle style;
        RecordingDialogs::Error error;
    };
    const Case cases[] = {
        // The message ends in an apostrophe, whose code is below that of ".".
        {kFaulty, {"Quotary 1.1", "Kein Argument f\xc3\xbcr Format '%s'"}},
        {kBadLetter,
         {"Quotary 1.1", "Format '%d' ung\xc3\xbcltig oder nicht kompatibel mit Argument."}},
        {kNoComment,
         {"Quotary 1.1",
          "The comment style makes no comment: \"Hello, world\" would stand in the code."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style.CommentString);
        dialogs_.errors.clear();
        SetClipboard("untouched");
        ChooseStyle({NoCommentStyle(), c.style}, 1);
        SetInput("Hello, world");
        NameField()->setFocus();
        Trigger("ALGenerateCopyHide");
        EXPECT_EQ(dialogs_.errors, std::vector<RecordingDialogs::Error>{c.error});
        EXPECT_EQ(OutputText(), "  MyString := 'Hello, world';\r\n");
        EXPECT_TRUE(HasFocus(Output()));
        // The quick completion did not run.
        EXPECT_EQ(ClipboardText(), "untouched");
        EXPECT_FALSE(Minimised());
    }

    // The next run with a sound style shows its comment.
    ChooseStyle({NoCommentStyle(), kBraces}, 1);
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "{ Hello, world }\r\n  MyString := 'Hello, world';\r\n");
}

// A text the chosen style cannot hold goes as "//" lines, and the status bar
// says so until the next command or edit; hints under the mouse go first,
// all but the one under the button that ran the command.
TEST_F(GenerateTest, ATextTheStyleCannotHoldGoesAsLineCommentsAndTheStatusBarSaysSo) {
    const QString message = "The comment style cannot hold this text: written as // lines";
    const auto point_at = [this](const char* name) {
        const QWidget* control = Find<QWidget>(name);
        QCursor::setPos(control->mapToGlobal(control->rect().center()));
        Idle();
    };
    ChooseStyle({NoCommentStyle(), kBraces}, 1);
    SetInput("p { color: red }\r\n\r\na {}");
    point_at("btnGenerateString");
    QTest::mouseClick(Find<QToolButton>("btnGenerateString"), Qt::LeftButton);
    Idle();
    EXPECT_EQ(OutputText(),
              "// p { color: red }\r\n//\r\n// a {}\r\n"
              "  MyString := 'p { color: red }'#13#10 +\r\n"
              "              #13#10 +\r\n"
              "              'a {}';\r\n");
    EXPECT_TRUE(dialogs_.NothingShown());
    EXPECT_EQ(StatusBar()->PanelText(0), message);
    point_at("eVariable");
    EXPECT_EQ(StatusBar()->PanelText(0),
              "Name to be used as the string identifier to be declared...");
    point_at("lblInputDesc");
    EXPECT_EQ(StatusBar()->PanelText(0), message);

    // An edit ends it; so does the next command, whose text the style holds.
    Input()->setFocus();
    Press(QKeySequence(Qt::Key_End));
    Press(QKeySequence(Qt::Key_X));
    Idle();
    EXPECT_EQ(StatusBar()->PanelText(0), "");
    Trigger("ALGenerateString");
    EXPECT_EQ(StatusBar()->PanelText(0), message);
    SetInput("fits");
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "{ fits }\r\n  MyString := 'fits';\r\n");
    EXPECT_EQ(StatusBar()->PanelText(0), "");
}

// A name that would reach beyond the declaration is refused before anything
// is built, typed or taken from the settings file.
TEST_F(GenerateTest, ANameThatWouldChangeTheCodeAroundIsRefused) {
    const std::string refusal =
        "No action to compleete:\r\nThe name of the variable can't hold \"{\", which would "
        "change the code around it...";
    SetClipboard("untouched");
    SetInput("hello");
    Output()->SetLinesText("previous");
    NameField()->setText("S{$DEFINE EVIL}");
    Trigger("ALGenerateString");
    Trigger("ALGenerateCopyHide");
    EXPECT_EQ(dialogs_.information, (std::vector<std::string>{refusal, refusal}));
    EXPECT_EQ(OutputText(), "previous\r\n");
    EXPECT_EQ(ClipboardText(), "untouched");
    EXPECT_FALSE(Minimised());

    // A designator is used as typed.
    NameField()->setText("Values['key']");
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "  Values['key'] := 'hello';\r\n");

    window_.reset();
    WriteSettings("[Config]\nLastName=S{$DEFINE EVIL}\n");
    StartWindow();
    dialogs_.information.clear();
    SetInput("hello");
    Trigger("ALGenerateString");
    EXPECT_EQ(dialogs_.information, std::vector<std::string>{refusal});
    EXPECT_EQ(OutputText(), "");
}

// A shared settings file whose name or form would turn the text, or what
// stands around it, into code: refused, the output pane left as it was.
TEST_F(GenerateTest, SharedSettingsThatWouldLetTheTextOutAreRefused) {
    window_.reset();
    WriteSettings("[Config]\nLastName=S := '\n");
    StartWindow();
    SetInput("+ X; {$DEFINE EVIL} //");
    Trigger("ALGenerateString");
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{
                  "No action to compleete:\r\nThe name of the variable can't hold an apostrophe "
                  "that opens a string it does not close, which would change the code around "
                  "it..."});
    EXPECT_EQ(OutputText(), "");

    window_.reset();
    WriteSettings(
        "[Config]\nBuildAs=4\n[BuildForms]\nBFName1=Nested\n"
        "BFBefore1=\"{ { } (* } {$DEFINE EVIL} { *) // }%n%s := \"\nBFAfter1=;\n");
    StartWindow();
    SetInput("text");
    Trigger("ALGenerateString");
    const RecordingDialogs::Error refused{
        "Quotary 1.1",
        "The form would hold a compiler directive: \"{ { } (* } {$DEFINE EVIL} { *)...\" starts "
        "one in Free Pascal's own modes (fpc, objfpc), where comments nest."};
    EXPECT_EQ(dialogs_.errors, std::vector<RecordingDialogs::Error>{refused});
    EXPECT_EQ(OutputText(), "");
}

TEST_F(GenerateTest, AnErrorThatReachesTheEventLoopIsShownAndTheProgramGoesOn) {
    QTimer::singleShot(0, [] { throw EConvertError("boom"); });
    QTimer::singleShot(0, [] { throw EAbort(); });
    Idle();
    const RecordingDialogs::Error shown{"Quotary 1.1", "boom."};
    EXPECT_EQ(dialogs_.errors, std::vector<RecordingDialogs::Error>{shown});
    SetInput("still working");
    Trigger("ALGenerateString");
    EXPECT_EQ(OutputText(), "  MyString := 'still working';\r\n");
}

}  // namespace
}  // namespace quotary
