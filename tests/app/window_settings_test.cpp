// The window remembers its user: "Quotary.ini" created at the first start,
// the remembered options read when the window is made and written back when
// it goes, the comment styles, automatic loading, a folder that cannot be
// written, and the signals that end the program the way the user does.

#include <sys/stat.h>
#include <unistd.h>

#include <QDialog>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/program.h"
#include "app/settings_notice.h"
#include "app/termination_signals.h"
#include "runtime/file_io.h"
#include "tests/app/window_fixture.h"
#include "tests/support/utf16_bytes.h"

namespace quotary {
namespace {

// The default comment styles in the store's written form: the second section
// of the file created from the default content.
const std::string kDefaultStylesSection = [] {
    // Runs before main; kDefaultFile below uses the result, so this definition must come first. A
    // data file without the section would make substr throw.
    const std::string file = ReadFileBytes(QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini");
    return file.substr(file.find("[CommentStyles]"));
}();

// "(none)" is not in the settings file: the window puts it first, so item n is the nth style of
// the file and a stored CommentStyle of 0 means none.
const QStringList kDefaultStyleNames = {"(none)", "Standard single line { %s }",
                                        "Standard multi line (* 80 ---- *)"};

// The defaults are those a first start shows. The tests fill this by position, and the order
// differs from the file's: comment_style comes before auto_load_file, whereas the section has them
// the other way round.
struct Options {
    std::string last_name = "MyString";
    std::string last_file;
    int comment_style = 0;
    bool auto_load_file = true;
    int prefix_offset = 2;
    int build_as = 0;
};

// Section "Config" in the store's written form, keys in the window's order.
std::string ConfigSection(const Options& options) {
    return "[Config]\r\n"
           "LastName=" +
           options.last_name +
           "\r\n"
           "LastFile=" +
           options.last_file +
           "\r\n"
           "AutoLoadFile=" +
           (options.auto_load_file ? "True" : "False") +
           "\r\n"
           "CommentStyle=" +
           std::to_string(options.comment_style) +
           "\r\n"
           "PrefixOffset=" +
           std::to_string(options.prefix_offset) +
           "\r\n"
           "BuildAs=" +
           std::to_string(options.build_as) + "\r\n\r\n";
}

const std::string kDefaultFile = ConfigSection({}) + kDefaultStylesSection;

// A missing section is created empty when it is read.
const std::string kEmptyStylesSection = "[CommentStyles]\r\n\r\n";

class SettingsTest : public WindowTest {
protected:
    // Each test writes its settings file first and then starts the window.
    void SetUp() override {}

    std::string WriteInputFile(const std::string& name, std::string_view bytes) const {
        // The stream below is a temporary that closes at the end of its statement, so the file is
        // complete when the path is returned.
        const std::string path = TestSettingsFolder() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Closed as the user closes it, then destroyed as after the main loop.
    void EndRun() {
        // The tests read the settings file after both steps: the window object still exists after
        // ALClose, and a window destroyed without it saves as well.
        Trigger("ALClose");
        window_.reset();
    }

    QComboBox* BuildAs() { return Find<QComboBox>("cboxBuildAs"); }
    std::string Text(QLineEdit* field) { return field->text().toUtf8().toStdString(); }

    void Focus(QWidget* control) {
        control->setFocus();
        Idle();
    }
};

TEST_F(SettingsTest, TheFirstStartCreatesTheDefaultFileAndShowsTheDefaults) {
    ASSERT_FALSE(FileExists(SettingsPath()));
    StartWindow();
    // Read while the window is still up: the file is written at the start, not only at the end.
    EXPECT_EQ(ReadSettings(), kDefaultFile);

    EXPECT_EQ(Text(NameField()), "MyString");
    EXPECT_EQ(Text(FileField()), "");
    EXPECT_EQ(BuildAs()->currentText(), "Value");
    EXPECT_EQ(Styles()->currentText(), "(none)");
    EXPECT_EQ(StyleNames(), kDefaultStyleNames);
    EXPECT_EQ(Text(PrefixField()), "2");
    EXPECT_TRUE(dialogs_.NothingShown());

    EndRun();
    EXPECT_EQ(ReadSettings(), kDefaultFile);
}

TEST_F(SettingsTest, ARunThatChangesTheOptionsWritesThemBackWhenItEnds) {
    StartWindow();
    Focus(NameField());
    Press(QKeySequence::SelectAll);
    QTest::keyClicks(NameField(), "Greeting");
    Focus(FileField());
    QTest::keyClicks(FileField(), "notes.txt");
    Focus(BuildAs());
    // Two steps down go from "Value" at 0 to item 2; further down, three steps up take the prefix
    // from 2 to 5.
    Press(QKeySequence(Qt::Key_Down));
    Press(QKeySequence(Qt::Key_Down));
    Focus(Styles());
    Press(QKeySequence(Qt::Key_Down));
    Focus(PrefixField());
    for (int i = 0; i < 3; ++i) {
        Press(QKeySequence(Qt::Key_Up));
    }
    ASSERT_EQ(BuildAs()->currentText(), "Intial. Var.");
    ASSERT_EQ(Styles()->currentIndex(), 1);
    ASSERT_EQ(Text(PrefixField()), "5");

    // The options reach the file only when the program ends.
    EXPECT_EQ(ReadSettings(), kDefaultFile);
    EndRun();
    // By position: name, file, comment style 1, automatic loading on, prefix offset 5, form 2.
    EXPECT_EQ(ReadSettings(),
              ConfigSection({"Greeting", "notes.txt", 1, true, 5, 2}) + kDefaultStylesSection);

    // The next start shows what was kept.
    StartWindow();
    EXPECT_EQ(Text(NameField()), "Greeting");
    EXPECT_EQ(Text(FileField()), "notes.txt");
    EXPECT_EQ(BuildAs()->currentIndex(), 2);
    EXPECT_EQ(Styles()->currentIndex(), 1);
    EXPECT_EQ(Text(PrefixField()), "5");
}

// An index outside its list, or a prefix that is no number, gives the default, whereas a prefix
// offset that is only out of range goes to the nearer end: 150 becomes 100 and -5 becomes 0.
TEST_F(SettingsTest, StoredOptionsOutsideTheirRangeOrKindStartWithTheirDefaults) {
    struct Case {
        const char* what;
        std::string file;
        std::string name;
        int build_as;
        int style;
        std::string prefix;
        QStringList style_names;
    };
    // CommentStyle counts the styles present, not the slot numbers: with slot 3 alone, 1 chooses
    // it. Slots may have gaps and stand in any order; the list sorts them 1, 7, 30, and slot 31 is
    // no longer read.
    const Case cases[] = {
        {"BuildAs 7", "[Config]\nBuildAs=7\n" + kDefaultStylesSection, "MyString", 0, 0, "2",
         kDefaultStyleNames},
        {"BuildAs -1", "[Config]\nBuildAs=-1\n" + kDefaultStylesSection, "MyString", 0, 0, "2",
         kDefaultStyleNames},
        {"BuildAs 3 is the last form", "[Config]\nBuildAs=3\n", "MyString", 3, 0, "2", {"(none)"}},
        {"CommentStyle 5 with two styles", "[Config]\nCommentStyle=5\n" + kDefaultStylesSection,
         "MyString", 0, 0, "2", kDefaultStyleNames},
        {"CommentStyle 2 is the last style", "[Config]\nCommentStyle=2\n" + kDefaultStylesSection,
         "MyString", 0, 2, "2", kDefaultStyleNames},
        {"CommentStyle -3", "[Config]\nCommentStyle=-3\n" + kDefaultStylesSection, "MyString", 0, 0,
         "2", kDefaultStyleNames},
        {"PrefixOffset no number",
         "[Config]\nPrefixOffset=abc\n",
         "MyString",
         0,
         0,
         "2",
         {"(none)"}},
        {"PrefixOffset above the up-down's range",
         "[Config]\nPrefixOffset=150\n",
         "MyString",
         0,
         0,
         "100",
         {"(none)"}},
        {"PrefixOffset below it", "[Config]\nPrefixOffset=-5\n", "MyString", 0, 0, "0", {"(none)"}},
        {"an empty LastName stays empty", "[Config]\nLastName=\n", "", 0, 0, "2", {"(none)"}},
        {"slot 3 alone is item 1",
         "[Config]\nCommentStyle=1\n[CommentStyles]\nCSName3=Third\n",
         "MyString",
         0,
         1,
         "2",
         {"(none)", "Third"}},
        {"slots follow their numbers, 31 is ignored",
         "[CommentStyles]\nCSName31=Late\nCSName7=Seven\nCSName1=One\nCSName30=Thirty\n",
         "MyString",
         0,
         0,
         "2",
         {"(none)", "One", "Seven", "Thirty"}},
        {"no section CommentStyles", "[Config]\nLastName=Solo\n", "Solo", 0, 0, "2", {"(none)"}},
        {"an empty file", "", "MyString", 0, 0, "2", {"(none)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.file);
        StartWindow();
        EXPECT_EQ(Text(NameField()), c.name);
        EXPECT_EQ(BuildAs()->currentIndex(), c.build_as);
        EXPECT_EQ(Styles()->currentIndex(), c.style);
        EXPECT_EQ(StyleNames(), c.style_names);
        EXPECT_EQ(Text(PrefixField()), c.prefix);
        EXPECT_TRUE(dialogs_.NothingShown());
        // Destroying the window saves too, and it saves the value shown, so 150 in the file has
        // become 100. The window must go before the next pass writes its file, which the save
        // would otherwise overwrite.
        window_.reset();
        EXPECT_NE(ReadSettings().find("PrefixOffset=" + c.prefix + "\r\n"), std::string::npos);
    }
}

TEST_F(SettingsTest, AStyleWithOnlyItsNameIsASingleLineStyleWithAnEmptyTemplate) {
    // Slot 4 has no CSSingleLine key, which counts as a single line style; slot 5 turns it off and
    // is framed by its first and last line.
    WriteSettings(
        "[CommentStyles]\nCSName4=Bare\nCSName5=Framed\nCSSingleLine5=False\n"
        "CSFirstLine5=(*\nCSLastLine5=*)\n");
    StartWindow();
    const TCommentStyles expected = {
        NoCommentStyle(), {"Bare", true, "", "", ""}, {"Framed", false, "", "(*", "*)"}};
    EXPECT_EQ(window_->CommentStyles(), expected);
}

// The settings file's own forms follow the four built-in ones in the list;
// the one remembered is chosen and Generate writes in it; a faulty one is
// refused as a faulty comment template is and the output stays.
TEST_F(SettingsTest, TheUsersOwnFormsFollowTheBuiltInOnes) {
    // Neither form has all its keys: what the first leaves out adds nothing to the output, and the
    // save at the end does not fill in the gaps.
    const std::string forms =
        "[BuildForms]\r\nBFName1=Lines\r\nBFPerLine1=True\r\nBFLineBefore1=%s.Add(\r\n"
        "BFLineAfter1=);\r\nBFName2=Faulty\r\nBFBefore2=%q\r\n\r\n";
    // Items 0 to 3 are the built-in forms, so the stored 4 is the first of the user's own.
    WriteSettings(ConfigSection({"Memo.Lines", "", 0, true, 0, 4}) + forms);
    StartWindow();
    QStringList names;
    for (int i = 0; i < BuildAs()->count(); ++i) {
        names << BuildAs()->itemText(i);
    }
    EXPECT_EQ(names,
              QStringList({"Value", "Constant", "Intial. Var.", "String only", "Lines", "Faulty"}));
    EXPECT_EQ(BuildAs()->currentText(), "Lines");
    SetInput("a'b\r\n\r\nc");
    Trigger("ALGenerateString");
    // The form is applied to each line: %s gives the name, the quote in a'b is doubled, and the
    // empty line in the middle gets a call of its own with ''.
    EXPECT_EQ(OutputText(),
              "Memo.Lines.Add('a''b');\r\nMemo.Lines.Add('');\r\nMemo.Lines.Add('c');\r\n");

    BuildAs()->setCurrentIndex(5);
    BuildAs()->activated(5);
    Trigger("ALGenerateString");
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].message,
              "The form would not compile: \"%q\" holds \"%q\", which stands for nothing (%s, %c, "
              "%h, %n and %% do)");
    EXPECT_EQ(OutputText(),
              "Memo.Lines.Add('a''b');\r\nMemo.Lines.Add('');\r\nMemo.Lines.Add('c');\r\n");
    EndRun();
    // The faulty form stays the remembered choice, 5, though it could not be used; the missing
    // styles section is added at the end.
    EXPECT_EQ(ReadSettings(),
              ConfigSection({"Memo.Lines", "", 0, true, 0, 5}) + forms + kEmptyStylesSection);
}

TEST_F(SettingsTest, AFileWithoutConfigGetsTheSectionWithItsSixKeysAtTheEnd) {
    const std::string styles_only = "[CommentStyles]\r\nCSName1=Only\r\n\r\n";
    WriteSettings(styles_only);
    StartWindow();
    EXPECT_EQ(Text(NameField()), "MyString");
    EXPECT_EQ(StyleNames(), (QStringList{"(none)", "Only"}));
    // ConfigSection cannot give the expected text here: in a section that is new to the file
    // CommentStyle comes before AutoLoadFile.
    EndRun();
    // Keys new to a section follow the order they were written in.
    EXPECT_EQ(ReadSettings(), styles_only +
                                  "[Config]\r\n"
                                  "LastName=MyString\r\n"
                                  "LastFile=\r\n"
                                  "CommentStyle=0\r\n"
                                  "AutoLoadFile=True\r\n"
                                  "PrefixOffset=2\r\n"
                                  "BuildAs=0\r\n"
                                  "\r\n");
}

TEST_F(SettingsTest, BytesThatAreNoUtf8AreKeptAndTheirFileIsLoaded) {
    // These bytes, FC and DF, cannot stand in UTF-8, so a value put through a plain conversion to
    // text would come back changed. The input file's name has such a byte too and must still open.
    const std::string name = "Gr\xFC\xDF";
    const std::string file = WriteInputFile("\xE4rger.txt", "abc");
    const std::string settings = ConfigSection({name, file, 0, true, 2, 0}) + kEmptyStylesSection;
    WriteSettings(settings);
    StartWindow();
    EXPECT_EQ(Input()->JoinedText(), "abc\r\n");
    EndRun();
    EXPECT_EQ(ReadSettings(), settings);
    // The temporary folder cannot remove a name that is no UTF-8.
    std::remove(file.c_str());
}

TEST_F(SettingsTest, LongValuesSurviveARunWhole) {
    // Longer than the 32,767 characters an edit field takes by default.
    const std::string name = "N" + std::string(40000, 'x');
    const std::string file = "/" + std::string(40000, 'f');
    const std::string settings = ConfigSection({name, file, 0, true, 2, 0}) + kEmptyStylesSection;
    WriteSettings(settings);
    StartWindow();
    EXPECT_EQ(Text(NameField()), name);
    EndRun();
    // The name is checked in the field and both values again in the file, so neither reading nor
    // saving may cut them.
    EXPECT_EQ(ReadSettings(), settings);
}

TEST_F(SettingsTest, APastedFileNameIsKeptWithoutItsLineBreaks) {
    StartWindow();
    Focus(FileField());
    // The field keeps what stands before the first line break; the second path does not reach the
    // settings.
    SetClipboard("/tmp/first.txt\r\n/tmp/second.txt\r\n");
    Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EndRun();
    EXPECT_EQ(ReadSettings(),
              ConfigSection({"MyString", "/tmp/first.txt", 0, true, 2, 0}) + kDefaultStylesSection);
}

TEST_F(SettingsTest, AutomaticLoadingLoadsTheRememberedFileOnlyWhenOn) {
    const std::string file = WriteInputFile("input.txt", "line one\nline two\n");
    for (const bool auto_load : {true, false}) {
        SCOPED_TRACE(auto_load ? "on" : "off");
        WriteSettings(ConfigSection({"MyString", file, 0, auto_load, 2, 0}));
        StartWindow();
        EXPECT_EQ(Input()->JoinedText(), auto_load ? "line one\r\nline two\r\n" : "");
        // Each line counts its break as two characters: 8 + 2 + 8 + 2 = 20.
        EXPECT_EQ(StatusBar()->PanelText(1), auto_load ? "20 Chars" : "");
        EXPECT_EQ(Text(FileField()), file);
        // The window saves as it goes, so it must be gone before the next pass writes its file.
        // The last pass leaves a file with automatic loading off, which the start below reads.
        window_.reset();
    }

    // Off: Open only fills in the name, and the file keeps AutoLoadFile off.
    const std::string other = WriteInputFile("other.txt", "other\n");
    StartWindow();
    dialogs_.next_open_answer = other;
    Trigger("ALOpenFile");
    EXPECT_EQ(Text(FileField()), other);
    EXPECT_EQ(Input()->Count(), 0u);
    EndRun();
    EXPECT_EQ(ReadSettings(),
              ConfigSection({"MyString", other, 0, false, 2, 0}) + kEmptyStylesSection);
}

TEST_F(SettingsTest, AnAutoLoadedFileThatCannotBeReadIsShownAndTheWindowOpensWithTheRestSet) {
    // A named pipe exists but is no regular file: reading it is refused.
    const std::string pipe = TestSettingsFolder() + "pipe";
    // Opening a pipe to read waits for a writer, and none comes here, so the refusal has to come
    // before the read or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    WriteSettings(ConfigSection({"Piped", pipe, 1, true, 7, 1}) + kDefaultStylesSection);
    StartWindow();
    EXPECT_EQ(dialogs_.errors,
              (std::vector<RecordingDialogs::Error>{
                  {"Quotary 1.1", "Datei " + pipe + " kann nicht geöffnet werden."}}));
    EXPECT_EQ(Input()->Count(), 0u);
    EXPECT_EQ(Text(NameField()), "Piped");
    // The values stored after LastFile still arrive, so the failed load does not cut short the
    // setting of the options.
    EXPECT_EQ(BuildAs()->currentIndex(), 1);
    EXPECT_EQ(Styles()->currentIndex(), 1);
    EXPECT_EQ(Text(PrefixField()), "7");
}

TEST_F(SettingsTest, AnAutoLoadedUtf16FileWithoutAUtf8FormIsRefusedWithAMessage) {
    // A lone high surrogate has no UTF-8 form. The message names column 1 and byte offset 2, since
    // two bytes of the file stand before the text.
    const std::string file = WriteInputFile("unpaired.txt", Utf16Bytes(u"\xD800"));
    WriteSettings(ConfigSection({"MyString", file, 0, true, 2, 0}));
    StartWindow();
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"No action to compleete:\r\nThe file [" + file +
                                       "] cannot be loaded: unpaired UTF-16 surrogate U+D800 at "
                                       "line 1, column 1 (byte offset 2)"});
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(Input()->Count(), 0u);
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenStartsWithTheDefaultsAndSaysSoOnce) {
    // /proc takes no new files even from root; the other folder does not exist.
    for (const std::string folder : {"/proc/", "/nonexistent-quotary-folder/sub/"}) {
        SCOPED_TRACE(folder);
        // Cleared for each folder, so the count of one at the end is that of this run alone.
        dialogs_.information.clear();
        StartWindow(folder);
        EXPECT_EQ(dialogs_.information,
                  std::vector<std::string>{"The settings file [" + folder +
                                           "Quotary.ini] cannot be written.\r\n"
                                           "Options changed now will not be kept when Quotary "
                                           "ends."});
        EXPECT_EQ(Text(NameField()), "MyString");
        // The default styles come with the created file, so a start that cannot create one has
        // just "(none)".
        EXPECT_EQ(StyleNames(), QStringList{"(none)"});

        // The window works as usual.
        SetInput("text");
        Press(QKeySequence(Qt::Key_F9));
        EXPECT_EQ(OutputText(), "  MyString := 'text';\r\n");

        // A changed name gives the end something to save; the count below shows that the user is
        // not told a second time.
        Focus(NameField());
        QTest::keyClicks(NameField(), "X");
        EndRun();
        EXPECT_FALSE(FileExists(folder + "Quotary.ini"));
        EXPECT_EQ(dialogs_.information.size(), 1u);
    }
}

TEST_F(SettingsTest, AFileOver16MiBIsNoSettingsFileAndStaysUntouched) {
    // A valid start, then empty sections up to one byte over the limit.
    Options big;
    big.last_name = "Big";
    std::string bytes = ConfigSection(big) + kDefaultStylesSection;
    // 16u << 20 is 16,777,216 bytes. Each pass adds four, so the loop ends at the first size above
    // that limit, at most four bytes over it.
    while (bytes.size() <= (16u << 20)) {
        bytes += "[]\r\n";
    }
    WriteSettings(bytes);
    StartWindow();
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"The settings file [" + SettingsPath() +
                                       "] cannot be used: larger than 16 MiB, so it is no "
                                       "settings file.\r\n"
                                       "Quotary runs with the defaults and keeps nothing."});
    // Although the file begins with a valid "LastName=Big", nothing of it is taken: a file over
    // the limit is refused whole.
    EXPECT_EQ(Text(NameField()), "MyString");
    EXPECT_EQ(StyleNames(), QStringList{"(none)"});
    Focus(NameField());
    QTest::keyClicks(NameField(), "X");
    EndRun();
    EXPECT_EQ(ReadSettings(), bytes);
}

