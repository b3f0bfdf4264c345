// Program start: the application object with its title, the main window MF,
// the main loop. Closing the window ends the loop and the program; MF is then
// destroyed, which saves the settings file.

#include "app/MFU.h"
#include "app/application.h"
#include "app/application_title.h"
#include "app/termination_signals.h"

int main(int argc, char** argv) {
    quotary::TApplication application(argc, argv);
    application.setApplicationName(
        QString::fromUtf8(quotary::kApplicationTitle.data(), quotary::kApplicationTitle.size()));
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quotary"));
    quotary::TMF MF;
    // A session's or a terminal's request to end takes the user's way out.
    quotary::TerminationSignals termination;
    QObject::connect(&termination, &quotary::TerminationSignals::received, &MF,
                     [&MF] { quotary::CloseProgram(MF); });
    MF.show();
    return application.exec();
}
