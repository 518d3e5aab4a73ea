// Her endings and the controller's vocabulary inside her life (the controller
// with a scripted stage, virtual time): every command and request number
// reaching its effect through the one dispatch, the short farewell, the long
// letter read aloud with its pauses counted from each voice's end, the good
// ending, the bonus scenes, the settings hook and the monitor's notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/endings.h"
#include "life/room_input.h"
#include "presentation/reactions.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/registry.h"
#include "pemi/timebase.h"
#include "sound/music_player.h"
#include "sound/sound_test_support.h"
#include "sound/voice.h"
#include "support/life_support.h"
#include "support/story_tables.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;
using namespace settings;

// The room shown once she has left; the farewell and letter tests compare Background with it.
const char *const kLeaving = "BMPS\\ROOM_9_IEDE.bmp";

// The letter: paragraph n speaks n × 200 ms, so a pause counted from
// anything but the voice's end shows.
std::string LetterLines(int paragraphs) {
    // Header then one row per paragraph. Code 26V, i under 友好度, the text 第i under 台詞 and the voice
    // 80W026a plus a letter, so paragraph 1 uses 80W026aa. A closing 00X row with no voice follows
    // the last paragraph.
    std::string t = Big5("區分\t\t項目\t友好度\t心情\t台詞\tFile Name") + "\r\n";
    for (int i = 1; i <= paragraphs; ++i)
        t += "26V\t\t\t" + std::to_string(i) + "\t\t" + Big5("第") + std::to_string(i) + "\t80W026a" +
             static_cast<char>('a' + i - 1) + "\r\n";
    t += "00X\t\t\t\t\t" + Big5("早安") + "\r\n";
    return t;
}

// Voices A to F, matching the table's file names in upper case. Each holds 11025·i/5 samples at
// 11025 Hz, 8-bit mono, so voice i lasts i × 200 ms; voice 3 has 6615 samples, 600 ms.
std::vector<test::ScopedProgramResources::Item> LetterVoices() {
    std::vector<test::ScopedProgramResources::Item> v;
    for (int i = 1; i <= 6; ++i)
        v.emplace_back("WAVE", std::string("VOICES_80W026A") + static_cast<char>('A' + i - 1) + "_WAV",
                       test::PcmWave(11025, 8, 1, static_cast<size_t>(11025 * i / 5)));
    return v;
}

// Two album entries, each naming its picture and tune and then waiting for a click. The bonus
// cases below show iv91 for the first bonus and iv90 for the second.
const std::vector<std::vector<std::string>> kAlbum = {
    {"lavel", "iv90"}, {"bmp", "iv90.bmp"}, {"bgm", "00op.mid"},     {"wait"},
    {"lavel", "iv91"}, {"bmp", "iv91.bmp"}, {"bgm", "12roman2.mid"}, {"wait"},
};

// The tunes her endings, bonus scenes and the band rooms ask for join the
// program's resources (and the voices a test brings).
std::vector<test::ScopedProgramResources::Item> WithTunes(std::vector<test::ScopedProgramResources::Item> voices) {
    // Every tune the tests ask for is added to the voices given; CurrentResourcesAnd joins the lot
    // with the program's current resources.
    for (auto &tune : test::LongTunes({"00op.mid", "02hiru.mid", "07iede.mid", "11roman.mid", "12roman2.mid"}))
        voices.push_back(std::move(tune));
    return test::CurrentResourcesAnd(std::move(voices));
}

// resources is built in the initialiser list, before the constructor body, so the tunes and voices
// exist when the body loads the letter table into her lines.
struct Endings : test::LifeFixture {
    explicit Endings(int paragraphs = 6, std::vector<test::ScopedProgramResources::Item> voices = {})
        : resources(WithTunes(std::move(voices))) {
        // Only TEXT_ALBAM is answered; any other table name finds nothing.
        services.tables = [](std::string_view name) -> std::optional<std::string> {
            if (name == "TEXT_ALBAM") return test::TableOf(kAlbum);
            return std::nullopt;
        };
        life->lines.LoadFrom(LetterLines(paragraphs));
    }
    test::ScopedProgramResources resources;
    // Run sends a command through the controller, the same path a window message takes, unlike the
    // dispatcher call in the table test.
    void Run(Command c) { controller.Send(kWmCommand, ToInt(c)); }
    // Whether the transcript has a line starting with `prefix`.
    bool Saw(const std::string &prefix) const { return !transcript.Events(prefix).empty(); }
    test::TranscriptRecorder transcript;
    // Ask returns the request handler's reply, which some cases below check (asleep, busy, today,
    // minute).
    intptr_t Ask(Request r, intptr_t arg = 0) { return controller.Send(kWmPemiRequest, ToInt(r), arg); }
    // The Big5 text lives only until Send returns, so a handler must use the pointer during the
    // call.
    intptr_t AskText(Request r, const char *utf8) {
        const std::string text = Big5(utf8);
        return controller.Send(kWmPemiRequest, ToInt(r), reinterpret_cast<intptr_t>(text.c_str()));
    }
    // Lets time pass (virtual) with messages flowing.
    void Pass(int ms) { PumpFor(ms); }
    bool Hidden() const { return !life->character.present; }
    // Releases a scene waiting for a click in the room, as the user's click does.
    Timer clicker{[this] {
        if (life->viewerId) controller.Input().Click({300, 200});
    }};
};

