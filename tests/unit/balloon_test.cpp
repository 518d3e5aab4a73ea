#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <vector>

#include "conversations/balloon_controls.h"
#include "conversations/balloon_dialog.h"
#include "pemi/big5.h"
#include "pemi/messages.h"

namespace pemi {
namespace {

// A controller stand-in: a line table, a scripted voice and a record of the
// notices the balloons send.
class FakeHost : public BalloonHost, public MessageTarget {
public:
    FakeHost() {
        std::string t = Big5("區分\t\t項目\t友好度\t心情\t台詞\tFile Name\t反應\t特殊低速運轉") + "\r\n";
        t += Big5("01X\t\t\t\t\t有聲音的一句話。\t01W000aa\t驚03\t基本02") + "\r\n";
        t += Big5("02X\t\t\t\t\t沒有聲音的話。") + "\r\n";
        t += Big5("07V\t\t\tA\t\t照片裡的我。\t80W000aa") + "\r\n";
        table.LoadFrom(t);
        window.resize(640, 480);
    }
    // Notices and commands posted to the view.
    intptr_t HandleMessage(uint32_t msg, intptr_t w, intptr_t l) override {
        if (msg == kWmCommand) commands.push_back(static_cast<int>(w));
        if (msg == kWmPemiRequest) requests.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return 0;
    }
    MessageTarget *HostTarget() override { return this; }
    QWidget *HostWindow() override { return &window; }
    SpokenLine LookUpLine(std::string_view code) override { return table.FindLine(code, mood, friendship); }
    std::optional<SpokenLine> LookUpLineExact(std::string_view code, std::string_view key) override {
        return table.FindLineExact(code, key);
    }
    bool Dismissing() const override { return dismissing; }
    bool EndingReached() override { return ending; }
    void AddOpenBalloon(CBalloonDialog *b) override { open.push_back(b); }
    void RemoveOpenBalloon(CBalloonDialog *b) override { std::erase(open, b); }
    void SetViewInput(bool on) override { viewInput = on; }
    int NowMinutes() override { return now; }
    int Bedtime() override { return 22 * 60; }
    bool CharacterBusy() override { return busy; }
    bool CharacterOnStage() override { return true; }
    bool CharacterAsleep() override { return false; }
    int Mood() override { return mood; }
    int Friendship() override { return friendship; }
    bool VoicesEnabled() override { return true; }
    bool SpeakCode(const std::string &code) override {
        spoken.push_back(code);
        startedAt.push_back(clock.elapsed());
        if (failVoices) return false;
        voiceExists = true;
        playingUntil = clock.elapsed() + voiceMs;
        return true;
    }
    bool VoiceExists() override { return voiceExists; }
    bool VoicePlaying() override { return voiceExists && clock.elapsed() < playingUntil; }
    bool VoiceHeld() override { return false; }
    void StopVoice() override {
        if (voiceExists && clock.elapsed() < playingUntil) endedAt.push_back(clock.elapsed());
        else if (voiceExists) endedAt.push_back(playingUntil);
        voiceExists = false;
    }
    void SayOwnLine(const std::string &code, bool, int) override { said.push_back(code); }
    int TodayDayNumber() override { return 46000; }

