// Open and Reload: the input file named in the window, its dialog and its
// messages.

#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

class FilesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        start_directory_ = QDir::currentPath();
    }
    void TearDown() override {
        QDir::setCurrent(start_directory_);
        WindowTest::TearDown();
    }

    std::string Folder() { return folder_.path().toStdString(); }

    std::string WriteFile(const char* name, std::string_view bytes) {
        const std::string path = Folder() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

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
        EXPECT_EQ(dialogs_.information.back(), message);
    }
    // A folder is no file either.
    FileField()->setText(folder_.path());
    Trigger("ALReloadFile");
    EXPECT_EQ(dialogs_.information.size(), 3u);
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
}

TEST_F(FilesTest, ReloadLoadsTheFileFocusesTheNameAndCounts) {
    FileField()->setText(QString::fromStdString(WriteFile("two.txt", "a\nb")));
    Press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Input()->JoinedText(), "a\r\nb\r\n");
    EXPECT_TRUE(HasFocus(NameField()));
    EXPECT_EQ(StatusBar()->PanelText(1), "6 Chars");
    EXPECT_TRUE(dialogs_.NothingShown());
}

TEST_F(FilesTest, ReloadOfAnEmptyFileEmptiesTheInputAndLeavesTheFocus) {
    SetInput("old");
    FileField()->setText(QString::fromStdString(WriteFile("empty.txt", "")));
    FileField()->setFocus();
    Trigger("ALReloadFile");
    EXPECT_EQ(Input()->Count(), 0u);
    EXPECT_TRUE(HasFocus(FileField()));
    EXPECT_EQ(StatusBar()->PanelText(1), "0 Chars");
}

TEST_F(FilesTest, OpenShowsTheTwoFiltersInTheCurrentFolderAndFollowsTheChoice) {
    const std::string path = WriteFile("chosen.pas", "x := 1;\r\n");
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
    Trigger("ALOpenFile");
    EXPECT_EQ(dialogs_.open_requests[1].folder, QDir::currentPath().toStdString());
}

TEST_F(FilesTest, OpenCancelledChangesNothing) {
    FileField()->setText("before");
    SetInput("kept");
    Trigger("ALOpenFile");
    EXPECT_EQ(FileField()->text(), "before");
    EXPECT_EQ(Input()->JoinedText(), "kept\r\n");
    EXPECT_EQ(QDir::currentPath(), start_directory_);
}

TEST_F(FilesTest, OpenOfATypedMissingNameKeepsTheNameAndReloadReportsIt) {
    const std::string path = Folder() + "/typed.txt";
    dialogs_.next_open_answer = path;
    Trigger("ALOpenFile");
    EXPECT_EQ(FileField()->text().toStdString(), path);
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"No action to compleete:\r\nThe file [" + path +
                                       "] doesn't exist..."});
}

}  // namespace
}  // namespace quotary
