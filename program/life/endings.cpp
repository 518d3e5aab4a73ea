/*
 * Plays her leaving and the good ending's bonus scenes. Each step is a posted command or a timer,
 * so the message loop runs between steps. The farewell sets its flags, hides her and starts the
 * tune; a 1 s timer posts step 2, which shows the leaving room and posts step 3 with the short
 * letter. The long letter waits up to 2 s for the PIM windows to hide, then reads paragraphs 1 to
 * 6; each voice's end arms a 1 s timer that reads the next paragraph. Letter state lives in
 * life_.ending, and chairBeforeLetter_ remembers the chair until the letter closes.
 */
#include "life/endings.h"

#include <string>
#include <utility>

#include "PemiPim.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/scene_player.h"
#include "pemi/messages.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"
#include "sound/voice.h"

namespace pemi {
namespace {

const char *const kLeavingTune = "07iede.mid";
const char *const kLetter = "BMPS\\LETTER.BMP";
const char *const kShortLetter = "BMPS\\LETTER_L.BMP";
constexpr int kParagraphs = 6;
constexpr int kPauseMs = 1000;
// A library that cannot hide its panel must not hold the letter back longer.
constexpr int64_t kPimHideWaitMs = 2000;

// Any of the four PIM windows reporting nonzero counts as visible.
bool AnyPimWindowVisible() {
    return IsPimCalendar() != 0 || IsPimAddress() != 0 || IsPimToDo() != 0 || IsPimLaunchar() != 0;
}

}  // namespace

CEndings::CEndings(CLife &life) : life_(life) {
    Dispatcher &d = life.dispatcher;
    d.On(Command::Farewell, [this] { Farewell(); });
    d.On(Command::FarewellStep2, [this] { FarewellStep2(); });
    d.On(Command::FarewellStep3, [this] { FarewellStep3(); });
    d.On(Command::FarewellDone, [this] { FarewellDone(); });
    d.OnTimer(timer_id::kFarewellStep2, [this] {
        // The timer kills itself before posting, so it fires once.
        life_.KillTimer(timer_id::kFarewellStep2);
        life_.Post(Command::FarewellStep2);
    });
    d.On(Command::Letter, [this] { Letter(); });
    d.OnTimer(timer_id::kLetterPause, [this] { NextParagraph(); });
    d.On(Command::LetterDone, [this] { LetterDone(); });
    d.On(Command::Bonus1, [this] { Bonus("iv91"); });
    d.On(Command::Bonus2, [this] { Bonus("iv90"); });
    // Her character asks this to learn whether a letter paragraph is being voiced.
    life.character.letterVoice = [this] { return life_.ending.letterVoicePlaying; };
}

bool CEndings::GoodEnded() const {
    return life_.character.Condition().GoodEnding() || life_.flags.TestFlags("goodend");
}

void CEndings::HideHer() {
    if (life_.character.present) life_.character.ShowResting(false, true, false);
}

// ------------------------------------------------- the short farewell ----

void CEndings::Farewell() {
    CLife &l = life_;
    // Each of the three flags blocks the farewell. "_bend" is set right below, so it runs once.
    if (GoodEnded() || l.flags.TestFlags("_bend") || l.flags.TestFlags("_fend")) return;
    l.flags.SetFlag("fend");
    l.flags.SetFlag("_bend");
    HideHer();
    l.svc.music.PlayTune(kLeavingTune, true, false);
    l.SetTimer(timer_id::kFarewellStep2, 1000);
}

void CEndings::FarewellStep2() {
    life_.ShowRoom(Room::Leaving);
    life_.Post(Command::FarewellStep3);
}

void CEndings::FarewellStep3() {
    ShowLetter(kShortLetter);
    life_.ending.shortLetterOnShow = true;
}

void CEndings::FarewellDone() {
    life_.ending.shortLetterOnShow = false;
    CloseLetter();
}

void CEndings::ShowLetter(const char *picture) {
    CLife &l = life_;
    l.iconBar.Show(false);
    // The chair is remembered only when no letter is on show. When the long letter opens over the
    // short one, the state from before the short letter is kept.
    if (!l.ending.letterOnShow && !l.ending.shortLetterOnShow) chairBeforeLetter_ = l.character.ChairInView();
    l.character.ChairOut();
    l.SetBackground(picture);
}

void CEndings::CloseLetter() {
    life_.ShowRoom(Room::Leaving);
    // The exchange resets the flag, so the chair is put back at most once.
    if (std::exchange(chairBeforeLetter_, false)) life_.character.ChairIn();
    life_.iconBar.Show(true);
}

// ------------------------------------------------------ the long letter ----

void CEndings::Letter() {
    CLife &l = life_;
    // On show already: a second one would put the empty room over it.
    if (GoodEnded() || l.ending.letterOnShow) return;
    HideHer();
    l.svc.music.StopTune(true);
    l.svc.music.PlayTune(kLeavingTune, true, false);
    l.ShowRoom(Room::Leaving);
    HideHer();
    // Once "_fend" is set, a later letter command only shows the room and the tune; the letter is
    // not read again.
    if (l.flags.TestFlags("_fend")) return;
    l.flags.SetFlag("_fend");
    HidePim();
    // The wait ends when every PIM window is hidden, or 2000 ms after the request, whichever comes
    // first.
    const int64_t until = MonotonicMs() + kPimHideWaitMs;
    WaitUntil([until] { return !AnyPimWindowVisible() || MonotonicMs() >= until; });
    ShowLetter(kLetter);
    l.ending.letterOnShow = true;
    ReadParagraph(1);
}

void CEndings::ReadParagraph(int step) {
    CLife &l = life_;
    // Both are reset before the lookup, so a missing line leaves step -1 and NextParagraph stops.
    l.ending.letterStep = -1;
    l.ending.letterVoicePlaying = false;
    const std::optional<SpokenLine> line = l.lines.FindLineExact("[26V]", std::to_string(step));
    if (!line || line->voice.empty()) {
        Transcript("note", "the letter ends at paragraph " + std::to_string(step) + ": no line");
        return;
    }
    // The pause before the next paragraph counts from this voice's end.
    std::weak_ptr<int> alive = alive_;
    auto ended = [this, alive, step] {
        // A voice end from an earlier paragraph, or one that arrives after LetterDone has reset
        // the step and the voice, does nothing.
        if (alive.expired() || life_.ending.letterStep != step || !life_.ending.letterVoicePlaying) return;
        life_.ending.letterVoicePlaying = false;
        life_.SetTimer(timer_id::kLetterPause, kPauseMs);
    };
    l.ending.letterStep = step;
    l.ending.letterVoicePlaying = true;
    // If the voice cannot be spoken, the state is reverted so no pause timer ever comes.
    if (!SpeakCode(line->voice, l.svc.voices, ended)) {
        l.ending.letterStep = -1;
        l.ending.letterVoicePlaying = false;
        Transcript("note", "the letter ends at paragraph " + std::to_string(step) + ": no voice");
    }
}

void CEndings::NextParagraph() {
    CLife &l = life_;
    l.KillTimer(timer_id::kLetterPause);
    const int step = l.ending.letterStep;
    // Paragraph 6 is the last one: step 5 goes on to read 6, while step 6 (or -1 after a failure)
    // ends the reading.
    if (step < 1 || step >= kParagraphs) {
        l.ending.letterStep = -1;
        return;
    }
    DiscardCurrentVoice();
    ReadParagraph(step + 1);
}

void CEndings::LetterDone() {
    CLife &l = life_;
    l.KillTimer(timer_id::kLetterPause);
    l.ending.letterStep = -1;
    l.ending.letterVoicePlaying = false;
    l.ending.letterOnShow = false;
    DiscardCurrentVoice();
    CloseLetter();
}

// ------------------------------------------------------ the bonus scenes ----

void CEndings::Bonus(const char *label) {
    CLife &l = life_;
    // The busy flag is set only after the script loads, so a failed load leaves it clear.
    if (l.run.albumBusy) return;
    CCharacter &c = l.character;
    const bool shown = c.present;
    const bool chair = c.ChairInView();
    CScenePlayer player(l, dialog::kScenePanelAlbum);
    if (!player.LoadScript("TEXT_ALBAM")) return;
    l.run.albumBusy = true;
    HideHer();
    c.ChairOut();
    l.ShowPimWindow(0);
    player.PlayLabel(std::string(label), ScenePlacement::Bottom);
    l.run.albumBusy = false;
    // If she was present she returns with her room; otherwise the chair is put back only if it was
    // in view before.
    if (shown) {
        l.ResumeRoom();
    } else if (chair) {
        c.ChairIn();
    }
}

}  // namespace pemi
