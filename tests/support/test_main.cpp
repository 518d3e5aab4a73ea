// Every test process gets its own XDG folders (settings and data never touch
// the tester's own), the fixture resources, and a QApplication so that
// messages, timers, fonts and the settings store work as in the program.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "pemi/resources.h"
#include "support/test_support.h"

extern "C" const PemiResourceDirectory pemi_test_resources;

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("PEMI_AUDIO", "null", 0);
    pemi::test::IsolateUserFolders();
    pemi::SetProgramResources(&pemi_test_resources);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
