// The balloons of her address-book, to-do and launcher conversations.
#include <string_view>

#include "life/dialog_ids.h"
#include "resources/balloon_layout.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

using C = ControlClass;
// Width of the balloons' control area; the horizontal positions below are worked out from it.
constexpr int kWide = 260;

// A name and its reading: surname and given name, and their readings.
std::vector<ControlTemplate> NameFields() {
    // Each reading edit sits at the same x as its name edit, 16 units lower (46 for the surname,
    // 150 for the given name). The lowest edge, 16 + 12 = 28, is the height these balloons pass.
    return {
        {1543, C::Static, "姓名", 12, 2, 30, 10},
        {control::kSurname, C::Edit, "", 46, 0, 96, 12, kStyleNone, 40},
        {control::kGivenName, C::Edit, "", 150, 0, 96, 12, kStyleNone, 40},
        {1544, C::Static, "讀音", 12, 18, 30, 10},
        {control::kSurnameReading, C::Edit, "", 46, 16, 96, 12, kStyleNone, 40},
        {control::kGivenReading, C::Edit, "", 150, 16, 96, 12, kStyleNone, 40},
    };
}

// Two statics: the person's name and, under it, the reading.
std::vector<ControlTemplate> NameShown(int name_id, int reading_id) {
    // Both statics are centred and span the width less a 10-unit margin on each side.
    return {{name_id, C::Static, "", 10, 0, kWide - 20, 12, kStyleCenter},
            {reading_id, C::Static, "", 10, 14, kWide - 20, 12, kStyleCenter}};
}

std::vector<ControlTemplate> Radios(std::initializer_list<std::pair<int, std::string_view>> radios) {
    std::vector<ControlTemplate> body;
    // Each radio takes a 50-unit slot (44 wide plus a gap) and the group is centred; e.g. two
    // radios start at (260 - 100) / 2 = 80, four at 30.
    int x = (kWide - static_cast<int>(radios.size()) * 50) / 2;
    for (const auto &[id, caption] : radios) {
        body.push_back({id, C::Radio, caption, x, 0, 44, 12});
        x += 50;
    }
    return body;
}

}  // namespace

std::vector<DialogTemplate> AddressBalloonTemplates() {
    using namespace answer;
    // The shared answers are reused across the balloons, so each key keeps the same caption
    // wherever it appears.
    const Answer next{kOk, "下一個"}, skip{kSkip, "不輸入跳到下一個"}, back{kBack, "回去"},
        finish{kFinishNow, "登錄完成"}, notNow{kNeverMind, "還是算了"},
        yes{kOk, "嗯，對"}, no{kCancel, "不對"};
    std::vector<ControlTemplate> boxes;
    // 18 captions whose order matches the control ids counted up from kFirstField.
    static const char *const kBoxes[] = {"名字",     "郵遞區號", "地址",   "電話號碼",     "FAX",      "e-mail",
                                         "網頁",     "出生年月日", "血型", "公司名",       "單位",     "職稱",
                                         "公司郵遞區號", "公司地址", "公司TEL", "公司FAX", "公司 e-mail", "公司 網頁"};
    // Three boxes per row, 82 units apart across and 14 down; e.g. i = 7 lands at x 94, y 28. Six
    // rows of 14 give the 84 passed to the kChangeWhat balloon.
    for (int i = 0; i < 18; ++i)
        boxes.push_back({control::kFirstField + i, C::Check, kBoxes[i], 12 + i % 3 * 82, i / 3 * 14, 78, 12});
    // The number after the controls matches their lowest edge, and the width follows it. The card
    // list passes 300 because its list is 280 wide, more than kWide allows. Balloons with answers
    // only pass no controls.
    return {
        LayOutBalloon(dialog::kNameStep, "[02A]告訴我名字吧", {next, notNow}, NameFields(), 28, kWide),
        LayOutBalloon(dialog::kNameChange, "[02A]告訴我名字吧", {next, {kFinishNow, "登錄完畢", true}, notNow},
                      NameFields(), 28, kWide),
        LayOutBalloon(dialog::kSexStep, "[03A]．輸入性別時", {next, skip, back, finish, notNow},
                      Radios({{control::kMale, "男性"}, {control::kFemale, "女性"}}), 12, kWide),
        LayOutBalloon(dialog::kTextStep, "", {next, skip, back, finish, notNow, {kLaterNeverMind, "還是算了", true}},
                      {{control::kStepText, C::Edit, "", 20, 0, kWide - 40, 40, kStyleMultiLine}}, 40, kWide),
        LayOutBalloon(dialog::kBirthdayStep, "[11A]．輸入生日時", {next, skip, back, finish, notNow},
                      DateFields((kWide - kDateFieldsWidth) / 2, 0), 12, kWide),
        LayOutBalloon(dialog::kBloodStep, "[12A]．輸入血型時", {next, skip, back, finish, notNow},
                      Radios({{control::kBloodA, "A"}, {control::kBloodB, "B"}, {control::kBloodAB, "AB"},
                              {control::kBloodO, "O"}}),
                      12, kWide),
        LayOutBalloon(dialog::kCompanyToo, "[13A]．登錄通訊錄", {{kOk, "也記下公司吧"}, {kCancel, "不用了"}, back}),
        LayOutBalloon(dialog::kChangeWho, "[31A]＜變更通訊錄＞．變更內容", {yes, no},
                      NameShown(control::kChangeName, control::kChangeReading), 26, kWide),
        LayOutBalloon(dialog::kChangeWhat, "[32A]", {{kOk, "這樣就好了"}, notNow}, boxes, 84, kWide),
        LayOutBalloon(dialog::kDeleteWho, "[35A]＜刪除通訊錄＞．選擇刪除", {yes, no},
                      NameShown(control::kDeleteName, control::kDeleteReading), 26, kWide),
        LayOutBalloon(dialog::kSearchCards, "[24A]「使用通訊錄」．「尋找通訊錄」", {{kOk, "用這個找"}, notNow},
                      {{control::kStepText, C::Edit, "", 20, 0, kWide - 40, 12, kStyleNone, 256}}, 12, kWide),
        LayOutBalloon(dialog::kOneCard, "[25A]", {yes, no}),
        LayOutBalloon(dialog::kCardList, "[26A]「尋找時間表」．找到的情況（複數）", {yes, no},
                      {{control::kResults, C::List, "", 10, 0, 280, 84}}, 84, 300),
    };
}

