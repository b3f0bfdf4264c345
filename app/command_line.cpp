#include "app/command_line.h"

#include <getopt.h>

#include <string_view>

#include "runtime/getopt_reader.h"

namespace quotary {

const char* const kWindowHelpText =
    "Usage: quotary [OPTION]... [FILE]...\n"
    "Opens the Quotary window, which turns text into an Object Pascal string\n"
    "declaration. Each FILE is loaded into the input pane at start, one after\n"
    "another; the first becomes the input file that Reload (F5) reads again.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options, such as -style NAME, -platform NAME or -reverse, work as\n"
    "in every Qt program.\n"
    "\n"
    "The options are kept in Quotary.ini beside the program, or in\n"
    "$XDG_CONFIG_HOME/quotary/ (~/.config/quotary/) when the program's folder is\n"
    "not the user's to write. quotary-cli does the same work in a terminal.\n";

const char* const kWindowVersionText =
    "quotary (Quotary) 1.1\n"
    "\u00a9 2026 Dromvale. All rights reserved.\n";

namespace {

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Qt's options that take the next argument as their value.
bool TakesAValue(std::string_view arg) {
    static const std::string_view kWithValue[] = {
        "platform",
        "platformpluginpath",
        "platformtheme",
        "plugin",
        "qwindowgeometry",
        "geometry",
        "qwindowtitle",
        "title",
        "qwindowicon",
        "icon",
        "session",
        "display",
        "name",
        "style",
        "stylesheet",
    };
    if (arg.starts_with("--")) {
        arg.remove_prefix(2);
    } else if (arg.starts_with("-")) {
        arg.remove_prefix(1);
    } else {
        return false;
    }
    for (std::string_view name : kWithValue) {
        if (arg == name) {
            return true;
        }
    }
    return false;
}

// "--hel" asks for the help as getopt_long reads it: any start of the name.
bool Abbreviates(std::string_view arg, std::string_view option) {
    return arg.size() > 2 && option.starts_with(arg);
}

}  // namespace

std::variant<WindowCommandLine, WindowUsageError> ParseWindowCommandLine(int argc, char** argv) {
    WindowCommandLine command_line;
    GetoptReader reader(argc, argv, "quotary");
    for (;;) {
        const int code = reader.Next("h", kLongOptions);
        if (code == -1) {
            break;
        }
        switch (code) {
            case 'h':
                command_line.request = WindowCommandLine::Request::Help;
                break;
            case 'V':
                command_line.request = WindowCommandLine::Request::Version;
                break;
            default:
                return WindowUsageError{reader.Diagnostic()};
        }
    }
    command_line.files = reader.Operands();
    return command_line;
}

WindowCommandLine::Request RequestBeforeQt(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || Abbreviates(arg, "--help")) {
            return WindowCommandLine::Request::Help;
        }
        if (Abbreviates(arg, "--version")) {
            return WindowCommandLine::Request::Version;
        }
        if (TakesAValue(arg)) {
            ++i;
        }
    }
    return WindowCommandLine::Request::Run;
}

}  // namespace quotary