// ------------------------------------------------------ the dispatch ----

struct CommandCase {
    const char *name;
    int number;
    // setup may be null, which leaves the fixture as built, with her not yet at home.
    std::function<void(Endings &)> setup;
    // A null effect marks an event command, which the loop checks through PostEvent instead.
    std::function<bool(Endings &)> effect;
};

// Each case builds a fresh fixture, runs its setup and the command number through
// dispatcher.RunCommand, lets 200 virtual ms pass, then checks the effect. present puts her at
// home with both values 0; music also starts a tune for the stop command to end.
TEST(Dispatch, EveryCommandReachesItsEffect) {
    auto present = [](Endings &e) { e.AtHome(0, 0); };
    auto music = [](Endings &e) {
        e.AtHome(0, 0);
        e.music.PlayTune("11roman.mid", false, true);
    };
    const CommandCase cases[] = {
        {"calendar icon", 32822, present, [](Endings &e) { return e.life->VisiblePimWindow() == 1; }},
        {"address icon", 32823, present, [](Endings &e) { return e.life->VisiblePimWindow() == 2; }},
        {"to-do icon", 32824, present, [](Endings &e) { return e.life->VisiblePimWindow() == 3; }},
        {"launcher icon", 32825, present, [](Endings &e) { return e.life->VisiblePimWindow() == 4; }},
        {"calling her", 32826,
         [](Endings &e) {
             e.AtHome(0, 0);
             // Replacing the menu hook lets the test see the call in stage.said instead of opening
             // a menu.
             e.life->mainMenu = [&e] {
                 e.stage.said.push_back("menu");
                 return 0;
             };
         },
         [](Endings &e) { return e.stage.said == Lines{"menu"}; }},
        {"start greeting", 32827, present,
         [](Endings &e) { return !e.life->start.starting && e.life->run.lastMinute >= 0; }},
        {"minute script", 32831,
         [](Endings &e) {
             e.AtHome(0, 0);
             e.life->SetBackground(RoomPicture(Room::Night));
             // From the night room, with idleMark at the current minute, the minute script must
             // put up the room RoomForHour gives for 12:00; the minute request below shows the
             // clock reads noon.
             e.life->run.idleMark = e.life->NowMinutes();
         },
         [](Endings &e) { return e.life->Background() == RoomForHour(12, false); }},
        {"she comes into view", 32837,
         [](Endings &e) {
             e.AtHome(0, 0);
             e.life->Disappear();
         },
         [](Endings &e) { return e.life->character.present; }},
        {"she leaves the view", 32838, present, [](Endings &e) { return e.Hidden(); }},
        {"gesture", 32839, present, [](Endings &e) { return e.Saw("gesture"); }},
        {"blink", 32840, present, [](Endings &e) { return e.Saw("blink"); }},
        {"music stops", 32842, music, [](Endings &e) { return !e.music.IsPlaying(); }},
        {"music of the time band", 32843, present,
         [](Endings &e) { return e.music.CurrentTune() == TuneForHour(12, false); }},
        {"animation stops", 32846, present,
         [](Endings &e) { return !e.controller.HasTimer(timer_id::kAnimation); }},
        {"the user goes out", 32848, present, [](Endings &e) { return !e.life->character.inRoom; }},
        {"the user comes in", 32849,
         [](Endings &e) {
             e.AtHome(0, 0);
             e.life->UserOut();
         },
         [](Endings &e) { return e.life->character.inRoom; }},
        {"settings", 32850,
         [](Endings &e) {
             e.AtHome(0, 0);
             // The settings hook records its call and returns false, so nothing is read back.
             e.life->editSettings = [&e] {
                 e.stage.said.push_back("settings");
                 return false;
             };
         },
         [](Endings &e) { return e.stage.said == Lines{"settings"}; }},
        {"close all", 32854, present, [](Endings &e) { return e.stage.cancels == 1; }},
        {"album topic", 32856, nullptr, nullptr},
        {"her topics", 32858, nullptr, nullptr},
        {"poster", 32859, nullptr, nullptr},
        {"doll", 32860, nullptr, nullptr},
        {"book", 32861, nullptr, nullptr},
        {"desk", 32863, nullptr, nullptr},
        {"band room", 32864,
         [](Endings &e) { e.life->SetBackground(RoomPicture(Room::Outdoor)); },
         [](Endings &e) { return e.life->Background() == RoomForHour(12, false); }},
        {"band room over day rooms only", 32865,
         [](Endings &e) { e.life->SetBackground(RoomPicture(Room::Night)); },
         [](Endings &e) { return e.life->Background() == RoomForHour(12, false); }},
        {"morning greeting", 32868, present,
         [](Endings &e) { return !e.stage.said.empty() && e.stage.said.back() == "[00X]＞啟動時"; }},
        {"the long letter", 32869,
         [](Endings &e) { e.life->flags.SetFlag("fend"); },
         [](Endings &e) { return e.life->ending.letterOnShow && e.life->Background() == "BMPS\\LETTER.BMP"; }},
        {"orderly exit", 32870, nullptr,
         [](Endings &e) { return e.stage.closed && e.registry.Read(kLast, kClose) == kCloseExit; }},
        {"the short farewell", 32871, nullptr,
         [](Endings &e) { return e.controller.HasTimer(timer_id::kFarewellStep2); }},
        {"end of the short farewell", 32872, nullptr,
         [](Endings &e) { return e.life->Background() == kLeaving && e.life->iconBar.Shown(); }},
        {"gesture when idle", 32874, present, [](Endings &e) { return e.Saw("gesture"); }},
        {"forced music", 32875, nullptr,
         [](Endings &e) { return e.music.CurrentTune() == TuneForHour(12, false); }},
        {"farewell step 2", 32876, nullptr,
         [](Endings &e) {
             // The leaving room must have been shown on the way (the transcript) while the short
             // letter is now up.
             return e.Saw(std::string("background ") + kLeaving) && e.life->ending.shortLetterOnShow;
         }},
        {"farewell step 3", 32877, nullptr,
         [](Endings &e) {
             return e.life->Background() == "BMPS\\LETTER_L.BMP" && !e.life->iconBar.Shown() &&
                    e.life->ending.shortLetterOnShow;
         }},
        {"start tick", 32878, nullptr, [](Endings &e) { return e.life->character.present; }},
        {"first errand notice", 32879,
         [](Endings &e) { e.life->flags.SetFlag("_job"); },
         [](Endings &e) { return !e.stage.said.empty() && e.stage.said.front() == "咦？蓓米不在．．．"; }},
        {"viewer watch", 32880,
         [](Endings &e) { e.life->viewerId = 99; },
         [](Endings &e) { return e.controller.HasTimer(timer_id::kViewerWatch); }},
        {"end of the long letter", 32881,
         [](Endings &e) { e.life->ending.letterOnShow = true; },
         [](Endings &e) { return !e.life->ending.letterOnShow && e.life->Background() == kLeaving; }},
        {"bonus 1", 32882, present, [](Endings &e) { return e.Saw("background Bmps\\iv91.bmp"); }},
        {"bonus 2", 32883, present, [](Endings &e) { return e.Saw("background Bmps\\iv90.bmp"); }},
        {"bonus 3", 32884, nullptr, [](Endings &e) { return e.life->flags.TestFlags("iv01,iv9,iv12,iv25"); }},
        {"exit", 57665, nullptr, [](Endings &e) { return e.stage.closed; }},
    };
    for (const CommandCase &c : cases) {
        Endings e;
        // A scene command runs its scene before returning, as the bonus test shows; the clicker
        // releases a scene waiting for a click every 3000 virtual ms so RunCommand can return.
        e.clicker.Start(3000);
        if (c.setup) c.setup(e);
        // RunCommand returns true for every listed number, the event commands with no effect
        // included.
        ASSERT_TRUE(e.life->dispatcher.RunCommand(c.number)) << c.name;
        e.Pass(200);
        if (!c.effect) {
            // An event command a click posted: once it has run, clicks start
            // events again.
            e.life->PostEvent(static_cast<Command>(c.number));
            e.Pass(200);
            EXPECT_FALSE(e.life->EventPending()) << c.name;
        } else {
            EXPECT_TRUE(c.effect(e)) << c.name << " " << c.number;
        }
    }
}

