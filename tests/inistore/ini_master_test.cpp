// The settings store: lifecycle, property setters, typed reads with defaults,
// error reports, writes, key and section operations, and the read-only use.

#include "inistore/ini_master.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/exceptions.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {
namespace {

using testing::BoundSocket;
using testing::Interrupted;
using testing::InterruptWrites;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using enum TIniMasterErrorType;

// The order of the fields matters. They are destroyed in reverse, so root and the store it owns go
// before the folder does, and a store that is still open with AutoSave can write its file while
// the folder exists.
class IniMasterTest : public ::testing::Test {
protected:
    std::string FilePath() const { return folder.Path("test.ini"); }

    // Points the store at test.ini in the test's folder, without opening it.
    void Aim() {
        store.SetPath(folder.Path());
        store.SetFileName("test.ini");
    }

    // test.ini holds the bytes; the store is opened on it.
    void OpenWith(std::string_view bytes) {
        // The file is written before the store is opened, so the default content plays no part.
        // The store must be closed at this point, because Open returns false on an open one.
        WriteBytes(FilePath(), bytes);
        Aim();
        ASSERT_TRUE(store.Open());
    }

    // Records every error the store reports and answers with `handle`.
    void RecordErrors(bool handle) {
        store.SetOnHandleException(
            [this, handle](TIniMaster&, TIniMasterErrorType kind, bool& handled) {
                // The kind is recorded before the answer takes effect, so it is kept in both
                // cases. With handle false the error goes on to be raised as an exception; with
                // true the read returns a value.
                reported.push_back(kind);
                handled = handle;
            });
    }

    TempFolder folder;
    TComponent root{nullptr};
    // The store belongs to root, and this is only a reference to it. A test may delete the store
    // itself, which also removes it from root, but must not use the reference afterwards.
    TIniMaster& store = root.CreateOwned<TIniMaster>();
    std::vector<TIniMasterErrorType> reported;
};

// ---------------------------------------------------------------------------
// Construction and opening

TEST_F(IniMasterTest, StartsClosedWithItsDefaults) {
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.FileName(), "IniMaster.ini");
    EXPECT_EQ(store.Path(), "");
    EXPECT_FALSE(store.AutoSave());
    EXPECT_FALSE(store.AutoOpen());
    EXPECT_FALSE(store.ReadOnly());
    EXPECT_EQ(store.CurrentSection(), "IniMaster");
    EXPECT_EQ(store.CurrentKey(), "");
    EXPECT_TRUE(store.DefaultContent().Empty());
    EXPECT_EQ(store.ErrorKind(), ietNone);
    // The addresses are compared, not the contents: selecting another key changes the one accessor
    // and does not create a second.
    EXPECT_EQ(&store.Value("k"), &store.Value("j")) << "one accessor";
    EXPECT_EQ(store.Value("k").Section(), "IniMaster");
}

TEST_F(IniMasterTest, OpenCreatesMissingFileFromDefaultContentWhateverAutoSave) {
    // AutoSave stays off here, so creating the file does not depend on it.
    store.SetDefaultContent(LineList{"; note", "[Main]", " a = 1 ", "", "[Other]"});
    Aim();
    ASSERT_TRUE(store.Open());
    EXPECT_TRUE(store.IsOpen());
    // The content is written in the store's own form and not line by line: the comment is dropped,
    // " a = 1 " becomes "a=1", lines end in CRLF and a blank line follows each section. [Other] is
    // kept though it has no keys.
    EXPECT_EQ(ReadBytes(FilePath()), "[Main]\r\na=1\r\n\r\n[Other]\r\n\r\n");
}

TEST_F(IniMasterTest, OpenWithEmptyDefaultContentCreatesEmptyFile) {
    Aim();
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(ReadBytes(FilePath()), "");
}

TEST_F(IniMasterTest, OpenLeavesExistingFileUntouched) {
    store.SetDefaultContent(LineList{"[Main]", "a=1"});
    // A file of zero bytes still counts as existing. The default content is neither written to it
    // nor loaded into memory, so key "a" is absent below.
    OpenWith("");
    EXPECT_EQ(ReadBytes(FilePath()), "");
    store.SetCurrentSection("Main");
    EXPECT_FALSE(store.Value("a").KeyExists());
}

