#include "app/clipboard_command.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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
#include "app/clipboard_manager.h"
#include "app/command_line.h"
#include "app/desktop_notification.h"
#include "app/error_display.h"
#include "settings/settings_file.h"
#include "settings/stored_settings.h"
#include "ui/pane/pane_clipboard.h"
#include "ui/pane/pane_mime.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {

namespace {

// A Wayland client without a focused window of its own may neither read nor
// set the clipboard; an X11 client may, through Xwayland too, whose
// clipboard the desktop shares with Wayland's. Qt's -platform still wins.
void PreferX11() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
}

// In a notification, or on standard error where no notification service runs.
void Tell(const std::string& message, bool converted) {
    const QString summary =
        converted ? QStringLiteral("Clipboard converted") : QStringLiteral("Clipboard unchanged");
    if (!ShowDesktopNotification(summary, FromBytes(message))) {
        std::cerr << "quotary: " << message << '\n';
    }
}

std::optional<std::string> ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return BytesFromMimeData(*data);
}

ClipboardResult Convert(WindowCommandLine::Request request) {
    auto settings = ReadStoredSettings(SettingsFilePath().value_or(""));
    if (const auto* problem = std::get_if<std::string>(&settings)) {
        return {false, *problem, {}};
    }
    const StoredSettings& stored = std::get<StoredSettings>(settings);
    if (request == WindowCommandLine::Request::ToText) {
        return TextOfClipboard(ClipboardText(), stored.options.output.strings);
    }
    return DeclarationOfClipboard(ClipboardText(), stored);
}

// Serves the clipboard until another program takes it or the time is up; a
// clipboard manager, where one runs, takes the content over as the
// application object goes, which Qt asks of it.
void KeepClipboard(int seconds) {
    if (seconds == 0 || ClipboardManagerRuns()) {
        return;
    }
    // Our own setting told its change before this connection was made: any
    // change from now on is another owner's.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp,
                     &QCoreApplication::quit);
    QTimer::singleShot(std::chrono::seconds(seconds), qApp, &QCoreApplication::quit);
    QGuiApplication::exec();
}

}  // namespace

int ConvertClipboard(int& argc, char** argv) {
    PreferX11();
    QGuiApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Quotary"));
    application.setApplicationVersion(QStringLiteral("1.1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quotary"));

    const auto parsed = ParseWindowCommandLine(argc, argv);
    const auto* command_line = std::get_if<WindowCommandLine>(&parsed);
    if (command_line == nullptr || !IsClipboardConversion(command_line->request)) {
        std::cerr << "quotary: "
                  << (command_line == nullptr ? std::get<WindowUsageError>(parsed).message
                                              : "no conversion asked for")
                  << "\nTry 'quotary --help' for more information.\n";
        return 2;
    }

    ClipboardResult result;
    try {
        result = Convert(command_line->request);
        if (result.converted && !SystemPaneClipboard()->PutText(result.text, false)) {
            result = {false, ErrorDisplayText("Clipboard copy operation failed"), {}};
        }
    } catch (const std::exception& error) {
        result = {false, ErrorDisplayText(error.what()), {}};
    }
    Tell(result.message, result.converted);
    if (!result.converted) {
        return 1;
    }
    ReleaseCaller(0);
    KeepClipboard(command_line->keep_for_seconds);
    return 0;
}

}  // namespace quotary