TEST(Dispatch, CommandsThatDoNothingOnPurposeAndUnknownOnesAreHarmless) {
    // Four numbers that are known but do nothing are mixed with zero, a negative, and numbers
    // outside any range. None may change the room, hide her, say a line or close the stage.
    for (int number : {32847, 32855, 32857, 57664, 1010, 1197, 0, -5, 12345, 32771, 32900, 65535}) {
        Endings e;
        e.AtHome(0, 0);
        const std::string room = e.life->Background();
        // Sent as a window command rather than through RunCommand, so unknown numbers take the
        // controller's own path.
        e.controller.Send(kWmCommand, number);
        e.Pass(200);
        EXPECT_EQ(e.life->Background(), room) << number;
        EXPECT_TRUE(e.life->character.present) << number;
        EXPECT_TRUE(e.stage.said.empty()) << number;
        EXPECT_FALSE(e.stage.closed) << number;
    }
}

// Each request is sent once she is at home. send returns the handler's reply, and effect checks
// state, or the reply for the asking requests, after 300 virtual ms.
TEST(Dispatch, EveryRequestReachesItsEffect) {
    struct RequestCase {
        const char *name;
        Request request;
        std::function<intptr_t(Endings &)> send;
        std::function<bool(Endings &, intptr_t)> effect;
    };
    const RequestCase cases[] = {
        {"friendship", Request::ChangeFriendship, [](Endings &e) { return e.Ask(Request::ChangeFriendship, 1); },
         [](Endings &e, intptr_t) { return e.life->character.Condition().Friendship() == 1; }},
        {"tune again and again", Request::PlayTuneRepeated,
         [](Endings &e) { return e.AskText(Request::PlayTuneRepeated, "11roman.mid"); },
         [](Endings &e, intptr_t) { return e.music.CurrentTune() == "11roman.mid" && e.music.RepeatSame(); }},
        {"expression by name", Request::ShowReactionByName,
         [](Endings &e) { return e.AskText(Request::ShowReactionByName, "驚１"); },
         [](Endings &e, intptr_t) { return e.life->character.CurrentExpression() == ReactionIndex(Big5("驚１")); }},
        {"activity", Request::UserActivity,
         [](Endings &e) {
             // idleMark is cleared first, so only the activity request can set it to the current
             // minute.
             e.life->run.idleMark = -1;
             return e.Ask(Request::UserActivity);
         },
         [](Endings &e, intptr_t) { return e.life->run.idleMark == e.life->NowMinutes(); }},
        {"asleep", Request::IsAsleep,
         [](Endings &e) {
             e.life->character.asleep = true;
             return e.Ask(Request::IsAsleep);
         },
         [](Endings &, intptr_t r) { return r == 1; }},
        {"watched viewer", Request::WatchViewer, [](Endings &e) { return e.Ask(Request::WatchViewer, 42); },
         [](Endings &e, intptr_t) { return e.life->viewerId == 42 && e.controller.HasTimer(timer_id::kViewerWatch); }},
        {"faded room", Request::SetBackgroundFaded,
         [](Endings &e) { return e.AskText(Request::SetBackgroundFaded, "BMPS\\ROOM_8_OUTDOOR.bmp"); },
         [](Endings &e, intptr_t) { return e.life->Background() == RoomPicture(Room::Outdoor); }},
        {"tune once", Request::PlayTuneOnce,
         [](Endings &e) { return e.AskText(Request::PlayTuneOnce, "11roman.mid"); },
         [](Endings &e, intptr_t) { return e.music.CurrentTune() == "11roman.mid" && e.music.FollowDaily(); }},
        {"clear a flag", Request::ClearFlag,
         [](Endings &e) {
             e.life->flags.SetFlag("abc");
             return e.AskText(Request::ClearFlag, "abc");
         },
         [](Endings &e, intptr_t) { return !e.life->flags.TestFlags("abc"); }},
        {"set a flag", Request::SetFlag, [](Endings &e) { return e.AskText(Request::SetFlag, "abc"); },
         [](Endings &e, intptr_t) { return e.life->flags.TestFlags("abc"); }},
        {"reset the story", Request::ResetEvents,
         [](Endings &e) {
             // A flag and a boot time are set first, so the reset is seen to clear both; after it
             // the flag list reads just ",".
             e.life->flags.SetFlag("abc");
             e.registry.WriteString(kLast, kBoot, "2026/1/1 1:1");
             return e.Ask(Request::ResetEvents);
         },
         [](Endings &e, intptr_t) { return e.life->flags.List() == "," && e.registry.Read(kLast, kBoot).empty(); }},
        {"reaction", Request::Reaction, [](Endings &e) { return e.Ask(Request::Reaction, 20); },
         [](Endings &e, intptr_t) { return e.life->character.CurrentExpression() == 20; }},
        {"today", Request::Today, [](Endings &e) { return e.Ask(Request::Today); },
         [](Endings &e, intptr_t r) { return r == e.life->Today() && r > 40000; }},
        {"busy while watched", Request::IsBusy,
         [](Endings &e) {
             e.life->viewerId = 3;
             return e.Ask(Request::IsBusy);
         },
         [](Endings &, intptr_t r) { return r == 1; }},
        {"say", Request::Say, [](Endings &e) { return e.AskText(Request::Say, "[05X]"); },
         [](Endings &e, intptr_t) { return e.stage.said == Lines{"[05X]"}; }},
        {"room", Request::SetBackground,
         [](Endings &e) { return e.AskText(Request::SetBackground, "BMPS\\ROOM_8_OUTDOOR.bmp"); },
         [](Endings &e, intptr_t) { return e.life->Background() == RoomPicture(Room::Outdoor); }},
        {"minute", Request::Minute, [](Endings &e) { return e.Ask(Request::Minute); },
         [](Endings &, intptr_t r) { return r == 12 * 60; }},
        {"set friendship", Request::SetFriendship, [](Endings &e) { return e.Ask(Request::SetFriendship, -1); },
         [](Endings &e, intptr_t) { return e.life->character.Condition().Friendship() == -1; }},
        {"set mood", Request::SetMood, [](Endings &e) { return e.Ask(Request::SetMood, 1); },
         [](Endings &e, intptr_t) { return e.life->character.Condition().Mood() == 1; }},
    };
    for (const RequestCase &c : cases) {
        Endings e;
        e.AtHome(0, 0);
        // Handles must know every request listed here before it is sent.
        EXPECT_TRUE(e.life->dispatcher.Handles(c.request)) << c.name;
        const intptr_t r = c.send(e);
        e.Pass(300);
        EXPECT_TRUE(c.effect(e, r)) << c.name;
    }
}

