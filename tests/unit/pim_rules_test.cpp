// Rules of her secretary work as tables: the menu answers with nothing to
// act on, the counters of the cards added through her, the launcher's
// bonus name.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "life/dialog_ids.h"
#include "life/pim_rules.h"
#include "pemi/big5.h"

namespace pemi {
namespace {

using Ids = std::vector<int>;

TEST(PimRules, MenusDisableWhatHasNothingToActOn) {
    PimSelection none;
    PimSelection all;
    all.scheduleSelected = all.cardSelected = all.toDoSelected = all.launchSelected = true;
    all.cardCount = 3;
    PimSelection monthView = all;
    monthView.monthView = true;
    PimSelection doneToDo = all;
    doneToDo.toDoDone = true;
    PimSelection bookWithoutSelection = none;
    bookWithoutSelection.cardCount = 2;
    struct Case {
        int dialog;
        PimSelection s;
        Ids off;
    } cases[] = {
        {dialog::kScheduleWindowMenu, all, {}},
        {dialog::kScheduleWindowMenu, none, {1100, 1105}},
        {dialog::kScheduleMenu, monthView, {1100, 1105}},  // a line selected, but the month shows
        {dialog::kAddressWindowMenu, none, {1108, 1109, 1110}},
        {dialog::kAddressMenu, bookWithoutSelection, {1109, 1110}},
        {dialog::kAddressMenu, all, {}},
        {dialog::kToDoWindowMenu, none, {1104, 1120, 1121}},
        {dialog::kToDoMenu, doneToDo, {1121}},
        {dialog::kToDoMenu, all, {}},
        {dialog::kLauncherWindowMenu, none, {1164, 1165, 1167}},
        {dialog::kLauncherMenu, all, {}},
        {dialog::kMainMenu, none, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(DisabledAnswers(c.dialog, c.s), c.off) << c.dialog;
}

TEST(PimRules, DamagedCountersReadAsNothing) {
    const struct {
        const char *stored;
        int value;
    } cases[] = {{"0", 0},        {"42", 42},        {"2147483647", INT_MAX}, {"2147483648", 0},
                 {"99999999999", 0}, {"-3", 0},       {"abc", 0},              {"12abc", 0},
                 {"", 0},         {" 7", 0},         {"+7", 0}};
    for (const auto &c : cases) EXPECT_EQ(ReadCounter(c.stored), c.value) << c.stored;
}

TEST(PimRules, NewCardsCountAndSheHasAWordOnSomeOfThem) {
    struct Case {
        int men, women;
        bool female;
        const char *line;
        int mood, friendship, menAfter, womenAfter;
    } cases[] = {
        {0, 9, true, "[43A]", -1, 0, 0, 10},    // the tenth woman, and the tenth card too
        {5, 29, true, "[43A]", -1, 0, 5, 30},
        {0, 8, true, nullptr, 0, 0, 0, 9},
        {9, 0, false, "[40A]", 1, 0, 10, 0},     // the tenth card
        {20, 9, false, "[40A]", 1, 0, 21, 9},    // the thirtieth
        {10, 10, false, nullptr, 0, 0, 11, 10},  // ten women already: a man is no tenth woman
        {99, 0, false, "[42A]", 1, 1, 100, 0},   // the hundredth
        {50, 49, true, "[42A]", 1, 1, 50, 50},
        {89, 10, false, "[42A]", 1, 1, 90, 10},
        {150, 49, false, "[42A]", 1, 1, 151, 49},  // the two hundredth
        {100, 0, false, nullptr, 0, 0, 101, 0},
        {INT_MAX, 0, false, nullptr, 0, 0, INT_MAX, 0},  // no overflow
    };
    for (const Case &c : cases) {
        const NewCardStep s = CountNewCard(c.men, c.women, c.female);
        const std::string where = std::to_string(c.men) + "/" + std::to_string(c.women) + (c.female ? " 女" : " 男");
        EXPECT_STREQ(s.line, c.line) << where;
        EXPECT_EQ(s.mood, c.mood) << where;
        EXPECT_EQ(s.friendship, c.friendship) << where;
        EXPECT_EQ(s.men, c.menAfter) << where;
        EXPECT_EQ(s.women, c.womenAfter) << where;
    }
}

TEST(PimRules, OnlyTheExactBonusNameCounts) {
    const std::string bigFiveTrail = Big5("許");  // its second byte is a backslash
    ASSERT_EQ(bigFiveTrail.size(), 2u);
    ASSERT_EQ(bigFiveTrail[1], '\\');
    const struct {
        std::string path;
        bool bonus;
    } cases[] = {
        {"/x/quantigrovex", true},
        {"/x/quantigrovex/", true},
        {"quantigrovex", true},
        {"C:\\games\\quantigrovex", true},
        {"C:\\games\\quantigrovex\\", true},
        {"/x/Quantigrovex", false},
        {"/x/quantigrovex.txt", false},
        {"/quantigrovex/readme", false},
        {"/x/" + bigFiveTrail + "quantigrovex", false},  // no separator inside the character
        {"/" + bigFiveTrail + "\\quantigrovex", true},
        {"", false},
        {"/", false},
    };
    for (const auto &c : cases) EXPECT_EQ(IsBonusLaunchPath(c.path.c_str(), 256), c.bonus) << c.path;

    // A path not ended within the field's 256 bytes is none.
    char field[256];
    std::memset(field, 'q', sizeof field);
    EXPECT_FALSE(IsBonusLaunchPath(field, sizeof field));
    std::strcpy(field + 256 - 13, "quantigrovex");
    field[256 - 14] = '/';
    EXPECT_TRUE(IsBonusLaunchPath(field, sizeof field));
    EXPECT_FALSE(IsBonusLaunchPath(nullptr, 256));
}

}  // namespace
}  // namespace pemi