TEST_F(IniMasterTest, OpenOnOpenStoreReturnsFalseAndStaysOpen) {
    OpenWith("[s]\nk=v\n");
    // The result tells whether this call opened the store, not whether it is open. False therefore
    // does not mean that the store is unusable.
    EXPECT_FALSE(store.Open());
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, OpenFailsSilentlyWhenFolderIsMissing) {
    // The path is still empty, so the file name carries the whole location. Open must not create
    // the folder on its way, which the last check covers.
    store.SetFileName(folder.Path("missing/test.ini"));
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

TEST_F(IniMasterTest, OpenFailsSilentlyWhenFileCannotBeRead) {
    // The socket occupies the place of test.ini for the whole test, so Open meets something that
    // exists but cannot be read as a file. It must answer with false and not with an exception.
    const BoundSocket socket(FilePath());
    Aim();
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(IniMasterTest, OpenFailsSilentlyWhenFolderStandsInPlaceOfFile) {
    std::filesystem::create_directory(FilePath());  // counts as no file, cannot be replaced
    Aim();
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(IniMasterTest, OpenRefusedWhileDesigning) {
    // The flag is set on the owner and takes effect in the store it owns. The folder itself is
    // fine, so only the flag keeps Open from creating the file.
    root.SetDesigning(true);
    ASSERT_TRUE(store.Designing());
    Aim();
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// ---------------------------------------------------------------------------
// Property setters

TEST_F(IniMasterTest, PathOfMissingFolderIsIgnored) {
    store.SetPath(folder.Path());
    // A folder that does not exist leaves the earlier path in place, without an error. The stored
    // path also gains a trailing "/", which the setter tests below depend on.
    store.SetPath(folder.Path("missing"));
    EXPECT_EQ(store.Path(), folder.Path() + "/");
}

TEST_F(IniMasterTest, PathWithoutTrailingSlashCountsAsChange) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    // With AutoOpen on, the store would open again right after the path change, and the closed
    // state checked below could not be seen.
    store.SetAutoOpen(false);
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");

    // The new text is compared with the stored path, which ends in "/", before a slash is added.
    // An equal text returns early: the file still has its LF line ends, while a save would have
    // rewritten it with CRLF.
    store.SetPath(folder.Path() + "/");  // the same text: nothing happens
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");

    // The same folder without the slash differs as text, so the store closes as for a real change,
    // and AutoSave writes the pending "2".
    store.SetPath(folder.Path());  // no trailing "/": closes, saving
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.Path(), folder.Path() + "/");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=2\r\n\r\n");
}

TEST_F(IniMasterTest, PathChangeReopensWhenAutoOpen) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoOpen(true);
    // The path lacks the trailing "/", so it counts as a change, and the store closes and opens
    // again within this call.
    store.SetPath(folder.Path());
    EXPECT_TRUE(store.IsOpen());
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "1");
}

TEST_F(IniMasterTest, FileNameChangeClosesAndReopensWhenAutoOpen) {
    // The second file must exist before the name changes, because the store reopens inside
    // SetFileName. Otherwise it would create an empty other.ini.
    WriteBytes(folder.Path("other.ini"), "[s]\nk=other\n");
    OpenWith("[s]\nk=first\n");
    store.SetAutoOpen(true);
    store.SetFileName("other.ini");
    ASSERT_TRUE(store.IsOpen());
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "other");
}

// File names differing only in letter case name different files here.
TEST_F(IniMasterTest, FileNameWithOtherLetterCaseIsAnotherFile) {
    // Both files must be able to lie side by side, so this test needs a file system that tells
    // letter case apart. Elsewhere OpenWith would overwrite this one.
    WriteBytes(folder.Path("TEST.INI"), "[s]\nk=upper\n");
    OpenWith("[s]\nk=lower\n");
    store.SetAutoOpen(true);
    store.SetFileName("TEST.INI");
    EXPECT_EQ(store.FileName(), "TEST.INI");
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "upper");
}