// Codes outside the request set answer 0 to the argument 12345. Unknown or empty reaction names
// answer 0. Reactions 100, −7 and 1<<20, an unknown room and unknown tunes must leave her face,
// her presence and the silence as they were.
TEST(Dispatch, BadRequestArgumentsAndUnknownCodesChangeNothing) {
    Endings e;
    e.AtHome(0, 0);
    // Passing 300 ms first lets her appearing settle, so the face recorded is stable.
    e.Pass(300);
    const int face = e.life->character.CurrentExpression();
    for (int code : {0, 1, 99, 106, 500, 971, 973, 976, 978, 983, 984, 985, 994, 995, 996, 1000, 5000})
        EXPECT_EQ(e.controller.Send(kWmPemiRequest, code, 12345), 0) << code;
    EXPECT_EQ(e.AskText(Request::ShowReactionByName, "不存在１"), 0);
    EXPECT_EQ(e.AskText(Request::ShowReactionByName, ""), 0);
    e.Ask(Request::Reaction, 100);
    e.Ask(Request::Reaction, -7);
    e.Ask(Request::Reaction, 1 << 20);
    e.AskText(Request::SetBackground, "BMPS\\NO_SUCH_ROOM.bmp");
    e.AskText(Request::PlayTuneRepeated, "nosuch.mid");
    e.AskText(Request::PlayTuneOnce, "nosuch.mid");
    e.Pass(300);
    EXPECT_EQ(e.life->character.CurrentExpression(), face);
    EXPECT_TRUE(e.life->character.present);
    EXPECT_FALSE(e.music.IsPlaying());
}

