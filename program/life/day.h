// Her day: the minute script (the room of the time band, reminders, the
// idle reaction, bedtime and waking), her errands and coming home, and what
// calling her does.
#pragma once

namespace pemi {

class CLife;
class CNight;
class CReminders;

class CDay {
public:
    CDay(CLife &life, CNight &night, CReminders &reminders);

    void MinuteScript();
    void CallHer();

private:
    void ComingHome();
    void FirstErrandStory();
    void FirstErrandNotice();
    void IdleReaction(int t);

    CLife &life_;
    CNight &night_;
    CReminders &reminders_;
};

}  // namespace pemi
