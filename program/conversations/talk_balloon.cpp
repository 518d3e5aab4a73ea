/*
 * Builds the shared parts of the secretary conversations. CTalkBalloon passes each dialog event to
 * whichever std::function hook the calling routine has set, and falls back to CBalloonDialog only
 * for commands the hook declines. With GoOn and FollowStep, one routine can run a balloon and nest
 * the next step's balloon while its own is hidden. AskTime is one such step, PimTalkScope counts
 * the running PIM talks on the character, the category helpers move the list between the PIM
 * library and a radio group, and Ymd wraps the library's date arithmetic.
 */
#include "conversations/talk_balloon.h"

#include <algorithm>

#include "PemiPim.h"
#include "character/character.h"
#include "conversations/balloon_controls.h"
#include "pemi/big5.h"
#include "pim_text.h"

namespace pemi {
namespace {

constexpr int kFirstRadio = 1201;
constexpr int kBack = 1170;

// Returns null when radio i is missing or is not a CBalloonCheck (qobject_cast), so callers skip
// it; i from 0 to 11 maps to control ids 1201 to 1212.
CBalloonCheck *Radio(const CBalloonDialog &b, int i) {
    return qobject_cast<CBalloonCheck *>(b.Control(kFirstRadio + i));
}

}  // namespace

CTalkBalloon::CTalkBalloon(int resource_id, BalloonHost *host, CBalloonDialog *owner, std::string line_code)
    : CBalloonDialog(resource_id, host, owner, std::move(line_code)) {}

void CTalkBalloon::OnInit() {
    if (onInit) onInit();
}

bool CTalkBalloon::OnCommand(int id) {
    // A hook that returns false, or no hook at all, leaves the command to the base dialog.
    if (onCommand && onCommand(id)) return true;
    return CBalloonDialog::OnCommand(id);
}

void CTalkBalloon::OnEditChanged(int id) {
    if (onChange) onChange(id);
}

void CTalkBalloon::OnCheckClicked(int id) {
    if (onChange) onChange(id);
}

void CTalkBalloon::OnSelectionChanged(int id) {
    if (onChange) onChange(id);
}

void CTalkBalloon::OnStaticClicked(intptr_t id) {
    if (onChange) onChange(static_cast<int>(id));
}

void CTalkBalloon::Refuse(const std::string &code, int field, bool ask) {
    // The focus target is taken while the balloon is still shown, so it can be restored once she
    // has spoken and the balloon is back.
    QWidget *focus = field ? Control(field) : focusWidget();
    HideBalloon();
    if (ask) AskOk(code);
    else Say(code);
    ShowBalloon();
    if (focus) focus->setFocus();
}

void CTalkBalloon::FollowStep(int step_result, int done) {
    if (step_result == 1) EndWith(done);
    else if (step_result == kBack) ShowBalloon();
    else EndWith(step_result);
}

bool NeverMindAt(CTalkBalloon &b, int id, bool later) {
    if (id != 1010) return false;
    b.HideBalloon();
    b.Say(Big5(later ? "[06W]＞還是算了（較後的階段）" : "[05W]＞還是算了（較前的階段）"));
    b.EndWith(2);
    return true;
}

void CTalkBalloon::GoOn(const std::function<int(CTalkBalloon &)> &next) {
    if (!next) {
        EndWith(1);
        return;
    }
    HideBalloon();
    FollowStep(next(*this));
}

int AskTime(BalloonHost *host, CBalloonDialog *owner, int dialog, int *hour, int *minute,
            const std::function<int(CTalkBalloon &)> &next) {
    CTalkBalloon b(dialog, host, owner);
    // The answer is read into locals, so *hour and *minute change only after a valid read; a
    // refused time leaves the caller's values untouched.
    int h = 0, m = 0;
    // Stored values out of range are clamped for display only: hour 25 and minute -3 show as
    // 23:00.
    b.onInit = [&] { b.AttachTimeFields(std::clamp(*hour, 0, 23), std::clamp(*minute, 0, 59)); };
    b.onCommand = [&](int id) {
        if (id != 1) return false;
        if (!b.ReadTime(&h, &m)) {
            b.Refuse(Big5("請正確輸入時間"));
            return true;
        }
        *hour = h;
        *minute = m;
        b.GoOn(next);
        return true;
    };
    return b.RunModal(false);
}

// The count rises on construction and falls in the destructor, so an early return from the talk
// still lowers it.
PimTalkScope::PimTalkScope(CCharacter &her) : her_(her) { ++her_.pimDepth; }
PimTalkScope::~PimTalkScope() { --her_.pimDepth; }

std::vector<std::string> ReadCategories() {
    PimCategoryName names[kMaxCategories] = {};
    // The loop is bounded by both n and kMaxCategories, so a count larger than the array, or a
    // negative one, reads nothing past it.
    const int n = GetPimCategoryList(names, kMaxCategories);
    std::vector<std::string> list;
    for (int i = 0; i < n && i < kMaxCategories; ++i) list.emplace_back(pim::FieldText(names[i]));
    return list;
}

bool WriteCategories(const std::vector<std::string> &names) {
    PimCategoryName list[kMaxCategories] = {};
    const int n = std::min(static_cast<int>(names.size()), kMaxCategories);
    for (int i = 0; i < n; ++i) pim::CopyField(list[i], names[i]);
    return SetPimCategoryList(list, n) != 0;
}

void ShowCategoryRadios(CBalloonDialog &b, const std::vector<std::string> &names, int marked) {
    for (int i = 0; i < kMaxCategories; ++i) {
        CBalloonCheck *radio = Radio(b, i);
        if (!radio) continue;
        // Example with three names and marked 1: buttons 0-2 get captions, only button 1 is
        // checked, buttons 3-11 are blank and disabled, and dialog button 1 is enabled; marked -1
        // or 3 leaves it disabled.
        const bool used = i < static_cast<int>(names.size());
        radio->SetCaption(used ? names[i] : std::string());
        radio->setEnabled(used);
        radio->SetState(used && i == marked);
    }
    b.EnableControl(1, marked >= 0 && marked < static_cast<int>(names.size()));
}

void MarkCategoryRadio(CBalloonDialog &b, int id) {
    for (int i = 0; i < kMaxCategories; ++i)
        if (CBalloonCheck *radio = Radio(b, i)) radio->SetState(kFirstRadio + i == id);
    // Button 1 follows MarkedCategoryRadio, which skips disabled buttons, so marking a blank slot
    // leaves it off.
    b.EnableControl(1, MarkedCategoryRadio(b) >= 0);
}

int MarkedCategoryRadio(const CBalloonDialog &b) {
    for (int i = 0; i < kMaxCategories; ++i)
        if (CBalloonCheck *radio = Radio(b, i); radio && radio->isEnabled() && radio->State()) return i;
    return -1;
}

int Ymd::DayNumber() const { return PimDaysCount(year, month, day); }

bool Ymd::Valid() const {
    return year >= 1900 && year <= 2100 && month >= 1 && month <= 12 && day >= 1 &&
           day <= PimGetDayCount(year, month);
}

Ymd Ymd::Clamped() const {
    Ymd d;
    // The year and month are clamped first, so the day's upper bound comes from the clamped month:
    // year 0, month 13, day 31 becomes 1900-12-31.
    d.year = std::clamp(year, 1900, 2100);
    d.month = std::clamp(month, 1, 12);
    d.day = std::clamp(day, 1, PimGetDayCount(d.year, d.month));
    return d;
}

bool operator<(const Ymd &a, const Ymd &b) { return a.DayNumber() < b.DayNumber(); }

std::string AfterDeleteQuestion(int answer, const std::function<bool()> &erase) {
    if (answer != 1) return Big5("[12W]＞還是算了");
    return erase() ? Big5("[11W]＞嗯") : CouldNotWrite();
}

}  // namespace pemi
