#include "life/room_input.h"

#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_rules.h"

namespace pemi {
namespace {

struct SpotRow {
    HotSpot spot;
    int command;  // 0: none (drawer 5 starts the hidden words)
    bool event;
    std::vector<Rect> rects;
};

// The room's map, in the order the spots are tried.
const std::vector<SpotRow> &Map() {
    static const std::vector<SpotRow> rows = {
        {HotSpot::Album, ToInt(Command::TopicAlbum), true, {{387, 225, 436, 267}}},
        {HotSpot::Face, ToInt(Command::TopicPemi), true,
         {{395, 106, 454, 160}, {481, 30, 590, 122}, {381, 75, 481, 152}, {426, 45, 512, 128}}},
        {HotSpot::Shoulder, ToInt(Command::TopicPemi), true, {{457, 137, 498, 167}}},
        {HotSpot::Back, ToInt(Command::TopicPemi), true, {{488, 154, 546, 230}}},
        {HotSpot::Arm, ToInt(Command::TopicPemi), true, {{457, 222, 494, 265}, {473, 165, 495, 262}}},
        {HotSpot::Doll, ToInt(Command::TopicDoll), true, {{179, 142, 228, 219}}},
        {HotSpot::Book, ToInt(Command::TopicBook), true, {{562, 115, 635, 171}}},
        {HotSpot::Desk, ToInt(Command::TopicDesk), true, {{434, 160, 640, 184}}},
        {HotSpot::Poster, ToInt(Command::TopicPoster), true, {{186, 17, 233, 142}}},
        {HotSpot::Drawer1, ToInt(Command::Bonus1), false, {{573, 188, 635, 201}}},
        {HotSpot::Drawer3, ToInt(Command::Bonus2), false, {{574, 220, 634, 239}}},
        {HotSpot::Drawer5, 0, false, {{577, 256, 636, 300}}},
    };
    return rows;
}

// The story flags that put her letters into drawers 1 and 3.
constexpr const char *kDrawerFlags = "iv15,mfkar4,iv22,goodend";

}  // namespace

HotSpotHit HotSpotAt(Point p, const RoomClickState &s) {
    if (!s.present || s.eventPending) return {};
    for (const SpotRow &row : Map()) {
        bool inside = false;
        for (const Rect &r : row.rects) inside = inside || r.Contains(p);
        if (!inside) continue;
        if (s.pimWindow != 0) {
            // With a PIM window open only her face answers: she is called.
            if (row.spot == HotSpot::Face) return {HotSpot::Face, ToInt(Command::CallHer), false};
            return {};
        }
        if ((row.spot == HotSpot::Drawer1 || row.spot == HotSpot::Drawer3) && !s.drawersOpen) return {};
        return {row.spot, row.command, row.event};
    }
    return {};
}

const std::vector<HotSpotRect> &HotSpotRects() {
    static const std::vector<HotSpotRect> all = [] {
        std::vector<HotSpotRect> v;
        for (const SpotRow &row : Map())
            for (const Rect &r : row.rects) v.push_back({row.spot, r});
        return v;
    }();
    return all;
}

CRoomInput::CRoomInput(CLife &life) : life_(life) {}

RoomClickState CRoomInput::ClickState() const {
    RoomClickState s;
    s.present = life_.character.present;
    // The window the user sees, also when the library opened it by itself.
    s.pimWindow = CurrentPimWindow();
    s.eventPending = life_.EventPending();
    s.drawersOpen = life_.flags.TestFlags(kDrawerFlags);
    return s;
}

void CRoomInput::Click(Point p) {
    life_.controller.Post(kWmPemiRequest, ToInt(Request::UserActivity), 0);
    life_.ReleaseViewer();
    const HotSpotHit hit = HotSpotAt(p, ClickState());
    const bool drawer = hit.spot == HotSpot::Drawer1 || hit.spot == HotSpot::Drawer3 || hit.spot == HotSpot::Drawer5;
    // Her and the objects of her room first.
    if (hit.command && !drawer) {
        if (hit.event) life_.PostEvent(static_cast<Command>(hit.command));
        else life_.PostNoted(static_cast<Command>(hit.command));
    }
    // The icon bar, then her pictures.
    if (!life_.iconBar.ClickIcons(p)) life_.character.ClickSlots(p.x, p.y);
    // The drawers: 1 and 3 hold her letters at the end of the story; 5
    // starts collecting the hidden words, any other click stops it.
    if (hit.command && drawer) life_.PostNoted(static_cast<Command>(hit.command));
    if (hit.spot == HotSpot::Drawer5) life_.hiddenWords.Start();
    else life_.hiddenWords.Stop();
}

void CRoomInput::RightClick(Point p) {
    if (!life_.iconBar.Shown() || life_.stage.AnyBalloonOpen()) return;
    const int chosen = life_.stage.PopupMenu(menu::kRoom, p);
    if (chosen) life_.PostNoted(static_cast<Command>(chosen));
}

void CRoomInput::Move(Point p) { life_.iconBar.UpdateIcons(true, p); }

// Outside the room: every icon back to its resting look.
void CRoomInput::Leave() { life_.iconBar.UpdateIcons(true, Point{-1, -1}); }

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