TEST_F(SettingsTest, ALinkToAFileThatCannotBeWrittenIsToldAtStartAndStaysALink) {
    // The link's own folder takes new files; the folder it leads to does not.
    ASSERT_EQ(::symlink("/proc/Quotary.ini", SettingsPath().c_str()), 0);
    StartWindow();
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{"The settings file [" + SettingsPath() +
                                       "] cannot be written.\r\n"
                                       "Options changed now will not be kept when Quotary ends."});
    EndRun();
    struct stat info {};
    // lstat looks at the link, not at where it leads, so a link replaced by a plain file would be
    // seen.
    ASSERT_EQ(::lstat(SettingsPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SettingsTest, TermIntAndHupEndTheProgramTheUsersWay) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        StartWindow();
        TerminationSignals termination;
        // Without a handler each of these signals ends the process, and with it the whole test
        // run, so watching is asserted before one is raised.
        ASSERT_TRUE(termination.IsWatching());
        // The window is the context object, so the connection ends with it and the lambda is not
        // called once window_ is empty.
        QObject::connect(&termination, &TerminationSignals::received, window_.get(),
                         [this] { CloseProgram(*window_); });
        Focus(NameField());
        Press(QKeySequence::SelectAll);
        QTest::keyClicks(NameField(), "Signalled");
        // A modal dialog without a parent, as the About box is, goes first.
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();

        ASSERT_EQ(std::raise(signal_number), 0);
        // Closing may need the event loop, which does not run by itself in a test; QTRY_VERIFY
        // runs it while it waits.
        QTRY_VERIFY(!window_->isVisible());
        EXPECT_FALSE(dialog.isVisible());
        window_.reset();
        EXPECT_NE(ReadSettings().find("LastName=Signalled\r\n"), std::string::npos);
    }
}

