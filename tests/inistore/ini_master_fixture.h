#pragma once
// The settings store under test: a store owned by a root component, aimed at
// test.ini in a temporary folder of its own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "inistore/ini_master.h"
#include "runtime/component.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {

// What every test of the store uses.
using testing::BoundSocket;
using testing::Interrupted;
using testing::InterruptWrites;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using enum TIniMasterErrorType;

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
        WriteBytes(FilePath(), bytes);
        Aim();
        ASSERT_TRUE(store.Open());
    }

    // Records every error the store reports and answers with `handle`.
    void RecordErrors(bool handle) {
        store.SetOnHandleException(
            [this, handle](TIniMaster&, TIniMasterErrorType kind, bool& handled) {
                reported.push_back(kind);
                handled = handle;
            });
    }

    TempFolder folder;
    TComponent root{nullptr};
    TIniMaster& store = root.CreateOwned<TIniMaster>();
    std::vector<TIniMasterErrorType> reported;
};

}  // namespace quotary
