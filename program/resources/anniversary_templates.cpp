// The balloons of her anniversary conversations: the menu, the kinds, their
// dates, times and notices, the name, the list to choose from.
#include "life/dialog_ids.h"
#include "resources/balloon_layout.h"
#include "resources/secretary_templates.h"

namespace pemi {

// Builds the twelve anniversary balloons through LayOutBalloon; the registry stores them by id, so
// a set registered later with the same id would replace one of these.
std::vector<DialogTemplate> AnniversaryBalloonTemplates() {
    using namespace answer;
    using C = ControlClass;
    // Least width of the balloons with fields; each body is centred in it by (kWide - span) / 2,
    // e.g. the month-and-day fields span 116 units, so they run from 62 to 178.
    constexpr int kWide = 240;
    // Answers shared by several balloons, so each keeps one id and caption in all of them.
    const Answer back{kBack, "回去"}, notNow{kNeverMind, "還是算了"}, thisOne{kOk, "這個"};
    // 297: the month and the day of a year, without the year.
    std::vector<ControlTemplate> monthDay = DateFields((kWide - 116) / 2, 0, false);
    // 301: a day of the month only.
    const int x = (kWide - 56) / 2;
    // Day edit, spinner and 日 label span 56 units, so x = (240 - 56) / 2 = 92; they carry the ids
    // DateFields gives the day, and maxBytes 3 leaves two digits of text.
    const std::vector<ControlTemplate> day{{1113, C::Edit, "", x, 0, 22, 12, kStyleNumber, 3},
                                           {1153, C::Spin, "", x + 24, 2, 20, 8},
                                           {1532, C::Static, "日", x + 46, 2, 10, 10}};
    // The menu and kind balloons have no fields and start from width 190: the kind balloon's
    // visible pills make one 245-unit row, so it grows to 269. Answers marked true exist only as
    // hidden buttons. The list balloon is 300 wide with an 84-unit body for the 280-unit list, 10
    // units in from each side.
    return {
        LayOutBalloon(dialog::kAnniversaryMenu, "[30S]",
                      {{kAdd, "追加"}, {kChange, "變更"}, {kDelete, "刪除"}, notNow, {kEndPim, "結束行程管理", true},
                       {kBack, "回去", true}}),
        LayOutBalloon(dialog::kAnniversaryKind, "[31S]",
                      {{kYearly, "每年"}, {kMonthly, "每月"}, {kWeekly, "每週"}, {kDaily, "每日"}, notNow,
                       {kEndPim, "結束行程管理", true}}),
        LayOutBalloon(dialog::kYearlyDate, "[33S]", {thisOne, back, notNow}, monthDay, 12, kWide),
        LayOutBalloon(dialog::kYearlyNotice, "[34S]",
                      {thisOne, {kNoNotice, "不用通知"}, {kMonthBefore, "一個月前"}, {kWeekBefore, "一週前"}, back,
                       notNow},
                      NumberField((kWide - 126) / 2, 0, "天前開始通知"), 12, kWide),
        LayOutBalloon(dialog::kMonthlyDay, "[33S]", {thisOne, back, notNow}, day, 12, kWide),
        LayOutBalloon(dialog::kMonthlyNotice, "[34S]",
                      {thisOne, {kNoNotice, "不用通知"}, {kWeekBefore, "一週前"}, back, notNow},
                      NumberField((kWide - 126) / 2, 0, "天前開始通知"), 12, kWide),
        LayOutBalloon(dialog::kWeekday, "[42S]", {thisOne, back, notNow},
                      {{control::kWeekdayList, C::DropDown, "星期日\n星期一\n星期二\n星期三\n星期四\n星期五\n星期六",
                        (kWide - 80) / 2, 0, 80, 14}},
                      14, kWide),
        LayOutBalloon(dialog::kDailyTime, "[45S]", {thisOne, back, notNow},
                      TimeFields((kWide - kTimeFieldsWidth) / 2, 0), 12, kWide),
        LayOutBalloon(dialog::kDailyNotice, "[46S]",
                      {{kThirtyMinutes, "30分前"}, {kFiveMinutes, "5分前"}, {kNoNotice, "不用通知"}, back, notNow,
                       {kOk, "這個", true}}),
        LayOutBalloon(dialog::kAnniversaryName, "[35S]", {thisOne, back, notNow},
                      {{control::kAnniversaryName, C::Edit, "", 20, 0, 200, 12, kStyleNone, 256}}, 12, kWide),
        LayOutBalloon(dialog::kAnniversaryList, "", {{kOk, "嗯，這個"}, {kCancel, "還是算了"}},
                      {{control::kResults, C::List, "", 10, 0, 280, 84}}, 84, 300),
        LayOutBalloon(dialog::kAnniversaryChange, "[19S]變更時間表", {{kName, "名字"}, {kFrequency, "頻率"}, notNow}),
    };
}

}  // namespace pemi
