/*
 * Supplies the room's pop-up menu, a static table searched by id, and the secretary's menu
 * balloons. Each balloon is built by LayOutBalloon with no fields, so it is 190 units wide unless
 * its answers need more, and its answers wrap at 300 units. The balloons of the PIM windows list
 * the window's own answers first and then the eight common ones that WithCommonAnswers appends.
 * MenuBalloonTemplates returns the set for the registry to store by id.
 */
#include "resources/menu_templates.h"

#include <algorithm>

#include "life/dialog_ids.h"
#include "life/protocol.h"
#include "resources/balloon_layout.h"

namespace pemi {
namespace {

// A menu balloon: her line on top, then the answers.
DialogTemplate MenuBalloon(int id, std::string_view line, const std::vector<Answer> &answers) {
    return LayOutBalloon(id, line, answers);
}

// What every menu of a PIM window offers besides the window's own answers.
std::vector<Answer> WithCommonAnswers(std::vector<Answer> own) {
    using namespace answer;
    // The common answers follow the window's own, so they take the later pills and rows; the
    // goodbye caption measures 120 px, which makes a pill of (120 + 38) * 2 / 3 = 105 units.
    own.insert(own.end(), {{kSchedule, "時間表"},
                           {kAddressBook, "通訊錄"},
                           {kToDo, "語音秘書"},
                           {kLauncher, "登錄器"},
                           {kUseVoice, "使用語音"},
                           {kGoodbye, "小秘書Pemi再見～～～"},
                           {kNeverMind, "對不起，沒事"},
                           {kEndPim, "終止行程管理"}});
    return own;
}

}  // namespace

const MenuTemplate *FindMenuTemplate(int id) {
    // Built once on the first call; the pointer returned points into this static vector and stays
    // valid. An entry with command 0 and no caption is a separator.
    static const std::vector<MenuTemplate> menus = {
        {menu::kRoom,
         {{ToInt(Command::ShowCalendar), "工作表"},
          {ToInt(Command::ShowAddressBook), "通訊錄"},
          {ToInt(Command::ShowToDo), "行程管理"},
          {ToInt(Command::ShowLauncher), "登錄器"},
          {0, ""},
          {ToInt(Command::OrderlyExit), "完成(&X)"}}},
    };
    // Linear search: the first menu with the id wins, and an unknown id gives nullptr.
    for (const MenuTemplate &m : menus)
        if (m.id == id) return &m;
    return nullptr;
}

std::vector<DialogTemplate> MenuBalloonTemplates() {
    using namespace answer;
    // Answers reused by several balloons below, so each keeps one id and caption everywhere.
    const Answer newSchedule{kNewSchedule, "輸入時間表"}, searchSchedule{kSearchSchedule, "尋找時間表"},
        editSchedule{kEditSchedule, "編輯時間表"}, deleteSchedule{kDeleteSchedule, "刪除時間表"},
        editCategories{kEditCategories, "編輯項目"}, editAnniversaries{kEditAnniversaries, "編輯紀念日"};
    const Answer newCard{kNewCard, "登錄通訊錄"}, searchCard{kSearchCard, "尋找住址"},
        changeCard{kChangeCard, "變更住址"}, deleteCard{kDeleteCard, "刪除住址"};
    const Answer newToDo{kNewToDo, "登錄工作"}, editToDo{kEditToDo, "編輯工作"}, changeToDo{kChangeToDo, "變更工作"},
        deleteToDo{kDeleteToDo, "刪除工作"}, finishToDo{kFinishToDo, "工作完成了"};
    const Answer addLaunch{kAddLaunch, "追加檔案"}, deleteLaunch{kDeleteLaunch, "刪除檔案"},
        changeLaunch{kChangeLaunch, "變更檔案設定"}, openLaunch{kOpenLaunch, "開啟檔案"};
    const Answer notNow{kNeverMind, "還是算了"}, endPim{kEndPim, "結束行程管理"};
    return {
        MenuBalloon(dialog::kMainMenu, "[01S]",
                    {{kSchedule, "時間表"},
                     {kAddressBook, "通訊錄"},
                     {kToDo, "語音秘書"},
                     {kLauncher, "登錄器"},
                     {kUseVoice, "使用語音"},
                     {kGoodbye, "小秘書Pemi再見～～～"},
                     {kAlbum, "想看相簿"},
                     {kNeverMind, "對不起，沒事"}}),
        // While a PIM window is open: its own answers and the common ones.
        MenuBalloon(dialog::kScheduleWindowMenu, "[01S]時間表主選單",
                    WithCommonAnswers({newSchedule, searchSchedule, editCategories, editSchedule,
                                       {kEditDay, "在時間表上選日子"}, deleteSchedule, editAnniversaries})),
        MenuBalloon(dialog::kAddressWindowMenu, "[01S]通訊錄",
                    WithCommonAnswers({newCard, searchCard, changeCard, deleteCard})),
        MenuBalloon(dialog::kToDoWindowMenu, "[01S]語音秘書主選單",
                    WithCommonAnswers({newToDo, editToDo, changeToDo, deleteToDo, finishToDo})),
        MenuBalloon(dialog::kLauncherWindowMenu, "[01L]＞登錄器主選單",
                    WithCommonAnswers({addLaunch, deleteLaunch, changeLaunch, openLaunch})),
        // After the main menu's lead-in: the window's own answers.
        MenuBalloon(dialog::kScheduleMenu, "[01S]時間表主選單",
                    {newSchedule, searchSchedule, editSchedule, deleteSchedule, editCategories, editAnniversaries,
                     notNow, endPim}),
        MenuBalloon(dialog::kAddressMenu, "[01S]通訊錄主選單",
                    {newCard, searchCard, changeCard, deleteCard, notNow, endPim}),
        MenuBalloon(dialog::kToDoMenu, "[01S]ＴｏＤｏ主選單",
                    {newToDo, editToDo, deleteToDo, finishToDo, notNow, endPim,
                     {kChangeToDo, "變更工作", true}}),
        MenuBalloon(dialog::kLauncherMenu, "[01L]＞登錄器主選單",
                    {addLaunch, deleteLaunch, changeLaunch, openLaunch, notNow, {kEndPim, "終止行程管理"}}),
        // Main menu 1012: whether she speaks aloud.
        MenuBalloon(dialog::kSpeakAloud, "說話的時候，要我出聲音嗎？",
                    {{kVoiceOn, "出聲說話"}, {kVoiceOff, "只用文字"}, notNow}),
    };
}

}  // namespace pemi