// Its date fields are centred the same way as the birthday step of the address balloons.
std::vector<DialogTemplate> ToDoBalloonTemplates() {
    using namespace answer;
    const Answer back{kBack, "回去"}, notNow{kNeverMind, "還是算了"}, thisOne{kOk, "這個"};
    // The text edit's height of 48 is also the height passed for that balloon.
    return {
        LayOutBalloon(dialog::kToDoDue, "[01T]", {thisOne, back, notNow},
                      DateFields((kWide - kDateFieldsWidth) / 2, 0), 12, kWide),
        LayOutBalloon(dialog::kToDoText, "[08S]登錄內容", {thisOne, back, notNow},
                      {{control::kStepText, C::Edit, "", 20, 0, kWide - 40, 48, kStyleMultiLine, 256}}, 48, kWide),
        LayOutBalloon(dialog::kToDoChange, "[07T]＞變更選擇的項目", {{kDueDay, "日期"}, {kToDoContent, "內容"}, notNow}),
        LayOutBalloon(dialog::kToDoDelete, "[10W]＞對應刪除的ＢＡＣＫ", {{kOk, "嗯"}, {kCancel, "還是算了"}}),
        LayOutBalloon(dialog::kToDoFinished, "[12T]＞編輯完成項目",
                      {{kOk, "我知道"}, {kNotYetDone, "其實還沒"}, notNow}),
    };
}

std::vector<DialogTemplate> LauncherBalloonTemplates() {
    using namespace answer;
    const Answer notNow{kNeverMind, "還是算了"};
    // The icon static sits inside the drop frame (frame from x 60, icon at 66,4), and the file
    // label lies to the icon's right, still inside the frame.
    return {
        // A frame to drop a file on; its icon goes where the place 1158 is.
        LayOutBalloon(dialog::kLaunchDrop, "[02L]", {{kOk, "這個"}, notNow},
                      {{control::kDropFrame, C::DropFrame, "", 60, 0, 140, 40},
                       {control::kIconPlace, C::Static, "", 66, 4, 22, 22},
                       {control::kFileLabel, C::Static, "", 92, 10, 104, 12}},
                      40, kWide),
        LayOutBalloon(dialog::kLaunchShowName, "[03L]", {{kShowName, "顯示"}, {kHideName, "隱藏"}, notNow}),
        LayOutBalloon(dialog::kLaunchComment, "[04L]", {{kOk, "這個"}, notNow},
                      {{control::kComment, C::Edit, "", 20, 0, kWide - 40, 12, kStyleNone, 256}}, 12, kWide),
        LayOutBalloon(dialog::kLaunchDelete, "[10W]＞對應刪除的ＢＡＣＫ", {{kOk, "嗯"}, {kCancel, "還是算了"}}),
        LayOutBalloon(dialog::kLaunchChange, "[05L]", {{kOk, "變更這一個"}, notNow, {kEndPim, "終止行程管理"}},
                      {{control::kCheckShowName, C::Check, "顯示．不顯示檔案名稱", 14, 0, 110, 12},
                       {control::kCheckComment, C::Check, "注釋", 130, 0, 50, 12},
                       {control::kCheckOrder, C::Check, "顯示順序", 184, 0, 66, 12}},
                      12, kWide),
        LayOutBalloon(dialog::kLaunchOrder, "[08L]＞選擇「標示順序」之後．選擇「是」",
                      {{kOk, "拜託你了"}, {kLaterNeverMind, "還是算了"}},
                      {{1530, C::Static, "移動到第", 60, 2, 44, 10},
                       {control::kComment, C::Edit, "", 106, 0, 24, 12, kStyleNumber, 6},
                       {control::kOrderSpin, C::Spin, "", 132, 2, 20, 8},
                       {1531, C::Static, "個", 154, 2, 12, 10}},
                      12, kWide),
    };
}

}  // namespace pemi
