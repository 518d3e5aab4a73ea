// Her room on a high-density screen: the 640 x 480 buffer of 16-bit art is
// shown at the screen's device pixel ratio by nearest-neighbour scaling, so
// every room pixel stays a sharp block (an exact k x k block at a whole
// factor k).  Each device pixel takes the room pixel under its centre, so a
// rectangle scaled on its own matches the same part of the whole picture:
// repainting only what changed leaves no seams.
#pragma once

#include <cstdint>

#include "presentation/dib.h"
#include "presentation/geometry.h"

namespace pemi {

// The room pixel (column or row) under the centre of device pixel `device`
// at `scale` device pixels per room pixel, kept inside 0 ... size - 1.
int RoomPixelAt(int device, double scale, int size);

// The device pixels that show room rectangle `r` at `scale`, rounded out to
// whole pixels.
Rect DeviceRect(const Rect &r, double scale);

// Fills `device` (a rectangle of device pixels) of the picture `room` shown
// at `scale`: `out` receives device.Height() rows of device.Width() pixels,
// `out_stride` bytes apart, top-down.
void ScaleNearest(const CDIB &room, const Rect &device, double scale, uint16_t *out, int out_stride);

}  // namespace pemi
