#include "life/pim_windows.h"

#include "PemiPim.h"
#include "life/life.h"
#include "pemi/transcript.h"

namespace pemi {
namespace {

constexpr Rect kPanel = {19, 100, 318, 334};  // the panel's place in the room

}  // namespace

CPimWindows::CPimWindows(CLife &life) : life_(life) {
    Dispatcher &d = life.dispatcher;
    // The icon bar: a window, unless it shows already.
    const Command icons[] = {Command::CalendarIcon, Command::AddressIcon, Command::ToDoIcon, Command::LauncherIcon};
    for (int kind = 1; kind <= 4; ++kind)
        d.On(icons[kind - 1], [this, kind] {
            if (life_.VisiblePimWindow() != kind) life_.ShowPimWindow(kind);
        });
    // The pop-up menu's entries show a window; the "new" commands open the
    // window's own dialog for a new entry as well.
    const std::pair<Command, int> shows[] = {{Command::ShowCalendar, 1}, {Command::ShowAddressBook, 2},
                                             {Command::ShowToDo, 3}, {Command::ShowLauncher, 4}};
    for (auto [command, kind] : shows) d.On(command, [this, k = kind] { life_.ShowPimWindow(k); });
    d.On(Command::NewSchedule, [this] {
        life_.ShowPimWindow(1);
        NewPimScadule();
    });
    d.On(Command::NewAddress, [this] {
        life_.ShowPimWindow(2);
        NewPimAddress();
    });
    d.On(Command::NewToDo, [this] {
        life_.ShowPimWindow(3);
        NewPimToDo();
    });
    // WM_USER + 100: the high half of the word parameter names the window.
    d.On(Message::ShowPimWindow, [this](intptr_t wparam, intptr_t) -> intptr_t {
        const int kind = static_cast<int>((static_cast<uintptr_t>(wparam) >> 16) & 0xFFFF);
        if (kind >= 1 && kind <= 4) life_.ShowPimWindow(kind);
        return 0;
    });
    // A window was shown (1): the room stops drawing over it; the panel was
    // hidden (0): no window any more.
    d.On(PimNotice::Shown, [this](const RequestArgs &a) -> intptr_t {
        if (a.value == 1) {
            life_.room.SetExcluded(kPanel);
        } else {
            life_.ShowPimWindow(0);
            life_.room.ClearExcluded();
        }
        life_.RefreshIcons();
        return 0;
    });
    // The backdrop under the panel's content.
    d.On(PimNotice::Panel, [this](const RequestArgs &a) -> intptr_t {
        static const int kBackdrop[] = {0, 0, 1, 2, 3, 4};
        const int kind = a.value >= 0 && a.value <= 5 ? kBackdrop[a.value] : 0;
        life_.character.SetPimBackdrop(kind);
        Transcript("backdrop", std::to_string(kind));
        return 0;
    });
}

}  // namespace pemi
