// Her condition: mood and friendship, each -2 .. 1, read by everyone through
// their sign (惡 / 普 / 良).  Mood is her weather today; friendship is her
// trust in the long run, and when it is lowered at the bottom she leaves.
#pragma once

#include <functional>

namespace pemi {

class CRegistryStore;

class CCondition {
public:
    int Mood() const { return mood_; }
    int Friendship() const { return friendship_; }
    bool Absorb() const { return absorb_; }
    bool GoodEnding() const { return goodEnding_; }
    bool LeavingTrigger() const { return leavingTrigger_; }
    void SetGoodEnding(bool on) { goodEnding_ = on; }

    // Clamped to -2 .. 1; the monitor is told (request 999 / 998).
    void SetMood(int v);
    void SetFriendship(int v);
    // The first unforced drop of one step is swallowed (absorb); the next
    // one counts.  Rises, forced changes and drops of two or more always apply.
    void ChangeMood(int d, bool forced);
    // Returns the leaving trigger: set when friendship is lowered while at -2
    // (unless the good ending was reached) and kept for the rest of the run.
    bool ChangeFriendship(int d);
    // The morning lift: with friendship below 0 mood rises while it is at
    // most 0; otherwise it rises only from below 0.
    void DailyRecovery();

    // Reads both values (empty or non-numeric text counts as 0, stored values
    // are clamped) and clears absorb and both triggers.  From then on every
    // change is written through to `registry`: a run ended by a signal or a
    // crash keeps what it changed.
    void Load(CRegistryStore &registry);
    void Save(CRegistryStore &registry) const;

    // Told of every new value: (999, mood) or (998, friendship).
    std::function<void(int code, int value)> notify;

private:
    CRegistryStore *store_ = nullptr;  // written through once loaded
    int mood_ = 0, friendship_ = 0;
    bool absorb_ = false, goodEnding_ = false, leavingTrigger_ = false;
};

}  // namespace pemi
