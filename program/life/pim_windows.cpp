#include "life/pim_windows.h"

#include "life/life.h"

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
        life_.character.SetPimBackdrop(a.value >= 0 && a.value <= 5 ? kBackdrop[a.value] : 0);
        return 0;
    });
}

}  // namespace pemi