// Dialogs during whose error box the session asks the program to end, twice.
class SignalledDialogs : public RecordingDialogs {
public:
    // The error is recorded first, so the box counts as shown when the signals arrive. The second
    // signal meets an end that has already been asked for, which must neither kill the process nor
    // disturb the first.
    void ShowError(const std::string& caption, const std::string& message) override {
        RecordingDialogs::ShowError(caption, message);
        std::raise(SIGTERM);
        std::raise(SIGHUP);
    }
};

TEST_F(SettingsTest, ASignalWhileTheWindowIsMadeEndsTheProgramOnceItExists) {
    // The remembered file is a named pipe: making the window shows an error.
    const std::string pipe = TestSettingsFolder() + "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Written with LF alone: the store's own form shows that it was saved.
    WriteSettings("[Config]\nLastName=Started\nLastFile=" + pipe + "\n");
    // Being made is enough for this object to receive the program's dialogs: RunProgram is not
    // handed it.
    SignalledDialogs dialogs;
    // Should the main loop run after all, it ends instead of waiting.
    QTimer guard;
    guard.setSingleShot(true);
    // The code 99 tells this case from a normal end, for which RunProgram returns 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(5000);

    EXPECT_EQ(RunProgram(TestSettingsFolder()), 0);
    // One error, from the pipe: neither signal brings another box.
    EXPECT_EQ(dialogs.errors.size(), 1u);
    // Keys new to the file follow the order they were written in.
    EXPECT_EQ(ReadSettings(), "[Config]\r\nLastName=Started\r\nLastFile=" + pipe +
                                  "\r\nCommentStyle=0\r\nAutoLoadFile=True\r\nPrefixOffset=2\r\n"
                                  "BuildAs=0\r\n\r\n" +
                                  kEmptyStylesSection);
}

