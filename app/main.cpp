// Program start: the help or the version, which need no display; a
// conversion of the clipboard, which makes no window (clipboard_command.h);
// else the application object, which takes Qt's own options out of the
// command line, then the rest of the command line, the main window MF and the
// main loop (program.h). Closing the window ends the loop and the program; MF
// is then destroyed, which saves the settings file.

#include <iostream>
#include <variant>

#include "app/application.h"
#include "app/background_run.h"
#include "app/clipboard_command.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/program_icon.h"
#include "runtime/file_io.h"
#include "settings/settings_file.h"

namespace {

int Answer(quotary::WindowCommandLine::Request request) {
    using Request = quotary::WindowCommandLine::Request;
    std::cout << (request == Request::Help ? quotary::kWindowHelpText
                                           : quotary::kWindowVersionText);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quotary;
    SetProgramInvocation(argc > 0 ? argv[0] : nullptr);
    if (const auto request = RequestBeforeQt(argc, argv);
        request == WindowCommandLine::Request::Help ||
        request == WindowCommandLine::Request::Version) {
        return Answer(request);
    } else if (IsClipboardConversion(request)) {
        // The command ends once the clipboard holds the result, which the
        // work goes on serving in the background.
        return RunReleasingCaller([&] { return ConvertClipboard(argc, argv); });
    }
    TApplication application(argc, argv);
    // The window's class for the window system (WM_CLASS): the desktop
    // entry's StartupWMClass names it, so it carries no version.
    application.setApplicationName(QStringLiteral("Quotary"));
    application.setApplicationVersion(QStringLiteral("1.1"));
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quotary"));
    QApplication::setWindowIcon(ProgramIcon());

    const auto parsed = ParseWindowCommandLine(argc, argv);
    if (const auto* error = std::get_if<WindowUsageError>(&parsed)) {
        std::cerr << "quotary: " << error->message << "\n"
                  << "Try 'quotary --help' for more information.\n";
        return 2;
    }
    const WindowCommandLine& command_line = std::get<WindowCommandLine>(parsed);
    if (command_line.request != WindowCommandLine::Request::Run) {
        return Answer(command_line.request);
    }
    // The window writes its settings file: a folder in the user's
    // configuration is made for it when it is missing.
    const std::string settings_folder = SettingsFolder();
    MakeSettingsFolder(settings_folder);
    return RunProgram(settings_folder, command_line.files);
}
