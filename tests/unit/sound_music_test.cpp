// The music player over the fixture music bank (MIDI_01ASA_MID lasts 300 ms,
// MIDI_02HIRU_MID 200 ms), with the silent output, which ends a tune after
// its length.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <functional>

#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/registry.h"
#include "sound/music_player.h"
#include "sound/sound_test_support.h"

namespace pemi {
namespace {

// Each case checks that the tune's letters are upper-cased, that every dot becomes an underscore
// and that "MIDI_" goes in front. For example, "a.b.c" gives "MIDI_A_B_C", and the empty tune
// gives the bare prefix.
TEST(MusicTuneName, DotsBecomeUnderscoresBehindMidi) {
    const struct {
        const char *tune, *name;
    } cases[] = {{"01asa.mid", "MIDI_01ASA_MID"},
                 {"15ocharaoru.mid", "MIDI_15OCHARAORU_MID"},
                 {"a.b.c", "MIDI_A_B_C"},
                 {"", "MIDI_"}};
    for (const auto &c : cases) EXPECT_EQ(TuneResourceName(c.tune), c.name) << c.tune;
}

// Runs onMessage for every message it handles, ignoring the message and both parameters, and
// always returns 0. Tests post to it so that code runs later from the message loop instead of at
// once.
class Poster : public MessageTarget {
public:
    std::function<void()> onMessage;
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override {
        if (onMessage) onMessage();
        return 0;
    }
};

// SetUp points the program folder at the fixture directory, where the player finds its bank, and
// TearDown clears it for the next test. The recorder is declared before player_, so it is built
// first and destroyed last, spanning the player's whole life.
class MusicPlayer : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(PEMI_SOUND_FIXTURE_DIR); }
    void TearDown() override { SetProgramFolder({}); }
    std::vector<std::string> Tunes() const { return transcript_.Events("tune"); }
    // Pumps messages until IsPlaying turns false, which the silent output causes once the tune's
    // length has passed.
    void WaitEnded() {
        WaitUntil([&] { return !player_.IsPlaying(); });
    }
    test::TranscriptRecorder transcript_;
    CMusicPlayer player_;
};

// The clock starts before PlayTune. 01asa lasts 300 ms, so the wait must take at least 290 ms,
// leaving 10 ms of slack. The extra 100 ms afterwards gives a repeat or a daily tune time to
// appear; with both flags false, none should.
TEST_F(MusicPlayer, ATunePlaysFromTheBankToItsLastTick) {
    QElapsedTimer clock;
    clock.start();
    // In these tests the second flag selects following the daily tune and the third selects
    // repeating the same tune.
    ASSERT_TRUE(player_.PlayTune("01asa.mid", false, false));
    EXPECT_TRUE(player_.IsPlaying());
    EXPECT_TRUE(player_.IsBankLoaded());
    EXPECT_EQ(player_.LoadedResource(), "MIDI_01ASA_MID");
    EXPECT_EQ(player_.CurrentTune(), "01asa.mid");
    WaitEnded();
    EXPECT_GE(clock.elapsed(), 290);
    PumpFor(100);  // nothing follows
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 01asa.mid", "tune-end 01asa.mid"}));
}

// The second request comes 100 ms into the 300 ms tune. It returns true and keeps the same device.
// The end then arrives after about 200 ms, under the 280 ms limit, whereas starting over would
// need about 300.
TEST_F(MusicPlayer, RequestingTheTuneAlreadyPlayingDoesNothing) {
    ASSERT_TRUE(player_.PlayTune("01asa.mid", false, false));
    const long device = player_.DeviceId();
    PumpFor(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(player_.PlayTune("01asa.mid", false, false));
    EXPECT_EQ(player_.DeviceId(), device);
    WaitEnded();
    EXPECT_LT(clock.elapsed(), 280);  // it went on, it did not start over
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 01asa.mid", "tune-end 01asa.mid"}));
}

// After StopTune(true) the same name counts as a new request. The transcript gets the stop's
// tune-end and a second start.
TEST_F(MusicPlayer, TheSameTuneAfterAStopStartsOver) {
    ASSERT_TRUE(player_.PlayTune("01asa.mid", true, false));
    player_.StopTune(true);
    EXPECT_FALSE(player_.IsPlaying());
    ASSERT_TRUE(player_.PlayTune("01asa.mid", false, false));
    EXPECT_TRUE(player_.IsPlaying());
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 01asa.mid", "tune-end 01asa.mid", "tune 01asa.mid"}));
}

// Both flags are set. The daily callback is installed after the start, yet it is never asked, so
// repeating wins over following the daily tune.
TEST_F(MusicPlayer, ANormalEndWithRepeatSamePlaysItAgain) {
    ASSERT_TRUE(player_.PlayTune("02hiru.mid", true, true));
    int daily = 0;
    player_.SetDailyTune([&](int) {
        ++daily;
        return std::string("01asa.mid");
    });
    // Five entries are three starts and two ends, about 400 ms of the 200 ms tune.
    WaitUntil([&] { return Tunes().size() >= 5; });
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 02hiru.mid", "tune-end 02hiru.mid", "tune 02hiru.mid",
                                                 "tune-end 02hiru.mid", "tune 02hiru.mid"}));
    EXPECT_EQ(daily, 0);
    EXPECT_TRUE(player_.RepeatSame());
}

