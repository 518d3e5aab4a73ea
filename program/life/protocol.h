// The controller's vocabulary, in one place: the commands (posted by the
// controller to itself, by balloons, menus, the icon bar and the tester),
// the requests of the request message (kWmPemiRequest: from balloons, scene
// players, the monitor window and the PIM library), the PIM library's
// notices, the notices the controller sends the monitor window, and the
// controller's own timers.  Every number is the one the stored settings,
// menus and the PIM library already speak; nothing else in the program
// writes one as a bare literal.
#pragma once

#include <cstdint>

#include "PemiPim.h"
#include "pemi/messages.h"

namespace pemi {

enum class Command : int {
    // PIM windows: 32772/32777/32778 show a window and open its new-entry
    // dialog; 32773-32776 and 32822-32825 show a window.
    NewSchedule = 32772,
    ShowAddressBook = 32773,
    ShowCalendar = 32774,
    ShowToDo = 32775,
    ShowLauncher = 32776,
    NewAddress = 32777,
    NewToDo = 32778,
    CalendarIcon = 32822,
    AddressIcon = 32823,
    ToDoIcon = 32824,
    LauncherIcon = 32825,

    CallHer = 32826,              // calling her: the main menu
    StartGreeting = 32827,
    ScheduleReminders = 32829,
    ToDoReminders = 32830,
    MinuteScript = 32831,
    BalloonShow = 32832,          // the balloons' own commands
    BalloonHide = 32833,
    Appear = 32837,
    Disappear = 32838,
    Gesture = 32839,
    Blink = 32840,
    MidiStop = 32842,
    MidiStart = 32843,
    BalloonShowToo = 32844,
    BalloonHideToo = 32845,
    StopAnimation = 32846,
    DropStart = 32847,            // listed, handled by nobody
    UserOut = 32848,
    UserIn = 32849,
    Settings = 32850,
    AnniversaryReminders = 32851,
    BalloonStartIdle = 32852,
    BalloonStopIdle = 32853,
    CloseAll = 32854,
    Opening = 32855,              // listed, handled by nobody
    TopicAlbum = 32856,
    BasicAnniversaries = 32857,   // does nothing
    TopicPemi = 32858,
    TopicPoster = 32859,
    TopicDoll = 32860,
    TopicBook = 32861,
    ShowAlbum = 32862,
    TopicDesk = 32863,
    BandRoom = 32864,
    BandRoomChecked = 32865,
    MorningGreeting = 32868,
    Letter = 32869,
    OrderlyExit = 32870,
    Farewell = 32871,
    FarewellDone = 32872,
    LetterPause = 32873,          // a timer of the letter
    AnimationRequest = 32874,
    ForcedStart = 32875,
    FarewellStep2 = 32876,
    FarewellStep3 = 32877,
    Start = 32878,
    FirstErrand = 32879,
    ViewerWatch = 32880,
    LetterDone = 32881,
    Bonus1 = 32882,
    Bonus2 = 32883,
    Bonus3 = 32884,
    About = 57664,
    Exit = 57665,
};

enum class Request : int {
    // 100-105: the PIM library's notices (PimNotice below).
    ChangeFriendship = 972,
    PlayTuneRepeated = 974,       // text: the tune
    ShowReactionByName = 975,     // text: a reaction name
    UserActivity = 977,
    IsAsleep = 979,
    WatchViewer = 980,            // a viewer waiting for a click in the room
    SetBackgroundFaded = 981,     // text: the picture
    PlayTuneOnce = 982,           // text: the tune
    ClearFlag = 986,              // text: the flag (the monitor's buttons decide)
    SetFlag = 987,                // text: the flag
    ResetEvents = 988,
    Reaction = 989,               // an expression index, -1: back to resting
    Today = 990,
    IsBusy = 991,
    Say = 992,                    // text: the line
    SetBackground = 993,          // text: the picture
    Minute = 997,
    SetFriendship = 998,
    SetMood = 999,
};

// The PIM library's notices to its host (values of PemiPim.h).
enum class PimNotice : int {
    Visit = 100,  // a command for the host with no window behind it
    Shown = PIM_NOTICE_SHOWN,
    Picked = PIM_NOTICE_PICKED,
    AskCommand = PIM_NOTICE_ASK_COMMAND,
    RunCommand = PIM_NOTICE_RUN_COMMAND,
    Panel = PIM_NOTICE_PANEL,
};

// What the PIM library asks her to do with request 104 (values of
// PemiPim.h); 31 is her own: the launcher's lead-in, as main menu answer
// 1011 runs it.
enum class PimAction : int {
    EditCard = PIM_ACTION_EDIT_CARD,
    NewCard = PIM_ACTION_NEW_CARD,
    DeleteCard = PIM_ACTION_DELETE_CARD,
    NewSchedule = PIM_ACTION_NEW_SCHEDULE,
    DeleteSchedule = PIM_ACTION_DELETE_SCHEDULE,
    EditSchedule = PIM_ACTION_EDIT_SCHEDULE,
    NewToDo = PIM_ACTION_NEW_TODO,
    DeleteToDo = PIM_ACTION_DELETE_TODO,
    EditToDo = PIM_ACTION_EDIT_TODO,
    DeleteLaunch = PIM_ACTION_DELETE_LAUNCH,
    LauncherMenu = 31,
};

// Messages of their own (WM_USER + n), beyond commands, requests and timers.
enum class Message : uint32_t {
    // The high half of the word parameter names a PIM window (1-4) to show.
    ShowPimWindow = kWmUser + 100,
};

// What the controller tells the monitor window (when it exists).
enum class MonitorNotice : int {
    Status = 976,
    Minute = 978,
    Date = 983,
    Flags = 985,
    ErrandWeekday = 995,
    ErrandDate = 996,
    Friendship = 998,
    Mood = 999,
};

// The controller's own timers.  A one-shot timer that posts a command when
// it fires carries that command's number.
namespace timer_id {
constexpr int kAnimation = 1;    // the 50 ms tick
constexpr int kStart = 310;      // start-up: one second after the first picture
constexpr int kOrderlyExit = 311;  // an orderly exit waiting for the running handlers
constexpr int kLetterPause = static_cast<int>(Command::LetterPause);
constexpr int kViewerWatch = static_cast<int>(Command::ViewerWatch);
constexpr int kFarewellStep2 = static_cast<int>(Command::FarewellStep2);
}  // namespace timer_id

constexpr int ToInt(Command c) { return static_cast<int>(c); }
constexpr int ToInt(Request r) { return static_cast<int>(r); }
constexpr int ToInt(PimNotice n) { return static_cast<int>(n); }
constexpr int ToInt(MonitorNotice n) { return static_cast<int>(n); }
constexpr int ToInt(PimAction a) { return static_cast<int>(a); }
constexpr uint32_t ToUint(Message m) { return static_cast<uint32_t>(m); }

// The requests and the PIM notices share one message: no number twice.
static_assert(ToInt(Request::UserActivity) == PIM_NOTICE_PAINTED);
static_assert(ToInt(Request::Today) == PIM_NOTICE_TODAY);
static_assert(ToInt(Request::Say) == PIM_NOTICE_SAY);
static_assert(ToInt(Request::Minute) == PIM_NOTICE_MINUTE);
static_assert(ToInt(PimNotice::Panel) < ToInt(Request::ChangeFriendship));
static_assert(ToInt(Command::NewSchedule) > ToInt(Request::SetMood));
static_assert(ToUint(Message::ShowPimWindow) != kWmPemiRequest);
// Timers of the controller never collide with the ones named by commands.
static_assert(timer_id::kStart != timer_id::kAnimation && timer_id::kStart < ToInt(Command::NewSchedule));

}  // namespace pemi
