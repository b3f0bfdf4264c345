// Open and Reload: the input file named in the window, its dialog and its
// messages.

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/window_fixture.h"
#include "tests/support/utf16_bytes.h"

namespace quotary {
namespace {

// Exercises the ways a file gets into the input pane: Reload, Open and the names given to
// OpenFiles. Each test writes its files into a temporary folder, acts on the window, and compares
// the pane, the file name field and the recorded messages. A successful Open changes the current
// directory, which belongs to the whole process, so the fixture notes it at the start and puts it
// back at the end.
class FilesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        start_directory_ = QDir::currentPath();
    }
    void TearDown() override {
        // Goes back before the temporary folder is removed with the fixture; otherwise later tests
        // would start in a directory that no longer exists.
        QDir::setCurrent(start_directory_);
        WindowTest::TearDown();
    }

    std::string Folder() { return folder_.path().toStdString(); }

    std::string WriteFile(const char* name, std::string_view bytes) {
        const std::string path = Folder() + "/" + name;
        // Binary mode writes the bytes exactly as given, so line ends and byte order marks reach
        // the window untouched. The stream is a temporary that closes at the end of this
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Deletes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir folder_;
    QString start_directory_;
};

TEST_F(FilesTest, ReloadOfAMissingFileNamesItInTheMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "No action to compleete:\r\nThe file [] doesn't exist..."},
        {"no such file.txt",
         "No action to compleete:\r\nThe file [no such file.txt] doesn't exist..."},
    };
    SetInput("kept");
    for (const auto& [name, message] : cases) {
        FileField()->setText(QString::fromStdString(name));
        Press(QKeySequence(Qt::Key_F5));
        // Messages pile up over the cases, so only the newest is compared. The two cases and the
        // folder below make the three counted at the end.
        EXPECT_EQ(dialogs_.information.back(), message);
    }
    // A folder is no file either.
    FileField()->setText(folder_.path());
    Trigger("ALReloadFile");
    EXPECT_EQ(dialogs_.information.size(), 3u);
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
}

// The file has no break after "b", yet the pane holds two full lines, so the count is 1 + 2 + 1 +
// 2 = 6. After a successful load the focus moves on to the name field.
TEST_F(FilesTest, ReloadLoadsTheFileFocusesTheNameAndCounts) {
    FileField()->setText(QString::fromStdString(WriteFile("two.txt", "a\nb")));
    Press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Input()->JoinedText(), "a\r\nb\r\n");
    EXPECT_TRUE(HasFocus(NameField()));
    EXPECT_EQ(StatusBar()->PanelText(1), "6 Chars");
    EXPECT_TRUE(dialogs_.NothingShown());
}

// A text saved as UTF-16 is loaded as UTF-8; one without a UTF-8 form is
// refused with a message that names the file and the place.
TEST_F(FilesTest, ReloadTurnsUtf16IntoUtf8OrRefusesItAndChangesNothing) {
    FileField()->setText(
        QString::fromStdString(WriteFile("le.txt", Utf16Bytes(u"caf\u00e9\r\n\U0001F600"))));
    Press(QKeySequence(Qt::Key_F5));
    // The e with acute becomes the two bytes C3 A9, and U+1F600, a surrogate pair in UTF-16,
    // becomes one sequence of four bytes rather than two of three.
    EXPECT_EQ(Input()->JoinedText(), "caf\xc3\xa9\r\n\xf0\x9f\x98\x80\r\n");
    EXPECT_TRUE(dialogs_.NothingShown());

    SetInput("kept");
    const std::string path = WriteFile("be.txt", Utf16Bytes(u"a\r\nb\xDC00", true));
    FileField()->setText(QString::fromStdString(path));
    Press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"No action to compleete:\r\nThe file [" + path +
                                       "] cannot be loaded: unpaired UTF-16 surrogate U+DC00 at "
                                       "line 2, column 2 (byte offset 10)"});
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
}

TEST_F(FilesTest, ReloadOfAnEmptyFileEmptiesTheInputAndLeavesTheFocus) {
    SetInput("old");
    FileField()->setText(QString::fromStdString(WriteFile("empty.txt", "")));
    // An empty file counts as loaded, but the focus stays where it was instead of moving to the
    // name field, so it is set here to be checked below.
    FileField()->setFocus();
    Trigger("ALReloadFile");
    EXPECT_EQ(Input()->Count(), 0u);
    EXPECT_TRUE(HasFocus(FileField()));
    EXPECT_EQ(StatusBar()->PanelText(1), "0 Chars");
}