// ----------------------------------------------- the short farewell ----

TEST(Farewell, RunsItsStepsAndTheNextClickEndsIt) {
    Endings e;
    e.AtHome(0, 0);
    // The command marks fend and _bend, hides her, plays 07iede.mid following the daily rule, and
    // arms a 1000 ms timer for the next step.
    e.Run(Command::Farewell);
    EXPECT_TRUE(e.life->flags.TestFlags("fend"));
    EXPECT_TRUE(e.life->flags.TestFlags("_bend"));
    EXPECT_TRUE(e.Hidden());
    EXPECT_EQ(e.music.CurrentTune(), "07iede.mid");
    EXPECT_TRUE(e.music.FollowDaily());
    EXPECT_EQ(e.controller.TimerInterval(timer_id::kFarewellStep2), 1000);
    const int64_t start = MonotonicMs();
    ASSERT_TRUE(WaitUntil([&e] { return e.life->ending.shortLetterOnShow; }));
    // The short letter must appear about one second after the command, within 100 ms either way.
    EXPECT_NEAR(MonotonicMs() - start, 1000, 100);
    EXPECT_FALSE(e.controller.HasTimer(timer_id::kFarewellStep2));  // one shot
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER_L.BMP");
    EXPECT_FALSE(e.life->iconBar.Shown());
    // The next click swaps the letter for the leaving room and shows the icon bar again.
    e.controller.Input().Click({320, 240});
    e.Pass(100);
    EXPECT_EQ(e.life->Background(), kLeaving);
    EXPECT_TRUE(e.life->iconBar.Shown());
    EXPECT_FALSE(e.life->ending.shortLetterOnShow);
    // The leaving holds now: the room, the tune and her refused appearance.
    EXPECT_TRUE(e.life->LeavingActive());
    // While leaving holds, Appear is refused and she stays hidden.
    e.Run(Command::Appear);
    EXPECT_TRUE(e.Hidden());
}

TEST(Farewell, NothingOnceShownOrAfterTheLetterOrTheGoodEnding) {
    // Each flag alone blocks the short farewell. After 1.5 s she is still shown, fend is unset, no
    // step timer runs and no letter is up.
    for (const char *flag : {"_bend", "_fend", "goodend"}) {
        Endings e;
        e.AtHome(0, 0);
        e.life->flags.SetFlag(flag);
        e.Run(Command::Farewell);
        e.Pass(1500);
        EXPECT_FALSE(e.Hidden()) << flag;
        EXPECT_FALSE(e.life->flags.TestFlags("fend")) << flag;
        EXPECT_FALSE(e.controller.HasTimer(timer_id::kFarewellStep2)) << flag;
        EXPECT_NE(e.life->Background(), "BMPS\\LETTER_L.BMP") << flag;
    }
}

// --------------------------------------------------- the long letter ----

// When each letter voice started and ended (virtual milliseconds), sampled
// every 5 ms.
struct VoiceLog {
    struct Span {
        std::string name;
        // A span with end −1 is still open.
        int64_t start = 0, end = -1;
    };
    std::vector<Span> spans;
    // Every 5 ms: when the playing voice's name differs from the open span's, that span closes
    // now. In the same pass, when a voice plays and no span is open, a new one starts, so
    // back-to-back voices split within one probe.
    Timer probe{[this] {
        const CWave *v = CurrentVoice();
        const std::string name = v && v->IsPlaying() ? v->SourceName() : std::string();
        const bool open = !spans.empty() && spans.back().end < 0;
        if (open && name != spans.back().name) spans.back().end = MonotonicMs();
        if (!name.empty() && (spans.empty() || spans.back().end >= 0)) spans.push_back({name, MonotonicMs()});
    }};
    VoiceLog() { probe.Start(5); }
};

