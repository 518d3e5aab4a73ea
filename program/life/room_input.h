// The user's hands in her room: clicks, the pointer and keys, as the room
// view forwards them (in room coordinates).
#pragma once

#include "presentation/geometry.h"

namespace pemi {

class CLife;

class CRoomInput {
public:
    explicit CRoomInput(CLife &life);

    void Click(Point p);
    void Move(Point p);
    // A character typed in the room (the hidden words listen).
    void Key(char c);

private:
    CLife &life_;
};

}  // namespace pemi
