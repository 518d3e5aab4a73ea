// Asking her for her secretary work, against a scripted stage and the real
// PIM library: which menu she opens and what it disables, where each answer
// leads, what the library's notices do, and the counters of new cards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstring>
#include <string>
#include <vector>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/pim_dispatch.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/registry.h"
#include "support/life_support.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;
using Ids = std::vector<int>;

// Her room with the PIM library open, she present and content.
struct Secretary {
    // Each test builds its own, so the stage's records of asked dialogs, said lines and requests
    // start empty.
    Secretary() {
        f.OpenPimLibrary();
        f.AtHome(0, 0);
    }
    CPimDispatch &menus() { return f.controller.Secretary(); }
    // Sends the notice as a kWmPemiRequest with the notice in the first parameter and arg in the
    // second; the controller's reply is returned as the library would see it.
    intptr_t Notice(PimNotice n, intptr_t arg = 0) { return f.controller.Send(kWmPemiRequest, ToInt(n), arg); }
    // Queues the answers in order for the next times the stage asks that dialog; the two false
    // flags are the other AskResult fields, left unset.
    void Answer(int dialog, std::vector<int> answers) {
        for (int a : answers) f.stage.queued[dialog].push_back({a, false, false});
    }
    // Declared before f, so it is constructed before the fixture and destroyed after it.
    test::RecordedTranscript transcript;
    test::LifeFixture f;
};

// Each main menu answer shows its window, asks the main menu (131) and then that window's lead-in
// menu, and says the window's lead-in line.
TEST(Secretary, TheMainMenuLeadsIntoAWindowAndItsMenu) {
    struct Case {
        int answer;
        int window;
        int leadIn;
        const char *line;
        Ids disabled;
    } cases[] = {
        {answer::kSchedule, 1, dialog::kScheduleMenu, "[00S]啟動時間表前的一句話", {1100, 1105}},
        {answer::kAddressBook, 2, dialog::kAddressMenu, "[00A]啟動通訊錄前的一句話", {1108, 1109, 1110}},
        {answer::kToDo, 3, dialog::kToDoMenu, "[00T]＞啟動ＴｏＤｏ前的一句話", {1104, 1120, 1121}},
        {answer::kLauncher, 4, dialog::kLauncherMenu, "[00L]＞啟動登錄器前的一句話", {1164, 1165, 1167}},
    };
    for (const Case &c : cases) {
        Secretary s;
        s.Answer(dialog::kMainMenu, {c.answer});
        EXPECT_EQ(s.menus().MainMenu(), c.answer);
        // The stage records each asked dialog as its id followed by a space.
        EXPECT_EQ(s.f.stage.asked, (Lines{"131 ", std::to_string(c.leadIn) + " "})) << c.answer;
        EXPECT_EQ(s.f.stage.said, Lines{c.line}) << c.answer;
        EXPECT_EQ(s.f.life->VisiblePimWindow(), c.window) << c.answer;
        ASSERT_EQ(s.f.stage.requests.size(), 2u);
        // The main menu disables nothing; the lead-in menu disables what has nothing to act on in
        // a fresh window.
        EXPECT_TRUE(s.f.stage.requests[0].disabled.empty());
        EXPECT_EQ(s.f.stage.requests[1].disabled, c.disabled) << c.answer;
        EXPECT_EQ(s.f.life->character.pimDepth, 0);
    }
}

TEST(Secretary, AnOpenWindowBringsItsOwnMenu) {
    Secretary s;
    // With a window already showing, her face skips the main menu and asks that window's own menu.
    s.f.life->ShowPimWindow(3);
    s.Answer(dialog::kToDoWindowMenu, {answer::kNeverMind});
    s.menus().MainMenu();  // her face clicked with the to-do list open
    EXPECT_EQ(s.f.stage.asked, Lines{"171 "});
    EXPECT_EQ(s.f.stage.requests.back().disabled, (Ids{1104, 1120, 1121}));

    // A to-do done already and selected: only "done" has nothing to do.
    ASSERT_TRUE(AppendPimToDo(2026, 12, 20, 3, Big5("買牛奶").c_str()));
    ASSERT_TRUE(FinishPimToDo(0));
    ASSERT_TRUE(s.f.SelectPimRow("list15", 0));
    s.Answer(dialog::kToDoWindowMenu, {answer::kNeverMind});
    s.menus().MainMenu();
    EXPECT_EQ(s.f.stage.requests.back().disabled, Ids{1121});

    // No answers are queued for these; the stage's asked list keeps growing across calls, so
    // windows 1, 2 and 4 add 216, 217 and 225 after the two 171s.
    for (int window : {1, 2, 4}) {
        s.f.life->ShowPimWindow(window);
        s.menus().MainMenu();
    }
    EXPECT_EQ(s.f.stage.asked, (Lines{"171 ", "171 ", "216 ", "217 ", "225 "}));
}

