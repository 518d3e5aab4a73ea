// Rules of her secretary work that need no state of their own: which menu
// answers have nothing to act on, the address book's counters of the cards
// added through her, and the launcher entry that hides a bonus.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pemi {

// Her plain words when the library would not take a change.
std::string CouldNotWrite();

// What the PIM windows have selected, as the menus see it when they open.
struct PimSelection {
    bool monthView = false;         // the calendar shows its month view
    bool scheduleSelected = false;  // a schedule line is selected in the day view
    bool cardSelected = false;
    int cardCount = 0;
    bool toDoSelected = false;
    bool toDoDone = false;          // ... and it is done already
    bool launchSelected = false;
};

// Read from the PIM library now.
PimSelection CurrentPimSelection();
// The PIM window the library shows now: 1 calendar, 2 address book, 3 to-do
// list, 4 launcher, 0 none.
int CurrentPimWindow();

// The answers of a menu (by its dialog id) that cannot be chosen now.
std::vector<int> DisabledAnswers(int dialog, const PimSelection &s);

// A stored counter: a decimal number 0 .. INT_MAX; anything else (a damaged
// value: letters, a sign, too many digits) reads as 0.
int ReadCounter(const std::string &stored);

// What a new card added through her does to the counters of male (`men`)
// and female (`women`) cards, and what she says about it.
struct NewCardStep {
    const char *line = nullptr;  // a category code, or none
    int mood = 0;                // a step of her mood (forced when negative)
    int friendship = 0;          // a step of her friendship
    int men = 0, women = 0;      // the counters to store
};
NewCardStep CountNewCard(int men, int women, bool female);

// The launcher's hidden bonus: the last part of a path (after the last "/",
// or a "\" that is not the second byte of a Big5 character; a separator at
// the end ignored) is exactly "quantigrovex".  The path is read within
// `capacity` bytes: one without its terminating zero there counts as none.
bool IsBonusLaunchPath(const char *path, size_t capacity);

}  // namespace pemi
