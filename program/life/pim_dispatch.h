// Asking her for her secretary work: the main menu (calling her while she is
// present), the menus of the four PIM windows and their lead-ins, and the
// dispatch of a menu's answer to the conversation that acts on it.  Also
// what the PIM library asks of her (notices 100, 102, 103, 104) and the
// controller's side of a new address card and a new launcher entry.
//
// The conversations themselves (entering a schedule, a card, a to-do, ...)
// are subsystems of their own; each takes the answers it acts on with
// OnAnswer.  An answer no conversation has taken yet leaves a note in the
// transcript.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "PemiPimRecords.h"

namespace pemi {

class CLife;

class CPimDispatch {
public:
    explicit CPimDispatch(CLife &life);

    // The main menu conversation: the menu of the PIM window on show (the
    // main menu 131 when none), its answer carried out; returns the answer.
    int MainMenu();

    // The lead-ins (main menu answers 1007, 1006, 1009, 1011): her line, the
    // window shown, its menu, then the window's dispatcher.
    void RunScheduleMenu() { RunLeadIn(1); }
    void RunAddressMenu() { RunLeadIn(2); }
    void RunToDoMenu() { RunLeadIn(3); }
    void RunLauncherMenu() { RunLeadIn(4); }

    // The dispatchers: an answer of a window's menus (1 calendar, 2 address
    // book, 3 to-do list, 4 launcher) goes to the conversation that took it;
    // 1189 closes the PIM panel.
    void Dispatch(int window, int answer);
    void DispatchSchedule(int answer) { Dispatch(1, answer); }
    void DispatchAddress(int answer) { Dispatch(2, answer); }
    void DispatchToDo(int answer) { Dispatch(3, answer); }
    void DispatchLauncher(int answer) { Dispatch(4, answer); }

    // A menu balloon (by its dialog id) with the answers that have nothing
    // to act on disabled; the answer chosen.  A conversation that goes back
    // to its menu asks it again this way, without the lead-in.
    int AskMenu(int dialog);

    // A conversation takes an answer of a window (the same answer reaches it
    // from the menus and from the library's request 104).
    void OnAnswer(int window, int answer, std::function<void()> conversation);
    // The schedule conversation continues when a day is picked (notice 102).
    void OnCalendarDayChosen(std::function<void()> handler) { dayChosen_ = std::move(handler); }

    // After a card was added through her (AppendPimAddress succeeded): the
    // counters of male and female cards, and what she thinks of them.
    void NewCardAdded(const PimAddressCard &card);
    // After a launcher entry was added through her: the bonus name.
    void LaunchEntryAdded(const PimLaunchItem &item);

private:
    void RunLeadIn(int window);
    void AskSpeakAloud();
    intptr_t TakeOver();
    void RunAction(int action);

    CLife &life_;
    std::map<std::pair<int, int>, std::function<void()>> conversations_;
    std::function<void()> dayChosen_;
    bool cancelMark_ = false;  // a take-over offer was declined; the next refusal costs her mood
};

}  // namespace pemi