// Six voices lasting i × 200 ms must each play to their end, and each must start about one second
// after the one before ended, with 30 ms and 200 ms of tolerance.
TEST(Letter, SixParagraphsEachOneSecondAfterTheVoiceBeforeEnded) {
    // The program's clock stands still, as under the automation: the idle
    // tick's sleep then follows her idle checks alone, not how near the
    // wall clock is to its next minute.
    SetClock(2026, 12, 14, 12, 0);
    // The destructor restores the clock on every exit, also when a failed ASSERT returns from the
    // test early.
    struct ClockReset {
        ~ClockReset() { ResetClock(); }
    } clockReset;
    Endings e(6, LetterVoices());
    e.AtHome(0, 0);
    e.life->flags.SetFlag("fend");
    VoiceLog log;
    e.Run(Command::Letter);
    EXPECT_TRUE(e.life->flags.TestFlags("_fend"));
    EXPECT_TRUE(e.Hidden());
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER.BMP");
    EXPECT_FALSE(e.life->iconBar.Shown());
    // letterStep counts paragraphs from 1 and becomes −1 once the reading ends.
    EXPECT_EQ(e.life->ending.letterStep, 1);
    EXPECT_TRUE(e.life->character.letterVoice());
    ASSERT_TRUE(WaitUntil([&e] { return e.life->ending.letterStep == -1; }));
    e.Pass(300);
    ASSERT_EQ(log.spans.size(), 6u);
    for (size_t i = 0; i < log.spans.size(); ++i) {
        EXPECT_EQ(log.spans[i].name, std::string("VOICES_80W026A") + static_cast<char>('A' + i) + "_WAV");
        // Each voice was heard to its end (n × 200 ms).
        EXPECT_NEAR(log.spans[i].end - log.spans[i].start, 200 * static_cast<int64_t>(i + 1), 30) << i;
        // The tick idles meanwhile (she is hidden, nothing moves): the pause
        // still counts from the voice's end.
        if (i > 0) {
            EXPECT_NEAR(log.spans[i].start - log.spans[i - 1].end, 1000, 200) << i;
        }
    }
    // After the reading, with her hidden and nothing moving, the animation timer's interval
    // exceeds a second.
    EXPECT_GT(e.controller.TimerInterval(timer_id::kAnimation), 1000);
    EXPECT_FALSE(e.life->character.letterVoice());
    EXPECT_TRUE(e.life->ending.letterOnShow);  // until the click
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER.BMP");
    e.controller.Input().Click({320, 240});
    e.Pass(100);
    EXPECT_FALSE(e.life->ending.letterOnShow);
    EXPECT_EQ(e.life->Background(), kLeaving);
    EXPECT_TRUE(e.life->iconBar.Shown());
}

// The table holds three paragraphs while six voices exist. The fourth paragraph is missing, so the
// reading ends after three voices, and the letter stays up until a click.
TEST(Letter, AMissingParagraphEndsTheReadingAndTheLetterStays) {
    Endings e(3, LetterVoices());
    e.life->flags.SetFlag("fend");
    VoiceLog log;
    e.Run(Command::Letter);
    ASSERT_TRUE(WaitUntil([&e] { return e.life->ending.letterStep == -1; }));
    e.Pass(3000);
    EXPECT_EQ(log.spans.size(), 3u);
    EXPECT_TRUE(e.life->ending.letterOnShow);
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER.BMP");
}

// With no voice to play, the reading ends at the first step: no pause timer is armed, yet the
// letter stays on show.
TEST(Letter, AMissingVoiceEndsTheReadingAtOnce) {
    Endings e;  // no voices among the program's resources
    e.life->flags.SetFlag("fend");
    e.Run(Command::Letter);
    EXPECT_EQ(e.life->ending.letterStep, -1);
    EXPECT_FALSE(e.life->character.letterVoice());
    EXPECT_TRUE(e.life->ending.letterOnShow);
    EXPECT_FALSE(e.controller.HasTimer(timer_id::kLetterPause));
}

// At paragraph 2, 50 ms into its voice, a second Letter command changes nothing. A click then
// stops the voice and the pause and shows the leaving room; only two voices were heard in the
// following 5 s.
TEST(Letter, AClickMidReadingStopsTheVoiceAndThePause) {
    Endings e(6, LetterVoices());
    e.life->flags.SetFlag("fend");
    VoiceLog log;
    e.Run(Command::Letter);
    ASSERT_TRUE(WaitUntil([&e] { return e.life->ending.letterStep == 2; }));
    e.Pass(50);
    // A second letter while this one is read changes nothing.
    e.Run(Command::Letter);
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER.BMP");
    EXPECT_EQ(e.life->ending.letterStep, 2);
    e.controller.Input().Click({320, 240});
    e.Pass(5000);
    EXPECT_EQ(log.spans.size(), 2u);
    EXPECT_EQ(CurrentVoice(), nullptr);
    EXPECT_EQ(e.life->ending.letterStep, -1);
    EXPECT_FALSE(e.controller.HasTimer(timer_id::kLetterPause));
    EXPECT_EQ(e.life->Background(), kLeaving);
}

