/*
 * Runs a loaded scene script record by record: `Load` resets the run, `Seek` moves past a named
 * "lavel", and each `Step` executes records until one needs the user or the section ends. Effects
 * on the room, the voice and her condition go out through the SceneWorld handed to each call,
 * while the run keeps what the panel shows (`lines_`, `voice_`, the choice) for callers to read
 * between steps. After a "sel" halt, later "actN", "moodN", "friendN" and "flagN" records act only
 * when N equals the picked answer plus one. A "wavreq" met while a voice still exists is parked in
 * `pendingWave_` and released by `PendingWaveTick`.
 */
#include "life/scene_run.h"

#include <strings.h>

#include <cstdlib>

#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "pemi/transcript.h"
#include "presentation/balloon_text.h"

namespace pemi {
namespace {

// Case-insensitive whole-command comparison, so "TXT" and "Txt" both match "txt".
bool Is(const std::string &command, const char *word) { return ::strcasecmp(command.c_str(), word) == 0; }

bool Begins(const std::string &command, const char *prefix) {
    // Compares only the prefix's length, case-insensitively, so "act2" and "ACT" both begin with
    // "act" and the rest is left to NumberAfter.
    return ::strncasecmp(command.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

// The number after a command's prefix ("mood2" -> 2); 0 when there is none.
int NumberAfter(const std::string &command, size_t prefix) {
    // strtol stops at the first non-digit: "mood2" with prefix 4 gives 2 and a bare "mood" gives
    // 0; "mood12" gives 12, which is outside 0-9, so -1 comes back and matches no choice because
    // choice_ + 1 is never below 0.
    const long n = std::strtol(command.c_str() + prefix, nullptr, 10);
    return n < 0 || n > 9 ? -1 : static_cast<int>(n);
}

// The first `count` characters of a text, and the text from character
// `count` on.
size_t CharsEnd(std::string_view text, size_t count) {
    size_t i = 0;
    while (i < text.size() && count-- > 0) i += CharLength(text, i);
    return i;
}

std::string Joined(const std::vector<std::string> &lines) {
    std::string out;
    // Separators go only between lines: {"a", "b"} gives "a / b", one line gives itself, none
    // gives "".
    for (const std::string &l : lines) out += (out.empty() ? "" : " / ") + l;
    return out;
}

}  // namespace

// Also leaves the run out of choice mode with nothing on the panel and no wave waiting; `tune_`
// and `picture_` keep their last values.
void CSceneRun::Load(std::vector<ScriptRecord> records) {
    records_ = std::move(records);
    position_ = records_.empty() ? -1 : 0;
    choice_ = -1;
    choiceMode_ = picked_ = endingMark_ = false;
    lines_.clear();
    voice_.clear();
    pendingWave_.clear();
}

bool CSceneRun::Seek(std::string_view label) {
    for (size_t i = 0; i < records_.size(); ++i) {
        // The record's command is matched in any case but the label exactly; the earliest matching
        // label wins when several share a name.
        if (Is(records_[i].command, "lavel") && records_[i].arg1 == label) {
            // One past the label, so the next Step does not meet the "lavel" itself, which would
            // end the section at once.
            position_ = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

bool CSceneRun::TextAhead() const {
    // The scan starts at the current position and stops at the next "lavel", so only the current
    // section counts.
    for (size_t i = position_ < 0 ? 0 : static_cast<size_t>(position_); i < records_.size(); ++i) {
        const std::string &c = records_[i].command;
        if (Is(c, "lavel")) return false;
        if (Is(c, "txt") || Is(c, "sel")) return true;
    }
    return false;
}

void CSceneRun::SetChoice(int choice) {
    // Ignored outside choice mode and for indices past the answers on the panel; -1 clears the
    // pick.
    if (!choiceMode_ || choice < -1 || choice >= static_cast<int>(lines_.size())) return;
    choice_ = choice;
}

CSceneRun::Halt CSceneRun::Step(SceneWorld &w) {
    if (picked_) {
        // The answer picked at the last Choice halt is logged once, 1-based, as the first thing of
        // the following step.
        Transcript("scene-pick", std::to_string(choice_ + 1));
        picked_ = false;
    }
    // A position of -1 (no records) or past the end runs nothing and ends with End.
    while (position_ >= 0 && position_ < static_cast<int>(records_.size())) {
        const ScriptRecord &r = records_[static_cast<size_t>(position_)];
        lines_.clear();
        // Advanced before the record is handled, so any halt resumes at the next record on the
        // following Step.
        ++position_;
        choiceMode_ = false;
        const std::string &c = r.command;
        if (Is(c, "txt")) {
            // A "txt" whose voice reference is not found shows nothing and the loop moves on to
            // the next record.
            if (ShowText(r, w)) return Halt::Text;
        } else if (Is(c, "wavreq")) {
            // While a voice still exists the wave is parked for PendingWaveTick; otherwise it is
            // spoken at once.
            if (w.VoiceExists()) {
                pendingWave_ = r.arg1;
            } else {
                pendingWave_.clear();
                w.Speak(r.arg1);
            }
        } else if (Is(c, "wav")) {
            pendingWave_.clear();
            w.Speak(r.arg1);
        } else if (Is(c, "bmp")) {
            picture_ = "Bmps\\" + r.arg1;
            w.ShowPicture(picture_);
        } else if (Is(c, "mid") || Is(c, "bgm")) {
            tune_ = r.arg1;
            // "mid" plays once and "bgm" repeats.
            w.PlayTune(Is(c, "mid") ? Request::PlayTuneOnce : Request::PlayTuneRepeated, tune_);
        } else if (Is(c, "lavel")) {
            // The position is already past this label, so a further Step runs on into the next
            // section's records.
            break;
        } else if (Is(c, "sel")) {
            // The answers, one per line; past the third they are not shown.
            std::string_view rest = r.arg1;
            // Answers are split at CRLF, at most three: "Yes\r\nNo" gives {"Yes", "No"}; a text
            // without CRLF gives one answer.
            while (lines_.size() < 3) {
                const size_t at = rest.find("\r\n");
                lines_.emplace_back(rest.substr(0, at));
                if (at == std::string_view::npos) break;
                rest.remove_prefix(at + 2);
            }
            choice_ = -1;
            choiceMode_ = true;
            // picked_ makes the next Step log the pick before later records test choice_ + 1.
            picked_ = true;
            Transcript("scene-answers", Big5ToUtf8(Joined(lines_)));
            return Halt::Choice;
        } else if (Begins(c, "act")) {
            // With no answer picked choice_ is -1, so only "act" or "act0" records show their
            // text.
            if (NumberAfter(c, 3) == choice_ + 1 && ShowText(r, w)) return Halt::Text;
        } else if (Begins(c, "mood")) {
            if (NumberAfter(c, 4) == choice_ + 1) w.Mood(CellEffect(r.arg1, false));
        } else if (Begins(c, "friend")) {
            if (NumberAfter(c, 6) == choice_ + 1) w.Friendship(CellEffect(r.arg1, false));
        } else if (Begins(c, "flag")) {
            if (NumberAfter(c, 4) == choice_ + 1) {
                w.SetFlag(r.arg1);
                // Any case of "fend" sets the ending mark, but only when the record's number
                // matches the pick.
                if (Is(r.arg1, "fend")) endingMark_ = true;
            }
        } else if (Is(c, "wait")) {
            return Halt::Wait;
        }
        // Anything else is not a command of scenes.
    }
    // The panel is emptied at the end of a section or script.
    lines_.clear();
    return Halt::End;
}

bool CSceneRun::ShowText(const ScriptRecord &r, SceneWorld &w) {
    std::string text = r.arg1;
    voice_.clear();
    // Argument 2 replaces the text only when the switch is on and the record has one.
    const bool alternate = alternateText_ && !r.arg2.empty();
    if (!r.arg1.empty() && r.arg1[0] == '[') {
        // A voice reference "[07V]-A": the code is its first five
        // characters, the key what follows its sixth.
        const size_t codeEnd = CharsEnd(r.arg1, 5);
        const std::string code = r.arg1.substr(0, codeEnd);
        // The sixth character is skipped, not part of the key; a reference of five characters or
        // fewer gets an empty key.
        const std::string key = codeEnd < r.arg1.size() ? r.arg1.substr(CharsEnd(r.arg1, 6)) : std::string();
        std::optional<SpokenLine> line = w.FindLine(code, key);
        if (line) {
            text = line->text;
            if (!line->voice.empty()) {
                // The current voice is stopped first so the line's own voice replaces it.
                w.StopVoice();
                voice_ = line->voice + ".wav";
                w.Speak(voice_);
            }
        } else if (!alternate) {
            // Never the reference itself on the panel: the record is passed over.
            Transcript("note", "scene line " + Big5ToUtf8(r.arg1) + " not in the line table");
            return false;
        }
    }
    // The alternate text also replaces a line found in the table, while that line's voice still
    // plays.
    if (alternate) text = r.arg2;
    lines_ = CutPanelLines(text, measurer_);
    Transcript("scene-text", Big5ToUtf8(Joined(lines_)) + (voice_.empty() ? "" : " | " + voice_));
    return true;
}

bool CSceneRun::PendingWaveTick(SceneWorld &w) {
    // Nothing waiting: false and nothing done.
    if (pendingWave_.empty()) return false;
    if (!w.VoiceExists()) {
        pendingWave_.clear();  // the user cut the voice short
        return false;
    }
    if (w.VoicePlaying()) return true;
    const std::string wave = pendingWave_;
    // Cleared before speaking so the wave is played only once.
    pendingWave_.clear();
    w.Speak(wave);
    return false;
}

}  // namespace pemi
