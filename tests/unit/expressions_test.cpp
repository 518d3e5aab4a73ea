#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "character/character.h"
#include "pemi/messages.h"
#include "pemi/random.h"
#include "presentation/expression_table.h"
#include "presentation/osb_view.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

class NullView : public COSBView {
public:
    void Render(const Rect &, int) override {}

protected:
    void Present(const Rect &) override {}
};

// The character with her 50 ms tick running, as the controller drives it.
class Stage : public MessageTarget {
public:
    Stage() : list(&view), character(view, list, nullptr, &flags, nullptr, ProgramRandom()) {
        character.background = "BMPS\\ROOM_11.BMP";
        clock.start();
    }
    intptr_t HandleMessage(uint32_t msg, intptr_t id, intptr_t) override {
        if (msg == kWmTimer && id == 1) Tick();
        return 0;
    }
    void Tick() {
        ++ticks;
        character.AnimationTick(clock.elapsed());
    }
    NullView view;
    CSpriteList list;
    CStoryFlags flags;
    CCharacter character;
    QElapsedTimer clock;
    int ticks = 0;
};

int FramesUntilDone(Stage &s, int index) {
    s.character.ShowExpression(index, false);
    int frames = 1;  // the first frame shows at once
    while (s.character.Slot(index)->Running()) {
        s.Tick();
        ++frames;
    }
    return frames;
}

TEST(Expressions, TheFirstExpressionShowsWithoutDissolve) {
    Stage s;
    EXPECT_EQ(FramesUntilDone(s, 11), 1);
    EXPECT_EQ(s.character.Slot(11)->Second(), nullptr);
    EXPECT_EQ(FramesUntilDone(s, 12), 5);       // then each change dissolves over five frames
    EXPECT_EQ(s.character.Slot(11), nullptr);    // the old slot is emptied
    EXPECT_EQ(s.character.CurrentExpression(), 12);
}

TEST(Expressions, SpeedOptionDissolvesInThreeFrames) {
    Stage s;
    s.character.SetFast(true);
    FramesUntilDone(s, 11);
    EXPECT_EQ(FramesUntilDone(s, 20), 3);
}

TEST(Expressions, PresenceFollowsTheAnimations) {
    Stage s;
    s.character.ShowExpression(13, false);
    EXPECT_FALSE(s.character.present);  // marked on the tick that sees the end
    s.Tick();
    EXPECT_TRUE(s.character.present);
    s.character.ShowExpressionChecked(0, false, false, false);  // hide: waits for its own end
    EXPECT_FALSE(s.character.present);
}

TEST(Expressions, RestingFaceGestureAndBlinkOfASulkyDay) {
    EXPECT_EQ(RestingExpression(-1, 0), 27);
    EXPECT_EQ(BlinkOf(27), 63);
    EXPECT_EQ(GestureOf(27), 42);
    Stage s;
    s.character.Condition().SetMood(-1);
    s.SetTimer(1, 5);
    ASSERT_TRUE(s.character.ShowResting(true, true, false));
    EXPECT_EQ(s.character.CurrentExpression(), 27);
    WaitUntil([&] { return s.character.present; });
    s.character.PlayBlink();
    EXPECT_EQ(s.character.RunningGesture(), 63);
    WaitUntil([&] { return s.character.RunningGesture() < 0; });
    EXPECT_EQ(s.character.Slot(63), nullptr);  // a blink empties its slot when done
    s.character.PlayGesture();
    EXPECT_EQ(s.character.RunningGesture(), 42);
    s.KillTimer(1);
}

TEST(Expressions, RestingWhileAGestureRunsWaitsForItsEnd) {
    Stage s;
    FramesUntilDone(s, 11);
    s.Tick();  // present
    s.character.Condition().SetMood(1);
    s.character.Condition().SetFriendship(1);
    s.character.PlayGesture();
    ASSERT_EQ(s.character.RunningGesture(), 36);
    EXPECT_TRUE(s.character.ShowResting(true, false, false));
    EXPECT_EQ(s.character.PendingExpression(), 13);
    while (s.character.Slot(36) && s.character.Slot(36)->Running()) {
        EXPECT_NE(s.character.CurrentExpression(), 13);
        s.Tick();
    }
    // The tick that ended the gesture shows the resting face.
    EXPECT_EQ(s.character.CurrentExpression(), 13);
    EXPECT_EQ(s.character.PendingExpression(), -1);
}

TEST(Expressions, ReactionsNeedARoomSheMayAppearIn) {
    Stage s;
    FramesUntilDone(s, 11);
    s.character.background = "BMPS\\ROOM_8_OUTDOOR.bmp";
    s.character.ShowReaction(20, true);
    EXPECT_EQ(s.character.CurrentExpression(), 11);
    s.character.background = "Bmps\\room_11.bmp";  // names compare as resources
    s.character.ShowReaction(20, false);
    EXPECT_EQ(s.character.CurrentExpression(), 20);
}

TEST(Expressions, ANextLineGoesStraightFromOneReactionToTheNext) {
    Stage s;  // mood and friendship 0: her resting face is 11
    s.character.ShowReaction(20, false);
    while (s.character.AnySlotAnimating()) s.Tick();
    // The line's balloon closes and the next line's reaction arrives before
    // the next tick: her face goes from 20 to 21 with no resting face between.
    s.character.RefreshIfPending();
    EXPECT_TRUE(s.character.NeedsTicks());
    EXPECT_EQ(s.character.CurrentExpression(), 20);
    s.character.ShowReaction(21, false);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.character.CurrentExpression(), 21);
        s.Tick();
    }
    // With no next line the resting face comes back on the next tick.
    s.character.RefreshIfPending();
    EXPECT_EQ(s.character.CurrentExpression(), 21);
    s.Tick();
    EXPECT_EQ(s.character.CurrentExpression(), 11);
}

TEST(Expressions, LoweringFriendshipAtTheBottomSetsTheLeavingFlag) {
    Stage s;
    s.flags.SetLoaded(true);
    s.character.Condition().SetFriendship(-2);
    s.character.LowerFriendship(-1);
    EXPECT_TRUE(s.flags.TestFlags("fend"));
}

TEST(Expressions, TheMonitorsChangesRefreshHerFaceWhenTheLabelChanges) {
    Stage s;
    FramesUntilDone(s, 11);
    s.Tick();
    ASSERT_TRUE(s.character.present);
    s.character.SetMoodAndRefresh(0);  // same label: nothing
    EXPECT_EQ(s.character.CurrentExpression(), 11);
    s.character.SetMoodAndRefresh(1);  // 普 -> 良 with friendship 0: 12
    EXPECT_EQ(s.character.CurrentExpression(), 12);
    s.character.SetFriendshipAndRefresh(1);  // -> 13
    EXPECT_EQ(s.character.CurrentExpression(), 13);
}

}  // namespace
}  // namespace pemi
