// Anniversaries by talking: she adds a yearly, monthly, weekly or daily one
// (its date or time, how early she starts telling, its name), lists them to
// change a name or a frequency, and to delete one.
#pragma once

#include <string>

#include "PemiPimRecords.h"

namespace pemi {

class BalloonHost;
class CLife;
class CTalkBalloon;

class CAnniversaryTalk {
public:
    CAnniversaryTalk(CLife &life, BalloonHost &host);
    // The anniversary menu (295) and what its answer asks for.
    void Run();

    // What an anniversary is being given: its kind (1 yearly, 2 monthly,
    // 3 weekly, 4 daily) and values, filled in step by step.
    struct Frequency {
        bool change = false;   // changing one: no name is asked, nothing written by the steps
        int kind = 0;
        int month = 1, day = 1, hour = 0, minute = 0, notice = 0;
        int weekday = -1;      // the weekday to offer first, -1 none
        std::string name;      // Big5
    };

private:
    int AskKind(CTalkBalloon &owner, Frequency &f);
    int Yearly(CTalkBalloon &kinds, Frequency &f);
    int Monthly(CTalkBalloon &kinds, Frequency &f);
    int Weekly(CTalkBalloon &kinds, Frequency &f);
    int Daily(CTalkBalloon &kinds, Frequency &f);
    // After the kind's own steps: the name and the new anniversary written
    // (only while adding); `said` is her line once it is written.
    int Finish(CTalkBalloon &step, Frequency &f, const char *said);
    // A yearly or monthly date taken: how many days ahead she tells (up to
    // `most`, balloon `dialog`), then Finish; `step` follows the answer.
    void NoticeThenName(CTalkBalloon &step, Frequency &f, int dialog, int most, const char *said);
    int Change(CTalkBalloon &menu);
    int Delete(CTalkBalloon &menu);
    // The list of anniversaries (308) with her line `code`; answers 1 with
    // the one chosen.
    int Choose(CTalkBalloon &owner, const char *code, PimScheduleInfo *chosen);

    CLife &life_;
    BalloonHost &host_;
};

// Writes an anniversary with the values its kind keeps (a month only for a
// yearly one, a time only for a daily one, notice 1 for a weekly one): a new
// one when `slot` is -1.  False when the library refused.
bool WriteAnniversary(const CAnniversaryTalk::Frequency &f, int slot);

// A row of the anniversary list: "每年 12月25日\t聖誕節\t<slot>\t<ordinal>"
// and so on (the numbers stay out of sight), empty for a kind it cannot
// show (a weekday outside 0-6 among them).
std::string AnniversaryRow(const PimScheduleInfo &a, int ordinal);

}  // namespace pemi