TEST_F(IniMasterTest, AutoOpenTrueOpensAndFalseDoesNotClose) {
    Aim();
    // Switching AutoOpen on opens at once, with the path and name set at that time, so those have
    // to be set first outside the loading phase.
    store.SetAutoOpen(true);
    EXPECT_TRUE(store.IsOpen());
    store.SetAutoOpen(false);
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, LoadingPhaseOpensOnlyInLoaded) {
    // While loading, the setters only take their values. AutoOpen is deliberately set before path
    // and name: acting on it at once would open the store under its default name. Opening waits
    // until the callback has returned and all properties are in place.
    store.Load([&] {
        store.SetAutoOpen(true);
        Aim();
        EXPECT_TRUE(store.Loading());
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
    });
    EXPECT_FALSE(store.Loading());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(FilePath()));
}

TEST_F(IniMasterTest, LoadingPhaseWithoutAutoOpenStaysClosed) {
    store.Load([&] { Aim(); });
    EXPECT_FALSE(store.IsOpen());
}

// ---------------------------------------------------------------------------
// Close, Save, destruction

TEST_F(IniMasterTest, CloseSavesOnlyWithAutoSave) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");
    store.Close();
    // Without AutoSave the change to "2" is dropped by Close. The unchanged LF line ends show that
    // the file was not written at all, not even with the same values.
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");

    ASSERT_TRUE(store.Open());
    store.SetAutoSave(true);
    // The current section outlasts closing and reopening, so it is not set again. The key must be
    // selected anew, though, since that call hands the newly opened document to the accessor.
    store.Value("k").SetAsString("3");
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=3\r\n\r\n");
}

TEST_F(IniMasterTest, SaveWritesWhileOpenOnly) {
    Aim();
    // Saving a closed store does nothing and raises nothing, even though path and name point to a
    // usable place.
    store.Save();
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    store.Value("k").SetAsInteger(-7);
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n") << "a write does not save";
    store.Save();
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=-7\r\n\r\n");
}

TEST_F(IniMasterTest, FailedCloseKeepsStoreOpenWithItsDocument) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");
    {
        // The inner block limits the interruption to the call of Close. The checks after it, and
        // the save when the store is destroyed, run without it.
        InterruptWrites interrupt;
        EXPECT_THROW(store.Close(), Interrupted);
    }
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
    // The store gives up its document only after the save succeeded. The file keeps its old bytes
    // and the new value stays in memory, so Close can be tried again without losing the change.
    EXPECT_EQ(store.Value("k").AsString(), "2");
}

TEST_F(IniMasterTest, SaveIntoRemovedFolderRaisesFileError) {
    const std::string sub = folder.Path("sub");
    // The folder must exist before SetPath, which ignores a missing one. It is removed only after
    // Open, so that the later write has nowhere to go.
    std::filesystem::create_directory(sub);
    store.SetPath(sub);
    store.SetFileName("test.ini");
    ASSERT_TRUE(store.Open());
    std::filesystem::remove_all(sub);
    // Unlike Open, which answers failure with false, Save raises. The store stays open, so the
    // document is still there for another attempt.
    EXPECT_THROW(store.Save(), EFileError);
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, DestructionSavesWithAutoSave) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");
    // Deleting the store takes it off its owner's list, as the count of 0 shows, so root does not
    // delete it a second time. From here on the reference is dead, and the file is checked only
    // through the folder.
    delete &store;
    EXPECT_EQ(root.ComponentCount(), 0u);
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=2\r\n\r\n");
}

TEST_F(IniMasterTest, FailedSaveDoesNotEscapeDestruction) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    // This lives until the end of the test and so covers the delete. Close lets the same failure
    // through, but the destructor has to hold it back: destructors are noexcept by default, and an
    // exception leaving one ends the program.
    InterruptWrites interrupt;
    EXPECT_NO_THROW(delete &store);
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

// ---------------------------------------------------------------------------
// Reads

