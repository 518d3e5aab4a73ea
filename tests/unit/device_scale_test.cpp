/*
 * Checks the nearest-neighbour scaling that turns a 16-bit room picture into device pixels at
 * whole and fractional scales. Each device pixel takes the room pixel under its centre, no room
 * pixel is lost, and a part repainted on its own matches the same area of the whole picture.
 * RoomImage is checked for the device rectangle and pixel ratio of the image it returns for a
 * logical part. The last two cases cover the window-scale setting string and the choice of
 * platform plugin through environment variables.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "presentation/device_scale.h"
#include "presentation/dib.h"
#include "ui/pemu_view.h"
#include "ui/screen_scale.h"

namespace pemi {
namespace {

// A room whose every pixel differs from its neighbours.
CDIB NumberedRoom(int w, int h) {
    CDIB room;
    room.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) room.SetPixel(x, y, static_cast<uint16_t>((y * w + x) % 0x7FFF));
    return room;
}

std::vector<uint16_t> Scaled(const CDIB &room, const Rect &device, double scale) {
    std::vector<uint16_t> out(static_cast<size_t>(device.Width() * device.Height()));
    // The output is packed, and the row stride is passed in bytes, two per 16-bit pixel.
    ScaleNearest(room, device, scale, out.data(), device.Width() * 2);
    return out;
}

const double kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

TEST(DeviceScale, EachDevicePixelShowsTheRoomPixelUnderItsCentre) {
    const CDIB room = NumberedRoom(64, 48);
    for (double s : kScales) {
        const Rect whole = DeviceRect(room.GetRect(), s);
        // The device rectangle rounds up, so 64 room pixels at 1.25 give 80 device pixels.
        ASSERT_EQ(whole.Width(), static_cast<int>(std::ceil(64 * s))) << s;
        const std::vector<uint16_t> img = Scaled(room, whole, s);
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x) {
                // The expected source is the device pixel's centre divided by the scale and
                // truncated: at 1.5, device column 2 has its centre at 2.5, and 2.5 / 1.5 ≈ 1.67
                // gives room column 1. The clamp keeps the last column inside the room.
                const int rx = std::min(63, static_cast<int>((x + 0.5) / s));
                const int ry = std::min(47, static_cast<int>((y + 0.5) / s));
                ASSERT_EQ(img[static_cast<size_t>(y * whole.Width() + x)], room.Pixel(rx, ry))
                    << "scale " << s << " at " << x << "," << y;
            }
        // Every room pixel is shown, none is lost at a fractional scale.
        std::vector<bool> seen(64 * 48);
        // Values index this vector directly, which works because in a 64 × 48 room each value is
        // below 3072 and unique.
        for (uint16_t v : img) seen[v] = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64 * 48) << s;
    }
}

// At a whole factor k the centre rule reduces to x / k, so each room pixel fills a k × k block.
TEST(DeviceScale, AtAWholeFactorEachRoomPixelIsAnExactBlock) {
    const CDIB room = NumberedRoom(20, 10);
    for (int k : {1, 2, 3}) {
        const Rect whole = DeviceRect(room.GetRect(), k);
        const std::vector<uint16_t> img = Scaled(room, whole, k);
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x)
                ASSERT_EQ(img[static_cast<size_t>(y * whole.Width() + x)], room.Pixel(x / k, y / k)) << k;
    }
}

TEST(DeviceScale, APartRepaintedAloneMatchesTheWholePicture) {
    // What changed is repainted on its own: it must fit the rest seamlessly.
    const CDIB room = NumberedRoom(64, 48);
    const Rect parts[] = {{0, 0, 1, 1}, {3, 5, 17, 9}, {13, 7, 14, 30}, {60, 40, 64, 48}, {1, 1, 63, 47}};
    for (double s : kScales) {
        const Rect whole = DeviceRect(room.GetRect(), s);
        const std::vector<uint16_t> all = Scaled(room, whole, s);
        for (const Rect &r : parts) {
            // The part's device rectangle is scaled into a buffer of its own and then compared
            // with the whole picture at the part's device offset, so sampling may depend only on
            // absolute device position.
            const Rect d = DeviceRect(r, s);
            const std::vector<uint16_t> part = Scaled(room, d, s);
            for (int y = 0; y < d.Height(); ++y)
                for (int x = 0; x < d.Width(); ++x)
                    ASSERT_EQ(part[static_cast<size_t>(y * d.Width() + x)],
                              all[static_cast<size_t>((d.top + y) * whole.Width() + d.left + x)])
                        << "scale " << s << " part " << r.left << "," << r.top;
        }
    }
}

// The logical part is clipped to the room. At 1.25, logical 10 to 15 becomes device 12.5 to 18.75,
// widened to 12 to 19, which gives 7 × 7 at (12, 12). At 2.0 a part reaching past the 640 × 480
// room is cut to 20 × 20, and a part wholly outside gives a null image.
TEST(DeviceScale, TheRoomImageCoversItsPartInDevicePixels) {
    const CDIB room = NumberedRoom(640, 480);
    const struct {
        QRect logical;
        double dpr;
        QRect device;
    } cases[] = {
        {{0, 0, 640, 480}, 1.0, {0, 0, 640, 480}},     {{0, 0, 640, 480}, 1.25, {0, 0, 800, 600}},
        {{0, 0, 640, 480}, 1.5, {0, 0, 960, 720}},     {{0, 0, 640, 480}, 2.0, {0, 0, 1280, 960}},
        {{10, 10, 5, 5}, 1.25, {12, 12, 7, 7}},        {{630, 470, 20, 20}, 2.0, {1260, 940, 20, 20}},
        {{700, 0, 10, 10}, 2.0, {}},
    };
    for (const auto &c : cases) {
        QPoint at;
        const QImage image = RoomImage(room, c.logical, c.dpr, &at);
        if (c.device.isEmpty()) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        EXPECT_EQ(QRect(at, image.size()), c.device) << c.dpr;
        EXPECT_EQ(image.devicePixelRatio(), c.dpr);
        // The far corner shows the room pixel under it.
        const uint16_t corner = room.Pixel(RoomPixelAt(c.device.right(), c.dpr, 640), RoomPixelAt(c.device.bottom(), c.dpr, 480));
        // The expected colour goes through a 1 × 1 RGB555 QImage built over the same 16-bit value,
        // so Qt converts both sides the same way.
        const QImage expected(reinterpret_cast<const uchar *>(&corner), 1, 1, 2, QImage::Format_RGB555);
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), expected.pixel(0, 0));
    }
}

// Only the exact strings 1, 2 and 3 give a factor; auto, empty, other numbers, stray characters
// and decimals all give 0.
TEST(ScreenScale, TheSettingIsAutoUnlessAWholeFactorOneToThree) {
    const struct {
        const char *value;
        int scale;
    } cases[] = {{"auto", 0}, {"", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 0}, {"0", 0}, {"2x", 0}, {" 2", 0}, {"1.5", 0}};
    for (const auto &c : cases) EXPECT_EQ(WindowScaleSetting(c.value), c.scale) << c.value;
}

// QT_QPA_PLATFORM becomes xcb only when both a Wayland and an X display are named and no platform
// has been chosen. A platform set by hand is left as it is, and in the other cases the variable
// stays unset.
TEST(ScreenScale, AWaylandSessionWithXWaylandRunsHerThroughIt) {
    const struct {
        const char *wayland, *display, *platform, *chosen;
    } cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"},      // both: XWayland
        {"wayland-0", nullptr, nullptr, nullptr},  // no XWayland: Qt decides
        {nullptr, ":0", nullptr, nullptr},         // plain X11
        {"wayland-0", ":0", "wayland", "wayland"}, // asked for by hand
    };
    for (const auto &c : cases) {
        // setenv cannot take a null value, so a null in the table unsets the variable instead.
        auto put = [](const char *name, const char *value) { value ? setenv(name, value, 1) : unsetenv(name); };
        put("WAYLAND_DISPLAY", c.wayland);
        put("DISPLAY", c.display);
        put("QT_QPA_PLATFORM", c.platform);
        PreferXWayland();
        const char *chosen = std::getenv("QT_QPA_PLATFORM");
        EXPECT_STREQ(chosen, c.chosen) << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
    }
    // The platform is left at offscreen for the tests that run after this one in the same process.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
}  // namespace pemi
