// The settings store's life: construction and opening, the setters of its
// configuration, closing, saving and destruction.

#include "inistore/ini_master.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/exceptions.h"
#include "tests/inistore/ini_master_fixture.h"

namespace quotary {
namespace {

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
    // Both calls return the same object, so a reference kept from one call is not a separate
    // handle for its key.
    EXPECT_EQ(&store.Value("k"), &store.Value("j")) << "one accessor";
    EXPECT_EQ(store.Value("k").Section(), "IniMaster");
}

TEST_F(IniMasterTest, OpenCreatesMissingFileFromDefaultContentWhateverAutoSave) {
    // The content is parsed and written anew, not copied: the note is dropped, " a = 1 " becomes
    // "a=1", and each section ends with a blank line, even the empty one.
    store.SetDefaultContent(LineList{"; note", "[Main]", " a = 1 ", "", "[Other]"});
    Aim();
    ASSERT_TRUE(store.Open());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[Main]\r\na=1\r\n\r\n[Other]\r\n\r\n");
}

TEST_F(IniMasterTest, OpenWithEmptyDefaultContentCreatesEmptyFile) {
    Aim();
    ASSERT_TRUE(store.Open());
    // ReadBytes throws when there is no file, so this also proves that an empty one was created.
    EXPECT_EQ(ReadBytes(FilePath()), "");
}

TEST_F(IniMasterTest, OpenLeavesExistingFileUntouched) {
    store.SetDefaultContent(LineList{"[Main]", "a=1"});
    // An empty file still counts as existing, so the default content reaches neither the disk nor
    // the open document.
    OpenWith("");
    EXPECT_EQ(ReadBytes(FilePath()), "");
    store.SetCurrentSection("Main");
    EXPECT_FALSE(store.Value("a").KeyExists());
}

TEST_F(IniMasterTest, OpenOnOpenStoreReturnsFalseAndStaysOpen) {
    OpenWith("[s]\nk=v\n");
    // False here means that this call opened nothing, not that the store is closed.
    EXPECT_FALSE(store.Open());
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, OpenFailsSilentlyWhenFolderIsMissing) {
    // The path is still empty, so the file name alone carries the full location. Open creates a
    // missing file but not a missing folder.
    store.SetFileName(folder.Path("missing/test.ini"));
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

TEST_F(IniMasterTest, OpenFailsSilentlyWhenFileCannotBeRead) {
    // The socket has to be bound before Open, so that the path exists but cannot be read.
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
    // The flag is set on the owner and the store reports it too; Open then stops before it creates
    // the file.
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
    // A rejected path leaves the earlier one in place, stored with the "/" that the setter adds.
    store.SetPath(folder.Path("missing"));
    EXPECT_EQ(store.Path(), folder.Path() + "/");
}

// The setter compares the given text with the stored path, which ends in "/". Passing the folder
// without it therefore differs, and closes the store although the resulting path is the same.
TEST_F(IniMasterTest, PathWithoutTrailingSlashCountsAsChange) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetAutoOpen(false);
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");

    store.SetPath(folder.Path() + "/");  // the same text: nothing happens
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");

    store.SetPath(folder.Path());  // no trailing "/": closes, saving
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.Path(), folder.Path() + "/");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=2\r\n\r\n");
}

TEST_F(IniMasterTest, PathChangeReopensWhenAutoOpen) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoOpen(true);
    // Aim already set this folder, but the missing "/" makes it a change, so the store closes and
    // opens again on the same file.
    store.SetPath(folder.Path());
    EXPECT_TRUE(store.IsOpen());
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "1");
}

TEST_F(IniMasterTest, FileNameChangeClosesAndReopensWhenAutoOpen) {
    WriteBytes(folder.Path("other.ini"), "[s]\nk=other\n");
    OpenWith("[s]\nk=first\n");
    store.SetAutoOpen(true);
    store.SetFileName("other.ini");
    ASSERT_TRUE(store.IsOpen());
    // The section is chosen after the switch, and the value "other" shows that the document was
    // read anew from the second file.
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "other");
}

// File names differing only in letter case name different files here.
TEST_F(IniMasterTest, FileNameWithOtherLetterCaseIsAnotherFile) {
    // This needs a file system that tells letter case apart; otherwise the next write would
    // replace these bytes and the test would read "lower".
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
    store.SetAutoOpen(true);
    EXPECT_TRUE(store.IsOpen());
    store.SetAutoOpen(false);
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, LoadingPhaseOpensOnlyInLoaded) {
    store.Load([&] {
        // AutoOpen comes before the path and file name on purpose: opening at once would use the
        // defaults, an empty path and "IniMaster.ini". The store waits until the loading phase
        // ends, when the order of the setters no longer matters.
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
    // Without AutoSave the "2" is dropped, and the next Open reads the old file again.
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");

    ASSERT_TRUE(store.Open());
    store.SetAutoSave(true);
    // The section chosen before Close still applies after reopening, so this value lands in "[s]".
    store.Value("k").SetAsString("3");
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=3\r\n\r\n");
}

TEST_F(IniMasterTest, SaveWritesWhileOpenOnly) {
    Aim();
    // On a closed store Save does nothing: it raises no error and creates no file.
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
        // The block limits the interruption to this one Close; once it ends, writes go through
        // again.
        InterruptWrites interrupt;
        EXPECT_THROW(store.Close(), Interrupted);
    }
    // Close gives up the document only after a successful save, so the unsaved "2" survives and a
    // later attempt can still write it.
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
    EXPECT_EQ(store.Value("k").AsString(), "2");
}

TEST_F(IniMasterTest, SaveIntoRemovedFolderRaisesFileError) {
    const std::string sub = folder.Path("sub");
    // SetPath ignores a missing folder, so it must exist until the store is open and is removed
    // only then.
    std::filesystem::create_directory(sub);
    store.SetPath(sub);
    store.SetFileName("test.ini");
    ASSERT_TRUE(store.Open());
    std::filesystem::remove_all(sub);
    EXPECT_THROW(store.Save(), EFileError);
    EXPECT_TRUE(store.IsOpen());
}

TEST_F(IniMasterTest, DestructionSavesWithAutoSave) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("k").SetAsString("2");
    // Deleting the store also takes it off its owner's list, so the root does not delete it a
    // second time at teardown. From here on the reference dangles and must not be used.
    delete &store;
    EXPECT_EQ(root.ComponentCount(), 0u);
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=2\r\n\r\n");
}

TEST_F(IniMasterTest, FailedSaveDoesNotEscapeDestruction) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    InterruptWrites interrupt;
    // An exception leaving a destructor would normally end the program, so the failed save is
    // swallowed there, whereas Close lets it through. The interruption must outlive the delete to
    // reach that save.
    EXPECT_NO_THROW(delete &store);
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

}  // namespace
}  // namespace quotary
