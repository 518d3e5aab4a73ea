// Her greetings: the start greeting (by the weekday, the absence and how the
// last run ended) and the greeting that opens a day (at start and when she
// wakes up), which also runs the checks of the day and looks for the
// monthly scene due today.
#pragma once

namespace pemi {

class CLife;
class CScenes;

class CGreetings {
public:
    CGreetings(CLife &life, CScenes &scenes);

    void StartGreeting();
    void DayGreeting(bool morning);

private:
    CLife &life_;
    CScenes &scenes_;
};

}  // namespace pemi
