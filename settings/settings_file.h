#pragma once
// The settings file "Quotary.ini": its name and place, its default content, and
// how a settings store is configured for it. Shared by the window and the
// command-line filter.

#include <optional>
#include <string>
#include <string_view>

#include "inistore/ini_master.h"
#include "runtime/line_list.h"

namespace quotary {

inline constexpr std::string_view kSettingsFileName = "Quotary.ini";

// The folder of the program's executable, ending with "/": the value to give
// the store's Path, so that setting it again finds the same text. Empty when
// the program's folder cannot be found out: then there is no settings file,
// rather than one in whatever folder the program was started from.
std::string SettingsFolder();
// SettingsFolder() followed by "Quotary.ini", when there is a folder.
std::optional<std::string> SettingsFilePath();

// The 19 lines from which a missing settings file is created.
const LineList& DefaultSettingsContent();

// Why an existing settings file cannot be used, as a short reason ("Permission
// denied", "not a regular file", "larger than 16 MiB, so it is no settings
// file"); nothing when it can, or when there is no file.
std::optional<std::string> SettingsFileProblem(const std::string& path);

enum class SettingsAccess {
    ReadWrite,  // creates a missing file, saves when the store closes
    ReadOnly,   // never writes: a missing file is read as the default content
};

// Configures a freshly made store for the file at file_path through its
// loading phase, which opens it: FileName and Path from file_path, AutoOpen,
// AutoSave (ReadWrite only), ReadOnly (ReadOnly only), the default content and
// IniMasterHandleException. A file path whose folder does not exist goes into
// FileName whole, so that no other folder is ever used. Returns whether the
// store is open.
bool ConfigureSettingsStore(TIniMaster& store, const std::string& file_path, SettingsAccess access);

// The store's error handler: a read that found its section missing creates the
// section and goes on with its default; every other kind is left unhandled and
// raised.
void IniMasterHandleException(TIniMaster& sender, TIniMasterErrorType kind, bool& handled);

}  // namespace quotary
