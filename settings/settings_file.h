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

// The folder of the settings file, ending with "/": the value to give the
// store's Path, so that setting it again finds the same text. The window and
// the filter both go by it:
// - beside the program when a settings file is there already, or when the
//   program's folder takes a new file (portable use, the build folder,
//   ~/.local/bin) and is none of the system's own program folders;
// - otherwise, as for a program installed system-wide, in the user's
//   configuration folder: $XDG_CONFIG_HOME/quotary/, by default
//   ~/.config/quotary/;
// - beside the program after all when the user has no home folder; empty
//   when the program's folder cannot be found out either: then there is no
//   settings file, rather than one in whatever folder the program was
//   started from.
std::string SettingsFolder();
// The same rule with its inputs given: the program's folder (empty when it
// is not known), $XDG_CONFIG_HOME and the home folder (null or empty when
// not set).
std::string SettingsFolderFor(const std::string& program_folder, const char* config_home,
                              const char* home);
// SettingsFolder() followed by "Quotary.ini", when there is a folder.
std::optional<std::string> SettingsFilePath();

// Makes the folder, and the folders above it, that are missing, readable for
// the user alone, as configuration folders are; false when that fails. The
// window, which writes its settings file, makes its folder this way.
bool MakeSettingsFolder(const std::string& folder);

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
