// Her talk and her scenes inside her life (the controller with a scripted
// stage, fixture tables, virtual time): the event commands and the reset,
// the memorial player's invitation and what a played scene records, the
// monthly countdown, the scenes of start-up and waking, and players that go
// while the controller still has their requests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/events.h"
#include "life/memorial_player.h"
#include "life/night.h"
#include "life/scenes.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/registry.h"
#include "sound/music_player.h"
#include "sound/sound_test_support.h"
#include "support/life_support.h"
#include "support/story_tables.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;
using namespace settings;

// The rows form groups. Each topic row opens a group, and under it each subject's lines are said
// one per run, in row order. The album's first line is marked "+" and is followed by "!iv13". The
// album test shows that this plays the iv13 scene and sets that flag.
const std::vector<test::EventRow> kRoom = {
    {.topic = "布偶"},
    {.subject = "卡蘿", .code = "mfkar1"},
    {.line = "這是卡蘿。"},
    {.line = "她是兔子。"},
    {.topic = "桌上"},
    {.subject = "書"},
    {.line = "這是我的書。"},
    {.line = "書裡有守則。"},
    {.topic = "相簿"},
    {.subject = "第一張照片"},
    {.line = "我放給你看。", .cont = "+"},
    {.line = "!iv13", .set = "iv13"},
    {.topic = "蓓米６"},
    {.subject = "平常"},
    {.line = "嗯？"},
};

// Each "lavel" row opens a section that runs to the next "lavel". The invitation test shows that
// the "iv04@" section is asked before "iv04" plays. The yes and no rows carry the reply, the mood
// change ("1", "-2") and an expression. The "act2" row's last column is the flag iv4b that the
// same test finds set.
const std::vector<std::vector<std::string>> kScenes = {
    {"lavel", "iv04@", "邀請"},
    {"title", "要不要去看螢火蟲？"},
    {"yes", "好啊", "走吧！", "", "", "1", "", "喜01"},
    {"no", "今天不要", "這樣啊……", "", "", "-2", "", "哀01"},
    {"lavel", "iv04", "螢火蟲"},
    {"bmp", "iv04.bmp"},
    {"bgm", "11roman.mid"},
    {"txt", "好漂亮。"},
    {"sel", "真的", "普通", "不好看"},
    {"act2", "是嗎……", "", "", "", "", "", "", "iv4b"},
    {"lavel", "iv11", "立冬"},
    {"txt", "好冷。"},
    {"lavel", "iv12@"},
    {"msg", "聖誕快樂！"},
    {"lavel", "iv12", "聖誕節"},
    {"txt", "下雪了。"},
    {"lavel", "iv13", "第一次開機"},
    {"txt", "那天，小遙……"},
    {"lavel", "iv261", "泡澡"},
    {"txt", "啦啦啦……"},
};

// The fixture answers only the TEXT_MEMORIAL table, with kScenes, and every other name with
// nullopt. It parses kRoom and reads the stored marks, so each test starts with every topic loaded
// and at its first line.
struct Story : test::LifeFixture {
    Story() {
        services.tables = [](std::string_view name) -> std::optional<std::string> {
            if (name == "TEXT_MEMORIAL") return test::TableOf(kScenes);
            return std::nullopt;
        };
        life->events.Parse(test::EventTable(kRoom));
        life->events.ReadMarks();
    }
    // Runs the command synchronously through the dispatcher, by its integer value.
    void Run(Command c) { life->dispatcher.RunCommand(ToInt(c)); }
    // Returns the year the memorial section stores for a label. The tests below read an empty
    // string as "no year recorded".
    std::string Year(const char *label) { return registry.Read(kMemorial, label); }
};

// The doll, book, desk and Pemi topics are run in turn. Because the desk shares the book's
// position, it says the book's second line. The busy depth is back at 0 afterwards, so every event
// run has unwound.
TEST(Story, EventCommandsTalkAboutTheirObject) {
    Story s;
    s.AtHome(0, 0);
    s.Run(Command::TopicDoll);
    s.Run(Command::TopicBook);
    s.Run(Command::TopicDesk);  // the desk and its book are one topic
    s.Run(Command::TopicPemi);
    EXPECT_EQ(s.stage.said, (Lines{"event 這是卡蘿。", "event 這是我的書。", "event 書裡有守則。", "event 嗯？"}));
    EXPECT_EQ(s.life->run.busyDepth, 0);
}

