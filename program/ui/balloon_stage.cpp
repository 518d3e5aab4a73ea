/*
 * Shows the character's lines, questions, scenes and popup menus as modal balloon dialogs over the
 * room view, and answers what balloons ask of their BalloonHost from the attached life and the
 * voice functions. Each Say, Ask or RunScene builds its balloon on the stack and blocks in
 * RunModal until the balloon ends, then returns the answer. openBalloons_ holds the nested
 * balloons open now, with null holes where a balloon below the top has ended. CancelAllBalloons
 * sets dismissing_, which stays set until its own queued message is handled; DismissEverything
 * sets it for good. The host methods that read life_ need Attach to have been called first.
 */
#include "ui/balloon_stage.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "PemiPim.h"
#include "conversations/balloon_controls.h"
#include "conversations/scene_panel.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "resources/menu_templates.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"

namespace pemi {
namespace {

// This is a private message number above kWmUser; HandleMessage uses it to clear dismissing_.
constexpr uint32_t kEndDismissMessage = kWmUser + 2;
// Balloons past this many are not recorded, so CancelAllBalloons cannot reach them.
constexpr int kOpenBalloonsMax = 100;

// A question of her life's controllers: answers relabelled or hidden, the
// ones with nothing to act on disabled as it opens; it may answer itself
// after a while (the evening question); it may show an item beside her line
// (a reminder), date fields (a new due date) or a count of days (notice
// days), which answer 1 checks before it ends the balloon.
class CQuestion : public CBalloonDialog {
public:
    CQuestion(int dialog, BalloonHost *host, const AskRequest &request)
        : CBalloonDialog(dialog, host, nullptr, request.code, {}, {}, request.key), request_(request) {
        // An empty caption relabels the control and also hides it.
        for (const auto &[id, caption] : request.captions) {
            SetControlText(id, caption);
            if (caption.empty()) ShowControl(id, false);
        }
    }
    bool TimedOut() const { return timedOut_; }
    AskDate Date() const { return date_; }
    int Count() const { return count_; }
    // This callback runs at the end of OnInit, after the fields are attached and the timer is set.
    std::function<void(CQuestion &)> opened;  // once it is about to show

protected:
    void OnInit() override {
        for (int id : request_.disabled) EnableControl(id, false);
        for (const auto &[id, text] : request_.texts) ShowItemText(id, text);
        // A bad stored date is clamped field by field: the year to 1900–2100, the month to 1–12,
        // then the day to PimGetDayCount for that year and month. For example, a stored 2023-02-31
        // gets day 28 if PimGetDayCount gives 28 for that month.
        if (request_.date) {
            // A damaged record's date is brought into the spinners' ranges.
            const int y = std::clamp(request_.date->year, 1900, 2100), m = std::clamp(request_.date->month, 1, 12);
            AttachDateFields(y, m, std::clamp(request_.date->day, 1, PimGetDayCount(y, m)));
        }
        if (request_.count) {
            AttachCountField(std::clamp(*request_.count, 0, kMaxCount), kMaxCount);
        }
        // The timer's id is the dialog's resource id, which lets OnTimer ignore other timers.
        if (request_.timeoutMs > 0) SetTimer(ResourceId(), request_.timeoutMs);
        if (opened) opened(*this);
    }
    void OnTimer(int id) override {
        if (id != ResourceId()) return;
        // The timer is killed first so it fires only once. The balloon then ends with
        // timeoutAnswer, and timedOut_ tells Ask how it ended.
        KillTimer(id);
        timedOut_ = true;
        EndWith(request_.timeoutAnswer);
    }
    bool OnCommand(int id) override {
        // This button acts only when there is a count field. It puts 0 in field 1113 and goes
        // through the same check as answer 1.
        if (id == 1177 && request_.count) {  // "不用通知": none, as answer 1
            SetControlText(1113, "0");
            OnOk();
            return true;
        }
        return CBalloonDialog::OnCommand(id);
    }
    void OnOk() override {
        if (request_.date && !ReadDate(&date_.year, &date_.month, &date_.day)) {
            Complain(Big5("請設定日期"));
            ReadDate(&date_.year, &date_.month, &date_.day);  // the focus back on the bad field
            return;
        }
        if (request_.count) {
            const std::string t = ControlText(1113);
            // The field must hold one to three ASCII digits, and the value must be at most
            // kMaxCount. "100" passes, "101" fails the limit, "1000" fails the length, and "-1" or
            // " 5" fail the digit test. The length check keeps atoi within range.
            const bool digits = !t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::atoi(t.c_str()) > kMaxCount) {
                Complain(Big5("請填０到１００之間的數字喔"));
                if (QWidget *field = Control(1113)) field->setFocus();
                return;
            }
            count_ = std::atoi(t.c_str());
        }
        EndWith(1);
    }
    void keyPressEvent(QKeyEvent *e) override {
        // Escape is sent as the request's escapeAnswer command. When that answer is 2, or input is
        // blocked, the base class handles the key instead.
        if (e->key() == Qt::Key_Escape && request_.escapeAnswer != 2 && !InputBlocked()) {
            OnCommand(request_.escapeAnswer);
            return;
        }
        CBalloonDialog::keyPressEvent(e);
    }

private:
    // This one bound serves the field's clamp, its maximum and the check in OnOk.
    static constexpr int kMaxCount = 100;

