// Memorial scenes: the monthly scenes, the user's birthday, her three bath
// scenes and the twelve photo stories, written in one table (TEXT_MEMORIAL),
// and the rules that decide on which day and at which minute a scene is
// due.  Everything here is a pure function of its arguments; the player
// that asks and plays is in program/life/memorial_player.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pemi {

// One row of TEXT_MEMORIAL: command (column 0), text (1), second text (2),
// voice reference (4), mood (5), friendship (6), expression (7), flag (8).
// A "sel" row carries its answers in `text`, joined by "↓".
struct MemorialRecord {
    std::string command, text, text2, voice, mood, friendship, expression, flag;
};

// Reads the table's rows (a row without a command is left out).
std::vector<MemorialRecord> ParseMemorialTable(std::string_view bytes);
// The "lavel" row whose text is `label` exactly; -1 when there is none.
int FindMemorialSection(const std::vector<MemorialRecord> &rows, std::string_view label);
// The rows of the section starting at `section`, up to the next "lavel".
std::vector<MemorialRecord> SectionRows(const std::vector<MemorialRecord> &rows, int section);
// The scene script of a main section: each row as command, TAB, voice
// reference and TAB (when there is one), text, CR LF; after an "act1".."act3"
// row its effects as "mood"d, "friend"d, "flag"d lines (d its digit), after a
// "txt" row as "mood", "friend", "flag" lines (each only when not empty).
std::string MemorialScript(const std::vector<MemorialRecord> &section_rows);

// What the rules look at: the day, the minute, her condition and flags, the
// user's birthday as stored ("Initial"/"month", "day") and the year each
// scene last played ("紀念日"/<label>).
struct SceneDay {
    int year = 2000, month = 1, day = 1;
    int minute = 0;  // of the day
    int mood = 0, friendship = 0;
    std::function<bool(std::string_view)> flagSet;
    std::string birthMonth, birthDay;
    std::function<std::string(std::string_view)> playedYear;
};

// The scene due today by the month rules ("iv01" New Year ... "iv11"), not
// played yet this year; empty when none.
std::string CheckMonthlyScene(const SceneDay &d);
// The birthday ("iv25", once the user has told it: flag "nfdn1"), else
// Valentine's Day, Halloween or Christmas when she is on good terms with
// the user (OnGoodTerms); not played
// yet this year; empty when none.
std::string CheckSpecialDay(const SceneDay &d);
// The bath scene of this minute ("iv261" at 20:00-20:05, "iv262" at 21:00-
// 21:05 after it, "iv263" at 22:00-22:05 after that); empty when none.
std::string CheckBathScene(const SceneDay &d);
// Whether `label` may play at this minute with this condition (on good
// terms; "iv11" only in a good mood).
bool IsSceneTime(std::string_view label, const SceneDay &d);

}  // namespace pemi
