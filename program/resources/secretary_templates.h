// The balloons of her secretary conversations (schedules, categories,
// anniversaries) and the ids of their controls and answers.
#pragma once

#include <vector>

#include "life/dialog_ids.h"
#include "resources/dialog_templates.h"

namespace pemi {

namespace dialog {
// Schedules.
constexpr int kScheduleEntry = 181;     // "is it this day?"
constexpr int kScheduleList = 184;      // several found
constexpr int kCategoryStep = 187;
constexpr int kContentStep = 189;
constexpr int kSearchCategory = 190;
constexpr int kSearchText = 191;
constexpr int kOtherDay = 192;          // another day, a new start date
constexpr int kConfirmDelete = 193;
constexpr int kNothingToDelete = 194;
constexpr int kCategoryName = 219;
constexpr int kTimeStep = 222;
constexpr int kDayChosen = 243;         // what to do with the day picked
constexpr int kCategoryMenu = 245;
constexpr int kCategoryDelete = 246;
constexpr int kEntryKind = 249;         // a time, a term or neither
constexpr int kScheduleChange = 263;
constexpr int kCategoryRename = 269;
constexpr int kOneFound = 270;
constexpr int kLastDayStep = 272;
// Anniversaries.
constexpr int kAnniversaryMenu = 295;
constexpr int kAnniversaryKind = 296;
constexpr int kYearlyDate = 297;
constexpr int kYearlyNotice = 298;
constexpr int kAnniversaryName = 299;
constexpr int kMonthlyDay = 301;
constexpr int kMonthlyNotice = 302;
constexpr int kWeekday = 303;
constexpr int kDailyTime = 305;
constexpr int kDailyNotice = 306;
constexpr int kAnniversaryList = 308;
constexpr int kAnniversaryChange = 311;
// The address book.
constexpr int kCardList = 186;          // several cards found
constexpr int kNameStep = 185;          // a new card's name and reading
constexpr int kTextStep = 196;          // one text field of a card
constexpr int kBloodStep = 197;
constexpr int kBirthdayStep = 198;
constexpr int kCompanyToo = 199;        // also the company?
constexpr int kChangeWho = 200;         // the card to change: this one?
constexpr int kChangeWhat = 202;        // which fields
constexpr int kNameChange = 203;        // the name, changing a card
constexpr int kDeleteWho = 204;
constexpr int kSearchCards = 206;
constexpr int kOneCard = 207;
constexpr int kSexStep = 214;
// The to-do list.
constexpr int kToDoText = 209;
constexpr int kToDoChange = 211;        // the date or the text
constexpr int kToDoDelete = 212;
constexpr int kToDoFinished = 264;      // changing a finished one
constexpr int kToDoDue = 265;           // a new to-do's due day
// The launcher.
constexpr int kLaunchDrop = 226;        // drop the file to add
constexpr int kLaunchShowName = 227;
constexpr int kLaunchComment = 228;
constexpr int kLaunchDelete = 229;
constexpr int kLaunchChange = 230;
constexpr int kLaunchOrder = 232;
}  // namespace dialog

namespace control {
// The address book.
constexpr int kSurname = 1001, kGivenName = 1002, kSurnameReading = 1052, kGivenReading = 1053;
constexpr int kMale = 1123, kFemale = 1124;
constexpr int kBloodA = 1141, kBloodB = 1142, kBloodAB = 1143, kBloodO = 1144;
constexpr int kStepText = 1173;       // 196, 206, 209
constexpr int kFirstField = 1601;     // 202: 1601-1618, the steps in order
constexpr int kChangeName = 1530, kChangeReading = 1531;  // 200
constexpr int kDeleteName = 1531, kDeleteReading = 1532;  // 204
// The launcher.
constexpr int kDropFrame = 1153, kIconPlace = 1158, kFileLabel = 1159;
constexpr int kComment = 1034;        // 228, 232 (the order)
constexpr int kCheckShowName = 1179, kCheckComment = 1180, kCheckOrder = 1181;
constexpr int kOrderSpin = 1182;
constexpr int kEntryYear = 1534, kEntryMonth = 1535, kEntryDay = 1536;  // 181's date
constexpr int kContent = 1032;        // 189: the text, several lines
constexpr int kSearchText = 1000;     // 191
constexpr int kResults = 1122;        // 184, 308: the list
constexpr int kCategoryEdit = 1033;   // 219
constexpr int kAnniversaryName = 1501;
constexpr int kFirstRadio = 1201;     // 1201-1212: the categories
constexpr int kCheckDate = 1601, kCheckTime = 1602, kCheckLastDay = 1603, kCheckCategory = 1604,
              kCheckContent = 1605;
constexpr int kWeekdayList = 1721;    // 303
constexpr int kNotice = 1722, kNoticeSpin = 1723;
}  // namespace control

namespace answer {
constexpr int kLaterNeverMind = 1197;
constexpr int kNotThisDay = 1177;     // 181 "不對"
constexpr int kScheduleEntered = 1088;  // 181 ends with it when all is asked
constexpr int kAtTime = 1190, kTerm = 1191, kNoTimeNoTerm = 1192;
constexpr int kNotNeeded = 1169;      // 190, 191
constexpr int kAddSchedule = 1092, kChangeSchedule = 1198, kCancelSchedule = 1199, kOtherDate = 1194;
constexpr int kAdd = 1171, kChange = 1033, kDelete = 1175;  // 245, 295
constexpr int kYearly = 1111, kMonthly = 1112, kWeekly = 1721, kDaily = 1113;  // 296
constexpr int kMonthBefore = 1112, kWeekBefore = 1721;                        // 298, 302 (and kNoNotice)
constexpr int kThirtyMinutes = 1724, kFiveMinutes = 3;                        // 306
constexpr int kName = 1156, kFrequency = 1034;                                // 311
constexpr int kSkip = 1193, kFinishNow = 1172;                                // the card's steps
constexpr int kDueDay = 1113, kToDoContent = 1173, kNotYetDone = 1177;        // 211, 264
constexpr int kShowName = 1176, kHideName = 1177;                             // 227
}  // namespace answer

std::vector<DialogTemplate> ScheduleBalloonTemplates();
std::vector<DialogTemplate> AnniversaryBalloonTemplates();
std::vector<DialogTemplate> AddressBalloonTemplates();
std::vector<DialogTemplate> ToDoBalloonTemplates();
std::vector<DialogTemplate> LauncherBalloonTemplates();

}  // namespace pemi
