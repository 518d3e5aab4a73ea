/*
 * Links scene scripts to her room. CLifeSceneWorld turns each scene action into a call on CLife:
 * pictures, tunes, voices, lines, mood, friendship and flags. CScenePlayer loads a script into its
 * CSceneRun. PlayLabel hides the icon bar and PIM window and stops the music. It then plays one
 * section, in the stage's scene panel or by stepping pictures directly when no text lies ahead.
 * After a wait it holds the picture until the room is clicked, and then gives back the picture,
 * chair, icon bar and music unless the program is leaving.
 */
#include "life/scene_player.h"

#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "pemi/messages.h"
#include "pemi/transcript.h"
#include "sound/voice.h"

namespace pemi {

// ------------------------------------------------------- the world ----

void CLifeSceneWorld::ShowPicture(const std::string &path) {
    // A picture that the room check rejects for her first takes her chair out and clears the PIM
    // backdrop.
    if (!RoomAllowsCharacter(path)) {
        life_.character.ChairOut();
        life_.character.SetPimBackdrop(0);
    }
    life_.SetBackgroundFaded(path);
}

void CLifeSceneWorld::PlayTune(Request request, const std::string &tune) {
    // The tune name travels as the request's text to the controller.
    life_.controller.PostText(kWmPemiRequest, ToInt(request), tune);
}

bool CLifeSceneWorld::Speak(const std::string &file) { return SpeakFile(file, false, life_.svc.voices); }
bool CLifeSceneWorld::VoiceExists() { return CurrentVoice() != nullptr; }
bool CLifeSceneWorld::VoicePlaying() { return pemi::VoicePlaying(); }
void CLifeSceneWorld::StopVoice() { DiscardCurrentVoice(); }

std::optional<SpokenLine> CLifeSceneWorld::FindLine(const std::string &code, const std::string &key) {
    return life_.lines.FindLineExact(code, key);
}

void CLifeSceneWorld::Mood(const ConditionEffect &e) { life_.ApplyMood(e, true); }
void CLifeSceneWorld::Friendship(const ConditionEffect &e) { life_.ApplyFriendship(e); }
void CLifeSceneWorld::SetFlag(const std::string &name) { life_.flags.SetFlag(name); }

// ------------------------------------------------------ the player ----

CScenePlayer::CScenePlayer(CLife &life, int dialog)
    : life_(life), dialog_(dialog), world_(life), run_(BalloonFaceMeasurer()) {}

// Leaving the watch here keeps life_.viewerId from naming a destroyed player.
CScenePlayer::~CScenePlayer() { LeaveWatch(); }

void CScenePlayer::LeaveWatch() {
    // Only the player the watch names clears it and kills the timer; another player's watch stays.
    if (life_.viewerId != WatchId()) return;
    life_.viewerId = 0;
    life_.KillTimer(timer_id::kViewerWatch);
}

bool CScenePlayer::LoadScript(std::string_view resource) {
    std::optional<std::string> text = life_.svc.tables(resource);
    // A missing table returns false without replacing the loaded script.
    return text && ParseScript(*text);
}

bool CScenePlayer::ParseScript(std::string_view text) {
    // The substitution name is applied while parsing, so it must be set before this call.
    run_.Load(pemi::ParseScript(text, substitution_));
    return run_.HasScript();
}

int CScenePlayer::PlayLabel(const std::optional<std::string> &label, ScenePlacement placement) {
    CLife &l = life_;
    // The room picture and chair state are taken before the scene changes them, to be given back
    // afterwards.
    const std::string room = l.Background();
    const bool chair = l.character.ChairInView();
    l.iconBar.Show(false);
    l.ShowPimWindow(0);
    WaitUntil([&l] { return !l.character.AnySlotAnimating(); });
    l.Run(Command::MidiStop);
    Transcript("scene", std::to_string(dialog_) + " " + (label ? Big5ToUtf8(*label) : std::string("-")) + " " +
                            (placement == ScenePlacement::Top ? "top" : "bottom"));
    int result = scene_result::kEnded;
    // Without a label the section plays from the current position; a label not found leaves
    // kEnded.
    if (!label || run_.Seek(*label)) {
        if (run_.TextAhead()) {
            result = l.stage.RunScene(run_, world_, dialog_, placement);
        } else {
            // A picture only: no panel, the room takes the click.
            for (;;) {
                // Stepping stops at Wait, which leaves the picture for the user, or at End; any
                // other halt steps again.
                const CSceneRun::Halt h = run_.Step(world_);
                if (h == CSceneRun::Halt::Wait) result = scene_result::kPictureSeen;
                if (h == CSceneRun::Halt::Wait || h == CSceneRun::Halt::End) break;
            }
        }
    }
    if (result == scene_result::kPictureSeen) {
        // The picture stays until the user clicks the room (or every
        // balloon is dismissed, or the program closes).
        released_ = false;
        // released_ is cleared before the watch is registered, so a click from an earlier wait
        // does not end this one.
        l.controller.Send(kWmPemiRequest, ToInt(Request::WatchViewer), WatchId());
        WaitUntil([this] { return released_ || life_.stage.Dismissing(); });
        LeaveWatch();
    }
    Transcript("scene-end", std::to_string(result));
    // While the program is leaving, the room is not given back and the music is not started.
    if (!l.LeavingActive()) {
        if (!room.empty()) l.SetBackgroundFaded(room);
        if (chair) l.character.ChairIn();
        l.iconBar.Show(true);
        l.Post(Command::MidiStart);
    }
    return result;
}

}  // namespace pemi
