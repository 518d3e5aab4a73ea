// She keeps the address book by talking: a new card field by field (with
// her remarks on the person's star sign and blood type, and on how many
// people, and how many women, she has entered), the chosen fields of the
// card picked, deleting it, finding cards.
#pragma once

#include <string>
#include <vector>

#include "PemiPimRecords.h"
#include "conversations/talk_balloon.h"

namespace pemi {

class BalloonHost;
class CLife;
class CPimDispatch;

class CAddressTalk {
public:
    CAddressTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host);

private:
    void Enter();
    void Change();
    void Delete();
    void Search();
    // The steps of `stations` (card steps 0-17, kSex, kCompany) in turn
    // with `owner` out of sight, filling `card`: 1172 when the card is
    // complete, 1170 back before the first, 2 stopped.
    int RunSteps(CTalkBalloon &owner, const std::vector<int> &stations, bool change, PimAddressCard &card);
    int AskStation(CTalkBalloon &owner, int station, bool change, bool last, PimAddressCard &card);
    int AskText(CTalkBalloon &owner, int step, bool last, PimAddressCard &card);
    int AskSex(CTalkBalloon &owner, PimAddressCard &card);
    int AskBirthday(CTalkBalloon &owner, bool change, bool last, PimAddressCard &card);
    int AskBlood(CTalkBalloon &owner, bool change, bool last, PimAddressCard &card);
    // What she says of a woman's star sign (a chance of 80 %); true when
    // the chance was taken (no blood-type remark then).
    bool StarSignRemark(CTalkBalloon &b, int month, int day);
    void BloodRemark(CTalkBalloon &b, const std::string &type, bool woman);

    CLife &life_;
    CPimDispatch &secretary_;
    BalloonHost &host_;
    bool signTaken_ = false;  // in this entry
};

// The birthday balloon's preset from a card's stored "y/m/d": read as far
// as it goes, what cannot be read is 1990/1/1's part, a day the month
// lacks its last day.
Ymd BirthdayPreset(const std::string &stored);

// Which of the twelve signs a birthday falls in: 'A' (21 January - 18
// February) to 'K' (23 November - 21 December); 0 for 22 December - 20
// January, of which she says nothing.
char StarSign(int month, int day);
// The line category of a blood-type remark for the person's type and the
// user's: "[52A]" and so on (a woman's card the second column); nullptr for
// a type she has nothing to say about.
const char *BloodRemarkCode(const std::string &person, const std::string &user, bool woman);

}  // namespace pemi
