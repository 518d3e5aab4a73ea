// The rules of the opening, profile, album and monitor without their windows:
// star signs and the dates the profile takes, the settings read back from
// damaged values, the album's labels, availability and paging, the monitor's
// clock normalisation, its "-date" option and the real-minute follower.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/settings.h"
#include "extras/album_pages.h"
#include "extras/monitor_clock.h"
#include "extras/profile_rules.h"
#include "pemi/big5.h"
#include "pemi/registry.h"

namespace pemi {
namespace {

// The table pins both edges of each sign, e.g. 1/20 is still 摩羯座 (key L) while 1/21 already gives
// 水瓶座 (key A). The 12/22, 12/31 and 1/1 rows check that the one sign spanning the year's end is
// found on both sides of it, and 2/29 that a leap day maps like its neighbours.
TEST(Profile, StarSignsCoverTheWholeYear) {
    const struct {
        int month, day;
        const char *name, *key;
    } cases[] = {
        {1, 20, "摩羯座", "L"}, {1, 21, "水瓶座", "A"}, {2, 18, "水瓶座", "A"}, {2, 19, "雙魚座", "B"},
        {3, 14, "雙魚座", "B"}, {3, 20, "雙魚座", "B"}, {3, 21, "牡羊座", "C"}, {5, 21, "金牛座", "D"},
        {5, 22, "雙子座", "E"}, {7, 22, "巨蟹座", "F"}, {8, 22, "獅子座", "G"}, {9, 23, "處女座", "H"},
        {10, 23, "天秤座", "I"}, {11, 22, "天蠍座", "J"}, {12, 21, "射手座", "K"}, {12, 22, "摩羯座", "L"},
        {1, 5, "摩羯座", "L"}, {12, 31, "摩羯座", "L"}, {1, 1, "摩羯座", "L"}, {2, 29, "雙魚座", "B"},
    };
    for (const auto &c : cases) {
        const auto sign = StarSignOf(c.month, c.day);
        // ASSERT rather than EXPECT because the next two lines dereference sign; the streamed
        // month/day names the failing row.
        ASSERT_TRUE(sign) << c.month << "/" << c.day;
        // The sign's name comes back in Big5, so it is converted to UTF-8 before comparing with
        // this file's literals.
        EXPECT_EQ(Big5ToUtf8(sign->name), c.name) << c.month << "/" << c.day;
        EXPECT_EQ(sign->key, c.key) << c.month << "/" << c.day;
    }
    // Every day of a leap year has exactly one of the twelve.
    std::set<std::string> keys;
    // The 12×31 grid includes impossible days such as 4/31. StarSignOf returns empty for those
    // (checked below), so only real days, 2/29 included, add keys, and a set of size 12 shows
    // every sign is reached.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            if (auto s = StarSignOf(m, d)) keys.insert(s->key);
    EXPECT_EQ(keys.size(), 12u);
    // An impossible day and month 13 both yield nothing, so the lookup checks the date itself and
    // not only the sign boundaries.
    EXPECT_FALSE(StarSignOf(4, 31));
    EXPECT_FALSE(StarSignOf(13, 1));
}

TEST(Profile, BirthdaysAndBedtimes) {
    // 2/29 is accepted with no year given, so a birthday is only a month and a day.
    EXPECT_TRUE(ValidBirthday(2, 29));
    EXPECT_FALSE(ValidBirthday(2, 30));
    EXPECT_FALSE(ValidBirthday(4, 31));
    EXPECT_TRUE(ValidBirthday(12, 31));
    EXPECT_FALSE(ValidBirthday(0, 1));
    EXPECT_FALSE(ValidBirthday(1, 0));
    // Bedtimes are a 24-hour clock with hours 0–23 and minutes 0–59; 24:00 is refused rather than
    // read as midnight.
    EXPECT_TRUE(ValidBedtime(23, 59));
    EXPECT_FALSE(ValidBedtime(24, 0));
    EXPECT_FALSE(ValidBedtime(0, 60));
    EXPECT_FALSE(ValidBedtime(-1, 0));
    // Fields: empty or over four characters read as 0.
    EXPECT_EQ(FieldNumber(""), 0);
    // Five characters give 0 even when all are digits, while the four-character "0031" reads as 31
    // despite its leading zeros; letters also give 0.
    EXPECT_EQ(FieldNumber("12345"), 0);
    EXPECT_EQ(FieldNumber("0031"), 31);
    EXPECT_EQ(FieldNumber("ab"), 0);
}

// Each field is damaged in its own way, and ReadProfile still returns values in range: 99 for the
// day lands on 31, 99 for the hour on 23 and -5 for the minute on 0, and the unreadable month
// lands on 1.
TEST(Profile, DamagedSettingsReadAsNumbersInRange) {
    using namespace settings;
    CRegistryStore reg;
    reg.WriteString(kInitial, kBirthMonth, "abc");
    reg.WriteString(kInitial, kBirthDay, "99");
    reg.WriteString(kInitial, kBedHour, "99");
    reg.WriteString(kInitial, kBedMinute, "-5");
    reg.WriteString(kInitial, kBlood, "Z");
    reg.WriteString(kInitial, kBgm, "0");
    const Profile p = ReadProfile(reg);
    EXPECT_EQ(p.birthMonth, 1);
    EXPECT_EQ(p.birthDay, 31);
    EXPECT_EQ(p.bedHour, 23);
    EXPECT_EQ(p.bedMinute, 0);
    // An unknown blood letter maps to the final index of the blood-type list instead of failing.
    EXPECT_EQ(p.blood, kBloodTypes - 1);  // 不知道
    // Voices were never written and come back on; BGM "0" turns music off.
    EXPECT_TRUE(p.voices);
    EXPECT_FALSE(p.music);
    // Reading wrote nothing back.
    EXPECT_EQ(reg.Read(kInitial, kBirthMonth), "abc");
    // Index and name convert both ways for "AB": index 2 and back.
    EXPECT_EQ(BloodTypeIndex("AB"), 2);
    EXPECT_EQ(BloodTypeName(2), "AB");
}

// Entries 1–3 are op1–op3 and 4–5 are iv25 and iv26. From entry 6 the label is iv followed by
// entry − 5 (6 → iv1, 29 → iv24), and 30 and 31 are iv90 and iv91.
TEST(Album, LabelsAndThumbnails) {
    const struct {
        int entry;
        const char *label, *thumb;
    } cases[] = {
        {1, "op1", "ALBAM_OP1s_bmp"}, {3, "op3", "ALBAM_OP3s_bmp"},  {4, "iv25", "ALBAM_IV25s_bmp"},
        {5, "iv26", "ALBAM_IV26s_bmp"}, {6, "iv1", "ALBAM_IV1s_bmp"}, {29, "iv24", "ALBAM_IV24s_bmp"},
        {30, "iv90", "ALBAM_IV90s_bmp"}, {31, "iv91", "ALBAM_IV91s_bmp"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AlbumLabel(c.entry), c.label);
        // With false the thumbnail is "ALBAM_" + the upper-cased label + "s_bmp", e.g. op3 →
        // ALBAM_OP3s_bmp.
        EXPECT_EQ(AlbumThumbnail(c.entry, false), c.thumb);
    }
    // Passing true swaps the s before _bmp for g, so entry 6 gives ALBAM_IV1g_bmp.
    EXPECT_EQ(AlbumThumbnail(6, true), "ALBAM_IV1g_bmp");
}

TEST(Album, AvailabilityFollowsTheFlags) {
    // A small album script: each "lavel\t<name>" line names an entry, and the tab-indented bmp and
    // wait lines under op1 sit between entries.
    const std::string script = "lavel\top1\n\tbmp\top1.bmp\n\twait\nlavel\top2\nlavel\top3\nlavel\tiv25\n"
                               "lavel\tiv26\nlavel\tiv1\nlavel\tiv2\nlavel\tiv90\n";
    // The predicate answers true only for names in the given set, so each case below lists exactly
    // which story flags are set.
    auto with = [&](std::set<std::string> flags) {
        return AvailableAlbumLabels(script, [flags](std::string_view f) { return flags.count(std::string(f)) > 0; });
    };
    using L = std::vector<std::string>;
    // With no flags at all op1–op3 are available, op2 and op3 included though they have no bmp
    // line.
    EXPECT_EQ(with({}), (L{"op1", "op2", "op3"}));
    // iv26 opens on the flag iv261, and with iv262 set beside iv26 in the next case, but not on
    // the bare iv26 flag alone.
    EXPECT_EQ(with({"iv261"}), (L{"op1", "op2", "op3", "iv26"}));
    EXPECT_EQ(with({"iv262", "iv26"}), (L{"op1", "op2", "op3", "iv26"}));
    EXPECT_EQ(with({"iv26"}), (L{"op1", "op2", "op3"}));  // the scene's own flag is not the picture's
    // For iv1 the bare label is the flag that opens it; the zero-padded iv01 does not.
    EXPECT_EQ(with({"iv1"}), (L{"op1", "op2", "op3", "iv1"}));
    EXPECT_EQ(with({"iv01"}), (L{"op1", "op2", "op3"}));
    EXPECT_EQ(with({"iv90", "iv2"}), (L{"op1", "op2", "op3", "iv2", "iv90"}));
}

TEST(Album, PagesTurnOverTheAvailableOnes) {
    // Pages differ in size: page 0 holds entries 1–5 and page 2 holds entries 12–17.
    EXPECT_EQ(AlbumPageEntries(0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(AlbumPageEntries(2), (std::vector<int>{12, 13, 14, 15, 16, 17}));
    // The prologue only: page 0 both ways.
    const CAlbumPages prologue({"op1", "op2", "op3"});
    EXPECT_EQ(prologue.First(), 0);
    EXPECT_EQ(prologue.Last(), 0);
    EXPECT_EQ(prologue.Next(0), 0);
    EXPECT_EQ(prologue.Previous(0), 0);
    // Available takes an entry number: 3 is op3 and is in the list, while 4 (iv25) is not.
    EXPECT_TRUE(prologue.Available(3));
    EXPECT_FALSE(prologue.Available(4));
    // Pages 0, 1 and 3 hold pictures (iv1 is entry 6: page 1; iv15 is entry 20: page 3).
    const CAlbumPages some({"op1", "op2", "op3", "iv1", "iv15"});
    EXPECT_EQ(some.Last(), 3);
    EXPECT_EQ(some.Next(0), 1);
    EXPECT_EQ(some.Next(1), 3);
    // Next and Previous skip page 2, which holds no available entry, and wrap between the last
    // page and the first.
    EXPECT_EQ(some.Next(3), 0);      // wraps to the first
    EXPECT_EQ(some.Previous(0), 3);  // wraps to the last
    EXPECT_EQ(some.Previous(3), 1);
    // Start keeps a remembered page only if it holds an available entry; page 4 holds none here,
    // so Start falls back to First, page 0.
    EXPECT_EQ(some.Start(3), 3);     // a remembered page stays
    EXPECT_EQ(some.Start(4), 0);
    // No prologue picture (a table without them): the first page with one.
    const CAlbumPages late({"iv15"});
    EXPECT_EQ(late.First(), 3);
    EXPECT_EQ(late.Start(0), 3);
}

// NormalizeClock clamps each typed field and carries into the larger ones. For 23:75 on 2000/12/31
// the minute is held to 60, and 23:60 rolls into 2001/1/1 00:00. Day 0 is the previous month's
// last day (29 in 2024), and day 40 in February 2026 is held to 29, which carries to 3/1. Hour 99
// is held to 24 and minute 99 to 60, so 4/30 24:60 becomes 5/1 01:00. Results stay within 1900/1/1
// 00:00 and 2100/12/31 23:59.
TEST(MonitorClock, TypedFieldsAreClampedAndCarried) {
    const struct {
        ClockFields typed, want;
    } cases[] = {
        {{2000, 12, 31, 23, 60}, {2001, 1, 1, 0, 0}},
        {{2000, 12, 31, 23, 75}, {2001, 1, 1, 0, 0}},   // 75 is 60 at most
        {{2026, 3, 14, 24, 0}, {2026, 3, 15, 0, 0}},
        {{2026, 3, 1, 0, -1}, {2026, 2, 28, 23, 59}},
        {{2024, 3, 0, 12, 0}, {2024, 2, 29, 12, 0}},
        {{2026, 13, 5, 8, 30}, {2027, 1, 5, 8, 30}},
        {{2026, 0, 5, 8, 30}, {2025, 12, 5, 8, 30}},
        {{2026, 2, 40, 8, 30}, {2026, 3, 1, 8, 30}},     // day 40: the month's length + 1
        {{2026, 4, 30, 99, 99}, {2026, 5, 1, 1, 0}},     // 24:60
        {{1800, 1, 1, 0, -1}, {1900, 1, 1, 0, 0}},       // nothing before 1900
        {{2100, 12, 31, 23, 60}, {2100, 12, 31, 23, 59}},
        {{2026, 6, 15, 10, 20}, {2026, 6, 15, 10, 20}},
    };
    for (const auto &c : cases) {
        const ClockFields got = NormalizeClock(c.typed);
        EXPECT_EQ(got, c.want) << c.typed.year << "/" << c.typed.month << "/" << c.typed.day << " " << c.typed.hour
                               << ":" << c.typed.minute << " -> " << got.year << "/" << got.month << "/" << got.day
                               << " " << got.hour << ":" << got.minute;
        // Whatever is typed, the time of day that comes out lies from minute 0 to minute 1439.
        EXPECT_GE(got.hour * 60 + got.minute, 0);
        EXPECT_LT(got.hour * 60 + got.minute, 1440);
    }
}

TEST(MonitorClock, DateOption) {
    // A leading space is tolerated, and '/', '-' and ':' all work as separators. Exactly three
    // fields forming a real date are needed; 2026/2/30, month 13, two or four fields, and the year
    // 1899 are all refused.
    const auto d = ParseDateOption(" 2027/3/14");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->year, 2027);
    EXPECT_EQ(d->month, 3);
    EXPECT_EQ(d->day, 14);
    EXPECT_TRUE(ParseDateOption("2027-3-14"));
    EXPECT_TRUE(ParseDateOption("2027:3:14"));
    for (const char *bad : {"", "abc", "2026/2/30", "2026/13/1", "2026/3", "2026/3/14/5", "1899/1/1"})
        EXPECT_FALSE(ParseDateOption(bad)) << bad;
}

// Take returns the whole minutes elapsed since the previous Take and keeps the leftover
// milliseconds. 59 999 ms gives 0 and one more ms completes a minute. Three hours and 30 s give
// 180 and carry the 30 s, so the next 30 s adds one minute.
TEST(MonitorClock, FollowerCountsWholeMinutesThroughASuspend) {
    int64_t real = 1'000'000;
    // The lambda captures real by reference, so the test moves the follower's clock by changing
    // the variable.
    CClockFollower follower([&real] { return real; });
    // A Take right after construction finds no time elapsed.
    EXPECT_EQ(follower.Take(), 0);
    real += 59'999;
    EXPECT_EQ(follower.Take(), 0);
    real += 1;
    EXPECT_EQ(follower.Take(), 1);
    real += 3 * 3'600'000 + 30'000;  // three hours asleep
    EXPECT_EQ(follower.Take(), 180);
    real += 30'000;  // the half minute left over counts on
    EXPECT_EQ(follower.Take(), 1);
}

}  // namespace
}  // namespace pemi
