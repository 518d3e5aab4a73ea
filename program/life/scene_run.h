// A scene script running: the position, the answer picked, the lines on the
// panel, the tune and the picture asked for, a voice waiting for the one
// before it to end, and the ending mark.  `Step` runs records until one needs
// the user (text to read, answers to pick, a picture to look at) or the
// section ends; what the records do to her room, her voice and her condition
// goes through a SceneWorld, so a script runs the same in the scene window,
// in tests and wherever no window is needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/condition.h"
#include "life/protocol.h"
#include "text/line_table.h"
#include "text/scene_script.h"

namespace pemi {

class TextMeasurer;

class SceneWorld {
public:
    virtual ~SceneWorld() = default;
    // Replaces the room picture ("Bmps\iv01.bmp"); returns when it is drawn.
    virtual void ShowPicture(const std::string &path) = 0;
    // Asks for a tune (974: again and again, 982: once, then the time of day's).
    virtual void PlayTune(Request request, const std::string &tune) = 0;
    // Speaks "Voices\" + file (the voice before it stops); false when it
    // cannot be started.
    virtual bool Speak(const std::string &file) = 0;
    virtual bool VoiceExists() = 0;
    virtual bool VoicePlaying() = 0;
    virtual void StopVoice() = 0;  // stopped and discarded
    virtual std::optional<SpokenLine> FindLine(const std::string &code, const std::string &key) = 0;
    // "mood": forced; "friend": through her friendship's lowering.
    virtual void Mood(const ConditionEffect &e) = 0;
    virtual void Friendship(const ConditionEffect &e) = 0;
    virtual void SetFlag(const std::string &name) = 0;
};

class CSceneRun {
public:
    // `measurer` cuts texts into the panel's three lines.
    explicit CSceneRun(const TextMeasurer &measurer) : measurer_(measurer) {}

    // A new script; the position is its start (-1 without records).
    void Load(std::vector<ScriptRecord> records);
    void Free() { Load({}); }
    bool HasScript() const { return position_ >= 0; }
    size_t RecordCount() const { return records_.size(); }
    int Position() const { return position_; }
    // The text of a voiced line comes from argument 2 instead of the line
    // table.
    void SetAlternateText(bool on) { alternateText_ = on; }

    // Moves to the record after the "lavel" (any case) named `label`
    // (exactly); false, the position unchanged, when there is none.
    bool Seek(std::string_view label);
    // A "txt" or "sel" lies between the position and the next "lavel".
    bool TextAhead() const;

    enum class Halt {
        Text,    // lines to read; a click goes on
        Choice,  // answers to pick
        Wait,    // "wait": the picture stays until a click in the room
        End,     // a "lavel" or the end of the script
    };
    Halt Step(SceneWorld &world);

    // The answer under the pointer (0-2), or -1; only answers on show.
    void SetChoice(int choice);
    int Choice() const { return choice_; }
    bool ChoiceMode() const { return choiceMode_; }
    const std::vector<std::string> &Lines() const { return lines_; }
    const std::string &Voice() const { return voice_; }
    bool EndingMark() const { return endingMark_; }
    const std::string &Tune() const { return tune_; }
    const std::string &Picture() const { return picture_; }
    // A "wavreq" waiting for the voice before it.
    const std::string &PendingWave() const { return pendingWave_; }
    // The pending wave's check (every 500 ms): plays it once the voice has
    // ended; a voice cut short drops it.  True while it still waits.
    bool PendingWaveTick(SceneWorld &world);

private:
    bool ShowText(const ScriptRecord &r, SceneWorld &world);

    const TextMeasurer &measurer_;
    std::vector<ScriptRecord> records_;
    int position_ = -1;
    int choice_ = -1;
    bool choiceMode_ = false;
    bool picked_ = false;  // the step after answers: the pick is final
    bool alternateText_ = false;
    bool endingMark_ = false;
    std::vector<std::string> lines_;
    std::string voice_, tune_, picture_, pendingWave_;
};

}  // namespace pemi
