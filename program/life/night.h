// Her night: going to bed at the user's bedtime (and the evening question
// that decides whether the user stays), sleeping, the pictures of the dark
// room, waking up; calls and knocks while she sleeps, and the PIM visit she
// allows at night; the watch over a scene left open late.
#pragma once

namespace pemi {

class CLife;
class CScenes;

class CNight {
public:
    CNight(CLife &life, CScenes &scenes);

    // Bedtime has come (minute t): she says good night and goes to bed.
    void Bedtime(int t);
    void WakeUp(int t);
    // While she sleeps: now and then another picture of the dark room.
    void NightPictures(int t);
    // The user calls her while she sleeps.
    void CallWhileAsleep();
    void GoToBed();

private:
    void BedtimeAnswers();
    void PimVisit();
    void LetIn(bool step_out_first);
    void WatchViewer();

    CLife &life_;
    CScenes &scenes_;
};

}  // namespace pemi
