#include "ui/pemu_view.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "PemiPim.h"
#include "character/character.h"
#include "character/hidden_words.h"
#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/clock.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "presentation/expression_table.h"
#include "presentation/icon_bar.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "text/line_table.h"
#include "text/story_flags.h"
#include "ui/main_frame.h"

namespace pemi {
namespace {

constexpr uint32_t kFlushMessage = kWmUser + 1;  // compose and show what is dirty
constexpr uint32_t kEndDismissMessage = kWmUser + 2;
constexpr int kAnimationTimer = 1, kStartTimer = 310, kLetterTimer = 32873;
constexpr int kOpenBalloonsMax = 100;

using namespace settings;

}  // namespace

CPemuView::CPemuView(CMainFrame *frame, std::string command_line)
    : QWidget(frame), frame_(frame), commandLine_(std::move(command_line)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    tickClock_.start();
    RegisterWindowTarget(static_cast<QWidget *>(this), this);
    flags_ = std::make_unique<CStoryFlags>(&frame_->Registry());
    character_ = std::make_unique<CCharacter>(*this, sprites_, &frame_->Registry(), flags_.get());
    character_->leavingActive = [this] { return LeavingActive(); };
    character_->animationStarted = [this] {
        if (animationRunning_ && tickPeriod_ != 50) {
            tickPeriod_ = 50;
            SetTimer(kAnimationTimer, 50);
        }
    };
    character_->letterVoice = [] { return false; };
    lines_ = std::make_unique<CLineTable>();
    errands_ = std::make_unique<CErrands>(frame_->Registry(), *flags_, character_->Condition());
    hiddenWords_ = std::make_unique<CHiddenWords>();
    iconBar_ = std::make_unique<CIconBar>(sprites_, this, [](int k) {
        switch (k) {
            case 1: return IsPimCalendar() != 0;
            case 2: return IsPimAddress() != 0;
            case 3: return IsPimToDo() != 0;
            case 4: return IsPimLaunchar() != 0;
            default: return false;
        }
    });
    flags_->notify = [](const std::string &list) { Transcript("flags", list); };

    // Controller creation: voices and music follow their switches; the
    // generator is seeded; a missing profile (or "-start") calls for the
    // opening.
    frame_->VoiceBank().ReadSetting(frame_->Registry());
    frame_->Music().ReadSetting(frame_->Registry());
    frame_->Music().SetDailyTune([this](int) {
        int h = 0;
        GetNowMinutes(&h);
        return TuneForHour(h, LeavingActive());
    });
    Random::SeedFromClock();
    if (frame_->Registry().Read(kInitial, kName2).empty() || Option("-start")) {
        frame_->Registry().WriteString(kLast, kClose, kCloseExit);
        openingDue_ = true;
    }
}

CPemuView::~CPemuView() {
    KillTimer(kAnimationTimer);
    KillTimer(kStartTimer);
    ClosePim();
    // Her condition is saved as she goes.
    if (character_) character_->Condition().Save(frame_->Registry());
    character_.reset();
    UnregisterWindowTarget(static_cast<QWidget *>(this));
}

bool CPemuView::Option(const char *option) const { return ::strcasecmp(commandLine_.c_str(), option) == 0; }

// ------------------------------------------------------------- time ----

int CPemuView::GetToday(int *year, int *month, int *day, int *hour, int *minute) {
    const LocalTime t = Now();
    if (year) *year = t.year;
    if (month) *month = t.month;
    if (day) *day = t.day;
    if (hour) *hour = t.hour;
    if (minute) *minute = t.minute;
    return PimDaysCount(t.year, t.month, t.day);
}

int CPemuView::GetNowMinutes(int *hour, int *minute) {
    const LocalTime t = Now();
    if (hour) *hour = t.hour;
    if (minute) *minute = t.minute;
    return t.hour * 60 + t.minute;
}

long CPemuView::NowAbsolute() { return static_cast<long>(GetToday()) * 1440 + GetNowMinutes(); }

ErrandDay CPemuView::Today() {
    ErrandDay d;
    d.dayNumber = GetToday(&d.year, &d.month, &d.day, &d.hour, &d.minute);
    d.weekday = PimDayofWeek(d.year, d.month, d.day);
    d.now = static_cast<long>(d.dayNumber) * 1440 + d.hour * 60 + d.minute;
    return d;
}

NightWindows CPemuView::Night() const { return NightWindows(character_->bedtime); }

bool CPemuView::Asleep(int t) const { return Night().Sleeping(t, sleepLocked_); }

void CPemuView::Monitor(const char *status) { Transcript("monitor", status); }

// --------------------------------------------------------- start-up ----

void CPemuView::ReadLastBoot() {
    const std::string boot = frame_->Registry().Read(kLast, kBoot);
    int n[5];
    std::string s = boot;
    for (char &c : s)
        if (c == '/' || c == ':') c = ' ';
    if (std::sscanf(s.c_str(), "%d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4]) == 5 && n[1] >= 1 &&
        n[1] <= 12 && n[2] >= 1 && n[2] <= 31) {
        std::copy(n, n + 5, lastBoot_);
        lastBootDay_ = PimDaysCount(n[0], n[1], n[2]);
    }
}

void CPemuView::InitialUpdate() {
    CRegistryStore &reg = frame_->Registry();
    // 1. The monitor window comes with its own part; the wish is noted.
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    if (Option("-test") || Option("-wait") || ctrl) Transcript("note", "monitor window requested");
    // 2-3.
    if (Option("-Speed")) character_->SetFast(true);
    if (Option("-First")) reg.WriteString(kLast, kBoot, "");
    // 4-6. The previous start and the days since.
    ReadLastBoot();
    int y, mo, d, h, mi;
    const int today = GetToday(&y, &mo, &d, &h, &mi);
    const int now = h * 60 + mi;
    daysAbsent_ = lastBootDay_ > 0 ? today - lastBootDay_ : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%d", y, mo, d, h, mi);
    reg.WriteString(kLast, kBoot, buf);
    // 7. The sleep lock.
    const long nowAbs = static_cast<long>(today) * 1440 + now;
    const std::string lock = reg.Read(kInitial, kSleepLock);
    if (!lock.empty()) {
        const long until = std::atol(lock.c_str());
        sleepLocked_ = nowAbs < until;
        if (nowAbs + 1440 < until) {
            sleepLocked_ = false;
            reg.WriteString(kInitial, kSleepLock, "");
        }
    }
    // 8. Her condition, the flags, the lines.
    character_->Condition().notify = [](int code, int v) {
        Transcript(code == 999 ? "mood" : "friendship", std::to_string(v));
    };
    character_->Condition().Load(reg);
    flags_->Load();
    lines_->Load();
    // 9. The leaving flag.
    if (flags_->TestFlags("goodend")) {
        character_->Condition().SetGoodEnding(true);
        flags_->ClearFlag("fend");
    } else if (bootErased_) {
        flags_->ClearFlag("fend");
    } else if (daysAbsent_ > 21) {
        flags_->SetFlag("fend");
    }
    if (flags_->TestFlags("_job") && !flags_->TestFlags("_jmsg")) flags_->ClearFlag("_job");
    // 10. Her bedtime.
    character_->bedtime = std::atoi(reg.Read(kInitial, kBedHour, kBedHourDefault).c_str()) * 60 +
                          std::atoi(reg.Read(kInitial, kBedMinute, kBedMinuteDefault).c_str());
    // 11. Waking up and the calls of the night.
    const long wakeup = std::atol(reg.Read(kInitial, kWakeup, kWakeupDefault).c_str());
    if (nowAbs < wakeup && wakeup < nowAbs + 480) {
        nightCalls_ = reg.ReadInt(kInitial, kCallCount, 0);
    } else {
        nightCalls_ = 0;
        reg.WriteString(kInitial, kCallCount, "0");
        reg.WriteString(kInitial, kWakeup, "");
    }
    lastBackgroundChange_ = now;
    if (Asleep(now)) {
        character_->asleep = true;
        if (character_->Condition().Friendship() < 0) character_->inRoom = false;
        reg.WriteString(kInitial, kWakeup, std::to_string(Night().WakeUpMinute(today, now)));
    }
    // 12. Did the last run end properly?
    if (reg.Read(kLast, kClose).empty()) closedAbnormally_ = true;
    if (closedAbnormally_) {
        if (!reg.Read(kLast, kCloseDown).empty()) {
            reg.WriteString(kLast, kCloseDown, "");
            character_->Condition().ChangeMood(-1, true);
        } else {
            reg.WriteString(kLast, kCloseDown, "1");
        }
    }
    reg.WriteString(kLast, kClose, "");
    // 13. Absence.
    if (daysAbsent_ >= 22) {
        character_->Condition().SetFriendship(-2);
        character_->Condition().ChangeFriendship(-1);
    } else if (daysAbsent_ >= 15) {
        character_->LowerFriendship(-1);
    } else if (daysAbsent_ >= 8) {
        character_->Condition().SetMood(-1);
    }
    // 14. The first background.
    std::string first;
    if (LeavingActive()) first = "BMPS\\ROOM_9_IEDE.bmp";
    else if (!character_->inRoom) first = "BMPS\\ROOM_8_OUTDOOR.bmp";
    else if (character_->asleep) first = "BMPS\\ROOM_5_YORU1.bmp";
    else first = RoomForHour(h, false);
    SetBackground(first, 0);
    character_->Place();
    iconBar_->Create();
    SetTimer(kAnimationTimer, 50);
    animationRunning_ = true;
    // 15. The PIM library, its panel at (19, 100).
    OpenPim(static_cast<QWidget *>(this), 19, 100, static_cast<int>(kWmPemiRequest));
    visiblePim_ = -1;
    ShowPimWindow(0);
    // 17. The errand schedule.
    if (errands_->LoadSchedule(Today())) {
        Transcript("note", "next errand " + std::to_string(errands_->NextDate()) + " weekday " +
                               std::to_string(errands_->NextWeekday()));
    }
    // 19.
    idleMark_ = now;
    if (openingDue_) Transcript("note", "opening due (no profile yet)");
    SetTimer(kStartTimer, 1000);
}

void CPemuView::StartTick() {
    KillTimer(kStartTimer);
    StartOfDay();
    PostCommand(cmd::kMidiStart);
    PostCommand(cmd::kStartGreeting);
}

void CPemuView::StartOfDay() {
    CCharacter &c = *character_;
    if (!sleepLocked_ && !c.asleep && errands_->Check(Today(), FirstStartOfDay(), Night(), sleepLocked_, errandCommit_)) {
        c.awayOnErrand = true;
        Monitor("外出");
    } else {
        c.awayOnErrand = false;
        if (!LeavingActive() && !c.asleep) {
            int h = 0;
            GetNowMinutes(&h);
            SetBackground(RoomForHour(h, false), 0);
            c.ShowResting(true, true, false);  // present before she greets
        }
    }
    errandCommit_ = false;
}

// ------------------------------------------------------------ close ----

bool CPemuView::MayClose() {
    // 991: busy while a wait for her runs or a scene waits for a click; a
    // conversation in progress must be finished first too.
    if (character_->WaitDepth() > 0 || WaitDepth() > 0 || viewer_) return false;
    for (CBalloonDialog *b : openBalloons_)
        if (b) return false;
    return true;
}

void CPemuView::DismissEverything() {
    dismissing_ = true;  // never ends: the program is closing
    for (CBalloonDialog *b : openBalloons_)
        if (b) b->EndWith(2);
    openBalloons_.clear();
    if (QWidget *modal = QApplication::activeModalWidget())
        if (auto *b = qobject_cast<CBalloonDialog *>(modal)) b->EndWith(2);
    PumpPending();
}

void CPemuView::PrepareClose() {
    if (character_->asleep) frame_->Registry().WriteString(kLast, kClose, kCloseExit);  // 979
    OnCommand(cmd::kMidiStop);
    OnCommand(cmd::kStopAnimation);
    DiscardCurrentVoice();
}

void CPemuView::FrameStateChanged(bool minimised) {
    if (minimised) PostCommand(cmd::kMidiStop);
    else if (!frame_->Music().CurrentTune().empty()) PostCommand(cmd::kMidiStart);  // music had been opened
}

// -------------------------------------------------------- pictures ----

bool CPemuView::SetBackground(const std::string &picture, int effect) {
    // A picture the banks lack is not drawn (the old one stays on show), but
    // the room has changed all the same: her day goes on without it.
    const bool loaded = background_.Load(picture);
    backgroundName_ = picture;
    character_->background = picture;
    TranscriptBig5("background", picture + (effect ? " effect " + std::to_string(effect) : std::string()));
    if (Buffer().GetWidth() != background_.GetWidth() || Buffer().GetHeight() != background_.GetHeight())
        CreateBuffer(background_, false);
    Rect all = Buffer().GetRect();
    Render(all, effect);
    DrawBuffer(all);
    return loaded;
}

void CPemuView::SetBackgroundFaded(const std::string &picture) {
    if (PictureResourceName(picture) == PictureResourceName(backgroundName_)) return;
    CCharacter &c = *character_;
    c.SetWaitDepth(c.WaitDepth() + 1);
    const bool allows = CCharacter::RoomAllowsCharacter(picture);
    if (!allows) c.background = picture;
    WaitUntil([&] { return !c.AnySlotAnimating(); });
    if (!allows && c.present) c.ShowExpressionChecked(kHiddenExpression, false, true, false);
    const std::string old = backgroundName_;
    auto frame = [&](const std::string &pic, int effect) {
        if (!background_.Load(pic)) return;
        Rect all = Buffer().GetRect();
        Render(all, effect);
        DrawBuffer(all);
        PumpFor(40);
    };
    for (int e : {1, 2, 3, 4}) frame(old, e);
    for (int e : {5, 4, 3, 2, 1}) frame(picture, e);
    SetBackground(picture, 0);
    c.SetWaitDepth(c.WaitDepth() - 1);
}

void CPemuView::Render(const Rect &r, int effect) {
    background_.CopyBits(Buffer(), r.left, r.top, r.Width(), r.Height(), r.left, r.top, effect, kNoTransparency,
                         nullptr);
    if (effect == 0) sprites_.Render(Buffer(), r);
}

void CPemuView::DirtyAdded() {
    if (flushPosted_) return;
    flushPosted_ = true;
    Post(kFlushMessage);
}

void CPemuView::Present(const Rect &r) {
    QRegion region(r.left, r.top, r.Width(), r.Height());
    const Rect &ex = Excluded();
    if (!ex.IsEmpty()) region -= QRegion(ex.left, ex.top, ex.Width(), ex.Height());
    update(region);
}

void CPemuView::paintEvent(QPaintEvent *e) {
    static bool first = true;
    if (first) {
        // For the start-up benchmark: when the first frame was painted.
        first = false;
        if (const char *file = std::getenv("PEMI_FIRST_FRAME_FILE")) {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            if (FILE *f = std::fopen(file, "w")) {
                std::fprintf(f, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
                std::fclose(f);
            }
        }
    }
    QPainter p(this);
    const CDIB &buf = Buffer();
    const QRect area = e->rect().intersected(QRect(0, 0, buf.GetWidth(), buf.GetHeight()));
    if (area.isEmpty()) return;
    // The buffer is bottom-up; copy the rows of the area top-down.
    QImage part(area.width(), area.height(), QImage::Format_RGB555);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(part.scanLine(y), buf.Row(area.top() + y) + area.left(), static_cast<size_t>(area.width()) * 2);
    p.drawImage(area.topLeft(), part);
}

// ----------------------------------------------------------- input ----

void CPemuView::Activity() {
    if (idleMark_ < 0 && character_->present) {
        character_->Condition().DailyRecovery();
        character_->ChairIn();
        character_->ShowResting(true, false, false);
    }
    idleMark_ = GetNowMinutes();
}

void CPemuView::mousePressEvent(QMouseEvent *e) {
    if (!inputEnabled_) return;
    const QPoint pt = e->position().toPoint();
    if (e->button() != Qt::LeftButton) return;
    Post(kWmPemiRequest, 977, 0);
    ReleaseViewer();
    // The icon bar first, then her pictures.
    if (!iconBar_->ClickIcons({pt.x(), pt.y()})) character_->ClickSlots(pt.x(), pt.y());
    // Drawer 5 starts collecting the hidden words; any other click stops it.
    const bool drawer5 = pt.x() >= 577 && pt.x() < 636 && pt.y() >= 256 && pt.y() < 300;
    if (drawer5 && character_->present) hiddenWords_->Start();
    else hiddenWords_->Stop();
}

void CPemuView::mouseMoveEvent(QMouseEvent *e) {
    const QPoint pt = e->position().toPoint();
    iconBar_->UpdateIcons(true, {pt.x(), pt.y()});
    QWidget::mouseMoveEvent(e);
}

void CPemuView::ReleaseViewer() {
    if (!viewer_) return;
    RoomClickWaiter *v = viewer_;
    viewer_ = nullptr;
    KillTimer(cmd::kViewerWatch);
    v->RoomClicked();
}

void CPemuView::ShowPimWindow(int kind) {
    if (kind == visiblePim_) return;
    character_->SetPimBackdrop(kind);
    switch (visiblePim_) {
        case 1: HidePimCalendar(); break;
        case 2: HidePimAddress(); break;
        case 3: HidePimToDo(); break;
        case 4: HidePimLaunchar(); break;
        default:
            HidePimCalendar();
            HidePimAddress();
            HidePimToDo();
            HidePimLaunchar();
            break;
    }
    switch (kind) {
        case 1: ShowPimCalendar(0, 0, 0, 0); break;  // the library keeps its date
        case 2: ShowPimAddress(); break;
        case 3: ShowPimToDo(); break;
        case 4: ShowPimLaunchar(); break;
        default: break;
    }
    visiblePim_ = kind;
    Transcript("pim-window", std::to_string(kind));
    const QPoint pt = mapFromGlobal(QCursor::pos());
    iconBar_->UpdateIcons(true, {pt.x(), pt.y()});
}

void CPemuView::keyPressEvent(QKeyEvent *e) {
    const QString text = e->text();
    if (text.size() != 1 || text[0].unicode() >= 0x80) return QWidget::keyPressEvent(e);
    switch (hiddenWords_->Type(static_cast<char>(text[0].unicode()))) {
        case CHiddenWords::Effect::None: return;
        case CHiddenWords::Effect::FriendshipUp: character_->LowerFriendship(1); break;
        case CHiddenWords::Effect::MoodUp: character_->Condition().ChangeMood(1, true); break;
        case CHiddenWords::Effect::FriendshipDown: character_->LowerFriendship(-1); break;
        case CHiddenWords::Effect::MoodDown: character_->Condition().ChangeMood(-1, true); break;
    }
    if (character_->present) character_->ShowResting(true, false, false);
}

// ------------------------------------------------------ dispatching ----

intptr_t CPemuView::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    switch (msg) {
        case kFlushMessage:
            flushPosted_ = false;
            RenderAndDrawDirty();
            return 0;
        case kEndDismissMessage:
            dismissing_ = false;
            return 0;
        case kWmTimer: OnTimer(static_cast<int>(wparam)); return 0;
        case kWmCommand: OnCommand(static_cast<int>(wparam)); return 0;
        case kWmPemiRequest: return OnRequest(static_cast<int>(wparam), lparam);
        default: return 0;
    }
}

void CPemuView::OnTimer(int id) {
    if (id == cmd::kViewerWatch || id == cmd::kLetter || id == cmd::kFarewellStep2) {
        KillTimer(id);
        PostCommand(id);
        return;
    }
    if (id == kStartTimer) {
        StartTick();
        return;
    }
    if (id == kLetterTimer) return;  // the letter comes with the endings
    character_->AnimationTick(tickClock_.elapsed());
    if (!starting_ && character_->pimDepth == 0 && busyDepth_ == 0 && !albumBusy_) {
        const int t = GetNowMinutes();
        if (lastMinute_ >= 0 && lastMinute_ != t) {
            lastMinute_ = t;
            PostCommand(cmd::kMinuteScript);
        }
    }
    if (id == kAnimationTimer) PaceTicks();
}

void CPemuView::PaceTicks() {
    // The tick runs every 50 ms while something moves.  While she sits still
    // it only has to come back for the next idle gesture or blink and for the
    // turn of the minute, so it sleeps until then (a new animation brings the
    // 50 ms back at once): an idle Pemi costs next to nothing.
    if (!animationRunning_) return;
    int period = 50;
    if (!character_->NeedsTicks()) {
        int64_t wait = character_->UntilIdleCheck(tickClock_.elapsed());
        if (!ClockSimulated()) {
            const int64_t ms = QDateTime::currentMSecsSinceEpoch() % 60000;
            wait = std::min<int64_t>(wait, 60000 - ms + 5);
        }
        period = static_cast<int>(std::clamp<int64_t>(wait, 50, 2000));
    }
    if (period != tickPeriod_) {
        tickPeriod_ = period;
        SetTimer(kAnimationTimer, period);
    }
}

void CPemuView::MinuteCheckNow() { OnTimer(kAnimationTimer); }

void CPemuView::OnCommand(int id) {
    switch (id) {
        case kStartTimer:
        case cmd::kStart: StartTick(); break;
        case cmd::kStartGreeting: StartGreeting(); break;
        case cmd::kMorningGreeting: DayGreeting(true); break;
        case cmd::kMinuteScript: MinuteScript(); break;
        case cmd::kCallHer: CallHer(); break;
        case cmd::kFirstErrand: FirstErrandNotice(); break;
        case cmd::kAppear: Appear(); break;
        case cmd::kDisappear: Disappear(); break;
        case cmd::kUserOut: UserOut(); break;
        case cmd::kUserIn: UserIn(); break;
        case cmd::kBandRoom: BandRoom(false); break;
        case cmd::kBandRoomChecked: BandRoom(true); break;
        case cmd::kGesture: character_->PlayGesture(); break;
        case cmd::kBlink: character_->PlayBlink(); break;
        case cmd::kAnimationRequest: character_->RequestGesture(); break;
        case cmd::kMidiStop: frame_->Music().StopTune(true); break;
        case cmd::kMidiStart:
        case cmd::kForcedStart: frame_->Music().PlayDaily(0); break;
        case cmd::kStopAnimation:
            KillTimer(kAnimationTimer);
            animationRunning_ = false;
            break;
        case cmd::kCloseAll: CloseAllBalloons(); break;
        case 32822: case 32823: case 32824: case 32825:
            if (visiblePim_ != id - 32821) ShowPimWindow(id - 32821);
            break;
        case cmd::kViewerWatch: ViewerWatch(); break;
        case cmd::kOrderlyExit:
            frame_->Registry().WriteString(kLast, kClose, kCloseExit);
            window()->close();
            break;
        default: break;  // the commands of parts still to come
    }
}

intptr_t CPemuView::OnRequest(int code, intptr_t arg) {
    switch (code) {
        case 977: Activity(); return 0;
        case 101:
            // A PIM window was shown (1): keep the room from drawing over it;
            // the panel was hidden (0): no window any more.
            if (arg == 1) SetExcluded({19, 100, 318, 334});
            else {
                ShowPimWindow(0);
                ClearExcluded();
            }
            {
                const QPoint pt = mapFromGlobal(QCursor::pos());
                iconBar_->UpdateIcons(true, {pt.x(), pt.y()});
            }
            return 0;
        case 105: {
            static const int kBackdrop[] = {0, 0, 1, 2, 3, 4};
            character_->SetPimBackdrop(arg >= 0 && arg <= 5 ? kBackdrop[arg] : 0);
            return 0;
        }
        case 980:
            // A scene waits for a click in the room; at night it is watched.
            viewer_ = reinterpret_cast<RoomClickWaiter *>(arg);
            if (viewer_) {
                viewerStart_ = GetNowMinutes();
                SetTimer(cmd::kViewerWatch, 1000);
            }
            return 0;
        case 979: return character_->asleep ? 1 : 0;
        case 989:
            if (arg < 0) character_->RefreshIfPending();
            else character_->ShowReaction(static_cast<int>(arg), false);
            return 0;
        case 990: return GetToday();
        case 991: return MayClose() ? 0 : 1;
        case 992: SayLine(reinterpret_cast<const char *>(arg)); return 0;
        case 993: SetBackground(reinterpret_cast<const char *>(arg), 0); return 0;
        case 981: SetBackgroundFaded(reinterpret_cast<const char *>(arg)); return 0;
        case 997: return GetNowMinutes();
        case 972: character_->Condition().ChangeFriendship(static_cast<int>(arg)); return 0;
        case 998: character_->SetFriendshipAndRefresh(static_cast<int>(arg)); return 0;
        case 999: character_->SetMoodAndRefresh(static_cast<int>(arg)); return 0;
        case 986: flags_->SetFlag(reinterpret_cast<const char *>(arg)); return 0;
        case 987: flags_->ClearFlag(reinterpret_cast<const char *>(arg)); return 0;
        default: return 0;
    }
}

// ---------------------------------------------------------- balloons ----

SpokenLine CPemuView::LookUpLine(std::string_view code) {
    return lines_->FindLine(code, character_->Condition().Mood(), character_->Condition().Friendship());
}

std::optional<SpokenLine> CPemuView::LookUpLineExact(std::string_view code, std::string_view key) {
    return lines_->FindLineExact(code, key);
}

void CPemuView::AddOpenBalloon(CBalloonDialog *b) {
    if (static_cast<int>(openBalloons_.size()) < kOpenBalloonsMax) openBalloons_.push_back(b);
}

void CPemuView::RemoveOpenBalloon(CBalloonDialog *b) {
    if (!openBalloons_.empty() && openBalloons_.back() == b) {
        openBalloons_.pop_back();
        while (!openBalloons_.empty() && openBalloons_.back() == nullptr) openBalloons_.pop_back();
        return;
    }
    for (auto &entry : openBalloons_)
        if (entry == b) entry = nullptr;
}

void CPemuView::CloseAllBalloons() {
    if (pimVisitStart_ >= 0 && !openBalloons_.empty()) closeAllMark_ = true;
    dismissing_ = true;
    for (CBalloonDialog *b : openBalloons_)
        if (b) b->Post(kWmCommand, 2, 0);
    openBalloons_.clear();
    if (viewer_) {
        closeAllMark_ = true;
        ReleaseViewer();
    }
    // The balloons end first (their cancel is queued ahead of this).
    Post(kEndDismissMessage);
}

int CPemuView::SayLine(const std::string &code, bool detached, int hold_seconds) {
    CLineBalloon b(this, nullptr, code, hold_seconds);
    return b.RunModal(detached);
}

int CPemuView::SayLineKeyed(const std::string &code, const std::string &key, bool detached, int hold_seconds) {
    CLineBalloon b(this, nullptr, code, hold_seconds, {}, {}, key);
    return b.RunModal(detached);
}

int CPemuView::Bedtime() { return character_->bedtime; }
bool CPemuView::CharacterBusy() { return false; }
bool CPemuView::CharacterOnStage() { return character_->present && character_->inRoom; }
bool CPemuView::CharacterAsleep() { return character_->asleep; }
int CPemuView::Mood() { return character_->Condition().Mood(); }
int CPemuView::Friendship() { return character_->Condition().Friendship(); }
bool CPemuView::VoicesEnabled() { return frame_->VoiceBank().Enabled(); }
bool CPemuView::SpeakCode(const std::string &code) { return pemi::SpeakCode(code); }
bool CPemuView::VoiceExists() { return CurrentVoice() != nullptr; }
bool CPemuView::VoicePlaying() { return pemi::VoicePlaying(); }
bool CPemuView::VoiceHeld() { return VoiceHolds(); }
void CPemuView::StopVoice() { DiscardCurrentVoice(); }

bool CPemuView::IsIdle() const {
    if (WaitDepth() > 0 || character_->AnySlotAnimating() || pemi::VoicePlaying() || starting_) return false;
    // A balloon waiting for an answer is idle; one still speaking, or a line
    // that will close by itself, is not.
    for (CBalloonDialog *b : CBalloonDialog::Running())
        if (b->WorkingByItself()) return false;
    return true;
}

bool CPemuView::LeavingActive() {
    CCondition &c = character_->Condition();
    if (c.GoodEnding()) return false;
    if (flags_->TestFlags("goodend")) {
        c.SetGoodEnding(true);
        return false;
    }
    if (c.LeavingTrigger()) return true;
    if (!flags_->Loaded()) return daysAbsent_ > 21;
    return daysAbsent_ > 21 || flags_->TestFlags("fend");
}

}  // namespace pemi
