// Program start: the application object with its title, the main window MF,
// the main loop. Closing the window ends the loop and the program.

#include "app/MFU.h"
#include "app/application.h"
#include "app/application_title.h"

int main(int argc, char** argv) {
    quotary::TApplication application(argc, argv);
    application.setApplicationName(
        QString::fromUtf8(quotary::kApplicationTitle.data(), quotary::kApplicationTitle.size()));
    quotary::TMF MF;
    MF.show();
    return application.exec();
}