    CLineTable table;
    QWidget window;
    QElapsedTimer clock;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> requests;
    std::vector<CBalloonDialog *> open;
    std::vector<std::string> spoken, said;
    std::vector<qint64> startedAt, endedAt;
    bool dismissing = false, ending = false, busy = false, failVoices = false, voiceExists = false, viewInput = true;
    int mood = 0, friendship = 0, now = 12 * 60, voiceMs = 300;
    qint64 playingUntil = 0;
};

// Runs `during` once the balloon is up, then the balloon's modal loop.
int RunWith(CBalloonDialog &b, std::function<void()> during, bool detached = false) {
    QTimer::singleShot(0, [during] { during(); });
    return b.RunModal(detached);
}

TEST(Balloon, APlainMessageIsShownVerbatimAndSilent) {
    FakeHost host;
    host.clock.start();
    CAckBalloon b(&host, nullptr, Big5("請輸入正確的日期"));
    int r = RunWith(b, [&] {
        EXPECT_EQ(b.ShownLine(), Big5("請輸入正確的日期"));
        EXPECT_FALSE(host.viewInput);  // a balloon without owner holds the view
        EXPECT_EQ(host.open.size(), 1u);
        PumpFor(300);
        b.EndWith(1);
    });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(host.spoken.empty());
    EXPECT_TRUE(host.viewInput);
    EXPECT_TRUE(host.open.empty());
}

TEST(Balloon, ALineSpeaksItsVoiceAndShowsItsReaction) {
    FakeHost host;
    host.clock.start();
    CLineBalloon b(&host, nullptr, "[01X]");
    int r = b.RunModal();
    EXPECT_EQ(r, 1);
    PumpFor(50);  // the notices are posted
    EXPECT_EQ(host.spoken, std::vector<std::string>{"01W000aa"});
    // Reaction at the start, the gesture request once spoken, the idle
    // expression handed back at the end.
    ASSERT_FALSE(host.requests.empty());
    EXPECT_EQ(host.requests.front(), std::make_pair(989, 20));
    EXPECT_NE(std::find(host.requests.begin(), host.requests.end(), std::make_pair(989, 12)), host.requests.end());
    EXPECT_NE(std::find(host.commands.begin(), host.commands.end(), 32874), host.commands.end());
}

TEST(Balloon, TheSecondVoiceFollowsHalfASecondAfterTheFirstEnds) {
    FakeHost host;
    host.clock.start();
    CLineBalloon b(&host, nullptr, "[02X]", 0, "01W000aa", "01W000ab");
    b.RunModal();
    ASSERT_EQ(host.spoken.size(), 2u);
    EXPECT_EQ(host.spoken[1], "01W000ab");
    const qint64 gap = host.startedAt[1] - (host.startedAt[0] + host.voiceMs);
    EXPECT_GE(gap, 400);
    EXPECT_LE(gap, 1200);

    FakeHost lone;
    lone.clock.start();
    CLineBalloon onlySecond(&lone, nullptr, "[02X]", 0, "", "01W000ab");
    RunWith(onlySecond, [&] {
        PumpFor(1500);
        EXPECT_TRUE(lone.spoken.empty());  // the second voice never plays alone
        onlySecond.EndWith(1);
    });
    EXPECT_TRUE(lone.spoken.empty());
}

TEST(Balloon, ALineBalloonsClosingTimers) {
    // With its voice playing it waits for the voice ...
    FakeHost host;
    host.clock.start();
    host.voiceMs = 800;
    CLineBalloon b(&host, nullptr, "[01X]");
    QElapsedTimer t;
    t.start();
    b.RunModal();
    EXPECT_GE(t.elapsed(), 800);
    EXPECT_LT(t.elapsed(), 4000);

    // ... a voice that fails falls back to the 10 s close, and 30 s is the cap.
    FakeHost failing;
    failing.clock.start();
    failing.failVoices = true;
    CLineBalloon f(&failing, nullptr, "[01X]");
    int r = RunWith(f, [&] {
        WaitUntil([&] { return f.VoiceFailed() && f.HasTimer(1242); });
        EXPECT_EQ(f.TimerInterval(1242), CLineBalloon::kAutoCloseMs);
        EXPECT_EQ(f.TimerInterval(2242), CLineBalloon::kCapMs);
        f.HandleMessage(kWmTimer, 1242, 0);
    });
    EXPECT_EQ(r, 1);

    FakeHost silent;
    CLineBalloon s(&silent, nullptr, "[02X]");  // no voice at all: 10 s
    RunWith(s, [&] {
        EXPECT_EQ(s.TimerInterval(1242), CLineBalloon::kAutoCloseMs);
        s.HandleMessage(kWmTimer, 2242, 0);  // the cap closes it too
    });
}

TEST(Balloon, ButtonsBecomeTwentyEightPixelPills) {
    FakeHost host;
    CBalloonDialog b(293, &host);  // 14-unit buttons, 1705 not in the answer list
    for (int id : {1705, 1706, 2}) {
        ASSERT_NE(b.Control(id), nullptr);
        EXPECT_EQ(b.Control(id)->height(), 28) << id;
    }
    EXPECT_NE(std::find(b.AnswerButtons().begin(), b.AnswerButtons().end(), 2), b.AnswerButtons().end());
}

TEST(Balloon, EscapeIsTwoAndEnterIsOneEvenWithoutButtonOne) {
    struct Case {
        int key;
        int result;
    } cases[] = {{Qt::Key_Escape, 2}, {Qt::Key_Return, 1}, {Qt::Key_Enter, 1}};
    for (const Case &c : cases) {
        FakeHost host;
        CBalloonDialog b(293, &host);  // answers 1705, 1706, 2: no button 1
        int r = RunWith(b, [&] {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(&b, &press);
        });
        EXPECT_EQ(r, c.result) << c.key;
    }
}

// A disabled answer cannot be chosen: not by Enter (answer 1), not by a
// posted command; the answers on show list it as disabled.
TEST(Balloon, DisabledAnswersCannotBeChosen) {
    FakeHost host;
    CBalloonDialog b(268, &host);  // answers 1 and 2
    b.EnableControl(1, false);
    EXPECT_EQ(b.AnswerList(), Big5("1 那就拜託了 [disabled]; 2 不用了，我自己來"));
    int r = RunWith(b, [&] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&b, &enter);
        b.HandleMessage(kWmCommand, 1, 0);
        qobject_cast<QAbstractButton *>(b.Control(1))->click();
        EXPECT_TRUE(b.isVisible());
        b.EnableControl(1, true);
        QApplication::sendEvent(&b, &enter);
    });
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(b.ClosedByProgram());
}

