// The settings store's writes, key and section operations, a closed store
// and the read-only use.

#include "inistore/ini_master.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/inistore/ini_master_fixture.h"

namespace quotary {
namespace {

// ---------------------------------------------------------------------------
// Writes, DeleteKey, CreateSection

TEST_F(IniMasterTest, WritesStoreTextNumbersAndBooleans) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("New");
    store.Value("Text", "d").SetAsString(" as is ");
    // INT_MIN is spelled as a subtraction because 2147483648 does not fit an int literal, so
    // negating it would not give an int.
    store.Value("Number", 0).SetAsInteger(-2147483647 - 1);
    store.Value("Yes", false).SetAsBoolean(true);
    store.Value("No", true).SetAsBoolean(false);
    EXPECT_EQ(store.Value("Text").AsString(), " as is ");
    store.Save();
    // A save rewrites the whole document in its written form: the untouched section [s] also gets
    // CRLF line ends and a closing blank line, while the spaces around " as is " stay.
    EXPECT_EQ(ReadBytes(FilePath()),
              "[s]\r\nk=1\r\n\r\n[New]\r\nText= as is \r\nNumber=-2147483648\r\nYes=True\r\n"
              "No=False\r\n\r\n");
}

TEST_F(IniMasterTest, DeleteKeyOfMissingKeyLeavesFileAndSelectsKey) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("other", "def");
    store.DeleteKey("missing");
    // The bare LF line ends prove that no save took place, since a save would have turned them
    // into CRLF. With AutoSave on, deleting a key that is not there must not count as a change.
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
    EXPECT_EQ(store.CurrentKey(), "missing");
    // Selecting another key first makes the second deletion start from "k", so the selection has
    // to move to "missing" again.
    EXPECT_EQ(store.Value("k").Key(), "k");
    store.DeleteKey("missing");
    EXPECT_EQ(store.Value("missing").Default(), "");
}

TEST_F(IniMasterTest, DeleteKeyRemovesAndSavesWithAutoSave) {
    OpenWith("[s]\nk=1\nj=2\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    // The lower-case key k is found through "K". Reading it selects the key, and the deletion then
    // clears that selection, as the empty CurrentKey() shows.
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
    // A missing section leaves the old key selected, whereas a missing key in an existing section
    // becomes the selected one.
    EXPECT_EQ(store.CurrentKey(), "before");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

TEST_F(IniMasterTest, CreateSectionOfExistingSectionChangesNothing) {
    OpenWith("[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("other");
    // "S" matches [s] without regard to case. Because that section has a line, the call neither
    // moves the current section from "other" nor triggers the automatic save.
    store.CreateSection("S");
    EXPECT_EQ(store.CurrentSection(), "other");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n");
}

TEST_F(IniMasterTest, CreateSectionOfEmptySectionMakesItCurrentAndSaves) {
    OpenWith("[empty]\n[s]\nk=1\n");
    store.SetAutoSave(true);
    store.SetCurrentSection("s");
    store.Value("k", 3);
    // A header without lines does not count as an existing section, so this call goes through
    // where one for a filled section would not. No second header is added: the file keeps its
    // spelling [empty], while the store reports the caller's "EMPTY".
    store.CreateSection("EMPTY");
    EXPECT_EQ(store.CurrentSection(), "EMPTY");
    EXPECT_EQ(store.Value("x").Section(), "EMPTY");
    EXPECT_EQ(ReadBytes(FilePath()), "[empty]\r\n\r\n[s]\r\nk=1\r\n\r\n");
}

TEST_F(IniMasterTest, CreateSectionAppendsNewSectionAndKeepsSelection) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    // The reference is held across CreateSection to show that the accessor itself is redirected.
    // Its key and default stay (3 is kept as the text "3"), but its section becomes "New".
    TIniValue& value = store.Value("k", 3);
    store.CreateSection("New");
    EXPECT_EQ(store.CurrentKey(), "k");
    EXPECT_EQ(value.Key(), "k");
    EXPECT_EQ(value.Default(), "3");
    EXPECT_EQ(value.Section(), "New");
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\nk=1\n") << "no save without AutoSave";
    store.Save();
    EXPECT_EQ(ReadBytes(FilePath()), "[s]\r\nk=1\r\n\r\n[New]\r\n\r\n");
}
// ---------------------------------------------------------------------------
// A closed store and the read-only use

TEST_F(IniMasterTest, ClosedStoreReadsDefaultsDropsWritesAndTouchesNoFile) {
    Aim();
    RecordErrors(false);
    bool not_found = false;
    // The handler must stay silent: without an open document every read falls back to its default,
    // and that is not reported as a missing key.
    store.SetOnNotFound([&](const std::string&, const std::string&) { not_found = true; });
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k", "d").AsString(), "d");
    EXPECT_EQ(store.Value("k", 5).AsInteger(), 5);
    EXPECT_TRUE(store.Value("k", true).AsBoolean());
    store.Value("k").SetAsString("v");
    store.DeleteKey("k");
    store.CreateSection("t");
    store.Save();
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
    // Closing takes the document away from the accessor but leaves the reference usable, so it
    // answers with its default.
    EXPECT_EQ(value.AsString(), "d");
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(value.AsString(), "d") << "not yet taken again";
    // Only a new selection through Value() hands the reopened document to the accessor, and the
    // stored "1" then wins over "d".
    EXPECT_EQ(store.Value("k", "d").AsString(), "1");
}

TEST_F(IniMasterTest, ReadOnlyStoreNeverCreatesAFile) {
    store.SetReadOnly(true);
    store.SetAutoSave(true);
    // With no file on disk the default content becomes the document, so "k" can be read although
    // nothing may be created.
    store.SetDefaultContent(LineList{"[s]", "k=default"});
    Aim();
    ASSERT_TRUE(store.Open());
    store.SetCurrentSection("s");
    EXPECT_EQ(store.Value("k").AsString(), "default");
    store.Value("k").SetAsString("changed");
    store.CreateSection("t");
    store.Save();
    store.Close();
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(IniMasterTest, ReadOnlyStoreNeverWritesAnExistingFile) {
    // The comment, the spaces around "=" and the bare LF ends would all be lost in a save, so any
    // write shows up in the byte comparison.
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
    // Destroying the store here puts its destructor before the comparison too, with AutoSave on
    // and changes attempted.
    delete &store;
    EXPECT_EQ(ReadBytes(FilePath()), bytes);
}

}  // namespace
}  // namespace quotary
