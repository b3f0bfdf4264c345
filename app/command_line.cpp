/*
 * Reads the window program's command line in two passes. RequestBeforeQt scans the raw arguments
 * by hand, while Qt's own options are still among them, and only picks out help, version or a
 * conversion; it reports no errors. ParseWindowCommandLine then reads what Qt left through getopt,
 * and is where wrong values, clashing options and misplaced operands are told. Both know the
 * option names, so a new option that must be seen before Qt starts needs an entry in each.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <optional>
#include <string>
#include <string_view>

#include "runtime/conversions.h"
#include "runtime/getopt_reader.h"

namespace quotary {

const char* const kWindowHelpText =
    "Usage: quotary [OPTION]... [FILE]...\n"
    "  or:  quotary --to-declaration | --to-text [--keep-for=SECONDS]\n"
    "Opens the Quotary window, which turns text into an Object Pascal string\n"
    "declaration. Each FILE is loaded into the input pane at start, one after\n"
    "another; the first becomes the input file that Reload (F5) reads again.\n"
    "\n"
    "  -h, --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "      --to-declaration  put the declaration of the clipboard's text on the\n"
    "                        clipboard, made with the window's name, form, prefix,\n"
    "                        comment style and output options; no window opens\n"
    "      --to-text         put the text of the clipboard's declaration on the\n"
    "                        clipboard; no window opens\n"
    "      --keep-for=SECONDS\n"
    "                        after a conversion on X11, keep its result for\n"
    "                        other programs at most this long, 0 to 86400\n"
    "                        (default: until another program takes the\n"
    "                        clipboard)\n"
    "\n"
    "A conversion tells its result in a desktop notification, or on standard\n"
    "error where no notification service runs, and never writes the settings\n"
    "file. Exit status: 0 success; 1 nothing converted; 2 usage error.\n"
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

// The codes start at 256, above any character value, so none can be mistaken for a short option
// such as 'h'.
enum LongOnly : int {
    kVersion = 256,
    kToDeclaration,
    kToText,
    kKeepFor,
};

// getopt_long finds the end of the table by the entry of zeros, which must stay last.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"to-declaration", no_argument, nullptr, kToDeclaration},
    {"to-text", no_argument, nullptr, kToText},
    {"keep-for", required_argument, nullptr, kKeepFor},
    {nullptr, 0, nullptr, 0},
};

// Expects one of the two conversions; any other request would be named --to-text.
const char* OptionOf(WindowCommandLine::Request conversion) {
    return conversion == WindowCommandLine::Request::ToDeclaration ? "--to-declaration"
                                                                   : "--to-text";
}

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
    // Names are compared whole, so "-style=fusion" does not match: it carries its value itself,
    // and the argument after it must not be passed over.
    for (std::string_view name : kWithValue) {
        if (arg == name) {
            return true;
        }
    }
    return false;
}

// "--hel" asks for the help as getopt_long reads it: any start of the name.
bool Abbreviates(std::string_view arg, std::string_view option) {
    // The size test keeps out "-" and "--", which begin every long option; "--v" is the shortest
    // that matches --version.
    return arg.size() > 2 && option.starts_with(arg);
}

}  // namespace

bool IsClipboardConversion(WindowCommandLine::Request request) {
    using Request = WindowCommandLine::Request;
    return request == Request::ToDeclaration || request == Request::ToText;
}

std::variant<WindowCommandLine, WindowUsageError> ParseWindowCommandLine(int argc, char** argv) {
    using Request = WindowCommandLine::Request;
    WindowCommandLine command_line;
    std::optional<Request> answer;      // the help or the version
    std::optional<Request> conversion;  // a conversion of the clipboard
    bool keep_for_given = false;
    GetoptReader reader(argc, argv, "quotary");
    for (;;) {
        const int code = reader.Next("h", kLongOptions);
        if (code == -1) {
            break;
        }
        switch (code) {
            case 'h':
                // Noted, not returned, so that the remaining options are still read: a faulty one
                // after it gives a usage error.
                answer = Request::Help;
                break;
            case kVersion:
                answer = Request::Version;
                break;
            case kToDeclaration:
            case kToText: {
                const Request asked =
                    code == kToDeclaration ? Request::ToDeclaration : Request::ToText;
                // The same conversion given twice is accepted; only the two different ones clash.
                if (conversion && *conversion != asked) {
                    return WindowUsageError{"--to-declaration cannot be combined with --to-text"};
                }
                conversion = asked;
                break;
            }
            case kKeepFor: {
                const std::string value = optarg != nullptr ? optarg : "";
                const auto seconds = TryStrToInt(value);
                // Both bounds are allowed: 0 and 86400 pass, -1 and 86401 are refused, as is a
                // value that gives no number. If the option is repeated, the last time counts.
                if (!seconds || *seconds < 0 || *seconds > WindowCommandLine::kMostKeepForSeconds) {
                    return WindowUsageError{"invalid time '" + value + "' (0 to " +
                                            std::to_string(WindowCommandLine::kMostKeepForSeconds) +
                                            " seconds)"};
                }
                command_line.keep_for_seconds = *seconds;
                keep_for_given = true;
                break;
            }
            default:
                return WindowUsageError{reader.Diagnostic()};
        }
    }
    command_line.files = reader.Operands();
    // The help and the version are answered whatever else is asked.
    if (answer) {
        // Returning here skips the checks below, so "--help --to-text FILE" is no error.
        command_line.request = *answer;
        return command_line;
    }
    if (conversion) {
        if (!command_line.files.empty()) {
            return WindowUsageError{std::string(OptionOf(*conversion)) + " takes no FILE"};
        }
        command_line.request = *conversion;
    } else if (keep_for_given) {
        return WindowUsageError{"--keep-for goes with --to-declaration or --to-text"};
    }
    return command_line;
}

WindowCommandLine::Request RequestBeforeQt(int argc, char** argv) {
    using Request = WindowCommandLine::Request;
    // Help and version return at once, while a conversion is only remembered and the scan goes on:
    // "--to-text --help" asks for the help.
    Request conversion = Request::Run;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "-h" || Abbreviates(arg, "--help")) {
            return Request::Help;
        }
        if (Abbreviates(arg, "--version")) {
            return Request::Version;
        }
        // Which one a conversion is matters not here: a wrong command line
        // is told once the application object has taken Qt's options.
        const std::string_view name = arg.substr(0, arg.find('='));
        // A start that fits both names, such as "--to", counts as a conversion here, and getopt
        // refuses it later as ambiguous. Cutting at '=' lets "--to-text=x" count too, although the
        // option takes no value.
        if (Abbreviates(name, "--to-declaration")) {
            conversion = Request::ToDeclaration;
        } else if (Abbreviates(name, "--to-text")) {
            conversion = Request::ToText;
        }
        // In "-title --help" the second word is the title, not a request for help. A value missing
        // at the end only ends the loop.
        if (TakesAValue(arg)) {
            ++i;
        }
    }
    return conversion;
}

}  // namespace quotary
