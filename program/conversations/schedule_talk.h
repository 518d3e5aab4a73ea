// She keeps the calendar by talking: entering a schedule (a time, a term or
// a plain day), finding schedules, changing and deleting the one picked,
// what to do with a day picked in the calendar, the categories, and — from
// the same menu — the anniversaries.  Each conversation is a chain of
// balloons; the library is written once, after the last answer.
#pragma once

#include <memory>
#include <vector>

#include "PemiPimRecords.h"

namespace pemi {

class BalloonHost;
class CAnniversaryTalk;
class CTalkBalloon;
class CLife;
class CPimDispatch;

class CScheduleTalk {
public:
    // Takes the schedule menus' answers from `secretary` and the days the
    // calendar reports; its balloons stand on `host`.
    CScheduleTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host);
    ~CScheduleTalk();

    // The conversation of a schedule menu's answer.  A conversation that
    // goes back to the menu asks the schedule menu again (without her
    // lead-in) and runs its answer, until one ends.
    void Run(int answer);

private:
    bool RunOne(int answer);  // true: back to the menu
    bool EnterSchedule();
    void Search();
    int ChooseFound(const std::vector<PimScheduleInfo> &found);  // a slot, -1 none
    void ChangeSchedule();
    void DeleteSchedule(bool day_picked);
    void DayChosen();
    void AwaitDay(int mode, bool month_view);
    bool Categories();
    int AddCategory(CTalkBalloon &menu);
    int DeleteCategory(CTalkBalloon &menu);
    int RenameCategory(CTalkBalloon &menu);

    CLife &life_;
    CPimDispatch &secretary_;
    BalloonHost &host_;
    std::unique_ptr<CAnniversaryTalk> anniversaries_;
};

}  // namespace pemi
