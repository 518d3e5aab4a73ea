// Her day: the minute script, bedtime, waking, errands, calls and knocks at
// night, the greetings that open a day.
#include <cstdlib>

#include "PemiPim.h"
#include "character/character.h"
#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "sound/voice.h"
#include "text/line_table.h"
#include "text/story_flags.h"
#include "ui/main_frame.h"
#include "ui/pemu_view.h"

namespace pemi {
namespace {

using namespace settings;

const char *const kLongPim = "[61X]打開ＰＩＭ超過３小時以上";  // UTF-8: through Big5() when said

// A question with the three answers 1746, 1747, 1748 (hidden when empty).
int AskChoice(BalloonHost *host, const std::string &question, const char *a1, const char *a2, const char *a3) {
    // The dialog is chosen by the longest answer in Big5 bytes: under 21 gives 328, otherwise 317.
    // These characters take two bytes each, so ten fit and eleven do not. The first answer in
    // ComingHome has thirteen characters and so gives 317.
    const int longest = std::max({Big5(a1).size(), Big5(a2).size(), Big5(a3).size()});
    CBalloonDialog b(longest < 21 ? 328 : 317, host, nullptr, question);
    const char *answers[] = {a1, a2, a3};
    for (int i = 0; i < 3; ++i) {
        b.SetControlText(1746 + i, Big5(answers[i]));
        // The text is set even for an empty answer. The result is whatever RunModal returns, which
        // ComingHome compares with 1747 and 1748.
        if (!*answers[i]) b.ShowControl(1746 + i, false);
    }
    return b.RunModal(false);
}

}  // namespace

void CPemuView::MinuteScript() {
    if (LeavingActive()) return;
    CRegistryStore &reg = frame_->Registry();
    if (sleepLocked_) {
        // The stored lock is an absolute minute. It is dropped once reached, or when it lies more
        // than 1440 minutes ahead. With now at 1000, a lock of 900 or of 2500 is cleared, and a
        // lock of 1200 stays.
        const long lock = std::atol(reg.Read(kInitial, kSleepLock).c_str());
        const long now = NowAbsolute();
        if (lock <= now || lock > now + 1440) {
            sleepLocked_ = false;
            reg.WriteString(kInitial, kSleepLock, "");
        }
    }
    ++busyDepth_;
    CCharacter &c = *character_;
    int h = 0, m = 0;
    const int t = GetNowMinutes(&h, &m);
    // Her asleep flag set against the clock picks one of four paths. Both awake is a normal
    // minute. Awake while the clock says sleep is Bedtime. Asleep while the clock says awake is
    // WakeUp. Both asleep shows the night pictures.
    const bool sleeping = Asleep(t);
    if (!c.asleep && !sleeping) {
        if (c.present) {
            Monitor("平常");
            const std::string room = RoomForHour(h, false);
            if (PictureResourceName(room) != PictureResourceName(backgroundName_)) SetBackground(room, 0);
            int ids[1], minutes[1];
            // One slot is enough, because the count only tells whether any call falls on this hour
            // and minute.
            if (GetPimMemoriCallDay(ids, minutes, 1, h, m) > 0) OnCommand(cmd::kScheduleReminders);
            IdleReaction(t);
        } else if (errands_->Check(Today(), FirstStartOfDay(), Night(), sleepLocked_, false)) {
            Monitor("外出中");
        } else {
            ComingHome();
        }
    } else if (!c.asleep && sleeping) {
        Bedtime(t);
    } else if (c.asleep && !sleeping) {
        WakeUp(t);
    } else {
        Monitor("睡覺中");
        NightPictures(t);
    }
    --busyDepth_;
}

void CPemuView::ComingHome() {
    CCharacter &c = *character_;
    Monitor("外出後回來");
    errands_->Clear();
    c.awayOnErrand = false;
    // Until "_jmsg" is set, coming home is this explanation instead of the greeting, and she is
    // not shown with Appear.
    if (!flags_->TestFlags("_jmsg")) {
        // The first errand: she explains herself.
        c.ShowExpressionChecked(21, true, true, false);
        SayLineKeyed("[12X]", "2");
        SayLineKeyed("[12X]", "3");
        const int r = AskChoice(this, "[12X]-4", "可以，不過到底是什麼事呀？", "要問清理由才行", "你隨便離開我會很困擾耶");
        // 1747 costs mood and 1748 costs friendship. 1746, or any other result, gives the three
        // plain lines.
        if (r == 1747) {
            SayLineKeyed("[12X]", "21");
            SayLineKeyed("[12X]", "22");
            c.Condition().ChangeMood(-1, true);
        } else if (r == 1748) {
            SayLineKeyed("[12X]", "31");
            c.LowerFriendship(-1);
            SayLineKeyed("[12X]", "32");
        } else {
            SayLineKeyed("[12X]", "11");
            SayLineKeyed("[12X]", "12");
            SayLineKeyed("[12X]", "13");
        }
        flags_->SetFlag("_jmsg");
        return;
    }
    Appear();
    // Ten outcomes: 0 lowers the mood, 1 raises it, and 2 to 9 leave it. The line then follows the
    // new mood and the "mfd1" flag.
    const int r = Random::Next() % 10;
    if (r == 0) c.Condition().ChangeMood(-1, true);
    else if (r == 1) c.Condition().ChangeMood(1, true);
    const bool good = c.Condition().Mood() > 0;
    if (flags_->TestFlags("mfd1")) SayLine(good ? "[15X]" : "[16X]");
    else SayLine(good ? "[13X]" : "[14X]");
}

void CPemuView::Bedtime(int t) {
    CCharacter &c = *character_;
    Monitor("就寢開始");
    nightCalls_ = 0;
    frame_->Registry().WriteString(kInitial, kWakeup, std::to_string(Night().WakeUpMinute(GetToday(), t)));
    c.asleep = true;
    lastBackgroundChange_ = t;
    if (!Night().EarlyNight(t)) return;  // a late bedtime: she stays in view until called
    c.inRoom = true;
    BedtimeAnswers();
    GoToBed();
}

void CPemuView::BedtimeAnswers() {
    CCharacter &c = *character_;
    const int f = c.Condition().Friendship(), m = c.Condition().Mood();
    auto ask = [this](const char *code, bool *timedOut) {
        CEveningQuestion q(this, code);
        const int r = q.RunModal(false);
        if (timedOut) *timedOut = q.TimedOut();
        return r;
    };
    // Clearing inRoom decides what Disappear shows later: the in-room night picture, or the
    // outdoor one with the PIM hidden.
    auto out = [&c] { c.inRoom = false; };
    bool timedOut = false;
    // Worked: friendship 2 with mood -1 asks [31X]. Answer 1 gives [33X], or [93X] if the question
    // timed out; any other answer gives [34X] and out. Friendship 0 with mood above 0 asks [32X].
    // Friendship 0 asks [35X] at mood 0 and [38X] below it, and she goes out whatever the answer.
    // Negative friendship sends her out without a question.
    if (f < 0) {
        SayLine("[41X]");
        out();
    } else if (f > 0 && m >= 0) {
        SayLine("[30X]");
    } else if (f > 0) {
        if (ask("[31X]", &timedOut) == 1) SayLine(timedOut ? "[93X]" : "[33X]");
        else {
            SayLine("[34X]");
            out();
        }
    } else if (m > 0) {
        if (ask("[32X]", nullptr) == 1) SayLine("[33X]");
        else {
            SayLine("[34X]");
            out();
        }
    } else {
        const int r = ask(m == 0 ? "[35X]" : "[38X]", nullptr);
        SayLine(r == 1 ? "[36X]" : "[37X]");
        out();
    }
}

void CPemuView::GoToBed() { Disappear(); }

void CPemuView::WakeUp(int t) {
    CCharacter &c = *character_;
    Monitor("起床");
    nightCalls_ = 0;
    idleMark_ = t;
    frame_->Registry().WriteString(kInitial, kCallCount, "0");
    c.asleep = false;
    c.inRoom = true;
    OnCommand(cmd::kUserIn);
    OnCommand(cmd::kAppear);
    PostCommand(cmd::kMorningGreeting);
}

void CPemuView::NightPictures(int t) {
    CCharacter &c = *character_;
    // Skipped outdoors, while she is present, at friendship 0 or below, or within 60 minutes of
    // the last change. If the last change was at 1380, a minute of 1420 is 40 away and keeps the
    // picture.
    if (PictureResourceName(backgroundName_) == "BMPS_ROOM_8_OUTDOOR_BMP" || c.present ||
        c.Condition().Friendship() <= 0 || std::abs(t - lastBackgroundChange_) < 60)
        return;
    static const char *const kNights[] = {"BMPS\\ROOM_5_YORU1.bmp", "BMPS\\ROOM_6_TORU2.bmp", "BMPS\\ROOM_7_YORU3.bmp"};
    SetBackground(kNights[Random::Next() % 3], 0);
    lastBackgroundChange_ = t;
}

void CPemuView::IdleReaction(int t) {
    // Fires once, more than five minutes after the mark: a mark of 600 waits through 605 and
    // reacts at 606. Then -1 stops it until WakeUp sets a new mark.
    if (idleMark_ < 0 || idleMark_ + 5 >= t) return;
    const int e = Random::Next() % 2 ? 2 : 1;  // Ａ01 or Ａ02
    if (e == 2) character_->ChairOut();
    character_->ShowExpressionChecked(e, true, false, false);
    idleMark_ = -1;
}

void CPemuView::Knock() { pemi::SpeakFile("nock.wav", true); }

int CPemuView::MainMenu() {
    // The secretary's menus come with their conversations; until then a call
    // opens none.
    Transcript("note", "main menu");
    return 0;
}

void CPemuView::CallHer() {
    if (LeavingActive()) return;
    CCharacter &c = *character_;
    if (c.present) {
        const int r = MainMenu();
        const int t = GetNowMinutes();
        // Any menu result but 1013, with the clock asleep and outside the early night, brings the
        // kLongPim line, clears inRoom and sends her to bed.
        if (r != 1013 && Asleep(t) && !Night().EarlyNight(t)) {
            SayLine(Big5(kLongPim));
            c.inRoom = false;
            GoToBed();
        }
    } else if (c.asleep) {
        CallWhileAsleep();
    }
    if (!c.inRoom) UserOut();
    if (LeavingActive()) PostCommand(cmd::kFarewell);
}

void CPemuView::CallWhileAsleep() {
    CCharacter &c = *character_;
    ++nightCalls_;
    // The count is written to the settings on every call, not only at the end of the night.
    frame_->Registry().WriteInt(kInitial, kCallCount, nightCalls_);
    const int t = GetNowMinutes();
    const NightWindows night = Night();
    const int f = c.Condition().Friendship(), m = c.Condition().Mood();
    auto ask293 = [this](const char *code) {
        CBalloonDialog b(293, this, nullptr, code);
        return b.RunModal(false);
    };
    auto letIn = [this] {
        OnCommand(cmd::kUserOut);
        SayLine("[53X]");
        pemi::SpeakFile("doa.wav", false);
        OnCommand(cmd::kUserIn);
        OnCommand(cmd::kAppear);
        PimVisit();
    };
    // The checks run in this order, so the window before waking wins over both the late-night rule
    // and the call-count rule.
    if (night.BeforeWaking(t)) {
        if (!c.inRoom) Knock();
        SayLine(Big5("[62X]起床時間前３０分鐘便按蓓米或門"));
    } else if (!night.EarlyNight(t)) {
        if (c.inRoom) {
            SayLine(Big5(kLongPim));
            c.inRoom = false;
        } else {
            Knock();
        }
    } else if (nightCalls_ >= 6) {
        // In the early night, calls 6 to 10 bring the kLongPim line and send her out. The 11th
        // lowers mood and friendship once. From the 12th on there is only a knock, and only when
        // she is out.
        if (!c.inRoom) Knock();
        if (nightCalls_ <= 10) {
            SayLine(Big5(kLongPim));
            c.inRoom = false;
        } else if (nightCalls_ == 11) {
            c.Condition().ChangeMood(-1, true);
            c.LowerFriendship(-1);
        }
    } else if (c.inRoom) {
        if (f < 0 || (f == 0 && m <= 0)) {
            SayLine("[52X]");
            c.inRoom = false;
        } else {
            const int r = ask293("[48X]");
            if (r == 1705) {
                SayLine("[49X]");
                letIn();
            } else if (r == 1706) {
                SayLine("[50X]");
            } else {
                SayLine("[51X]");
                c.Condition().ChangeMood(-1, true);
            }
        }
    } else {
        Knock();
        if (f < 0) {
            SayLine("[47X]");
        } else if (m <= 0) {
            SayLine("[46X]");
        } else {
            const int r = ask293("[42X]");
            if (r == 1705) {
                // Unlike letIn, there is no kUserOut first, because this branch runs only while
                // inRoom is false. The third argument varies from 120 to 179.
                SayLine("[43X]", false, 120 + Random::Next() % 60);
                SayLine("[53X]");
                pemi::SpeakFile("doa.wav", false);
                OnCommand(cmd::kUserIn);
                OnCommand(cmd::kAppear);
                PimVisit();
            } else if (r == 1706) {
                SayLine("[44X]");
            } else {
                c.Condition().ChangeMood(-1, true);
                SayLine("[45X]");
            }
        }
    }
}

void CPemuView::PimVisit() {
    CCharacter &c = *character_;
    pimVisitStart_ = GetNowMinutes();
    const int r = MainMenu();
    const int t = GetNowMinutes();
    // Outside the early night she leaves with the [61X] line. In the early night, friendship above
    // 0 with mood 0 or more keeps her in. Friendship above 0 with a lower mood sends her out.
    // Friendship 0 with mood above 0 keeps her. Anything else sends her out. GoToBed follows in
    // every asleep case.
    if (r != 1013 && Asleep(t)) {
        if (!Night().EarlyNight(t)) {
            SayLine(Big5("[61X]打開ＰＩＭ超過３小時以上的情況"));
            c.inRoom = false;
        } else {
            const int f = c.Condition().Friendship(), m = c.Condition().Mood();
            if (f > 0 && m >= 0) SayLine("[54X]");
            else if (f > 0) {
                SayLine("[55X]");
                c.inRoom = false;
            } else if (f == 0 && m > 0) {
                SayLine("[56X]");
            } else {
                SayLine("[57X]");
                c.inRoom = false;
            }
        }
        GoToBed();
    }
    pimVisitStart_ = -1;
    closeAllMark_ = false;
}

void CPemuView::ViewerWatch() {
    if (!viewer_) return;
    const int t = GetNowMinutes();
    const NightWindows night = Night();
    if (Asleep(t) && !night.EarlyNight(t)) {
        CloseAllBalloons();
        return;
    }
    if (night.EarlyNight(t)) {
        // The count wraps past midnight: a start at 1438 and a minute of 2 give 4.
        int elapsed = t - viewerStart_;
        if (elapsed < 0) elapsed += 1440;
        // After six minutes the question comes. 1727 closes every balloon. A result other than 1
        // ends the watch without re-arming the timer. 1 restarts the count.
        if (elapsed >= 6) {
            CBalloonDialog q(307, this, nullptr, "[58X]");
            const int r = q.RunModal(false);
            if (r == 1727) {
                CloseAllBalloons();
                return;
            }
            if (r != 1) return;
            viewerStart_ = t;
        }
    }
    SetTimer(cmd::kViewerWatch, 1000);
}

void CPemuView::FirstErrandNotice() {
    if (!flags_->TestFlags("_job") || flags_->TestFlags("_jmsg")) return;
    for (const char *thought : {"咦？蓓米不在．．．", "．．．．．．", "．．．．．．．．．", "去哪了呢？",
                                "該不會出去了吧？", "還是再等等看吧", "．．．．．．．．．．"})
        SayLine(Big5(thought));
    SayLineKeyed("[12X]", "1");
    errands_->noticeShown = true;
    PostCommand(cmd::kMinuteScript);
}

void CPemuView::StartGreeting() {
    ++busyDepth_;
    CCharacter &c = *character_;
    if (c.present) {
        // The first match wins: the opening, then 22, 15 or 8 days absent, then the first start of
        // the day with its weekday, then an abnormal close, and otherwise the later-start line.
        // With 10 days absent, the eight-day line is said even on a first start of the day.
        if (openingRan_) SayLine(Big5("「我從今天起，會在你身邊替你做許多事情，請多多指教」"));
        else if (daysAbsent_ >= 22) SayLine(Big5("[04X]＞放置一個月後啟動時的對話"));
        else if (daysAbsent_ >= 15) SayLine("[04X]");
        else if (daysAbsent_ >= 8) SayLine(Big5("[03X]＞放置一週後啟動時的對話"));
        else if (FirstStartOfDay()) {
            int y, mo, d;
            GetToday(&y, &mo, &d);
            static const char *const kDays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
            SayLineKeyed(Big5("[00X]＞啟動時"), Big5(kDays[PimDayofWeek(y, mo, d)]));
        } else if (closedAbnormally_) SayLine(Big5("[02X]＞由關閉鍵終止後的啟動聲音"));
        else SayLine(Big5("[01X]＞第二次以後"));
    }
    starting_ = false;
    DayGreeting(false);
    // A farewell is posted while leaving unless "_bend" is set. The first-errand notice is posted
    // only when she is not leaving and is away on an errand.
    if (LeavingActive() && !flags_->TestFlags("_bend")) PostCommand(cmd::kFarewell);
    else if (!LeavingActive() && c.awayOnErrand) PostCommand(cmd::kFirstErrand);
    --busyDepth_;
}

void CPemuView::DayGreeting(bool morning) {
    ++busyDepth_;
    int y, mo, d;
    GetToday(&y, &mo, &d);
    frame_->Registry().WriteString(kStartup, kToday, std::to_string(y) + "/" + std::to_string(mo) + "/" + std::to_string(d));
    CCharacter &c = *character_;
    if (c.present) {
        // The morning path always recovers and greets. Otherwise recovery happens only on the
        // first start of the day.
        if (morning) {
            c.Condition().DailyRecovery();
            SayLine(Big5("[00X]＞啟動時"));
        } else if (FirstStartOfDay()) {
            c.Condition().DailyRecovery();
        }
        if (FirstStartOfDay()) {
            int ids[1], days[1];
            if (GetPimMemoriCall(ids, days, 1, y, mo, d) > 0) OnCommand(cmd::kAnniversaryReminders);
            // Up to 100 of today's to-dos are scanned. The first unfinished one runs the reminder
            // command once and ends the scan.
            PimToDoInfo todos[100];
            const int n = GetPimToDoList(y, mo, d, todos, 100);
            for (int i = 0; i < n; ++i) {
                if (!todos[i].finished) {
                    OnCommand(cmd::kTodoReminders);
                    break;
                }
            }
        }
    }
    lastMinute_ = 0;
    --busyDepth_;
}

void CPemuView::UserOut() {
    character_->ChairOut();
    SetBackgroundFaded("BMPS\\ROOM_8_OUTDOOR.bmp");
    character_->inRoom = false;
}

void CPemuView::UserIn() {
    int h = 0;
    GetNowMinutes(&h);
    const bool dark = character_->asleep && character_->pimDepth == 0;
    SetBackgroundFaded(dark ? "BMPS\\ROOM_4_YORU.bmp" : RoomForHour(h, LeavingActive()));
    character_->inRoom = true;
}

void CPemuView::Appear() {
    CCharacter &c = *character_;
    if (c.awayOnErrand || LeavingActive()) return;
    int h = 0;
    GetNowMinutes(&h);
    const bool dark = c.asleep && c.pimDepth == 0;
    SetBackground(dark ? "BMPS\\ROOM_4_YORU.bmp" : RoomForHour(h, false), 0);
    c.ShowResting(true, true, false);
}

void CPemuView::Disappear() {
    CCharacter &c = *character_;
    c.ShowResting(false, true, false);
    // The picture changes only while she is asleep and pimDepth is 0. In the room it becomes the
    // night picture; out of it, the PIM is hidden and the outdoor picture shows.
    if (c.asleep && c.pimDepth == 0) {
        if (c.inRoom) {
            SetBackgroundFaded("BMPS\\ROOM_5_YORU1.bmp");
        } else {
            HidePim();
            SetBackgroundFaded("BMPS\\ROOM_8_OUTDOOR.bmp");
        }
    }
}

void CPemuView::BandRoom(bool checked) {
    int h = 0;
    GetNowMinutes(&h);
    const std::string room = RoomForHour(h, LeavingActive());
    // When checked, only a background among the seven room pictures is replaced, so the outdoor
    // picture and any other picture stay as they are.
    if (checked) {
        static const char *const kRooms[] = {"BMPS_ROOM_0_ASA_BMP", "BMPS_ROOM_11_BMP", "BMPS_ROOM_3_YUU_BMP",
                                             "BMPS_ROOM_4_YORU_BMP", "BMPS_ROOM_5_YORU1_BMP",
                                             "BMPS_ROOM_6_TORU2_BMP", "BMPS_ROOM_7_YORU3_BMP"};
        const std::string now = PictureResourceName(backgroundName_);
        bool ours = false;
        for (const char *r : kRooms) ours = ours || now == r;
        if (!ours) return;
    }
    if (PictureResourceName(room) != PictureResourceName(backgroundName_)) SetBackground(room, 0);
}

}  // namespace pemi
