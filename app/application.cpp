/*
 * Each event delivery runs inside RunShowingErrors; if an error cuts it short, the event counts as
 * not handled.
 */
#include "app/application.h"

#include "app/error_display.h"

namespace quotary {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace quotary
