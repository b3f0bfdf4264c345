// Runs the tests inside the program's own application object, so that an
// error reaching the event loop meets the general error display as it would
// in the program.
#include <gtest/gtest.h>

#include "app/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    quotary::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
