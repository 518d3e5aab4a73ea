/*
 * Holds one table of room pictures, each with two properties, and one table of hour bands, each
 * with its room and tune. Lookups by picture compare resource names, so different spellings of one
 * name find the same row. RoomPicture indexes the room table by the enum's value, so the rows must
 * stay in the enum's order.
 */
#include "character/rooms.h"

#include <array>

#include "presentation/dib.h"

namespace pemi {
namespace {

struct RoomInfo {
    Room room;
    std::string picture;
    bool allowsHer;   // she can be seen in it
    bool dayOrNight;  // a band room or a room of her sleep
};

const std::array<RoomInfo, 13> &Rooms() {
    static const std::array<RoomInfo, 13> rooms = {{
        {Room::Morning, "BMPS\\ROOM_0_ASA.bmp", true, true},
        {Room::Noon, "BMPS\\ROOM_11.BMP", true, true},
        {Room::Evening, "BMPS\\ROOM_3_YUU.bmp", true, true},
        {Room::Night, "BMPS\\ROOM_4_YORU.bmp", true, true},
        {Room::Asleep1, "BMPS\\ROOM_5_YORU1.bmp", false, true},
        {Room::Asleep2, "BMPS\\ROOM_6_TORU2.bmp", false, true},
        {Room::Asleep3, "BMPS\\ROOM_7_YORU3.bmp", false, true},
        {Room::Outdoor, "BMPS\\ROOM_8_OUTDOOR.bmp", false, false},
        {Room::Leaving, "BMPS\\ROOM_9_IEDE.bmp", false, false},
        {Room::Opening, "BMPS\\ROOM_9_OPEN.bmp", true, false},
        {Room::Black, "BMPS\\BLACK.BMP", false, false},
        {Room::Episode, "BMPS\\EPISODE.bmp", false, false},
        {Room::Logo, "BMPS\\KXN_LOGO.bmp", false, false},
    }};
    return rooms;
}

const RoomInfo *Find(std::string_view picture) {
    // The name is converted once here and once per row. A picture missing from the table gives
    // nullptr, and every caller then answers false.
    const std::string name = PictureResourceName(picture);
    for (const RoomInfo &r : Rooms())
        if (PictureResourceName(r.picture) == name) return &r;
    return nullptr;
}

struct Band {
    int from, to;  // hours, both included
    Room room;
    const char *tune;
};
// Both ends of each band are included. Hours 0-5 and 18-23 match no band and fall to kNightBand;
// hour 15 is still noon, and hour 16 starts evening.
constexpr Band kBands[] = {
    {6, 10, Room::Morning, "01asa.mid"},
    {11, 15, Room::Noon, "02hiru.mid"},
    {16, 17, Room::Evening, "03yugata.mid"},
};
constexpr Band kNightBand = {0, 23, Room::Night, "04yoru.mid"};
// The leaving band covers every hour, so while she is leaving the hour does not matter.
constexpr Band kLeavingBand = {0, 23, Room::Leaving, "07iede.mid"};

const Band &BandOf(int hour, bool leaving) {
    if (leaving) return kLeavingBand;
    for (const Band &b : kBands)
        if (hour >= b.from && hour <= b.to) return b;
    return kNightBand;
}

}  // namespace

// The room must be one of the 13 enumerators, since its value is used directly as the row index.
const std::string &RoomPicture(Room room) { return Rooms()[static_cast<size_t>(room)].picture; }

bool IsRoom(std::string_view picture, Room room) {
    const RoomInfo *r = Find(picture);
    return r && r->room == room;
}

Room BandRoom(int hour, bool leaving) { return BandOf(hour, leaving).room; }
std::string RoomForHour(int hour, bool leaving) { return RoomPicture(BandRoom(hour, leaving)); }
std::string TuneForHour(int hour, bool leaving) { return BandOf(hour, leaving).tune; }

bool RoomAllowsCharacter(std::string_view picture) {
    const RoomInfo *r = Find(picture);
    return r && r->allowsHer;
}

bool IsDayOrNightRoom(std::string_view picture) {
    const RoomInfo *r = Find(picture);
    return r && r->dayOrNight;
}

}  // namespace pemi
