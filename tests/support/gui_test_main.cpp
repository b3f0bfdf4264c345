// The main() of the widget tests: a Qt application on the offscreen platform
// (the default, so that listing the tests at build time needs no display).
// The window's tests run inside the program's own application object, so
// that an error reaching the event loop meets the general error display as
// it would in the program.
#include <gtest/gtest.h>

#include <QApplication>

#if defined(QUOTARY_PROGRAM_APPLICATION)
#include "app/application.h"
using TestApplication = quotary::TApplication;
#else
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
