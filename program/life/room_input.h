// The user's hands in her room: clicks, the right button, the pointer and
// keys, as the room view forwards them (in room coordinates).  Where a click
// lands is a pure function of the point and her state (HotSpotAt), so the
// room's map is tested as a table.
#pragma once

#include <vector>

#include "presentation/geometry.h"

namespace pemi {

class CLife;

// The clickable places of her room: herself (four spots), the objects
// around her and three drawers of her desk.
enum class HotSpot { None, Album, Face, Shoulder, Back, Arm, Doll, Book, Desk, Poster, Drawer1, Drawer3, Drawer5 };

// What decides a click.
struct RoomClickState {
    bool present = false;       // she is in view
    int pimWindow = 0;          // the PIM window on show, 0 none
    bool eventPending = false;  // an event a click posted has not run yet
    bool drawersOpen = false;   // the story has given drawers 1 and 3 their letters
};

struct HotSpotHit {
    HotSpot spot = HotSpot::None;
    int command = 0;  // the command the click posts, 0 none
    bool event = false;  // the command is one of her events: pending until it has run
};

// The spot under a point (left <= x < right, top <= y < bottom), tested in
// the order album, her face, shoulder, back and arm, doll, book, desk,
// poster, then the drawers.  Nothing while she is away or an event is
// pending; with a PIM window open only her face answers (calling her).
// Drawer 5 posts nothing (it starts the hidden words); drawers 1 and 3 answer
// only once `drawersOpen`.
HotSpotHit HotSpotAt(Point p, const RoomClickState &state);

// Every rectangle of the map, in testing order (for drawing them).
struct HotSpotRect {
    HotSpot spot;
    Rect rect;
};
const std::vector<HotSpotRect> &HotSpotRects();

class CRoomInput {
public:
    explicit CRoomInput(CLife &life);

    void Click(Point p);
    // The right button: the room's pop-up menu while the icon bar shows and
    // no balloon is open.
    void RightClick(Point p);
    void Move(Point p);
    // The pointer left her window.
    void Leave();
    // A character typed in the room (the hidden words listen).
    void Key(char c);

private:
    RoomClickState ClickState() const;

    CLife &life_;
};

}  // namespace pemi
