// The settings file: creation from the default content, the read-only use,
// the remembered options, the comment styles, and the store's error handler.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/component.h"
#include "settings/build_forms_section.h"
#include "settings/comment_styles.h"
#include "settings/remembered_options.h"
#include "settings/settings_file.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The file the store creates from the default content, byte for byte.
const std::string kDefaultFileBytes =
    ReadBytes(QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini");

// Entry 0 is the style for no comment and has no slot in the file; the entries after it come from
// slots 1 and 2 of the default content.
const TCommentStyles kDefaultStyles = {
    NoCommentStyle(),
    {"Standard single line { %s }", true, "{ %s }", "", ""},
    {"Standard multi line (* 80 ---- *)", false, "", "(*" + std::string(79, '-'),
     std::string(79, '-') + "*)"},
};

// The default options with one change.
RememberedOptions With(auto change) {
    // Starts from a default-constructed value, so a case names just the field it changes and
    // follows along when another default is altered.
    RememberedOptions options;
    change(options);
    return options;
}

// One store for the settings file, configured as the window or the filter
// does; the file is saved when it goes out of scope.
class Settings {
public:
    // Configuring the store in the initialiser of opened_ relies on the order of the members: root
    // and store are declared earlier and so exist by then. Moving opened_ above them would hand
    // over a reference that is not yet bound.
    Settings(const std::string& path, SettingsAccess access)
        : opened_(ConfigureSettingsStore(store, path, access)) {}
    bool Opened() const { return opened_; }

    TComponent root{nullptr};
    // The component owns the store, and this is merely a reference to it. The store goes away with
    // root, which is why the tests close a block before they read the saved file.
    TIniMaster& store = root.CreateOwned<TIniMaster>();

private:
    bool opened_;
};

class SettingsTest : public ::testing::Test {
protected:
    std::string FilePath() const { return folder.Path("Quotary.ini"); }
    // GoogleTest builds a new fixture object for each test, so no test meets the files of another.
    TempFolder folder;
};

TEST_F(SettingsTest, DefaultContentHasNineteenLines) {
    EXPECT_EQ(DefaultSettingsContent().Count(), 19u);
    // Index 17 is the eighteenth line. Its key with the equals sign takes 13 characters, and the
    // value is "(*" with 79 dashes, 81 characters.
    EXPECT_EQ(DefaultSettingsContent().Line(17).size(), 81u + 13u);  // "CSFirstLine2=" + value
}

TEST_F(SettingsTest, FirstStartCreatesFileFromDefaultContent) {
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        ASSERT_TRUE(settings.Opened());
        EXPECT_EQ(settings.store.Path(), folder.Path() + "/");
        EXPECT_EQ(settings.store.FileName(), "Quotary.ini");
        // Read while the store is still open: the file is on disk as soon as the store has been
        // configured, not just after the save at the end.
        EXPECT_EQ(ReadBytes(FilePath()), kDefaultFileBytes);
        EXPECT_EQ(ReadRememberedOptions(settings.store), RememberedOptions{});
        EXPECT_EQ(ReadCommentStyles(settings.store), kDefaultStyles);
        // Writing the defaults over themselves must add no key, or the comparison after the block
        // would fail.
        WriteRememberedOptions(settings.store, RememberedOptions{});
    }
    EXPECT_EQ(ReadBytes(FilePath()), kDefaultFileBytes);  // saved again, unchanged
}