// Closes the program's window once the main loop runs, after `before`.
void CloseTheWindowSoon(std::function<void()> before) {
    // A timer of 0 fires only when an event loop runs, and here that is the one inside RunProgram,
    // when the window already exists.
    QTimer::singleShot(0, [before = std::move(before)] {
        before();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "MF") {
                widget->close();
            }
        }
    });
}

TEST_F(SettingsTest, ASaveThatFailsWhenTheUserClosesIsToldBeforeTheProgramEnds) {
    WriteSettings(kDefaultFile);
    RecordingDialogs dialogs;
    // Once the window is up, its file's place is taken by a folder.
    CloseTheWindowSoon([this] {
        // The folder is made only now, since at the start the file must pass as writable; a folder
        // in its place stops the save for root as well.
        std::remove(SettingsPath().c_str());
        ::mkdir(SettingsPath().c_str(), 0700);
    });
    EXPECT_EQ(RunProgram(TestSettingsFolder()), 0);
    // Exactly one message: the window does not report the same failure again as it goes.
    EXPECT_EQ(
        dialogs.information,
        std::vector<std::string>{"The options of this run could not be kept:\r\nDatei " +
                                 SettingsPath() + " kann nicht erstellt werden: Is a directory"});
    EXPECT_TRUE(DirectoryExists(SettingsPath()));
}

