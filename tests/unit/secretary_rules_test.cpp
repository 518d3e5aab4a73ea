// Small rules of her address-book and launcher conversations: a damaged
// card's birthday preset, the star sign of a birthday, the blood-type remark
// of two types, the dropped paths the launcher can keep.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "conversations/address_talk.h"
#include "conversations/launcher_talk.h"
#include "pemi/big5.h"

namespace pemi {
namespace {

// Each pair of cases is the last day of one sign and the first day of the next, so an off-by-one
// at any boundary fails; days from 22 December through 20 January, across the year's turn, give no
// sign.
TEST(SecretaryRules, StarSignsByTheirFirstAndLastDays) {
    struct Case {
        int month, day;
        char sign;  // 0: none (22 December - 20 January)
    } cases[] = {
        {1, 20, 0},    {1, 21, 'A'},  {2, 18, 'A'},  {2, 19, 'B'}, {3, 20, 'B'},  {3, 21, 'C'},  {3, 25, 'C'},
        {5, 21, 'D'},  {5, 22, 'E'},  {7, 22, 'F'},  {7, 23, 'G'}, {9, 23, 'H'},  {9, 24, 'I'},  {10, 23, 'I'},
        {10, 24, 'J'}, {11, 22, 'J'}, {11, 23, 'K'}, {12, 21, 'K'}, {12, 22, 0},  {12, 31, 0},   {1, 1, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(StarSign(c.month, c.day), c.sign) << c.month << "/" << c.day;
}

// The expected presets show the fallbacks: unreadable or empty text gives 1990/1/1, a missing day
// becomes 1, a day past the month's end is clamped (2000/2/30 to 2/29), an out-of-range year or
// month drops to the whole default, and an unreadable month keeps the year but takes 1/1.
TEST(SecretaryRules, ABirthdayPresetReadsWhatItCanOfADamagedCard) {
    struct Case {
        const char *stored;
        Ymd preset;
    } cases[] = {
        {"1985/7/20", {1985, 7, 20}}, {"", {1990, 1, 1}},         {"abc", {1990, 1, 1}},
        {"1990/2", {1990, 2, 1}},     {"2000/2/30", {2000, 2, 29}}, {"1800/13/40", {1990, 1, 1}},
        {"2001/x/5", {2001, 1, 1}},
    };
    for (const Case &c : cases) {
        const Ymd got = BirthdayPreset(c.stored);
        EXPECT_EQ(got.year, c.preset.year) << c.stored;
        EXPECT_EQ(got.month, c.preset.month) << c.stored;
        EXPECT_EQ(got.day, c.preset.day) << c.stored;
    }
}

// Swapped types with the woman flag flipped give neighbouring codes (A,B,false is [52A]; B,A,true
// is [53A]); an unknown or empty type gives no remark.
TEST(SecretaryRules, BloodTypesInEitherOrderAndAWomansColumn) {
    struct Case {
        const char *person, *user;
        bool woman;
        const char *code;  // nullptr: no remark
    } cases[] = {
        {"A", "B", false, "[52A]"},  {"B", "A", true, "[53A]"},  {"AB", "A", false, "[54A]"},
        {"O", "A", true, "[57A]"},   {"B", "AB", false, "[61A]"}, {"O", "B", true, "[64A]"},
        {"AB", "O", false, "[69A]"}, {"A", "A", true, "[51A]"},   {"B", "B", false, "[59A]"},
        {"AB", "AB", true, "[68A]"}, {"O", "O", false, "[74A]"},  {"A", "C", false, nullptr},
        {"", "B", true, nullptr},    {"A", "", false, nullptr},
    };
    for (const Case &c : cases) {
        const char *got = BloodRemarkCode(c.person, c.user, c.woman);
        // No remark must be a null pointer rather than an empty string, so that case compares
        // pointers.
        if (!c.code) EXPECT_EQ(got, nullptr) << c.person << " " << c.user;
        else EXPECT_STREQ(got, c.code) << c.person << " " << c.user;
    }
}

TEST(SecretaryRules, TheLauncherKeepsOnlyPathsItCanWriteAndFindAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    // Creates an empty file and reports whether it could be opened for writing.
    auto make = [&](const QString &name) {
        QFile f(base + "/" + name);
        return f.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(make(QStringLiteral("Report.TXT")));
    ASSERT_TRUE(make(QStringLiteral("한국.txt")));
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("quantigrovex")));
    // The part after the temporary base is 200 + 1 + 80 = 281 bytes, so the whole path is always
    // over the 255-byte limit.
    const QString deep = base + "/" + QString(260, QLatin1Char('x')).left(200) + "/" + QString(80, QLatin1Char('y'));
    ASSERT_TRUE(QDir().mkpath(deep));
    struct Case {
        QString path;
        bool kept;
    } cases[] = {
        {base + "/Report.TXT", true},
        {base + "/quantigrovex", true},
        {base + "/한국.txt", false},      // Big5 cannot hold the name
        {base + "/gone.txt", false},      // not there
        {deep, false},                    // over 255 bytes
    };
    for (const Case &c : cases) {
        std::string big5, why;
        EXPECT_EQ(KeepablePath(c.path, &big5, &why), c.kept) << c.path.toStdString();
        // The kept paths here are ASCII, so their Big5 form equals the UTF-8 text; every refusal
        // must give a reason.
        if (c.kept) EXPECT_EQ(big5, c.path.toStdString());
        else EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace pemi
