// She keeps the to-do list by talking: a new to-do (its due day, its text,
// from how many days before she reminds), a new due day or text for the one
// picked (crosser each time it is put off again), deleting it, and what she
// says when it is reported done — early, on the day or late.
#pragma once

#include <functional>
#include <string>

namespace pemi {

class BalloonHost;
class CLife;
class CPimDispatch;
class CTalkBalloon;

class CToDoTalk {
public:
    CToDoTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host);

private:
    void Enter();
    void Change();
    void Delete();
    void Finish();
    // The text (209): in a change with her line "[20S]"; with `next` the
    // step after it runs with 209 out of sight.
    int AskText(CTalkBalloon &owner, bool change, std::string *text,
                const std::function<int(CTalkBalloon &)> &next = {});
    // From how many days before the due day she reminds (210): 0-100, no
    // more than `days_left` when that is not negative.
    int AskNotice(CTalkBalloon &owner, int days_left, int *notice);

    CLife &life_;
    CPimDispatch &secretary_;
    BalloonHost &host_;
};

}  // namespace pemi