TEST_F(IniMasterTest, AsStringReadsStoredValueOrDefault) {
    // "empty=" tells a present key with no text from an absent one: only the absent key may take
    // the default.
    OpenWith("[s]\nk=stored\nempty=\nmarker={7c3e5a91-2b6d-4f08-a1c4-9e5d3b7f2a60}\n");
    std::vector<std::string> not_found;
    store.SetOnNotFound([&](const std::string& section, const std::string& key) {
        not_found.push_back(section + "/" + key);
    });
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("K", "def").AsString(), "stored");
    EXPECT_EQ(store.Value("empty", "def").AsString(), "");
    EXPECT_EQ(store.Value("missing", "def").AsString(), "def");
    EXPECT_EQ(store.Value("missing").AsString(), "");
    // A key that stores the not-found marker, in any letter case, counts as missing.
    EXPECT_EQ(store.Value("marker", "def").AsString(), "def");
    // The report comes with every failed read and is not limited to the first per key. The key is
    // passed as it was selected, joined here to the current section.
    EXPECT_EQ(not_found, (std::vector<std::string>{"s/missing", "s/missing", "s/marker"}));
}

TEST_F(IniMasterTest, KeptAccessorFollowsTheLastSelection) {
    OpenWith("[s]\na=1\nb=2\n");
    store.SetCurrentSection("s");
    // The reference stays valid but does not stay on "a". Code that needs two values at once has
    // to copy the first before it selects the second.
    TIniValue& kept = store.Value("a");
    store.Value("b", 9);
    EXPECT_EQ(kept.AsString(), "2");
    EXPECT_EQ(store.CurrentKey(), "b");
}

// Each form stands for one overload of Value, and text_default counts only for Text. Where error
// is set, the test expects 0 and does not look at the expected field.
struct IntegerCase {
    const char* name;
    const char* stored;  // nullptr: the key is missing
    enum Form { KeyOnly, Text, Integer } form;
    const char* text_default;
    int expected;        // when no error
    bool error = false;  // ietAsInteger, handled (result 0)
};

class AsIntegerTest : public IniMasterTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(AsIntegerTest, ReadsWithDefaultAndReportsFailures) {
    const IntegerCase& c = GetParam();
    // For a missing key, [s] still gets a line of its own. Without it the section would count as
    // missing, and the read would fail with another error kind.
    OpenWith(c.stored ? std::string("[s]\nk=") + c.stored + "\n" : std::string("[s]\nother=1\n"));
    RecordErrors(true);
    store.SetCurrentSection("s");
    TIniValue& value = c.form == IntegerCase::KeyOnly ? store.Value("k")
                       : c.form == IntegerCase::Text  ? store.Value("k", c.text_default)
                                                      : store.Value("k", 5);
    EXPECT_EQ(value.AsInteger(), c.error ? 0 : c.expected);
    // The list is compared as a whole: no entry when a default steps in, and exactly one
    // ietAsInteger when the conversion fails.
    EXPECT_EQ(reported, c.error ? std::vector{ietAsInteger} : std::vector<TIniMasterErrorType>{});
}

