/*
 * Maps device pixels back to room pixels and fills a device-pixel rectangle from a 16-bit room
 * picture. RoomPixelAt gives each device column and row its source, DeviceRect widens a room
 * rectangle to whole device pixels, and ScaleNearest writes rows top-down into a caller's buffer.
 */
#include "presentation/device_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pemi {

int RoomPixelAt(int device, double scale, int size) {
    // The +0.5 samples the device pixel's centre: at scale 1.5, device 2 gives floor(2.5 / 1.5) =
    // 1.
    const int x = static_cast<int>(std::floor((device + 0.5) / scale));
    return std::clamp(x, 0, size - 1);
}

Rect DeviceRect(const Rect &r, double scale) {
    return {static_cast<int>(std::floor(r.left * scale)), static_cast<int>(std::floor(r.top * scale)),
            static_cast<int>(std::ceil(r.right * scale)), static_cast<int>(std::ceil(r.bottom * scale))};
}

void ScaleNearest(const CDIB &room, const Rect &device, double scale, uint16_t *out, int out_stride) {
    const int w = device.Width(), h = device.Height();
    if (w <= 0 || h <= 0) return;
    // The source column of every device column, worked out once per call.
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) columns[static_cast<size_t>(x)] = RoomPixelAt(device.left + x, scale, room.GetWidth());
    auto *bytes = reinterpret_cast<unsigned char *>(out);
    int previous = -1;
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<uint16_t *>(bytes + static_cast<size_t>(y) * out_stride);
        const int sy = RoomPixelAt(device.top + y, scale, room.GetHeight());
        // previous starts at -1, so the first row is always read from the room; each later repeat
        // copies the finished row above instead of sampling again.
        if (sy == previous) {  // the same room row again: copy the row above
            std::copy_n(reinterpret_cast<const uint16_t *>(bytes + static_cast<size_t>(y - 1) * out_stride), w, row);
            continue;
        }
        previous = sy;
        const uint16_t *src = room.Row(sy);
        if (scale == 1.0) std::copy_n(src + columns[0], w, row);  // columns side by side
        else
            for (int x = 0; x < w; ++x) row[x] = src[columns[static_cast<size_t>(x)]];
    }
}

}  // namespace pemi
