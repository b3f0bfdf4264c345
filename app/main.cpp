// Program start: the application object with its title, then the main
// window MF and the main loop (program.h). Closing the window ends the loop
// and the program; MF is then destroyed, which saves the settings file.

#include "app/application.h"
#include "app/application_title.h"
#include "app/program.h"
#include "runtime/file_io.h"

int main(int argc, char** argv) {
    quotary::SetProgramInvocation(argc > 0 ? argv[0] : nullptr);
    quotary::TApplication application(argc, argv);
    application.setApplicationName(
        QString::fromUtf8(quotary::kApplicationTitle.data(), quotary::kApplicationTitle.size()));
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quotary"));
    return quotary::RunProgram();
}