    AskRequest request_;
    bool timedOut_ = false;
    AskDate date_;
    int count_ = 0;
};

}  // namespace

CBalloonStage::CBalloonStage(QWidget *room_view) : roomView_(room_view) {}

// ------------------------------------------------------------ Stage ----

int CBalloonStage::Say(const std::string &code, int hold_seconds, bool detached) {
    // The balloon lives in this frame; RunModal returns its answer. `detached` is passed through
    // to RunModal.
    CLineBalloon b(this, nullptr, code, hold_seconds);
    return b.RunModal(detached);
}

int CBalloonStage::SayKeyed(const std::string &code, const std::string &key) {
    CLineBalloon b(this, nullptr, code, 0, {}, {}, key);
    return b.RunModal(false);
}

int CBalloonStage::SayEvent(const std::string &text, bool ending) {
    CLineBalloon b(this, nullptr, text, 0, {}, {}, std::nullopt, dialog::kEventLine);
    // The ending flag is set before the balloon runs.
    b.SetEndingFlag(ending);
    return b.RunModal(false);
}

int CBalloonStage::RunScene(CSceneRun &run, SceneWorld &world, int dialog, ScenePlacement placement) {
    CScenePanel panel(dialog, this, run, world, placement);
    return panel.RunModal(false);
}

AskResult CBalloonStage::Ask(int dialog, const AskRequest &request) {
    CQuestion b(dialog, this, request);
    int notice = 0;
    if (request.notify) {
        // The lambda holds `request` and `notice` by reference, which is valid because `b` ends
        // before Ask returns. The notification text is the shown line followed by the request's
        // item texts, one per line.
        b.opened = [&](CQuestion &q) {
            std::string item;
            for (const auto &[id, text] : request.texts) item += (item.empty() ? "" : "\n") + text;
            notice = TellDesktop(q.ShownLine() + (item.empty() ? "" : "\n" + item));
        };
    }
    AskResult r;
    r.answer = b.RunModal(false);
    // The desktop notification is closed once the question ends, whatever the answer.
    if (notice) notifier_.Close(notice);
    r.timedOut = b.TimedOut();
    r.byProgram = b.ClosedByProgram();
    r.date = b.Date();
    r.count = b.Count();
    return r;
}

int CBalloonStage::TellDesktop(const std::string &big5) {
    // Only while her window is not seen: minimised, hidden or covered.
    QWidget *main = roomView_->window();
    const QWindow *handle = main->windowHandle();
    // Nothing is sent while the main window is visible, not minimised and exposed; the
    // notification handle is then 0.
    if (main->isVisible() && !main->isMinimized() && handle && handle->isExposed()) return 0;
    // Clicking the notification restores, raises and activates the main window.
    return notifier_.Notify("蓓米", Big5ToUtf8(big5), PEMI_APP_ID, [main] {
        main->showNormal();
        main->raise();
        main->activateWindow();
    });
}

int CBalloonStage::PopupMenu(int menu, Point at) {
    const MenuTemplate *t = FindMenuTemplate(menu);
    // An unknown menu id gives 0, the same result as closing the menu without a choice.
    if (!t) return 0;
    QMenu popup(roomView_);
    popup.setFont(BalloonFont());
    std::string listed;
    for (const MenuEntryTemplate &e : t->entries) {
        if (!listed.empty()) listed += ", ";
        // An entry with command 0 is a separator.
        if (!e.command) {
            popup.addSeparator();
            listed += "-";
            continue;
        }
        QAction *a = popup.addAction(QString::fromUtf8(e.caption.data(), static_cast<int>(e.caption.size())));
        a->setData(e.command);
        // The transcript line lists the entries, for example "5 Open, -, 7 Quit".
        listed += std::to_string(e.command) + " " + std::string(e.caption);
    }
    Transcript("popup", std::to_string(menu) + " | " + listed);
    QAction *chosen = popup.exec(roomView_->mapToGlobal(QPoint(at.x, at.y)));
    // Closing the menu without a choice gives 0.
    const int command = chosen ? chosen->data().toInt() : 0;
    Transcript("popup-closed", std::to_string(menu) + " " + std::to_string(command));
    return command;
}

