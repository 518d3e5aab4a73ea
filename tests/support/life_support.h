// Her life without widgets: a scripted stage, a fixed clock and virtual time
// that jumps to the next timer whenever the program waits, so her
// controllers run in unit tests as they do in the program.
#pragma once

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "life/controller.h"
#include "life/life.h"
#include "life/stage.h"
#include "pemi/clock.h"
#include "pemi/messages.h"
#include "pemi/registry.h"
#include "presentation/room.h"
#include "sound/music_player.h"
#include "support/test_support.h"

namespace pemi::test {

// Time jumps to the program's next timer whenever it has nothing queued.
class VirtualTimeDriver {
public:
    VirtualTimeDriver();
    ~VirtualTimeDriver();

private:
    QTimer timer_;
};

class FixedClock : public Clock {
public:
    LocalTime Now() const override { return now; }
    void Set(int year, int month, int day, int hour, int minute);
    LocalTime now;
};

// The transcript of this test, for what shows only there (commands a click
// posts, notes).
class RecordedTranscript {
public:
    RecordedTranscript();
    ~RecordedTranscript();
    // The details of the lines of one kind ("posted", "note", ...), in order.
    std::vector<std::string> Lines(const std::string &kind) const;

private:
    std::string path_;
};

// Records what she says and asks; answers questions from a script: first
// the answers queued for the balloon's template, then those keyed by the
// line's code (cancel when the script has none).  Scenes run through to
// their end, their answers picked from `picks` (none: no pick).
class ScriptedStage : public Stage {
public:
    int Say(const std::string &code, int hold_seconds = 0, bool detached = false) override;
    int SayKeyed(const std::string &code, const std::string &key) override;
    int SayEvent(const std::string &text, bool ending) override;
    AskResult Ask(int dialog, const AskRequest &request) override;
    void CancelAllBalloons() override { ++cancels; }
    bool AnyBalloonOpen() const override { return balloonOpen; }
    int PopupMenu(int menu, Point at) override;
    bool Dismissing() const override { return false; }
    int RunScene(CSceneRun &run, SceneWorld &world, int dialog, ScenePlacement placement) override;
    void CloseWindow() override { closed = true; }
    Point Pointer() const override { return {-1, -1}; }
    void *PimHostWindow() const override { return nullptr; }

    std::map<std::string, AskResult> answers;  // by the question's code
    std::map<int, std::deque<AskResult>> queued;  // by the template, in turn
    std::deque<int> picks;                     // answers of scenes, 1-3 (0: none)
    std::vector<std::string> said;             // "code", "code key", "event text" (Big5 as UTF-8)
    std::vector<std::string> asked;            // "dialog code"
    std::vector<AskRequest> requests;          // of every question, in turn
    int popupChoice = 0;                       // the command the next pop-up menu answers
    std::vector<std::string> popups;           // "menu x,y"
    std::vector<std::string> scenes;           // "dialog top|bottom", then what each showed
    std::function<void()> duringEvent;          // run while an event line is on show
    std::function<void(int dialog)> duringAsk;  // run while a question is on show
    int cancels = 0;
    bool closed = false;
    bool balloonOpen = false;
};

// Her life (the controller and all its subsystems) with the tick running,
// in a fresh user folder; nothing shown, the PIM library not opened.
class LifeFixture {
public:
    LifeFixture();
    ~LifeFixture();
    // Puts her in her room, present and awake, with this condition.
    void AtHome(int mood, int friendship);
    // Opens the PIM library (its data in this test's folder) in a window of
    // its own whose notices reach the controller.
    void OpenPimLibrary();
    // Selects a row of a PIM window's list as a click would ("list15" the
    // to-do list, "list1081" the launcher, "list12" the day's schedules).
    bool SelectPimRow(const char *list, int row);

    // A user folder of its own, before the settings store opens it.
    struct OwnFolder {
        OwnFolder();
    } folder;
    VirtualTimeDriver time;
    CRegistryStore registry;
    CMusicPlayer music;
    FixedClock clock;
    ScriptedSource random;
    Services services{registry, nullptr, nullptr, music, clock, random};
    ScriptedStage stage;
    CRoom room{nullptr};
    CController controller{services, stage, room, ""};
    CLife *life = &controller.Life();
    std::unique_ptr<QWidget> pimHost;
};

}  // namespace pemi::test
