/*
 * Rules without state behind the PIM menus and counters. CurrentPimSelection and CurrentPimWindow
 * poll the PIM library, and DisabledAnswers turns such a snapshot into the answers a menu greys
 * out. ReadCounter and CountNewCard parse and advance the stored card counters. IsBonusLaunchPath
 * compares a launcher path's last part, walking it by characters so a Big5 trailing byte is not
 * taken for a separator.
 */
#include "life/pim_rules.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "PemiPim.h"
#include "life/dialog_ids.h"
#include "pemi/big5.h"

namespace pemi {

PimSelection CurrentPimSelection() {
    PimSelection s;
    s.monthView = IsPimCalendarMonth() != 0;
    PimScheduleInfo schedule{};
    s.scheduleSelected = GetPimCurSchadule(&schedule) != 0;
    PimAddressCard card{};
    s.cardSelected = GetPimSellectAddress(&card) != 0;
    s.cardCount = GetPimAddressCount();
    PimToDoInfo todo{};
    s.toDoSelected = GetPimSelectToDo(&todo) != 0;
    s.toDoDone = s.toDoSelected && todo.finished != 0;
    PimLaunchItem item{};
    // The launcher getter reports a selection as a non-negative result; the other getters report
    // one as nonzero.
    s.launchSelected = GetPimSelectLaunch(&item) >= 0;
    return s;
}

std::string CouldNotWrite() { return Big5("寫不進去了……"); }

int CurrentPimWindow() {
    // Checked in this order, so if several windows report shown, the lowest number wins.
    if (IsPimCalendar()) return 1;
    if (IsPimAddress()) return 2;
    if (IsPimToDo()) return 3;
    if (IsPimLaunchar()) return 4;
    return 0;
}

std::vector<int> DisabledAnswers(int dialog, const PimSelection &s) {
    using namespace answer;
    std::vector<int> off;
    switch (dialog) {
        case dialog::kScheduleWindowMenu:
        case dialog::kScheduleMenu:
            // The month view disables edit and delete even when a line is selected.
            if (s.monthView || !s.scheduleSelected) off = {kEditSchedule, kDeleteSchedule};
            break;
        case dialog::kAddressWindowMenu:
        case dialog::kAddressMenu:
            // The address rules add up: an empty book with no selection disables search, change
            // and delete.
            if (s.cardCount == 0) off.push_back(kSearchCard);
            if (!s.cardSelected) off.insert(off.end(), {kChangeCard, kDeleteCard});
            break;
        case dialog::kToDoWindowMenu:
        case dialog::kToDoMenu:
            if (!s.toDoSelected) off = {kEditToDo, kDeleteToDo, kFinishToDo};
            else if (s.toDoDone) off = {kFinishToDo};
            break;
        case dialog::kLauncherWindowMenu:
        case dialog::kLauncherMenu:
            if (!s.launchSelected) off = {kDeleteLaunch, kChangeLaunch, kOpenLaunch};
            break;
        default: break;
    }
    return off;
}

int ReadCounter(const std::string &stored) {
    // At most 10 digits keeps stoll in range. "2147483648" passes the digit test but exceeds
    // INT_MAX, so it reads as 0.
    if (stored.empty() || stored.size() > 10 || stored.find_first_not_of("0123456789") != std::string::npos) return 0;
    const long long v = std::stoll(stored);
    return v > INT_MAX ? 0 : static_cast<int>(v);
}

NewCardStep CountNewCard(int men, int women, bool female) {
    // Saturates at INT_MAX instead of overflowing.
    auto plusOne = [](int v) { return v < INT_MAX ? v + 1 : v; };
    NewCardStep step;
    step.men = female ? men : plusOne(men);
    step.women = female ? plusOne(women) : women;
    // The total includes the new card and is summed in long long. Example: men 6, women 3, a male
    // card gives a total of 10, so [40A] and mood +1.
    const long long total = static_cast<long long>(men) + women + 1;
    // Female milestones come first. Men 0, women 9, a female card: women and total are both 10,
    // and [43A] with -1 wins.
    if (female && (step.women == 10 || step.women == 30)) {
        step.line = "[43A]";
        step.mood = -1;
    } else if (total == 10 || total == 30) {
        step.line = "[40A]";
        step.mood = 1;
    } else if (total >= 100 && total % 100 == 0) {
        step.line = "[42A]";
        step.mood = 1;
        step.friendship = 1;
    }
    return step;
}

bool IsBonusLaunchPath(const char *path, size_t capacity) {
    static constexpr std::string_view kBonusName = "quantigrovex";
    if (!path) return false;
    const void *end = std::memchr(path, '\0', capacity);
    if (!end) return false;
    const std::string_view text(path, static_cast<const char *>(end) - path);
    // Separators: "/", and "\" where it is a character of its own rather
    // than the second byte of a Big5 character.
    std::vector<size_t> separators;
    // The loop steps by CharLength, so a backslash inside a double-byte character is never taken
    // as a separator.
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (CharLength(text, i) == 1 && (text[i] == '/' || text[i] == '\\')) separators.push_back(i);
    size_t last = text.size();
    // Trailing separators are dropped one by one. "a/b//" ends with last at index 3 and compares
    // "b".
    while (!separators.empty() && separators.back() + 1 == last) {  // a folder's trailing separator
        last = separators.back();
        separators.pop_back();
    }
    // With no separator left, the text from its start is compared.
    const size_t first = separators.empty() ? 0 : separators.back() + 1;
    return text.substr(first, last - first) == kBonusName;
}

}  // namespace pemi
