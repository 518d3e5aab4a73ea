// The PIM windows in her room: which one is shown, the icon bar's commands
// that show them, and the PIM library's notices about its panel.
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
