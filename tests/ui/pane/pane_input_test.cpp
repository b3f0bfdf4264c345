// How keys, drops and clicks reach a pane from the window around it.
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

#include "pane_fixture.h"

namespace quotary {
namespace {

using namespace std::string_literals;
using Caret = std::pair<long, long>;

// A pane whose drag handlers a test can call: events sent from outside stop
// at the scroll area, which leaves drags to the platform's drag manager.
class DropTargetPane : public EditorPane {
public:
    using EditorPane::dragMoveEvent;
    using EditorPane::dropEvent;
    using EditorPane::EditorPane;
};

// Drop needs a pane made by MakeWindow<DropTargetPane>, because it casts pane_ to that type to
// reach the drag handlers. The plain pane from SetUp is not one.
class PaneInput : public PaneFixture {
protected:
    // Drags the data over the end of line `line` and drops it there.
    bool Drop(const QMimeData& data, long line) {
        auto* target = static_cast<DropTargetPane*>(pane_);
        const long position = pane_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        const QPoint point(static_cast<int>(pane_->SendScintilla(
                               QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)) +
                               2,
                           static_cast<int>(pane_->SendScintilla(
                               QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) +
                               2);
        // The move comes first, as in a real drag, and a refused move ends the attempt: the pane
        // then never sees the drop. The point lies 2 pixels right of and below the top of the line
        // end, so it falls inside the line's height.
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->dragMoveEvent(&move);
        if (!move.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->dropEvent(&drop);
        return drop.isAccepted();
    }
};

// Both actions belong to the window, and only the one with a modifier may win over the pane.
// Ctrl+Y raises claimed to 1 and leaves "keep" alone, while the plain letter is typed although an
// action has it as its shortcut.
TEST_F(PaneInput, WindowActionsClaimTheirKeysFirstButNotTypedCharacters) {
    auto* clear = new QAction(window_.get());
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    auto* letter = new QAction(window_.get());
    letter->setShortcut(QKeySequence(Qt::Key_A));
    window_->addAction(clear);
    window_->addAction(letter);
    int claimed = 0;
    QObject::connect(clear, &QAction::triggered, [&] { ++claimed; });
    QObject::connect(letter, &QAction::triggered, [&] { ++claimed; });
    pane_->SetLinesText("keep");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(PaneLines(), (Lines{"keep"}));
    Type("a");
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(PaneLines(), (Lines{"akeep"}));
    clear->setEnabled(false);  // a disabled action leaves the key to the pane
    Key(Qt::Key_Y, Qt::ControlModifier);
    // With the action disabled, Ctrl+Y reaches the pane and deletes the only line, which leaves
    // one empty line.
    EXPECT_EQ(PaneLines(), (Lines{""}));
}

TEST_F(PaneInput, ShiftedDigitsStillSetBookmarks) {
    // On X11, Ctrl+Shift+1 arrives as "!" from the key with code 10.
    pane_->SetLinesText("a\r\nb");
    PutCaret(1, 0);
    // The logical key no longer holds the digit, so the pane has to find the 1 by the key code.
    // The "!" must not be typed either, hence the check of the lines.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 10,
                    0, 0, QStringLiteral("!"));
    QApplication::sendEvent(pane_, &press);
    EXPECT_EQ(pane_->BookmarkLine(1), 1);
    EXPECT_EQ(PaneLines(), (Lines{"a", "b"}));
}

TEST_F(PaneInput, DroppedTextIsInsertedLikePastedText) {
    MakeWindow<DropTargetPane>(InputPaneSettings());
    pane_->SetLinesText("xy\r\nz");
    QMimeData data;
    // The size is given because the data holds a NUL: a, two blanks, CR, LF, b, NUL and c make 8
    // bytes. The pane drops the blanks before the break and everything from the NUL on, so "a"
    // joins "xy" and "b" gets its own line.
    data.setData("text/plain", QByteArray("a  \r\nb\0c", 8));
    ASSERT_TRUE(Drop(data, 0));
    EXPECT_EQ(PaneLines(), (Lines{"xya", "b", "z"}));
    EXPECT_EQ(ChangedCount(), 1);
    // One undo takes back the whole drop, both lines at once.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"xy", "z"}));
}

TEST_F(PaneInput, DroppedFilesAreRefused) {
    MakeWindow<DropTargetPane>(InputPaneSettings());
    pane_->SetLinesText("xy");
    QMimeData data;
    // The data carries text as well, which would be fit for a drop by itself; the file URL is what
    // makes the pane refuse.
    data.setUrls({QUrl::fromLocalFile("/tmp/some file.txt")});
    data.setText("/tmp/some file.txt");
    EXPECT_FALSE(Drop(data, 0));
    EXPECT_EQ(PaneLines(), (Lines{"xy"}));
}

TEST_F(PaneInput, MiddleClickPastesNothing) {
    pane_->SetLinesText("xy");
    QTest::mouseClick(pane_->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(PaneLines(), (Lines{"xy"}));
}

TEST_F(PaneInput, DraggingTheScrollBoxNamesTheLineOnTop) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "line\r\n";
    }
    pane_->SetLinesText(text);
    emit pane_->verticalScrollBar()->sliderMoved(41);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Top line: 42"));
    QToolTip::hideText();
}

TEST_F(PaneInput, CaretStopsAtColumn1024) {
    pane_->SetLinesText("ab");
    Key(Qt::Key_End);
    // From column 2, 1100 steps would reach 1102, so the caret must have been held at the limit on
    // the way.
    for (int i = 0; i < 1100; ++i) {
        Key(Qt::Key_Right);
    }
    // Columns count from 0 here: 1023 is column 1024.
    EXPECT_EQ(CaretAt(), Caret(0, 1023));
    Type("  ");
    EXPECT_EQ(CaretAt(), Caret(0, 1023));
    Type("x");
    // The 2 letters and 1021 blanks fill columns 0 to 1022, and the x takes column 1023. The
    // blanks typed before it left no trace.
    EXPECT_EQ(pane_->Line(0), "ab" + std::string(1021, ' ') + "x")
        << "a character typed there lands in column 1024";
    pane_->SetLinesText(std::string(3000, 'x'));
    Key(Qt::Key_End);
    EXPECT_EQ(CaretAt(), Caret(0, 3000)) << "longer lines are used whole";
    Key(Qt::Key_Home);
    // The limit holds for the space behind the text only; within a line of 3000 characters the
    // caret walks on past column 1023.
    for (int i = 0; i < 1100; ++i) {
        Key(Qt::Key_Right);
    }
    EXPECT_EQ(CaretAt(), Caret(0, 1100));
}

}  // namespace
}  // namespace quotary
