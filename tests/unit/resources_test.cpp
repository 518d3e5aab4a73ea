/*
 * Checks where pictures and banks are found. CDIB::Load resolves a Windows-style bitmap name in
 * the program folder first, then bank 0, then bank 1, and uses the found bits in place.
 * BankCandidates lists the files a bank may live in, and OpenBank opens the first one that exports
 * the named handle function. The ResourceOrder fixture points the global program folder at the
 * fixture directory for each test.
 */
#include <gtest/gtest.h>

#include "pemi/paths.h"
#include "pemi/resources.h"
#include "presentation/dib.h"
#include "presentation/image_bank.h"

namespace pemi {
namespace {

constexpr uint16_t kRed = 0x7C00, kBlue = 0x001F;

class ResourceOrder : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(PEMI_FIXTURE_DIR); }
    // The program folder is process-wide, so it is cleared here or later tests would still look in
    // the fixture directory.
    void TearDown() override { SetProgramFolder({}); }
    CImageBank banks_;
};

TEST_F(ResourceOrder, ProgramThenBankZeroThenBankOne) {
    struct Case {
        const char *name;
        uint16_t colour;
    } cases[] = {
        {"BMPS\\IN_PROGRAM.BMP", kRed},   // program red, bank 0 blue
        {"BMPS\\IN_BOTH.BMP", kBlue},     // bank 0 blue, bank 1 red
        {"bmps\\only_in_one.bmp", kRed},  // names are case-insensitive
    };
    for (const Case &c : cases) {
        CDIB dib;
        ASSERT_TRUE(dib.Load(c.name, &banks_)) << c.name;
        EXPECT_EQ(dib.GetWidth(), 2);
        EXPECT_EQ(dib.Pixel(1, 1), c.colour) << c.name;
        // Bits used in place point into the bank or program resource rather than a copy the CDIB
        // must free.
        EXPECT_FALSE(dib.OwnsBits());  // used in place
    }
}

TEST_F(ResourceOrder, APictureFoundNowhereLeavesTheOldOne) {
    CDIB dib;
    EXPECT_FALSE(dib.Load("BMPS\\NOWHERE.BMP", &banks_));
    // A fresh CDIB already holds a 16-wide picture of its own, and a failed load keeps it.
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_TRUE(dib.OwnsBits());
}

TEST(Banks, CandidatesFollowTheInstallFolder) {
    SetProgramFolder("/opt/pemi");
    auto c = BankCandidates("PemiVw0.so", "PVW0.epd", "/media/cd");
    // Cleared before the check, so a failing expectation cannot leave the folder set for other
    // tests.
    SetProgramFolder({});
    EXPECT_EQ(c, (std::vector<std::string>{"/opt/pemi/PemiVw0.so", "/media/cd/PVW0.epd", "/media/cd/Disk1/PVW0.epd",
                                           "/media/cd/Disk2/PVW0.epd"}));
}

TEST(Banks, ALibraryWithoutTheHandleFunctionIsSkipped) {
    const std::string dir = PEMI_FIXTURE_DIR;
    // Bank 0 exports GetViewHandle, not GetWaveHandle.
    EXPECT_EQ(OpenBank({dir + "/PemiVw0.so"}, "GetWaveHandle"), nullptr);
    // The missing file is passed over and the next candidate is opened.
    auto bank = OpenBank({dir + "/missing.so", dir + "/PemiVw0.so"}, "GetViewHandle");
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->module.Find("DIB", "BMPS_IN_BOTH_BMP"));
}

TEST(Banks, TheBuiltBanksExportTheirHandles) {
    const std::string dir = PEMI_BIN_DIR;
    const struct {
        const char *file, *fn;
    } banks[] = {{"PemiVw0.so", "GetViewHandle"}, {"PemiVw1.so", "GetViewHandle"},
                 {"PemiWav0.so", "GetWaveHandle"}, {"PemiBGM.so", "GetGBMHandle"}};
    for (auto b : banks) EXPECT_NE(OpenBank({dir + "/" + b.file}, b.fn), nullptr) << b.file;
}

}  // namespace
}  // namespace pemi

namespace pemi {
namespace {

TEST(Paths, WindowsNamesBecomeLocalPathsWithoutSplittingBig5) {
    const std::string folder = PEMI_FIXTURE_DIR;
    // Case is ignored where the exact spelling does not exist.
    EXPECT_EQ(LocalPath(folder + "\\pemivw0.SO"), folder + "/PemiVw0.so");
    // 許 is 0xB3 0x5C: its trail byte is a backslash and must stay one.
    EXPECT_EQ(LocalPath("Voices\\\xB3\x5C.wav"), "Voices/\xB3\x5C.wav");
}

}  // namespace
}  // namespace pemi
