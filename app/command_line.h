#pragma once
// The window program's command line: FILE operands to load at start, --help
// and --version, or a conversion of the clipboard without the window. Qt's
// own options (-style, -platform, -reverse, ...) are Qt's: the application
// object takes them out before the rest is parsed.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quotary {

struct WindowCommandLine {
    enum class Request { Run, Help, Version, ToDeclaration, ToText };
    Request request = Request::Run;
    // Loaded into the input pane one after another; the first is the file
    // that Reload and the settings remember.
    std::vector<std::string> files;
    // How long a conversion's result is kept for other programs at most;
    // none: until another program takes the clipboard.
    std::optional<int> keep_for_seconds;

    static constexpr int kMostKeepForSeconds = 86400;
};

bool IsClipboardConversion(WindowCommandLine::Request request);

// getopt_long's diagnostic or ours, without the program's name in front.
struct WindowUsageError {
    std::string message;
};

// Parses what Qt left of the command line (argv[0] first).
std::variant<WindowCommandLine, WindowUsageError> ParseWindowCommandLine(int argc, char** argv);

// Whether the command line asks for the help or the version, which are
// answered before the application object is made, so without a display, or
// for a conversion of the clipboard, which makes no window. The values of
// Qt's own options are passed over; "--" ends the options.
WindowCommandLine::Request RequestBeforeQt(int argc, char** argv);

extern const char* const kWindowHelpText;
extern const char* const kWindowVersionText;

}  // namespace quotary
