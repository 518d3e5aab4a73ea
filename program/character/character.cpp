/*
 * Drives the on-screen character. Each CExpressionSprite slot plays the frame list of one
 * expression index. CCharacter creates slots lazily, inserts them and its chair and backdrop
 * sprites into the shared sprite list, and tracks the current slot. AnimationTick advances running
 * slots and settles ended ones through ProcessEnded. It then shows the resting face when one is
 * due, starts an expression queued behind a gesture, and every two seconds may play an idle
 * gesture or blink. The present flag is set when an expression from 0 to 35 ends and cleared when
 * the hidden one ends.
 */
#include "character/character.h"

#include "pemi/messages.h"
#include "character/rooms.h"
#include "pemi/random.h"
#include "pemi/transcript.h"
#include "presentation/osb_view.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

// The kOut coordinates park a sprite out of view. kPim places the chosen backdrop.
constexpr int kChairX = 420, kChairY = 260;
constexpr int kOutX = 640, kOutY = 480;
constexpr int kPimX = 19, kPimY = 100;

const char *const kBackdrops[4] = {"BMPS\\SCHADULE.BMP", "BMPS\\ADDRESS.BMP", "BMPS\\TODO.BMP", "BMPS\\LAUNCH.BMP"};

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

// ------------------------------------------------------------ slots ----

void CExpressionSprite::Fill(int index, const std::string &previous, bool fast, CImageBank *banks) {
    index_ = index;
    const ExpressionInfo &info = ExpressionAt(index);
    picture_ = ExpressionPicture(index);
    // A picture the banks do not have leaves the slot without one: its
    // frames still run, nothing visible changes.
    if (!picture_.empty()) Load(picture_, banks);
    SetCellColumns(CellColumns(info.kind));
    // A dissolve is used only for expressions that have a previous picture to fade from; it loads
    // that picture as the second one.
    const bool dissolve = !previous.empty() && info.kind == ExpressionKind::Expression;
    if (dissolve) LoadSecondPicture(previous, banks);
    frames_ = FramesFor(info.kind, dissolve, fast);
    SetPosition(kOutX, 0);  // out of view until the first frame
}

void CExpressionSprite::Apply(const ExpressionFrame &f) {
    SetPosition(f.x, f.y);
    SetDepth(f.depth);
    SetCurrentRow(f.row);
    SetCurrentColumn(f.column);
    SetEffect(f.effect);
}

bool CExpressionSprite::Start() {
    // A frame with a negative row marks the end of a list, so a list that begins with one cannot
    // play.
    if (frames_.empty() || frames_[0].row < 0) return false;
    next_ = 0;
    running_ = true;
    endPending_ = false;
    Advance();
    return true;
}

bool CExpressionSprite::Advance() {
    if (!running_) return false;
    Apply(frames_[next_]);
    if (Second() && TranscriptActive())
        Transcript("dissolve", std::to_string(index_) + " effect " + std::to_string(frames_[next_].effect));
    ++next_;
    // The end is flagged once in endPending_ for ProcessEnded to handle. Advance returns true only
    // on that step.
    if (next_ >= frames_.size() || frames_[next_].row < 0) {
        running_ = false;
        endPending_ = true;
        return true;
    }
    return false;
}

// -------------------------------------------------------- character ----

CCharacter::CCharacter(COSBView &view, CSpriteList &sprites, CRegistryStore *registry, CStoryFlags *flags,
                       CImageBank *banks, RandomSource &random)
    : view_(view), sprites_(sprites), registry_(registry), flags_(flags), banks_(banks), random_(random) {}

// Removes every sprite this object inserted before its members are destroyed.
CCharacter::~CCharacter() {
    for (int i = 0; i < kExpressionSlots; ++i)
        if (slots_[i]) sprites_.Remove(slots_[i].get());
    sprites_.Remove(&chair_);
    for (CSprite &b : backdrops_) sprites_.Remove(&b);
}

void CCharacter::LowerFriendship(int d) {
    // The flag is set only when ChangeFriendship reports true.
    if (condition_.ChangeFriendship(d) && flags_) flags_->SetFlag("fend");
}

void CCharacter::SetMoodAndRefresh(int v) {
    const int before = Sign(condition_.Mood());
    condition_.SetMood(v);
    // Redraws only when the sign changes while she is present. For example, 2 to -1 redraws, but 2
    // to 5 does not.
    if (Sign(condition_.Mood()) != before && present) ShowResting(true, false, false);
}