// With _fend already set, Letter goes straight to the leaving room and tune, keeps her hidden and
// the bar shown, and shows no letter. With goodend, nothing happens at all.
TEST(Letter, ShownOnceAndNeverWithTheGoodEnding) {
    {
        Endings e;
        e.AtHome(0, 0);
        e.life->flags.SetFlag("fend,_fend");
        e.life->iconBar.Show(true);
        e.Run(Command::Letter);
        // The room she has left and its tune, but no letter again.
        EXPECT_EQ(e.life->Background(), kLeaving);
        EXPECT_EQ(e.music.CurrentTune(), "07iede.mid");
        EXPECT_TRUE(e.Hidden());
        EXPECT_FALSE(e.life->ending.letterOnShow);
        EXPECT_TRUE(e.life->iconBar.Shown());
    }
    {
        Endings e;
        e.AtHome(0, 0);
        e.life->flags.SetFlag("goodend");
        e.Run(Command::Letter);
        EXPECT_FALSE(e.Hidden());
        EXPECT_NE(e.life->Background(), kLeaving);
        EXPECT_FALSE(e.life->flags.TestFlags("_fend"));
    }
}

// ------------------------------------------------- the good ending ----

TEST(GoodEnding, LoweringFriendshipAtTheBottomNeverStartsTheLeaving) {
    Endings e;
    // She starts at friendship −2; with goodend, lowering twice sets no fend, and neither the
    // farewell nor the letter starts.
    e.AtHome(0, -2);
    e.life->flags.SetFlag("goodend");
    EXPECT_FALSE(e.life->LeavingActive());
    e.life->character.LowerFriendship(-1);
    e.life->character.LowerFriendship(-1);
    EXPECT_FALSE(e.life->flags.TestFlags("fend"));
    EXPECT_FALSE(e.life->LeavingActive());
    e.Run(Command::Farewell);
    e.Run(Command::Letter);
    e.Pass(1500);
    EXPECT_FALSE(e.life->flags.TestFlags("_bend,_fend"));
    EXPECT_NE(e.life->Background(), kLeaving);
}

// ------------------------------------------------ the leaving state ----

TEST(Leaving, HerDayStandsStill) {
    // fend set and the leaving room shown make the leaving state. The start greeting, minute
    // script, appear and activity then say nothing and keep her hidden; the menu hook fails the
    // test if called.
    Endings e;
    e.AtHome(0, 0);
    e.life->flags.SetFlag("fend");
    e.life->Disappear();
    e.life->mainMenu = [] {
        ADD_FAILURE() << "no menu while she has left";
        return 0;
    };
    e.life->SetBackground(kLeaving);
    e.Run(Command::StartGreeting);
    e.Run(Command::MinuteScript);
    e.Run(Command::Appear);
    e.Ask(Request::UserActivity);
    e.Pass(1500);
    EXPECT_TRUE(e.stage.said.empty());
    EXPECT_TRUE(e.Hidden());
    // The start greeting brought the short farewell instead.
    EXPECT_EQ(e.life->Background(), "BMPS\\LETTER_L.BMP");
    // Given the leaving state, RoomForHour and TuneForHour return the leaving room and its tune in
    // place of the noon ones.
    EXPECT_EQ(RoomForHour(12, e.life->LeavingActive()), kLeaving);
    EXPECT_EQ(TuneForHour(12, e.life->LeavingActive()), "07iede.mid");
    EXPECT_TRUE(e.life->flags.TestFlags("_bend"));
    e.stage.said.clear();
    e.Run(Command::CallHer);
    e.Pass(100);
    EXPECT_TRUE(e.stage.said.empty());
    EXPECT_TRUE(e.Hidden());
}

// ------------------------------------------------ the bonus scenes ----

TEST(Bonus, AScenePlaysAroundAPausedRoomAndSheComesBack) {
    // While the iv91 picture is up, named with or without its Bmps prefix, the look timer records
    // albumBusy and her being hidden. When Run returns the scene is over. 500 ms later the earlier
    // room, her presence and the icon bar are back.
    Endings e;
    e.AtHome(0, 0);
    const std::string room = e.life->Background();
    bool busyDuring = false, hiddenDuring = false;
    Timer look([&] {
        if (e.life->Background() == "Bmps\\iv91.bmp" || e.life->Background() == "iv91.bmp") {
            busyDuring = e.life->run.albumBusy;
            hiddenDuring = e.Hidden();
        }
    });
    look.Start(50);
    e.clicker.Start(3000);
    e.Run(Command::Bonus1);
    EXPECT_TRUE(busyDuring);
    EXPECT_TRUE(hiddenDuring);
    EXPECT_FALSE(e.life->run.albumBusy);
    e.Pass(500);
    EXPECT_EQ(e.life->Background(), room);
    EXPECT_TRUE(e.life->character.present);
    EXPECT_TRUE(e.life->iconBar.Shown());
}

