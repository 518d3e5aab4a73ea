// Her greetings: the start greeting (by the weekday, the absence and how the
// last run ended) and the greeting that opens a day (at start and when she
// wakes up), which also runs the checks of the day.
#pragma once

namespace pemi {

class CLife;

class CGreetings {
public:
    explicit CGreetings(CLife &life);

    void StartGreeting();
    void DayGreeting(bool morning);

private:
    CLife &life_;
};

}  // namespace pemi