void CCharacter::SetFriendshipAndRefresh(int v) {
    const int before = Sign(condition_.Friendship());
    condition_.SetFriendship(v);
    if (Sign(condition_.Friendship()) != before && present) ShowResting(true, false, false);
}

void CCharacter::Place() {
    // Runs once. A picture that fails to load is simply not inserted.
    if (placed_) return;
    placed_ = true;
    if (chair_.Load("BMPS\\ISU.BMP", banks_)) {
        chair_.SetDepth(90);
        chair_.SetPosition(kChairX, kChairY);
        sprites_.Insert(&chair_);
    }
    for (int i = 0; i < 4; ++i) {
        if (!backdrops_[i].Load(kBackdrops[i], banks_)) continue;
        backdrops_[i].SetDepth(1);
        backdrops_[i].SetPosition(kOutX, kOutY);
        sprites_.Insert(&backdrops_[i]);
    }
}

void CCharacter::ChairIn() { chair_.SetPosition(kChairX, kChairY); }
void CCharacter::ChairOut() { chair_.SetPosition(kOutX, kOutY); }

// Kind 1 to 4 brings backdrop kind-1 into place. Any other kind, for example 0, parks all four.
void CCharacter::SetPimBackdrop(int kind) {
    for (int i = 0; i < 4; ++i) {
        if (kind == i + 1) backdrops_[i].SetPosition(kPimX, kPimY);
        else backdrops_[i].SetPosition(kOutX, kOutY);
    }
}

void CCharacter::WaitFor(const std::function<bool()> &done) {
    // waitDepth_ counts nested waits while WaitUntil runs.
    ++waitDepth_;
    WaitUntil(done);
    --waitDepth_;
}

void CCharacter::EmptySlot(int i) {
    if (!slots_[i]) return;
    sprites_.Remove(slots_[i].get());
    slots_[i].reset();
}

void CCharacter::ShowExpression(int i, bool wait) {
    if (i < 0 || i >= kExpressionSlots) return;
    if (i != current_) {
        if (!slots_[i]) {
            const ExpressionKind kind = ExpressionAt(i).kind;
            auto s = std::make_unique<CExpressionSprite>();
            const bool isExpression = kind == ExpressionKind::Expression;
            // An expression dissolves from the picture of the last expression shown. Other kinds
            // start without one.
            s->Fill(i, isExpression ? lastExpressionPicture_ : std::string(), fast_, banks_);
            if (isExpression) lastExpressionPicture_ = s->PictureName();
            sprites_.Insert(s.get());
            slots_[i] = std::move(s);
        }
        slots_[i]->SetVisible(true);
    }
    CExpressionSprite *s = slots_[i].get();
    // A request for a slot that is already running does not restart it.
    if (!s || !s->Visible() || s->Running()) return;
    Transcript(IsGesture(i) ? "gesture" : "expression", std::to_string(i));
    s->Start();
    if (animationStarted) animationStarted();
    // The previous slot is emptied only after the new one has started.
    if (current_ >= 0 && current_ != i) EmptySlot(current_);
    current_ = i;
    if (wait) {
        WaitFor([this, i] { return !slots_[i] || !slots_[i]->Running(); });
        ProcessEnded();  // whoever waited sees her present (or gone) at once
    }
}

bool CCharacter::ShowExpressionChecked(int i, bool appear, bool wait, bool force) {
    if (appear) {
        // Appearing is refused while leaving, while away on an errand, or in a room that forbids
        // her, unless force is set. Going away always waits for the animation.
        if (LeavingActive() || awayOnErrand || (!force && !RoomAllowsCharacter(background))) return false;
        ChairIn();
        ShowExpression(i, wait);
        return true;
    }
    present = false;
    ShowExpression(i, true);
    return true;
}

bool CCharacter::ShowResting(bool appear, bool wait, bool force) {
    if (appear && !force && !RoomAllowsCharacter(background)) return false;
    const int r = appear ? RestingExpression(condition_.Mood(), condition_.Friendship()) : kHiddenExpression;
    const int g = RunningGesture();
    if (g >= 0) {
        // With a gesture running and no wait, a nonzero resting face is queued behind it for
        // AnimationTick to start.
        if (r != 0 && !wait) {
            pending_ = r;
            pendingBehind_ = g;
            if (animationStarted) animationStarted();
            return true;
        }
        WaitFor([this, g] { return !slots_[g] || !slots_[g]->Running(); });
    }
    return ShowExpressionChecked(r, appear, wait, false);
}