TEST_F(SettingsTest, ASaveThatFailsAsTheWindowGoesWithoutTheUsersCloseIsToldOnTheErrorStream) {
    WriteSettings(kDefaultFile);
    StartWindow();
    std::remove(SettingsPath().c_str());
    ::mkdir(SettingsPath().c_str(), 0700);
    // Capturing starts after the window is up, so the text holds just what its end writes.
    testing::internal::CaptureStderr();
    window_.reset();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "IniMaster: Datei " + SettingsPath() + " kann nicht erstellt werden: Is a directory\n");
}

TEST_F(SettingsTest, AFileThatNobodyMayWriteIsReadOnlyAlsoForRootAndToldOnceAtTheStart) {
    Options kept;
    kept.last_name = "Kept";
    // The user's close saves through SaveSettingsNow; after a signal the
    // window's end saves.
    for (const bool users_close : {true, false}) {
        SCOPED_TRACE(users_close);
        dialogs_.information.clear();
        WriteSettings(ConfigSection(kept) + kDefaultStylesSection);
        // Root can write a file in spite of mode 0444, so an attempt to write would succeed there;
        // the program has to go by the mode itself.
        ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
        struct stat before {};
        // The inode is kept for the end: a save that puts a new file in the old one's place gives
        // another number, even with the same bytes.
        ASSERT_EQ(::stat(SettingsPath().c_str(), &before), 0);

        StartWindow();
        EXPECT_EQ(dialogs_.information,
                  std::vector<std::string>{"The settings file [" + SettingsPath() +
                                           "] cannot be written.\r\n"
                                           "Options changed now will not be kept when Quotary "
                                           "ends."});
        EXPECT_EQ(Text(NameField()), "Kept");
        Focus(NameField());
        QTest::keyClicks(NameField(), "X");
        testing::internal::CaptureStderr();
        if (users_close) {
            // No value means no failure to tell: the user heard at the start that nothing will be
            // kept.
            EXPECT_EQ(window_->SaveSettingsNow(), std::nullopt);
        }
        window_.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(dialogs_.information.size(), 1u);

        struct stat after {};
        ASSERT_EQ(::stat(SettingsPath().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, 0444u);
        EXPECT_EQ(ReadSettings(), ConfigSection(kept) + kDefaultStylesSection);
        // The next pass writes the file anew, which mode 0444 would refuse to a user who is not
        // root.
        std::remove(SettingsPath().c_str());
    }
}

TEST_F(SettingsTest, ClosingSavesOnceWhileTheBoxCouldStillBeShown) {
    WriteSettings(kDefaultFile);
    RecordingDialogs dialogs;
    CloseTheWindowSoon([] {});
    EXPECT_EQ(RunProgram(TestSettingsFolder()), 0);
    EXPECT_TRUE(dialogs.NothingShown());
    EXPECT_EQ(ReadSettings(), kDefaultFile);
}

TEST_F(SettingsTest, WithoutAProgramFolderThereIsNoSettingsFileAndTheUserIsTold) {
    // Started from the test's folder: nothing may be written there either.
    std::filesystem::current_path(TestSettingsFolder());
    StartWindow("");
    EXPECT_EQ(dialogs_.information,
              std::vector<std::string>{std::string(kNoSettingsFolderMessage)});
    EXPECT_EQ(Text(NameField()), "MyString");
    EndRun();
    std::filesystem::current_path(ExecutableDir());
    // An empty folder name put before "Quotary.ini" leads to the working directory, and with a
    // slash to the root; neither may have got a file.
    EXPECT_FALSE(FileExists(TestSettingsFolder() + "Quotary.ini"));
    EXPECT_FALSE(FileExists("/Quotary.ini"));
}

}  // namespace
}  // namespace quotary
