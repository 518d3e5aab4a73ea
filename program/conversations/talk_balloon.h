// What her secretary conversations share: a balloon whose answers the
// routine running it decides on the spot (so one routine reads as the whole
// flow), the category radio group, the schedule records' dates, and the
// depth of PIM conversations that keeps her day's minute script waiting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PemiPimRecords.h"
#include "conversations/balloon_dialog.h"
#include "life/pim_rules.h"

namespace pemi {

class CCharacter;

// One step of a conversation.  The hooks run before the balloon's own
// handling: onCommand answers true when it took the answer.
class CTalkBalloon : public CBalloonDialog {
public:
    CTalkBalloon(int resource_id, BalloonHost *host, CBalloonDialog *owner = nullptr, std::string line_code = {});

    std::function<void()> onInit;
    std::function<bool(int id)> onCommand;
    std::function<void(int id)> onChange;  // a field, a box, a list or a drop-down changed

    // She says why an answer cannot be taken: the balloon steps aside while
    // she speaks (`ask`: a line with "嗯" to answer) and comes back with the
    // focus on `field` (0: where it was).
    void Refuse(const std::string &code, int field = 0, bool ask = false);
    // What a step run with this balloon out of sight answered decides: 1
    // ends this balloon with `done`, "back" (1170) shows it again, anything
    // else ends it with that answer.
    void FollowStep(int step_result, int done = 1);
    // The balloon's answer taken: without a `next` step it ends with 1;
    // otherwise `next` runs with this balloon out of sight (FollowStep).
    void GoOn(const std::function<int(CTalkBalloon &)> &next);

protected:
    void OnInit() override;
    bool OnCommand(int id) override;
    void OnEditChanged(int id) override;
    void OnCheckClicked(int id) override;
    void OnSelectionChanged(int id) override;
    void OnStaticClicked(intptr_t id) override;  // a notifying static or a drop frame
};

// Never mind (1010) in a step whose words depend on how far the talk has
// come: she says "[06W]" at a later stage (or once something was entered),
// else "[05W]", and the balloon ends with 2.  True when `id` was 1010.
bool NeverMindAt(CTalkBalloon &b, int id, bool later);

// A time balloon (222, 305): hour and minute preset from *hour and
// *minute, her "請正確輸入時間" for a bad time.  With a `next` step, a good
// time is stored and `next` runs with this balloon hidden (FollowStep).
int AskTime(BalloonHost *host, CBalloonDialog *owner, int dialog, int *hour, int *minute,
            const std::function<int(CTalkBalloon &)> &next = {});

// Raised while one of her PIM conversations runs, lowered on every way out.
class PimTalkScope {
public:
    explicit PimTalkScope(CCharacter &her);
    ~PimTalkScope();
    PimTalkScope(const PimTalkScope &) = delete;
    PimTalkScope &operator=(const PimTalkScope &) = delete;

private:
    CCharacter &her_;
};

// The schedule categories as the library keeps them (at most 12, Big5).
std::vector<std::string> ReadCategories();
// Writes them back; false when the library refused.
bool WriteCategories(const std::vector<std::string> &names);
constexpr int kMaxCategories = 12;

// The category radio group of a balloon (1201-1212): name i on button i,
// the buttons beyond the list empty and disabled, `marked` (an index, -1
// none) marked.  A click marks one and clears the others; button 1 is
// enabled while one is marked.
void ShowCategoryRadios(CBalloonDialog &b, const std::vector<std::string> &names, int marked);
// After a click on `id`: only that one stays marked; button 1 follows.
void MarkCategoryRadio(CBalloonDialog &b, int id);
// The index of the marked button, -1 when none.
int MarkedCategoryRadio(const CBalloonDialog &b);

// Dates of the balloons.
struct Ymd {
    int year = 0, month = 0, day = 0;
    int DayNumber() const;
    bool Valid() const;  // 1900-2100, a month, a day of that month
    // The nearest valid date (an odd stored one: year 0, month 13, day 31 of
    // a shorter month).
    Ymd Clamped() const;
};
bool operator<(const Ymd &a, const Ymd &b);

// Her words after a delete question answered `answer`: "[11W]" once
// `erase` (run only for answer 1) succeeded, her plain words when it
// failed, "[12W]" for any other answer.
std::string AfterDeleteQuestion(int answer, const std::function<bool()> &erase);

}  // namespace pemi
