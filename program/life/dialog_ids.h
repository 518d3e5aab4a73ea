// Balloon templates and the ids of their controls and answers, as her life's
// controllers ask them (the templates themselves live with the balloons in
// program/resources).
#pragma once

namespace pemi {

namespace dialog {
constexpr int kLine = 242;             // a line she says, no answers
constexpr int kAck = 248;              // a line and "嗯"
constexpr int kPastDate = 266;
constexpr int kTakeOver = 268;         // she offers to take over a PIM task
constexpr int kEveningQuestion = 292;  // at bedtime; answers itself after 30 s
constexpr int kNightCall = 293;        // woken at night
constexpr int kIdleQuestion = 307;     // late in the evening with a balloon open
constexpr int kChoiceShort = 328;      // three answers of the user, short
constexpr int kChoiceLong = 317;       // the same, long answers
// The secretary's menus: the main menu, the menus shown while a PIM window
// is open, and the lead-in menus that follow the main menu's choice.
constexpr int kMainMenu = 131;
constexpr int kToDoWindowMenu = 171;
constexpr int kScheduleWindowMenu = 216;
constexpr int kAddressWindowMenu = 217;
constexpr int kLauncherWindowMenu = 225;
constexpr int kScheduleMenu = 173;
constexpr int kAddressMenu = 174;
constexpr int kToDoMenu = 175;
constexpr int kLauncherMenu = 224;
constexpr int kSpeakAloud = 177;       // main menu 1012: shall she speak aloud?
// Reminders and postponing a to-do.
constexpr int kReminder = 300;         // a schedule or an anniversary: her line, the item, "知道了"
constexpr int kToDoReminder = 234;     // a to-do: her line, the to-do, four answers
constexpr int kDueDate = 208;          // a new due date
constexpr int kNoticeDays = 210;       // from how many days before to remind
}  // namespace dialog

// Pop-up menus (their entries post commands).
namespace menu {
constexpr int kRoom = 144;  // the right button in her room
}  // namespace menu

namespace control {
constexpr int kLineText = 1140;  // the static that holds her line
constexpr int kItemText = 1034;  // the item of a reminder (300)
constexpr int kToDoText = 1530;  // the to-do of a to-do reminder (234)
}  // namespace control

namespace answer {
constexpr int kOk = 1;
constexpr int kCancel = 2;  // also Escape and every balloon closed by the program
// 292
constexpr int kGoToSleep = 1;
constexpr int kGoOut = 2;
// 293
constexpr int kLetHerInForPim = 1705;
constexpr int kJustChat = 1706;
// 307
constexpr int kGoodNight = 1727;
constexpr int kNotYet = 1;
// 268
constexpr int kTakeOver = 1;
// the main menus: the common answers
constexpr int kAddressBook = 1006;
constexpr int kSchedule = 1007;
constexpr int kToDo = 1009;
constexpr int kNeverMind = 1010;
constexpr int kLauncher = 1011;
constexpr int kUseVoice = 1012;
constexpr int kGoodbye = 1013;
constexpr int kAlbum = 1014;
constexpr int kEndPim = 1189;
// the schedule menus
constexpr int kEditAnniversaries = 1003;
constexpr int kEditSchedule = 1100;
constexpr int kSearchSchedule = 1104;
constexpr int kDeleteSchedule = 1105;
constexpr int kEditDay = 1187;
constexpr int kEditCategories = 1188;
constexpr int kNewSchedule = 1196;
// the address menus
constexpr int kNewCard = 1107;
constexpr int kSearchCard = 1108;
constexpr int kChangeCard = 1109;
constexpr int kDeleteCard = 1110;
// the to-do menus
constexpr int kNewToDo = 1102;
constexpr int kChangeToDo = 1103;
constexpr int kEditToDo = 1104;
constexpr int kDeleteToDo = 1120;
constexpr int kFinishToDo = 1121;
// the launcher menus
constexpr int kDeleteLaunch = 1164;
constexpr int kChangeLaunch = 1165;
constexpr int kAddLaunch = 1166;
constexpr int kOpenLaunch = 1167;
// 177
constexpr int kVoiceOn = 1761;
constexpr int kVoiceOff = 1762;
// 234, 208, 210
constexpr int kDone = 1172;
constexpr int kPostpone = 1188;
constexpr int kBack = 1170;
constexpr int kNoNotice = 1177;
// 317, 328
constexpr int kChoice1 = 1746;
constexpr int kChoice2 = 1747;
constexpr int kChoice3 = 1748;
}  // namespace answer

}  // namespace pemi