// An event command that comes in while an event runs is dropped, not queued. The dropped command
// does not advance the topic either, so the next doll command says the second line.
TEST(Story, AnEventCommandArrivingWhileOneRunsIsDropped) {
    Story s;
    s.AtHome(0, 0);
    // The hook clears itself before re-entering, so the nested command is sent only once.
    s.stage.duringEvent = [&s] {
        s.stage.duringEvent = nullptr;
        s.Run(Command::TopicDoll);
    };
    s.Run(Command::TopicDoll);
    EXPECT_EQ(s.stage.said, (Lines{"event 這是卡蘿。"}));
    s.Run(Command::TopicDoll);
    EXPECT_EQ(s.stage.said.back(), "event 她是兔子。");
}

// The "+" line leads into the scene, and its flag is set. No year is written, so the photo story
// does not count as a played memorial.
TEST(Story, APhotoStoryPlaysAndRecordsNoYear) {
    Story s;
    s.AtHome(0, 0);
    s.Run(Command::TopicAlbum);
    EXPECT_EQ(s.stage.said, (Lines{"event 我放給你看。"}));
    EXPECT_EQ(s.stage.scenes, (Lines{"315 bottom", "那天，小遙……"}));
    EXPECT_TRUE(s.life->flags.TestFlags("iv13"));
    EXPECT_EQ(s.Year("iv13"), "");
}

// The request is sent, so the reset runs before Send returns. It sets the topic position back to
// "00" under the Big5 topic name and leaves the flag list as ",". It also empties the two event
// values, each memorial year and the last start time.
TEST(Story, ResetRequestForgetsTheStoryAndTheLastStart) {
    Story s;
    s.AtHome(0, 0);
    s.Run(Command::TopicDoll);
    s.life->flags.SetFlag("mfkar1,goodend");
    s.registry.WriteString(kEvent, kPemi3, "x 1");
    s.registry.WriteString(kEvent, kPemi4, "y");
    s.registry.WriteString(kMemorial, "iv04", "2027");
    s.registry.WriteString(kLast, kBoot, "2027/4/3 20:30");
    s.controller.Send(kWmPemiRequest, ToInt(Request::ResetEvents), 0);
    EXPECT_EQ(s.registry.Read(kEvent, Big5("布偶")), "00");
    EXPECT_EQ(s.life->flags.List(), ",");
    EXPECT_EQ(s.registry.Read(kEvent, kPemi3), "");
    EXPECT_EQ(s.registry.Read(kEvent, kPemi4), "");
    EXPECT_EQ(s.Year("iv04"), "");
    EXPECT_EQ(s.registry.Read(kLast, kBoot), "");
}

// The test starts with friendship at the bottom. After her talk turns the set flag into the good
// ending, lowering friendship further sets no "fend" flag and starts no leaving.
TEST(Story, AfterTheGoodEndingHerFriendshipAtTheBottomStartsNoLeaving) {
    Story s;
    s.AtHome(0, -2);
    s.life->flags.SetFlag("goodend");
    s.Run(Command::TopicPemi);  // her talk marks the good ending
    EXPECT_TRUE(s.life->character.Condition().GoodEnding());
    s.life->character.LowerFriendship(-1);
    EXPECT_FALSE(s.life->flags.TestFlags("fend"));
    EXPECT_FALSE(s.life->LeavingActive());
}

