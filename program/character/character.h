// The character: her condition, where she is and what she does, and her
// pictures — 100 expression slots animated on the controller's 50 ms tick,
// the chair she sits on and the backdrops of the PIM windows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/condition.h"
#include "presentation/expression_table.h"
#include "presentation/sprite.h"

namespace pemi {

class CImageBank;
class CRegistryStore;
class CStoryFlags;
class RandomSource;

// One animated picture of an expression slot.
class CExpressionSprite : public CPhasedSprite {
public:
    // Loads the slot's picture and frames; `previous` is the picture the
    // dissolve starts from (empty: none).
    void Fill(int index, const std::string &previous, bool fast, CImageBank *banks);
    const std::string &PictureName() const { return picture_; }
    int Index() const { return index_; }

    // Applies the first frame at once; the rest follow on Advance.
    bool Start();
    // One tick: applies the next frame.  True when the animation has just
    // ended (the last real frame stays on show).
    bool Advance();
    bool Running() const { return running_; }
    bool EndPending() const { return endPending_; }
    void ClearEndPending() { endPending_ = false; }

private:
    void Apply(const ExpressionFrame &f);
    int index_ = -1;
    std::string picture_;
    std::vector<ExpressionFrame> frames_;
    size_t next_ = 0;
    bool running_ = false;
    bool endPending_ = false;
};

class CCharacter {
public:
    // Her pictures come from `banks` (none: the program's own only); her
    // idle gestures and blinks are drawn from `random`.
    CCharacter(COSBView &view, CSpriteList &sprites, CRegistryStore *registry, CStoryFlags *flags,
               CImageBank *banks, RandomSource &random);
    ~CCharacter();

    CCondition &Condition() { return condition_; }
    const CCondition &Condition() const { return condition_; }

    // Where she is (the daily cycle moves these).
    bool present = false;       // an expression 1-35 is on show
    bool asleep = false;
    bool inRoom = true;         // the user is in her room (false: outside her door)
    bool awayOnErrand = false;
    int bedtime = 22 * 60;      // minute of the day
    int pimDepth = 0;           // nested PIM conversations
    // Her schedule work: what a day picked later in the calendar means (0
    // nothing, 1187 talk about that day, 1100 change or 1105 delete the
    // schedule picked there), and the date of the last schedule entered
    // through her (0/0/0 none).
    int pendingDayMode = 0;
    struct Date {
        int year = 0, month = 0, day = 0;
    } lastEntered;
    std::string background;     // the room picture on show
    int WaitDepth() const { return waitDepth_; }
    void SetWaitDepth(int d) { waitDepth_ = d; }

    // Asked of the controller: is the leaving ending active, is a letter
    // voice reading, show the resting expression again after a change.
    std::function<bool()> leavingActive;
    std::function<bool()> letterVoice;
    // Told whenever an animation starts or an expression waits its turn, so
    // the controller ticks every 50 ms again (it ticks slowly while all is
    // still).
    std::function<void()> animationStarted;

    // Whether a tick has work now (a frame to advance, an expression waiting).
    bool NeedsTicks() const { return AnySlotAnimating() || pending_ >= 0; }
    // Milliseconds until the next idle gesture or blink may be drawn.
    int64_t UntilIdleCheck(int64_t now_ms) const { return lastIdle_ + 2001 - now_ms; }

    // Friendship changes from conversations, balloons and scenes: sets the
    // flag "fend" when she is pushed past the bottom.
    void LowerFriendship(int d);
    // The same step upwards (LowerFriendship with a positive step raises
    // friendship; this name says so where it is meant).
    void RaiseFriendship(int d = 1) { LowerFriendship(d); }
    // The monitor's changes: when the label (sign) changed and she is
    // present, her resting face follows.
    void SetMoodAndRefresh(int v);
    void SetFriendshipAndRefresh(int v);

    // Puts the chair and the backdrops into the room.
    void Place();
    void ChairIn();   // (420, 260)
    void ChairOut();  // out of view
    bool ChairInView() const { return chairIn_; }
    void SetPimBackdrop(int kind);  // 0 none, 1-4

    void SetFast(bool fast) { fast_ = fast; }
    int CurrentExpression() const { return current_; }
    CExpressionSprite *Slot(int i) const { return i >= 0 && i < kExpressionSlots ? slots_[i].get() : nullptr; }

    void ShowExpression(int index, bool wait);
    bool ShowExpressionChecked(int index, bool appear, bool wait, bool force);
    bool ShowResting(bool appear, bool wait, bool force);
    void ShowReaction(int index, bool now);
    // After a line with a reaction: her resting face again, on the next
    // tick unless another reaction comes first.
    void RefreshIfPending();
    void PlayGesture();
    void PlayBlink();
    void RequestGesture();
    // One 50 ms tick: frames, pending expressions, idle gestures and blinks.
    void AnimationTick(int64_t now_ms);
    int RunningGesture() const;
    // An expression animates, or her resting face is due on the next tick.
    bool AnySlotAnimating() const;
    // A click restarts the first visible slot whose picture holds the point.
    bool ClickSlots(int x, int y);
    int PendingExpression() const { return pending_; }

private:
    bool LeavingActive() const { return leavingActive && leavingActive(); }
    // What the tick does when animations end (presence, blinks emptied).
    void ProcessEnded();
    void EmptySlot(int i);
    void WaitFor(const std::function<bool()> &done);

    CCondition condition_;
    COSBView &view_;
    CSpriteList &sprites_;
    CRegistryStore *registry_;
    CStoryFlags *flags_;
    CImageBank *banks_;
    RandomSource &random_;

    std::array<std::unique_ptr<CExpressionSprite>, kExpressionSlots> slots_;
    int current_ = -1;
    std::string lastExpressionPicture_;
    int pending_ = -1, pendingBehind_ = -1;
    bool refreshPending_ = false;
    bool restingDue_ = false;
    int waitDepth_ = 0;
    bool fast_ = false;
    int64_t lastIdle_ = 0;

    CSprite chair_;
    bool chairIn_ = true;
    std::array<CSprite, 4> backdrops_;
    bool placed_ = false;
};

}  // namespace pemi