// The noon room is shown without her, so after the second bonus scene she stays hidden while the
// noon tune plays and albumBusy clears.
TEST(Bonus, SheStaysAwayWhenSheWasNotThere) {
    Endings e;
    e.life->ShowRoom(Room::Noon);
    e.clicker.Start(3000);
    e.Run(Command::Bonus2);
    e.Pass(500);
    EXPECT_EQ(e.music.CurrentTune(), TuneForHour(12, false));
    EXPECT_TRUE(e.Hidden());
    EXPECT_FALSE(e.life->run.albumBusy);
}

// ------------------------------------------------------- settings ----

TEST(Settings, AfterAConfirmationTheSwitchesAreReadAgain) {
    // The settings hook writes BGM and returns whether the user confirmed. Confirming says the
    // bedtime notice and reads the switches again: BGM 0 stops the music, and BGM 1 starts the
    // tune for 12:00. Declining says nothing and ignores the written value.
    Endings e;
    e.AtHome(0, 0);
    e.Run(Command::MidiStart);
    ASSERT_TRUE(e.music.IsPlaying());
    e.life->editSettings = [&e] {
        e.registry.WriteString(kInitial, "BGM", "0");
        return true;
    };
    e.Run(Command::Settings);
    e.Pass(100);
    EXPECT_EQ(e.stage.said, Lines{"「就寢時間的變更將於下一次啟動時適用」"});
    EXPECT_FALSE(e.music.Enabled());
    EXPECT_FALSE(e.music.IsPlaying());
    e.life->editSettings = [&e] {
        e.registry.WriteString(kInitial, "BGM", "1");
        return true;
    };
    e.Run(Command::Settings);
    e.Pass(100);
    EXPECT_TRUE(e.music.IsPlaying());
    EXPECT_EQ(e.music.CurrentTune(), TuneForHour(12, false));
    // Not confirmed: nothing said, nothing read.
    e.stage.said.clear();
    e.life->editSettings = [&e] {
        e.registry.WriteString(kInitial, "BGM", "0");
        return false;
    };
    e.Run(Command::Settings);
    e.Pass(100);
    EXPECT_TRUE(e.stage.said.empty());
    EXPECT_TRUE(e.music.IsPlaying());
}

// ------------------------------------------------- monitor notices ----

class MonitorStandIn : public MessageTarget {
public:
    // Status and Flags notices carry a pointer to a Big5 string, and the others an integer; each
    // is recorded as "code value". Messages other than requests are ignored.
    intptr_t HandleMessage(uint32_t msg, intptr_t code, intptr_t arg) override {
        if (msg != kWmPemiRequest) return 0;
        const bool text = code == ToInt(MonitorNotice::Status) || code == ToInt(MonitorNotice::Flags);
        got.push_back(std::to_string(code) + " " +
                      (text ? Big5ToUtf8(reinterpret_cast<const char *>(arg)) : std::to_string(arg)));
        return 0;
    }
    Lines got;
};

TEST(Monitor, NoticesReachTheWindowWhenItExistsAndTheTranscriptAlways) {
    Endings e;
    e.AtHome(0, 0);
    // The condition's change hook forwards a mood change as a Mood notice and any other code as
    // Friendship.
    e.life->character.Condition().notify = [&e](int code, int v) {
        e.life->Notify(code == ToInt(MonitorNotice::Mood) ? MonitorNotice::Mood : MonitorNotice::Friendship, v);
    };
    e.life->Monitor("平常");  // no window yet: the transcript only
    auto monitor = std::make_unique<MonitorStandIn>();
    e.life->monitor = monitor.get();
    e.life->Monitor("外出中");
    e.life->flags.SetFlag("abc");
    e.life->character.Condition().SetMood(1);
    e.life->Notify(MonitorNotice::Date, 20261214);
    // Monitor, flag, mood and date notices are posted, so the window gets nothing until
    // PumpPending; they arrive in the order made: status, flags, mood, date.
    EXPECT_TRUE(monitor->got.empty());  // posted
    PumpPending();
    EXPECT_EQ(monitor->got, (Lines{"976 外出中", "985 ,abc,", "999 1", "983 20261214"}));
    // A window gone before its notices arrive loses them, nothing more.
    e.life->Monitor("起床");
    // The window is dropped before the 起床 notice is delivered. That notice is lost, but the
    // transcript holds every notice, those made before the window existed included.
    monitor.reset();
    e.life->monitor = nullptr;
    PumpPending();
    for (const char *line : {"monitor 平常", "monitor 外出中", "flags ,abc,", "mood 1", "monitor 983 20261214", "monitor 起床"})
        EXPECT_TRUE(e.Saw(line)) << line;
}

}  // namespace
}  // namespace pemi