// Follow-daily only. At the normal end the player asks the callback with variant 0 and plays the
// name it returns. Follow-daily stays on for the new tune and repeat stays off.
TEST_F(MusicPlayer, ANormalEndWithFollowDailyPlaysTheDailyTune) {
    std::vector<int> variants;
    player_.SetDailyTune([&](int variant) {
        variants.push_back(variant);
        return std::string("01asa.mid");
    });
    ASSERT_TRUE(player_.PlayTune("02hiru.mid", true, false));
    WaitUntil([&] { return player_.CurrentTune() == "01asa.mid"; });
    EXPECT_TRUE(player_.IsPlaying());
    EXPECT_TRUE(player_.FollowDaily());
    EXPECT_FALSE(player_.RepeatSame());
    EXPECT_EQ(variants, std::vector<int>{0});
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 02hiru.mid", "tune-end 02hiru.mid", "tune 01asa.mid"}));
}

// With neither flag set, the daily callback is not asked even 300 ms after the end.
TEST_F(MusicPlayer, ANormalEndWithNeitherLeavesSilence) {
    ASSERT_TRUE(player_.PlayTune("02hiru.mid", false, false));
    bool asked = false;
    player_.SetDailyTune([&](int) {
        asked = true;
        return std::string("01asa.mid");
    });
    WaitEnded();
    PumpFor(300);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(player_.IsPlaying());
}

// Both stop modes run on the same player. StopTune clears follow-daily at once. With closeNow the
// player stops playing immediately; without it, it plays until the end notice arrives. The 400 ms
// pump outlasts the 300 ms tune, so any repeat or daily tune would have shown up.
TEST_F(MusicPlayer, StopTuneClosesAtOnceOrWhenItsNoticeArrives) {
    for (bool closeNow : {true, false}) {
        ASSERT_TRUE(player_.PlayTune("01asa.mid", true, true));
        player_.SetDailyTune([](int) { return std::string("02hiru.mid"); });
        player_.StopTune(closeNow);
        EXPECT_FALSE(player_.FollowDaily());
        EXPECT_EQ(player_.IsPlaying(), !closeNow) << closeNow;  // without close-now: until the notice
        WaitEnded();
        // Neither the repeat nor the daily tune follows a stop.
        PumpFor(400);
        EXPECT_FALSE(player_.IsPlaying()) << closeNow;
        EXPECT_EQ(Tunes().back(), "tune-end 01asa.mid");
        player_.SetDailyTune(nullptr);
    }
}

TEST_F(MusicPlayer, AbortedAndStaleNoticesChangeNothing) {
    player_.SetDailyTune([](int) { return std::string("02hiru.mid"); });
    ASSERT_TRUE(player_.PlayTune("01asa.mid", true, false));
    const long device = player_.DeviceId();
    // An Aborted end for the current device and a Normal end naming another device id are both
    // passed over. The device, the tune and the transcript stay as they were.
    player_.OnMusicNotify(MusicOutput::End::Aborted, device);
    player_.OnMusicNotify(MusicOutput::End::Normal, device + 1);
    EXPECT_EQ(player_.DeviceId(), device);
    EXPECT_EQ(player_.CurrentTune(), "01asa.mid");
    EXPECT_EQ(Tunes().size(), 1u);
    // The real end still works.
    WaitUntil([&] { return player_.CurrentTune() == "02hiru.mid"; });
}

// The first tune repeats and the second has neither flag. RepeatSame follows the second call. The
// transcript shows the old tune ended before the new one started.
TEST_F(MusicPlayer, AnotherTuneReplacesTheOnePlaying) {
    ASSERT_TRUE(player_.PlayTune("01asa.mid", false, true));
    ASSERT_TRUE(player_.PlayTune("02hiru.mid", false, false));
    EXPECT_EQ(player_.CurrentTune(), "02hiru.mid");
    EXPECT_FALSE(player_.RepeatSame());
    // The first tune's late notice does not touch the second.
    PumpFor(50);
    EXPECT_TRUE(player_.IsPlaying());
    WaitEnded();
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 01asa.mid", "tune-end 01asa.mid", "tune 02hiru.mid",
                                                 "tune-end 02hiru.mid"}));
}