TEST(Secretary, AnswersGoToTheConversationsThatTookThem) {
    Secretary s;
    int newCards = 0;
    // Registers the conversation for window 2's new-card answer; answers with no registered
    // conversation are only noted in the transcript.
    s.menus().OnAnswer(2, answer::kNewCard, [&] { ++newCards; });
    s.f.life->ShowPimWindow(2);
    s.Answer(dialog::kAddressWindowMenu, {answer::kNewCard, answer::kDeleteCard});
    s.menus().MainMenu();
    EXPECT_EQ(newCards, 1);
    s.menus().MainMenu();  // no conversation deletes cards yet
    EXPECT_EQ(s.transcript.Lines("note"), Lines{"address answer 1110: its conversation comes later"});
    // The library's new-card request, and its visit without a window.
    EXPECT_EQ(s.Notice(PimNotice::RunCommand, PIM_ACTION_NEW_CARD), 0);
    EXPECT_EQ(s.Notice(PimNotice::Visit), 0);
    EXPECT_EQ(newCards, 3);
    // Unknown actions do nothing at all.
    s.f.life->character.ShowResting(false, true, false);
    s.Notice(PimNotice::RunCommand, 99);
    EXPECT_FALSE(s.f.life->character.present);
    EXPECT_EQ(newCards, 3);
    // Known ones bring her into view first.
    s.Notice(PimNotice::RunCommand, PIM_ACTION_NEW_CARD);
    EXPECT_TRUE(s.f.life->character.present);
}

TEST(Secretary, ActionThirtyOneIsTheLaunchersLeadIn) {
    Secretary s;
    // The launcher action says the lead-in line and asks only the lead-in menu, without the main
    // menu that MainMenu asks first.
    s.Notice(PimNotice::RunCommand, ToInt(PimAction::LauncherMenu));
    EXPECT_EQ(s.f.stage.said, Lines{"[00L]＞啟動登錄器前的一句話"});
    EXPECT_EQ(s.f.stage.asked, Lines{"224 "});
    EXPECT_EQ(s.f.life->VisiblePimWindow(), 4);
}

TEST(Secretary, EndingTheSecretaryWorkClosesThePanel) {
    Secretary s;
    s.f.life->ShowPimWindow(1);
    s.Answer(dialog::kScheduleWindowMenu, {answer::kEndPim});
    EXPECT_EQ(s.menus().MainMenu(), answer::kEndPim);
    // Ending works through a notice the library posts, so the window count only reads 0 after
    // events are pumped.
    PumpFor(20);  // the library's notice that the panel went
    EXPECT_EQ(s.f.life->VisiblePimWindow(), 0);
    EXPECT_FALSE(IsPimCalendar());
}

TEST(Secretary, SpeakingAloudSwitchesAtOnce) {
    Secretary s;
    CRegistryStore &reg = s.f.registry;
    s.Answer(dialog::kMainMenu, {answer::kUseVoice});
    s.Answer(dialog::kSpeakAloud, {answer::kVoiceOff});
    s.menus().MainMenu();
    // Before any change she speaks aloud, so the "on" answer is disabled; answering "off" stores
    // Wave as "0".
    EXPECT_EQ(s.f.stage.requests.back().disabled, Ids{answer::kVoiceOn});  // she speaks aloud already
    EXPECT_EQ(reg.Read(settings::kInitial, settings::kWave), "0");
    s.Answer(dialog::kMainMenu, {answer::kUseVoice});
    s.Answer(dialog::kSpeakAloud, {answer::kCancel});
    s.menus().MainMenu();
    EXPECT_EQ(s.f.stage.requests.back().disabled, Ids{answer::kVoiceOff});
    EXPECT_EQ(reg.Read(settings::kInitial, settings::kWave), "0");
    // Only one line is said across both rounds.
    EXPECT_EQ(s.f.stage.said.size(), 1u);
}

TEST(Secretary, GoodbyeEndsTheProgramInOrder) {
    Secretary s;
    s.Answer(dialog::kMainMenu, {answer::kGoodbye});
    EXPECT_EQ(s.menus().MainMenu(), answer::kGoodbye);
    // The program ends through posted events, so the stage is closed and "Exit" stored only after
    // pumping.
    PumpFor(20);
    EXPECT_TRUE(s.f.stage.closed);
    EXPECT_EQ(s.f.registry.Read(settings::kLast, settings::kClose), "Exit");
}

// Request 103: every second refusal of a run costs her mood; a balloon the
// program closed (bedtime, exit) is no refusal.
TEST(Secretary, TakingOverAWindowsTask) {
    // The third AskResult flag marks a balloon the program closed; the first field is the answer,
    // 1 yes and 2 no, which is also the reply.
    const AskResult yes{1, false, false}, no{2, false, false}, closed{2, false, true};
    struct Case {
        std::vector<AskResult> answers;
        std::vector<intptr_t> replies;
        std::vector<int> moods;  // after each
    } cases[] = {
        {{no, no}, {0, 0}, {1, 0}},
        {{no, yes, no}, {0, 1, 0}, {1, 1, 0}},
        {{no, closed, no, no}, {0, 0, 0, 0}, {1, 1, 0, 0}},
        {{yes, yes}, {1, 1}, {1, 1}},
    };
    for (const Case &c : cases) {
        Secretary s;
        s.f.life->character.Condition().SetMood(1);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            s.f.stage.queued[dialog::kTakeOver].push_back(c.answers[i]);
            EXPECT_EQ(s.Notice(PimNotice::AskCommand), c.replies[i]) << i;
            EXPECT_EQ(s.f.life->character.Condition().Mood(), c.moods[i]) << i;
        }
    }
    // Away, she replies 0 and asks nothing at all.
    Secretary away;
    away.f.life->character.ShowResting(false, true, false);
    EXPECT_EQ(away.Notice(PimNotice::AskCommand), 0);
    EXPECT_TRUE(away.f.stage.asked.empty());
}

