// Her window on a high-density screen.  The room stays 640 x 480 room
// pixels; Qt's device pixel ratio decides how many screen pixels each one
// takes (the room view scales the art by nearest neighbour, text draws at
// full resolution).  The setting "Window"/"Scale" picks the ratio:
//   auto     the screen's own ratio rounded to a whole factor (1.25 -> 1,
//            1.5 and 2 -> 2, 3 -> 3), so the art's pixels stay even;
//            QT_SCALE_FACTOR set by hand still applies on top;
//   1, 2, 3  exactly that factor, whatever the screen says.
#pragma once

#include <string_view>

namespace pemi {

// 0 for auto (also for anything unreadable), else 1, 2 or 3.
int WindowScaleSetting(std::string_view value);

// Sets Qt up for the chosen scale; must run before the application object
// exists (Qt reads its scaling once, at start).
void PrepareScreenScale(int scale);

// In a Wayland session with XWayland at hand, she runs through XWayland
// (unless QT_QPA_PLATFORM says otherwise): Wayland lets no program place its
// own windows, and her frameless balloons must stand over her.  Before the
// application exists, too.
void PreferXWayland();

}  // namespace pemi
