// Her secretary conversations, one for each PIM window, made together: each
// takes the answers of its window's menus from the dispatcher.
#pragma once

#include <memory>

namespace pemi {

class BalloonHost;
class CAddressTalk;
class CLauncherTalk;
class CLife;
class CPimDispatch;
class CScheduleTalk;
class CToDoTalk;

class CSecretaryTalks {
public:
    CSecretaryTalks(CLife &life, CPimDispatch &secretary, BalloonHost &host);
    ~CSecretaryTalks();

private:
    std::unique_ptr<CScheduleTalk> schedule_;
    std::unique_ptr<CAddressTalk> address_;
    std::unique_ptr<CToDoTalk> toDo_;
    std::unique_ptr<CLauncherTalk> launcher_;
};

}  // namespace pemi