TEST(Secretary, WindowsByMessageAndCommand) {
    Secretary s;
    CController &c = s.f.controller;
    // The window number travels in the bits above the low 16: 0x30000 is window 3.
    EXPECT_EQ(c.Send(ToUint(Message::ShowPimWindow), 0x30000, 0), 0);
    EXPECT_EQ(s.f.life->VisiblePimWindow(), 3);
    EXPECT_TRUE(IsPimToDo());
    // 0x50000 is no window, 0 and 0x3 carry none above the low bits, and 0x10003 << 8 is
    // 0x1000300, whose upper part is 0x100; each leaves window 3 showing.
    for (intptr_t bad : {0x50000, 0x0, 0x3, 0x10003 << 8}) {
        EXPECT_EQ(c.Send(ToUint(Message::ShowPimWindow), bad, 0), 0);
        EXPECT_EQ(s.f.life->VisiblePimWindow(), 3);
    }
    // The "new" commands open the library's dialog for a new entry over
    // the window (the test cancels it).
    const struct {
        Command command;
        int window;
        int dialog;  // 0 none
    } commands[] = {{Command::ShowCalendar, 1, 0}, {Command::ShowAddressBook, 2, 0}, {Command::ShowLauncher, 4, 0},
                    {Command::ShowToDo, 3, 0},     {Command::NewSchedule, 1, 133},     {Command::NewAddress, 2, 134},
                    {Command::NewToDo, 3, 139}};
    for (const auto &k : commands) {
        int opened = 0;
        QTimer poll;
        poll.setInterval(5);
        // The dialog runs modally inside c.Send, so this timer fires within its loop, records the
        // dialog's id and rejects it; commands that only show a window leave opened at 0.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = dialog->property("pemiDialog").toInt();
                dialog->reject();
            }
        });
        poll.start();
        c.Send(kWmCommand, ToInt(k.command), 0);
        poll.stop();
        EXPECT_EQ(s.f.life->VisiblePimWindow(), k.window) << ToInt(k.command);
        EXPECT_EQ(opened, k.dialog) << ToInt(k.command);
    }
}

TEST(Secretary, NewCardsMoveTheCountersAndHerMood) {
    Secretary s;
    CRegistryStore &reg = s.f.registry;
    reg.WriteString(settings::kPim, settings::kPimMen, "99");
    // "abc" reads as 0 and is written back as "0" once a card is added.
    reg.WriteString(settings::kPim, settings::kPimWomen, "abc");  // damaged: 0
    PimAddressCard card{};
    std::strcpy(card.sex, Big5("男").c_str());
    // The hundredth man: line [42A] and one point each of mood and friendship, from 0 to 1.
    s.menus().NewCardAdded(card);
    EXPECT_EQ(s.f.stage.said, Lines{"[42A]"});
    EXPECT_EQ(s.f.life->character.Condition().Mood(), 1);
    EXPECT_EQ(s.f.life->character.Condition().Friendship(), 1);
    EXPECT_EQ(reg.Read(settings::kPim, settings::kPimMen), "100");
    EXPECT_EQ(reg.Read(settings::kPim, settings::kPimWomen), "0");
    // Nine women, and the tenth.
    reg.WriteString(settings::kPim, settings::kPimWomen, "9");
    std::strcpy(card.sex, Big5("女").c_str());
    // The tenth woman says [43A] and costs a point of mood, 1 back to 0, while her counter becomes
    // 10.
    s.menus().NewCardAdded(card);
    EXPECT_EQ(s.f.stage.said, (Lines{"[42A]", "[43A]"}));
    EXPECT_EQ(s.f.life->character.Condition().Mood(), 0);
    EXPECT_EQ(reg.Read(settings::kPim, settings::kPimWomen), "10");
}

TEST(Secretary, TheLaunchersBonusName) {
    Secretary s;
    PimLaunchItem item{};
    std::strcpy(item.path, "/home/user/quantigrovex.txt");
    // A file named after the bonus name does not count; the directory with a trailing slash does,
    // so only one post is recorded.
    s.menus().LaunchEntryAdded(item);
    std::strcpy(item.path, "/home/user/games/quantigrovex/");
    s.menus().LaunchEntryAdded(item);
    EXPECT_EQ(s.transcript.Lines("posted"), Lines{"32884"});
}

}  // namespace
}  // namespace pemi