TEST_F(MusicPlayer, StopAndStartPostedTogetherRestartTheTune) {
    // The settings balloon's "Midi Stop" and "Midi Start" handled one after
    // the other: the stop's notice is still queued when the start comes.
    player_.SetDailyTune([](int) { return std::string("01asa.mid"); });
    ASSERT_TRUE(player_.PlayDaily());
    Poster p;
    int turn = 0;
    bool started = false;
    p.onMessage = [&] {
        if (turn++ == 0) player_.StopTune(false);
        else started = player_.PlayDaily();
    };
    // Poster ignores the message and its parameters, so only the posting order decides the branch:
    // turn 0 stops without closing, turn 1 calls PlayDaily.
    p.Post(kWmCommand, 32842);
    p.Post(kWmCommand, 32843);
    WaitUntil([&] { return turn == 2; });
    EXPECT_TRUE(started);
    EXPECT_TRUE(player_.IsPlaying());
    PumpFor(50);  // the late notice of the stop names a closed device
    EXPECT_TRUE(player_.IsPlaying());
    EXPECT_TRUE(player_.FollowDaily());
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 01asa.mid", "tune-end 01asa.mid", "tune 01asa.mid"}));
}

// bad.mid resolves to the program resource MIDI_BAD_MID, whose bytes are not MIDI. Every failure
// returns false, leaves nothing playing and records no event. A good tune still plays afterwards.
TEST_F(MusicPlayer, TunesThatCannotBePlayedFailQuietly) {
    test::ScopedProgramResources res({{"MIDI", "MIDI_BAD_MID", "not a midi file"}});
    for (const char *tune : {"nowhere.mid", "empty.mid", "broken.mid", "bad.mid"}) {
        EXPECT_FALSE(player_.PlayTune(tune, true, false)) << tune;
        EXPECT_FALSE(player_.IsPlaying()) << tune;
    }
    EXPECT_TRUE(Tunes().empty());
    EXPECT_TRUE(player_.PlayTune("01asa.mid", false, false));
}

// own.mid exists only among the program's resources, as a 100 ms MIDI. It plays without the bank
// ever being loaded.
TEST_F(MusicPlayer, TheProgramsOwnTunesComeBeforeTheBank) {
    // A broken copy in the program hides the bank's good one: the bank is
    // never asked.
    test::ScopedProgramResources res({{"MIDI", "MIDI_01ASA_MID", "not a midi file"},
                                      {"MIDI", "MIDI_OWN_MID", test::MidiOfMs(100)}});
    EXPECT_FALSE(player_.PlayTune("01asa.mid", false, false));
    EXPECT_FALSE(player_.IsBankLoaded());
    EXPECT_TRUE(player_.PlayTune("own.mid", false, false));
    EXPECT_FALSE(player_.IsBankLoaded());
}

// PlayDaily fails when no callback is set and when the callback returns an empty name. The variant
// passed in reaches the callback unchanged. A daily start turns follow-daily on and repeat off.
TEST_F(MusicPlayer, PlayDailyAsksTheDailyCycle) {
    EXPECT_FALSE(player_.PlayDaily());  // no daily cycle yet: nothing
    player_.SetDailyTune([](int) { return std::string(); });
    EXPECT_FALSE(player_.PlayDaily());
    std::vector<int> variants;
    player_.SetDailyTune([&](int v) {
        variants.push_back(v);
        return std::string("02hiru.mid");
    });
    ASSERT_TRUE(player_.PlayDaily(1));
    EXPECT_EQ(variants, std::vector<int>{1});
    EXPECT_TRUE(player_.FollowDaily());
    EXPECT_FALSE(player_.RepeatSame());
    EXPECT_EQ(player_.CurrentTune(), "02hiru.mid");
}

// A missing Initial/BGM value counts as on, "1" as on and "0" as off. When off, PlayTune fails
// without loading the bank. Each case gets a fresh ini file, removed at the end, so no case sees
// another's value.
TEST_F(MusicPlayer, TheSwitchIsReadFromInitialBgm) {
    const struct {
        const char *value;  // nullptr: not stored
        bool on;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const auto &c : cases) {
        CRegistryStore reg(test::TempFolder() + "/bgm.ini");
        if (c.value) reg.WriteString("Initial", "BGM", c.value);
        CMusicPlayer player;
        player.ReadSetting(reg);
        EXPECT_EQ(player.Enabled(), c.on);
        EXPECT_EQ(player.PlayTune("01asa.mid", true, false), c.on);
        EXPECT_EQ(player.IsPlaying(), c.on);
        EXPECT_EQ(player.IsBankLoaded(), c.on);  // off: not even looked for
        std::filesystem::remove(reg.file());
    }
}

// The player is destroyed with a stop still pending while repeat and follow-daily are both set.
// The 300 ms pump lets the late notice arrive after destruction, and the transcript shows nothing
// new was started.
TEST_F(MusicPlayer, ThePlayerMayGoWhileATuneIsPlaying) {
    auto player = std::make_unique<CMusicPlayer>();
    player->SetDailyTune([](int) { return std::string("01asa.mid"); });
    ASSERT_TRUE(player->PlayTune("02hiru.mid", true, true));
    player->StopTune(false);  // its notice is still to come
    player.reset();
    PumpFor(300);
    EXPECT_EQ(Tunes(), (std::vector<std::string>{"tune 02hiru.mid", "tune-end 02hiru.mid"}));
}

}  // namespace
}  // namespace pemi
