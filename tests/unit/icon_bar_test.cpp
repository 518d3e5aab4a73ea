/*
 * Tests the room's icon bar and the sprite actor without a visible window. Bar wires a CIconBar to
 * a sprite list, to a target that records command parameters, to a set of icon numbers whose
 * windows are open and to a pointer position, so each test decides what the bar sees. The
 * SpriteActor tests run frame tables of six numbers per frame over a 640×480 buffer. They check
 * positions, depths, delays, the sound at the second frame and the redraws when the run starts and
 * stops.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pemi/messages.h"
#include "presentation/icon_bar.h"
#include "presentation/osb_view.h"
#include "sound/wave.h"

namespace pemi {
namespace {

class Commands : public MessageTarget {
public:
    // The parameter of each command message, in arrival order.
    std::vector<int> got;
    intptr_t HandleMessage(uint32_t msg, intptr_t w, intptr_t) override {
        if (msg == kWmCommand) got.push_back(static_cast<int>(w));
        return 0;
    }
};

struct Bar {
    // Both callbacks read Bar's own members through this, so a test can change open or pointer
    // after construction and the bar sees the new values on its next update. bar is declared last,
    // so list, target, open and pointer exist before its constructor runs.
    Bar() : bar(list, &target, [this](int k) { return open.count(k) != 0; }, [this] { return pointer; }) {
        bar.Create();
    }
    CSpriteList list;
    Commands target;
    std::set<int> open;
    Point pointer{-1, -1};
    CIconBar bar;
    // The display row of icons 1 to 6. The tests below show 0 for resting, 1 for the icon under
    // the pointer and 2 for an icon whose window is open.
    std::vector<int> Rows() const {
        std::vector<int> r;
        for (int k = 1; k <= 6; ++k) r.push_back(bar.IconRow(k));
        return r;
    }
};

// Each case builds a fresh Bar so commands cannot leak between cases. x = 40 hits 32822 and x = 41
// misses, so the right edge is excluded. (230, 466) and (230, 462) both hit 32850 while (100, 462)
// misses, so that icon's rectangle reaches lower than its neighbours'.
TEST(IconBar, ClicksHitTheRectanglesRightAndBottomEdgesExcluded) {
    struct Case {
        int x, y, command;
    } cases[] = {{40, 450, 32822}, {41, 450, 0},     {55, 440, 32823}, {125, 461, 32824},
                 {168, 450, 32825}, {204, 450, 32826}, {230, 466, 32850}, {230, 462, 32850}, {100, 462, 0}};
    for (const Case &c : cases) {
        Bar b;
        // ClickIcons reports whether the point hit an icon. PumpFor lets the command reach the
        // target before got is checked.
        EXPECT_EQ(b.bar.ClickIcons({c.x, c.y}), c.command != 0) << c.x << "," << c.y;
        PumpFor(5);
        if (c.command) EXPECT_EQ(b.target.got, std::vector<int>{c.command}) << c.x << "," << c.y;
        else EXPECT_TRUE(b.target.got.empty()) << c.x << "," << c.y;
    }
}

TEST(IconBar, LooksFollowThePointerAndOpenWindows) {
    Bar b;
    b.open.insert(3);  // the to-do list is open
    b.bar.UpdateIcons(true, {20, 450});  // over icon 1
    EXPECT_EQ(b.Rows(), (std::vector<int>{1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(b.bar.Hovered(), 1);
    b.bar.UpdateIcons(true, {60, 450});  // to icon 2
    EXPECT_EQ(b.Rows(), (std::vector<int>{0, 1, 2, 0, 0, 0}));
    // An open icon keeps row 2 under the pointer; the hover look does not override it.
    b.bar.UpdateIcons(true, {100, 450});  // over the open to-do icon
    EXPECT_EQ(b.Rows(), (std::vector<int>{0, 0, 2, 0, 0, 0}));
    b.open.insert(1);
    // With the pointer off every icon, Hovered returns to 0, and icon 1, now open, shows row 2.
    b.bar.UpdateIcons(true, {300, 300});  // nowhere
    EXPECT_EQ(b.Rows(), (std::vector<int>{2, 0, 2, 0, 0, 0}));
    EXPECT_EQ(b.bar.Hovered(), 0);
}

TEST(IconBar, WithoutAPointTheLooksFollowThePointerWhereItIs) {
    Bar b;
    b.open.insert(2);
    b.pointer = {20, 450};
    // Without a point, UpdateIcons asks the pointer callback where the pointer is.
    b.bar.UpdateIcons(true);
    EXPECT_EQ(b.Rows(), (std::vector<int>{1, 2, 0, 0, 0, 0}));
    b.pointer = {-1, -1};  // left the window: every icon rests
    b.bar.UpdateIcons(true);
    EXPECT_EQ(b.Rows(), (std::vector<int>{0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(b.bar.Hovered(), 0);
}

TEST(IconBar, AHiddenBarNeitherLightsNorAnswers) {
    Bar b;
    // A hidden bar leaves every row at 0 after an update and refuses clicks; showing it again
    // restores clicking.
    b.bar.Show(false);
    EXPECT_FALSE(b.bar.Enabled());
    b.bar.UpdateIcons(true, {20, 450});
    EXPECT_EQ(b.bar.IconRow(1), 0);
    EXPECT_FALSE(b.bar.ClickIcons({20, 450}));
    b.bar.Show(true);
    EXPECT_TRUE(b.bar.ClickIcons({20, 450}));
}

// A view that draws nothing, so only its dirty list is inspected.
class DirtyView : public COSBView {
public:
    void Render(const Rect &, int) override {}

protected:
    void Present(const Rect &) override {}
};

// A sprite holder running a frame table: positions, depths and delays frame
// by frame, its own sound at the second frame, a redraw when it starts and
// stops.
TEST(SpriteActor, FramesRunWithTheirDelaysAndTheSoundAtTheSecond) {
    DirtyView view;
    CDIB background;
    ASSERT_TRUE(background.Create(640, 480));
    ASSERT_TRUE(view.CreateBuffer(background, false));
    CSpriteList list(&view);
    CSpriteActor actor;
    // Three rows of six numbers: (10, 20) at depth 5 for 100 ms, (30, 40) at depth 6 for 250 ms,
    // and a row whose −1 ends the run.
    const int table[] = {10, 20, 5, 0, 0, 100, 30, 40, 6, 0, 0, 250, 0, 0, 0, -1, 0, 0};
    const std::string wave = std::string(PEMI_SOURCE_DIR) + "/tests/fixtures/sound/bank0_11025_8.wav";
    // Loading adds the actor's sprite to the list and places it at the first row before any frame
    // runs.
    ASSERT_TRUE(actor.LoadWithFrames(list, "BMPS\\IN_PROGRAM.BMP", 1, 1, 3, table, {1, 2, 3, 4}, wave, ""));
    EXPECT_TRUE(list.Contains(&actor.Sprite()));
    EXPECT_TRUE(actor.ContainsPoint({1, 2}));
    EXPECT_FALSE(actor.ContainsPoint({3, 2}));
    ASSERT_NE(actor.Sound(), nullptr);
    EXPECT_EQ(actor.Sprite().GetX(), 10);  // placed at the first frame
    EXPECT_EQ(actor.Sprite().GetDepth(), 5);

    // Drawing the dirty parts first empties the dirty list, so a dirty rectangle seen after Start
    // comes from Start itself.
    view.RenderAndDrawDirty();
    actor.Start();
    EXPECT_FALSE(view.DirtyList().empty());  // drawn again though nothing moved
    EXPECT_EQ(actor.FrameDelay(), 100);
    EXPECT_FALSE(actor.Sound()->IsPlaying());
    // NextFrame moves to row two, takes its place, depth and 250 ms delay, starts the sound, and
    // returns true while frames remain.
    EXPECT_TRUE(actor.NextFrame());
    EXPECT_EQ(actor.FrameDelay(), 250);
    EXPECT_EQ(actor.Sprite().GetX(), 30);
    EXPECT_EQ(actor.Sprite().GetY(), 40);
    EXPECT_EQ(actor.Sprite().GetDepth(), 6);
    EXPECT_TRUE(actor.Sound()->IsPlaying());
    view.RenderAndDrawDirty();
    // The −1 row stops the actor without moving it, and ending queues one more redraw.
    EXPECT_FALSE(actor.NextFrame());  // a negative row ends it
    EXPECT_FALSE(actor.Running());
    EXPECT_FALSE(view.DirtyList().empty());
    EXPECT_EQ(actor.Sprite().GetX(), 30);  // the last real frame stays
}

// A missing wave and a missing second picture leave Sound and Second null without stopping the
// run. This two-row table has no end row, so the run ends when the rows run out.
TEST(SpriteActor, MissingSoundAndSecondPictureLeaveItSilent) {
    CSpriteList list;
    CSpriteActor actor;
    const int table[] = {0, 0, 1, 0, 0, 50, 5, 5, 1, 0, 0, 50};
    actor.LoadWithFrames(list, "BMPS\\IN_PROGRAM.BMP", 1, 1, 2, table, {}, "no-such.wav", "BMPS\\NO_SUCH.BMP");
    EXPECT_EQ(actor.Sound(), nullptr);
    EXPECT_EQ(actor.Sprite().Second(), nullptr);
    actor.Start();
    EXPECT_TRUE(actor.NextFrame());
    EXPECT_FALSE(actor.NextFrame());  // past the table's end
}

}  // namespace
}  // namespace pemi
