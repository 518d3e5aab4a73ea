/*
 * Checks the character's mood and friendship rules: one unforced drop swallowed, leaving armed at
 * the lowest friendship, daily recovery, and clamped loading with write-through saving. The rest
 * covers the story-flag list kept in the store, hidden words typed while the drawer collects, and
 * the parsing of reaction names to indices. Every condition case starts from a fresh CCondition
 * built by At, so no absorb or leaving state carries over between cases.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "character/condition.h"
#include "character/hidden_words.h"
#include "character/settings.h"
#include "pemi/registry.h"
#include "presentation/reactions.h"
#include "pemi/big5.h"
#include "support/test_support.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

// SetMood and SetFriendship are used rather than changes, so no drop is absorbed and no leaving is
// armed on the way to the starting state.
CCondition At(int mood, int friendship) {
    CCondition c;
    c.SetMood(mood);
    c.SetFriendship(friendship);
    return c;
}

TEST(Condition, ASingleUnforcedDropIsSwallowedOnce) {
    CCondition c = At(1, 0);
    c.ChangeMood(-1, false);
    EXPECT_EQ(c.Mood(), 1);
    EXPECT_TRUE(c.Absorb());
    c.ChangeMood(-1, false);
    EXPECT_EQ(c.Mood(), 0);
    EXPECT_FALSE(c.Absorb());

    // From mood 1, a two-step unforced drop is applied in full (1 to -1), a forced drop is never
    // swallowed, and a rise stays at 1, the top of the range.
    struct Case {
        int d;
        bool forced;
        int mood;
    } applied[] = {{-2, false, -1}, {-1, true, 0}, {1, false, 1}};
    for (const Case &k : applied) {
        CCondition d = At(1, 0);
        d.ChangeMood(k.d, k.forced);
        EXPECT_EQ(d.Mood(), k.mood) << k.d << " forced " << k.forced;
    }
    CCondition low = At(-2, 0);
    low.ChangeMood(-2, true);
    EXPECT_EQ(low.Mood(), -2);  // clamped
}

// Only lowering from -2 arms the leaving, not going from -1 down to -2. Once armed, later calls
// return true whatever their step, unless a good ending is set.
TEST(Condition, LoweringAtTheBottomArmsTheLeavingForTheRun) {
    CCondition c = At(0, -2);
    EXPECT_TRUE(c.ChangeFriendship(-1));
    EXPECT_EQ(c.Friendship(), -2);
    EXPECT_TRUE(c.ChangeFriendship(1));  // still set for the run
    EXPECT_EQ(c.Friendship(), -1);
    EXPECT_TRUE(c.ChangeFriendship(0));

    CCondition kept = At(0, -2);
    kept.SetGoodEnding(true);
    EXPECT_FALSE(kept.ChangeFriendship(-1));
    EXPECT_FALSE(kept.ChangeFriendship(-1));
    EXPECT_EQ(kept.Friendship(), -2);

    CCondition mid = At(0, -1);
    EXPECT_FALSE(mid.ChangeFriendship(-1));
    EXPECT_EQ(mid.Friendship(), -2);
    EXPECT_FALSE(mid.ChangeFriendship(0));
}

TEST(Condition, DailyRecovery) {
    struct Case {
        int mood, friendship, after;
    } cases[] = {{0, -1, 1}, {-2, -1, -1}, {1, -1, 1}, {0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 1}};
    for (const Case &k : cases) {
        CCondition c = At(k.mood, k.friendship);
        c.DailyRecovery();
        EXPECT_EQ(c.Mood(), k.after) << k.mood << "/" << k.friendship;
    }
}

TEST(Condition, LoadClampsAndSaveWrites) {
    CRegistryStore reg;
    reg.WriteString(settings::kCondition, settings::kMood, "5");
    reg.WriteString(settings::kCondition, settings::kFriendship, "x");
    CCondition c = At(0, 0);
    c.ChangeMood(-1, false);  // absorb set
    std::vector<std::pair<int, int>> told;
    c.notify = [&](int code, int v) { told.emplace_back(code, v); };
    // Load clamps "5" to the top mood 1 and reads the unparsable "x" as 0. It clears the pending
    // absorb and reports mood (999) before friendship (998).
    c.Load(reg);
    EXPECT_EQ(c.Mood(), 1);
    EXPECT_EQ(c.Friendship(), 0);
    EXPECT_FALSE(c.Absorb());
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{999, 1}, {998, 0}}));
    c.SetFriendship(-2);
    c.Save(reg);
    EXPECT_EQ(reg.Read(settings::kCondition, settings::kFriendship), "-2");
    EXPECT_EQ(reg.Read(settings::kCondition, settings::kMood), "1");
}

TEST(Condition, OnceLoadedEveryChangeIsWrittenThrough) {
    const std::string file = test::TempFolder() + "/write-through.ini";
    std::remove(file.c_str());
    CRegistryStore reg(file);
    // Built before Load, this condition starts at mood 0 and friendship 0. The file's 7 is clamped
    // to 1, so the forced drop makes 0 and the friendship change makes -1.
    CCondition c;
    c.ChangeMood(-1, true);
    EXPECT_EQ(reg.Read(settings::kCondition, settings::kMood), "");  // not loaded: nothing written
    reg.WriteString(settings::kCondition, settings::kMood, "7");
    c.Load(reg);
    EXPECT_EQ(reg.Read(settings::kCondition, settings::kMood), "7");  // a clamped read is not written back
    c.ChangeMood(-1, true);
    c.ChangeFriendship(-1);
    // Another store on the same file, as the next start would open it: the
    // changes are there without a Save (a run ended by a signal keeps them).
    CRegistryStore next(file);
    EXPECT_EQ(next.Read(settings::kCondition, settings::kMood), "0");
    EXPECT_EQ(next.Read(settings::kCondition, settings::kFriendship), "-1");
}

// The list is kept as ",name,", with each name once. A test needs every comma-separated name and
// skips empty parts, but an empty test fails. "FEND" and "fend" are never stored, as the second
// store's list shows. The second CStoryFlags reading the same store proves SetFlag saves at once.
TEST(StoryFlags, TestsSetsAndClears) {
    CRegistryStore reg;
    CStoryFlags flags(&reg);
    EXPECT_FALSE(flags.TestFlags("a"));  // nothing loaded: every test fails
    flags.Load();
    flags.SetFlag("a");
    flags.SetFlag("bc");
    flags.SetFlag("a");
    EXPECT_EQ(flags.List(), ",a,bc,");
    EXPECT_FALSE(flags.TestFlags("b"));
    EXPECT_TRUE(flags.TestFlags("a,bc"));
    EXPECT_TRUE(flags.TestFlags("bc,,a,"));
    EXPECT_FALSE(flags.TestFlags("a,b"));
    EXPECT_FALSE(flags.TestFlags(""));
    flags.ClearFlag("a");
    EXPECT_EQ(flags.List(), ",bc,");
    flags.SetFlag("goodend");
    flags.SetFlag("FEND");
    flags.SetFlag("fend");
    EXPECT_FALSE(flags.TestFlags("fend"));

    CStoryFlags again(&reg);
    again.Load();
    EXPECT_EQ(again.List(), ",bc,goodend,");
}

TEST(HiddenWords, EachWordActsOncePerClickOnTheDrawer) {
    CHiddenWords w;
    auto type = [&](const std::string &s) {
        CHiddenWords::Effect last = CHiddenWords::Effect::None;
        for (char c : s) last = w.Type(c);
        return last;
    };
    EXPECT_EQ(type("frumpetsalw"), CHiddenWords::Effect::None);  // not collecting
    w.Start();
    EXPECT_EQ(type("frumpetsalw"), CHiddenWords::Effect::MoodUp);
    // The matched word stays in the buffer, so the same letters again no longer match on their
    // own. Start must come first.
    EXPECT_EQ(type("frumpetsalw"), CHiddenWords::Effect::None);  // the buffer was not cleared
    w.Start();
    EXPECT_EQ(type("xquibdrelmos"), CHiddenWords::Effect::None);  // the whole buffer must match
    w.Start();
    EXPECT_EQ(type("zephwartul"), CHiddenWords::Effect::MoodDown);
    w.Start();
    EXPECT_EQ(type("brusvelquodrip"), CHiddenWords::Effect::FriendshipUp);
    w.Start();
    EXPECT_EQ(type("quibdrelmos"), CHiddenWords::Effect::FriendshipDown);
    // The buffer starts over when full: 99 characters of noise, then a word.
    w.Start();
    EXPECT_EQ(type(std::string(99, 'x') + "zephwartul"), CHiddenWords::Effect::MoodDown);
    w.Stop();
    EXPECT_FALSE(w.Collecting());
}

TEST(Reactions, NamesInTheirThreeDigitForms) {
    struct Case {
        const char *name;
        int index;
    } cases[] = {
        {"驚３", 20}, {"驚3", 20},   {"驚03", 20},  {"基本02", 12}, {"基02", 12}, {"基７", 17},
        {"睡01", 3},  {"Ａ01", 1},   {"ＢＡ02", 5}, {"頂02", 35},   {"哀01", 31}, {"怒05", 26},
        {"A01", -1},  {"基本08", -1}, {"驚", -1},   {"", -1},       {"驚003", -1}, {"喜00", -1},
    };
    // ASCII and full-width digits, one or two of them, are both accepted, and "基本" and "基" share
    // indices: 基02 is 12 and 基７ is 17. "00", three digits and "基本08" give -1.
    for (const Case &c : cases) EXPECT_EQ(ReactionIndex(Big5(c.name)), c.index) << c.name;
}

}  // namespace
}  // namespace pemi
