// The balloons of her secretary conversations (schedules, categories,
// anniversaries) and the ids of their controls and answers.
#pragma once

#include <vector>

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
}  // namespace dialog

namespace control {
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
constexpr int kBack = 1170;
constexpr int kLaterNeverMind = 1197;
constexpr int kNotThisDay = 1177;     // 181 "不對"
constexpr int kScheduleEntered = 1088;  // 181 ends with it when all is asked
constexpr int kAtTime = 1190, kTerm = 1191, kNoTimeNoTerm = 1192;
constexpr int kNotNeeded = 1169;      // 190, 191
constexpr int kAddSchedule = 1092, kChangeSchedule = 1198, kCancelSchedule = 1199, kOtherDate = 1194;
constexpr int kAdd = 1171, kChange = 1033, kDelete = 1175;  // 245, 295
constexpr int kYearly = 1111, kMonthly = 1112, kWeekly = 1721, kDaily = 1113;  // 296
constexpr int kNoNotice = 1177, kMonthBefore = 1112, kWeekBefore = 1721;       // 298, 302
constexpr int kThirtyMinutes = 1724, kFiveMinutes = 3;                        // 306
constexpr int kName = 1156, kFrequency = 1034;                                // 311
}  // namespace answer

std::vector<DialogTemplate> ScheduleBalloonTemplates();
std::vector<DialogTemplate> AnniversaryBalloonTemplates();

}  // namespace pemi
