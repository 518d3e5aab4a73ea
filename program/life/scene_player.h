// The scene player: plays one section of a scene script — her room gives way
// to the scene's pictures and tunes, its texts are read in the scene panel
// (the stage's), answers are picked — and gives the room back.  A section
// that ends with "wait" leaves its picture until the user clicks the room:
// the player waits as a RoomClickWaiter named by its watch id (request
// 980), so a player destroyed meanwhile leaves nothing behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "life/scene_run.h"
#include "life/stage.h"
#include "life/viewer.h"

namespace pemi {

class CLife;

// A section's result: a "wait" ended it and the picture has been looked at,
// or it ended (a "lavel", the end of the script, Escape, a label not found,
// a panel the stage would not open).
namespace scene_result {
constexpr int kPictureSeen = 1172;
constexpr int kEnded = 2;
}  // namespace scene_result

// What a scene does to her world: the room's picture through the faded
// change (she, her chair and the PIM backdrops leave first), tunes posted to
// the controller as texts of their own, voices, her condition and the flags.
class CLifeSceneWorld : public SceneWorld {
public:
    explicit CLifeSceneWorld(CLife &life) : life_(life) {}
    void ShowPicture(const std::string &path) override;
    void PlayTune(Request request, const std::string &tune) override;
    bool Speak(const std::string &file) override;
    bool VoiceExists() override;
    bool VoicePlaying() override;
    void StopVoice() override;
    std::optional<SpokenLine> FindLine(const std::string &code, const std::string &key) override;
    void Mood(const ConditionEffect &e) override;
    void Friendship(const ConditionEffect &e) override;
    void SetFlag(const std::string &name) override;

private:
    CLife &life_;
};

class CScenePlayer : public RoomClickWaiter {
public:
    // `dialog`: the panel's template (310 opening, 313 album and bonus
    // scenes, 315 memorial scenes).
    CScenePlayer(CLife &life, int dialog);
    ~CScenePlayer() override;

    // A script from the program's TEXT table of that name; false when it is
    // missing or holds no record.
    bool LoadScript(std::string_view resource);
    // A script from its text (replacing the one before); false without records.
    bool ParseScript(std::string_view text);
    // Put in place of "%s" by the next ParseScript/LoadScript.
    void SetSubstitutionName(std::string name) { substitution_ = std::move(name); }
    void SetAlternateText(bool on) { run_.SetAlternateText(on); }
    void FreeScript() { run_.Free(); }

    // Plays the section after "lavel" `label` (case-sensitive), or from the
    // current position without one.  Returns scene_result::kPictureSeen or
    // scene_result::kEnded.
    int PlayLabel(const std::optional<std::string> &label, ScenePlacement placement);

    void RoomClicked() override { released_ = true; }
    CSceneRun &Run() { return run_; }
    int Dialog() const { return dialog_; }

protected:
    CLife &life_;

private:
    void LeaveWatch();

    int dialog_;
    CLifeSceneWorld world_;
    CSceneRun run_;
    std::string substitution_;
    bool released_ = false;
};

}  // namespace pemi
