#pragma once
// The program's run between the application object and the end: the main
// window MF is made, shown and served by the main loop until it closes.

#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace quotary {

// Returns the exit status. SIGTERM, SIGINT and SIGHUP are handled from
// before the window is made until after it has gone: one that comes while
// the window is being made closes the boxes that making it shows and ends
// the program the user's way once the window exists, without showing it; a
// signal while the program ends is ignored, so the settings file is saved.
// The files are loaded into the input pane once the window is shown.
int RunProgram(const std::string& settings_folder = SettingsFolder(),
               const std::vector<std::string>& files = {});

}  // namespace quotary
