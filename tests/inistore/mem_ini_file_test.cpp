// The INI document: reading and parsing (checked through the written form),
// name look-up, changes, and writing the file.

#include "inistore/mem_ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/exceptions.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {
namespace {

using namespace std::string_literals;
using testing::BoundSocket;
using testing::Interrupted;
using testing::InterruptWrites;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The empty file name gives an empty document without reading the disk, and SetStrings then parses
// the text, so parsing can be tested without a file.
TMemIniFile FromText(std::string_view text) {
    TMemIniFile document("");
    document.SetStrings(LineList::FromText(text));
    return document;
}

// ---------------------------------------------------------------------------
// Reading: file bytes in, written form out.

struct ReadCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // A std::string rather than a char pointer, because one case carries a NUL in the middle and
    // needs its full length.
    std::string file;
    std::string written;
};

class ReadAndWrite : public ::testing::TestWithParam<ReadCase> {};

// The constructor reads and parses the bytes, and WrittenText() shows the result without saving.
// Comparing the two forms reveals what parsing drops, trims or keeps.
TEST_P(ReadAndWrite, WrittenFormOfReadFile) {
    TempFolder folder;
    const std::string path = folder.Path("in.ini");
    WriteBytes(path, GetParam().file);
    const TMemIniFile document(path);
    EXPECT_EQ(document.WrittenText(), GetParam().written);
}

// Lines before the first header are dropped, as are comments and blank lines. A byte order mark
// stops "[a]" from being a header, so everything up to "[b]" goes. A header needs both brackets on
// one line: "[a" stays a plain line and "[b=c" is a key "[b" with value "c". CR, LF and CRLF each
// end a line, so "\n\r" gives an extra blank line that disappears. Repeated sections and keys all
// stay, in order.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadAndWrite,
    ::testing::Values(
        ReadCase{"EmptyFile", "", ""},
        ReadCase{"OnlyTextBeforeFirstHeader", "a=1\r\nplain\r\n", ""},
        ReadCase{"DroppedOnWrite",
                 "preamble=x\r\n; comment\r\n  [ Main ]  \r\n  key  =  a  b  \r\n\r\n"
                 " plain line \r\n;k=v\r\n",
                 "[Main]\r\nkey=a  b\r\nplain line\r\n\r\n"},
        ReadCase{"LineEnds", "[a]\rk=1\nj=2\r\n\n\rz=3", "[a]\r\nk=1\r\nj=2\r\nz=3\r\n\r\n"},
        ReadCase{"NulEndsText", "[a]\r\nk=1\0tail\r\n[b]\r\nx=2\r\n"s, "[a]\r\nk=1\r\n\r\n"},
        ReadCase{"ByteOrderMarkHidesFirstHeader", "\xEF\xBB\xBF[a]\r\nk=1\r\n[b]\r\nx=2\r\n",
                 "[b]\r\nx=2\r\n\r\n"},
        ReadCase{"HeaderForms", "[\r\n[s]\r\n[a\r\n[b=c\r\nc]\r\n[ ]\r\nk=v\r\n[x=y]\r\n",
                 "[s]\r\n[a\r\n[b=c\r\nc]\r\n\r\n[]\r\nk=v\r\n\r\n[x=y]\r\n\r\n"},
        ReadCase{"EmptySectionKept", "[empty]\r\n[x]\r\nk=v", "[empty]\r\n\r\n[x]\r\nk=v\r\n\r\n"},
        ReadCase{"DuplicatesAllKept", "[a]\r\nk=1\r\n[A]\r\nk=2\r\nK=3\r\n",
                 "[a]\r\nk=1\r\n\r\n[A]\r\nk=2\r\nK=3\r\n\r\n"},
        ReadCase{"TabsAndControlBytesTrimmed", "\x01[a]\x02\r\n\tk\t=\tv\tw\t\r\n\x1f=\x7f\r\n",
                 "[a]\r\nk=v\tw\r\n=\x7f\r\n\r\n"},
        ReadCase{"OnlyFirstEqualsSplits", "[a]\r\nk = x;y = z\r\n= v\r\nk2 =\r\n",
                 "[a]\r\nk=x;y = z\r\n=v\r\nk2=\r\n\r\n"},
        ReadCase{"WrittenFormKept", "[a]\r\nk=v\r\nplain\r\n\r\n[b]\r\nx=y\r\n",
                 "[a]\r\nk=v\r\nplain\r\n\r\n[b]\r\nx=y\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemIniFile, MissingFileFolderAndEmptyNameGiveEmptyDocument) {
    TempFolder folder;
    // A file that is not there, a folder and no name at all are treated alike: the document starts
    // empty and keeps the name it was given.
    for (const std::string& name : {folder.Path("missing.ini"), folder.Path(), std::string()}) {
        const TMemIniFile document(name);
        EXPECT_EQ(document.WrittenText(), "") << name;
        EXPECT_EQ(document.FileName(), name);
    }
}

TEST(MemIniFile, ExistingUnreadableFileRaisesOpenError) {
    TempFolder folder;
    // A socket file exists but cannot be opened for reading by any user, so the test also holds
    // for root, whom a mode without read rights would not stop.
    const BoundSocket socket(folder.Path("socket.ini"));
    EXPECT_THROW(TMemIniFile{folder.Path("socket.ini")}, EFOpenError);
}

// ---------------------------------------------------------------------------
// Look-up

struct LookupCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    // The marker differs from an empty string, so a key stored with an empty value can be told
    // from a key that was not found.
    std::string expected;  // "<default>" when nothing is found
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, ReadString) {
    const TMemIniFile document = FromText(GetParam().text);
    EXPECT_EQ(document.ReadString(GetParam().section, GetParam().key, "<default>"),
              GetParam().expected);
}

