/*
 * Runs the to-do conversations that the dispatcher starts from the answers registered under 3:
 * entering, changing, deleting and finishing an item. Each handler holds a PimTalkScope for its
 * whole run and works on one local PimToDoInfo. Enter and Change let nested CTalkBalloon steps
 * fill that local data, and they write to the PIM library only once the outer balloon ends with
 * OK. Each handler then has her say the outcome. AskText and AskNotice are the nested steps: each
 * runs with its owner hidden and hands its answer back through FollowStep.
 */
#include "conversations/todo_talk.h"

#include <algorithm>

#include "PemiPim.h"
#include "conversations/talk_balloon.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_dispatch.h"
#include "life/reminders.h"
#include "pemi/big5.h"
#include "pim_text.h"
#include "resources/secretary_templates.h"

namespace pemi {

CToDoTalk::CToDoTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host)
    : life_(life), secretary_(secretary), host_(host) {
    using namespace answer;
    secretary.OnAnswer(3, kNewToDo, [this] { Enter(); });
    secretary.OnAnswer(3, kChangeToDo, [this] { Change(); });
    secretary.OnAnswer(3, kEditToDo, [this] { Change(); });
    secretary.OnAnswer(3, kDeleteToDo, [this] { Delete(); });
    secretary.OnAnswer(3, kFinishToDo, [this] { Finish(); });
}

int CToDoTalk::AskText(CTalkBalloon &owner, bool change, std::string *text,
                       const std::function<int(CTalkBalloon &)> &next) {
    CTalkBalloon b(dialog::kToDoText, &host_, &owner, change ? Big5("[20S]變更內容．日期") : std::string());
    b.onInit = [&] {
        b.SetControlText(control::kStepText, *text);
        // OK follows the text field, both at init and on every change, so an empty text can never
        // be accepted.
        b.EnableControl(answer::kOk, !b.ControlBlank(control::kStepText));
    };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, !b.ControlBlank(control::kStepText)); };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        *text = b.ControlText(control::kStepText);
        b.GoOn(next);
        return true;
    };
    return b.RunModal(false);
}

int CToDoTalk::AskNotice(CTalkBalloon &owner, int days_left, int *notice) {
    CTalkBalloon b(dialog::kNoticeDays, &host_, &owner);
    b.onInit = [&] { b.AttachCountField(std::clamp(*notice, 0, 100), 100); };
    b.onCommand = [&](int id) {
        int days = 0;
        // No notice writes 0 into the field, skips the checks, stores the still-zero days and ends
        // with 1.
        if (id == answer::kNoNotice) {
            b.SetControlText(1113, "0");
        } else if (id != answer::kOk) {
            return false;
        } else if (!b.ReadNumber(1113, &days) || days > 100) {
            b.Refuse(Big5("請輸入 0 到 100 的數字"), 1113);
            return true;
        } else if (days_left >= 0 && days > days_left) {
            b.Refuse(Big5("[06T]設定比預定日期更早開始通知時"), 1113);
            return true;
        }
        *notice = days;
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false);
}

void CToDoTalk::Enter() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    Ymd today;
    life_.Today(&today.year, &today.month, &today.day);
    Ymd due = today;
    std::string text;
    int notice = 0;
    CTalkBalloon b(dialog::kToDoDue, &host_);
    b.onInit = [&] { b.AttachDateFields(today.year, today.month, today.day); };
    b.onCommand = [&](int id) {
        if (id != kOk) return false;
        Ymd d;
        if (!b.ReadDate(&d.year, &d.month, &d.day)) {
            b.Refuse(Big5("設定日期吧"), 0, true);
            return true;
        }
        // A past date she is not allowed to keep leaves the date balloon open, with nothing more
        // done here.
        if (!b.ConfirmPastDate(d.year, d.month, d.day)) return true;
        due = d;
        const int daysLeft = d.DayNumber() - today.DayNumber();
        b.HideBalloon();
        // The text step runs the notice step as its next one. A finished chain therefore ends each
        // balloon with 1 in turn, while a back answer at either step shows the balloon before it
        // again.
        b.FollowStep(AskText(b, false, &text, [&](CTalkBalloon &t) { return AskNotice(t, daysLeft, &notice); }));
        return true;
    };
    const int r = b.RunModal(false);
    if (r == kBack) {
        life_.mainMenu();  // the menu of the window on show, and what it is answered
        return;
    }
    if (r != kOk) return;
    // Nothing reaches the library until every step is answered; a failed append has her say the
    // write error instead.
    if (!AppendPimToDo(due.year, due.month, due.day, notice, text.c_str())) {
        life_.Say(CouldNotWrite());
        return;
    }
    life_.Say(Big5(notice ? "[04T]回應「幾天前開始通知」" : "[05T]＞不用通知，或輸入０日"));
}

void CToDoTalk::Change() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    PimToDoInfo todo{};
    if (!GetPimSelectToDo(&todo)) return;
    std::string line = "[07T]＞變更選擇的項目";
    if (todo.finished) {
        CTalkBalloon done(dialog::kToDoFinished, &host_);
        const int r = done.RunModal(false);
        if (r == kOk) {
            line = "[07T]＞變更所選項目";
        } else if (r == kNotYetDone) {
            line = "[14T]＞其實還沒（取消完成屬性）";
            // The flag is cleared only on the local copy, so it takes effect only if the change is
            // written below.
            todo.finished = 0;
        } else {
            return;
        }
    }
    CTalkBalloon b(dialog::kToDoChange, &host_, nullptr, Big5(line));
    b.onCommand = [&](int id) {
        if (id == kDueDay) {
            // The reminders' postponing: a new due day and notice, her mood
            // from the third time on; written below with the rest.
            b.HideBalloon();
            b.FollowStep(AskPostponement(life_, todo));
            return true;
        }
        if (id == kToDoContent) {
            // The text is edited as a copy and put back only when the text step answers OK;
            // FollowStep then decides whether the change balloon ends or comes back.
            b.HideBalloon();
            std::string text(pim::FieldText(todo.text));
            const int r = AskText(b, true, &text);
            if (r == kOk) pim::CopyField(todo.text, text);
            b.FollowStep(r);
            return true;
        }
        return false;
    };
    // Any other answer drops every edit, the postponement included, since nothing has been written
    // yet.
    if (b.RunModal(false) != kOk) return;
    life_.Say(ReplacePimToDo(&todo) ? Big5("[03W]＞對應變更的ＢＡＣＫ") : CouldNotWrite());
}

void CToDoTalk::Delete() {
    PimTalkScope scope(life_.character);
    PimToDoInfo todo{};
    if (!GetPimSelectToDo(&todo)) return;
    CTalkBalloon b(dialog::kToDoDelete, &host_);
    life_.Say(AfterDeleteQuestion(b.RunModal(false), [&] { return DeletePimToDo(todo.slot) != 0; }));
}

void CToDoTalk::Finish() {
    PimTalkScope scope(life_.character);
    PimToDoInfo todo{};
    if (!GetPimSelectToDo(&todo)) return;
    if (!FinishPimToDo(todo.slot)) {
        life_.Say(CouldNotWrite());
        return;
    }
    // Her line is chosen by day number: due equal to today gives [17T], due earlier gives [22T],
    // due later gives [27T].
    const int due = PimDaysCount(todo.due_year, todo.due_month, todo.due_day), today = life_.Today();
    life_.Say(Big5(due == today ? "[17T]＞編輯完成事項" : due < today ? "[22T]＞完成" : "[27T]期限即將來臨的事項＞完成"));
}

}  // namespace pemi
