// F12 through the dialogs seam: the window asks the Options dialog with what
// it holds; OK writes the settings file at once and the next Generate uses
// the options; Cancel changes nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QStringList>
#include <filesystem>

#include "runtime/file_io.h"
#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

// Read before main runs. A start without a settings file creates exactly this content, so the
// tests compare the file with it byte for byte, line breaks included.
const std::string kDefaultFile =
    ReadFileBytes(QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini");

// The default file with lines added at the end of "Config".
std::string DefaultFileWith(const std::string& config_lines) {
    std::string file = kDefaultFile;
    // The find stops at the line break that ends the last key of "Config"; 2 steps past that
    // break, so the new lines stand before the empty line that closes the section. Each added line
    // must bring its own "\r\n".
    file.insert(file.find("\r\n\r\n[CommentStyles]") + 2, config_lines);
    return file;
}

// These two must match the styles of the default settings file, in its order, because the first
// test compares them with what the dialog is given.
const TCommentStyle kBraces = {"Standard single line { %s }", true, "{ %s }", "", ""};
const TCommentStyle kFramed = {"Standard multi line (* 80 ---- *)", false, "",
                               "(*" + std::string(79, '-'), std::string(79, '-') + "*)"};

class OptionsTest : public WindowTest {
protected:
    // Each test writes its settings file first, or not, and then starts.
    void SetUp() override {}

    // F12 with the answer the user gives; returns what the dialog was shown.
    RecordingDialogs::OptionsRequest Options(std::optional<EditableOptions> answer) {
        // The answer must be in place before F12, since the dialog is answered during the key
        // press. No value stands for Cancel.
        dialogs_.next_options_answer = std::move(answer);
        const std::size_t before = dialogs_.options_requests.size();
        Press(QKeySequence(Qt::Key_F12));
        // One request more shows that back() is the one this key press made and not one left from
        // an earlier call.
        EXPECT_EQ(dialogs_.options_requests.size(), before + 1);
        return dialogs_.options_requests.back();
    }

    std::string Generate(std::string_view text) {
        SetInput(text);
        Press(QKeySequence(Qt::Key_F9));
        return OutputText();
    }
};

TEST_F(OptionsTest, TheDialogIsAskedWithWhatTheWindowHolds) {
    WriteSettings(DefaultFileWith("TabsAs=code\r\nMaxLiteral=40\r\n"));
    StartWindow();
    NameField()->setText("Query");
    Find<QComboBox>("cboxBuildAs")->setCurrentIndex(1);
    // Qt sends activated only when a user picks an item, not on setCurrentIndex, so the tests send
    // it themselves to make the window take the choice.
    Find<QComboBox>("cboxBuildAs")->activated(1);
    const auto request = Options(std::nullopt);
    EXPECT_EQ(request.options.output, (OutputOptions{.tabs = TabStyle::Code, .max_literal = 40}));
    EXPECT_EQ(request.options.styles, (TCommentStyles{kBraces, kFramed}));
    EXPECT_EQ(request.context.identifier, "Query");
    EXPECT_EQ(request.context.build_as, 1);
    EXPECT_EQ(request.context.prefix, 2);
    EXPECT_EQ(request.context.settings_path, SettingsPath());
    EXPECT_TRUE(request.context.settings_kept);
}

TEST_F(OptionsTest, CancelChangesNothing) {
    StartWindow();
    const auto request = Options(std::nullopt);
    EXPECT_EQ(ReadSettings(), kDefaultFile);
    EXPECT_EQ(Generate("a\tb"), "  MyString := 'a        b';\r\n");
    // Asked again, it starts from the same options.
    EXPECT_EQ(Options(std::nullopt).options, request.options);
}

TEST_F(OptionsTest, OkWritesTheFileAtOnceAndTheNextGenerateUsesTheOptions) {
    StartWindow();
    EditableOptions chosen = Options(std::nullopt).options;
    chosen.output = {LineBreakStyle::Lf,    TabStyle::Code,        3,
                     LiteralStyle::Classic, EscapeStyle::NonAscii, StringKind::Utf16};
    Options(chosen);
    // Six options are set but five keys appear: the literal style chosen here writes none.
    EXPECT_EQ(ReadSettings(), DefaultFileWith("LineBreak=lf\r\nTabsAs=code\r\nMaxLiteral=3\r\n"
                                              "Escape=non-ascii\r\nStringKind=utf16\r\n"));
    // With at most 3 characters in a literal, the seven characters split into a, tab, b, then c, e
    // acute, line feed, then x. The two bytes C3 A9 count as one character, and #9 and #10 count
    // like printed ones.
    EXPECT_EQ(Generate("a\tbc\xC3\xA9\nx"),
              "  MyString := 'a'#9'b' +\r\n"
              "              'c'#$00E9#10 +\r\n"
              "              'x';\r\n");
    EXPECT_TRUE(dialogs_.errors.empty());

    // Back to the defaults: the keys stay in the file, with the defaults' words.
    Options(EditableOptions{OutputOptions{}, chosen.styles});
    EXPECT_EQ(ReadSettings(), DefaultFileWith("LineBreak=crlf\r\nTabsAs=spaces\r\nMaxLiteral=0\r\n"
                                              "Escape=none\r\nStringKind=utf8\r\n"));
    EXPECT_EQ(Generate("a\tb"), "  MyString := 'a        b';\r\n");

    // And the next start reads them.
    Options(chosen);
    // The first window is destroyed before the second starts, so the second has to take the
    // options from the file.
    window_.reset();
    StartWindow();
    EXPECT_EQ(Options(std::nullopt).options.output, chosen.output);
}

TEST_F(OptionsTest, OkWithTheStylesAsTheyWereLeavesTheirSectionAsItWas) {
    // The section is written as the window itself would not write it: slots 3 and 7, "0" for False
    // and missing keys. Rewriting the unchanged list would number it from 1 and fill in the keys,
    // which the comparison would show.
    const std::string styles =
        "[CommentStyles]\r\nCSName3=Slashes\r\nCSCommentString3=// %s\r\n"
        "CSName7=Block\r\nCSSingleLine7=0\r\nCSFirstLine7=(*\r\nCSLastLine7=*)\r\n\r\n";
    WriteSettings("[Config]\r\nCommentStyle=2\r\n\r\n" + styles);
    StartWindow();
    // The argument is evaluated first, so F12 is pressed twice: the first time is cancelled and
    // gives the styles as the window holds them, the second answers OK with the same styles.
    Options(
        EditableOptions{OutputOptions{.max_literal = 255}, Options(std::nullopt).options.styles});
    const std::string file = ReadSettings();
    EXPECT_EQ(file.substr(file.find("[CommentStyles]")), styles);
    EXPECT_NE(file.find("MaxLiteral=255\r\n"), std::string::npos);
}

TEST_F(OptionsTest, NewStylesReplaceTheListAndTheChosenOneStaysChosen) {
    StartWindow();
    // Item 0 is "(none)", so item 2 is the framed style, the second of the default file.
    Styles()->setCurrentIndex(2);
    Styles()->activated(2);
    const TCommentStyle slashes = {"Slashes", true, "// %s", "", ""};
    Options(EditableOptions{OutputOptions{}, {slashes, kFramed}});
    EXPECT_EQ(StyleNames(),
              (QStringList{"(none)", "Slashes", "Standard multi line (* 80 ---- *)"}));
    EXPECT_EQ(Styles()->currentIndex(), 2) << "the framed style moved up and stays chosen";
    EXPECT_EQ(Generate("x"), "(*" + std::string(79, '-') + "\r\nx\r\n" + std::string(79, '-') +
                                 "*)\r\n  MyString := 'x';\r\n");
    const std::string file = ReadSettings();
    EXPECT_EQ(file.substr(file.find("[CommentStyles]")),
              "[CommentStyles]\r\nCSName1=Slashes\r\nCSSingleLine1=True\r\n"
              "CSCommentString1=// %s\r\nCSFirstLine1=\r\nCSLastLine1=\r\n"
              "CSName2=Standard multi line (* 80 ---- *)\r\nCSSingleLine2=False\r\n"
              "CSCommentString2=\r\nCSFirstLine2=(*" +
                  std::string(79, '-') + "\r\nCSLastLine2=" + std::string(79, '-') + "*)\r\n\r\n");
    EXPECT_NE(file.find("CommentStyle=2\r\n"), std::string::npos);

    // The chosen style removed: "(none)".
    Options(EditableOptions{OutputOptions{}, {slashes}});
    EXPECT_EQ(Styles()->currentIndex(), 0);
    EXPECT_EQ(Generate("x"), "  MyString := 'x';\r\n");
}

// The forms the dialog gives back go into the Build as list and the file at
// once; the form chosen stays chosen wherever it went, and one removed gives
// "Value". The window tells the dialog which one is chosen.
TEST_F(OptionsTest, OkWritesTheFormsAndTheChosenOneStaysChosen) {
    StartWindow();
    const TBuildForm& lines = ReadyMadeForms()[0];
    const TBuildForm& resource = ReadyMadeForms()[3];
    EditableOptions chosen = Options(std::nullopt).options;
    EXPECT_TRUE(chosen.forms.empty());
    chosen.forms = {lines, resource};
    Options(chosen);
    // A new section goes to the end of the file. BFBefore2 ends with a space and is the one value
    // written in quotes.
    EXPECT_EQ(ReadSettings(),
              kDefaultFile +
                  "[BuildForms]\r\nBFName1=TStrings, Add per line\r\nBFPerLine1=True\r\n"
                  "BFBefore1=\r\nBFLineBefore1=%s.Add(\r\nBFLineAfter1=);\r\nBFBetween1=\r\n"
                  "BFAfter1=\r\nBFName2=Resource string\r\nBFPerLine2=False\r\n"
                  "BFBefore2=\"resourcestring%n  %s = \"\r\nBFLineBefore2=\r\nBFLineAfter2=\r\n"
                  "BFBetween2=\r\nBFAfter2=;\r\n\r\n");
    auto* build_as = Find<QComboBox>("cboxBuildAs");
    ASSERT_EQ(build_as->count(), kBuildAsModeCount + 2);
    build_as->setCurrentIndex(kBuildAsModeCount + 1);
    build_as->activated(kBuildAsModeCount + 1);
    const auto request = Options(std::nullopt);
    EXPECT_EQ(request.context.build_as, kBuildAsModeCount + 1);
    EXPECT_EQ(request.options.forms, chosen.forms);

    chosen.forms = {resource};
    Options(chosen);
    EXPECT_EQ(build_as->currentIndex(), kBuildAsModeCount);
    // %n breaks the line and %s gives the name. The prefix offset of 2 indents both lines; the
    // form's own two spaces bring the second to four.
    EXPECT_EQ(Generate("x"), "  resourcestring\r\n    MyString = 'x';\r\n");
    chosen.forms = {lines};
    Options(chosen);
    // The other form now stands first among the user's own; the choice goes back to item 0 instead
    // of passing to it.
    EXPECT_EQ(build_as->currentIndex(), 0);
    EXPECT_EQ(Generate("x"), "  MyString := 'x';\r\n");
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(OptionsTest, AFileThatCannotBeWrittenIsNotWrittenButTheOptionsApply) {
    // The link's own folder takes new files; the folder it leads to does not.
    ASSERT_EQ(::symlink("/proc/Quotary.ini", SettingsPath().c_str()), 0);
    StartWindow();
    ASSERT_EQ(dialogs_.information.size(), 1u) << "told once at the start";
    const auto request = Options(std::nullopt);
    EXPECT_EQ(request.context.settings_path, SettingsPath());
    EXPECT_FALSE(request.context.settings_kept);
    Options(EditableOptions{OutputOptions{.line_break = LineBreakStyle::SLineBreak},
                            request.options.styles});
    EXPECT_EQ(Generate("a\nb"), "  MyString := 'a' + sLineBreak +\r\n              'b';\r\n");
    // Still one message: OK with a file that cannot be written does not tell the user again.
    EXPECT_EQ(dialogs_.information.size(), 1u);
    EXPECT_TRUE(dialogs_.errors.empty());
    window_.reset();
    struct stat info {};
    // lstat reads the link itself, where stat would follow it; a save that replaced the link by a
    // plain file would show here.
    ASSERT_EQ(::lstat(SettingsPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_FALSE(FileExists("/proc/Quotary.ini"));
}

TEST_F(OptionsTest, WithoutASettingsFileThereIsNoPathToShow) {
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    std::filesystem::current_path(TestSettingsFolder());
    StartWindow("");
    EXPECT_EQ(Options(std::nullopt).context.settings_path, "");
    window_.reset();
    std::filesystem::current_path(ExecutableDir());
}

}  // namespace
}  // namespace quotary
