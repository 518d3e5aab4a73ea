// Memorial scenes: which scene is due on which day and at which minute,
// the table's rows, and a main section turned into a script.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pemi/big5.h"
#include "support/story_tables.h"
#include "text/memorial.h"
#include "text/scene_script.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;

// Minute 720 is noon. Birth month and day are kept as text, as the table stores them. The played
// map pairs a label with its stored year text.
struct Facts {
    int year, month, day, minute = 720;
    int mood = 0, friendship = 0;
    std::set<std::string> flags{};
    std::string birthMonth = "0", birthDay = "0";
    std::map<std::string, std::string> played{};
};

// The lambdas capture copies of the flags and years, so the SceneDay stays valid after the Facts
// is gone. An unplayed label reads as an empty string.
SceneDay Day(const Facts &f) {
    SceneDay d;
    d.year = f.year;
    d.month = f.month;
    d.day = f.day;
    d.minute = f.minute;
    d.mood = f.mood;
    d.friendship = f.friendship;
    d.flagSet = [flags = f.flags](std::string_view n) { return flags.count(std::string(n)) > 0; };
    d.birthMonth = f.birthMonth;
    d.birthDay = f.birthDay;
    d.playedYear = [played = f.played](std::string_view l) {
        auto it = played.find(std::string(l));
        return it == played.end() ? std::string() : it->second;
    };
    return d;
}

