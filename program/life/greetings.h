// Her greetings: the start greeting (by the weekday, the absence and how the
// last run ended), the greeting that opens a day (at start and when she
// wakes up), which also runs the checks of the day, and her goodbye.
#pragma once

namespace pemi {

class CLife;
class CReminders;

class CGreetings {
public:
    CGreetings(CLife &life, CReminders &reminders);

    void StartGreeting();
    void DayGreeting(bool morning);
    // The main menu's goodbye (answer 1013): a line by the time of the
    // user's day (minutes since her wake-up), then the orderly exit.
    void Goodbye();

private:
    CLife &life_;
    CReminders &reminders_;
};

}  // namespace pemi
