/*
 * Implements the acts that CLife's subsystems share. It reads the clock into day numbers and
 * minutes, decides whether she is leaving, and keeps the monitor's status and the user's activity.
 * It switches room pictures, including a fade that first hides her when the new room cannot show
 * her. It shows one PIM window at a time and posts commands and timers to the controller. Room
 * changes go through SetBackground, so the character's own background field stays in step with the
 * room.
 */
#include "life/life.h"

#include <strings.h>

#include "PemiPim.h"
#include "life/viewer.h"
#include "pemi/calendar.h"
#include "pemi/messages.h"
#include "pemi/transcript.h"
#include "sound/voice.h"

namespace pemi {

CLife::CLife(Services &services, Stage &stage_, CRoom &room_, MessageTarget &controller_, std::string command_line)
    : svc(services),
      stage(stage_),
      room(room_),
      controller(controller_),
      flags(&services.registry),
      character(room_, room_.Sprites(), &services.registry, &flags, services.pictures, services.random),
      errands(services.registry, flags, character.Condition(), services.random),
      iconBar(room_.Sprites(), &controller_,
              [](int k) {
                  // The icon bar asks by kind number whether a PIM window is open, using the
                  // numbering of ShowPimWindow (1 calendar to 4 launcher); any other kind counts
                  // as closed.
                  switch (k) {
                      case 1: return IsPimCalendar() != 0;
                      case 2: return IsPimAddress() != 0;
                      case 3: return IsPimToDo() != 0;
                      case 4: return IsPimLaunchar() != 0;
                      default: return false;
                  }
              },
              [this] { return stage.Pointer(); }),
      commandLine_(std::move(command_line)) {
    // This is set in the body rather than the initializer list because the callback calls back
    // into this CLife.
    character.leavingActive = [this] { return LeavingActive(); };
    album = [] { Transcript("note", "the album comes later"); };
    // Each flag list that the story flags report is noted in the transcript.
    flags.notify = [](const std::string &list) { Transcript("flags", list); };
}

CLife::~CLife() = default;

// The whole command line is compared with the option, ignoring case, so an option matches only
// when it is the only text given.
bool CLife::Option(const char *option) const { return ::strcasecmp(commandLine_.c_str(), option) == 0; }

// ------------------------------------------------------------- time ----

int CLife::Today(int *year, int *month, int *day) const {
    const LocalTime t = Now();
    if (year) *year = t.year;
    if (month) *month = t.month;
    if (day) *day = t.day;
    // The day number from calendar::DaysCount; NowAbsolute and ErrandToday use the same count.
    return calendar::DaysCount(t.year, t.month, t.day);
}

int CLife::NowMinutes(int *hour, int *minute) const {
    const LocalTime t = Now();
    if (hour) *hour = t.hour;
    if (minute) *minute = t.minute;
    // For example, 13:05 gives 785.
    return t.hour * 60 + t.minute;
}

// Minutes counted from day zero: the day number times 1440, plus the minute of the day.
long CLife::NowAbsolute() const { return static_cast<long>(Today()) * 1440 + NowMinutes(); }

ErrandDay CLife::ErrandToday() const {
    // The clock is read once, so every field comes from the same instant; `now` uses the same
    // formula as NowAbsolute.
    const LocalTime t = Now();
    ErrandDay d;
    d.year = t.year;
    d.month = t.month;
    d.day = t.day;
    d.hour = t.hour;
    d.minute = t.minute;
    d.dayNumber = calendar::DaysCount(t.year, t.month, t.day);
    d.weekday = calendar::DayOfWeek(t.year, t.month, t.day);
    d.now = static_cast<long>(d.dayNumber) * 1440 + d.hour * 60 + d.minute;
    return d;
}

// ------------------------------------------------------- her state ----

bool CLife::LeavingActive() {
    // A good ending always wins over every leaving cause, whether the condition already records it
    // or it is found as the goodend flag (and then recorded).
    CCondition &c = character.Condition();
    if (c.GoodEnding()) return false;
    if (flags.TestFlags("goodend")) {
        c.SetGoodEnding(true);
        return false;
    }
    if (c.LeavingTrigger()) return true;
    // Before the flags are loaded, only an absence of more than 21 days counts; after loading, the
    // fend flag counts too. For example, 22 days absent gives true either way.
    if (!flags.Loaded()) return start.daysAbsent > 21;
    return start.daysAbsent > 21 || flags.TestFlags("fend");
}

void CLife::Monitor(const char *status) {
    Transcript("monitor", status);
    // The status is stored before the listener runs, so Status() already answers with the new
    // report.
    status_ = status;
    if (statusReported) statusReported();
}

void CLife::Activity() {
    // An idleMark of -1 means the idle reaction ran. The first activity after it, while she is
    // present, gives the daily recovery and seats her again. Every activity then stores the
    // current minute.
    if (run.idleMark < 0 && character.present) {
        character.Condition().DailyRecovery();
        character.ChairIn();
        character.ShowResting(true, false, false);
    }
    run.idleMark = NowMinutes();
}

// --------------------------------------------------------- the room ----

bool CLife::SetBackground(const std::string &picture, int effect) {
    const bool loaded = room.SetBackground(picture, effect);
    // The picture is recorded even when loading failed, so the character follows the picture that
    // was asked for.
    character.background = picture;
    return loaded;
}

void CLife::SetBackgroundFaded(const std::string &picture) {
    // Nothing happens when the new picture's resource name equals the name of the one on show.
    if (PictureResourceName(picture) == PictureResourceName(room.BackgroundName())) return;
    CCharacter &c = character;
    // The wait depth is raised for the whole fade and lowered again at the end.
    c.SetWaitDepth(c.WaitDepth() + 1);
    // For a room she cannot be seen in, her background is set first, running animations are
    // allowed to finish, and then she is hidden.
    const bool allows = RoomAllowsCharacter(picture);
    if (!allows) c.background = picture;
    WaitUntil([&] { return !c.AnySlotAnimating(); });
    if (!allows && c.present) c.ShowExpressionChecked(kHiddenExpression, false, true, false);
    const std::string old = room.BackgroundName();
    auto frame = [&](const std::string &pic, int effect) {
        // Each frame the room actually shows is held for 40 ms.
        if (room.ShowFadeFrame(pic, effect)) PumpFor(40);
    };
    // Four frames out of the old picture and five into the new one, then the new picture is set
    // plainly with effect 0.
    for (int e : {1, 2, 3, 4}) frame(old, e);
    for (int e : {5, 4, 3, 2, 1}) frame(picture, e);
    SetBackground(picture, 0);
    c.SetWaitDepth(c.WaitDepth() - 1);
}

void CLife::BandRoom(bool only_over_day_or_night_rooms) {
    int h = 0;
    NowMinutes(&h);
    // With the flag set, only a day or night room is ever replaced.
    if (only_over_day_or_night_rooms && !IsDayOrNightRoom(Background())) return;
    const std::string band = RoomForHour(h, LeavingActive());
    // The band room is set only when its resource name differs from the one on show.
    if (PictureResourceName(band) != PictureResourceName(Background())) SetBackground(band);
}

void CLife::Appear() {
    CCharacter &c = character;
    // Nothing is done while she is away on an errand or leaving.
    if (c.awayOnErrand || LeavingActive()) return;
    int h = 0;
    NowMinutes(&h);
    // The room is dark only while she is asleep and pimDepth is zero.
    const bool dark = c.asleep && c.pimDepth == 0;
    SetBackground(dark ? RoomPicture(Room::Night) : RoomForHour(h, false));
    c.ShowResting(true, true, false);
}

void CLife::Disappear() {
    CCharacter &c = character;
    c.ShowResting(false, true, false);
    // While she is asleep with pimDepth zero, the room fades to her sleeping room, or, when she is
    // not in the room, the PIM is hidden and the room fades to the outdoor picture.
    if (c.asleep && c.pimDepth == 0) {
        if (c.inRoom) {
            SetBackgroundFaded(RoomPicture(Room::Asleep1));
        } else {
            HidePim();
            SetBackgroundFaded(RoomPicture(Room::Outdoor));
        }
    }
}

void CLife::UserOut() {
    character.ChairOut();
    SetBackgroundFaded(RoomPicture(Room::Outdoor));
    character.inRoom = false;
}

void CLife::UserIn() {
    int h = 0;
    NowMinutes(&h);
    const bool dark = character.asleep && character.pimDepth == 0;
    SetBackgroundFaded(dark ? RoomPicture(Room::Night) : RoomForHour(h, LeavingActive()));
    character.inRoom = true;
}

void CLife::Knock() { SpeakFile("nock.wav", true, svc.voices); }

// ---------------------------------------------------- PIM windows ----

void CLife::ShowPimWindow(int kind) {
    // Asking for the window already on show does nothing.
    if (kind == visiblePim_) return;
    character.SetPimBackdrop(kind);
    switch (visiblePim_) {
        case 1: HidePimCalendar(); break;
        case 2: HidePimAddress(); break;
        case 3: HidePimToDo(); break;
        case 4: HidePimLaunchar(); break;
        // visiblePim_ starts at -1, so the first call hides all four windows, whatever the library
        // showed before.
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
    RefreshIcons();
}

void CLife::RefreshIcons() { iconBar.UpdateIcons(true); }

// -------------------------------------------------- the controller ----

void CLife::Post(Command c) { controller.PostCommand(ToInt(c)); }

void CLife::PostNoted(Command c) {
    Transcript("posted", std::to_string(ToInt(c)));
    Post(c);
}

void CLife::PostEvent(Command c) {
    // The event is recorded before posting, so EventPending is already true when the controller
    // handles it.
    eventPending_ = ToInt(c);
    PostNoted(c);
}
void CLife::SetTimer(int id, int ms) { controller.SetTimer(id, ms); }
void CLife::KillTimer(int id) { controller.KillTimer(id); }

void CLife::ReleaseViewer() {
    // A viewerId of 0 means no scene window is waiting.
    if (!viewerId) return;
    RoomClickWaiter *v = RoomClickWaiter::Find(viewerId);
    // The id is cleared and the watch timer killed before RoomClicked, so the waiter's reaction
    // finds no viewer left and no watch tick follows.
    viewerId = 0;
    KillTimer(timer_id::kViewerWatch);
    // When Find returns null, only the bookkeeping is cleared.
    if (v) v->RoomClicked();
}

}  // namespace pemi
