// The memorial player: a scene player for the scenes of TEXT_MEMORIAL.  It
// keeps the scene a check found due (the pending label), asks the
// invitation (a line of hers, or a yes/no question), turns the main section
// into a script and plays it around a paused room, and records what played.
#pragma once

#include <string>
#include <vector>

#include "life/scene_player.h"
#include "text/memorial.h"

namespace pemi {

class CMemorialPlayer : public CScenePlayer {
public:
    explicit CMemorialPlayer(CLife &life);

    // Each check sets the pending label when a scene is due (a zero year,
    // zero minutes: today, now) and answers whether one is.
    bool CheckMonthlyScene(int year = 0, int month = 0, int day = 0);
    bool CheckSpecialDay(int year = 0, int month = 0, int day = 0);
    bool CheckBathScene(int minutes = 0);
    // Whether the pending scene may play now.
    bool IsSceneTime() const;
    const std::string &PendingLabel() const { return pending_; }
    bool Queued() const { return !pending_.empty(); }
    // Cleared for the bath scenes: the room is not given back after them.
    void SetResumeRoom(bool on) { resumeRoom_ = on; }

    // The invitation and, when it is accepted, the main section.  True when
    // the scene counts as played (also when the table has no main section
    // for it); false when the table is missing, the user said no, or the
    // invitation was not answered at all.
    bool PlayMemorial(const std::string &label);
    // Plays the pending scene and, when it played, sets its flags (the label,
    // and "ivN" for "iv0N") and records the year (zero: this year).
    void FinishMemorial(int year = 0);

private:
    SceneDay Day(int year, int month, int day, int minute) const;
    // False when the invitation was declined or not answered.
    bool Invitation(const std::string &label);

    std::vector<MemorialRecord> table_;  // loaded for one PlayMemorial
    std::string pending_;
    bool resumeRoom_ = true;
};

}  // namespace pemi
