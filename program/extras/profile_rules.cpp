/*
 * Holds the profile's rules without any window. Birthdays are checked against a leap year, and a
 * star sign is found as the last sign start on or before the date. Typed fields and blood types
 * are read, and the profile is converted to and from the "Initial" settings. ReadProfile clamps
 * each stored number, so the balloons get in-range values even from damaged settings.
 * WriteProfileAnswers stores the question chain's six answers, and WriteProfile adds the two
 * switches and the family name.
 */
#include "extras/profile_rules.h"

#include <algorithm>
#include <cstdlib>

#include "PemiPim.h"
#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/registry.h"

namespace pemi {

using namespace settings;

std::optional<StarSign> StarSignOf(int month, int day) {
    if (!ValidBirthday(month, day)) return std::nullopt;
    // The first day of each sign, in the order of the year from 水瓶座.
    static const struct {
        int month, day;
        const char *name;
        const char *key;
    } kSigns[] = {
        {1, 21, "水瓶座", "A"}, {2, 19, "雙魚座", "B"}, {3, 21, "牡羊座", "C"}, {4, 21, "金牛座", "D"},
        {5, 22, "雙子座", "E"}, {6, 22, "巨蟹座", "F"}, {7, 23, "獅子座", "G"}, {8, 23, "處女座", "H"},
        {9, 24, "天秤座", "I"}, {10, 24, "天蠍座", "J"}, {11, 23, "射手座", "K"}, {12, 22, "摩羯座", "L"},
    };
    // 22 December to 20 January: 摩羯座.
    const auto *sign = &kSigns[11];
    // The table is in calendar order, so the last start on or before the date wins. 3 March passes
    // A (1/21) and B (2/19) but not C (3/21), giving 雙魚座; 10 January passes none and keeps 摩羯座.
    for (const auto &s : kSigns)
        if (month > s.month || (month == s.month && day >= s.day)) sign = &s;
    return StarSign{Big5(sign->name), sign->key};
}

bool ValidBirthday(int month, int day) {
    // Counting the days of February in 2000 lets 29 February through.
    return month >= 1 && month <= 12 && day >= 1 && day <= PimGetDayCount(2000, month);  // a leap year
}

bool ValidBedtime(int hour, int minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }

int FieldNumber(const std::string &text) {
    if (text.empty() || text.size() > 4) return 0;
    // atoi reads only the leading number: "12ab" gives 12, "ab" gives 0.
    return std::atoi(text.c_str());
}

const std::string &BloodTypeName(int index) {
    static const std::string kNames[kBloodTypes] = {"A", "B", "AB", "O", Big5("不知道")};
    // Any index out of range reads as an end: -1 as A, 9 as 不知道.
    return kNames[std::clamp(index, 0, kBloodTypes - 1)];
}

int BloodTypeIndex(const std::string &stored) {
    // The loop stops before the last name, so any other text, empty included, gives 4.
    for (int i = 0; i < kBloodTypes - 1; ++i)
        if (stored == BloodTypeName(i)) return i;
    return kBloodTypes - 1;
}

Profile ReadProfile(CRegistryStore &reg) {
    auto number = [&](Name value, const char *fallback, int lo, int hi) {
        return std::clamp(std::atoi(reg.Read(kInitial, value, fallback).c_str()), lo, hi);
    };
    Profile p;
    p.familyName = reg.Read(kInitial, kName1);
    p.givenName = reg.Read(kInitial, kName2);
    p.birthMonth = number(kBirthMonth, "0", 1, 12);
    // The month is clamped first so the day's bound is that month's length; a missing month or day
    // reads "0" and clamps to 1, so a first run starts at 1 January.
    p.birthDay = number(kBirthDay, "0", 1, PimGetDayCount(2000, p.birthMonth));
    p.bedHour = number(kBedHour, "22", 0, 23);
    p.bedMinute = number(kBedMinute, "0", 0, 59);
    p.blood = BloodTypeIndex(reg.Read(kInitial, kBlood));
    p.voices = std::atoi(reg.Read(kInitial, kWave, kSwitchOnDefault).c_str()) != 0;
    p.music = std::atoi(reg.Read(kInitial, kBgm, kSwitchOnDefault).c_str()) != 0;
    return p;
}

void WriteProfileAnswers(CRegistryStore &reg, const Profile &p) {
    reg.WriteString(kInitial, kName2, p.givenName);
    reg.WriteString(kInitial, kBirthMonth, std::to_string(p.birthMonth));
    reg.WriteString(kInitial, kBirthDay, std::to_string(p.birthDay));
    reg.WriteString(kInitial, kBedHour, std::to_string(p.bedHour));
    reg.WriteString(kInitial, kBedMinute, std::to_string(p.bedMinute));
    reg.WriteString(kInitial, kBlood, BloodTypeName(p.blood));
}

void WriteProfile(CRegistryStore &reg, const Profile &p) {
    // The switches are stored as "1" or "0", which ReadProfile reads back as nonzero or zero.
    reg.WriteString(kInitial, kWave, p.voices ? "1" : "0");
    reg.WriteString(kInitial, kBgm, p.music ? "1" : "0");
    reg.WriteString(kInitial, kName1, p.familyName);
    WriteProfileAnswers(reg, p);
}

}  // namespace pemi
