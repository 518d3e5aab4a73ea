// Her life: what the controllers of her day share — the services, the stage
// and the room, her character, story flags, lines and errands, the state of
// this run — and the small acts they all use (the time, saying a line,
// changing the room, showing a PIM window).  Each subsystem (start-up, day,
// night, greetings, PIM windows, ...) is a class of its own that registers
// what it handles with the dispatcher held here.
#pragma once

#include <functional>
#include <string>

#include "character/character.h"
#include "character/daily_cycle.h"
#include "character/hidden_words.h"
#include "character/rooms.h"
#include "life/dispatcher.h"
#include "life/services.h"
#include "life/stage.h"
#include "pemi/clock.h"
#include "presentation/icon_bar.h"
#include "presentation/room.h"
#include "text/line_table.h"
#include "text/story_flags.h"

namespace pemi {

class MessageTarget;

class CLife {
public:
    // `controller` is the target commands are posted to and timers armed on.
    CLife(Services &services, Stage &stage, CRoom &room, MessageTarget &controller, std::string command_line);
    ~CLife();
    CLife(const CLife &) = delete;
    CLife &operator=(const CLife &) = delete;

    Services &svc;
    Stage &stage;
    CRoom &room;
    MessageTarget &controller;
    Dispatcher dispatcher;

    CStoryFlags flags;
    CCharacter character;
    CLineTable lines;
    CErrands errands;
    CHiddenWords hiddenWords;
    CIconBar iconBar;

    // The start of this run, as start-up found it.
    struct StartState {
        bool starting = true;        // until the start greeting has run
        bool openingDue = false;     // no profile yet (or "-start")
        bool openingRan = false;     // the opening played in this run
        int lastBootDay = 0;         // day number of the previous start, 0 when none
        int daysAbsent = 0;
        bool sleepLocked = false;
        bool closedAbnormally = false;
        bool bootErased = false;     // the start-date dialog of "-wait" erased the last start
        bool errandCommit = true;    // the start of the day may still send her out
    } start;

    // What runs now: the minute check waits while any of these holds.
    struct RunState {
        int busyDepth = 0;
        bool albumBusy = false;
        int lastMinute = -1;         // the minute the check last saw; -1 until the day greeting
        int idleMark = 0;            // minute of the last activity; -1 after the idle reaction
        bool animationRunning = false;
        int checkMinute = -1;        // the minute a schedule check asks about (request 997); -1: now
        bool exitPending = false;    // an orderly exit waits for the running handlers to return
    } run;

    // Her night.
    struct NightState {
        int calls = 0;               // calls since bedtime
        int lastBackgroundChange = 0;
        int pimVisitStart = -1;      // minute a PIM visit began, -1 when none
        bool closeAllMark = false;   // every balloon was closed during a PIM visit
    } night;

    // A scene window waiting for a click in the room (request 980).
    int viewerId = 0;
    int viewerStart = 0;

    // The main menu: set by the menus; answers the item chosen (0 none).
    std::function<int()> mainMenu;
    // The main menu's goodbye (answer 1013) and album (1014).
    std::function<void()> goodbye;
    std::function<void()> album;

    // -- time
    LocalTime Now() const { return svc.clock.Now(); }
    // The day number (and the date) and the minute of the day.
    int Today(int *year = nullptr, int *month = nullptr, int *day = nullptr) const;
    int NowMinutes(int *hour = nullptr, int *minute = nullptr) const;
    long NowAbsolute() const;
    ErrandDay ErrandToday() const;
    NightWindows Night() const { return NightWindows(character.bedtime); }
    bool Asleep(int t) const { return Night().Sleeping(t, start.sleepLocked); }
    bool FirstStartOfDay() const { return start.lastBootDay == 0 || start.daysAbsent != 0; }

    // -- her state
    bool LeavingActive();
    void Monitor(const char *status);
    // The monitor's last report (UTF-8), and who hears of every report (the
    // tray icon).
    const std::string &Status() const { return status_; }
    std::function<void()> statusReported;
    // A click, a key, a balloon answered: the user is here.
    void Activity();

    // -- lines
    int Say(const std::string &code, int hold_seconds = 0, bool detached = false) {
        return stage.Say(code, hold_seconds, detached);
    }
    int SayKeyed(const std::string &code, const std::string &key) { return stage.SayKeyed(code, key); }

    // -- the room
    bool SetBackground(const std::string &picture, int effect = 0);
    // Faded out and in; she leaves the view first when the new room is not
    // one she can be seen in.
    void SetBackgroundFaded(const std::string &picture);
    void ShowRoom(Room r) { SetBackground(RoomPicture(r)); }
    const std::string &Background() const { return room.BackgroundName(); }
    // The room of the time band when another is on show.
    void BandRoom(bool only_over_day_or_night_rooms);
    void Appear();
    void Disappear();
    void UserOut();
    void UserIn();
    void Knock();

    // -- the PIM windows: 0 none, 1 calendar, 2 address book, 3 to-do list,
    // 4 launcher.
    void ShowPimWindow(int kind);
    int VisiblePimWindow() const { return visiblePim_; }
    // The icon bar follows the pointer (after a window opened or closed).
    void RefreshIcons();

    // -- the controller
    void Post(Command c);
    // Posts a command the user set off (a click, a menu entry, an entry
    // added); the transcript notes it.
    void PostNoted(Command c);
    // One of her events (a click on her or an object of her room): pending
    // until its handler has run, so that clicks meanwhile start no other.
    // The controller ends it once the command has been dispatched; a handler
    // that hands its work on may end it sooner with EventDone.
    void PostEvent(Command c);
    bool EventPending() const { return eventPending_ != 0; }
    int PendingEvent() const { return eventPending_; }
    void EventDone() { eventPending_ = 0; }
    // Runs a command at once (as the controller's own handlers do).
    void Run(Command c) { dispatcher.RunCommand(ToInt(c)); }
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool Option(const char *option) const;
    // Releases the scene window waiting for a click in the room.
    void ReleaseViewer();

private:
    std::string commandLine_;
    int visiblePim_ = -1;
    std::string status_;
    int eventPending_ = 0;
};

}  // namespace pemi