// April's scene is due on each weekend day until a year equal to the current one is stored. A
// stored "2026", or text that is not a year, still leaves it due. November's scene is due only on
// a Saturday from the 8th to the 21st, so the 7th and the 15th are not.
TEST(MemorialRules, MonthlyScenes) {
    const struct {
        Facts facts;
        const char *due;
    } cases[] = {
        {{2027, 1, 1}, "iv01"},
        {{2027, 1, 3}, "iv01"},
        {{2027, 1, 4}, ""},
        {{2027, 2, 14}, ""},  // a special day, not a monthly one
        {{2027, 3, 14}, "iv03"},
        {{2027, 3, 15}, ""},
        // April weekends until the scene has played this year.
        {{2027, 4, 3}, "iv04"},
        {{2027, 4, 4}, "iv04"},
        {{2027, 4, 5}, ""},
        {{2027, 4, 10, 720, 0, 0, {}, "0", "0", {{"iv04", "2027"}}}, ""},
        {{2027, 4, 10, 720, 0, 0, {}, "0", "0", {{"iv04", "2026"}}}, "iv04"},
        {{2027, 4, 10, 720, 0, 0, {}, "0", "0", {{"iv04", "twenty"}}}, "iv04"},  // not a year: not played
        {{2027, 5, 1}, "iv05"},
        {{2027, 6, 5}, "iv06"},
        {{2027, 7, 7}, "iv07"},
        {{2027, 8, 7}, "iv08"},
        {{2027, 9, 4}, "iv09"},
        {{2027, 10, 30}, ""},
        // November: a Saturday from the 8th to the 21st.
        {{2026, 11, 7}, ""},
        {{2026, 11, 14}, "iv11"},
        {{2026, 11, 21}, "iv11"},
        {{2026, 11, 15}, ""},
        {{2026, 12, 26}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckMonthlyScene(Day(c.facts)), c.due) << c.facts.year << "-" << c.facts.month << "-" << c.facts.day;
}

// A birthday is due only once the "nfdn1" flag is set, and whatever her mood or friendship. A
// February 29 birthday falls on the 28th in 2027 but only on the 29th in 2028. Months outside 1 to
// 12, days past the month's end and non-numbers give nothing.
TEST(MemorialRules, SpecialDays) {
    const std::set<std::string> told = {"nfdn1"};
    const struct {
        Facts facts;
        const char *due;
    } cases[] = {
        {{2027, 6, 9, 720, 0, 0, told, "6", "9"}, "iv25"},
        {{2027, 6, 9, 720, -2, -2, told, "6", "9"}, "iv25"},  // a birthday whatever her mood
        {{2027, 6, 9, 720, 0, 0, {}, "6", "9"}, ""},          // she has not been told
        {{2027, 6, 9, 720, 0, 0, told, "6", "9", {{"iv25", "2027"}}}, ""},
        // Born on February 29.
        {{2027, 2, 28, 720, 0, 0, told, "2", "29"}, "iv25"},
        {{2028, 2, 29, 720, 0, 0, told, "2", "29"}, "iv25"},
        {{2028, 2, 28, 720, 0, 0, told, "2", "29"}, ""},
        // A birthday out of range or not a number is none.
        {{2027, 6, 9, 720, 0, 0, told, "-6", "9"}, ""},
        {{2027, 1, 31, 720, 0, 0, told, "13", "31"}, ""},
        {{2027, 4, 31, 720, 0, 0, told, "4", "31"}, ""},
        {{2027, 6, 9, 720, 0, 0, told, "six", "9"}, ""},
        {{2027, 2, 14}, "iv02"},
        {{2027, 2, 14, 720, -1, 0}, ""},  // not on good terms
        {{2027, 2, 14, 720, 1, -1}, "iv02"},
        {{2027, 10, 30}, "iv10"},
        {{2027, 10, 31}, ""},
        {{2026, 12, 24}, "iv12"},
        {{2026, 12, 25}, "iv12"},
        {{2026, 12, 25, 720, 0, 0, {}, "0", "0", {{"iv12", "2026"}}}, ""},
        {{2026, 12, 26}, ""},
        // A birthday on Valentine's Day already celebrated: the day's own scene.
        {{2027, 2, 14, 720, 0, 0, told, "2", "14", {{"iv25", "2027"}}}, "iv02"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckSpecialDay(Day(c.facts)), c.due) << c.facts.year << "-" << c.facts.month << "-" << c.facts.day
                                                        << " born " << c.facts.birthMonth << "/" << c.facts.birthDay;
}

// Each bath scene has its own window. iv261 runs from 1200 to 1205. iv262 needs iv261 and is due
// at 1263 and 1265 but not at 1259 or 1266. iv263 needs only iv262 and is due at 1320 and 1325. A
// scene already flagged is not due again.
TEST(MemorialRules, BathScenes) {
    const struct {
        int minute;
        std::set<std::string> flags{};
        const char *due;
    } cases[] = {
        {1199, {}, ""},
        {1200, {}, "iv261"},
        {1203, {}, "iv261"},
        {1205, {}, "iv261"},
        {1206, {}, ""},
        {1263, {}, ""},  // 21:03, before the first: nothing
        {1263, {"iv261"}, "iv262"},
        {1259, {"iv261"}, ""},
        {1265, {"iv261"}, "iv262"},
        {1266, {"iv261"}, ""},
        {1203, {"iv261"}, ""},
        {1263, {"iv261", "iv262"}, ""},
        {1320, {"iv261", "iv262"}, "iv263"},
        {1325, {"iv262"}, "iv263"},
        {1325, {"iv261", "iv262", "iv263"}, ""},
    };
    for (const auto &c : cases) {
        Facts f{2027, 4, 3, c.minute};
        f.flags = c.flags;
        EXPECT_EQ(CheckBathScene(Day(f)), c.due) << c.minute;
    }
}

// iv01 needs 600 to 900 and a mood that is not negative. iv04 runs from 1200 through midnight to
// 180, and iv07 from 1140 to 180. Friendship -1 blocks iv04, iv11 and iv25. iv02, iv10 and iv12
// pass at any minute, while iv13 and an empty label never do.
TEST(MemorialRules, SceneTimes) {
    const struct {
        const char *label;
        int minute, mood, friendship;
        bool time;
    } cases[] = {
        {"iv01", 599, 0, 0, false},  {"iv01", 600, 0, 0, true},   {"iv01", 900, 0, 0, true},
        {"iv01", 901, 0, 0, false},  {"iv01", 700, -1, 0, false}, {"iv01", 700, 1, -1, true},
        {"iv02", 0, 0, 0, true},     {"iv10", 1439, 0, 0, true},  {"iv12", 300, 0, 0, true},
        {"iv25", 300, 0, -1, false},
        {"iv03", 1079, 0, 0, false}, {"iv03", 1080, 0, 0, true},  {"iv03", 1380, 0, 0, true},
        {"iv03", 1381, 0, 0, false},
        {"iv04", 1199, 0, 0, false}, {"iv04", 1200, 0, 0, true},  {"iv04", 180, 0, 0, true},
        {"iv04", 181, 0, 0, false},  {"iv04", 1230, 0, -1, false},
        {"iv05", 599, 0, 0, false},  {"iv05", 600, 0, 0, true},   {"iv06", 1020, 0, 0, true},
        {"iv09", 1021, 0, 0, false},
        {"iv07", 1139, 0, 0, false}, {"iv07", 1140, 0, 0, true},  {"iv07", 180, 0, 0, true},
        {"iv07", 181, 0, 0, false},
        {"iv08", 600, 0, 0, true},   {"iv08", 960, 0, 0, true},   {"iv08", 961, 0, 0, false},
        // 立冬: only in a good mood.
        {"iv11", 779, 1, 0, false},  {"iv11", 780, 1, 0, true},   {"iv11", 960, 1, 1, true},
        {"iv11", 961, 1, 0, false},  {"iv11", 840, 0, 0, false},  {"iv11", 840, 1, -1, false},
        {"iv13", 720, 0, 0, false},  {"", 720, 0, 0, false},
    };
    for (const auto &c : cases) {
        Facts f{2027, 4, 3, c.minute, c.mood, c.friendship};
        EXPECT_EQ(IsSceneTime(c.label, Day(f)), c.time) << c.label << " " << c.minute << " m" << c.mood << " f"
                                                         << c.friendship;
    }
}

// The first scene as the table has it (columns 0-8).
const std::vector<std::vector<std::string>> kNewYear = {
    {"", "", "選擇", "選擇ＢＡＣＫ", "WAVE", "心情", "友好度", "表情", "立旗", "要旗"},
    {"lavel", "iv01@", "邀請"},
    {"msg", "新年快樂！"},
    {"title", "要不要一起去廟裡拜拜？"},
    {"yes", "好啊，一起去", "太好了！", "", "", "1", "", "喜01"},
    {"no", "今天想在家休息", "這樣啊……", "", "", "", "-1", "哀01"},
    {"lavel", "iv01", "新年參拜"},
    {"bmp", "iv01.bmp"},
    {"bgm", "18shogatu.mid"},
    {"txt", "（廟口掛滿了紅燈籠。）"},
    {"txt", "哇，好多人喔！", "", "", "[12V]-A"},
    {"sel", "我也是上上籤", "是下下籤……", "不告訴妳"},
    {"act1", "真的嗎！？", "", "", "[12V]-1", "1"},
    {"act2", "沒關係啦！", "", "", "[12V]-2", "1", "1"},
    {"act3", "好詐喔！", "", "", "[12V]-3", "", "", "", "iv01x"},
    {"txt", "新的一年。", "", "", "[12V]-G", "惡", "", "", "fend"},
    {"lavel", "iv02", "情人節"},
    {"bmp", "iv02.bmp"},
};

// The heading row is dropped, leaving 17 records. Section lookup is case-sensitive and returns the
// "lavel" row's index, with -1 for none. SectionRows(rows, 0) yields the four rows after "iv01@"
// up to the next "lavel", and -1 yields none.
TEST(MemorialTable, RowsAndSections) {
    const std::vector<MemorialRecord> rows = ParseMemorialTable(test::TableOf(kNewYear));
    ASSERT_EQ(rows.size(), kNewYear.size() - 1);  // the heading row has no command
    EXPECT_EQ(FindMemorialSection(rows, "iv01@"), 0);
    EXPECT_EQ(FindMemorialSection(rows, "iv01"), 5);
    EXPECT_EQ(FindMemorialSection(rows, "IV01"), -1);
    EXPECT_EQ(FindMemorialSection(rows, "iv03"), -1);
    const MemorialRecord &no = rows[4];
    EXPECT_EQ(Big5ToUtf8(no.text), "今天想在家休息");
    EXPECT_EQ(Big5ToUtf8(no.text2), "這樣啊……");
    EXPECT_EQ(no.friendship, "-1");
    EXPECT_EQ(Big5ToUtf8(no.expression), "哀01");
    // The three answers of "sel" in one text.
    EXPECT_EQ(Big5ToUtf8(rows[10].text), "我也是上上籤↓是下下籤……↓不告訴妳");
    EXPECT_EQ(rows[10].text2, "");
    EXPECT_EQ(SectionRows(rows, 0).size(), 4u);
    EXPECT_EQ(SectionRows(rows, -1).size(), 0u);
}

// The "lavel" row is left out of the script. A voice code comes before the text. Answer-specific
// mood, friendship and flag columns become numbered rows such as "mood2", and a plain row's become
// "mood" and "flag". The parser splits the "↓" in "sel" into CR LF and reads 15 records.
TEST(MemorialTable, TheFirstSceneAsAScript) {
    const std::vector<MemorialRecord> rows = ParseMemorialTable(test::TableOf(kNewYear));
    const std::string script = MemorialScript(SectionRows(rows, FindMemorialSection(rows, "iv01")));
    EXPECT_EQ(Big5ToUtf8(script),
              "bmp\tiv01.bmp\r\n"
              "bgm\t18shogatu.mid\r\n"
              "txt\t（廟口掛滿了紅燈籠。）\r\n"
              "txt\t[12V]-A\t哇，好多人喔！\r\n"
              "sel\t我也是上上籤↓是下下籤……↓不告訴妳\r\n"
              "act1\t[12V]-1\t真的嗎！？\r\n"
              "mood1\t1\r\n"
              "act2\t[12V]-2\t沒關係啦！\r\n"
              "mood2\t1\r\n"
              "friend2\t1\r\n"
              "act3\t[12V]-3\t好詐喔！\r\n"
              "flag3\tiv01x\r\n"
              "txt\t[12V]-G\t新的一年。\r\n"
              "mood\t惡\r\n"
              "flag\tfend\r\n");
    // And as the scene player reads it.
    const std::vector<ScriptRecord> records = ParseScript(script);
    ASSERT_EQ(records.size(), 15u);
    EXPECT_EQ(Big5ToUtf8(records[4].arg1), "我也是上上籤\r\n是下下籤……\r\n不告訴妳");
    EXPECT_EQ(records[5].arg1, "[12V]-1");
    EXPECT_EQ(Big5ToUtf8(records[5].arg2), "真的嗎！？");
}

// A lone CR inside a field does not end a row, and quotes around a command are stripped. A final
// row without CR LF is kept. A "sel" with an empty first answer takes its text from the next
// field.
TEST(MemorialTable, ABrokenTableStillReads) {
    const std::vector<MemorialRecord> rows =
        ParseMemorialTable(Big5("lavel\tx\r\nsel\t一\r\nsel\t\t二\r\ntxt\t有\r換行\r\n\"quoted\"\tq\r\nlast\tno end"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Big5ToUtf8(rows[1].text), "一");
    EXPECT_EQ(Big5ToUtf8(rows[2].text), "二");
    EXPECT_EQ(rows[4].command, "quoted");
    EXPECT_EQ(rows[5].command, "last");
    // A stray line break inside a field cannot start a script row of its own.
    EXPECT_EQ(ParseScript(MemorialScript(SectionRows(rows, 0))).size(), 5u);
}

}  // namespace
}  // namespace pemi
