// Her night without widgets: the bedtime answers and the calls while she
// sleeps, as tables over her condition, the time, where the user is and the
// answer given, against a scripted stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/dialog_ids.h"
#include "life/night.h"
#include "support/life_support.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;

struct BedtimeCase {
    int friendship, mood;
    const char *question;  // asked, or null
    int answer;
    bool timedOut;
    Lines said;
    bool userStays;
};

TEST(Night, BedtimeAnswersDecideWhetherTheUserStays) {
    const BedtimeCase cases[] = {
        {-1, 1, nullptr, 0, false, {"[41X]"}, false},
        {1, 0, nullptr, 0, false, {"[30X]"}, true},
        {1, 1, nullptr, 0, false, {"[30X]"}, true},
        {1, -1, "[31X]", answer::kGoToSleep, false, {"[33X]"}, true},
        {1, -1, "[31X]", answer::kGoToSleep, true, {"[93X]"}, true},  // nobody answered in 30 s
        {1, -2, "[31X]", answer::kGoOut, false, {"[34X]"}, false},
        {0, 1, "[32X]", answer::kGoToSleep, false, {"[33X]"}, true},
        {0, 1, "[32X]", answer::kCancel, false, {"[34X]"}, false},
        {0, 0, "[35X]", answer::kGoToSleep, false, {"[36X]"}, false},
        {0, 0, "[35X]", answer::kGoOut, false, {"[37X]"}, false},
        {0, -1, "[38X]", answer::kGoToSleep, false, {"[36X]"}, false},
    };
    for (const BedtimeCase &c : cases) {
        test::LifeFixture fx;
        CNight &n = fx.controller.Night();
        fx.clock.Set(2026, 12, 14, 22, 0);
        fx.AtHome(c.mood, c.friendship);
        if (c.question) fx.stage.answers[c.question] = {c.answer, c.timedOut};
        n.Bedtime(22 * 60);
        const std::string where = "f " + std::to_string(c.friendship) + " m " + std::to_string(c.mood);
        if (c.question)
            EXPECT_EQ(fx.stage.asked, Lines{std::to_string(dialog::kEveningQuestion) + " " + c.question}) << where;
        else
            EXPECT_TRUE(fx.stage.asked.empty()) << where;
        EXPECT_EQ(fx.stage.said, c.said) << where;
        EXPECT_EQ(fx.life->character.inRoom, c.userStays) << where;
        EXPECT_TRUE(fx.life->character.asleep) << where;
        EXPECT_FALSE(fx.life->character.present) << where;  // gone to bed
    }
}

TEST(Night, ALateBedtimeLeavesHerInViewUntilCalled) {
    test::LifeFixture f;
    CNight &night = f.controller.Night();
    f.clock.Set(2026, 12, 15, 2, 0);
    f.AtHome(1, 1);
    night.Bedtime(2 * 60);  // three hours and more after 22:00
    EXPECT_TRUE(f.life->character.asleep);
    EXPECT_TRUE(f.life->character.present);
    EXPECT_TRUE(f.stage.said.empty());
}

struct CallCase {
    int hour, minute;
    int callsBefore;
    bool userInRoom;
    int friendship, mood;
    int answer;  // to a question of dialog 293 (none asked: 0)
    Lines said;
    bool userInRoomAfter;
    int moodAfter, friendshipAfter;
    bool pimVisit;
};

