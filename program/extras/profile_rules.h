// What she knows of the user, as rules without windows: the star signs of
// birthdays, which birthdays and bedtimes are real, and the profile's
// settings as they are read back (damaged values read as numbers, clamped).
#pragma once

#include <optional>
#include <string>

namespace pemi {

class CRegistryStore;

struct StarSign {
    std::string name;  // Big5: "雙魚座"
    std::string key;   // the key of its [21X] and [22X] lines: "A" ... "L"
};

// The sign of a birthday; nothing for a date that is no birthday.
std::optional<StarSign> StarSignOf(int month, int day);

// A birthday: month 1-12, a day of that month (29 February is one).
bool ValidBirthday(int month, int day);
// A bedtime: hour 0-23, minute 0-59.
bool ValidBedtime(int hour, int minute);

// A date or time field as it is read: empty or longer than four characters
// reads as 0, anything else as its leading number (no number: 0).
int FieldNumber(const std::string &text);

// Blood types: "A", "B", "AB", "O", and "不知道" (Big5) for the rest.
constexpr int kBloodTypes = 5;
const std::string &BloodTypeName(int index);  // 0 A, 1 B, 2 AB, 3 O, 4 不知道
int BloodTypeIndex(const std::string &stored);  // unknown text: 4

// The profile as the settings hold it (section "Initial").
struct Profile {
    std::string familyName, givenName;
    int birthMonth = 0, birthDay = 0;
    int bedHour = 0, bedMinute = 0;
    int blood = 4;        // index of BloodTypeName
    bool voices = true, music = true;
};
// Reads it; damaged numbers ("abc", "99") read as 0 or clamped into range.
Profile ReadProfile(CRegistryStore &registry);
// Writes the answers of the profile's questions (given name, birthday,
// bedtime, blood type), as the opening stores them.
void WriteProfileAnswers(CRegistryStore &registry, const Profile &p);
// Writes the nine values of the settings balloon.
void WriteProfile(CRegistryStore &registry, const Profile &p);

}  // namespace pemi
