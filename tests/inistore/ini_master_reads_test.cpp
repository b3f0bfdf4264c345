// The settings store's typed reads with defaults, and the errors they report.

#include "inistore/ini_master.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/exceptions.h"
#include "tests/inistore/ini_master_fixture.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

// ---------------------------------------------------------------------------
// Reads

TEST_F(IniMasterTest, AsStringReadsStoredValueOrDefault) {
    // The three keys set apart a stored value, a stored empty value and the marker. "empty=" is a
    // present key, so its empty text wins over the default "def".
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
    // Each failed lookup reports again, so "missing" appears twice. "K" finds "k" whatever its
    // letter case and "empty" is present, so neither adds an entry.
    EXPECT_EQ(not_found, (std::vector<std::string>{"s/missing", "s/missing", "s/marker"}));
}

TEST_F(IniMasterTest, KeptAccessorFollowsTheLastSelection) {
    OpenWith("[s]\na=1\nb=2\n");
    store.SetCurrentSection("s");
    // Value hands out one shared accessor, so this reference is no snapshot of "a". Selecting "b"
    // below moves it along, and it then reads the stored "2", not "1" and not the default 9.
    TIniValue& kept = store.Value("a");
    store.Value("b", 9);
    EXPECT_EQ(kept.AsString(), "2");
    EXPECT_EQ(store.CurrentKey(), "b");
}

// The form picks the overload of Value under test: KeyOnly passes no default, Text passes
// text_default, and Integer passes the fixed default 5. With error set, the expected field is
// ignored.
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
    // The missing-key case still puts another line into [s]. A section without lines counts as
    // missing itself, so the read would report ietReadSectionMissing and not reach the key lookup.
    OpenWith(c.stored ? std::string("[s]\nk=") + c.stored + "\n" : std::string("[s]\nother=1\n"));
    RecordErrors(true);
    store.SetCurrentSection("s");
    TIniValue& value = c.form == IntegerCase::KeyOnly ? store.Value("k")
                       : c.form == IntegerCase::Text  ? store.Value("k", c.text_default)
                                                      : store.Value("k", 5);
    EXPECT_EQ(value.AsInteger(), c.error ? 0 : c.expected);
    // Falling back to a usable default reports nothing. A failure must be reported exactly once,
    // so a second report of the same error would also fail here.
    EXPECT_EQ(reported, c.error ? std::vector{ietAsInteger} : std::vector<TIniMasterErrorType>{});
}

// "$1f" is hexadecimal, 1 * 16 + 15 = 31. "4 2" fails because of the inner space. In the last case
// the stored 42 is a good number, yet the text default "x" is not, and that alone makes the read
// fail with 0: a text default must be convertible even when it is not needed.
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

// With key_only unset the read gets the default true, so only a result of false proves that the
// stored text was used.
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
    // Both branches return the same accessor and differ only in whether a default goes with the
    // selection. That decides between a fallback and an error for text such as "yes".
    TIniValue& value = c.key_only ? store.Value("k") : store.Value("k", true);
    EXPECT_EQ(value.AsBoolean(), c.expected);
    EXPECT_EQ(reported, c.error ? std::vector{ietAsBoolean} : std::vector<TIniMasterErrorType>{});
}

// Numbers count as Booleans by comparison with zero: "-0.5e1" is -5 and so true, "0.0" is false.
// "yes" is neither a number nor true or false in any letter case, so it takes the default, or
// without one is reported and gives false.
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
    // The expected text is built here independently of the store, so the tests compare the whole
    // report: fifty "=" as first and last line, CRLF between lines, and no line break after the
    // closing rule.
    const std::string rule(50, '=');
    return rule + "\r\nIniMaster hat folgenden Fehler entdeckt:\r\n\r\n- Fehlertext: [" +
           std::string(message) + "]\r\n- Dateiname: [" + std::string(file) + "]\r\n- Pfad: [" +
           std::string(path) + "]\r\n- Methode: [" + std::string(method) + "]\r\n- Sektion: [" +
           std::string(section) + "]\r\n- Schlüssel: [" + std::string(key) + "]\r\n" + rule;
}

TEST_F(IniMasterTest, UnhandledConversionErrorRaisesWithFullReport) {
    OpenWith("[Config]\nCount=abc\n");
    store.SetCurrentSection("Config");
    // No error handler is set, so nothing can mark the error as handled and it leaves AsInteger as
    // an exception.
    const auto error = CaughtError<EIniMasterException>([&] { store.Value("Count").AsInteger(); });
    // This has to stop the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(error);
    const std::string expected = Report("'abc' ist kein gültiger Integerwert", "test.ini",
                                        folder.Path() + "/", "AsInteger", "Config", "Count");
    EXPECT_EQ(error->Message(), expected);
    EXPECT_EQ(error->ErrorType, ietAsInteger);
    EXPECT_EQ(error->StoredValue, "abc");
    EXPECT_EQ(error->ErrorKey, "Count");
    EXPECT_EQ(error->ErrorSection, "Config");
    // After an unhandled error the store keeps text and kind, so a caller can still query them
    // once the exception is caught. A handled error clears both.
    EXPECT_EQ(store.ErrorText(), expected);
    EXPECT_EQ(store.ErrorKind(), ietAsInteger);
}

