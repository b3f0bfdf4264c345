#include "app/clipboard_command.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "app/background_run.h"
#include "app/clipboard_conversion.h"
#include "app/clipboard_reading.h"
#include "app/command_line.h"
#include "app/desktop_notification.h"
#include "app/error_display.h"
#include "app/wayland_clipboard.h"
#include "settings/settings_file.h"
#include "settings/stored_settings.h"
#include "ui/pane/pane_clipboard.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {

namespace {

constexpr char kNoDisplay[] = "no X11 or Wayland display";
constexpr char kNoAnswer[] = "the clipboard's owner did not answer";
// How long an owner of the clipboard may take for each request.
constexpr int kAnswerSeconds = 5;

// Where the clipboard is: X11's first, which Xwayland shares with Wayland's
// and which a program without a window may read and set.
enum class ClipboardDisplay { X11, Wayland, None };

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

ClipboardDisplay FindClipboardDisplay() {
    if (IsSet("DISPLAY") && X11DisplayAnswers()) {
        return ClipboardDisplay::X11;
    }
    return IsSet("WAYLAND_DISPLAY") ? ClipboardDisplay::Wayland : ClipboardDisplay::None;
}

// In a notification, or on standard error where no notification service
// runs or no display would show one.
void Tell(const std::string& message, bool converted, ClipboardDisplay display) {
    const QString summary =
        converted ? QStringLiteral("Clipboard converted") : QStringLiteral("Clipboard unchanged");
    if (display == ClipboardDisplay::None ||
        !ShowDesktopNotification(summary, FromBytes(message))) {
        std::cerr << "quotary: " << message << '\n';
    }
}

ClipboardResult Convert(WindowCommandLine::Request request,
                        const std::optional<std::string>& clipboard) {
    auto settings = ReadStoredSettings(SettingsFilePath().value_or(""));
    if (const auto* problem = std::get_if<std::string>(&settings)) {
        return {false, *problem, {}};
    }
    const StoredSettings& stored = std::get<StoredSettings>(settings);
    if (request == WindowCommandLine::Request::ToText) {
        return TextOfClipboard(clipboard, stored.options.output.strings);
    }
    return DeclarationOfClipboard(clipboard, stored);
}

// Reads the clipboard, converts it and puts the result there.
ClipboardResult ConvertOn(ClipboardDisplay display, WindowCommandLine::Request request) {
    const ClipboardReading reading = display == ClipboardDisplay::X11
                                         ? ReadX11Clipboard(kAnswerSeconds)
                                         : ReadWaylandClipboard(kAnswerSeconds);
    switch (reading.outcome) {
        case ClipboardReading::Outcome::NoAnswer:
            return {false, kNoAnswer, {}};
        case ClipboardReading::Outcome::Failed:
            return {false, reading.bytes, {}};
        case ClipboardReading::Outcome::NoText:
        case ClipboardReading::Outcome::Text:
            break;
    }
    ClipboardResult result = Convert(request, reading.outcome == ClipboardReading::Outcome::Text
                                                  ? std::optional(reading.bytes)
                                                  : std::nullopt);
    if (!result.converted) {
        return result;
    }
    if (display == ClipboardDisplay::Wayland) {
        if (auto failure = WriteWaylandClipboard(result.text, kAnswerSeconds)) {
            return {false, *failure, {}};
        }
    } else if (!SystemPaneClipboard()->PutText(result.text, false)) {
        return {false, ErrorDisplayText("Clipboard copy operation failed"), {}};
    }
    return result;
}

// Serves the clipboard until another program takes it or the time, if one
// is given, is up. Only then may a clipboard manager have it: handing it
// over as the program ends loses it with some of them.
void KeepClipboard(std::optional<int> seconds) {
    if (seconds == 0) {
        return;
    }
    // Our own setting told its change before this connection was made: any
    // change from now on is another owner's.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp,
                     &QCoreApplication::quit);
    if (seconds) {
        QTimer::singleShot(std::chrono::seconds(*seconds), qApp, &QCoreApplication::quit);
    }
    QGuiApplication::exec();
}

}  // namespace

int ConvertClipboard(int& argc, char** argv) {
    const ClipboardDisplay display = FindClipboardDisplay();
    // Qt's clipboard serves X11; Wayland's is wl-copy's, and the rest wants
    // no display: Qt's plugin that has none.
    ::setenv("QT_QPA_PLATFORM", display == ClipboardDisplay::X11 ? "xcb" : "offscreen", 1);
    QGuiApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quotary"));
    application.setApplicationName(QStringLiteral("Quotary"));
    application.setApplicationVersion(QStringLiteral("1.1"));

    const auto parsed = ParseWindowCommandLine(argc, argv);
    const auto* command_line = std::get_if<WindowCommandLine>(&parsed);
    if (command_line == nullptr || !IsClipboardConversion(command_line->request)) {
        std::cerr << "quotary: "
                  << (command_line == nullptr ? std::get<WindowUsageError>(parsed).message
                                              : "no conversion asked for")
                  << "\nTry 'quotary --help' for more information.\n";
        return 2;
    }

    ClipboardResult result{false, kNoDisplay, {}};
    try {
        if (display != ClipboardDisplay::None) {
            result = ConvertOn(display, command_line->request);
        }
    } catch (const std::exception& error) {
        result = {false, ErrorDisplayText(error.what()), {}};
    }
    Tell(result.message, result.converted, display);
    if (!result.converted) {
        return 1;
    }
    ReleaseCaller(0);
    if (display == ClipboardDisplay::X11) {
        KeepClipboard(command_line->keep_for_seconds);
    }
    return 0;
}

}  // namespace quotary
