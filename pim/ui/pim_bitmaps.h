// The library's own bitmaps: the pane backgrounds, the month grid's days and
// term bars, the list brushes, the spins, the slider and the command
// buttons ("SC_NEWU" up, "SC_NEWD" pressed), carried in the library's own
// resource module (never the program's).  A bitmap the module lacks is drawn
// as a plain stand-in of the size it should have, so every window still
// shows and works.
#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace pemi::pim {

// The bitmap named `name` ("144", "SC_NEWU"); a stand-in of `size` when the
// module lacks it.  Decoded once (as 32-bit pixels, quick to draw) and kept
// for the life of the process.
const QImage &PimBitmap(std::string_view name, QSize size);
const QImage &PimBitmap(int number, QSize size);
// Whether the module holds the bitmap (the tests look for the real ones).
bool HasPimBitmap(std::string_view name);

}  // namespace pemi::pim
