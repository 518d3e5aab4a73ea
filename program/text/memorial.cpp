/*
 * Parses the memorial table into records, finds a labelled section, and turns its rows into a
 * tab-separated script, in the order ParseMemorialTable, FindMemorialSection, SectionRows,
 * MemorialScript. The Check functions choose which scene label is due from a SceneDay: its date,
 * its minute, flags and the year each label was last played, read through optional callbacks.
 * IsSceneTime then tells whether a label's time window is open and she is on good enough terms.
 */
#include "text/memorial.h"

#include <strings.h>

#include <array>
#include <cstdlib>

#include "character/condition.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "text/text_resources.h"

namespace pemi {
namespace {

// Case-insensitive, and lengths must match, so "txt" does not match "txt2".
bool Is(std::string_view command, const char *word) {
    return command.size() == std::char_traits<char>::length(word) &&
           ::strncasecmp(command.data(), word, command.size()) == 0;
}

// A field as one script argument: a stray line break (only a broken table
// has one) would start a row of its own.
std::string Field(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// A stored number that is all digits (and not absurdly long); -1 otherwise.
int StoredNumber(const std::string &s) {
    // Six digits keep atoi within int range: "1234" gives 1234, while "" or "12a" give -1.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(s.c_str());
}

bool PlayedThisYear(const SceneDay &d, std::string_view label) {
    // Without the callback a scene counts as not played.
    return d.playedYear && StoredNumber(d.playedYear(label)) == d.year;
}

bool Flag(const SceneDay &d, std::string_view name) { return d.flagSet && d.flagSet(name); }

bool BirthdayToday(const SceneDay &d) {
    // Days are checked against year 2000, a leap year, so a birthday of February 29 is accepted.
    const int m = StoredNumber(d.birthMonth), day = StoredNumber(d.birthDay);
    // A birthday out of range or not a number is no birthday.
    if (m < 1 || m > 12 || day < 1 || day > calendar::DaysInMonth(2000, m)) return false;
    if (d.month == m && d.day == day) return true;
    // A February 29 birthday falls on February 28 in years that are not leap years.
    return m == 2 && day == 29 && d.month == 2 && d.day == 28 && !calendar::IsLeapYear(d.year);
}

}  // namespace

std::vector<MemorialRecord> ParseMemorialTable(std::string_view bytes) {
    std::vector<MemorialRecord> rows;
    std::string text(bytes);
    text += "\r\n";
    FieldRows lines(text);
    std::string_view row;
    static const std::string kArrow = Big5("↓");
    while (lines.Next(&row)) {
        const std::array<std::string_view, 9> f = RowFields<9>(row);
        if (f[0].empty()) continue;
        // Column 3 is read only for sel rows, below.
        MemorialRecord r{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[4]),
                         std::string(f[5]), std::string(f[6]), std::string(f[7]), std::string(f[8])};
        if (Is(r.command, "sel")) {
            // The answers in columns 1-3 as the lines of one argument.
            std::string answers;
            // Empty answers are skipped: "a", empty, "c" give "a", the arrow, "c".
            for (std::string_view a : {f[1], f[2], f[3]}) {
                if (a.empty()) continue;
                if (!answers.empty()) answers += kArrow;
                answers += a;
            }
            r.text = answers;
            r.text2.clear();
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

int FindMemorialSection(const std::vector<MemorialRecord> &rows, std::string_view label) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (Is(rows[i].command, "lavel") && rows[i].text == label) return static_cast<int>(i);
    return -1;
}

std::vector<MemorialRecord> SectionRows(const std::vector<MemorialRecord> &rows, int section) {
    std::vector<MemorialRecord> out;
    if (section < 0) return out;
    // The rows after the label row, up to but not including the next label row or the end.
    for (size_t i = static_cast<size_t>(section) + 1; i < rows.size() && !Is(rows[i].command, "lavel"); ++i)
        out.push_back(rows[i]);
    return out;
}

std::string MemorialScript(const std::vector<MemorialRecord> &section_rows) {
    std::string script;
    // A condition line is written only when its value is not empty.
    auto line = [&script](std::string_view command, std::string_view arg) {
        if (!arg.empty()) script.append(command).append("\t").append(Field(arg)).append("\r\n");
    };
    for (const MemorialRecord &r : section_rows) {
        // Every row writes its command, its voice when there is one, and its text.
        script += Field(r.command) + "\t";
        if (!r.voice.empty()) script += Field(r.voice) + "\t";
        script += Field(r.text) + "\r\n";
        std::string digit;
        // act1 to act3 get numbered condition lines (mood1, friend1, flag1); txt gets unnumbered
        // ones; any other command writes none.
        if (r.command.size() == 4 && ::strncasecmp(r.command.c_str(), "act", 3) == 0 && r.command[3] >= '1' &&
            r.command[3] <= '3')
            digit = r.command.substr(3);
        else if (!Is(r.command, "txt"))
            continue;
        line("mood" + digit, r.mood);
        line("friend" + digit, r.friendship);
        line("flag" + digit, r.flag);
    }
    return script;
}

std::string CheckMonthlyScene(const SceneDay &d) {
    const int w = calendar::DayOfWeek(d.year, d.month, d.day);
    // Day of week 0 or 6 counts as weekend.
    const bool weekend = w == 0 || w == 6;
    std::string label;
    switch (d.month) {
        case 1: if (d.day <= 3) label = "iv01"; break;
        case 3: if (d.day == 14) label = "iv03"; break;
        case 4: if (weekend) label = "iv04"; break;
        case 5: if (weekend) label = "iv05"; break;
        case 6: if (weekend) label = "iv06"; break;
        case 7: if (d.day == 7) label = "iv07"; break;
        case 8: if (weekend) label = "iv08"; break;
        case 9: if (weekend) label = "iv09"; break;
        // Days 8 to 21 hold exactly two of each weekday, so this is the second or third day 6 of
        // the month.
        case 11: if (w == 6 && d.day >= 8 && d.day <= 21) label = "iv11"; break;
        default: break;
    }
    // A label played already this year yields nothing.
    if (label.empty() || PlayedThisYear(d, label)) return {};
    return label;
}

std::string CheckSpecialDay(const SceneDay &d) {
    // iv25 needs the flag and a birthday today, and is checked before the good-terms test.
    if (Flag(d, "nfdn1") && BirthdayToday(d) && !PlayedThisYear(d, "iv25")) return "iv25";
    if (!OnGoodTerms(d.mood, d.friendship)) return {};
    std::string label;
    if (d.month == 2 && d.day == 14) label = "iv02";
    else if (d.month == 10 && d.day == 30) label = "iv10";
    else if (d.month == 12 && (d.day == 24 || d.day == 25)) label = "iv12";
    if (label.empty() || PlayedThisYear(d, label)) return {};
    return label;
}

std::string CheckBathScene(const SceneDay &d) {
    const int m = d.minute;
    // Each bath scene needs the previous one's flag, so they play in order, one per window.
    if (m >= 1200 && m <= 1205 && !Flag(d, "iv261")) return "iv261";
    if (m >= 1260 && m <= 1265 && Flag(d, "iv261") && !Flag(d, "iv262")) return "iv262";
    if (m >= 1320 && m <= 1325 && Flag(d, "iv262") && !Flag(d, "iv263")) return "iv263";
    return {};
}

bool IsSceneTime(std::string_view label, const SceneDay &d) {
    const int m = d.minute;
    // iv11 has its own condition instead of OnGoodTerms: mood above 0 and friendship at least 0.
    if (label == "iv11") return m >= 780 && m <= 960 && d.mood > 0 && d.friendship >= 0;
    bool window = false;
    // These labels have no window once their day has come; iv04 and iv07 wrap past the end of the
    // day.
    if (label == "iv02" || label == "iv10" || label == "iv12" || label == "iv25") window = true;
    else if (label == "iv01") window = m >= 600 && m <= 900;
    else if (label == "iv03") window = m >= 1080 && m <= 1380;
    else if (label == "iv04") window = m >= 1200 || m <= 180;
    else if (label == "iv05" || label == "iv06" || label == "iv09") window = m >= 600 && m <= 1020;
    else if (label == "iv07") window = m >= 1140 || m <= 180;
    else if (label == "iv08") window = m >= 600 && m <= 960;
    // An unknown label has no window and is never time.
    return window && OnGoodTerms(d.mood, d.friendship);
}

}  // namespace pemi