void CCharacter::ShowReaction(int i, bool now) {
    if (!RoomAllowsCharacter(background)) return;
    restingDue_ = false;  // the next line's reaction follows the last one directly
    const int g = RunningGesture();
    if (now || g < 0) {
        ShowExpression(i, now);
    } else {
        pending_ = i;
        pendingBehind_ = g;
        if (animationStarted) animationStarted();
    }
    // RefreshIfPending later turns this into a resting face.
    refreshPending_ = true;
}

void CCharacter::RefreshIfPending() {
    if (!refreshPending_) return;
    refreshPending_ = false;
    // Not at once: when the next line follows straight away, its reaction
    // arrives before the next tick and her face goes there directly, with
    // no glimpse of the resting face in between.
    restingDue_ = true;
    if (animationStarted) animationStarted();
}

void CCharacter::PlayGesture() {
    if (!present) return;
    int g = GestureOf(current_);
    // Plays the gesture belonging to the current face, or repeats the current one if it is itself
    // a gesture.
    if (g < 0 && IsGesture(current_)) g = current_;
    if (g >= 0) ShowExpression(g, false);
}

void CCharacter::PlayBlink() {
    if (!present) return;
    const int b = BlinkOf(current_);
    if (b < 0) return;
    // A blink is started directly, not through ShowExpression, so current_ stays the face it
    // belongs to.
    if (!slots_[b]) {
        auto s = std::make_unique<CExpressionSprite>();
        s->Fill(b, std::string(), fast_, banks_);
        sprites_.Insert(s.get());
        slots_[b] = std::move(s);
    }
    slots_[b]->SetVisible(true);
    if (slots_[b]->Start()) {
        if (animationStarted) animationStarted();
        Transcript("blink", std::to_string(b));
    }
}

void CCharacter::RequestGesture() {
    if (!LeavingActive() && !AnySlotAnimating()) PlayGesture();
}

bool CCharacter::AnySlotAnimating() const {
    // A due resting face counts as animation, so idle gestures and blinks hold off until it has
    // been shown.
    if (restingDue_) return true;
    for (const auto &s : slots_)
        if (s && s->Running()) return true;
    return false;
}

int CCharacter::RunningGesture() const {
    // Only indices 36 through 65 are scanned.
    for (int i = 36; i <= 65; ++i)
        if (slots_[i] && slots_[i]->Running()) return i;
    return -1;
}

void CCharacter::AnimationTick(int64_t now_ms) {
    for (auto &s : slots_)
        if (s && s->Running()) s->Advance();
    ProcessEnded();
    if (restingDue_) {
        restingDue_ = false;
        ShowResting(true, false, false);
    }
    if (pending_ >= 0 && (pendingBehind_ < 0 || !slots_[pendingBehind_] || !slots_[pendingBehind_]->Running())) {
        const int p = pending_;
        pending_ = pendingBehind_ = -1;
        ShowExpression(p, false);
    }
    // Roughly every 2000 ms r picks from 0 to 99. With mood 0 the split is gesture 40 %, blink 20
    // %, nothing 40 %; otherwise 60/20/20. For example, r=50 blinks when calm and gestures
    // otherwise. lastIdle_ moves on even when nothing could play.
    if (now_ms - lastIdle_ > 2000) {
        if (!LeavingActive() && present && !(letterVoice && letterVoice()) && !AnySlotAnimating()) {
            const int r = random_.Next() % 100;
            const bool calm = condition_.Mood() == 0;
            if (r < (calm ? 40 : 60)) PlayGesture();
            else if (r < (calm ? 60 : 80)) PlayBlink();
        }
        lastIdle_ = now_ms;
    }
}

void CCharacter::ProcessEnded() {
    for (int i = 0; i < kExpressionSlots; ++i) {
        CExpressionSprite *s = slots_[i].get();
        if (!s || !s->EndPending()) continue;
        s->ClearEndPending();
        // The hidden expression ending sends the chair out and marks her absent. Any of 0 to 35
        // ending marks her present, and a finished blink's slot is freed.
        if (i == kHiddenExpression) {
            ChairOut();
            present = false;
        } else if (i <= 35) {
            present = true;
        } else if (IsBlink(i)) {
            EmptySlot(i);
        }
    }
}

bool CCharacter::ClickSlots(int x, int y) {
    // The first matching slot in index order gets the click and is restarted.
    for (auto &s : slots_) {
        if (s && s->Visible() && s->HasPicture() && s->GetRect().Contains({x, y})) {
            s->Start();
            if (animationStarted) animationStarted();
            return true;
        }
    }
    return false;
}

}  // namespace pemi
