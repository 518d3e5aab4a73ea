// Her scenes on the calendar: the month scene player (the monthly scenes
// and the special days: her birthday wishes, Valentine's Day, Halloween,
// Christmas) and the bath scene player, when they are checked (start-up,
// waking, the greeting of the day) and when they play (the start of her
// day, at once, or after a few clicks on her at the scene's time); and the
// tunes the scenes ask for (requests 974 and 982).
#pragma once

#include <memory>

namespace pemi {

class CLife;
class CMemorialPlayer;

class CScenes {
public:
    explicit CScenes(CLife &life);
    ~CScenes();

    // Start-up: a special day, or on the first start of a day a bath scene,
    // queues a scene (her room then starts black).  True when one is queued.
    bool QueueAtStartUp();
    bool Queued() const;
    // The start of her day plays what start-up queued; true after a bath
    // scene (she then shows "基本05").
    bool PlayQueued();
    // She wakes up: a special day plays at once.
    void WakeUp();
    // The greeting of the day: a monthly scene due today waits for 3 to 5
    // clicks on her at its time.
    void DayGreeting();
    // A click on her has been answered: one click nearer the monthly scene.
    void ClickedHer();
    int Countdown() const { return countdown_; }

private:
    CMemorialPlayer &MonthPlayer();

    CLife &life_;
    std::unique_ptr<CMemorialPlayer> month_, bath_;
    int countdown_ = 0;
};

}  // namespace pemi
