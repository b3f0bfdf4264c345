#pragma once
// Writing many keys at once: a removed key would save the file at once, so
// the store's automatic saving is off until the writer is done, and one save,
// by the caller, is enough.

#include "inistore/ini_master.h"

namespace quotary {

class AutoSavePaused {
public:
    explicit AutoSavePaused(TIniMaster& store) : store_(store), was_(store.AutoSave()) {
        store_.SetAutoSave(false);
    }
    ~AutoSavePaused() { store_.SetAutoSave(was_); }
    AutoSavePaused(const AutoSavePaused&) = delete;
    AutoSavePaused& operator=(const AutoSavePaused&) = delete;

private:
    TIniMaster& store_;
    const bool was_;
};

}  // namespace quotary