void CBalloonStage::CancelAllBalloons() {
    // Each balloon in the list gets a queued command 2. Null holes are skipped.
    dismissing_ = true;
    for (CBalloonDialog *b : openBalloons_)
        if (b) b->Post(kWmCommand, 2, 0);
    openBalloons_.clear();
    // The balloons end first (their cancel is queued ahead of this).
    Post(kEndDismissMessage);
}

bool CBalloonStage::AnyBalloonOpen() const {
    for (CBalloonDialog *b : openBalloons_)
        if (b) return true;
    return false;
}

void CBalloonStage::CloseWindow() { roomView_->window()->close(); }

Point CBalloonStage::Pointer() const {
    const QPoint p = roomView_->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

void *CBalloonStage::PimHostWindow() const { return roomView_; }

void CBalloonStage::DismissEverything() {
    dismissing_ = true;  // never ends: the program is closing
    for (CBalloonDialog *b : openBalloons_)
        if (b) b->CloseByProgram();
    openBalloons_.clear();
    // An active modal balloon is closed as well, which may be one the list did not record.
    // qobject_cast gives null for any modal that is not a balloon.
    if (QWidget *modal = QApplication::activeModalWidget())
        if (auto *b = qobject_cast<CBalloonDialog *>(modal)) b->CloseByProgram();
    PumpPending();
}

bool CBalloonStage::BalloonsIdle() const {
    // A balloon waiting for an answer is idle; one still speaking, or a line
    // that will close by itself, is not.  A balloon out of sight while a
    // nested one asks waits (its voice comes when it is back).
    for (CBalloonDialog *b : CBalloonDialog::Running())
        if (b->isVisible() && b->WorkingByItself()) return false;
    return true;
}

intptr_t CBalloonStage::HandleMessage(uint32_t msg, intptr_t, intptr_t) {
    // Only kEndDismissMessage is recognised; it ends the dismissing state that CancelAllBalloons
    // began.
    if (msg == kEndDismissMessage) dismissing_ = false;
    return 0;
}

// ------------------------------------------------------ BalloonHost ----

QWidget *CBalloonStage::HostWindow() { return roomView_->window(); }

SpokenLine CBalloonStage::LookUpLine(std::string_view code) {
    const CCondition &c = life_->character.Condition();
    // The line is chosen for the current mood and friendship.
    return life_->lines.FindLine(code, c.Mood(), c.Friendship());
}

std::optional<SpokenLine> CBalloonStage::LookUpLineExact(std::string_view code, std::string_view key) {
    return life_->lines.FindLineExact(code, key);
}

bool CBalloonStage::EndingReached() { return life_->LeavingActive(); }

void CBalloonStage::AddOpenBalloon(CBalloonDialog *b) {
    // Past kOpenBalloonsMax, new balloons are silently not tracked.
    if (static_cast<int>(openBalloons_.size()) < kOpenBalloonsMax) openBalloons_.push_back(b);
}

void CBalloonStage::RemoveOpenBalloon(CBalloonDialog *b) {
    // Removing the top pops it along with any holes under it, so the last entry is always a live
    // balloon. Removing one lower down leaves a null hole, which keeps the others' positions. For
    // example, [A,B,C] minus B gives [A,null,C], and then minus C gives [A].
    if (!openBalloons_.empty() && openBalloons_.back() == b) {
        openBalloons_.pop_back();
        while (!openBalloons_.empty() && openBalloons_.back() == nullptr) openBalloons_.pop_back();
        return;
    }
    for (auto &entry : openBalloons_)
        if (entry == b) entry = nullptr;
}

int CBalloonStage::NowMinutes() { return life_->NowMinutes(); }
int CBalloonStage::Bedtime() { return life_->character.bedtime; }
// She is on stage only when she is both present and in the room.
bool CBalloonStage::CharacterOnStage() { return life_->character.present && life_->character.inRoom; }
bool CBalloonStage::CharacterAsleep() { return life_->character.asleep; }
int CBalloonStage::Mood() { return life_->character.Condition().Mood(); }
int CBalloonStage::Friendship() { return life_->character.Condition().Friendship(); }
// With no voice bank, voices count as off.
bool CBalloonStage::VoicesEnabled() { return life_->svc.voices && life_->svc.voices->Enabled(); }
bool CBalloonStage::SpeakCode(const std::string &code) { return pemi::SpeakCode(code, life_->svc.voices); }
bool CBalloonStage::VoiceExists() { return CurrentVoice() != nullptr; }
bool CBalloonStage::VoicePlaying() { return pemi::VoicePlaying(); }
bool CBalloonStage::VoiceHeld() { return VoiceHolds(); }
void CBalloonStage::StopVoice() { DiscardCurrentVoice(); }
int CBalloonStage::TodayDayNumber() { return life_->Today(); }

}  // namespace pemi
