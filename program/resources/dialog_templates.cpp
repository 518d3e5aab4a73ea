#include "resources/dialog_templates.h"

#include <map>

#include "resources/menu_templates.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

using C = ControlClass;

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