// Case folding covers A-Z and the Latin-1 letters in their UTF-8 form. The signs for times (C3 97)
// and divide (C3 B7) lie 0x20 apart just as Ä and ä do, so folding by that distance alone would
// wrongly join them. C4 89 and C4 A9 show the same distance under another lead byte. Of several
// sections with one name only the last is searched, even if an earlier one holds the key.
INSTANTIATE_TEST_SUITE_P(
    Names, Lookup,
    ::testing::Values(
        LookupCase{"Found", "[a]\nk=v", "a", "k", "v"},
        LookupCase{"EmptyValueIsNoDefault", "[a]\nk=", "a", "k", ""},
        LookupCase{"ValueAfterFirstEquals", "[a]\nk==x=y", "a", "k", "=x=y"},
        LookupCase{"CaseFreeAZ", "[Sec]\nKey=v", "sEC", "kEY", "v"},
        LookupCase{"CaseFreeLatin1Letters", "[Größe]\nÄrger=v", "GRÖßE", "äRGER", "v"},
        LookupCase{"TimesIsNotDivide", "[a]\n\xC3\x97=v", "a", "\xC3\xB7", "<default>"},
        LookupCase{"LoneLatin1BytesNotFolded", "[a]\n\xE9=v", "a", "\xC9", "<default>"},
        LookupCase{"OtherTwoByteLettersNotFolded", "[a]\n\xC4\x89=v", "a", "\xC4\xA9", "<default>"},
        LookupCase{"LastSectionWins", "[a]\nk=1\n[A]\nk=2", "a", "k", "2"},
        LookupCase{"LastSectionWinsEvenWithoutTheKey", "[a]\nk=1\n[A]\nj=2", "a", "k", "<default>"},
        LookupCase{"LastKeyWins", "[a]\nk=1\nK=2", "a", "k", "2"},
        LookupCase{"PlainLineNeverFound", "[a]\nk", "a", "k", "<default>"},
        LookupCase{"KeyNameNotTrimmed", "[a]\nk=1", "a", " k", "<default>"},
        LookupCase{"SectionNameNotTrimmed", "[a]\nk=1", "a ", "k", "<default>"},
        LookupCase{"MissingSection", "[a]\nk=1", "b", "k", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemIniFile, SectionExistsOnlyWithLines) {
    // The last two headers differ only in case, so the look-up of "hidden" ends at the later one,
    // which has no lines.
    const TMemIniFile document =
        FromText("[empty]\n[plain]\ntext\n[keys]\nk=v\n[hidden]\nk=v\n[HIDDEN]\n");
    EXPECT_FALSE(document.SectionExists("empty"));
    // A plain line without "=" is enough for a section to exist, although it can never be found as
    // a key.
    EXPECT_TRUE(document.SectionExists("PLAIN"));
    EXPECT_TRUE(document.SectionExists("keys"));
    EXPECT_FALSE(document.SectionExists("hidden"));  // the later, empty one is found
    EXPECT_FALSE(document.SectionExists("missing"));
}

// ---------------------------------------------------------------------------
// Changes

TEST(MemIniFile, WriteStringReplacesInPlaceWithWritersCase) {
    TMemIniFile document = FromText("[a]\nx=1\nKey=2\ny=3\n");
    // The entry keeps its place between x and y but takes the spelling of the caller, so "Key"
    // becomes "KEY".
    document.WriteString("a", "KEY", "new");
    EXPECT_EQ(document.WrittenText(), "[a]\r\nx=1\r\nKEY=new\r\ny=3\r\n\r\n");
}

TEST(MemIniFile, WriteStringAppendsKeyAndSectionUnchanged) {
    TMemIniFile document = FromText("[a]\nx=1\n");
    document.WriteString("a", "k", "v");
    // The spaces belong to the names and the value: nothing is trimmed when writing or looking up
    // in memory. Reading the written file again would trim them, as the Syntax cases show.
    document.WriteString(" New ", " k ", " v ");
    EXPECT_EQ(document.ReadString(" New ", " k ", "<default>"), " v ");
    EXPECT_EQ(document.WrittenText(), "[a]\r\nx=1\r\nk=v\r\n\r\n[ New ]\r\n k = v \r\n\r\n");
}

TEST(MemIniFile, WriteStringGoesToLastSectionOfName) {
    TMemIniFile document = FromText("[a]\nk=1\n[A]\nk=2\n");
    // Writing follows the same rule as reading, so the later [A] is changed and the earlier [a]
    // keeps k=1. The header keeps its own spelling.
    document.WriteString("a", "k", "3");
    EXPECT_EQ(document.WrittenText(), "[a]\r\nk=1\r\n\r\n[A]\r\nk=3\r\n\r\n");
}

TEST(MemIniFile, DeleteKeyRemovesLastThenEarlier) {
    TMemIniFile document = FromText("[a]\nk=1\nplain\nK=2\n");
    // One call removes one entry, the last match. Here K=2 goes and the earlier k=1 becomes
    // visible, so a duplicated key needs a second call to vanish.
    document.DeleteKey("a", "k");
    EXPECT_EQ(document.ReadString("a", "k", ""), "1");
    document.DeleteKey("a", "K");
    EXPECT_EQ(document.ReadString("a", "k", "<default>"), "<default>");
    document.DeleteKey("a", "plain");  // plain lines are no keys
    document.DeleteKey("missing", "k");
    EXPECT_EQ(document.WrittenText(), "[a]\r\nplain\r\n\r\n");
}

TEST(MemIniFile, DeleteKeyLeavesEmptySection) {
    TMemIniFile document = FromText("[a]\nk=1\n");
    // The header outlives its last key and is still written, but SectionExists() already answers
    // false for it.
    document.DeleteKey("a", "k");
    EXPECT_FALSE(document.SectionExists("a"));
    EXPECT_EQ(document.WrittenText(), "[a]\r\n\r\n");
}

TEST(MemIniFile, SetStringsDiscardsContent) {
    TMemIniFile document = FromText("[old]\nk=v\n");
    document.SetStrings(LineList{"[new]", "j=w"});
    EXPECT_EQ(document.WrittenText(), "[new]\r\nj=w\r\n\r\n");
}

// A NUL would end the text when the file is read again and hide every line
// after it; the written form ends that line there instead.
TEST(MemIniFile, NulInValueCannotHideTheRestOfTheFile) {
    // Section [b] stands after the changed value to show that it survives the write.
    TMemIniFile document = FromText("[a]\nk=1\n[b]\nx=2\n");
    // The "s" suffix makes a std::string with its full length; a plain literal would be cut at the
    // NUL before it reached the document.
    document.WriteString("a", "k", "before\0after"s);
    // The value stays whole in memory and only the written form is shortened, unlike a value with
    // a line break, which is cut as soon as it is stored.
    EXPECT_EQ(document.ReadString("a", "k", ""), "before\0after"s);
    EXPECT_EQ(document.WrittenText(), "[a]\r\nk=before\r\n\r\n[b]\r\nx=2\r\n\r\n");
}

// A pasted value with line breaks would move the keys after it into other
// sections for good; names and values end at their first line break instead.
TEST(MemIniFile, LineBreaksEndNamesAndValues) {
    TMemIniFile document = FromText("[Config]\nLastName=x\n[b]\nx=2\n");
    // Everything from the first CR on is dropped, so "[Evil]" never becomes a header. LastFile is
    // a new key and goes after LastName, which is replaced in place below.
    document.WriteString("Config", "LastFile", "/tmp/a.txt\r\n[Evil]\r\nk=v");
    document.WriteString("Config", "LastName", "one\ntwo");
    // Section and key names are cut as well: "new\rsection" becomes "new" and "key\nname" becomes
    // "key".
    document.WriteString("new\rsection", "key\nname", "v");
    EXPECT_EQ(document.ReadString("Config", "LastFile", ""), "/tmp/a.txt");
    EXPECT_EQ(document.WrittenText(),
              "[Config]\r\nLastName=one\r\nLastFile=/tmp/a.txt\r\n\r\n[b]\r\nx=2\r\n\r\n"
              "[new]\r\nkey=v\r\n\r\n");
}

// ---------------------------------------------------------------------------
// Writing the file

TEST(MemIniFile, UpdateFileWritesWrittenForm) {
    TempFolder folder;
    const std::string path = folder.Path("out.ini");
    // The file does not exist yet, so the document starts empty and the first update has to create
    // it.
    TMemIniFile document(path);
    document.UpdateFile();
    EXPECT_EQ(ReadBytes(path), "");  // an empty document gives an empty file

    document.WriteString("s", "k", "v");
    document.UpdateFile();
    EXPECT_EQ(ReadBytes(path), "[s]\r\nk=v\r\n\r\n");
}

TEST(MemIniFile, UpdateFileIntoMissingFolderFailsAndKeepsDocument) {
    TempFolder folder;
    TMemIniFile document(folder.Path("no/such/folder/out.ini"));
    document.WriteString("s", "k", "v");
    EXPECT_THROW(document.UpdateFile(), EFCreateError);
    // A failed save loses nothing in memory; the change is still there for another attempt.
    EXPECT_EQ(document.WrittenText(), "[s]\r\nk=v\r\n\r\n");
}

TEST(MemIniFile, InterruptedUpdateLeavesOldFileByteForByte) {
    TempFolder folder;
    const std::string path = folder.Path("settings.ini");
    // The comment and the spaces around "=" would not survive a completed save, so equal bytes
    // afterwards mean the file was never replaced.
    const std::string old_bytes = "; hand-written\n[s]\nk = old\n";
    WriteBytes(path, old_bytes);
    TMemIniFile document(path);
    document.WriteString("s", "k", "new");

    {
        // While this object lives, the update stops with Interrupted before the new file takes the
        // old one's place. The temporary path is one of its members, so it has to be read inside
        // this block.
        InterruptWrites interrupt;
        EXPECT_THROW(document.UpdateFile(), Interrupted);
        // The new bytes were complete but never replaced the old file.
        EXPECT_EQ(ReadBytes(interrupt.temp_path), "[s]\r\nk=new\r\n\r\n");
    }
    EXPECT_EQ(ReadBytes(path), old_bytes);
    EXPECT_EQ(document.ReadString("s", "k", ""), "new");
}

}  // namespace
}  // namespace quotary
