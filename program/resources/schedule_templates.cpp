// The balloons of her schedule conversations: entering, searching, changing
// and deleting schedules, the day picked in the calendar, the categories.
#include "life/dialog_ids.h"
#include "resources/balloon_layout.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

using C = ControlClass;

// Least width of the balloons with a row of fields; their bodies are centred in it.
constexpr int kWide = 240;  // balloons with a row of fields

// With the year, the date fields start at (240 - 186) / 2 = 27.
std::vector<ControlTemplate> DateBody() { return DateFields((kWide - kDateFieldsWidth) / 2, 0); }

// The entry's date, as numbers in statics.
std::vector<ControlTemplate> EntryDate() {
    // Shows the date as text in statics, not edits: x = (240 - 150) / 2 = 45, with the 年, 月 and 日
    // labels 36, 76 and 116 units right of it.
    const int x = (kWide - 150) / 2;
    return {
        {control::kEntryYear, C::Static, "", x, 0, 34, 12, kStyleCenter},
        {1540, C::Static, "年", x + 36, 0, 12, 12},
        {control::kEntryMonth, C::Static, "", x + 52, 0, 22, 12, kStyleCenter},
        {1541, C::Static, "月", x + 76, 0, 12, 12},
        {control::kEntryDay, C::Static, "", x + 92, 0, 22, 12, kStyleCenter},
        {1542, C::Static, "日", x + 116, 0, 12, 12},
    };
}

}  // namespace

// Builds the schedule balloons through LayOutBalloon, for the registry to store by id with the
// other sets.
std::vector<DialogTemplate> ScheduleBalloonTemplates() {
    using namespace answer;
    // laterNotNow has the same caption as notNow but answers with kLaterNeverMind, so the refusal
    // at the content step has its own id.
    const Answer back{kBack, "回去"}, notNow{kNeverMind, "還是算了"}, laterNotNow{kLaterNeverMind, "還是算了"},
        endPim{kEndPim, "結束行程管理"}, thisOne{kOk, "這個"};
    // Multi-line content edit from 15 to 225 units, 48 high; maxBytes 256 leaves 255 bytes of
    // text.
    std::vector<ControlTemplate> content{
        {control::kContent, C::Edit, "", 15, 0, 210, 48, kStyleMultiLine, 256}};
    std::vector<ControlTemplate> checks;
    const char *const kBoxes[] = {"日期", "時間", "完成日", "項目", "內容"};
    // Check ids run up from kCheckDate in box order. With x = 12 + i * 48, the fifth box (內容)
    // spans 204 to 248, which is why the change balloon is made 260 wide.
    for (int i = 0; i < 5; ++i) checks.push_back({control::kCheckDate + i, C::Check, kBoxes[i], 12 + i * 48, 0, 44, 12});
    // (240 - 222) / 2 = 9 centres the 222-unit radio grid.
    const int radiosX = (kWide - kCategoryRadiosWidth) / 2;
    // Balloons with no body keep width 190 and put their answers 36 units down. The entry kind
    // balloon holds kOk only as a hidden button with no caption, and the day-chosen balloon's line
    // is empty. The list balloon is 300 wide with an 84-unit body for its 280-unit list.
    return {
        LayOutBalloon(dialog::kScheduleEntry, "[02S]輸入時間表 選擇",
                      {thisOne, {kNotThisDay, "不對"}, back, notNow, endPim}, EntryDate(), 12, kWide),
        LayOutBalloon(dialog::kOtherDay, "[06S]不是那一天的情況", {thisOne, back, notNow}, DateBody(), 12, kWide),
        LayOutBalloon(dialog::kEntryKind, "[03S]",
                      {{kAtTime, "指定時間"}, {kTerm, "指定期限"}, {kNoTimeNoTerm, "不指定期限或日期"}, back, notNow,
                       {kOk, "", true}}),
        LayOutBalloon(dialog::kTimeStep, "[05S]輸入時間表  指定時間", {thisOne, back, notNow},
                      TimeFields((kWide - kTimeFieldsWidth) / 2, 0), 12, kWide),
        LayOutBalloon(dialog::kLastDayStep, "[04S]", {thisOne, back, notNow}, DateBody(), 12, kWide),
        LayOutBalloon(dialog::kCategoryStep, "[07S]", {thisOne, back, notNow}, CategoryRadios(radiosX, 0),
                      kCategoryRadiosHeight, kWide),
        LayOutBalloon(dialog::kContentStep, "[08S]輸入時間表 輸入內容", {thisOne, back, laterNotNow}, content, 48,
                      kWide),
        LayOutBalloon(dialog::kSearchCategory, "[10S]", {{kOk, "這個拜託"}, {kNotNeeded, "不需要項目"}, notNow},
                      CategoryRadios(radiosX, 0), kCategoryRadiosHeight, kWide),
        LayOutBalloon(dialog::kSearchText, "[11S]", {{kOk, "這個拜託"}, {kNotNeeded, "不需要"}, notNow},
                      {{control::kSearchText, C::Edit, "", 20, 0, 200, 12, kStyleNone, 256}}, 12, kWide),
        LayOutBalloon(dialog::kOneFound, "[13S]", {{kOk, "嗯，對"}, {kCancel, "不對"}}),
        LayOutBalloon(dialog::kScheduleList, "[26A]＞「尋找通訊錄」．找到的情況（複數）",
                      {{kOk, "嗯，對"}, {kCancel, "不對"}},
                      {{control::kResults, C::List, "", 10, 0, 280, 84}}, 84, 300),
        LayOutBalloon(dialog::kScheduleChange, "[19S]變更時間表", {{kOk, "是"}, notNow}, checks, 12, 260),
        LayOutBalloon(dialog::kConfirmDelete, "[10W]＞對應刪除的ＢＡＣＫ", {{kOk, "嗯，ＯＫ"}, {kCancel, "還是算了"}}),
        LayOutBalloon(dialog::kNothingToDelete, "選一個要刪除的時間表！", {{kOk, "嗯，ｏｋ"}}),
        // No line of its own: the day it is about.
        LayOutBalloon(dialog::kDayChosen, "",
                      {{kAddSchedule, "追加時間表"}, {kCancelSchedule, "取消時間表"}, {kChangeSchedule, "變更時間表"},
                       {kOtherDate, "重選日期"}, notNow, endPim}),
        LayOutBalloon(dialog::kCategoryMenu, "[15S]",
                      {{kAdd, "追加"}, {kChange, "變更"}, {kDelete, "刪除"}, {kBack, "回到時間表"}, notNow,
                       {kEndPim, "終止ＰＩＭ"}}),
        LayOutBalloon(dialog::kCategoryName, "[16S]", {thisOne, back, notNow},
                      {{control::kCategoryEdit, C::Edit, "", 40, 0, 160, 12, kStyleNone, 80}}, 12, kWide),
        LayOutBalloon(dialog::kCategoryDelete, "[10W]＞對應刪除的ＢＡＣＫ", {thisOne, {kCancel, "還是算了"}, back},
                      CategoryRadios(radiosX, 0), kCategoryRadiosHeight, kWide),
        LayOutBalloon(dialog::kCategoryRename, "[20S]", {thisOne, back, notNow}, CategoryRadios(radiosX, 0),
                      kCategoryRadiosHeight, kWide),
    };
}

}  // namespace pemi