// Each case gets a fresh fixture. A yes plays the scene and takes the yes row's mood of 1. A no
// takes -2 and plays nothing. A cancel says nothing and leaves the mood at 0.
TEST(Story, AnInvitationDecidesWhetherTheScenePlays) {
    struct Case {
        int answer;
        bool played;
        Lines said;
        int mood;
    };
    const Case cases[] = {
        {answer::kSceneYes, true, {"走吧！"}, 1},
        {answer::kSceneNo, false, {"這樣啊……"}, -2},
        // Closed by the program (every balloon at bedtime): nothing at all.
        {answer::kCancel, false, {}, 0},
    };
    for (const Case &c : cases) {
        Story s;
        // Saturday 3 April 2027 at 20:30, which is minute 1230, falls on an April weekend inside
        // the iv04 window (1200 through midnight to 180).
        s.clock.Set(2027, 4, 3, 20, 30);
        s.AtHome(0, 0);
        s.stage.answers["要不要去看螢火蟲？"] = {c.answer, false};
        // The scripted pick answers the scene's "sel" with its second choice. That is why the
        // played case records "pick 2" and then the act2 line.
        s.stage.picks = {2};
        CMemorialPlayer player(*s.life);
        // The player reports the scene label without the "@". FinishMemorial asks the "iv04@"
        // invitation and plays "iv04" only on yes.
        ASSERT_TRUE(player.CheckMonthlyScene());
        EXPECT_EQ(player.PendingLabel(), "iv04");
        player.FinishMemorial();
        EXPECT_EQ(s.stage.asked, (Lines{"247 要不要去看螢火蟲？"})) << c.answer;
        EXPECT_EQ(s.stage.said, c.said) << c.answer;
        EXPECT_EQ(s.life->character.Condition().Mood(), c.mood) << c.answer;
        EXPECT_EQ(s.Year("iv04"), c.played ? "2027" : "") << c.answer;
        EXPECT_EQ(s.life->flags.TestFlags("iv04,iv4,iv4b"), c.played) << c.answer;
        if (c.played)
            EXPECT_EQ(s.stage.scenes, (Lines{"315 bottom", "好漂亮。", "pick 2", "是嗎……"})) << c.answer;
        else
            EXPECT_TRUE(s.stage.scenes.empty()) << c.answer;
    }
}

// 14 November 2026 is a Saturday between the 8th and the 21st. 14:00 is minute 840, inside iv11's
// 780 to 960. The first AtHome value gives the good mood that iv11 needs. Unlike the other scenes
// here, this one records "top".
TEST(Story, TheSceneOfTheFirstSaturdaysOfNovemberReadsAtTheTop) {
    Story s;
    s.clock.Set(2026, 11, 14, 14, 0);
    s.AtHome(1, 0);
    CMemorialPlayer player(*s.life);
    ASSERT_TRUE(player.CheckMonthlyScene());
    EXPECT_TRUE(player.IsSceneTime());
    EXPECT_TRUE(player.PlayMemorial("iv11"));
    EXPECT_EQ(s.stage.scenes, (Lines{"315 top", "好冷。"}));
}

// The countdown is set by the day greeting. Clicks before the scene's time leave it alone, and at
// its time each click lowers it. The fourth click opens the invitation, and the yes records the
// year.
TEST(Story, TheMonthlySceneWaitsForClicksOnHerAtItsTime) {
    Story s;
    s.random = test::ScriptedSource({1});  // 1 % 3 + 3: four clicks
    s.clock.Set(2027, 4, 3, 19, 30);
    s.AtHome(0, 0);
    s.stage.answers["要不要去看螢火蟲？"] = {answer::kSceneYes, false};
    s.controller.Scenes().DayGreeting();
    EXPECT_EQ(s.controller.Scenes().Countdown(), 4);
    // 19:30 is minute 1170, still before iv04's 1200.
    s.Run(Command::TopicPemi);  // 19:30: not yet its time
    EXPECT_EQ(s.controller.Scenes().Countdown(), 4);
    s.clock.Set(2027, 4, 3, 20, 30);
    for (int i = 0; i < 3; ++i) s.Run(Command::TopicPemi);
    EXPECT_TRUE(s.stage.asked.empty());
    s.Run(Command::TopicPemi);
    EXPECT_EQ(s.stage.asked, (Lines{"247 要不要去看螢火蟲？"}));
    EXPECT_EQ(s.Year("iv04"), "2027");
    // The player is gone after its scene, so a fifth click asks nothing more.
    s.Run(Command::TopicPemi);  // the player is gone
    EXPECT_EQ(s.stage.asked.size(), 1u);
}

