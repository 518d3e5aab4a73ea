/*
 * Runs the life controller in unit tests with no real time and no real stage. VirtualTimeDriver
 * switches the program to virtual time and, whenever the event loop has no pending work, advances
 * it so waits end at once. RecordedTranscript opens a numbered transcript file in the test folder
 * and reads its lines back by kind. ScriptedStage records everything said, asked, shown and popped
 * up, and answers from its maps and queues. LifeFixture builds its members in declaration order,
 * so OwnFolder sets the XDG variables before the registry store and the controller that read them
 * exist.
 */
#include "support/life_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "PemiPim.h"
#include "life/scene_run.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"

namespace pemi::test {

// A zero-interval timer fires on every pass of the event loop, so the check below runs each time
// the program goes idle.
VirtualTimeDriver::VirtualTimeDriver() {
    UseVirtualTime(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [] {
        // Time moves only when nothing is pending, so queued work always runs before the next
        // jump; the largest int64_t is passed as the bound of the jump.
        if (PendingWork() == 0) AdvanceVirtualTime(std::numeric_limits<int64_t>::max());
    });
    timer_.start();
}

// The timer stops before real time is restored, so no further jump can run once virtual time is
// off.
VirtualTimeDriver::~VirtualTimeDriver() {
    timer_.stop();
    UseVirtualTime(false);
}

RecordedTranscript::RecordedTranscript() {
    // The count is shared by every transcript in the process, so the files are named
    // transcript-1.txt, transcript-2.txt and so on, and no two tests share one.
    static int count = 0;
    path_ = TempFolder() + "/transcript-" + std::to_string(++count) + ".txt";
    // A failed open leaves path_ empty; Lines then opens no file and returns an empty list.
    if (!OpenTranscript(path_)) path_.clear();
}

RecordedTranscript::~RecordedTranscript() { CloseTranscript(); }

std::vector<std::string> RecordedTranscript::Lines(const std::string &kind) const {
    // "<date> <time> <kind> <detail>"
    std::vector<std::string> found;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
        // The kind starts after the second space. For "D T note hi", the first space is at 1 and
        // the second at 3, so at is 3; "note " matches at 4, and the detail starts at 3 + 4 + 2 =
        // 9, which gives "hi". A line with fewer than two spaces gives npos and is skipped.
        const size_t at = line.find(' ', line.find(' ') + 1);
        // Comparing kind plus a space keeps "note" from matching a longer kind such as "notes",
        // and skips a line with no detail after the kind.
        if (at == std::string::npos || line.compare(at + 1, kind.size() + 1, kind + " ") != 0) continue;
        found.push_back(line.substr(at + kind.size() + 2));
    }
    return found;
}

void FixedClock::Set(int year, int month, int day, int hour, int minute) {
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = hour;
    now.minute = minute;
    // The weekday is derived from the date, so Now() never reports a day that disagrees with it.
    now.weekday = calendar::DayOfWeek(year, month, day);
}

// The hold time and the detached flag are ignored, and every line counts as shown.
int ScriptedStage::Say(const std::string &code, int, bool) {
    said.push_back(Big5ToUtf8(code));
    return 1;
}

int ScriptedStage::SayKeyed(const std::string &code, const std::string &key) {
    said.push_back(Big5ToUtf8(code) + " " + Big5ToUtf8(key));
    return 1;
}

int ScriptedStage::SayEvent(const std::string &text, bool ending) {
    said.push_back("event " + Big5ToUtf8(text) + (ending ? " (ending)" : ""));
    // The hook runs inside SayEvent, so a test can inspect or change state while the event line is
    // still on show.
    if (duringEvent) duringEvent();
    return 1;
}

int ScriptedStage::RunScene(CSceneRun &run, SceneWorld &world, int dialog, ScenePlacement placement) {
    // The dialog and placement are recorded first; each halt of the scene then adds one more entry
    // after it.
    scenes.push_back(std::to_string(dialog) + (placement == ScenePlacement::Top ? " top" : " bottom"));
    for (;;) {
        switch (run.Step(world)) {
            case CSceneRun::Halt::Text: {
                std::string shown;
                // Every shown line is converted to UTF-8 and joined with "/", so one Text halt
                // gives one entry.
                for (const std::string &l : run.Lines()) shown += (shown.empty() ? "" : "/") + Big5ToUtf8(l);
                scenes.push_back(shown);
                break;
            }
            case CSceneRun::Halt::Choice: {
                const int pick = picks.empty() ? 0 : picks.front();
                if (!picks.empty()) picks.pop_front();
                scenes.push_back("pick " + std::to_string(pick));
                // Picks are 1-based and the run takes a 0-based index, so 1 to 3 become 0 to 2,
                // and an empty script (0) passes -1.
                run.SetChoice(pick - 1);
                break;
            }
            // Only Wait and End leave the loop; after Text and Choice the scene keeps stepping.
            case CSceneRun::Halt::Wait: return 1172;
            case CSceneRun::Halt::End: return 2;
        }
    }
}

