// The PIM windows in her room: which one is shown, the commands of the icon
// bar and the pop-up menu that show them (and the ones that open a window's
// dialog for a new entry), WM_USER + 100, and the PIM library's notices
// about its panel.
#pragma once

namespace pemi {

class CLife;

class CPimWindows {
public:
    explicit CPimWindows(CLife &life);

private:
    CLife &life_;
};

}  // namespace pemi
