// Clicks in her room: the map of hot spots as a table over the point and her
// state, and what a click sets off in her life (events pending until their
// handler has run, the drawers, the right button's menu).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PemiPim.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/room_input.h"
#include "pemi/messages.h"
#include "support/life_support.h"

namespace pemi {
namespace {

constexpr RoomClickState kHome{true, 0, false, false};

struct SpotCase {
    int x, y;
    RoomClickState state;
    HotSpot spot;
    int command;
    bool event;
};

TEST(HotSpots, TheMapAnswersAsTheRoomIsDrawn) {
    const RoomClickState away{false, 0, false, false};
    const RoomClickState pending{true, 0, true, false};
    const RoomClickState todoOpen{true, 3, false, false};
    const RoomClickState ending{true, 0, false, true};
    const SpotCase cases[] = {
        // The album's edges: left and top inside, right and bottom outside.
        {386, 240, kHome, HotSpot::None, 0, false},
        {387, 240, kHome, HotSpot::Album, 32856, true},
        {435, 266, kHome, HotSpot::Album, 32856, true},
        {436, 240, kHome, HotSpot::None, 0, false},
        {387, 267, kHome, HotSpot::None, 0, false},
        // Overlaps go to the spot tried first.
        {470, 162, kHome, HotSpot::Shoulder, 32858, true},  // not the desk
        {570, 118, kHome, HotSpot::Face, 32858, true},      // not the book
        {600, 165, kHome, HotSpot::Book, 32861, true},      // not the desk
        {600, 180, kHome, HotSpot::Desk, 32863, true},
        {500, 200, kHome, HotSpot::Back, 32858, true},
        {480, 250, kHome, HotSpot::Arm, 32858, true},
        {200, 180, kHome, HotSpot::Doll, 32860, true},
        {200, 100, kHome, HotSpot::Poster, 32859, true},
        {100, 380, kHome, HotSpot::None, 0, false},
        // Nothing while she is away or an event is pending.
        {420, 120, away, HotSpot::None, 0, false},
        {420, 120, pending, HotSpot::None, 0, false},
        // A PIM window open: only her face answers, calling her.
        {420, 120, todoOpen, HotSpot::Face, 32826, false},
        {470, 160, kHome, HotSpot::Shoulder, 32858, true},
        {470, 160, todoOpen, HotSpot::None, 0, false},
        {200, 180, todoOpen, HotSpot::None, 0, false},
        // The drawers: 1 and 3 once the story has ended well, 5 always.
        {600, 195, kHome, HotSpot::None, 0, false},
        {600, 230, kHome, HotSpot::None, 0, false},
        {600, 195, ending, HotSpot::Drawer1, 32882, false},
        {600, 230, ending, HotSpot::Drawer3, 32883, false},
        {600, 280, kHome, HotSpot::Drawer5, 0, false},
        {600, 280, todoOpen, HotSpot::None, 0, false},
    };
    for (const SpotCase &c : cases) {
        const HotSpotHit hit = HotSpotAt({c.x, c.y}, c.state);
        const std::string where = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(hit.spot, c.spot) << where;
        EXPECT_EQ(hit.command, c.command) << where;
        EXPECT_EQ(hit.event, c.event) << where;
    }
}

using Lines = std::vector<std::string>;

TEST(RoomClicks, AnEventIsPendingUntilItsHandlerHasRun) {
    test::RecordedTranscript transcript;
    test::LifeFixture f;
    f.AtHome(1, 1);
    CRoomInput &input = f.controller.Input();
    input.Click({420, 120});  // her face
    EXPECT_EQ(f.life->PendingEvent(), 32858);
    input.Click({200, 180});  // the doll, while her topic is pending: activity only
    input.Click({420, 120});
    EXPECT_EQ(transcript.Lines("posted"), Lines{"32858"});
    PumpFor(20);  // the controller runs it
    EXPECT_FALSE(f.life->EventPending());
    input.Click({200, 180});
    EXPECT_EQ(transcript.Lines("posted"), (Lines{"32858", "32860"}));
    // A handler may end it sooner, when it hands its work on.
    f.life->EventDone();
    EXPECT_FALSE(f.life->EventPending());
}

TEST(RoomClicks, WithAPimWindowOpenOnlyHerFaceAnswers) {
    test::RecordedTranscript transcript;
    test::LifeFixture f;
    f.OpenPimLibrary();
    f.AtHome(1, 1);
    ShowPimToDo();  // the library opens its window by itself
    CRoomInput &input = f.controller.Input();
    input.Click({470, 160});  // her shoulder
    input.Click({200, 180});  // the doll
    input.Click({420, 120});  // her face: she is called
    EXPECT_EQ(transcript.Lines("posted"), Lines{"32826"});
    EXPECT_FALSE(f.life->EventPending());
}

TEST(RoomClicks, TheDrawersAndTheHiddenWords) {
    test::RecordedTranscript transcript;
    test::LifeFixture f;
    f.AtHome(1, 1);
    CRoomInput &input = f.controller.Input();
    input.Click({600, 280});  // drawer 5
    EXPECT_TRUE(f.life->hiddenWords.Collecting());
    input.Click({600, 195});  // drawer 1, before the good ending: nothing, and the words stop
    EXPECT_FALSE(f.life->hiddenWords.Collecting());
    for (const char *flag : {"iv15", "mfkar4", "iv22", "goodend"}) f.life->flags.SetFlag(flag);
    input.Click({600, 195});
    input.Click({600, 230});
    EXPECT_EQ(transcript.Lines("posted"), (Lines{"32882", "32883"}));
    EXPECT_FALSE(f.life->EventPending());  // her letters are no events
}

TEST(RoomPointer, IconsLightUnderThePointerAndRestWhenItLeaves) {
    test::LifeFixture f;
    f.OpenPimLibrary();
    f.AtHome(1, 1);
    f.life->iconBar.Create();
    f.life->ShowPimWindow(3);
    CRoomInput &input = f.controller.Input();
    auto rows = [&] {
        std::vector<int> r;
        for (int k = 1; k <= CIconBar::kIcons; ++k) r.push_back(f.life->iconBar.IconRow(k));
        return r;
    };
    input.Move({20, 450});  // over the calendar's icon
    EXPECT_EQ(rows(), (std::vector<int>{1, 0, 2, 0, 0, 0}));
    input.Leave();  // out of her window: every icon at rest, the open window's in its third look
    EXPECT_EQ(rows(), (std::vector<int>{0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(f.life->iconBar.Hovered(), 0);
}

TEST(RoomClicks, TheRightButtonOpensTheRoomMenuWhileTheBarShows) {
    test::RecordedTranscript transcript;
    test::LifeFixture f;
    f.AtHome(1, 1);
    CRoomInput &input = f.controller.Input();
    input.RightClick({300, 300});  // no bar yet
    f.life->iconBar.Create();
    f.stage.balloonOpen = true;
    input.RightClick({300, 300});
    EXPECT_TRUE(f.stage.popups.empty());
    f.stage.balloonOpen = false;
    f.stage.popupChoice = 32775;
    input.RightClick({300, 310});
    EXPECT_EQ(f.stage.popups, Lines{"144 300,310"});
    EXPECT_EQ(transcript.Lines("posted"), Lines{"32775"});
    f.stage.popupChoice = 0;  // closed without a choice
    input.RightClick({300, 310});
    f.life->iconBar.Show(false);  // a scene plays
    input.RightClick({300, 310});
    EXPECT_EQ(f.stage.popups.size(), 2u);
    EXPECT_EQ(transcript.Lines("posted"), Lines{"32775"});
}

}  // namespace
}  // namespace pemi
