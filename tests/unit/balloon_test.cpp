/*
 * Unit tests of balloon dialogs and their controls, run against FakeHost, which answers for the
 * controller. FakeHost supplies a three-line table and a voice simulated with an elapsed timer,
 * and it records the commands and requests posted to it. RunWith queues a callback and then enters
 * the balloon's modal loop, so the callback runs while the balloon is up and must end it. The
 * tests cover closing timers, keys, disabled answers, nested balloons, and the idle and bedtime
 * watches. Further tests grab the drawn balloon to check text placement and test CCarrySpin and
 * CBalloonList on their own.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <vector>

#include "conversations/balloon_controls.h"
#include "conversations/balloon_dialog.h"
#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "pemi/messages.h"
#include "presentation/balloon_text.h"

namespace pemi {
namespace {

// A controller stand-in: a line table, a scripted voice and a record of the
// notices the balloons send.
class FakeHost : public BalloonHost, public MessageTarget {
public:
    FakeHost() {
        // The header row and three lines, each ended by CR LF. 01X has a voice file and a
        // reaction, 02X has neither, and 07V has "A" in its fourth column and a voice file.
        std::string t = Big5("區分\t\t項目\t友好度\t心情\t台詞\tFile Name\t反應\t特殊低速運轉") + "\r\n";
        t += Big5("01X\t\t\t\t\t有聲音的一句話。\t01W000aa\t驚03\t基本02") + "\r\n";
        t += Big5("02X\t\t\t\t\t沒有聲音的話。") + "\r\n";
        t += Big5("07V\t\t\tA\t\t照片裡的我。\t80W000aa") + "\r\n";
        table.LoadFrom(t);
        window.resize(640, 480);
    }
    // Notices and commands posted to the view.
    intptr_t HandleMessage(uint32_t msg, intptr_t w, intptr_t l) override {
        // Only commands and requests are kept, commands by w and requests by the (w, l) pair;
        // every other message is ignored.
        if (msg == kWmCommand) commands.push_back(static_cast<int>(w));
        if (msg == kWmPemiRequest) requests.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return 0;
    }
    MessageTarget *HostTarget() override { return this; }
    QWidget *HostWindow() override { return &window; }
    // Lines are looked up with the host's current mood and friendship, so a test can change them
    // between balloons.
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
    bool CharacterOnStage() override { return onStage; }
    bool CharacterAsleep() override { return false; }
    int Mood() override { return mood; }
    int Friendship() override { return friendship; }
    bool VoicesEnabled() override { return true; }
    bool SpeakCode(const std::string &code) override {
        spoken.push_back(code);
        // The code and start time are recorded even when the voice fails, so the attempt is still
        // visible.
        startedAt.push_back(clock.elapsed());
        if (failVoices) return false;
        voiceExists = true;
        // A successful voice "plays" for voiceMs from now; VoicePlaying turns false once the
        // elapsed time reaches playingUntil.
        playingUntil = clock.elapsed() + voiceMs;
        return true;
    }
    bool VoiceExists() override { return voiceExists; }
    bool VoicePlaying() override { return voiceExists && clock.elapsed() < playingUntil; }
    bool VoiceHeld() override { return false; }
    void StopVoice() override {
        // The end is logged at the actual time if the voice is still playing, at its planned end
        // if it has finished, and not at all if there was no voice.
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
    bool onStage = true;
    int mood = 0, friendship = 0, now = 12 * 60, voiceMs = 300;
    qint64 playingUntil = 0;
};

// Runs `during` once the balloon is up, then the balloon's modal loop.
int RunWith(CBalloonDialog &b, std::function<void()> during, bool detached = false) {
    // A zero-delay single shot runs only once RunModal's event loop spins, that is, after the
    // balloon is up.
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
        // The loop keeps running for 300 ms to show that a plain message starts no voice and does
        // not close on its own.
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
    // No end is scripted, so the balloon must close by itself once the voice ends.
    int r = b.RunModal();
    EXPECT_EQ(r, 1);
    // The notices are posted and arrive only when the loop runs after RunModal returns.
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
    // The gap is the time from the end of the first voice to the start of the second. For example,
    // a start at 100 with voiceMs 300 ends at 400, and a second start at 950 gives 550, inside the
    // 400 to 1200 window that allows for timer slack.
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
    // With an 800 ms voice, the balloon stays open at least that long; staying under 4000 shows it
    // did not wait for the fallback close.
    EXPECT_GE(t.elapsed(), 800);
    EXPECT_LT(t.elapsed(), 4000);

    // ... a voice that fails falls back to the 10 s close, and 30 s is the cap.
    FakeHost failing;
    failing.clock.start();
    failing.failVoices = true;
    CLineBalloon f(&failing, nullptr, "[01X]");
    int r = RunWith(f, [&] {
        // The wait lasts until the failure is noticed and timer 1242 exists, then checks the
        // intervals of 1242 and 2242 against the two constants.
        WaitUntil([&] { return f.VoiceFailed() && f.HasTimer(1242); });
        EXPECT_EQ(f.TimerInterval(1242), CLineBalloon::kAutoCloseMs);
        EXPECT_EQ(f.TimerInterval(2242), CLineBalloon::kCapMs);
        // The timer is fired by hand so the test does not wait out the real interval.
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
    // Each named id must exist and be 28 pixels high, whether or not it is among the answers.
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
        // Each key gets a fresh host and balloon, because every run ends the balloon it used.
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
    // Answer 1 is disabled before the balloon runs, so the answer list already marks it.
    b.EnableControl(1, false);
    EXPECT_EQ(b.AnswerList(), Big5("1 那就拜託了 [disabled]; 2 不用了，我自己來"));
    int r = RunWith(b, [&] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&b, &enter);
        b.HandleMessage(kWmCommand, 1, 0);
        qobject_cast<QAbstractButton *>(b.Control(1))->click();
        // Enter, the posted command and the button click have all been refused, so the balloon is
        // still open.
        EXPECT_TRUE(b.isVisible());
        // Once re-enabled, the same Enter key chooses answer 1 and ends the run.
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
    // Escape answers 2 without marking a program close.
    EXPECT_EQ(RunWith(user, [&] {
                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&user, &esc);
              }),
              2);
    EXPECT_FALSE(user.ClosedByProgram());
    CBalloonDialog closed(268, &host);
    // A posted command 2 also answers 2, but it counts as a close by the program.
    EXPECT_EQ(RunWith(closed, [&] { closed.HandleMessage(kWmCommand, 2, 0); }), 2);
    EXPECT_TRUE(closed.ClosedByProgram());
    host.dismissing = true;
    CBalloonDialog never(268, &host);
    // With the host dismissing, RunModal returns 2 with no input at all, and this too counts as a
    // program close.
    EXPECT_EQ(never.RunModal(), 2);
    EXPECT_TRUE(never.ClosedByProgram());
}

TEST(Balloon, NestedBalloonsHoldTheirOwner) {
    FakeHost host;
    CAckBalloon owner(&host, nullptr, "[02X]");
    RunWith(owner, [&] {
        EXPECT_TRUE(owner.HasTimer(1271));  // the idle watch runs
        {
            // Built with an owner, the nested balloon blocks the owner's input for as long as it
            // exists.
            CLineBalloon nested(&host, &owner, "[02X]");
            EXPECT_TRUE(owner.InputBlocked());
            RunWith(nested, [&] { nested.EndWith(1); });
        }
        // The nested balloon's scope has ended, so its destruction has released the owner.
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
    // Bedtime is 22 * 60 = 1320; 1320 + 173 = 1493, which wraps to minute 53.
    host.now = (22 * 60 + 173) % 1440;  // minutes of the day: past midnight
    CAckBalloon b(&host, nullptr, "[02X]");
    RunWith(b, [&] {
        // 1320 + 179 = 1499 wraps to 59, six minutes after the start.
        host.now = (22 * 60 + 179) % 1440;  // six idle minutes, still late evening
        // The answer is queued before the timer is fired by hand, because the firing opens the
        // idle question's own modal loop and does not return until that question is answered.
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
        // 1320 + 181 = 1501 wraps to 61, past the bedtime watch's limit.
        host.now = (22 * 60 + 181) % 1440;
        b.HandleMessage(kWmTimer, 1271, 0);
        // The test waits for command 32854 to be posted, then plays the view's part by sending
        // command 2.
        WaitUntil([&] { return std::find(host.commands.begin(), host.commands.end(), 32854) != host.commands.end(); });
        b.HandleMessage(kWmCommand, 2, 0);  // the view's close-all reaches the balloon
    });
    // Once the watch has fired at its limit, timer 1271 is no longer running.
    EXPECT_FALSE(b.HasTimer(1271));
}

TEST(Balloon, WithNobodyToAskTheBedtimeWatchStillCloses) {
    // The idle question itself, and a balloon asked through her door (she
    // is not in her room): no idle question, yet at bedtime + 180 minutes
    // everything closes.
    struct Case {
        int resource;
        bool onStage;
    } cases[] = {{307, true}, {293, false}, {248, false}};
    for (const Case &c : cases) {
        FakeHost host;
        host.mood = 1;
        host.friendship = 1;
        host.onStage = c.onStage;
        host.now = 22 * 60 + 30;
        CBalloonDialog b(c.resource, &host);
        int r = RunWith(b, [&] {
            host.now = 22 * 60 + 40;  // ten idle minutes
            b.HandleMessage(kWmTimer, 1271, 0);
            EXPECT_EQ(QApplication::activeModalWidget(), &b) << c.resource;  // nothing asked
            EXPECT_TRUE(b.HasTimer(1271)) << c.resource;                     // still watching
            EXPECT_EQ(b.IdleStart(), -1) << c.resource;
            // 22 * 60 + 120 is 1440 and is not wrapped: 120 minutes past bedtime, and the watch is
            // still running.
            host.now = 22 * 60 + 120;
            b.HandleMessage(kWmTimer, 1271, 0);
            EXPECT_TRUE(b.HasTimer(1271)) << c.resource;
            // Minute 61 is 1440 + 61 - 1320 = 181 minutes past bedtime, so the watch fires.
            host.now = 1 * 60 + 1;  // past midnight: bedtime + 181
            b.HandleMessage(kWmTimer, 1271, 0);
            EXPECT_FALSE(b.HasTimer(1271)) << c.resource;
            WaitUntil([&] { return std::find(host.commands.begin(), host.commands.end(), 32854) != host.commands.end(); });
            b.HandleMessage(kWmCommand, 2, 0);
        });
        // The run's result is 2 only because the test sent command 2 after the close notice.
        EXPECT_EQ(r, 2) << c.resource;
    }
}

TEST(Balloon, DismissingViewShowsNothingAndAnswersTwo) {
    FakeHost host;
    host.dismissing = true;
    CAckBalloon b(&host, nullptr, "[02X]");
    // The balloon returns 2 without ever registering as open.
    EXPECT_EQ(b.RunModal(), 2);
    EXPECT_TRUE(host.open.empty());
}

TEST(Balloon, InlineKeysAndEndingNotices) {
    FakeHost host;
    host.ending = true;
    // The "-A" after the code selects the line by its key, and the shown text leaves the suffix
    // out.
    CLineBalloon b(&host, nullptr, "[07V]-A");
    b.SetEndingFlag(true);
    RunWith(b, [&] {
        EXPECT_EQ(b.ShownLine(), Big5("照片裡的我。"));
        b.EndWith(1);
    });
    // With the host ending and the flag set, closing posts 32869 and never posts 32871.
    WaitUntil([&] { return std::find(host.commands.begin(), host.commands.end(), 32869) != host.commands.end(); });
    EXPECT_EQ(std::find(host.commands.begin(), host.commands.end(), 32871), host.commands.end());
}

TEST(Balloon, TypedTextBig5CannotHoldIsRefused) {
    // Template 9001 has a text line, an edit whose last field limits it to 9 bytes, and a button.
    AddDialogTemplates({{9001, 200, 60,
                         {{1140, ControlClass::Static, "", 10, 6, 180, 16},
                          {1111, ControlClass::Edit, "", 10, 24, 80, 12, kStyleNone, 9},
                          {1, ControlClass::Button, "好", 100, 40, 40, 14}}}});
    FakeHost host;
    CBalloonDialog b(9001, &host, nullptr, "[02X]");
    RunWith(b, [&] {
        auto *edit = qobject_cast<QLineEdit *>(b.Control(1111));
        ASSERT_NE(edit, nullptr);
        // In the offscreen platform there may be no focus widget at all, so either case is
        // accepted.
        EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == nullptr);
        edit->setText(QString::fromUtf8("蓓米"));
        // Two Big5 characters take 4 bytes, within the limit, so the text is accepted.
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        edit->setText(QString::fromUtf8("蓓米😀"));  // an emoji: refused, the old text stays
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        EXPECT_NE(b.ShownLine(), "");
        // Five two-byte characters make 10 bytes; text refused for length also leaves the last
        // accepted text in place.
        edit->setText(QString::fromUtf8("蓓米蓓米蓓"));  // 10 bytes do not fit in 9
        EXPECT_EQ(b.ControlText(1111), Big5("蓓米"));
        b.EndWith(1);
    });
}

// ------------------------------------------------------- the look ----

// Saves a grab where the tester can look at it (build/tests/shots).
void SaveShot(const QImage &image, const char *name) {
    // The folder is created first, because QImage::save does not create missing folders.
    QDir().mkpath(QStringLiteral(PEMI_TEST_SHOTS_DIR));
    image.save(QStringLiteral(PEMI_TEST_SHOTS_DIR "/") + QString::fromLatin1(name));
}

// Only pure black counts as text, so grey anti-aliased edges and the frame's own colours are
// ignored.
bool IsText(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }

// The balloon's text as drawn: every black pixel outside the answers lies
// one frame tile plus 4 pixels inside the frame and above the answers.
// Returns the number of text lines seen (bands of rows with black pixels).
int CheckTextClearOfFrame(CBalloonDialog &b, const char *shot) {
    const QImage image = b.grab().toImage();
    SaveShot(image, shot);
    std::vector<QRect> answers;
    for (int id : b.AnswerButtons()) answers.push_back(b.Control(id)->geometry());
    // With no answer buttons, the bottom limit is the image height.
    int answersTop = image.height();
    for (const QRect &r : answers) answersTop = std::min(answersTop, r.top());
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width(); ++x) {
            if (!IsText(image.pixel(x, y))) continue;
            const QPoint p(x, y);
            // Black pixels inside an answer button are its label and are not checked.
            if (std::any_of(answers.begin(), answers.end(), [&](const QRect &r) { return r.contains(p); })) continue;
            any = true;
            EXPECT_TRUE(x >= 24 && x < image.width() - 24 && y >= 24 && y < answersTop && y < image.height() - 24)
                << shot << ": text at " << x << "," << y << " of " << image.width() << "x" << image.height();
        }
        // A band is counted on each change from a row with no text to a row with text. For
        // example, text in rows 30 to 41 and 50 to 61, with rows 42 to 49 blank, gives 2.
        if (any && !inBand) ++bands;
        inBand = any;
    }
    return bands;
}

TEST(BalloonLook, TenLinesAllShowAboveTheAnswer) {
    FakeHost host;
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += (i > 1 ? Big5("↓") : "") + Big5("第") + std::to_string(i) + Big5("行：記得帶傘，下午會下雨");
    CAckBalloon b(&host, nullptr, text);
    RunWith(b, [&] {
        auto *field = qobject_cast<CBalloonText *>(b.Control(1140));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Lines().size(), 10u);
        // The text field must end at or above answer 1's top edge, so no line is hidden behind it.
        EXPECT_LE(field->geometry().bottom(), b.Control(1)->geometry().top());
        EXPECT_EQ(CheckTextClearOfFrame(b, "balloon-ten-lines.png"), 10);
        b.EndWith(1);
    });
}

TEST(BalloonLook, AClosingPairAtTheBreakGoesDownWithACharacter) {
    // A lead-in measured so that the 450-pixel break falls right before "。）".
    const std::string lead = Big5("明天早上九點要和客戶開會，中午跟小美約好一起吃飯，下午記得去郵局寄包裹給在台南的阿姨，"
                                  "然後順便去超市買牛奶和雞蛋，回家以後");
    const std::string tail = Big5("（要幫忙提行李。）之後一起去吃晚飯吧");
    const TextMeasurer &m = BalloonFaceMeasurer();
    const std::string upTo = Big5("（要幫忙提行李");
    size_t cut = 0;  // the shortest lead-in with which "李" crosses 450 pixels
    // The loop steps one character at a time (two bytes for a Big5 character, one for ASCII), and
    // cut is the first start at which the lead-in plus the bracketed part passes 450 pixels.
    for (size_t i = 0; i < lead.size(); i += CharLength(lead, i)) {
        cut = i;
        if (m.Measure(lead.substr(0, i) + upTo).width > 450) break;
    }
    const std::string text = lead.substr(0, cut) + tail;
    // If no prefix passes 450, cut is left at the last character and this assertion fails before
    // the balloon is built.
    ASSERT_GT(m.Measure(lead.substr(0, cut) + upTo).width, 450);
    FakeHost host;
    CAckBalloon b(&host, nullptr, text);
    RunWith(b, [&] {
        auto *field = qobject_cast<CBalloonText *>(b.Control(1140));
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->Lines().size(), 2u);
        // Six bytes are three Big5 characters: the second line starts with the last character
        // before the break followed by the closing pair.
        EXPECT_EQ(field->Lines()[1].substr(0, 6), Big5("李。）"));
        EXPECT_EQ(CheckTextClearOfFrame(b, "balloon-closing-pair.png"), 2);
        b.EndWith(1);
    });
}

TEST(BalloonLook, ALongListRowShiftsAndIsCutOnCharacters) {
    // Template 9002 has a list 188 units wide; only the first row added to it is longer than that
    // width.
    AddDialogTemplates({{9002, 220, 110,
                         {{1140, ControlClass::Static, "", 16, 16, 188, 10, kStyleCenter},
                          {1101, ControlClass::List, "", 16, 30, 188, 44},
                          {1, ControlClass::Button, "這個", 80, 80, 60, 14}}}});
    FakeHost host;
    CBalloonDialog b(9002, &host, nullptr, Big5("要看哪一個行程呢？"));
    auto *list = qobject_cast<CBalloonList *>(b.Control(1101));
    ASSERT_NE(list, nullptr);
    list->AddItem(Big5("12/24 18:30　聖誕節晚餐：在信義區的餐廳和大學同學聚會，記得帶交換禮物（預算五百元）"));
    list->AddItem(Big5("12/25 09:00　牙醫"));
    list->AddItem(Big5("12/31 23:00　跨年"));
    RunWith(b, [&] {
        PumpFor(50);
        QScrollBar *bar = list->horizontalScrollBar();
        EXPECT_GT(list->Extent(), list->viewport()->width());
        EXPECT_GT(bar->maximum(), 0);  // the long row can be read
        list->setCurrentRow(0);
        // The scroll offset of 70 pixels is chosen so that a character is cut at the left edge.
        bar->setValue(70);  // not a whole number of characters: the cut ones are left out
        PumpFor(50);
        SaveShot(b.grab().toImage(), "balloon-list-shifted.png");
        b.EndWith(1);
    });
}

TEST(BalloonText, OnlyWholeCharactersAreDrawnInsideTheEdges) {
    // The cases show a Big5 character 12 pixels wide and an ASCII character 6.
    const FixedMeasurer face(12, 6, 12);
    struct Case {
        const char *text;
        int x, left, right;
        int wantX;
        const char *want;
    } cases[] = {
        {"好的好的", 0, 0, 100, 0, "好的好的"},  // all of it fits
        {"好的好的", 0, 0, 40, 0, "好的好"},     // the fourth would end at 48
        {"好的好的", -5, 0, 100, 7, "的好的"},   // shifted: the first is cut on the left
        {"好的好的", -12, 0, 100, 0, "的好的"},  // exactly one character shifted out
        {"ab好c", -7, 0, 20, 5, "好"},           // ASCII too: "b" starts at -1, "c" ends at 23
        {"好的", 30, 0, 20, 0, ""},              // nothing inside
    };
    for (const Case &c : cases) {
        TextRun run = WholeCharactersWithin(Big5(c.text), c.x, c.left, c.right, face);
        EXPECT_EQ(run.text, Big5(c.want)) << c.text << " " << c.x;
        // x is checked only when something is drawn, since an empty run has no position.
        if (!run.text.empty()) {
            EXPECT_EQ(run.x, c.wantX) << c.text << " " << c.x;
        }
    }
}

// ------------------------------------------------------- controls ----

class Sink : public MessageTarget {
public:
    std::vector<std::pair<uint32_t, intptr_t>> got;
    intptr_t HandleMessage(uint32_t m, intptr_t w, intptr_t) override {
        // Only the message and its w are kept; l is dropped.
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
    // Only the day spinner has a partner, so only the day carries into another field.
    day.Attach(nullptr, 951, &dayEdit, &month);
    monthEdit.setText("5");
    month.SetRange(1, 12, -1);
    dayEdit.setText("31");
    // The third argument is the day that a wrap below the minimum goes to; the month's -1 sets no
    // wrap.
    day.SetRange(1, 31, 30);  // wrap: the days of the month before
    day.Step(+1);
    EXPECT_EQ(dayEdit.text(), "1");
    // The carry into the month is not immediate, so the test waits for it.
    WaitUntil([&] { return monthEdit.text() == "6"; });
    day.Step(-1);
    // Stepping down from 1 wraps to the 30 given in SetRange, and the month moves back by one.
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

TEST(BalloonControls, ANotifyingStaticReportsItsClickAndSpinnersHonourVisibility) {
    // Template 9003 has a plain static, a notifying static, three edits and three spinners, of
    // which 1155 is hidden.
    AddDialogTemplates({{9003, 200, 80,
                         {{1140, ControlClass::Static, "", 16, 16, 168, 10, kStyleCenter},
                          {1160, ControlClass::Static, "看一下", 16, 30, 60, 10, kStyleNotify},
                          {1111, ControlClass::Edit, "", 16, 44, 30, 10},
                          {1112, ControlClass::Edit, "", 60, 44, 20, 10},
                          {1113, ControlClass::Edit, "", 100, 44, 20, 10},
                          {1155, ControlClass::Spin, "", 48, 44, 10, 8, kStyleHidden},
                          {1154, ControlClass::Spin, "", 82, 44, 10, 8},
                          {1153, ControlClass::Spin, "", 122, 44, 10, 8}}}});
    class Clicks : public CBalloonDialog {
    public:
        Clicks(BalloonHost *h) : CBalloonDialog(9003, h, nullptr, "[02X]") {}
        std::vector<intptr_t> got;

    protected:
        void OnStaticClicked(intptr_t p) override { got.push_back(p); }
    };
    FakeHost host;
    Clicks b(&host);
    auto *notice = qobject_cast<CBalloonStatic *>(b.Control(1160));
    ASSERT_NE(notice, nullptr);
    // Only a static with kStyleNotify becomes a CBalloonStatic.
    EXPECT_EQ(qobject_cast<CBalloonStatic *>(b.Control(1140)), nullptr);  // a plain static stays plain
    b.AttachDateFields(2026, 12, 14);
    RunWith(b, [&] {
        auto click = [&] {
            // A press alone is enough to report a click; no release is sent.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), notice->mapToGlobal(QPointF(3, 3)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(notice, &press);
        };
        click();
        WaitUntil([&] { return !b.got.empty(); });
        EXPECT_EQ(b.got, std::vector<intptr_t>{1160});  // the control id unless told otherwise
        notice->SetParameter(77);
        click();
        WaitUntil([&] { return b.got.size() == 2; });
        EXPECT_EQ(b.got.back(), 77);
        EXPECT_TRUE(b.isVisible());  // a click on it does not close the balloon
        // The year spinner's placeholder is hidden: so is the spinner.
        EXPECT_FALSE(b.Spinner(1155)->isVisible());
        EXPECT_TRUE(b.Spinner(1154)->isVisible());
        // ShowControl with the placeholder's id acts on the spinner built for it.
        b.ShowControl(1155, true);
        EXPECT_TRUE(b.Spinner(1155)->isVisible());
        EXPECT_FALSE(b.Control(1155)->isVisible());  // the placeholder stays hidden
        b.ShowControl(1154, false);
        EXPECT_FALSE(b.Spinner(1154)->isVisible());
        b.EndWith(1);
    });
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
    // The press steps once at once and arms the repeat timer at 500 ms.
    EXPECT_EQ(edit.text(), "11");  // at once
    EXPECT_EQ(spin.TimerInterval(CCarrySpin::kUpTimer), 500);
    // Each tick is fired by hand, so the test takes no real time; the first tick switches the
    // interval to 100 ms.
    spin.HandleMessage(kWmTimer, CCarrySpin::kUpTimer, 0);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(spin.TimerInterval(CCarrySpin::kUpTimer), 100);
    for (int i = 0; i < 7; ++i) spin.HandleMessage(kWmTimer, CCarrySpin::kUpTimer, 0);
    // 10 + 1 (press) + 1 (first tick) + 7 (later ticks) = 19.
    EXPECT_EQ(edit.text(), "19");  // 1.2 s held: 1 + 1 + 7 steps
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&spin, &release);
    EXPECT_FALSE(spin.HasTimer(CCarrySpin::kUpTimer));
    WaitUntil([&] { return !dialog.got.empty(); });
    EXPECT_EQ(dialog.got.back().first, kWmHScroll);
    // The final value is packed into the high 16 bits of w with 8 in the low bits: (19 << 16) | 8
    // = 1245192.
    EXPECT_EQ(dialog.got.back().second, (19 << 16) | 8);
}

TEST(BalloonList, SortsRefusesTheThousandAndFirstAndCutsAtTabStops) {
    QWidget parent;
    CBalloonList sorted(&parent, true), plain(&parent, false);
    for (const char *s : {"b", "a", "c"}) {
        sorted.AddItem(s);
        plain.AddItem(s);
    }
    // The sorted list keeps its rows in text order, while the plain one keeps insertion order.
    EXPECT_EQ(sorted.GetItemText(0) + sorted.GetItemText(1) + sorted.GetItemText(2), "abc");
    EXPECT_EQ(plain.GetItemText(0) + plain.GetItemText(1) + plain.GetItemText(2), "bac");
    // Three rows are already in, so this fills the list to kMaxItems, and the next add is refused
    // with -1.
    for (int i = 3; i < CBalloonList::kMaxItems; ++i) ASSERT_GE(plain.AddItem("x"), 0);
    EXPECT_EQ(plain.AddItem("too many"), -1);

    CBalloonList tabs(&parent, false);
    tabs.SetTabStops({60, 120});
    tabs.AddItem("a\tb\tc\td");
    // Parts are drawn at x = 0, 60 and 120; "d" has no fourth stop and is not drawn.
    auto parts = tabs.DrawnParts(0, 200);
    ASSERT_EQ(parts.size(), 3u);  // two tab stops: the fourth part is not drawn
    EXPECT_EQ(parts[2], std::make_pair(120, std::string("c")));
    // With the right edge at 100, the stop at 120 lies beyond it, so only "a" and "b" are drawn.
    EXPECT_EQ(tabs.DrawnParts(0, 100).size(), 2u);  // a stop past the right edge is not drawn
}

}  // namespace
}  // namespace pemi