AskResult ScriptedStage::Ask(int dialog, const AskRequest &request) {
    const std::string code = Big5ToUtf8(request.code);
    asked.push_back(std::to_string(dialog) + " " + code);
    requests.push_back(request);
    // The hook runs before an answer is chosen, so it can still change queued or answers for this
    // same question.
    if (duringAsk) duringAsk(dialog);
    // Answers queued for the dialog are used up one per question and take priority over answers
    // keyed by code.
    if (auto q = queued.find(dialog); q != queued.end() && !q->second.empty()) {
        const AskResult r = q->second.front();
        q->second.pop_front();
        return r;
    }
    // The answers map is keyed by the UTF-8 form of the code; when nothing matches, a default
    // AskResult is returned.
    auto it = answers.find(code);
    return it == answers.end() ? AskResult{} : it->second;
}

int ScriptedStage::PopupMenu(int menu, Point at) {
    popups.push_back(std::to_string(menu) + " " + std::to_string(at.x) + "," + std::to_string(at.y));
    // popupChoice is not used up, so every menu gets the same answer until the test changes it.
    return popupChoice;
}

LifeFixture::OwnFolder::OwnFolder() {
    static int count = 0;
    // Each fixture gets its own life-N subfolder under the process's temp folder, replacing the
    // XDG paths set at process start.
    const std::string base = TempFolder() + "/life-" + std::to_string(++count);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
}

LifeFixture::LifeFixture() {
    // The clock is fixed at noon on a set day before the flags load, so anything they compute from
    // the time is repeatable.
    clock.Set(2026, 12, 14, 12, 0);
    life->flags.Load();
    life->run.animationRunning = true;
    // The animation timer is armed at 50 ms so the tick runs under virtual time.
    controller.SetTimer(timer_id::kAnimation, 50);
}

LifeFixture::~LifeFixture() {
    // Nothing was opened unless OpenPimLibrary ran, so there is nothing to close.
    if (!pimHost) return;
    ::ClosePim();
    // The library is closed first, and only then is its host window unregistered from the
    // controller.
    UnregisterWindowTarget(pimHost.get());
}

void LifeFixture::OpenPimLibrary() {
    pimHost = std::make_unique<QWidget>();
    pimHost->resize(640, 480);
    // The host is registered with the controller before the library opens, so notices it posts
    // during the open already have a target.
    RegisterWindowTarget(pimHost.get(), &controller);
    ::OpenPim(pimHost.get(), 19, 100, static_cast<int>(kWmPemiRequest));
}

// A click on the line, as the user picks it.
bool LifeFixture::SelectPimRow(const char *list, int row) {
    // The list is found by object name among the host's descendants; when there is no host or no
    // such child, nothing is clicked.
    QWidget *w = pimHost ? pimHost->findChild<QWidget *>(list) : nullptr;
    QRect line;
    // RevealItem is called through Qt's meta-object system and must return the row's rectangle; a
    // failed call or an empty rectangle returns false.
    if (!w || !QMetaObject::invokeMethod(w, "RevealItem", Qt::DirectConnection, Q_RETURN_ARG(QRect, line),
                                         Q_ARG(int, row)) || line.isEmpty())
        return false;
    // The click goes to the innermost widget under the row's centre (such as the list's viewport),
    // with the point mapped into that widget's coordinates.
    QWidget *target = w->childAt(line.center());
    if (!target) return false;
    const QPointF at = target->mapFrom(w, line.center());
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Press and release are sent synchronously, so any handling is done by the time this returns
    // true.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    return true;
}

void LifeFixture::AtHome(int mood, int friendship) {
    life->character.Condition().SetMood(mood);
    life->character.Condition().SetFriendship(friendship);
    life->character.Place();
    // The room shown is chosen from the fixed clock's current hour.
    life->ShowRoom(BandRoom(clock.now.hour, false));
    life->character.ShowResting(true, true, false);
}

}  // namespace pemi::test