TEST(Night, CallsWhileSheSleeps) {
    const char *longPim = "[61X]打開ＰＩＭ超過３小時以上";
    const CallCase cases[] = {
        // Just before waking: she asks to be let sleep.
        {5, 45, 0, true, 1, 1, 0, {"[62X]起床時間前３０分鐘便按蓓米或門"}, true, 1, 1, false},
        // Deep in the night: from her room the user is sent out; outside only knocks.
        {3, 0, 0, true, 1, 1, 0, {longPim}, false, 1, 1, false},
        {3, 0, 0, false, 1, 1, 0, {}, false, 1, 1, false},
        // The sixth call of the evening sends the user out, the eleventh costs
        // mood and friendship, later ones only knock.
        {23, 0, 5, true, 1, 1, 0, {longPim}, false, 1, 1, false},
        {23, 0, 10, false, 1, 1, 0, {}, false, 0, 0, false},
        {23, 0, 11, false, 1, 1, 0, {}, false, 1, 1, false},
        // In her room early in the night.
        {23, 0, 0, true, -1, 1, 0, {"[52X]"}, false, 1, -1, false},
        {23, 0, 0, true, 0, 0, 0, {"[52X]"}, false, 0, 0, false},
        {23, 0, 0, true, 1, 0, answer::kLetHerInForPim, {"[49X]", "[53X]", "[54X]"}, true, 0, 1, true},
        {23, 0, 0, true, 1, 0, answer::kJustChat, {"[50X]"}, true, 0, 1, false},
        {23, 0, 0, true, 1, 0, answer::kCancel, {"[51X]"}, true, -1, 1, false},
        // Knocking at her door early in the night.
        {23, 0, 0, false, -1, 1, 0, {"[47X]"}, false, 1, -1, false},
        {23, 0, 0, false, 0, 0, 0, {"[46X]"}, false, 0, 0, false},
        {23, 0, 0, false, 0, 1, answer::kLetHerInForPim, {"[43X]", "[53X]", "[56X]"}, true, 1, 0, true},
        {23, 0, 0, false, 0, 1, answer::kJustChat, {"[44X]"}, false, 1, 0, false},
        {23, 0, 0, false, 0, 1, answer::kCancel, {"[45X]"}, false, 0, 0, false},
    };
    for (const CallCase &c : cases) {
        test::LifeFixture fx;
        CNight &n = fx.controller.Night();
        int visits = 0;
        fx.life->mainMenu = [&visits] {
            ++visits;
            return 0;
        };
        fx.clock.Set(2026, 12, 14, 22, 0);
        fx.AtHome(c.mood, c.friendship);
        n.Bedtime(22 * 60);  // answers nothing: every question cancelled
        CCharacter &her = fx.life->character;
        her.inRoom = c.userInRoom;
        her.Condition().SetMood(c.mood);
        her.Condition().SetFriendship(c.friendship);
        fx.life->night.calls = c.callsBefore;
        fx.stage.said.clear();
        fx.stage.asked.clear();
        if (c.answer) {
            fx.stage.answers["[48X]"] = {c.answer, false};
            fx.stage.answers["[42X]"] = {c.answer, false};
        }
        fx.clock.Set(2026, 12, c.hour < 12 ? 15 : 14, c.hour, c.minute);
        n.CallWhileAsleep();
        const std::string where = std::to_string(c.hour) + ":" + std::to_string(c.minute) + " call " +
                                  std::to_string(c.callsBefore + 1) + (c.userInRoom ? " in" : " out") + " f " +
                                  std::to_string(c.friendship) + " m " + std::to_string(c.mood) + " answer " +
                                  std::to_string(c.answer);
        EXPECT_EQ(fx.stage.said, c.said) << where;
        EXPECT_EQ(fx.stage.asked.size(), c.answer ? 1u : 0u) << where;
        EXPECT_EQ(her.inRoom, c.userInRoomAfter) << where;
        EXPECT_EQ(her.Condition().Mood(), c.moodAfter) << where;
        EXPECT_EQ(her.Condition().Friendship(), c.friendshipAfter) << where;
        EXPECT_EQ(visits, c.pimVisit ? 1 : 0) << where;
        EXPECT_EQ(fx.life->night.calls, c.callsBefore + 1) << where;
        EXPECT_EQ(fx.registry.ReadInt("Initial", "CallCount", -1), c.callsBefore + 1) << where;
    }
}

}  // namespace
}  // namespace pemi
