#include "app/program.h"

#include <QApplication>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/termination_signals.h"

namespace quotary {

int RunProgram(const std::string& settings_folder, const std::vector<std::string>& files) {
    // Made first and gone last, so that no signal meets the default action
    // while the window is made or while it saves the settings as it goes.
    TerminationSignals termination;
    // An error box of the window's start waits for the user; a request to
    // end closes it, so that the start can finish.
    const QMetaObject::Connection starting =
        QObject::connect(&termination, &TerminationSignals::received, [] { CloseModalDialogs(); });
    TMF MF(settings_folder);
    QObject::disconnect(starting);
    termination.Collect();
    if (termination.Received()) {
        // The window goes as after the user's close: its options are saved.
        return 0;
    }
    // From now on a request takes the user's way out.
    QObject::connect(&termination, &TerminationSignals::received, &MF, [&MF] { CloseProgram(MF); });
    MF.show();
    MF.OpenFiles(files);
    const int status = QApplication::exec();
    // The user closed the window: save while a failure can still be shown.
    // After a signal there is nobody to answer a box; the window's end saves
    // and a failure goes to the error stream.
    if (!termination.Received()) {
        if (const auto failure = MF.SaveSettingsNow()) {
            CurrentDialogs().ShowInformation(*failure);
        }
    }
    return status;
}

}  // namespace quotary
