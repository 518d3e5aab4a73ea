/*
 * These tests cover two start-up helpers. One turns a stored "x,y" text into a window position: it
 * checks each coordinate against the screen size and replaces it with 10 or 30 on its own. The
 * other is the image-bank check, which reports each missing bank with every path searched for it,
 * in order, and builds a message naming only those banks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pemi/paths.h"
#include "presentation/image_bank.h"
#include "support/test_support.h"
#include "ui/main_frame.h"

namespace pemi {
namespace {

// A value outside 0 up to the width or height, or missing, falls back alone. For example
// "1024,150" keeps y and gives x 10, "300" keeps x and gives y 30, and negative values are kept.
TEST(WindowPosition, EachCoordinateFallsBackOnItsOwn) {
    struct Case {
        const char *stored;
        int x, y;
    } cases[] = {
        {"10,30", 10, 30},    {"200,150", 200, 150}, {"1024,150", 10, 150},  // x not less than the width
        {"200,768", 200, 30}, {"-5,-7", -5, -7},      {"", 10, 30},
        {"abc", 10, 30},      {"300", 300, 30},
    };
    for (const Case &c : cases) {
        QPoint p = WindowPosition(c.stored, 1024, 768);
        EXPECT_EQ(p.x(), c.x) << c.stored;
        EXPECT_EQ(p.y(), c.y) << c.stored;
    }
}

// The order searched is the program folder's .so, then the install folder's PVW1.epd, then that
// file in Disk1 and Disk2.
TEST(MissingBanks, TheMessageNamesEachMissingBankAndWhereItWasLookedFor) {
    const std::string folder = test::TempFolder();
    SetProgramFolder(folder);
    // Bank 0 is there (the fixture's), bank 1 is not.
    std::filesystem::copy_file(PEMI_FIXTURE_DIR "/PemiVw0.so", folder + "/PemiVw0.so");
    CImageBank banks("/opt/pemi-install");
    EXPECT_FALSE(banks.Open());
    const std::vector<MissingBank> missing = banks.Missing();
    // The program folder is reset before the assertions, so a failing ASSERT cannot leave it set
    // for later tests.
    SetProgramFolder({});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].name, "PemiVw1.so");
    EXPECT_EQ(missing[0].searched,
              (std::vector<std::string>{folder + "/PemiVw1.so", "/opt/pemi-install/PVW1.epd",
                                        "/opt/pemi-install/Disk1/PVW1.epd", "/opt/pemi-install/Disk2/PVW1.epd"}));
    const std::string text = MissingBanksMessage(missing);
    EXPECT_NE(text.find("PemiVw1.so"), std::string::npos);
    for (const std::string &path : missing[0].searched) EXPECT_NE(text.find(path), std::string::npos) << path;
    EXPECT_EQ(text.find("PemiVw0.so"), std::string::npos);  // the bank that is there is not named
}

}  // namespace
}  // namespace pemi
