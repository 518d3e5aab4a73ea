/*
 * Keeps her mood and friendship within -2 .. 1. Once Load has attached a registry, each changed
 * value is written through to it, and the notify callback hears of every set, whether or not the
 * value changed. ChangeMood and ChangeFriendship add the absorb and leaving rules on top of the
 * two setters. DailyRecovery lifts her mood through a forced ChangeMood.
 */
#include "character/condition.h"

#include <algorithm>

#include "character/settings.h"
#include "life/protocol.h"
#include "pemi/registry.h"

namespace pemi {

void CCondition::SetMood(int v) {
    const int before = mood_;
    mood_ = std::clamp(v, -2, 1);
    // Only a real change reaches the registry. Clamping can leave the value as it was (SetMood(5)
    // at mood 1), and notify below still fires then.
    if (mood_ != before && store_) store_->WriteInt(settings::kCondition, settings::kMood, mood_);
    if (notify) notify(ToInt(MonitorNotice::Mood), mood_);
}

void CCondition::SetFriendship(int v) {
    const int before = friendship_;
    friendship_ = std::clamp(v, -2, 1);
    if (friendship_ != before && store_) store_->WriteInt(settings::kCondition, settings::kFriendship, friendship_);
    if (notify) notify(ToInt(MonitorNotice::Friendship), friendship_);
}

void CCondition::ChangeMood(int d, bool forced) {
    // Example: mood 0 with absorb clear, and an unforced d = -1: absorb is set and mood stays 0.
    // The next such drop calls SetMood(-1) and clears absorb again.
    if (absorb_ || d > 0 || forced || d < -1) {
        SetMood(mood_ + d);
        absorb_ = false;
    } else {
        absorb_ = true;
    }
}

bool CCondition::ChangeFriendship(int d) {
    // With friendship below 0, a zero step does nothing. A drop at -2 is not applied: it sets the
    // leaving trigger, and nothing here clears that again before the next Load.
    if (friendship_ >= 0 || d > 0) {
        SetFriendship(friendship_ + d);
    } else if (d < 0) {
        if (friendship_ > -2) SetFriendship(friendship_ + d);
        else if (!goodEnding_) leavingTrigger_ = true;
    }
    return leavingTrigger_;
}

void CCondition::DailyRecovery() {
    if (friendship_ < 0) {
        if (mood_ <= 0) ChangeMood(1, true);
    } else if (mood_ < 0) {
        ChangeMood(1, true);
    }
}

void CCondition::Load(CRegistryStore &registry) {
    using namespace settings;
    absorb_ = goodEnding_ = leavingTrigger_ = false;
    // store_ is detached while loading, so the values just read are not written straight back. It
    // is attached only after both setters have clamped them.
    store_ = nullptr;
    SetMood(registry.ReadInt(kCondition, kMood, 0));
    SetFriendship(registry.ReadInt(kCondition, kFriendship, 0));
    store_ = &registry;
}

void CCondition::Save(CRegistryStore &registry) const {
    using namespace settings;
    registry.WriteInt(kCondition, kMood, mood_);
    registry.WriteInt(kCondition, kFriendship, friendship_);
}

}  // namespace pemi
