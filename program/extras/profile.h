// What she asks of the user and what the user may change: the profile
// questions of the opening (given name, birthday with the star sign, blood
// type, bedtime: balloons 273-276 in a chain, each hiding while the next
// runs and showing again when that one is left with "回去") and the
// settings balloon (294) behind command 32850.
#pragma once

#include "extras/profile_rules.h"

namespace pemi {

class CLife;
class BalloonHost;

class CProfile {
public:
    CProfile(CLife &life, BalloonHost &host);
    ~CProfile();

    // The question chain; true with every answer when it was completed (the
    // family name is left as it was).
    bool AskProfile(Profile *answers);
    // The settings balloon: true when the user confirmed (its nine values
    // are then written).
    bool EditSettings();

private:
    CLife &life_;
    BalloonHost &host_;
};

}  // namespace pemi