TEST_F(SettingsTest, ReadOnlyUseOfMissingFileReadsDefaultsAndCreatesNothing) {
    {
        Settings settings(FilePath(), SettingsAccess::ReadOnly);
        ASSERT_TRUE(settings.Opened());
        EXPECT_EQ(ReadRememberedOptions(settings.store), RememberedOptions{});
        EXPECT_EQ(ReadCommentStyles(settings.store), kDefaultStyles);
        // A value that differs from the default gives the store something to save; the folder must
        // stay empty even so.
        WriteRememberedOptions(settings.store, With([](auto& o) { o.LastName = "Other"; }));
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(SettingsTest, ReadOnlyUseNeverWritesAnExistingFile) {
    // The bare LF line ends, the note and the missing "Config" section would each show a save,
    // since saving writes CR LF, drops the note and adds the section.
    const std::string bytes = "; no sections the program knows\n[Mine]\nx = 1\n";
    WriteBytes(FilePath(), bytes);
    {
        Settings settings(FilePath(), SettingsAccess::ReadOnly);
        ASSERT_TRUE(settings.Opened());
        EXPECT_EQ(ReadRememberedOptions(settings.store), RememberedOptions{});
        // The default styles belong to the default content, which stands in for a missing file. A
        // file that exists without the section yields no style beyond the first entry.
        EXPECT_EQ(ReadCommentStyles(settings.store), TCommentStyles{NoCommentStyle()});
    }
    EXPECT_EQ(ReadBytes(FilePath()), bytes);
    // Nothing else may be left beside the file either.
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_F(SettingsTest, FileWithoutConfigGetsItWhenTheProgramEnds) {
    WriteBytes(FilePath(), "[Mine]\nx=1\n");
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        // This read matters for its side effect: asking for the missing section is what makes the
        // store create it, as the next check shows.
        EXPECT_EQ(ReadRememberedOptions(settings.store), RememberedOptions{});
        EXPECT_EQ(ReadBytes(FilePath()), "[Mine]\r\nx=1\r\n\r\n[Config]\r\n\r\n")
            << "the missing section is created and saved at once";
        // The values follow the order of the fields, which is also the order of the keys below.
        // The output options are left at their defaults and therefore do not appear in the file.
        WriteRememberedOptions(settings.store, {"Name", "/tmp/in.txt", 1, false, 4, 3});
    }
    EXPECT_EQ(ReadBytes(FilePath()),
              "[Mine]\r\nx=1\r\n\r\n[Config]\r\nLastName=Name\r\nLastFile=/tmp/in.txt\r\n"
              "CommentStyle=1\r\nAutoLoadFile=False\r\nPrefixOffset=4\r\nBuildAs=3\r\n\r\n");
}

TEST_F(SettingsTest, WritesReplaceKeysInPlace) {
    WriteBytes(FilePath(), "[Config]\nBuildAs=1\n; hand note\nLastName=Old\nExtra=kept\n");
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        RememberedOptions options = ReadRememberedOptions(settings.store);
        options.LastName = "New";
        WriteRememberedOptions(settings.store, options);
    }
    // Keys found in the file keep their place and unknown ones survive, so "BuildAs" stays first
    // and "Extra" stays put. The keys that were missing follow at the end in the order they are
    // written. The note line does not survive the save.
    EXPECT_EQ(ReadBytes(FilePath()),
              "[Config]\r\nBuildAs=1\r\nLastName=New\r\nExtra=kept\r\nLastFile=\r\n"
              "CommentStyle=0\r\nAutoLoadFile=True\r\nPrefixOffset=2\r\n\r\n");
}

// The output options came after the file's first form: a file without them
// stays as it was while they are at their defaults; once in the file, a key
// stays there.
TEST_F(SettingsTest, OutputOptionsAreWrittenOnlyWhenNeeded) {
    // Ends without the blank line that a save puts after a section, which is why the expected
    // texts below add one more CR LF.
    const std::string kSixKeys =
        "[Config]\r\nLastName=MyString\r\nLastFile=\r\nCommentStyle=0\r\n"
        "AutoLoadFile=True\r\nPrefixOffset=2\r\nBuildAs=0\r\n";
    // Two rules meet in this table. A key absent from the file is written once its value leaves
    // the default, and a key already present is rewritten whatever its value. So "MaxLiteral=80"
    // becomes "MaxLiteral=0" instead of vanishing, and the unknown word "CR LF" is replaced by
    // "crlf".
    const struct {
        const char* what;
        std::string before;  // "Config" alone
        RememberedOptions written;
        std::string after;
    } cases[] = {
        {"all at their defaults", kSixKeys, {}, kSixKeys + "\r\n"},
        {"each away from its default", kSixKeys, With([](auto& o) {
             o.output = {LineBreakStyle::LineEnding, TabStyle::Code, 255, LiteralStyle::MultiLine,
                         EscapeStyle::Control};
         }),
         kSixKeys + "LineBreak=LineEnding\r\nTabsAs=code\r\nMaxLiteral=255\r\n"
                    "LiteralKind=multi-line\r\nEscape=control\r\n\r\n"},
        {"one away from its default", kSixKeys,
         With([](auto& o) { o.output.escape = EscapeStyle::NonAscii; }),
         kSixKeys + "Escape=non-ascii\r\n\r\n"},
        {"in the file at the default, or with a word of no value",
         kSixKeys + "TabsAs=spaces\r\nLineBreak=CR LF\r\n",
         {},
         kSixKeys + "TabsAs=spaces\r\nLineBreak=crlf\r\n\r\n"},
        {"back at the default",
         kSixKeys + "MaxLiteral=80\r\n",
         {},
         kSixKeys + "MaxLiteral=0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // Overwrites what the case before left, so the cases do not depend on their order.
        WriteBytes(FilePath(), c.before);
        {
            Settings settings(FilePath(), SettingsAccess::ReadWrite);
            // The options are written without being read first; the values in the file therefore
            // cannot slip into the result.
            WriteRememberedOptions(settings.store, c.written);
        }
        EXPECT_EQ(ReadBytes(FilePath()), c.after) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Remembered options, read and clamped as at the window's start

struct OptionsCase {
    // Becomes part of the test's name, so it may hold just letters and digits, without blanks.
    const char* name;
    const char* config;  // the lines of "Config"
    RememberedOptions expected;
};

// SettingsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class RememberedOptionsTest : public SettingsTest,
                              public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(RememberedOptionsTest, ReadAndClamp) {
    // Two named slots and the entry for no comment make three styles, so the valid values of
    // "CommentStyle" are 0 to 2. The case with 3 is the first one beyond.
    WriteBytes(FilePath(), std::string("[Config]\n") + GetParam().config +
                               "\n[CommentStyles]\nCSName1=One\nCSName2=Two\n");
    Settings settings(FilePath(), SettingsAccess::ReadOnly);
    RememberedOptions options = ReadRememberedOptions(settings.store);
    // Reading and clamping are separate steps: the upper limit of the style index is known once
    // the styles have been read, and it is passed in as their count.
    ClampRememberedOptions(options, ReadCommentStyles(settings.store).size());
    EXPECT_EQ(options, GetParam().expected);
}

// A value out of range goes back to the default rather than to the nearest limit: "BuildAs=7"
// gives 0, not 3, and "MaxLiteral=100000" gives 0, not 99999. Text that is no number or no known
// word gives the default too. "PrefixOffset" may be negative, and "$10" is hexadecimal, so 16. An
// empty "LastName" is a value of its own and does not bring back the default name.
INSTANTIATE_TEST_SUITE_P(
    Config, RememberedOptionsTest,
    ::testing::Values(
        OptionsCase{"AllStored",
                    "LastName=Id\nLastFile=a b.txt\nCommentStyle=2\nAutoLoadFile=0\n"
                    "PrefixOffset=-3\nBuildAs=3",
                    {"Id", "a b.txt", 2, false, -3, 3}},
        OptionsCase{"EmptyLastNameKept", "LastName=", With([](auto& o) { o.LastName = ""; })},
        OptionsCase{"BuildAsTooBig", "BuildAs=7", {}},
        OptionsCase{"BuildAsNegative", "BuildAs=-1", {}},
        OptionsCase{"CommentStyleBeyondList", "CommentStyle=3", {}},
        OptionsCase{"CommentStyleNegative", "CommentStyle=-3", {}},
        OptionsCase{"PrefixOffsetNoNumber", "PrefixOffset=abc", {}},
        OptionsCase{"PrefixOffsetHexadecimal", "PrefixOffset=$10",
                    With([](auto& o) { o.PrefixOffset = 16; })},
        OptionsCase{"AutoLoadFileNoBoolean", "AutoLoadFile=maybe", {}},
        OptionsCase{"AutoLoadFileAnyCase", "AutoLoadFile=fALSE",
                    With([](auto& o) { o.AutoLoadFile = false; })},
        OptionsCase{"OutputOptionsStored",
                    "LineBreak=sLineBreak\nTabsAs=code\nMaxLiteral=80\n"
                    "LiteralKind=multi-line\nEscape=non-ascii",
                    With([](auto& o) {
                        o.output.line_break = LineBreakStyle::SLineBreak;
                        o.output.tabs = TabStyle::Code;
                        o.output.max_literal = 80;
                        o.output.literal = LiteralStyle::MultiLine;
                        o.output.escape = EscapeStyle::NonAscii;
                    })},
        OptionsCase{"OutputOptionWordsInAnyCase", "LineBreak=NONE\nEscape=Control",
                    With([](auto& o) {
                        o.output.line_break = LineBreakStyle::None;
                        o.output.escape = EscapeStyle::Control;
                    })},
        OptionsCase{
            "OutputOptionUnknownWords", "LineBreak=#10\nTabsAs=\nLiteralKind=2\nEscape=all", {}},
        OptionsCase{"MaxLiteralNegative", "MaxLiteral=-1", {}},
        OptionsCase{"MaxLiteralBeyondItsLimit", "MaxLiteral=100000", {}},
        OptionsCase{"MaxLiteralAtItsLimit", "MaxLiteral=99999",
                    With([](auto& o) { o.output.max_literal = 99999; })},
        OptionsCase{"MaxLiteralNoNumber", "MaxLiteral=eighty", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Comment styles

struct StylesCase {
    const char* name;
    const char* section;  // the whole "CommentStyles" section, header included
    // Without the entry for no comment, which the test puts in front itself.
    TCommentStyles expected_after_none;
};

class CommentStylesTest : public SettingsTest, public ::testing::WithParamInterface<StylesCase> {};

TEST_P(CommentStylesTest, Read) {
    WriteBytes(FilePath(), std::string("[Config]\nBuildAs=0\n") + GetParam().section);
    Settings settings(FilePath(), SettingsAccess::ReadOnly);
    TCommentStyles expected{NoCommentStyle()};
    expected.insert(expected.end(), GetParam().expected_after_none.begin(),
                    GetParam().expected_after_none.end());
    EXPECT_EQ(ReadCommentStyles(settings.store), expected);
}

// Slots run from 1 to 30 and may have gaps; the result follows their numbers, not the order in the
// file. A name is what makes a slot count, so a comment string under an empty name is passed over.
// "CSSingleLine" is true when missing or unreadable.
INSTANTIATE_TEST_SUITE_P(
    Slots, CommentStylesTest,
    ::testing::Values(
        StylesCase{"NoSection", "", {}},
        StylesCase{"OnlySlotThree",
                   "[CommentStyles]\nCSName3=Three\nCSCommentString3=// %s\n",
                   {{"Three", true, "// %s", "", ""}}},
        StylesCase{"SlotThirtyOneIgnored",
                   "[CommentStyles]\nCSName30=Last\nCSName31=Beyond\n",
                   {{"Last", true, "", "", ""}}},
        StylesCase{"SlotOrderNotFileOrder",
                   "[CommentStyles]\nCSName2=Second\nCSSingleLine2=0\nCSFirstLine2=(*\n"
                   "CSLastLine2=*)\nCSName1=First\nCSSingleLine1=nonsense\n",
                   {{"First", true, "", "", ""}, {"Second", false, "", "(*", "*)"}}},
        StylesCase{
            "EmptyNameLeavesSlotOut", "[CommentStyles]\nCSName1=\nCSCommentString1=x\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Options dialog's list replaces the slots: the styles go into slots 1
// on, the slots after them lose their keys, and the rest of the section stays.
TEST_F(SettingsTest, CommentStylesWrittenBackReadAsTheyWere) {
    const std::string before =
        "[CommentStyles]\nCSName1=A\nCSName3=Three\nCSCommentString3=// %s\n"
        "CSName31=Beyond\nNote=kept\n";
    WriteBytes(FilePath(), before);
    const TCommentStyles styles = {
        NoCommentStyle(), {"New", false, "", "(*", "*)"}, {"Two", true, "{ %s }", "", ""}};
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        // The first entry takes no slot, so "New" goes into slot 1 and "Two" into slot 2.
        WriteCommentStyles(settings.store, styles);
        // Served from the store's memory, as the unchanged file in the next check proves.
        EXPECT_EQ(ReadCommentStyles(settings.store), styles);
        EXPECT_EQ(ReadBytes(FilePath()), before) << "written when the store saves, not before";
    }
    // "CSName1" was there and keeps its place, while the new keys come after "Note". Slot 3 is
    // cleared because the new list is shorter. "CSName31" lies beyond the slots and is left alone.
    EXPECT_EQ(ReadBytes(FilePath()),
              "[CommentStyles]\r\nCSName1=New\r\nCSName31=Beyond\r\nNote=kept\r\n"
              "CSSingleLine1=False\r\nCSCommentString1=\r\nCSFirstLine1=(*\r\nCSLastLine1=*)\r\n"
              "CSName2=Two\r\nCSSingleLine2=True\r\nCSCommentString2={ %s }\r\n"
              "CSFirstLine2=\r\nCSLastLine2=\r\n\r\n");
}

TEST_F(SettingsTest, NoCommentStylesLeaveNoSlot) {
    WriteBytes(FilePath(), "[CommentStyles]\nCSName1=A\nCSSingleLine1=False\nCSName30=Z\n");
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        WriteCommentStyles(settings.store, {NoCommentStyle()});
    }
    // Clearing reaches up to slot 30, and the section's header stays even when no key is left.
    EXPECT_EQ(ReadBytes(FilePath()), "[CommentStyles]\r\n\r\n");
}

// ---------------------------------------------------------------------------
// Build-as forms of the user's own

// Slots as the comment styles keep them; a template with a blank at an end
// comes between double quotes, which reading takes off.
TEST_F(SettingsTest, BuildFormsRead) {
    WriteBytes(FilePath(),
               "[BuildForms]\nBFName2=Second\nBFBefore2=\"resourcestring%n  %s = \"\n"
               "BFAfter2=;\nBFName1=First\nBFPerLine1=True\nBFLineBefore1=%s.Add(\n"
               "BFLineAfter1=);\nBFBetween1=\"\"\nBFName3=\nBFBefore3=x\nBFName31=Beyond\n");
    Settings settings(FilePath(), SettingsAccess::ReadOnly);
    // Unlike the comment styles, this list has no leading entry for none. The quotes keep the
    // blank after the equals sign of the second form, and "%n" stays as written, since reading
    // does not expand it. Slot 3 has an empty name and slot 31 is out of range, so neither
    // appears.
    const TBuildForms expected = {{"First", true, "", "%s.Add(", ");", "", ""},
                                  {"Second", false, "resourcestring%n  %s = ", "", "", "", ";"}};
    EXPECT_EQ(ReadBuildForms(settings.store), expected);
}

// The ready-made forms written and read back are the same; the slots after
// them lose their keys and the rest of the section stays.
TEST_F(SettingsTest, BuildFormsWrittenBackReadAsTheyWere) {
    WriteBytes(FilePath(), "[BuildForms]\nBFName9=Old\nBFAfter9=;\nNote=kept\n");
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        WriteBuildForms(settings.store, ReadyMadeForms());
        EXPECT_EQ(ReadBuildForms(settings.store), ReadyMadeForms());
    }
    const std::string saved = ReadBytes(FilePath());
    // The fourth form ends in a blank, so it must be saved between quotes to keep it.
    EXPECT_NE(saved.find("\r\nBFBefore4=\"resourcestring%n  %s = \"\r\n"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("BFName9"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Note=kept"), std::string::npos) << saved;
    // A second store reads the saved file, so this comparison covers the trip through the disk and
    // not just the memory of the first store.
    Settings again(FilePath(), SettingsAccess::ReadOnly);
    EXPECT_EQ(ReadBuildForms(again.store), ReadyMadeForms());
}

// Without a form the file stays byte for byte as it was: reading and
// writing back no form add no section.
TEST_F(SettingsTest, NoBuildFormLeavesTheFileAsItWas) {
    {
        Settings settings(FilePath(), SettingsAccess::ReadWrite);
        // An empty result must not come at the price of a created "BuildForms" section, as happens
        // when "Config" is missing.
        EXPECT_TRUE(ReadBuildForms(settings.store).empty());
        WriteBuildForms(settings.store, {});
        WriteRememberedOptions(settings.store, ReadRememberedOptions(settings.store));
    }
    EXPECT_EQ(ReadBytes(FilePath()), kDefaultFileBytes);
}

// The build-as index reaches the user's forms, and no further.
TEST_F(SettingsTest, BuildAsClampedToTheFormsDefined) {
    // Each tuple holds the stored index, the number of the user's forms and the index expected.
    // The built-in forms take 0 to 3, so two more allow up to 5, and 6 falls back to 0. With no
    // form of the user's, 4 is already too high.
    for (const auto& [stored, forms, expected] :
         {std::tuple{5, 2u, 5}, std::tuple{6, 2u, 0}, std::tuple{4, 0u, 0}}) {
        RememberedOptions options;
        options.BuildAs = stored;
        ClampRememberedOptions(options, 1, forms);
        EXPECT_EQ(options.BuildAs, expected) << stored << " with " << forms << " forms";
    }
}

// ---------------------------------------------------------------------------
// Configuration and the error handler

TEST_F(SettingsTest, MissingFolderIsNeverReplacedByAnother) {
    const std::string path = folder.Path("missing/Quotary.ini");
    {
        Settings settings(path, SettingsAccess::ReadWrite);
        // Opening for writing fails when the folder is missing, and no folder is made on the way.
        // The options still read as their defaults, but the styles do not, because no default
        // content was loaded.
        EXPECT_FALSE(settings.Opened());
        EXPECT_EQ(ReadRememberedOptions(settings.store), RememberedOptions{});
        EXPECT_EQ(ReadCommentStyles(settings.store), TCommentStyles{NoCommentStyle()});
    }
    {
        Settings settings(path, SettingsAccess::ReadOnly);
        // Reading alone succeeds on the same path, since the default content can take the file's
        // place.
        EXPECT_TRUE(settings.Opened());
        EXPECT_EQ(settings.store.FileName(), path);
        EXPECT_EQ(ReadCommentStyles(settings.store), kDefaultStyles);
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(SettingsTest, BareFileNameMeansTheCurrentFolder) {
    Settings settings("Quotary.ini", SettingsAccess::ReadOnly);
    // A path without a slash gets "./" as its folder.
    EXPECT_EQ(settings.store.Path(), "./");
    EXPECT_EQ(settings.store.FileName(), "Quotary.ini");
}

TEST_F(SettingsTest, HandlerCreatesMissingSectionAndLeavesOtherKindsUnhandled) {
    WriteBytes(FilePath(), "[Config]\nBuildAs=1\n");
    Settings settings(FilePath(), SettingsAccess::ReadWrite);
    TIniMaster& store = settings.store;
    // The handler receives no section name; the section it creates is the store's current one.
    store.SetCurrentSection("Fresh");
    bool handled = false;
    IniMasterHandleException(store, TIniMasterErrorType::ietReadSectionMissing, handled);
    EXPECT_TRUE(handled);
    // Compared while the store is open: the handler saves at once.
    EXPECT_EQ(ReadBytes(FilePath()), "[Config]\r\nBuildAs=1\r\n\r\n[Fresh]\r\n\r\n");

    for (int kind = 0; kind <= 12; ++kind) {
        if (kind == static_cast<int>(TIniMasterErrorType::ietReadSectionMissing)) {
            continue;
        }
        // Reset for each kind, or the true from an earlier call would hide that this kind was not
        // handled.
        handled = false;
        IniMasterHandleException(store, static_cast<TIniMasterErrorType>(kind), handled);
        EXPECT_FALSE(handled) << kind;
    }
}

TEST_F(SettingsTest, ConversionErrorsStillRaiseThroughTheHandler) {
    WriteBytes(FilePath(), "[Config]\nBuildAs=x\n");
    Settings settings(FilePath(), SettingsAccess::ReadOnly);
    settings.store.SetCurrentSection("Config");
    // The readers of the options turn a bad number into the default, but a direct conversion must
    // raise, so the installed handler may not swallow it.
    EXPECT_THROW(settings.store.Value("BuildAs").AsInteger(), EIniMasterException);
}

// ---------------------------------------------------------------------------
// Where the settings file lives

// The home folder of the user database, where $HOME is not set.
std::string HomeOfUser() {
    const passwd* entry = ::getpwuid(::getuid());
    // The lookup gives null when the user has no entry, and building a string from that would be
    // undefined.
    return entry != nullptr ? entry->pw_dir : "";
}

struct PlaceCase {
    const char* name;
    // The program's folder: "<temp>" for a fresh folder that takes new files.
    std::string program_folder;
    // Null stands for a variable that is not set and "" for one that is set but empty; the table
    // expects the same folder for both.
    const char* config_home;
    const char* home;
    // What is made in the program's folder first: "", "file" or "link".
    std::string beside;
    // The expected folder: "<temp>/" beside the program.
    std::string expected;
};

class SettingsPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlace, FollowsTheRule) {
    const PlaceCase& c = GetParam();
    TempFolder program;
    std::string folder = c.program_folder == "<temp>" ? program.Path() : c.program_folder;
    if (c.beside == "file") {
        WriteBytes(program.Path("Quotary.ini"), "");
    } else if (c.beside == "link") {
        // The target does not exist, so the link dangles. It must count as a settings file all the
        // same, which a test that follows links would miss.
        ASSERT_EQ(::symlink("/no/such/settings.ini", program.Path("Quotary.ini").c_str()), 0);
    }
    // A settings file in a real folder of this machine would change the answer, so the case is
    // skipped there instead of failing. The temporary folder is exempt, as its file is put there
    // on purpose.
    if (folder != program.Path() && FileExists(folder + "/Quotary.ini")) {
        GTEST_SKIP() << "this machine keeps a settings file in " << folder;
    }
    std::string expected = c.expected;
    // Both placeholders are six characters long, hence the 6 in either replacement. They are
    // filled in here because the paths are not known when the table is built.
    if (expected.starts_with("<temp>")) {
        expected.replace(0, 6, program.Path());
    } else if (expected.starts_with("<user>")) {
        expected.replace(0, 6, HomeOfUser());
    }
    EXPECT_EQ(SettingsFolderFor(folder, c.config_home, c.home), expected);
}

// The rule runs in steps: the program's folder if it can hold the file, else the configuration
// home, else ".config" under the home folder, else the same under the user's entry. A relative
// configuration home counts as not set. A slash at the end of a variable is not doubled, so
// "/cfg/" and "/cfg" give the same result.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlace,
    ::testing::Values(
        PlaceCase{"AFolderThatTakesNewFiles", "<temp>", "/cfg", "/home/u", "", "<temp>/"},
        PlaceCase{"AFileAlreadyThere", "<temp>", "/cfg", "/home/u", "file", "<temp>/"},
        PlaceCase{"ALinkAlreadyThere", "<temp>", "/cfg", "/home/u", "link", "<temp>/"},
        // /proc takes no new file even from root.
        PlaceCase{"AFolderThatCannotBeWritten", "/proc", "/cfg", "/home/u", "", "/cfg/quotary/"},
        // Root may write there, but every user would meet the file.
        PlaceCase{"TheSystemsProgramFolder", "/usr/bin", "/cfg", "/home/u", "", "/cfg/quotary/"},
        PlaceCase{"AnUnknownProgramFolder", "", "/cfg/", "/home/u", "", "/cfg/quotary/"},
        PlaceCase{"ConfigHomeUnset", "/proc", nullptr, "/home/u", "", "/home/u/.config/quotary/"},
        PlaceCase{"ConfigHomeEmpty", "/proc", "", "/home/u/", "", "/home/u/.config/quotary/"},
        PlaceCase{"ConfigHomeRelativeIsIgnored", "/proc", "cfg", "/home/u", "",
                  "/home/u/.config/quotary/"},
        PlaceCase{"HomeUnsetMeansTheUsersEntry", "/proc", nullptr, nullptr, "",
                  "<user>/.config/quotary/"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder of root's that a user without special rights cannot write: the
// settings go to that user's configuration folder.
TEST(SettingsPlaceOfAnOrdinaryUser, AFolderTheUserCannotWriteMeansTheConfigurationFolder) {
    TempFolder program;
    // Other users may enter and read the folder but not create files in it.
    ASSERT_EQ(::chmod(program.Path().c_str(), 0755), 0);
    // The child gives up root's rights, which cannot be taken back, so this must not happen in the
    // process that runs the remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is changed, the process may no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        // When the tests run as an ordinary user, that user owns the folder and can write to it.
        // The child then reports 3 and the test is skipped, as the case cannot be set up.
        const bool writable = ::geteuid() == 0 || ::access(program.Path().c_str(), W_OK) == 0;
        const std::string folder = SettingsFolderFor(program.Path(), "/cfg", "/home/u");
        ::_exit(writable ? 3 : folder == "/cfg/quotary/" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code carries the child's verdict: 0 for the expected folder, 1 for another one, 2
    // when the rights could not be dropped and 3 for a writable folder. The child leaves through
    // _exit, so it neither deletes the temporary folder nor runs GoogleTest's own ending.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "the folder is writable for this user";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsTest, MakingTheFolderMakesWhatIsMissingForTheUserAlone) {
    // Two levels are missing, so making just the last one would fail.
    const std::string made = folder.Path("config/quotary/");
    ASSERT_TRUE(MakeSettingsFolder(made));
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    // The mask strips the file type from the mode and leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A folder that is there already is fine; a file in the way is not.
    EXPECT_TRUE(MakeSettingsFolder(made));
    WriteBytes(folder.Path("file"), "");
    // Here a plain file stands where a parent folder is needed.
    EXPECT_FALSE(MakeSettingsFolder(folder.Path("file/quotary/")));
    EXPECT_FALSE(MakeSettingsFolder(""));
}

}  // namespace
}  // namespace quotary