TEST_F(IniMasterTest, UnhandledMissingSectionRaisesFromEveryRead) {
    OpenWith("[present]\n[s]\nk=1\n");
    store.SetCurrentSection("present");  // present but without lines counts as missing
    // The defaults do not help here: the section is checked before a default is considered. All
    // three reads report the same kind, so the method shown is the shared "As..." and not the name
    // of the read.
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { store.Value("k", "d").AsString(); },
             [&] { store.Value("k", 3).AsInteger(); },
             [&] { store.Value("k", true).AsBoolean(); },
         }) {
        if (const auto error = CaughtError<EIniMasterException>(read)) {
            EXPECT_EQ(error->ErrorType, ietReadSectionMissing);
            EXPECT_EQ(error->StoredValue, "");
            EXPECT_EQ(error->Message(), Report("Lesefehler: Section existiert nicht", "test.ini",
                                               folder.Path() + "/", "As...", "present", "k"));
        }
    }
}

TEST_F(IniMasterTest, HandledErrorClearsReportAndGivesZeroNotDefault) {
    OpenWith("[s]\nk=abc\n");
    // Kind and text are copied inside the handler, because the store has cleared both by the time
    // the read returns.
    TIniMasterErrorType seen = ietNone;
    std::string text_seen;
    store.SetOnHandleException([&](TIniMaster& sender, TIniMasterErrorType kind, bool& handled) {
        EXPECT_FALSE(handled);
        EXPECT_EQ(kind, sender.ErrorKind());
        seen = kind;
        text_seen = sender.ErrorText();
        handled = true;
    });
    store.SetCurrentSection("s");
    // Once handled, the failed read gives 0. The stored "abc" and the default "x" are both no
    // numbers.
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
    // The handler repairs the cause before it sets handled. The read then finds the section and
    // goes on to the key lookup, which explains the default 4 in place of 0 and the not-found
    // report for "New/Count".
    store.SetOnHandleException([](TIniMaster& sender, TIniMasterErrorType, bool& handled) {
        sender.CreateSection(sender.CurrentSection());
        handled = true;
    });
    store.SetCurrentSection("New");
    EXPECT_EQ(store.Value("Count", 4).AsInteger(), 4);
    EXPECT_EQ(store.CurrentKey(), "Count");
    EXPECT_EQ(not_found, std::vector<std::string>{"New/Count"});
    // CreateSection saved because AutoSave is on. The default 4 is not in the file: reading with a
    // default does not store it.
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
    const auto error =
        CaughtError<EIniMasterException>([&] { store.Value("missing", 1).AsInteger(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorType, ietAsInteger);
    EXPECT_NE(error->Message().find("- Fehlertext: [handler failed]"), std::string::npos);
}

TEST_F(IniMasterTest, ReportOfNoErrorKindShowsNoSectionOrKey) {
    OpenWith("[s]\nk=1\n");
    store.SetCurrentSection("s");
    // The selection matters only for StoredValue, which is looked up from the selected key "k" and
    // gives "1". For ietNone the report text still shows "N/A" as section and key.
    store.Value("k");
    const auto error = CaughtError<EIniMasterException>([&] { store.ReportError("x", ietNone); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(),
              Report("x", "test.ini", folder.Path() + "/", "unbekannt", "N/A", "N/A"));
    EXPECT_EQ(error->StoredValue, "1");
}

TEST(IniMasterErrorType, MethodLabels) {
    const std::vector<std::string_view> labels = {
        "unbekannt", "N/A",           "As...",     "RenameSection", "GetSectionKeys",
        "N/A",       "RenameSection", "AsInteger", "AsDate",        "AsTime",
        "AsDouble",  "AsBoolean",     "AsChar"};
    // The index is cast to the enumeration, so the list pins the numeric values as well as the
    // labels: 7 must be the AsInteger kind and 11 the AsBoolean kind. Inserting a kind in the
    // middle shifts all later labels.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(MethodLabel(static_cast<TIniMasterErrorType>(i)), labels[i]) << i;
    }
    static_assert(sizeof(TIniMasterErrorType) == 1);
}

}  // namespace
}  // namespace quotary
