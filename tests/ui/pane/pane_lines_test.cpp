// The line-list operations: loading, setting, reading, clearing, appending.
#include <QTemporaryDir>
#include <fstream>

#include "pane_fixture.h"
#include "runtime/exceptions.h"
#include "runtime/wide_text.h"
#include "tests/support/expect_throw.h"
#include "tests/support/utf16_bytes.h"

namespace quotary {
namespace {

using namespace std::string_literals;

// Adds a temporary directory for the files to load; QTemporaryDir removes it and its files when
// the test ends.
class PaneLineList : public PaneFixture {
protected:
    std::string WriteFile(const std::string& bytes) {
        // The counter gives each file a name of its own: "0", "1" and so on.
        const std::string path = dir_.filePath(QString::number(files_++)).toStdString();
        // Binary mode keeps the breaks as given. The stream is a temporary, so the file is closed
        // and complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

// Bytes that go in and the lines expected from them; used both for loading a file and for setting
// the text.
struct LoadCase {
    std::string bytes;
    Lines lines;
};

// CR LF is one break, and a CR or LF alone is one too, so "\n\r" makes two with an empty line
// between them. A break at the very end closes the last line and does not begin another: "a\nb\n"
// is two lines, "\r\n" is one empty line and an empty file is none. A NUL also ends a line, but
// right behind a break it adds no empty one.
TEST_F(PaneLineList, LoadingSplitsAtEveryBreakAndAtNul) {
    const std::string long_line(5000, 'x');
    // The suffix s on some texts is needed for the NUL in them; from a plain literal the string
    // would end there.
    const LoadCase cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\0b"s, {"a", "b"}},
        {"a\r\n\0b"s, {"a", "b"}},
        {"\tx\t y \r\n", {"\tx\t y "}},
        {long_line + "\r\nz", {long_line, "z"}},
        {"\xe4\xf6\xff\r\n", {"\xe4\xf6\xff"}},
        // A UTF-8 byte-order mark at the very start is no text; elsewhere it stays.
        {"\xef\xbb\xbf"
         "a\r\n\xef\xbb\xbf",
         {"a", "\xef\xbb\xbf"}},
        {"\xef\xbb\xbf", {}},
        {"\xef\xbb", {"\xef\xbb"}},
        // UTF-16 is turned into UTF-8 first, then split by the same rules.
        {Utf16Bytes(u"a\r\n\u00e9\0b\n\rc"s), {"a", "\xc3\xa9", "b", "", "c"}},
        {Utf16Bytes(u"\uFEFF\U0001F600\r\n", true), {"\xef\xbb\xbf\xf0\x9f\x98\x80"}},
        {Utf16Bytes(u""), {}},
    };
    for (const LoadCase& c : cases) {
        pane_->LoadFromFile(WriteFile(c.bytes));
        EXPECT_EQ(PaneLines(), c.lines) << testing::PrintToString(c.bytes);
    }
    pane_->LoadFromFile(WriteFile("\r\n"));
    EXPECT_EQ(pane_->JoinedText(), "\r\n");
    // The joined text has a break behind the last line too, even when the file had none.
    pane_->LoadFromFile(WriteFile(long_line));
    EXPECT_EQ(pane_->JoinedText(), long_line + "\r\n");
    EXPECT_EQ(ChangedCount(), 0);
}

TEST_F(PaneLineList, LoadingAMissingFileChangesNothing) {
    pane_->SetLinesText("keep\r\n");
    // Typing leaves a caret position and an undo step, so the checks below can tell that the
    // failed load has lost neither.
    Type("x");
    const std::string missing = dir_.filePath("missing.txt").toStdString();
    EXPECT_THROW_MSG(pane_->LoadFromFile(missing), EFOpenError,
                     "Datei " + missing + " kann nicht geöffnet werden");
    EXPECT_EQ(PaneLines(), (Lines{"xkeep"}));
    EXPECT_EQ(CaretAt(), (std::pair<long, long>{0, 1}));
    EXPECT_TRUE(pane_->CanUndoEdit());
}

TEST_F(PaneLineList, LoadingUtf16WithAnUnpairedSurrogateChangesNothing) {
    pane_->SetLinesText("keep\r\n");
    // The offset counts the two bytes ahead of the text: a is at 2, b at 4 and the surrogate at 6.
    EXPECT_THROW_MSG(pane_->LoadFromFile(WriteFile(Utf16Bytes(u"ab\xDBFF"))), EWideTextError,
                     "unpaired UTF-16 surrogate U+DBFF at line 1, column 3 (byte offset 6)");
    EXPECT_EQ(PaneLines(), (Lines{"keep"}));
}

// Breaks count as they do in loading, but a NUL ends the whole text here: "a\r\nb\0c\r\nd" gives
// "a" and "b", and the line d after it is lost as well.
TEST_F(PaneLineList, SettingTheTextFollowsTheLineListRules) {
    const LoadCase cases[] = {
        {"x\r\n", {"x"}},
        {"", {}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\nb\0c\r\nd"s, {"a", "b"}},
        {"  trailing  \r\n", {"  trailing  "}},
    };
    for (const LoadCase& c : cases) {
        pane_->SetLinesText(c.bytes);
        EXPECT_EQ(PaneLines(), c.lines) << testing::PrintToString(c.bytes);
        // The size is asked for separately and has to agree with the text really built.
        EXPECT_EQ(pane_->JoinedTextSize(), pane_->JoinedText().size());
        pane_->SetLinesText(pane_->JoinedText());
        EXPECT_EQ(PaneLines(), c.lines) << "set to its own joined text";
    }
}

// A list without lines and a list with one empty line look alike on the screen, but their joined
// texts are "" and "\r\n". Clearing gives the first and appending "" the second.
TEST_F(PaneLineList, EmptyListDiffersFromOneEmptyLine) {
    EXPECT_EQ(pane_->Count(), 0u);
    EXPECT_TRUE(pane_->Lines().Empty());
    pane_->SetLinesText("\r\n");
    EXPECT_EQ(pane_->Count(), 1u);
    EXPECT_EQ(pane_->JoinedText(), "\r\n");
    EXPECT_EQ(pane_->Lines(), (LineList{""}));
    pane_->ClearLines();
    EXPECT_EQ(pane_->Count(), 0u);
    EXPECT_EQ(pane_->JoinedText(), "");
    pane_->AppendLine("");
    EXPECT_EQ(pane_->JoinedText(), "\r\n");
    pane_->ClearLines();
    EXPECT_EQ(pane_->JoinedTextSize(), 0u);
    Type("a");
    Key(Qt::Key_Backspace);
    // Typing made the first line, and Backspace empties it without removing it, so its break still
    // counts 2 bytes.
    EXPECT_EQ(pane_->Count(), 1u) << "a user edit leaves at least one line";
    EXPECT_EQ(pane_->JoinedTextSize(), 2u);
}

TEST_F(PaneLineList, LineOutsideTheListIsEmpty) {
    pane_->SetLinesText("a\r\nb");
    EXPECT_EQ(pane_->Line(1), "b");
    EXPECT_EQ(pane_->Line(2), "");
    // The largest index there is; adding 1 to it would wrap to 0, so a bounds check must not do
    // that.
    EXPECT_EQ(pane_->Line(static_cast<std::size_t>(-1)), "");
    EXPECT_EQ(pane_->Lines(), (LineList{"a", "b"}));
}

TEST_F(PaneLineList, AppendsInsideABracketAreSeenAndArriveAtTheEnd) {
    pane_->SetLinesText("first");
    // Selects "fir", so that there is a selection for the end of the bracket to drop.
    pane_->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0L, 3L);
    pane_->BeginUpdate();
    // Brackets nest: the first EndUpdate below closes only the inner one, and the appends after it
    // are still inside the outer one.
    pane_->BeginUpdate();
    pane_->AppendLine("second");
    pane_->AppendLine("");
    // Count, size and Line must include appended lines while the bracket is open. The size here is
    // 7 + 8 + 2 = 17 bytes.
    EXPECT_EQ(pane_->Count(), 3u);
    EXPECT_EQ(pane_->JoinedTextSize(), std::string("first\r\nsecond\r\n\r\n").size());
    pane_->EndUpdate();
    pane_->AppendLine("fourth\twith tab  ");
    EXPECT_EQ(pane_->Line(1), "second");
    pane_->AppendLine("fifth");
    pane_->EndUpdate();
    EXPECT_EQ(pane_->JoinedText(), "first\r\nsecond\r\n\r\nfourth\twith tab  \r\nfifth\r\n");
    EXPECT_FALSE(pane_->CanCopy()) << "closing the bracket drops the selection";
    EXPECT_EQ(ChangedCount(), 0);
    EXPECT_FALSE(pane_->CanUndoEdit());
}

TEST_F(PaneLineList, AUserEditInsideABracketSeesTheLinesAppendedBeforeIt) {
    pane_->SetLinesText("a\r\nb");
    pane_->BeginUpdate();
    pane_->AppendLine("c");
    PutCaret(1, 1);
    // There is a line to join only if the pending append has reached the editor before the key
    // acts.
    Key(Qt::Key_Delete);  // at the end of b: joins the appended line
    pane_->EndUpdate();
    EXPECT_EQ(PaneLines(), (Lines{"a", "bc"}));
    EXPECT_EQ(ChangedCount(), 1);
    // Undo takes back the join but not the append, so c stays as a line of its own.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"a", "b", "c"}));
}

TEST_F(PaneLineList, AppendingALineWithBreaksAddsItsLines) {
    pane_->AppendLine("a\r\nb");
    pane_->AppendLine("c\rd\ne");
    EXPECT_EQ(PaneLines(), (Lines{"a", "b", "c", "d", "e"}));
}

// The edits before the clear give the pane an undo step that it must lose. Ctrl+Z afterwards may
// neither bring text back nor turn the empty list into one blank line.
TEST_F(PaneLineList, ClearEmptiesUndoAndRedoAndPutsTheCaretHome) {
    pane_->SetLinesText("one\r\ntwo\r\nthree");
    PutCaret(2, 3);
    Type("xy");
    Key(Qt::Key_Z, Qt::ControlModifier);
    Type("z");
    ASSERT_TRUE(pane_->CanUndoEdit());
    pane_->ClearLines();
    EXPECT_FALSE(pane_->CanUndoEdit());
    EXPECT_FALSE(pane_->CanRedoEdit());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane_->Count(), 0u);
    EXPECT_EQ(CaretAt(), (std::pair<long, long>{0, 0}));
    EXPECT_EQ(pane_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0);
}

// The four calls leave the signal count at 0 and nothing to undo; the first typed character is
// what raises both.
TEST_F(PaneLineList, ProgramChangesRecordNoUndoAndEmitNoChange) {
    pane_->SetLinesText("a");
    pane_->AppendLine("b");
    pane_->ClearLines();
    pane_->AppendLine("c");
    EXPECT_EQ(ChangedCount(), 0);
    EXPECT_FALSE(pane_->CanUndoEdit());
    Type("x");
    EXPECT_EQ(ChangedCount(), 1);
    pane_->AppendLine("d");  // behind the user's edit: undoing it keeps d
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneLines(), (Lines{"c", "d"}));
}

// Mixes bytes that are invalid as UTF-8 with one valid pair. They must come back unchanged, also
// after typing into their line, so no step may decode and encode the text again.
TEST_F(PaneLineList, BytesThatAreNoUtf8AreKept) {
    const std::string bytes = "\xe4\xf6\xfc \xff\xfe \xc3\xa4";
    pane_->SetLinesText(bytes);
    EXPECT_EQ(pane_->Line(0), bytes);
    PutCaret(0, 0);
    Type("a");
    EXPECT_EQ(pane_->Line(0), "a" + bytes);
}

}  // namespace
}  // namespace quotary
