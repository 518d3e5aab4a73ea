// Her rooms: every room picture the daily cycle shows, in one table.
#pragma once

#include <string>
#include <string_view>

namespace pemi {

enum class Room {
    Morning,   // 6-10
    Noon,      // 11-15
    Evening,   // 16-17
    Night,     // the rest, with the lamp on
    Asleep1,   // the dark room while she sleeps, and its two variants
    Asleep2,
    Asleep3,
    Outdoor,   // outside her door
    Leaving,   // the empty room she has left
    Opening,   // the room of the opening
    Black,     // the dark before a scene
    Episode,   // the first picture of the opening
    Logo,      // the maker's logo of the opening
};

// The picture name ("BMPS\ROOM_0_ASA.bmp").
const std::string &RoomPicture(Room room);
// Whether a picture name is that room's (compared as resource names, so
// "Bmps\room_11.bmp" and "BMPS\ROOM_11.BMP" are the same picture).
bool IsRoom(std::string_view picture, Room room);

// The room and the tune of the time band of `hour` (6-10 morning, 11-15
// noon, 16-17 evening, else night).  While she is leaving: the empty room and
// her leaving tune.
Room BandRoom(int hour, bool leaving);
std::string RoomForHour(int hour, bool leaving);
std::string TuneForHour(int hour, bool leaving);

// Rooms she can be seen in: the four band rooms and the opening room.
bool RoomAllowsCharacter(std::string_view picture);
// The band rooms and the rooms of her sleep (the rooms a change of band may
// replace).
bool IsDayOrNightRoom(std::string_view picture);

}  // namespace pemi
