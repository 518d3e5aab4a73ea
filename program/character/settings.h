// The layout of Pemi's settings: every section and value name, with its
// default.  Nothing else in the program spells a section or a value name.
#pragma once

#include <string>
#include <string_view>

namespace pemi::settings {

using Name = std::string_view;

// Window
inline constexpr Name kWindow = "Window";
inline constexpr Name kPosition = "Position";  // "%d,%d" left and top
inline constexpr Name kPositionDefault = "10,30";
inline constexpr Name kScale = "Scale";              // "auto" (the screen's ratio, whole) or "1", "2", "3"
inline constexpr Name kScaleDefault = "auto";
inline constexpr Name kCloseToTray = "CloseToTray";  // "1": the close box hides her in the tray

// Last
inline constexpr Name kLast = "Last";
inline constexpr Name kBoot = "Boot";            // last start "%d/%d/%d %d:%d"
inline constexpr Name kClose = "Close";          // "Exit" after an orderly end
inline constexpr Name kCloseExit = "Exit";
inline constexpr Name kCloseDown = "CloseDown";  // "1" after one abnormal end

// Initial
inline constexpr Name kInitial = "Initial";
inline constexpr Name kName1 = "name1";          // family name
inline constexpr Name kName2 = "name2";          // given name; empty: no profile yet
inline constexpr Name kBirthMonth = "month";
inline constexpr Name kBirthDay = "day";
inline constexpr Name kBlood = "brood";
inline constexpr Name kBedHour = "hour";
inline constexpr Name kBedHourDefault = "22";
inline constexpr Name kBedMinute = "minit";
inline constexpr Name kBedMinuteDefault = "0";
inline constexpr Name kWave = "wave";            // voices on "1" / off "0"
inline constexpr Name kBgm = "BGM";              // music on "1" / off "0"
inline constexpr Name kSwitchOnDefault = "1";
inline constexpr Name kSleepLock = "SleepLock";  // absolute minute
inline constexpr Name kWakeup = "Wakeup";        // absolute minute
inline constexpr Name kWakeupDefault = "0";
inline constexpr Name kCallCount = "CallCount";
inline constexpr Name kCallCountDefault = "0";
inline constexpr Name kCdrom = "CDROM";          // install folder of the banks

// Condition
inline constexpr Name kCondition = "Condition";
inline constexpr Name kMood = "Mood";
inline constexpr Name kFriendship = "Friendship";
inline constexpr Name kConditionDefault = "0";

// Startup
inline constexpr Name kStartup = "Startup";
inline constexpr Name kToday = "Today";  // "%d/%d/%d" of the last start greeting
inline constexpr Name kChecked = "Checked";  // "%d/%d/%d": the day's anniversaries and to-dos were checked

// job
inline constexpr Name kJob = "job";
inline constexpr Name kJobDate = "date";    // next errand date "%d/%d/%d"
inline constexpr Name kJobWeek = "week";    // its weekday 1-5
inline constexpr Name kJobStart = "start";  // absolute minutes of the errand in progress
inline constexpr Name kJobEnd = "end";

// Pim
inline constexpr Name kPim = "Pim";
inline constexpr Name kPimMen = "man";
inline constexpr Name kPimWomen = "woman";
inline constexpr Name kPimCountDefault = "0";

// Event
inline constexpr Name kEvent = "Event";
inline constexpr Name kFlag = "Flag";    // long string of the story flags
inline constexpr Name kPemi3 = "Pemi3";  // her story in progress: "<subject> <n>"
inline constexpr Name kPemi4 = "Pemi4";

// 紀念日: one value per memorial scene label, the year it last played.
inline constexpr Name kMemorial = "\xAC\xF6\xA9\xC0\xA4\xE9";

// A day as the "%d/%d/%d" values hold it ("Startup"/"Today", "Checked").
inline std::string DateSetting(int year, int month, int day) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

}  // namespace pemi::settings
