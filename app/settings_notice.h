#pragma once
// Whether the options of a run can be kept. The settings file is written back
// when the program ends, through a new file beside it that then replaces the
// old one, so the store must be open and nothing that can be known beforehand
// may stand in the way of that save.

#include <optional>
#include <string>
#include <string_view>

#include "inistore/ini_master.h"

namespace quotary {

// What to tell the user when neither the program's folder nor the user's
// home folder, and so no place for the settings file, can be found out.
inline constexpr std::string_view kNoSettingsFolderMessage =
    "Neither the folder of Quotary's program nor your home folder can be found out, so there "
    "is no settings file.\r\n"
    "Quotary runs with the defaults and keeps nothing.";

// What to tell the user when the options cannot be kept; nothing when they can.
std::optional<std::string> SettingsNotKeptMessage(const TIniMaster& store);

}  // namespace quotary