// Three sources can supply the number. "$1f" gives 31 from the stored text, "abc" falls back to 5
// or to the text "7", and "abc"-like text without a default is an error. With 42 stored and the
// default "x", the read still fails, since the default itself has to be a number.
INSTANTIATE_TEST_SUITE_P(
    Conversions, AsIntegerTest,
    ::testing::Values(IntegerCase{"DefaultForMissingKey", nullptr, IntegerCase::Integer, "", 5},
                      IntegerCase{"DefaultForNoNumber", "abc", IntegerCase::Integer, "", 5},
                      IntegerCase{"Stored", "-12", IntegerCase::Integer, "", -12},
                      IntegerCase{"Hexadecimal", "$1f", IntegerCase::Integer, "", 31},
                      IntegerCase{"KeyOnlyStored", "42", IntegerCase::KeyOnly, "", 42},
                      IntegerCase{"KeyOnlyMissing", nullptr, IntegerCase::KeyOnly, "", 0, true},
                      IntegerCase{"KeyOnlyNoNumber", "4 2", IntegerCase::KeyOnly, "", 0, true},
                      IntegerCase{"TextDefaultNumber", "abc", IntegerCase::Text, "7", 7},
                      IntegerCase{"TextDefaultNoNumber", "42", IntegerCase::Text, "x", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In the form with a default, that default is true. A case expecting false there, such as "FALSE",
// shows that the stored text was understood and not replaced.
struct BooleanCase {
    const char* name;
    const char* stored;  // nullptr: the key is missing
    bool key_only;       // else the Boolean form with default true
    bool expected;
    bool error = false;  // ietAsBoolean, handled (result false)
};

class AsBooleanTest : public IniMasterTest, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(AsBooleanTest, ReadsWithDefaultAndReportsFailures) {
    const BooleanCase& c = GetParam();
    OpenWith(c.stored ? std::string("[s]\nk=") + c.stored + "\n" : std::string("[s]\nother=1\n"));
    RecordErrors(true);
    store.SetCurrentSection("s");
    TIniValue& value = c.key_only ? store.Value("k") : store.Value("k", true);
    EXPECT_EQ(value.AsBoolean(), c.expected);
    EXPECT_EQ(reported, c.error ? std::vector{ietAsBoolean} : std::vector<TIniMasterErrorType>{});
}

// A number is true unless it is zero, so "-0.5e1", which is -5, gives true and "0.0" gives false.
// The words are matched in any letter case. "yes" is not understood and behaves like a missing
// key: default if there is one, else an error and false.
INSTANTIATE_TEST_SUITE_P(
    Conversions, AsBooleanTest,
    ::testing::Values(BooleanCase{"NonZeroNumber", "-0.5e1", true, true},
                      BooleanCase{"Zero", "0.0", true, false},
                      BooleanCase{"TrueAnyCase", "tRuE", true, true},
                      BooleanCase{"FalseAnyCase", "FALSE", false, false},
                      BooleanCase{"DefaultForMissingKey", nullptr, false, true},
                      BooleanCase{"DefaultForNoBoolean", "yes", false, true},
                      BooleanCase{"KeyOnlyNoBooleanIsFalse", "yes", true, false, true},
                      BooleanCase{"KeyOnlyMissingIsFalse", nullptr, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Error reports

std::string Report(std::string_view message, std::string_view file, std::string_view path,
                   std::string_view method, std::string_view section, std::string_view key) {
    // The same rule opens and closes the report. It ends without a line break, and the comparison
    // covers every character, so a change in wording or line ends in the store must be made here
    // too.
    const std::string rule(50, '=');
    return rule + "\r\nIniMaster hat folgenden Fehler entdeckt:\r\n\r\n- Fehlertext: [" +
           std::string(message) + "]\r\n- Dateiname: [" + std::string(file) + "]\r\n- Pfad: [" +
           std::string(path) + "]\r\n- Methode: [" + std::string(method) + "]\r\n- Sektion: [" +
           std::string(section) + "]\r\n- Schlüssel: [" + std::string(key) + "]\r\n" + rule;
}

TEST_F(IniMasterTest, UnhandledConversionErrorRaisesWithFullReport) {
    OpenWith("[Config]\nCount=abc\n");
    store.SetCurrentSection("Config");
    try {
        store.Value("Count").AsInteger();
        // Reached only if the read returns normally. Without it the test would pass when nothing
        // is raised, since all checks stand in the catch block.
        FAIL() << "no exception";
    } catch (const EIniMasterException& error) {
        const std::string expected = Report("'abc' ist kein gültiger Integerwert", "test.ini",
                                            folder.Path() + "/", "AsInteger", "Config", "Count");
        EXPECT_EQ(error.Message(), expected);
        EXPECT_EQ(error.ErrorType, ietAsInteger);
        EXPECT_EQ(error.StoredValue, "abc");
        EXPECT_EQ(error.ErrorKey, "Count");
        EXPECT_EQ(error.ErrorSection, "Config");
        // The store still holds the report while the exception is on its way and afterwards. Only
        // an error that a handler accepts resets text and kind.
        EXPECT_EQ(store.ErrorText(), expected);
        EXPECT_EQ(store.ErrorKind(), ietAsInteger);
    }
}

TEST_F(IniMasterTest, UnhandledMissingSectionRaisesFromEveryRead) {
    OpenWith("[present]\n[s]\nk=1\n");
    store.SetCurrentSection("present");  // present but without lines counts as missing
    // The loop shows that the section check comes before conversion and default in each of these
    // reads: a usable default does not prevent the error.
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { store.Value("k", "d").AsString(); },
             [&] { store.Value("k", 3).AsInteger(); },
             [&] { store.Value("k", true).AsBoolean(); },
         }) {
        try {
            read();
            // This records the failure but does not leave the test, so the remaining reads are
            // still tried.
            ADD_FAILURE() << "no exception";
        } catch (const EIniMasterException& error) {
            EXPECT_EQ(error.ErrorType, ietReadSectionMissing);
            EXPECT_EQ(error.StoredValue, "");
            EXPECT_EQ(error.Message(), Report("Lesefehler: Section existiert nicht", "test.ini",
                                              folder.Path() + "/", "As...", "present", "k"));
        }
    }
}

TEST_F(IniMasterTest, HandledErrorClearsReportAndGivesZeroNotDefault) {
    OpenWith("[s]\nk=abc\n");
    TIniMasterErrorType seen = ietNone;
    std::string text_seen;
    store.SetOnHandleException([&](TIniMaster& sender, TIniMasterErrorType kind, bool& handled) {
        EXPECT_FALSE(handled);
        // The store sets its error state before it calls the handler, so the handler can query the
        // sender for details beyond the kind it is given.
        EXPECT_EQ(kind, sender.ErrorKind());
        seen = kind;
        text_seen = sender.ErrorText();
        handled = true;
    });
    store.SetCurrentSection("s");
    // The result is 0 because the error was accepted, not because of a default: "x" is no number
    // either.
    EXPECT_EQ(store.Value("k", "x").AsInteger(), 0);
    EXPECT_EQ(seen, ietAsInteger);
    EXPECT_NE(text_seen.find("[AsInteger]"), std::string::npos);
    EXPECT_EQ(store.ErrorText(), "");
    EXPECT_EQ(store.ErrorKind(), ietNone);
}

TEST_F(IniMasterTest, HandlerCreatingTheSectionLetsTheReadGoOnWithItsDefault) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    std::vector<std::string> not_found;
    store.SetOnNotFound([&](const std::string& section, const std::string& key) {
        not_found.push_back(section + "/" + key);
    });
    // Creating the section inside the handler changes what the read finds when it resumes. It then
    // behaves as in an existing section without the key: the not-found handler is called and the
    // default 4 is returned.
    store.SetOnHandleException([](TIniMaster& sender, TIniMasterErrorType, bool& handled) {
        sender.CreateSection(sender.CurrentSection());
        handled = true;
    });
    store.SetCurrentSection("New");
    EXPECT_EQ(store.Value("Count", 4).AsInteger(), 4);
    EXPECT_EQ(store.CurrentKey(), "Count");
    EXPECT_EQ(not_found, std::vector<std::string>{"New/Count"});
    // The new section reached the file without a call of Save, because CreateSection saves when
    // AutoSave is on. "Count" is absent, since a read does not write its default.
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=1\r\n\r\n[New]\r\n\r\n");
}

TEST_F(IniMasterTest, ErrorFromNotFoundHandler) {
    OpenWith("[s]\nk=1\n");
    store.SetOnNotFound(
        [](const std::string&, const std::string&) { throw std::runtime_error("handler failed"); });
    store.SetCurrentSection("s");
    // Through AsString it propagates as it is ...
    EXPECT_THROW(store.Value("missing", "d").AsString(), std::runtime_error);
    // ... through AsInteger it is reported as a conversion failure.
    try {
        // AsInteger has a usable default here, yet the handler's exception prevents its use. The
        // original type is lost on the way: the caller gets EIniMasterException, with the first
        // text kept in the report.
        store.Value("missing", 1).AsInteger();
        FAIL() << "no exception";
    } catch (const EIniMasterException& error) {
        EXPECT_EQ(error.ErrorType, ietAsInteger);
        EXPECT_NE(error.Message().find("- Fehlertext: [handler failed]"), std::string::npos);
    }
}

TEST_F(IniMasterTest, ReportOfNoErrorKindShowsNoSectionOrKey) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    // Selecting "k" gives the report a key to look up. Its value shows up only in StoredValue,
    // while the text names neither section nor key for this kind.
    store.Value("k");
    try {
        store.ReportError("x", ietNone);
        FAIL() << "no exception";
    } catch (const EIniMasterException& error) {
        EXPECT_EQ(error.Message(),
                  Report("x", "test.ini", folder.Path() + "/", "unbekannt", "N/A", "N/A"));
        EXPECT_EQ(error.StoredValue, "1");
    }
}

TEST(IniMasterErrorType, MethodLabels) {
    // The position in the list is the numeric value of the kind. "RenameSection" stands at 3 and 6
    // and "N/A" at 1 and 5, so a label does not identify a kind.
    const std::vector<std::string_view> labels = {
        "unbekannt", "N/A",           "As...",     "RenameSection", "GetSectionKeys",
        "N/A",       "RenameSection", "AsInteger", "AsDate",        "AsTime",
        "AsDouble",  "AsBoolean",     "AsChar"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(MethodLabel(static_cast<TIniMasterErrorType>(i)), labels[i]) << i;
    }
    static_assert(sizeof(TIniMasterErrorType) == 1);
}

// ---------------------------------------------------------------------------
// Writes, DeleteKey, CreateSection

TEST_F(IniMasterTest, WritesStoreTextNumbersAndBooleans) {
    OpenWith("[s]\nk=1\n");
    // The section does not exist yet. A write does not report that as a read would: the first one
    // adds the section after the existing ones.
    store.SetCurrentSection("New");
    store.Value("Text", "d").SetAsString(" as is ");
    // The smallest int is written as a difference because 2147483648 does not fit an int, and the
    // minus sign is not part of the literal.
    store.Value("Number", 0).SetAsInteger(-2147483647 - 1);
    // The defaults passed here and below are the opposite of what is written, so a default stored
    // by mistake would show in the file.
    store.Value("Yes", false).SetAsBoolean(true);
    store.Value("No", true).SetAsBoolean(false);
    EXPECT_EQ(store.Value("Text").AsString(), " as is ");
    store.Save();
    // The spaces around " as is " are written unchanged, though spaces are trimmed when default
    // content is taken in. Booleans are stored as "True" and "False".
    EXPECT_EQ(ReadBytes(FilePath()),
              "[s]\r\nk=1\r\n\r\n[New]\r\nText= as is \r\nNumber=-2147483648\r\nYes=True\r\n"
              "No=False\r\n\r\n");
}

TEST_F(IniMasterTest, DeleteKeyOfMissingKeyLeavesFileAndSelectsKey) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    // This selection carries a default, so that the change made by DeleteKey below starts from a
    // different key and a filled default.
    store.Value("other", "def");
    store.DeleteKey("missing");
    // Nothing was removed, so nothing is saved in spite of AutoSave, as the LF line ends show. The
    // selection still moves to the key asked for.
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
    EXPECT_EQ(store.CurrentKey(), "missing");
    EXPECT_EQ(store.Value("k").Key(), "k");
    store.DeleteKey("missing");
    EXPECT_EQ(store.Value("missing").Default(), "");
}

TEST_F(IniMasterTest, DeleteKeyRemovesAndSavesWithAutoSave) {
    OpenWith("[s]\nk=1\nj=2\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    // "K" removes the stored "k", so the letter case does not matter. The argument is taken from
    // the accessor whose selection DeleteKey clears, so the method must cope with a key that comes
    // from there.
    store.DeleteKey(store.Value("K").Key());
    EXPECT_EQ(store.CurrentKey(), "");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nj=2\r\n\r\n");
}

TEST_F(IniMasterTest, DeleteKeyInMissingSectionDoesNothing) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("missing");
    store.Value("before", 1);
    store.DeleteKey("k");
    // A missing section ends DeleteKey before it touches the selection. That differs from a
    // missing key in an existing section, which does become the current key.
    EXPECT_EQ(store.CurrentKey(), "before");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

TEST_F(IniMasterTest, CreateSectionOfExistingSectionChangesNothing) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("other");
    // "S" matches [s], as letter case is ignored. For a section that has lines the call does
    // nothing at all: it does not become current, and AutoSave does not write.
    store.CreateSection("S");
    EXPECT_EQ(store.CurrentSection(), "other");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

TEST_F(IniMasterTest, CreateSectionOfEmptySectionMakesItCurrentAndSaves) {
    OpenWith("[empty]\n[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("k", 3);
    // A section without lines counts as missing for this call too, so it becomes current. The
    // header already in the file is used again in its old spelling, not added a second time, while
    // the store goes on with "EMPTY" as given.
    store.CreateSection("EMPTY");
    EXPECT_EQ(store.CurrentSection(), "EMPTY");
    EXPECT_EQ(store.Value("x").Section(), "EMPTY");
    EXPECT_EQ(ReadBytes(FilePath()), "[empty]\r\n\r\n[s]\r\nk=1\r\n\r\n");
}

TEST_F(IniMasterTest, CreateSectionAppendsNewSectionAndKeepsSelection) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    TIniValue& value = store.Value("k", 3);
    store.CreateSection("New");
    EXPECT_EQ(store.CurrentKey(), "k");
    EXPECT_EQ(value.Key(), "k");
    EXPECT_EQ(value.Default(), "3");
    // The accessor follows to the new section but keeps key and default, so the next read looks
    // for "k" in [New]. The default 3 is held as text.
    EXPECT_EQ(value.Section(), "New");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n") << "no save without AutoSave";
    store.Save();
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=1\r\n\r\n[New]\r\n\r\n");
}

// ---------------------------------------------------------------------------
// A closed store and the read-only use

TEST_F(IniMasterTest, ClosedStoreReadsDefaultsDropsWritesAndTouchesNoFile) {
    Aim();
    // An unhandled error would be raised as well as recorded, so a report from a closed store
    // would break the test at once.
    RecordErrors(false);
    bool not_found = false;
    store.SetOnNotFound([&](const std::string&, const std::string&) { not_found = true; });
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k", "d").AsString(), "d");
    // In an open store this section would be reported as missing. Closed, the store skips that
    // check and the not-found handler, and returns the default directly.
    EXPECT_EQ(store.Value("k", 5).AsInteger(), 5);
    EXPECT_TRUE(store.Value("k", true).AsBoolean());
    store.Value("k").SetAsString("v");
    store.DeleteKey("k");
    store.CreateSection("t");
    store.Save();
    // Closing a store that is not open is allowed and has no effect.
    store.Close();
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(not_found);
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(IniMasterTest, AccessorEmptiedByCloseTakesDocumentAgainOnSelection) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    TIniValue& value = store.Value("k", "d");
    store.Close();
    // Close takes the document away from the accessor. The reference stays usable and now behaves
    // like one of a closed store: it returns its default.
    EXPECT_EQ(value.AsString(), "d");
    ASSERT_TRUE(store.Open());
    // Open does not hand the new document to the accessor; only the next call of Value does. A
    // reference kept across Close and Open therefore returns defaults until a key is selected
    // again.
    EXPECT_EQ(value.AsString(), "d") << "not yet taken again";
    EXPECT_EQ(store.Value("k", "d").AsString(), "1");
}

TEST_F(IniMasterTest, ReadOnlyStoreNeverCreatesAFile) {
    // This has to come before Open, which would otherwise create the missing file. The default
    // content is then loaded into memory only and can be read and changed there.
    store.SetReadOnly(true);
    store.SetAutoSave(true);
    store.SetDefaultContent(LineList{"[s]", "k=default"});
    Aim();
    ASSERT_TRUE(store.Open());
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "default");
    // Writes are accepted in memory, and Save and Close pass without an error. The empty folder at
    // the end is the proof that none of them reached the disk.
    store.Value("k").SetAsString("changed");
    store.CreateSection("t");
    store.Save();
    store.Close();
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(IniMasterTest, ReadOnlyStoreNeverWritesAnExistingFile) {
    // The comment and the spaces around "=" would not survive a rewrite in the store's own form.
    // Any save would therefore show up in the final comparison, even one without changed values.
    const std::string bytes = "; mine\n[s]\nk = 1\nj=2\n";
    WriteBytes(FilePath(), bytes);
    store.SetReadOnly(true);
    store.SetAutoSave(true);
    Aim();
    ASSERT_TRUE(store.Open());
    store.SetCurrentSection("s");
    store.DeleteKey("j");
    store.CreateSection("t");
    store.Save();
    // Destruction is the last chance for AutoSave to write, with two changes pending in memory, so
    // the file is compared only after it.
    delete &store;
    EXPECT_EQ(ReadBytes(FilePath()), bytes);
}

}  // namespace
}  // namespace quotary