TEST_F(FilesTest, OpenShowsTheTwoFiltersInTheCurrentFolderAndFollowsTheChoice) {
    const std::string path = WriteFile("chosen.pas", "x := 1;\r\n");
    // Must be stored before the key is pressed, because the dialog answers at once.
    dialogs_.next_open_answer = path;
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));

    ASSERT_EQ(dialogs_.open_requests.size(), 1u);
    EXPECT_EQ(dialogs_.open_requests[0].folder, start_directory_.toStdString());
    const std::vector<FileTypeFilter> filters = {
        {"Text files (ini txt pas dpr bat todo htm html sql log cfg)",
         "*.ini;*.txt;*.pas;*.dpr;*.bat;*.ToDo;*.htm;*.html;*.sql;*.log;*.cfg"},
        {"All files (*.*)", "*"},
    };
    EXPECT_EQ(dialogs_.open_requests[0].filters, filters);

    EXPECT_EQ(FileField()->text().toStdString(), path);
    EXPECT_EQ(Input()->JoinedText(), "x := 1;\r\n");
    // The next Open starts in the chosen file's folder.
    EXPECT_EQ(QDir::current(), QDir(folder_.path()));
    // The answer was used up by the first Open, so this one is cancelled. Its request is recorded
    // all the same, and that shows the folder it started in.
    Trigger("ALOpenFile");
    EXPECT_EQ(dialogs_.open_requests[1].folder, QDir::currentPath().toStdString());
}

// With no answer stored, the dialog reports a cancel; the name, the text and the current directory
// must all survive it.
TEST_F(FilesTest, OpenCancelledChangesNothing) {
    FileField()->setText("before");
    SetInput("kept");
    Trigger("ALOpenFile");
    EXPECT_EQ(FileField()->text(), "before");
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
    EXPECT_EQ(QDir::currentPath(), start_directory_);
}

TEST_F(FilesTest, OpenOfATypedMissingNameKeepsTheNameAndReloadReportsIt) {
    // The path is never written to disk. Open still puts it into the field, and the load that
    // follows reports it with the same message as Reload.
    const std::string path = Folder() + "/typed.txt";
    dialogs_.next_open_answer = path;
    Trigger("ALOpenFile");
    EXPECT_EQ(FileField()->text().toStdString(), path);
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"No action to compleete:\r\nThe file [" + path +
                                       "] doesn't exist..."});
}

// Files named on the command line: opened as Open opens them, several read
// one after another as cat joins them, a relative name taken from the
// current folder and remembered whole.
TEST_F(FilesTest, FilesOfTheCommandLineAreLoadedAndTheFirstIsRemembered) {
    const std::string first = WriteFile("first.txt", "\xef\xbb\xbfone\ntwo");
    const std::string second = WriteFile("second.txt", "\xef\xbb\xbf-three\r\n");
    // Relative names are resolved against the current directory, so it has to be the folder
    // holding the files; TearDown restores it.
    QDir::setCurrent(folder_.path());
    struct Case {
        std::vector<std::string> files;
        std::string joined;
        std::string remembered;
    };
    // The texts are joined as bytes before they are split into lines. The first file has no final
    // break, so in the last case "two" runs straight into the second file's byte order mark and
    // "-three". The third case remembers the plain path of second.txt, without the detour through
    // sub.
    const Case cases[] = {
        {{first}, "one\r\ntwo\r\n", first},
        {{"first.txt"}, "one\r\ntwo\r\n", first},
        // A byte order mark counts at the very start only, as the filter
        // reads it.
        {{"./sub/../second.txt", first}, "-three\r\n\xef\xbb\xbfone\r\ntwo\r\n", second},
        {{first, second}, "one\r\ntwo\xef\xbb\xbf-three\r\n", first},
    };
    ::mkdir((Folder() + "/sub").c_str(), 0700);
    // The directory sub exists by now, which matters because the system walks
    // "./sub/../second.txt" step by step and fails at a missing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.front());
        window_->OpenFiles(c.files);
        EXPECT_EQ(Input()->JoinedText(), c.joined);
        EXPECT_EQ(FileField()->text().toStdString(), c.remembered);
        EXPECT_TRUE(HasFocus(NameField()));
        EXPECT_TRUE(Action("ALGenerateString")->isEnabled());
    }
    EXPECT_TRUE(dialogs_.NothingShown());
    // F5 reads the remembered file again.
    Press(QKeySequence(Qt::Key_F5));
    // The last case loaded two files, but the field remembers only the first, so its two lines are
    // what come back.
    EXPECT_EQ(Input()->JoinedText(), "one\r\ntwo\r\n");
}

// One missing file stops the whole load: the existing first file is not read into the pane either,
// yet its name is still put into the field.
TEST_F(FilesTest, AMissingFileOfTheCommandLineIsNamedAndNothingIsLoaded) {
    const std::string first = WriteFile("first.txt", "one\n");
    SetInput("kept");
    window_->OpenFiles({first, Folder() + "/gone.txt"});
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"No action to compleete:\r\nThe file [" + Folder() +
                                       "/gone.txt] doesn't exist..."});
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
    EXPECT_EQ(FileField()->text().toStdString(), first);
}

}  // namespace
}  // namespace quotary
