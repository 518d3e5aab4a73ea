/*
 * Builds the dialog templates for the opening, the profile questions, the settings balloon, the
 * album viewer, the monitor window and the start-date dialog, and registers them with
 * AddDialogTemplates the first time AddExtrasTemplates is called. Templates lays out each window
 * in dialog units as a list of ControlTemplate entries. DateRow and TimeRow append the shared date
 * and time edits with their spinners, so the same ids (edits 1111-1113 and 1118-1119, spinners
 * 1153-1155 and 1146-1147) appear in every window that asks for a date or time. monitor.cpp's
 * AttachSpinners pairs spinners with edits by exactly these ids.
 */
#include "extras/extras_templates.h"

#include <tuple>

#include "resources/dialog_templates.h"

namespace pemi {
namespace {

using C = ControlClass;
// BuildPlainControls keeps only ids of 0 and above, so statics with this id are drawn but never
// entered in its id map.
constexpr int kLabel = -1;  // statics nobody asks for
constexpr int kNameBytes = 41;  // a name of up to 40 bytes

// Date fields: year, month and day with their spinners, at (x, y).
void DateRow(std::vector<ControlTemplate> &c, int x, int y) {
    // Each edit is followed by its spinner, 2 units down, and then its unit label. The year edit
    // is 26 wide and the month and day edits 18. The pairs 1155/1111, 1154/1112 and 1153/1113 are
    // the ones AttachSpinners looks for.
    c.push_back({1111, C::Edit, "", x, y, 26, 12, kStyleNumber, 5});
    c.push_back({1155, C::Spin, "", x + 28, y + 2, 20, 8});
    c.push_back({kLabel, C::Static, "年", x + 50, y + 2, 10, 10});
    c.push_back({1112, C::Edit, "", x + 62, y, 18, 12, kStyleNumber, 5});
    c.push_back({1154, C::Spin, "", x + 82, y + 2, 20, 8});
    c.push_back({kLabel, C::Static, "月", x + 104, y + 2, 10, 10});
    c.push_back({1113, C::Edit, "", x + 116, y, 18, 12, kStyleNumber, 5});
    c.push_back({1153, C::Spin, "", x + 136, y + 2, 20, 8});
    c.push_back({kLabel, C::Static, "日", x + 158, y + 2, 10, 10});
}

// Time fields: hour and minute with their spinners, at (x, y); without
// `labels` closer together and unnamed.
void TimeRow(std::vector<ControlTemplate> &c, int x, int y, bool labels = true) {
    // Without labels the minute group closes up by 10. With x = 232 in the monitor, the minute
    // edit sits at 276 and its spinner ends at 316, inside the 330-wide window.
    const int gap = labels ? 12 : 2;
    c.push_back({1118, C::Edit, "", x, y, 18, 12, kStyleNumber, 5});
    c.push_back({1146, C::Spin, "", x + 20, y + 2, 20, 8});
    if (labels) c.push_back({kLabel, C::Static, "時", x + 42, y + 2, 10, 10});
    c.push_back({1119, C::Edit, "", x + 42 + gap, y, 18, 12, kStyleNumber, 5});
    c.push_back({1147, C::Spin, "", x + 62 + gap, y + 2, 20, 8});
    // The minute label has a fixed place at x + 96, just past the minute spinner's end at x + 94
    // when the gap is 12.
    if (labels) c.push_back({kLabel, C::Static, "分", x + 96, y + 2, 10, 10});
}

// Each entry gives the template id, the width and height in dialog units, then the controls in
// creation order. Ids 1 and 2 are the confirm and cancel pair used throughout, and 1140 is the
// centred heading.
std::vector<DialogTemplate> Templates() {
    std::vector<DialogTemplate> t;
    // The opening: the family name.
    t.push_back({291, 200, 88,
                 {{1140, C::Static, "輸入你的姓吧", 16, 16, 168, 10, kStyleCenter},
                  {1156, C::Edit, "", 60, 32, 80, 12, kStyleNone, kNameBytes},
                  {1, C::Button, "確認", 40, 52, 50, 14},
                  {2, C::Button, "取消", 110, 52, 50, 14}}});
    // The profile questions: given name, birthday, blood type, bedtime.
    t.push_back({273, 220, 88,
                 {{1140, C::Static, "[18X]輸入名字前", 16, 16, 188, 10, kStyleCenter},
                  {1156, C::Edit, "", 70, 32, 80, 12, kStyleNone, kNameBytes},
                  {1, C::Button, "這個", 50, 52, 50, 14},
                  {2, C::Button, "回去", 120, 52, 50, 14}}});
    {
        // Built as a named template first, so DateRow can append to its controls before the
        // buttons go in below the row at y 58.
        DialogTemplate d{274, 240, 96, {{1140, C::Static, "[20X]輸入生日前", 16, 16, 208, 10, kStyleCenter}}};
        DateRow(d.controls, 36, 34);
        d.controls.push_back({1, C::Button, "這個", 60, 58, 50, 14});
        d.controls.push_back({2, C::Button, "回去", 130, 58, 50, 14});
        t.push_back(d);
    }
    // The blood-type buttons 1701-1704 and the don't-know button 1700 use the same ids as the
    // settings balloon's radios.
    t.push_back({275, 240, 100,
                 {{1140, C::Static, "[24X]{264}選擇血型", 16, 16, 208, 10, kStyleCenter},
                  {1701, C::Button, "Ａ型", 16, 34, 46, 14},
                  {1702, C::Button, "Ｂ型", 66, 34, 46, 14},
                  {1703, C::Button, "ＡＢ型", 116, 34, 56, 14},
                  {1704, C::Button, "Ｏ型", 176, 34, 46, 14},
                  {1700, C::Button, "不知道", 56, 58, 60, 14},
                  {2, C::Button, "回去", 124, 58, 60, 14}}});
    {
        DialogTemplate d{276, 220, 96, {{1140, C::Static, "[27X]輸入就寢時間前", 16, 16, 188, 10, kStyleCenter}}};
        TimeRow(d.controls, 56, 34);
        d.controls.push_back({1, C::Button, "這個", 50, 58, 50, 14});
        d.controls.push_back({2, C::Button, "回去", 120, 58, 50, 14});
        t.push_back(d);
    }
    // The settings balloon.
    {
        // Repeats the questions on one page, using name edits 1001 and 1002 instead of 1156, with
        // one row every 18 units from y 30.
        DialogTemplate d{294, 280, 178,
                         {{1140, C::Static, "使用者設定", 16, 16, 248, 10, kStyleCenter},
                          {kLabel, C::Static, "姓", 16, 32, 30, 10},
                          {1001, C::Edit, "", 50, 30, 70, 12, kStyleNone, kNameBytes},
                          {kLabel, C::Static, "名字", 130, 32, 30, 10},
                          {1002, C::Edit, "", 164, 30, 70, 12, kStyleNone, kNameBytes},
                          {kLabel, C::Static, "生日", 16, 50, 30, 10}}};
        DateRow(d.controls, 50, 48);
        // Radios at 32-unit steps from x 50. The don't-know choice is 50 wide for its longer
        // caption; the others are 30.
        for (auto [id, caption, x] : {std::tuple{1701, "A", 50}, {1702, "B", 82}, {1703, "AB", 114}, {1704, "O", 146},
                                      {1700, "不知道", 178}})
            d.controls.push_back({id, C::Radio, caption, x, 66, id == 1700 ? 50 : 30, 10});
        d.controls.push_back({kLabel, C::Static, "血型", 16, 68, 30, 10});
        d.controls.push_back({kLabel, C::Static, "就寢", 16, 86, 30, 10});
        TimeRow(d.controls, 50, 84);
        d.controls.push_back({kLabel, C::Static, "語音", 16, 104, 30, 10});
        d.controls.push_back({1713, C::Radio, "聊天", 50, 102, 40, 10});
        d.controls.push_back({1177, C::Radio, "沒有", 96, 102, 40, 10});
        d.controls.push_back({kLabel, C::Static, "音樂", 16, 122, 30, 10});
        d.controls.push_back({1717, C::Radio, "演奏", 50, 120, 40, 10});
        d.controls.push_back({1718, C::Radio, "沒有", 96, 120, 40, 10});
        d.controls.push_back({1, C::Button, "更新", 80, 142, 50, 14});
        d.controls.push_back({2, C::Button, "取消", 150, 142, 50, 14});
        t.push_back(d);
    }
    // The album viewer: two rows of three slots (1737-1742) and one over
    // the first column (1743), the page buttons, all hidden: the viewer
    // draws the thumbnails and arrows in their places.
    t.push_back({318, 280, 214,
                 {{1140, C::Static, "相簿", 16, 16, 248, 10, kStyleCenter},
                  {1737, C::Static, "", 16, 30, 80, 62, kStyleHidden},
                  {1738, C::Static, "", 100, 30, 80, 62, kStyleHidden},
                  {1739, C::Static, "", 184, 30, 80, 62, kStyleHidden},
                  {1740, C::Static, "", 16, 96, 80, 62, kStyleHidden},
                  {1741, C::Static, "", 100, 96, 80, 62, kStyleHidden},
                  {1742, C::Static, "", 184, 96, 80, 62, kStyleHidden},
                  {1743, C::Static, "", 16, 63, 80, 62, kStyleHidden},
                  {3, C::Button, "前一頁", 16, 162, 14, 11, kStyleHidden},
                  {1193, C::Button, "下一頁", 250, 162, 14, 11, kStyleHidden},
                  {1, C::Button, "看這張", 70, 180, 60, 14},
                  {2, C::Button, "還是算了", 150, 180, 60, 14}}});
    // The monitor window (the tester's panel, plain controls).
    {
        // Mood and friendship edits take at most 4 characters and have spinners 1184 and 1185. Id
        // 1744 is the status line. The date row starts at y 22, and the unlabelled time row
        // follows the window's own 時間 label.
        DialogTemplate d{244, 330, 218,
                         {{kLabel, C::Static, "心情", 6, 8, 24, 10},
                          {1034, C::Edit, "", 32, 6, 24, 12, kStyleNumber, 4},
                          {1184, C::Spin, "", 58, 8, 20, 8},
                          {kLabel, C::Static, "好感度", 84, 8, 30, 10},
                          {1035, C::Edit, "", 116, 6, 24, 12, kStyleNumber, 4},
                          {1185, C::Spin, "", 142, 8, 20, 8},
                          {1744, C::Static, "", 170, 8, 120, 10},
                          {kLabel, C::Static, "日期", 6, 24, 24, 10},
                          {kLabel, C::Static, "時間", 206, 24, 24, 10}}};
        DateRow(d.controls, 32, 22);
        TimeRow(d.controls, 232, 22, false);
        // monitor.cpp fills these by id: 1730 and 1721 hold the outing date and weekday, 1503 a
        // time, 1752 the talk counts, 1733 the flag list, 1502 the flag edit and 1745 the
        // expressions.
        const std::vector<ControlTemplate> rest = {
            {kLabel, C::Static, "預定外出", 6, 40, 40, 10},
            {1730, C::Static, "", 48, 40, 50, 10},
            {1721, C::Static, "", 100, 40, 36, 10},
            {kLabel, C::Static, "日以後的", 138, 40, 40, 10},
            {kLabel, C::Static, "時刻", 186, 40, 24, 10},
            {1503, C::Static, "", 212, 40, 40, 10},
            {kLabel, C::Static, "蓓米未處理數", 6, 54, 60, 10},
            {1752, C::Static, "", 68, 54, 160, 10},
            {1733, C::List, "", 6, 68, 120, 120},
            {kLabel, C::Static, "要旗", 132, 68, 24, 10},
            {1502, C::Edit, "", 132, 80, 90, 12},
            {1735, C::Button, "設定 <-", 132, 96, 44, 14},
            {1734, C::Button, "重設", 180, 96, 40, 14},
            {1736, C::Button, "清除", 132, 114, 44, 14},
            {1745, C::List, "", 228, 68, 96, 120},
            {1, C::Button, "確認", 200, 196, 50, 14},
            {2, C::Button, "取消", 256, 196, 50, 14},
        };
        d.controls.insert(d.controls.end(), rest.begin(), rest.end());
        t.push_back(d);
    }
    // The start date of "-wait".
    {
        // Has no heading. CStartDateDialog ends with the id of whichever of 1751, 1 or 2 is
        // clicked.
        DialogTemplate d{327, 200, 84, {}};
        DateRow(d.controls, 10, 8);
        TimeRow(d.controls, 10, 26);
        d.controls.push_back({1751, C::Button, "清除最後啟動日期", 10, 44, 90, 14});
        d.controls.push_back({1, C::Button, "確認", 10, 64, 50, 14});
        d.controls.push_back({2, C::Button, "取消", 70, 64, 50, 14});
        t.push_back(d);
    }
    return t;
}

}  // namespace

void AddExtrasTemplates() {
    // A function-local static is initialised on the first call only, so the registration runs once
    // however often this is called.
    static const bool added = [] {
        AddDialogTemplates(Templates());
        return true;
    }();
    (void)added;
}

}  // namespace pemi
