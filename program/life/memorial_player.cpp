/*
 * Connects the memorial scene checks and playback to her life. Day builds a SceneDay snapshot from
 * the date, the minute, her mood and friendship, the story flags, and the birthday and played
 * years kept in the registry. Each Check method stores the label when its check names a due scene.
 * FinishMemorial plays that label through PlayMemorial, which loads TEXT_MEMORIAL when needed,
 * runs the invitation section, and then plays the main section as a script with the room paused.
 */
#include "life/memorial_player.h"

#include <strings.h>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "presentation/reactions.h"

namespace pemi {

using namespace settings;

CMemorialPlayer::CMemorialPlayer(CLife &life) : CScenePlayer(life, dialog::kScenePanelMemorial) {}

SceneDay CMemorialPlayer::Day(int year, int month, int day, int minute) const {
    SceneDay d;
    // A zero year takes today's full date; the month and day passed in are overwritten as well.
    if (year == 0) life_.Today(&year, &month, &day);
    d.year = year;
    d.month = month;
    d.day = day;
    // A zero minute means now, so midnight cannot be asked for as an explicit minute.
    d.minute = minute == 0 ? life_.NowMinutes() : minute;
    d.mood = life_.character.Condition().Mood();
    d.friendship = life_.character.Condition().Friendship();
    const CStoryFlags &flags = life_.flags;
    // These lambdas hold references to the flags and the registry, so the SceneDay depends on this
    // CLife staying alive.
    d.flagSet = [&flags](std::string_view name) { return flags.TestFlags(name); };
    CRegistryStore &reg = life_.svc.registry;
    d.birthMonth = reg.Read(kInitial, kBirthMonth, "0");
    d.birthDay = reg.Read(kInitial, kBirthDay, "0");
    d.playedYear = [&reg](std::string_view label) { return reg.Read(kMemorial, label); };
    return d;
}

bool CMemorialPlayer::CheckMonthlyScene(int year, int month, int day) {
    const std::string due = pemi::CheckMonthlyScene(Day(year, month, day, 0));
    // pending_ is replaced only when a scene is due; a check that finds nothing leaves the earlier
    // label in place.
    if (!due.empty()) pending_ = due;
    return !due.empty();
}

bool CMemorialPlayer::CheckSpecialDay(int year, int month, int day) {
    const std::string due = pemi::CheckSpecialDay(Day(year, month, day, 0));
    if (!due.empty()) pending_ = due;
    return !due.empty();
}

bool CMemorialPlayer::CheckBathScene(int minutes) {
    const std::string due = pemi::CheckBathScene(Day(0, 0, 0, minutes));
    if (!due.empty()) pending_ = due;
    return !due.empty();
}

bool CMemorialPlayer::IsSceneTime() const { return pemi::IsSceneTime(pending_, Day(0, 0, 0, 0)); }

bool CMemorialPlayer::Invitation(const std::string &label) {
    // The invitation section is named by the label followed by "@"; its rows are read in order.
    const std::vector<MemorialRecord> rows = SectionRows(table_, FindMemorialSection(table_, label + "@"));
    bool accepted = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const MemorialRecord &r = rows[i];
        if (::strcasecmp(r.command.c_str(), "msg") == 0) {
            life_.Say(r.text);
        } else if (::strcasecmp(r.command.c_str(), "title") == 0) {
            static const MemorialRecord kNone;
            // A title row takes the next two rows as its yes and no captions. A row that is
            // missing becomes an empty record, so its caption is left out.
            const MemorialRecord &yes = i + 1 < rows.size() ? rows[i + 1] : kNone;
            const MemorialRecord &no = i + 2 < rows.size() ? rows[i + 2] : kNone;
            AskRequest request;
            request.code = r.text;
            if (!yes.text.empty()) request.captions.emplace_back(answer::kSceneYes, yes.text);
            if (!no.text.empty()) request.captions.emplace_back(answer::kSceneNo, no.text);
            const int answer = life_.stage.Ask(dialog::kSceneQuestion, request).answer;
            // Only an answer counts: a question closed by the program (at
            // bedtime, every balloon closed) neither plays nor changes anything.
            if (answer != answer::kSceneYes && answer != answer::kSceneNo) return false;
            const MemorialRecord &chosen = answer == answer::kSceneYes ? yes : no;
            // Only the chosen row's mood and friendship cells are applied.
            life_.ApplyMood(CellEffect(chosen.mood, false), false);
            life_.ApplyFriendship(CellEffect(chosen.friendship, false));
            // An empty expression, or a negative index from ReactionIndex, gives no reaction.
            const int reaction = chosen.expression.empty() ? -1 : ReactionIndex(chosen.expression);
            if (reaction >= 0) life_.dispatcher.RunRequest(ToInt(Request::Reaction), reaction);
            if (!chosen.text2.empty()) life_.Say(chosen.text2);
            // After a no, the remaining rows still run; only the result becomes false.
            if (answer == answer::kSceneNo) accepted = false;
        }
    }
    // An invitation without a title row is always accepted.
    return accepted;
}

bool CMemorialPlayer::PlayMemorial(const std::string &label) {
    // The table is loaded only when empty. Release clears it on every return, so each PlayMemorial
    // loads it again.
    if (table_.empty()) {
        std::optional<std::string> text = life_.svc.tables("TEXT_MEMORIAL");
        if (!text) return false;
        table_ = ParseMemorialTable(*text);
    }
    // The table is held for this scene only.
    struct Release {
        std::vector<MemorialRecord> &table;
        ~Release() { table.clear(); }
    } release{table_};
    if (!Invitation(label)) return false;
    const int section = FindMemorialSection(table_, label);
    // A label with no main section counts as played, though nothing is shown.
    if (section < 0) return true;
    ParseScript(MemorialScript(SectionRows(table_, section)));
    life_.PauseRoom();
    SetAlternateText(true);
    // The label iv11 (ignoring case) is placed at the top; every other label at the bottom.
    PlayLabel(std::nullopt, ::strcasecmp(label.c_str(), "iv11") == 0 ? ScenePlacement::Top : ScenePlacement::Bottom);
    // When SetResumeRoom(false) has been called, the room stays paused after the scene.
    if (resumeRoom_) life_.ResumeRoom();
    return true;
}

void CMemorialPlayer::FinishMemorial(int year) {
    const std::string label = pending_;
    // A scene that was declined, left unanswered or could not be loaded sets no flags and records
    // no year.
    if (!PlayMemorial(label)) return;
    life_.flags.SetFlag(label);
    // A label whose third character is '0' also sets "iv" plus the text after that zero; for
    // example, iv05 also sets iv5.
    if (label.size() > 3 && label[2] == '0') life_.flags.SetFlag("iv" + label.substr(3));
    if (year == 0) life_.Today(&year);
    // The year is written as decimal text under the label, where Day's playedYear reads it back.
    life_.svc.registry.WriteString(kMemorial, label, std::to_string(year));
}

}  // namespace pemi
