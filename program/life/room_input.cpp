#include "life/room_input.h"

#include "life/life.h"

namespace pemi {
namespace {

constexpr Rect kDrawer5 = {577, 256, 636, 300};

}  // namespace

CRoomInput::CRoomInput(CLife &life) : life_(life) {}

void CRoomInput::Click(Point p) {
    life_.controller.Post(kWmPemiRequest, ToInt(Request::UserActivity), 0);
    if (life_.start.openingRunning) return;  // the opening is not hers to interrupt
    life_.ReleaseViewer();
    // The icon bar first, then her pictures.
    if (!life_.iconBar.ClickIcons(p)) life_.character.ClickSlots(p.x, p.y);
    // Drawer 5 starts collecting the hidden words; any other click stops it.
    if (kDrawer5.Contains(p) && life_.character.present) life_.hiddenWords.Start();
    else life_.hiddenWords.Stop();
}

void CRoomInput::Move(Point p) { life_.iconBar.UpdateIcons(true, p); }

void CRoomInput::Key(char c) {
    CCharacter &her = life_.character;
    switch (life_.hiddenWords.Type(c)) {
        case CHiddenWords::Effect::None: return;
        case CHiddenWords::Effect::FriendshipUp: her.RaiseFriendship(); break;
        case CHiddenWords::Effect::MoodUp: her.Condition().ChangeMood(1, true); break;
        case CHiddenWords::Effect::FriendshipDown: her.LowerFriendship(-1); break;
        case CHiddenWords::Effect::MoodDown: her.Condition().ChangeMood(-1, true); break;
    }
    if (her.present) her.ShowResting(true, false, false);
}

}  // namespace pemi