// 20:02 is minute 1202, inside iv261's 1200 to 1205 window. The scene is queued because there was
// no earlier start that day. Playing it empties the queue, sets the flag and records 2027.
TEST(Story, ABathSceneQueuedAtStartPlaysAtTheStartOfHerDay) {
    Story s;
    s.clock.Set(2027, 4, 5, 20, 2);
    s.AtHome(0, 0);
    CScenes &scenes = s.controller.Scenes();
    ASSERT_TRUE(scenes.QueueAtStartUp());  // the first start of the day: no previous start
    EXPECT_TRUE(scenes.Queued());
    EXPECT_TRUE(scenes.PlayQueued());
    EXPECT_FALSE(scenes.Queued());
    EXPECT_EQ(s.stage.scenes, (Lines{"315 bottom", "啦啦啦……"}));
    EXPECT_TRUE(s.life->flags.TestFlags("iv261"));
    EXPECT_EQ(s.Year("iv261"), "2027");
    EXPECT_FALSE(s.life->character.present);  // the room is not resumed after a bath
    // A later start the same evening is not the first of the day.
    s.life->start.lastBootDay = s.life->Today();
    EXPECT_FALSE(scenes.QueueAtStartUp());
}

// She is woken at minute 360 on 24 December, iv12's special day. The "msg" row of "iv12@" is said
// before the scene plays, then the flag and the year 2026 are recorded.
TEST(Story, ChristmasPlaysWhenSheWakes) {
    Story s;
    s.clock.Set(2026, 12, 24, 6, 0);
    s.AtHome(0, 0);
    s.life->character.asleep = true;
    s.controller.Night().WakeUp(6 * 60);
    EXPECT_EQ(s.stage.said.front(), "聖誕快樂！");
    EXPECT_EQ(s.stage.scenes, (Lines{"315 bottom", "下雪了。"}));
    EXPECT_TRUE(s.life->flags.TestFlags("iv12"));
    EXPECT_EQ(s.Year("iv12"), "2026");
}

// While the player lives, the watch request stores its id and starts the watch timer. Its
// destruction clears the id, kills the timer and removes the player from RoomClickWaiter's lookup.
TEST(Story, APlayerGoneWhileWatchedLeavesTheWatch) {
    Story s;
    s.AtHome(0, 0);
    int id = 0;
    {
        CScenePlayer player(*s.life, dialog::kScenePanelAlbum);
        id = player.WatchId();
        s.controller.Send(kWmPemiRequest, ToInt(Request::WatchViewer), id);
        EXPECT_EQ(s.life->viewerId, id);
        EXPECT_TRUE(s.controller.HasTimer(timer_id::kViewerWatch));
    }
    EXPECT_EQ(s.life->viewerId, 0);
    EXPECT_FALSE(s.controller.HasTimer(timer_id::kViewerWatch));
    EXPECT_EQ(RoomClickWaiter::Find(id), nullptr);
    // The controller watching an id whose player is gone only forgets it.
    s.controller.Send(kWmPemiRequest, ToInt(Request::WatchViewer), id);
    s.life->ReleaseViewer();
    EXPECT_EQ(s.life->viewerId, 0);
}

// 11roman.mid is made available as a long tune. The script's "bgm" queues a request and its "wait"
// halts the run. The player is then destroyed, and pumping afterwards still starts the tune on
// repeat.
TEST(Story, ATuneAskedForByAPlayerGoneSinceStillPlays) {
    test::ScopedProgramResources tune(test::CurrentResourcesAnd(test::LongTunes({"11roman.mid"})));
    Story s;
    s.AtHome(0, 0);
    {
        auto player = std::make_unique<CScenePlayer>(*s.life, dialog::kScenePanelAlbum);
        ASSERT_TRUE(player->ParseScript("bgm\t11roman.mid\r\nwait\r\n"));
        CLifeSceneWorld world(*s.life);
        EXPECT_EQ(player->Run().Step(world), CSceneRun::Halt::Wait);
    }  // the player (and its tune name) is gone; the request is still queued
    PumpPending();
    EXPECT_EQ(s.music.CurrentTune(), "11roman.mid");
    EXPECT_TRUE(s.music.RepeatSame());
}

}  // namespace
}  // namespace pemi
