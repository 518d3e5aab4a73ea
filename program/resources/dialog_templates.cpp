#include "resources/dialog_templates.h"

#include <map>

#include "resources/menu_templates.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

using C = ControlClass;

std::vector<ControlTemplate> ScenePanelStatics() {
    return {{1729, C::Static, "", 13, 13, 320, 16, kStyleHidden},
            {1730, C::Static, "", 13, 30, 320, 16, kStyleHidden},
            {1731, C::Static, "", 13, 47, 320, 16, kStyleHidden}};
}

// The balloons every part of the program shares.  Conversation balloons add
// theirs with AddDialogTemplates.
std::vector<DialogTemplate> BaseTemplates() {
    return {
        // A line she says, no answers; closes itself.
        {242, 190, 42, {{1140, C::Static, "", 16, 16, 158, 10, kStyleCenter}}},
        // A line with the single answer "嗯".
        {248, 190, 66,
         {{1140, C::Static, "", 16, 16, 158, 10, kStyleCenter}, {1, C::Button, "嗯", 70, 34, 50, 14}}},
        // Entering a date that has already passed.
        {266, 200, 66,
         {{1140, C::Static, "[07W]＞在過去時間中做預定", 16, 16, 168, 10, kStyleCenter},
          {1, C::Button, "嗯", 40, 34, 50, 14},
          {2, C::Button, "這樣呀", 110, 34, 50, 14}}},
        // She offers to take over a task of a PIM window.
        {268, 220, 66,
         {{1140, C::Static, "[00W]切入", 16, 16, 188, 10, kStyleCenter},
          {1, C::Button, "那就拜託了", 24, 34, 76, 14},
          {2, C::Button, "不用了，我自己來", 110, 34, 90, 14}}},
        // The evening question at bedtime; answers itself after 30 s.
        {292, 220, 66,
         {{1140, C::Static, "", 16, 16, 188, 10, kStyleCenter},
          {1, C::Button, "不用在意，去睡吧", 14, 34, 94, 14},
          {2, C::Button, "那我出去了", 120, 34, 80, 14}}},
        // Waking her at night without a request.
        {293, 240, 66,
         {{1140, C::Static, "", 16, 16, 208, 10, kStyleCenter},
          {1705, C::Button, "使用行程管理", 14, 34, 80, 14},
          {1706, C::Button, "想要聊天", 100, 34, 60, 14},
          {2, C::Button, "沒事", 166, 34, 60, 14}}},
        // A question with up to three answers of the user (short and long
        // answers); an answer without text is hidden.  Pills are 28 pixels
        // (19 units) high: 20 units apart.
        {328, 200, 106,
         {{1140, C::Static, "", 16, 16, 168, 10, kStyleCenter},
          {1746, C::Button, "", 40, 34, 120, 14},
          {1747, C::Button, "", 40, 54, 120, 14},
          {1748, C::Button, "", 40, 74, 120, 14}}},
        {317, 260, 106,
         {{1140, C::Static, "", 16, 16, 228, 10, kStyleCenter},
          {1746, C::Button, "", 20, 34, 220, 14},
          {1747, C::Button, "", 20, 54, 220, 14},
          {1748, C::Button, "", 20, 74, 220, 14}}},
        // A reminder of a schedule or an anniversary: her line, the item.
        {300, 220, 82,
         {{1140, C::Static, "", 10, 8, 200, 12, kStyleCenter},
          {1034, C::Static, "", 10, 26, 200, 20, kStyleCenter},
          {1, C::Button, "知道了", 80, 52, 60, 14}}},
        // A reminder of a to-do: her line, the to-do, four answers (an
        // overdue one relabels 1 "很順利" and 1188 "變更").
        {234, 240, 82,
         {{1140, C::Static, "工作做完了嗎？", 10, 8, 220, 12, kStyleCenter},
          {1530, C::Static, "", 10, 26, 220, 20, kStyleCenter},
          {1, C::Button, "還沒", 21, 52, 41, 14},
          {2, C::Button, "中止", 68, 52, 41, 14},
          {1172, C::Button, "完成", 115, 52, 41, 14},
          {1188, C::Button, "變更期限", 162, 52, 57, 14}}},
        // A new due date: year, month and day with their spinners.
        {208, 210, 82,
         {{1140, C::Static, "", 10, 8, 190, 12, kStyleCenter},
          {1111, C::Edit, "", 22, 28, 28, 11, kStyleNumber, 5},
          {1155, C::Spin, "", 51, 30, 20, 8},
          {-1, C::Static, "年", 72, 29, 10, 10},
          {1112, C::Edit, "", 84, 28, 16, 11, kStyleNumber, 3},
          {1154, C::Spin, "", 101, 30, 20, 8},
          {-2, C::Static, "月", 122, 29, 10, 10},
          {1113, C::Edit, "", 134, 28, 16, 11, kStyleNumber, 3},
          {1153, C::Spin, "", 151, 30, 20, 8},
          {-3, C::Static, "日", 172, 29, 10, 10},
          {1, C::Button, "這個", 50, 50, 44, 14},
          {1010, C::Button, "還是算了", 104, 50, 56, 14}}},
        // From how many days before the due date to remind (0-100).
        {210, 250, 82,
         {{1140, C::Static, "[03T]要從幾天前開始通知", 10, 8, 230, 12, kStyleCenter},
          {1113, C::Edit, "", 88, 28, 20, 11, kStyleNumber, 4},
          {1153, C::Spin, "", 109, 30, 20, 8},
          {-1, C::Static, "天前", 131, 29, 24, 10},
          {1, C::Button, "這個", 14, 50, 44, 14},
          {1177, C::Button, "不用通知", 64, 50, 56, 14},
          {1170, C::Button, "回去", 126, 50, 44, 14},
          {1010, C::Button, "還是算了", 176, 50, 56, 14}}},
        // A line of her talk (the event balloon).
        {316, 190, 42, {{1140, C::Static, "", 16, 16, 158, 10, kStyleCenter}}},
        // A scene's invitation: her question, "是" over "不" (captions from
        // the scene), a hidden default answer.
        {247, 200, 86,
         {{1140, C::Static, "", 16, 16, 168, 10, kStyleCenter},
          {1176, C::Button, "是", 40, 34, 120, 14},
          {1177, C::Button, "不", 40, 54, 120, 14},
          {1, C::Button, "", 0, 0, 1, 1, kStyleHidden}}},
        // The scene panel (520 x 115 pixels, drawn by the scene panel
        // itself): the opening, album and bonus scenes, memorial scenes.  Its
        // three statics are not drawn.
        {310, 347, 77, ScenePanelStatics()},
        {313, 347, 77, ScenePanelStatics()},
        {315, 347, 77, ScenePanelStatics()},
        // Late in the evening with a balloon left open.
        {307, 200, 66,
         {{1140, C::Static, "[58X]", 16, 16, 168, 10, kStyleCenter},
          {1727, C::Button, "嗯，晚安", 30, 34, 64, 14},
          {1, C::Button, "等一下", 106, 34, 64, 14}}},
    };
}

std::map<int, DialogTemplate> &Registry() {
    static std::map<int, DialogTemplate> templates = [] {
        std::map<int, DialogTemplate> m;
        for (auto &t : BaseTemplates()) m[t.id] = t;
        for (auto &t : MenuBalloonTemplates()) m[t.id] = t;
        for (auto &t : ScheduleBalloonTemplates()) m[t.id] = t;
        for (auto &t : AnniversaryBalloonTemplates()) m[t.id] = t;
        for (auto &t : AddressBalloonTemplates()) m[t.id] = t;
        for (auto &t : ToDoBalloonTemplates()) m[t.id] = t;
        for (auto &t : LauncherBalloonTemplates()) m[t.id] = t;
        return m;
    }();
    return templates;
}

}  // namespace

const DialogTemplate *FindDialogTemplate(int id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : &it->second;
}

void AddDialogTemplates(const std::vector<DialogTemplate> &templates) {
    for (const auto &t : templates) Registry()[t.id] = t;
}

int DluToPixelsX(int units) { return units * 6 / 4; }
int DluToPixelsY(int units) { return units * 12 / 8; }

}  // namespace pemi