// Escape is the user's cancel; the view closing every balloon (bedtime, the
// program ending) is not, though both answer 2.
TEST(Balloon, TheProgramsCloseIsNoAnswerOfTheUser) {
    FakeHost host;
    CBalloonDialog user(268, &host);
    EXPECT_EQ(RunWith(user, [&] {
                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&user, &esc);
              }),
              2);
    EXPECT_FALSE(user.ClosedByProgram());
    CBalloonDialog closed(268, &host);
    EXPECT_EQ(RunWith(closed, [&] { closed.HandleMessage(kWmCommand, 2, 0); }), 2);
    EXPECT_TRUE(closed.ClosedByProgram());
    host.dismissing = true;
    CBalloonDialog never(268, &host);
    EXPECT_EQ(never.RunModal(), 2);
    EXPECT_TRUE(never.ClosedByProgram());
}

TEST(Balloon, NestedBalloonsHoldTheirOwner) {
    FakeHost host;
    CAckBalloon owner(&host, nullptr, "[02X]");
    RunWith(owner, [&] {
        EXPECT_TRUE(owner.HasTimer(1271));  // the idle watch runs
        {
            CLineBalloon nested(&host, &owner, "[02X]");
            EXPECT_TRUE(owner.InputBlocked());
            RunWith(nested, [&] { nested.EndWith(1); });
        }
        EXPECT_FALSE(owner.InputBlocked());
        WaitUntil([&] { return owner.HasTimer(1271); });  // restarted from the current minute
        EXPECT_EQ(owner.IdleStart(), host.now);
        owner.EndWith(1);
    });
}

TEST(Balloon, IdleInTheLateEveningAsksAndAtNightEverythingCloses) {
    FakeHost host;
    host.mood = 1;
    host.friendship = 1;
    host.now = 22 * 60 + 173;
    CAckBalloon b(&host, nullptr, "[02X]");
    RunWith(b, [&] {
        host.now = 22 * 60 + 179;  // six idle minutes, still late evening
        QTimer::singleShot(50, [&] {
            // The idle question is up now: answer "等一下".
            QWidget *top = QApplication::activeModalWidget();
            ASSERT_NE(top, &b);
            auto *q = static_cast<CBalloonDialog *>(top);
            EXPECT_EQ(q->ResourceId(), 307);
            q->HandleMessage(kWmCommand, 1, 0);
        });
        b.HandleMessage(kWmTimer, 1271, 0);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.IdleStart(), host.now);  // watching again from now
        EXPECT_EQ(host.said, std::vector<std::string>{});  // answered while she is awake and it is late evening: quiet
        host.now = 22 * 60 + 181;
        b.HandleMessage(kWmTimer, 1271, 0);
        WaitUntil([&] { return std::find(host.commands.begin(), host.commands.end(), 32854) != host.commands.end(); });
        b.HandleMessage(kWmCommand, 2, 0);  // the view's close-all reaches the balloon
    });
    EXPECT_FALSE(b.HasTimer(1271));
}

TEST(Balloon, DismissingViewShowsNothingAndAnswersTwo) {
    FakeHost host;
    host.dismissing = true;
    CAckBalloon b(&host, nullptr, "[02X]");
    EXPECT_EQ(b.RunModal(), 2);
    EXPECT_TRUE(host.open.empty());
}

TEST(Balloon, InlineKeysAndEndingNotices) {
    FakeHost host;
    host.ending = true;
    CLineBalloon b(&host, nullptr, "[07V]-A");
    b.SetEndingFlag(true);
    RunWith(b, [&] {
        EXPECT_EQ(b.ShownLine(), Big5("照片裡的我。"));
        b.EndWith(1);
    });
    WaitUntil([&] { return std::find(host.commands.begin(), host.commands.end(), 32869) != host.commands.end(); });
    EXPECT_EQ(std::find(host.commands.begin(), host.commands.end(), 32871), host.commands.end());
}

