// The PIM tests need a QApplication (the panel is made of widgets).  Like
// every unit test process they get their own XDG folders.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "support/test_support.h"

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("PEMI_AUDIO", "null", 0);
    pemi::test::IsolateUserFolders();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
