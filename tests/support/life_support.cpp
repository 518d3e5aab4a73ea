#include "support/life_support.h"

#include <cstdlib>
#include <limits>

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

AskResult ScriptedStage::Ask(int dialog, const AskRequest &request) {
    const std::string code = Big5ToUtf8(request.code);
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