TEST(Balloon, TypedTextBig5CannotHoldIsRefused) {
    AddDialogTemplates({{9001, 200, 60,
                         {{1140, ControlClass::Static, "", 10, 6, 180, 16},
                          {1111, ControlClass::Edit, "", 10, 24, 80, 12, kStyleNone, 9},
                          {1, ControlClass::Button, "好", 100, 40, 40, 14}}}});
    FakeHost host;
    CBalloonDialog b(9001, &host, nullptr, "[02X]");
    RunWith(b, [&] {
        auto *edit = qobject_cast<QLineEdit *>(b.Control(1111));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == nullptr);
        edit->setText(QString::fromUtf8("蓓米"));
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        edit->setText(QString::fromUtf8("蓓米😀"));  // an emoji: refused, the old text stays
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        EXPECT_NE(b.ShownLine(), "");
        edit->setText(QString::fromUtf8("蓓米蓓米蓓"));  // 10 bytes do not fit in 9
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        b.EndWith(1);
    });
}

// ------------------------------------------------------- controls ----

class Sink : public MessageTarget {
public:
    std::vector<std::pair<uint32_t, intptr_t>> got;
    intptr_t HandleMessage(uint32_t m, intptr_t w, intptr_t) override {
        got.emplace_back(m, w);
        return 0;
    }
};

TEST(CarrySpin, CarriesIntoItsPartnerAndWraps) {
    QWidget parent;
    QLineEdit dayEdit(&parent), monthEdit(&parent);
    Sink dialog;
    CCarrySpin month(&parent, &dialog), day(&parent, &dialog);
    month.Attach(nullptr, 951, &monthEdit, nullptr);
    day.Attach(nullptr, 951, &dayEdit, &month);
    monthEdit.setText("5");
    month.SetRange(1, 12, -1);
    dayEdit.setText("31");
    day.SetRange(1, 31, 30);  // wrap: the days of the month before
    day.Step(+1);
    EXPECT_EQ(dayEdit.text(), "1");
    WaitUntil([&] { return monthEdit.text() == "6"; });
    day.Step(-1);
    EXPECT_EQ(dayEdit.text(), "30");
    WaitUntil([&] { return monthEdit.text() == "5"; });
    // Without a partner the number stops at the ends.
    monthEdit.setText("12");
    month.Step(+1);
    EXPECT_EQ(monthEdit.text(), "12");
    // A range that excludes the number clamps it.
    dayEdit.setText("31");
    day.SetRange(1, 28, 31);
    EXPECT_EQ(dayEdit.text(), "28");
}

TEST(CarrySpin, HoldingStepsAtOnceThenAfterHalfASecondThenEveryTenth) {
    QWidget parent;
    QLineEdit edit(&parent);
    Sink dialog;
    CCarrySpin spin(&parent, &dialog);
    spin.Attach(nullptr, 951, &edit, nullptr);
    edit.setText("10");
    spin.SetRange(0, 100, -1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&spin, &press);
    EXPECT_EQ(edit.text(), "11");  // at once
    EXPECT_EQ(spin.TimerInterval(CCarrySpin::kUpTimer), 500);
    spin.HandleMessage(kWmTimer, CCarrySpin::kUpTimer, 0);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(spin.TimerInterval(CCarrySpin::kUpTimer), 100);
    for (int i = 0; i < 7; ++i) spin.HandleMessage(kWmTimer, CCarrySpin::kUpTimer, 0);
    EXPECT_EQ(edit.text(), "19");  // 1.2 s held: 1 + 1 + 7 steps
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&spin, &release);
    EXPECT_FALSE(spin.HasTimer(CCarrySpin::kUpTimer));
    WaitUntil([&] { return !dialog.got.empty(); });
    EXPECT_EQ(dialog.got.back().first, kWmHScroll);
    EXPECT_EQ(dialog.got.back().second, (19 << 16) | 8);
}

TEST(BalloonList, SortsRefusesTheThousandAndFirstAndCutsAtTabStops) {
    QWidget parent;
    CBalloonList sorted(&parent, true), plain(&parent, false);
    for (const char *s : {"b", "a", "c"}) {
        sorted.AddItem(s);
        plain.AddItem(s);
    }
    EXPECT_EQ(sorted.GetItemText(0) + sorted.GetItemText(1) + sorted.GetItemText(2), "abc");
    EXPECT_EQ(plain.GetItemText(0) + plain.GetItemText(1) + plain.GetItemText(2), "bac");
    for (int i = 3; i < CBalloonList::kMaxItems; ++i) ASSERT_GE(plain.AddItem("x"), 0);
    EXPECT_EQ(plain.AddItem("too many"), -1);

    CBalloonList tabs(&parent, false);
    tabs.SetTabStops({60, 120});
    tabs.AddItem("a\tb\tc\td");
    auto parts = tabs.DrawnParts(0, 200);
    ASSERT_EQ(parts.size(), 3u);  // two tab stops: the fourth part is not drawn
    EXPECT_EQ(parts[2], std::make_pair(120, std::string("c")));
    EXPECT_EQ(tabs.DrawnParts(0, 100).size(), 2u);  // a stop past the right edge is not drawn
}

}  // namespace
}  // namespace pemi
