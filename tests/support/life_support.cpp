#include "support/life_support.h"

#include <cstdlib>
#include <limits>

#include "life/scene_run.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/timebase.h"

namespace pemi::test {

VirtualTimeDriver::VirtualTimeDriver() {
    UseVirtualTime(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (PendingWork() == 0) AdvanceVirtualTime(std::numeric_limits<int64_t>::max());
    });
    timer_.start();
}

VirtualTimeDriver::~VirtualTimeDriver() {
    timer_.stop();
    UseVirtualTime(false);
}

void FixedClock::Set(int year, int month, int day, int hour, int minute) {
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = hour;
    now.minute = minute;
    now.weekday = calendar::DayOfWeek(year, month, day);
}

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
    if (duringEvent) duringEvent();
    return 1;
}

int ScriptedStage::RunScene(CSceneRun &run, SceneWorld &world, int dialog, ScenePlacement placement) {
    scenes.push_back(std::to_string(dialog) + (placement == ScenePlacement::Top ? " top" : " bottom"));
    for (;;) {
        switch (run.Step(world)) {
            case CSceneRun::Halt::Text: {
                std::string shown;
                for (const std::string &l : run.Lines()) shown += (shown.empty() ? "" : "/") + Big5ToUtf8(l);
                scenes.push_back(shown);
                break;
            }
            case CSceneRun::Halt::Choice: {
                const int pick = picks.empty() ? 0 : picks.front();
                if (!picks.empty()) picks.pop_front();
                scenes.push_back("pick " + std::to_string(pick));
                run.SetChoice(pick - 1);
                break;
            }
            case CSceneRun::Halt::Wait: return 1172;
            case CSceneRun::Halt::End: return 2;
        }
    }
}

AskResult ScriptedStage::Ask(int dialog, const AskSpec &spec) {
    const std::string code = Big5ToUtf8(spec.code);
    asked.push_back(std::to_string(dialog) + " " + code);
    auto it = answers.find(code);
    return it == answers.end() ? AskResult{} : it->second;
}

LifeFixture::OwnFolder::OwnFolder() {
    static int count = 0;
    const std::string base = TempFolder() + "/life-" + std::to_string(++count);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
}

LifeFixture::LifeFixture() {
    clock.Set(2026, 12, 14, 12, 0);
    life->flags.Load();
    life->run.animationRunning = true;
    controller.SetTimer(timer_id::kAnimation, 50);
}

LifeFixture::~LifeFixture() = default;

void LifeFixture::AtHome(int mood, int friendship) {
    life->character.Condition().SetMood(mood);
    life->character.Condition().SetFriendship(friendship);
    life->character.Place();
    life->ShowRoom(BandRoom(clock.now.hour, false));
    life->character.ShowResting(true, true, false);
}

}  // namespace pemi::test
