// Copy, cut and paste through the clipboard.
#include <QClipboard>
#include <QMimeData>

#include "pane_fixture.h"
#include "runtime/exceptions.h"
#include "tests/support/expect_throw.h"
#include "ui/pane/pane_mime.h"

namespace quotary {
namespace {

using namespace std::string_literals;
using Caret = std::pair<long, long>;

// Stands in for a clipboard that cannot be written, so the failure path runs without depending on
// the window system.
class RefusingClipboard : public PaneClipboard {
public:
    bool PutText(const std::string&, bool) override { return false; }
};

class PaneClipboardTest : public PaneFixture {
protected:
    static void PutOnClipboard(const std::string& bytes) {
        auto* data = new QMimeData;
        // The explicit size carries bytes after a NUL along, which the paste test needs.
        data->setData(QStringLiteral("text/plain"),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        // The clipboard takes ownership of the data, so it must not be deleted here.
        QApplication::clipboard()->setMimeData(data);
    }
    // Reads the raw bytes of the format instead of text(), whose decoding would replace bytes that
    // are no UTF-8.
    static std::string ClipboardBytes() {
        const QByteArray raw = QApplication::clipboard()->mimeData()->data("text/plain");
        return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
    }
};

// A pane whose drag data a test can ask for.
class DragSourcePane : public EditorPane {
public:
    using EditorPane::EditorPane;
    using EditorPane::toMimeData;
};

// The text goes out with the line ends of this system's editors.
TEST_F(PaneClipboardTest, SelectAllAndCopyOrDragPutLfBetweenLinesOnly) {
    // The pane has to be built as a DragSourcePane, as the cast further down relies on that type.
    MakeWindow<DragSourcePane>(OutputPaneSettings());
    pane_->SetLinesText("a\r\nb\r\n");
    pane_->SelectAllText();
    pane_->CopySelection();
    // Two lines have one break between them; the line end after "b" in the loaded text does not
    // come back.
    EXPECT_EQ(ClipboardBytes(), "a\nb");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\nb"));
    // The caller owns the data returned for a drag, hence the unique_ptr. The false asks for a
    // plain, not a rectangular, selection.
    const std::unique_ptr<QMimeData> dragged(
        static_cast<DragSourcePane*>(pane_)->toMimeData(QByteArray("a\nb"), false));
    EXPECT_EQ(BytesFromMimeData(*dragged), "a\nb");
}

TEST_F(PaneClipboardTest, CopyWithoutSelectionKeepsTheClipboard) {
    PutOnClipboard("before");
    pane_->SelectAllText();  // an empty pane has nothing to select
    EXPECT_FALSE(pane_->CanCopy());
    pane_->CopySelection();
    // The key must behave like the direct call: with nothing selected it leaves "before" in place.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardBytes(), "before");
}

TEST_F(PaneClipboardTest, RefusedCopyRaisesAndLosesNothing) {
    pane_->SetClipboard(std::make_unique<RefusingClipboard>());
    pane_->SetLinesText("text");
    pane_->SelectAllText();
    // Called directly: an error must not unwind through Qt's event code.
    EXPECT_THROW_MSG(pane_->ExecuteCommand(EditorCommand::ecCut), Exception,
                     "Clipboard copy operation failed");
    EXPECT_EQ(PaneLines(), (Lines{"text"})) << "a cut whose copy failed deletes nothing";
}

TEST_F(PaneClipboardTest, CopyKeysAndCutKeys) {
    pane_->SetLinesText("one two");
    // Moving by word takes the space after it too, so the selection is "one ".
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ClipboardBytes(), "one ");
    // Shift+Delete cuts the same selection, which leaves "two".
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(PaneLines(), (Lines{"two"}));
    // The copy before it does not count as a change; only the cut does.
    EXPECT_EQ(ChangedCount(), 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"one two"}));
}

TEST_F(PaneClipboardTest, PasteSplitsStopsAtNulPadsAndTrimsInOneUndoStep) {
    pane_->SetLinesText("xy");
    // The caret stands at column 4 of a line two characters long, so the paste has to add two
    // spaces first.
    PutCaret(0, 4);
    // Holds the three kinds of break, spaces before two of them and a NUL. The lines become "xy
    // a", "b", "c" and "d", and the text after the NUL is dropped.
    PutOnClipboard("a\r\nb  \rc \nd\0ignored"s);
    EXPECT_TRUE(pane_->CanPaste());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"xy  a", "b", "c", "d"}));
    EXPECT_EQ(ChangedCount(), 1);
    // One undo must take back the padding, the trimming and the new lines together.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"xy"}));
}

TEST_F(PaneClipboardTest, PasteReplacesTheSelectionAndKeepsTabs) {
    pane_->SetLinesText("abc");
    // Selects "a", which the pasted text replaces; the tabs are stored as tabs and not turned into
    // spaces.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    PutOnClipboard("\tx\t");
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(PaneLines(), (Lines{"\tx\tbc"}));
}

TEST_F(PaneClipboardTest, BytesThatAreNoUtf8SurviveCopyAndPaste) {
    const std::string bytes = "\xe4\xff\x80z";
    pane_->SetLinesText(bytes);
    pane_->SelectAllText();
    Key(Qt::Key_C, Qt::ControlModifier);
    // Empties the pane so that the lines compared below can only come from the paste.
    pane_->ClearLines();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{bytes}));
}

// Each question about the clipboard's formats is a round trip to the window
// system: it is asked once for each change, however often Paste's state is
// looked at.
TEST_F(PaneClipboardTest, CanPasteFollowsTheClipboardAskingOncePerChange) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static int asked = 0;
    class CountedData : public QMimeData {
    public:
        bool hasFormat(const QString& type) const override {
            ++asked;
            return QMimeData::hasFormat(type);
        }
    };
    const auto put = [](const char* type) {
        auto* data = new CountedData;
        data->setData(QString::fromLatin1(type), "x");
        QApplication::clipboard()->setMimeData(data);
    };
    QApplication::clipboard()->clear();
    EXPECT_FALSE(pane_->CanPaste());
    put("text/plain");
    // Putting the data there may already have asked for formats, so counting starts afresh.
    asked = 0;
    EXPECT_TRUE(pane_->CanPaste());
    // How many questions the first look needs is left open; what counts is that later looks add
    // none.
    const int first = asked;
    EXPECT_TRUE(pane_->CanPaste());
    EXPECT_TRUE(pane_->CanPaste());
    EXPECT_EQ(asked, first);
    // New content must discard the remembered answer, here from yes to no and afterwards back
    // again.
    put("image/png");
    EXPECT_FALSE(pane_->CanPaste());
    PutOnClipboard("x");
    EXPECT_TRUE(pane_->CanPaste());
    QApplication::clipboard()->clear();
    EXPECT_FALSE(pane_->CanPaste());
}

}  // namespace
}  // namespace quotary
